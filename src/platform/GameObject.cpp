#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

namespace crease {

GameObject::GameObject(World& world, uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::warn("layer %d of '%s' is outside 0-31", layer, name_.c_str());
    layer = std::clamp(layer, 0, 31);
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  const bool was = activeInHierarchy();
  active_ = active;
  propagateActive(was);
}

// Tells components under this object that became active or inactive in the hierarchy.
void GameObject::propagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  for (auto& c : components_) {
    if (!c->enabled_ || c->destroyPending_) continue;
    if (now) c->OnEnable();
    else c->OnDisable();
  }
  for (Transform* child : transform_.children()) {
    GameObject& o = child->gameObject();
    if (o.active_) o.propagateActive(wasActive);
  }
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  world_.registerComponent(c);
  c.Awake();
  if (c.isActiveAndEnabled()) c.OnEnable();
}

}  // namespace crease
