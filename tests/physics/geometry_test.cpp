// The shape math: sweeps against known crossings, and against brute-force distance checks
// where the rounded edges and corners make hand-worked answers error-prone.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Geometry.h"

using namespace crease;
using namespace crease::geom;

namespace {

// Small builders turn plain numbers into shapes, and the tests pass these to the sweep,
// closest-point, overlap and ray functions, with no engine or world involved. Most tests compare
// the answers with tables worked out by hand. The random-line test instead checks the sweep
// against the closest-point distance, so those two functions vouch for each other. Throughout,
// distances are negative inside a shape, normals have unit length and point out of it, and sweep
// times are fractions of the displacement.
Shape sphere(vec3 c, float r) {
  Shape s;
  s.type = ShapeType::Sphere;
  s.center = c;
  s.radius = r;
  return s;
}

// Takes half extents, unlike the fixture's box(), which takes full sizes. A half extent may be
// zero, which makes a flat sheet.
Shape box(vec3 c, vec3 half, quat q = quat(1, 0, 0, 0)) {
  Shape s;
  s.type = ShapeType::Box;
  s.center = c;
  s.halfExtents = half;
  s.axes = glm::mat3_cast(q);
  return s;
}

// halfSegment leaves out the round caps: radius 1 with a half segment of 2 reaches 3 from the
// centre. The axis (0, 1 or 2 for x, y or z) is the shape's own, before q turns it.
Shape capsule(vec3 c, float r, float halfSegment, int axis = 1, quat q = quat(1, 0, 0, 0)) {
  Shape s;
  s.type = ShapeType::Capsule;
  s.center = c;
  s.radius = r;
  s.halfSegment = halfSegment;
  s.axis = axis;
  s.axes = glm::mat3_cast(q);
  return s;
}

// The plane is a solid half-space whose normal is its own +y axis. Turning it 90 degrees about z
// makes the normal point along -x.
Shape plane(vec3 c, quat q = quat(1, 0, 0, 0)) {
  Shape s;
  s.type = ShapeType::Plane;
  s.center = c;
  s.axes = glm::mat3_cast(q);
  return s;
}

quat turned(float degX, float degY, float degZ) { return fromEuler({degX, degY, degZ}); }

TEST(GeometryTest, SweptSphereMeetsShapesWhereWorkedOutByHand) {
  struct Case {
    const char* name;
    Shape shape;
    vec3 p, d;
    float r;
    bool hit;
    float t0, t1;
  };
  // A moving sphere meets a shape where its centre meets the shape grown by r: for the first case,
  // 10 - 1 - 0.5 = 8.5 of 20 units. In the edge case the centre passes 0.3 outside the edge, so
  // half the chord is sqrt(0.25 - 0.09) = 0.4 and the times are 0.36 and 0.64. The missed corner
  // lies 0.4 away in both x and y, about 0.57 in all, which is more than 0.5.
  const Case cases[] = {
      {"sphere head on", sphere({0, 0, 10}, 1), {0, 0, 0}, {0, 0, 20}, 0.5f, true, 8.5f / 20, 11.5f / 20},
      {"sphere missed", sphere({0, 3, 10}, 1), {0, 0, 0}, {0, 0, 20}, 0.5f, false, 0, 0},
      {"box face", box({0, 0, 10}, {2, 2, 0.025f}), {0, 0, 0}, {0, 0, 20}, 0.1f, true, 9.875f / 20, 10.125f / 20},
      {"flat box", box({0, 0, 10}, {2, 2, 0}), {0, 0, 0}, {0, 0, 20}, 0, true, 0.5f, 0.5f},
      // Past the corner of the face: only the rounded edge (a cylinder of radius 0.5 about
      // the edge x=1, z=+-1) is met, 0.3 beyond the face in x.
      {"box edge", box({0, 0, 0}, {1, 1, 1}), {1.3f, 0, -5}, {0, 0, 10}, 0.5f, true,
       (5 - 1 - std::sqrt(0.25f - 0.09f)) / 10, (5 + 1 + std::sqrt(0.25f - 0.09f)) / 10},
      {"box corner missed", box({0, 0, 0}, {1, 1, 1}), {1.4f, 1.4f, -5}, {0, 0, 10}, 0.5f, false, 0, 0},
      {"turned box", box({0, 0, 10}, {1, 1, 0.5f}, turned(0, 90, 0)), {0, 0, 0}, {0, 0, 20}, 0, true, 9.0f / 20,
       11.0f / 20},
      {"capsule side", capsule({0, 0, 10}, 1, 2), {0, 0, 0}, {0, 0, 20}, 0.5f, true, 8.5f / 20, 11.5f / 20},
      {"capsule cap", capsule({0, 0, 0}, 1, 2), {0, 10, 0}, {0, -20, 0}, 0, true, 7.0f / 20, 13.0f / 20},
      {"plane from above", plane({0, 0, 0}), {0, 5, 0}, {0, -10, 0}, 1, true, 0.4f, kFar},
      {"plane, moving along it above", plane({0, 0, 0}), {0, 5, 0}, {10, 0, 0}, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    const Interval i = sweepSphere(c.shape, c.p, c.d, c.r);
    ASSERT_EQ(!i.empty(), c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_NEAR(i.t0, c.t0, 1e-4f) << c.name;
    // A sphere that sinks into a half-space does not come out again, so kFar in the table asks
    // only for a huge exit time, not an exact one.
    if (c.t1 < kFar) EXPECT_NEAR(i.t1, c.t1, 1e-4f) << c.name;
    else EXPECT_GE(i.t1, 1e20f) << c.name;
  }
}

// Inside the interval exactly where the sphere touches the shape: checked point by point
// along random lines, for the shapes whose rounded parts are easy to get wrong.
TEST(GeometryTest, SweepIntervalsAgreeWithDistancesAlongRandomLines) {
  // The fixed seed repeats the same lines on each run, so a failure can be reproduced from the
  // shape, line and t it prints.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1);
  const Shape shapes[] = {
      box({0.2f, -0.1f, 0.3f}, {0.8f, 0.3f, 0.05f}, turned(20, 35, 10)),
      box({0, 0, 0}, {0.5f, 0, 0.5f}),  // a flat sheet
      capsule({0.1f, 0, 0}, 0.3f, 0.6f, 2, turned(0, 40, 70)),
      sphere({0, 0.2f, 0}, 0.4f),
  };
  int checked = 0;
  for (const Shape& shape : shapes)
    for (int line = 0; line < 300; ++line) {
      const vec3 p(u(rng) * 3, u(rng) * 3, u(rng) * 3), d(u(rng) * 4, u(rng) * 4, u(rng) * 4);
      // Maps -1..1 to a radius between 0 and 0.5, so nearly point-like spheres are covered too.
      const float r = 0.25f * (u(rng) + 1);
      const Interval i = sweepSphere(shape, p, d, r);
      for (int k = 0; k <= 100; ++k) {
        const float t = float(k) / 100;
        const float dist = closestPoint(shape, p + d * t).distance;
        // Away from the boundary, where rounding cannot decide.
        if (std::abs(dist - r) < 2e-3f) continue;
        // The sphere touches the shape at t exactly when its centre is closer than r, so being
        // inside the interval must agree with that at each sample. An empty interval claims that
        // there is no contact anywhere on the line.
        const bool in = !i.empty() && t >= i.t0 && t <= i.t1;
        ASSERT_EQ(in, dist < r) << "shape " << int(shape.type) << " line " << line << " t " << t;
        ++checked;
      }
    }
  // The four shapes, 300 lines and 101 samples give 121200 points. This limit makes sure that
  // skipping those near the boundary has not emptied the test.
  EXPECT_GT(checked, 100000);
}

TEST(GeometryTest, ClosestPointsAndNormals) {
  struct Case {
    const char* name;
    Shape shape;
    vec3 q;
    float distance;
    vec3 normal;
  };
  // Inside the box, the +x face is 0.2 away and the others at least 1.8, so that face supplies
  // both the distance and the normal. The point off the corner is level with the box in z, so only
  // x and y count, giving sqrt(2).
  const Case cases[] = {
      {"above a box", box({0, 0, 0}, {1, 1, 1}), {0, 3, 0}, 2, {0, 1, 0}},
      {"inside a box, nearest face", box({0, 0, 0}, {1, 2, 3}), {0.8f, 0, 0}, -0.2f, {1, 0, 0}},
      {"off a box corner", box({0, 0, 0}, {1, 1, 1}), {2, 2, 1}, std::sqrt(2.0f), {0.70710678f, 0.70710678f, 0}},
      {"beside a capsule", capsule({0, 0, 0}, 0.5f, 1), {2, 0.5f, 0}, 1.5f, {1, 0, 0}},
      {"below a plane", plane({0, 1, 0}), {4, -1, 2}, -2, {0, 1, 0}},
      {"tilted plane", plane({0, 0, 0}, turned(0, 0, 90)), {-3, 0, 0}, 3, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    const Closest cp = closestPoint(c.shape, c.q);
    EXPECT_NEAR(cp.distance, c.distance, 1e-5f) << c.name;
    // The length of the difference catches a wrong direction and a normal that is not of unit
    // length alike.
    EXPECT_NEAR(glm::length(cp.normal - c.normal), 0, 1e-5f) << c.name;
  }
}

TEST(GeometryTest, OverlapsBetweenShapes) {
  struct Case {
    const char* name;
    Shape a, b;
    bool overlap;
  };
  // Touching counts as overlapping. Each diamond reaches sqrt(2) along x, so a pair meets up to
  // about 2.83 apart: 2.8 overlaps and 2.9 does not. At the box corner the capsule's lower segment
  // end is about 0.42 away in one case and 0.57 in the other, either side of its radius of 0.5.
  const Case cases[] = {
      {"boxes apart", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}), false},
      {"boxes touching faces", box({0, 0, 0}, {1, 1, 1}), box({2, 0, 0}, {1, 1, 1}), true},
      // Two squares turned 45 degrees: their corners would meet along x, the edges do not.
      {"diamond gap", box({0, 0, 0}, {1, 1, 1}, turned(0, 0, 45)), box({2.9f, 0, 0}, {1, 1, 1}, turned(0, 0, 45)),
       false},
      {"edge across edge", box({0, 0, 0}, {1, 1, 1}, turned(0, 0, 45)), box({2.8f, 0, 0}, {1, 1, 1}, turned(0, 0, 45)),
       true},
      {"capsule beside box", capsule({2.4f, 0, 0}, 0.5f, 1), box({0, 0, 0}, {2, 2, 2}), true},
      {"capsule clear of box", capsule({2.6f, 0, 0}, 0.5f, 1), box({0, 0, 0}, {2, 2, 2}), false},
      {"capsule cap on box corner", capsule({2.3f, 3.3f, 0}, 0.5f, 1), box({0, 0, 0}, {2, 2, 2}), true},
      {"capsule past box corner", capsule({2.4f, 3.4f, 0}, 0.5f, 1), box({0, 0, 0}, {2, 2, 2}), false},
      {"crossed capsules", capsule({0, 0, 0}, 0.2f, 2, 0), capsule({0, 0.3f, 0}, 0.2f, 2, 2), true},
      {"capsules apart", capsule({0, 0, 0}, 0.2f, 2, 0), capsule({0, 0.5f, 0}, 0.2f, 2, 2), false},
      {"box on the ground", box({0, 0.9f, 0}, {1, 1, 1}), plane({0, 0, 0}), true},
      {"box above the ground", box({0, 1.1f, 0}, {1, 1, 1}), plane({0, 0, 0}), false},
      {"turned box above the ground", box({0, 1.3f, 0}, {1, 1, 1}, turned(45, 0, 0)), plane({0, 0, 0}), true},
      {"sphere in a flat box", sphere({0, 0.05f, 0}, 0.1f), box({0, 0, 0}, {1, 0, 1}), true},
      {"opposite half-spaces apart", plane({0, 1, 0}, turned(180, 0, 0)), plane({0, 0, 0}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first, even where the two types differ.
    EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(GeometryTest, RaysHitTheNearSideAndNotFromInside) {
  struct Case {
    const char* name;
    Shape shape;
    vec3 origin, dir;
    float reach;
    bool hit;
    float distance;
    vec3 normal;
  };
  // Directions have unit length, so the distance is in plain units: the slanting ray drops 10 at
  // 45 degrees and travels about 14.14. A ray starting inside a solid reports nothing, and for a
  // plane that means anywhere below it.
  const Case cases[] = {
      {"box face", box({0, 0, 10}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, true, 9, {0, 0, -1}},
      {"box beyond reach", box({0, 0, 10}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 8.5f, false, 0, {}},
      {"from inside a box", box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
      {"turned box top", box({0, 0, 0}, {1, 1, 1}, turned(0, 30, 0)), {0, 5, 0}, {0, -1, 0}, 100, true, 4, {0, 1, 0}},
      {"sphere", sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
      {"capsule side", capsule({3, 0, 0}, 1, 2), {0, 1, 0}, {1, 0, 0}, 100, true, 2, {-1, 0, 0}},
      {"ground from above", plane({0, 0, 0}), {0, 10, 0}, glm::normalize(vec3(1, -1, 0)), 100, true,
       10 * std::sqrt(2.0f), {0, 1, 0}},
      {"ground from below", plane({0, 0, 0}), {0, -1, 0}, {0, 1, 0}, 100, false, 0, {}},
  };
  for (const Case& c : cases) {
    RayHit h;
    ASSERT_EQ(raycast(c.shape, c.origin, c.dir, c.reach, h), c.hit) << c.name;
    // On a miss the hit record holds no result to compare.
    if (!c.hit) continue;
    EXPECT_NEAR(h.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(h.normal - c.normal), 0, 1e-4f) << c.name;
  }
}

}  // namespace
