#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// World values are computed on demand and cached until this or a parent moves.
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace crease {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalPosition(vec3 p);
  void setLocalRotation(quat q);
  void setLocalScale(vec3 s);
  void setLocalEulerAngles(vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

  vec3 position() const;
  quat rotation() const;
  vec3 eulerAngles() const { return toEuler(rotation()); }
  vec3 lossyScale() const;
  void setPosition(vec3 p);
  void setRotation(quat q);
  void setEulerAngles(vec3 degrees) { setRotation(fromEuler(degrees)); }
  void translate(vec3 worldDelta) { setPosition(position() + worldDelta); }
  void lookAt(vec3 worldTarget, vec3 up = vec3(0, 1, 0));

  vec3 forward() const;  // local +z in world space
  vec3 right() const;    // local +x
  vec3 up() const;       // local +y

  const mat4& localToWorld() const;
  mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  vec3 transformPoint(vec3 local) const { return vec3(localToWorld() * vec4(local, 1)); }
  vec3 inverseTransformPoint(vec3 world) const { return vec3(worldToLocal() * vec4(world, 1)); }
  vec3 transformDirection(vec3 local) const { return rotation() * local; }
  vec3 inverseTransformDirection(vec3 world) const { return glm::inverse(rotation()) * world; }

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // With worldPositionStays the object keeps its place in the world; otherwise its local
  // values are kept under the new parent. A parent that would make a loop is refused.
  // The object and its children are active in the hierarchy as their new parents are from
  // here on (no OnEnable or OnDisable is called for the move).
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  // A child by name, or a path of names ("Hips/Spine/Hand_R").
  Transform* find(std::string_view path) const;
  // The first descendant of that name, depth first.
  Transform* findDeep(std::string_view name) const;
  bool isChildOf(const Transform& other) const;

  // Where it is drawn: localToWorld() under the correction of the nearest moving body at or
  // above it (set before each frame is drawn, see PhysicsWorld), so a body stepped at 50 Hz
  // moves smoothly at any frame rate. Game logic reads localToWorld(): the stepped pose.
  mat4 renderMatrix() const;
  vec3 renderPosition() const { return vec3(renderMatrix()[3]); }
  // The engine's: the correction this transform and its children are drawn under.
  void setRenderCorrection(const mat4& correction) {
    renderCorrection_ = correction;
    hasRenderCorrection_ = true;
  }
  void clearRenderCorrection() { hasRenderCorrection_ = false; }
  bool hasRenderCorrection() const { return hasRenderCorrection_; }

  // Grows on every change to this transform or a parent (or a move to another parent): lets
  // others cache world values.
  uint64_t version() const;

 private:
  void markDirty();
  void markWorldDirty();
  GameObject& owner_;
  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable mat4 world_{1};
  mat4 renderCorrection_{1};
  bool hasRenderCorrection_ = false;
  mutable bool dirty_ = true;
  uint64_t stamp_ = 0;  // when this transform's own values or parent last changed
};

}  // namespace crease
