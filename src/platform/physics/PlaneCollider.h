#pragma once
// The ground: everything below the object's local xz plane (through its centre) is solid, to
// any distance. Rays from below do not hit it.
#include "platform/physics/Collider.h"

namespace crease {

class PlaneCollider final : public Collider {
 public:
  PlaneCollider() : Collider(geom::ShapeType::Plane) {}

 protected:
  void scaledSize(vec3, geom::Shape&) const override {}
};

}  // namespace crease
