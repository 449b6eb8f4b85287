#pragma once
// A shape on a scene object that the ball can strike or pass through. Solid colliders stop
// the ball; triggers let everything through and report who entered and left. Tag and layer
// are the object's. A collider moves with the nearest Rigidbody at or above its object; with
// none it is static (it may still be moved, and is then swept like a kinematic one).
//
// A collider takes part while it is enabled on an active object: it joins the physics world
// in OnEnable and leaves it in OnDisable and OnDestroy. Leaving while it overlaps others
// reports their trigger exits, delivered in the next physics step. Changing its shape,
// size or trigger flag takes effect in the next step; a new size is a jump, not a sweep.
#include <cstdint>

#include "platform/Component.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicMaterial.h"

namespace crease {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct WorldState;
}

class Collider : public Component {
 public:
  geom::ShapeType shapeType() const { return type_; }

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);

  const PhysicMaterial& material() const { return material_; }
  // Values out of range (negative, not finite, bounciness above 1) are clamped with a log line.
  void setMaterial(const PhysicMaterial& material);

  // Offset of the shape's centre in the object's local space (scaled with it).
  vec3 center() const { return center_; }
  void setCenter(vec3 center);

  // The body it moves with, as the physics world sees it; null when static or not registered.
  Rigidbody* attachedRigidbody() const;

  // The shape as the object's transform places it now.
  geom::Shape worldShape() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(geom::ShapeType type) : type_(type) {}
  void shapeChanged() { ++shapeVersion_; }
  // Fills the size fields of a shape for the object's lossy scale.
  virtual void scaledSize(vec3 scale, geom::Shape& out) const = 0;
  // Refuses sizes that are not finite or negative: true when `value` may be used.
  bool acceptSize(float value, const char* what) const;

 private:
  friend class PhysicsWorld;
  friend struct physics::WorldState;
  void join();
  void leave();

  geom::ShapeType type_;
  bool trigger_ = false;
  PhysicMaterial material_;
  vec3 center_{0};
  uint32_t shapeVersion_ = 0;
  PhysicsWorld* world_ = nullptr;  // while registered
};

}  // namespace crease
