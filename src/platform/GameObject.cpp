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

void GameObject::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (refreshInHierarchy()) notifyActive(inHierarchy_);
}

bool GameObject::refreshInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = active_ && (!p || p->gameObject().inHierarchy_);
  if (now == inHierarchy_) return false;
  inHierarchy_ = now;
  for (Transform* child : transform_.children()) child->gameObject().refreshInHierarchy();
  return true;
}

// Tells the components under this object that became active or inactive in the hierarchy,
// parents first. Every flag below is set before the first is told, so a handler reads them
// right; one a handler switched back meanwhile is not told.
void GameObject::notifyActive(bool now) {
  if (inHierarchy_ != now) return;
  for (auto& c : components_) {
    if (!c->enabled_ || c->destroyPending_) continue;
    if (now) c->OnEnable();
    else c->OnDisable();
  }
  for (Transform* child : transform_.children()) {
    GameObject& o = child->gameObject();
    if (o.active_) o.notifyActive(now);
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
