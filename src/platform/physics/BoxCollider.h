#pragma once
// A box turned with its object: crease and wide lines, the pitch, boundary and zone volumes,
// stroke colliders. A size of 0 along an axis is a flat sheet, which a sweep still meets.
#include "platform/physics/Collider.h"

namespace crease {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(geom::ShapeType::Box) {}
  vec3 size() const { return size_; }
  void setSize(vec3 size);  // full extents; negative or not finite is refused with a log line

 protected:
  void scaledSize(vec3 scale, geom::Shape& out) const override;

 private:
  vec3 size_{1};
};

}  // namespace crease
