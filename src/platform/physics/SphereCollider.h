#pragma once
// A ball-shaped collider: the ball itself, a fielder's catching zone. The radius scales with
// the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace crease {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(geom::ShapeType::Sphere) {}
  float radius() const { return radius_; }
  void setRadius(float radius);  // 0 is a point; negative or not finite is refused with a log line

 protected:
  void scaledSize(vec3 scale, geom::Shape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace crease
