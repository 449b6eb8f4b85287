#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
// Made and destroyed only through the World; destroy takes effect at the end of the frame.
//
// Tags: the scene data and scene building give them as text; the object keeps the interned
// TagId (platform/TagId.h). Code that runs every frame, step or contact compares TagIds,
// cached once (`static const TagId kBall = TagId::of("Ball");`, or a member set in Awake):
// compareTag(TagId), World::findWithTag(TagId). The text forms are for building and tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TagId.h"
#include "platform/Transform.h"

namespace crease {

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  uint64_t id() const { return id_; }
  OwnerId ownerId() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_.text(); }
  TagId tagId() const { return tag_; }
  void setTag(std::string_view tag) { tag_ = TagId::of(tag); }
  void setTag(TagId tag) { tag_ = tag; }
  bool compareTag(TagId tag) const { return tag_ == tag; }
  bool compareTag(std::string_view tag) const { return tag_.text() == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0 to 31; others are clamped with a log line

  bool activeSelf() const { return active_; }
  // Active itself and every parent up to the root: a flag kept as this object or a parent is
  // switched or re-parented, so hooks read it without walking up.
  bool activeInHierarchy() const { return inHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  bool destroyPending() const { return destroyPending_; }

  // Adds a component; its Awake runs before this returns.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, uint64_t id, std::string name);
  void attach(std::unique_ptr<Component> component);
  // Sets the flag below this object from its own and its parent's; true when it changed here.
  bool refreshInHierarchy();
  void notifyActive(bool now);

  World& world_;
  uint64_t id_;
  std::string name_;
  TagId tag_;  // "Untagged"
  int layer_ = 0;
  bool active_ = true;
  bool inHierarchy_ = true;
  bool destroyPending_ = false;
  bool surviveLoad_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace crease
