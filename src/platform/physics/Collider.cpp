/*
 * Keeps colliders registered with the physics world and turns their settings into world-space
 * shapes. The enable, disable and destroy callbacks go through join and leave, with world_ telling
 * whether the collider is registered. Accepted size and centre changes raise a version number, and
 * worldShape computes the shape afresh from the transform at each call. It fills the common
 * fields, then lets the sphere, box or capsule add its scaled size.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WorldState.h"

namespace crease {
namespace {

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Infinity counts as not a number here and gives the fallback rather than the nearer limit.
float clampMaterial(float v, float lo, float hi, float fallback, const char* what, const std::string& owner) {
  if (!std::isfinite(v)) {
    log::warn("%s of '%s' is not a number; %.2f used", what, owner.c_str(), double(fallback));
    return fallback;
  }
  if (v < lo || v > hi) {
    const float c = std::clamp(v, lo, hi);
    log::warn("%s %.3f of '%s' is out of range; %.3f used", what, double(v), owner.c_str(), double(c));
    return c;
  }
  return v;
}

}  // namespace

void Collider::join() {
  // Joining twice does nothing. If no world is found the collider stays out, and OnEnable is what
  // tries again.
  if (world_) return;
  if (PhysicsWorld* w = PhysicsWorld::find()) w->add(*this);
}

void Collider::leave() {
  if (world_) world_->remove(*this);
}

void Collider::OnEnable() { join(); }
void Collider::OnDisable() { leave(); }
void Collider::OnDestroy() { leave(); }

void Collider::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  // What it overlaps now means something else: leave and join again, so overlaps end
  // (with their exits) and start afresh as the new kind.
  PhysicsWorld* w = world_;
  // The pointer is held in w because world_ is only meant to be set while registered. The flag
  // changes between the two calls, so the exits belong to the old kind.
  if (w) w->remove(*this);
  trigger_ = trigger;
  if (w) w->add(*this);
}

void Collider::setMaterial(const PhysicMaterial& m) {
  const std::string& owner = gameObject().name();
  const PhysicMaterial defaults;
  // Copies the whole material first, so fields that are not checked below pass through unchanged.
  material_ = m;
  material_.bounciness = clampMaterial(m.bounciness, 0, 1, defaults.bounciness, "bounciness", owner);
  material_.dynamicFriction =
      clampMaterial(m.dynamicFriction, 0, 1e6f, defaults.dynamicFriction, "dynamic friction", owner);
  material_.staticFriction =
      clampMaterial(m.staticFriction, 0, 1e6f, defaults.staticFriction, "static friction", owner);
}

void Collider::setCenter(vec3 center) {
  if (!finite(center)) {
    log::warn("collider centre of '%s' is not finite; refused", gameObject().name().c_str());
    return;
  }
  center_ = center;
  shapeChanged();
}

bool Collider::acceptSize(float value, const char* what) const {
  if (std::isfinite(value) && value >= 0) return true;
  log::warn("%s %f of '%s' refused (not finite or negative)", what, double(value), gameObject().name().c_str());
  return false;
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? world_->attachedBody(*this) : nullptr; }

geom::Shape Collider::worldShape() const {
  const Transform& t = transform();
  const vec3 position(t.localToWorld()[3]);
  // Normalised so that the axes built from it have unit length, which the geometry code relies on.
  const quat rotation = glm::normalize(t.rotation());
  const vec3 scale = t.lossyScale();
  geom::Shape s;
  s.type = type_;
  s.axes = glm::mat3_cast(rotation);
  // The offset keeps the sign of the scale while the sizes use its absolute value. With scale x of
  // -2, a centre of 0.5 lands 1 unit on the other side.
  s.center = position + rotation * (center_ * scale);
  scaledSize(glm::abs(scale), s);
  return s;
}

void SphereCollider::setRadius(float radius) {
  if (!acceptSize(radius, "sphere radius")) return;
  radius_ = radius;
  shapeChanged();
}

void SphereCollider::scaledSize(vec3 scale, geom::Shape& out) const {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes 1.5.
  out.radius = radius_ * std::max({scale.x, scale.y, scale.z});
}

void BoxCollider::setSize(vec3 size) {
  // All three are checked before storing, so a refused size never leaves the box half changed.
  if (!acceptSize(size.x, "box width") || !acceptSize(size.y, "box height") || !acceptSize(size.z, "box depth"))
    return;
  size_ = size;
  shapeChanged();
}

void BoxCollider::scaledSize(vec3 scale, geom::Shape& out) const { out.halfExtents = size_ * scale * 0.5f; }

void CapsuleCollider::setRadius(float radius) {
  if (!acceptSize(radius, "capsule radius")) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (!acceptSize(height, "capsule height")) return;
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) {
    log::warn("capsule direction %d of '%s' refused (0, 1 or 2)", axis, gameObject().name().c_str());
    return;
  }
  direction_ = axis;
  shapeChanged();
}

void CapsuleCollider::scaledSize(vec3 scale, geom::Shape& out) const {
  const int a = direction_, b = (a + 1) % 3, c = (a + 2) % 3;
  out.axis = a;
  // The two axes across the capsule set the radius, the larger one winning; the third scales the
  // height.
  out.radius = radius_ * std::max(scale[b], scale[c]);
  // Height 2 and radius 0.5 give a half segment of 0.5. Height 0.8 would give -0.1, and the limit
  // of 0 makes it a sphere.
  out.halfSegment = std::max(0.0f, height_ * scale[a] * 0.5f - out.radius);
}

}  // namespace crease
