#pragma once
// The shape math under the physics: where a moving sphere meets a shape along its path,
// closest points, overlaps between two shapes and ray hits. Plain functions on shapes placed
// in the world; no scene objects here.
//
// The sweeps work on the whole line p + t*d and return the interval of t in which a sphere
// centred on the line touches or overlaps the shape. A convex shape grown by the sphere's
// radius is still convex, so that set is one interval: where the path enters is t0, where it
// leaves is t1, however thin the shape and however long the step.
#include <algorithm>
#include <cstdint>

#include "platform/Math.h"

namespace crease::geom {

enum class ShapeType : uint8_t { Sphere, Box, Capsule, Plane };

// Stands in for "unbounded" in intervals and bounds; finite so sums of a few never overflow.
inline constexpr float kFar = 1e30f;

// A shape at one instant, in world units.
struct Shape {
  ShapeType type = ShapeType::Sphere;
  vec3 center{0};         // a plane: a point on its surface
  glm::mat3 axes{1};      // world directions of the local x, y, z axes (orthonormal)
  vec3 halfExtents{0};    // box
  float radius = 0;       // sphere, capsule
  float halfSegment = 0;  // capsule: half the distance between the centres of its caps
  int axis = 1;           // capsule: local axis of its segment (0 x, 1 y, 2 z)

  vec3 segmentA() const { return center - axes[axis] * halfSegment; }
  vec3 segmentB() const { return center + axes[axis] * halfSegment; }
  vec3 planeNormal() const { return axes[1]; }  // the half-space lies below its local xz plane
};

struct Interval {
  float t0 = 1, t1 = 0;  // empty unless t0 <= t1
  bool empty() const { return t0 > t1; }
  static Interval none() { return {}; }
  static Interval all() { return {-kFar, kFar}; }
};
inline Interval hull(Interval a, Interval b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.t0, b.t0), std::max(a.t1, b.t1)};
}

// Lines against the basic solids, in the solid's own frame where one is needed.
Interval lineSphere(vec3 p, vec3 d, vec3 c, float radius);
Interval lineBox(vec3 p, vec3 d, vec3 halfExtents);                      // axis-aligned, centred
Interval lineRoundedBox(vec3 p, vec3 d, vec3 halfExtents, float radius);  // the box grown by radius
Interval lineCapsule(vec3 p, vec3 d, vec3 a, vec3 b, float radius);

// A sphere of radius r moving along p + t*d against the shape.
Interval sweepSphere(const Shape& s, vec3 p, vec3 d, float r);

// The nearest point of the shape's surface to q, the outward normal there and the signed
// distance (negative inside). Where the normal is undefined (q on a zero-size shape),
// `fallback` is used.
struct Closest {
  vec3 point{0};
  vec3 normal{0, 1, 0};
  float distance = 0;
};
Closest closestPoint(const Shape& s, vec3 q, vec3 fallback = vec3(0, 1, 0));

// Whether two shapes touch or overlap at this instant.
bool overlaps(const Shape& a, const Shape& b);

// A ray from outside: distance along the unit direction and the surface normal there. A ray
// that starts inside a shape does not hit it.
struct RayHit {
  float distance = 0;
  vec3 normal{0};
};
bool raycast(const Shape& s, vec3 origin, vec3 direction, float maxDistance, RayHit& out);

struct Aabb {
  vec3 lo{kFar}, hi{-kFar};
  bool overlaps(const Aabb& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y && lo.z <= o.hi.z && o.lo.z <= hi.z;
  }
  void add(const Aabb& o) {
    lo = glm::min(lo, o.lo);
    hi = glm::max(hi, o.hi);
  }
  void add(vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Aabb grown(float by) const { return {lo - vec3(by), hi + vec3(by)}; }
};
Aabb bounds(const Shape& s);
float thickness(const Shape& s);       // the smallest width across: how far apart samples may be
float reachFromCenter(const Shape& s);  // how far a point of it lies from its centre (0: a plane)

// Closest points of two segments (p1 q1) and (p2 q2); returns the squared distance.
float closestSegmentSegment(vec3 p1, vec3 q1, vec3 p2, vec3 q2, vec3& c1, vec3& c2);
vec3 closestOnSegment(vec3 a, vec3 b, vec3 q);

}  // namespace crease::geom
