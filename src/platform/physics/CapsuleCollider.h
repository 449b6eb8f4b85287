#pragma once
// A capsule along one local axis: the batsmen's, fielders' and keeper's bodies. The height
// counts both caps; a height below twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace crease {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(geom::ShapeType::Capsule) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  // Negative or not finite sizes, and directions other than 0-2, are refused with a log line.
  void setRadius(float radius);
  void setHeight(float height);
  void setDirection(int axis);

 protected:
  void scaledSize(vec3 scale, geom::Shape& out) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace crease
