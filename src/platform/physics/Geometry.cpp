/*
 * Answers where a line, ray or moving sphere meets a shape, which point of a shape is closest, and
 * whether two shapes overlap. The line functions return the range of t for which p + d * t lies
 * inside, so t counts in lengths of d. sweepSphere grows the shape by the sphere's radius and
 * picks one of them; raycast is that sweep with radius 0, and overlaps uses the rounded box for a
 * capsule against a box. Boxes are solved in their own axes, and planes are solid half-spaces. The
 * functions keep no state between calls.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace crease::geom {
namespace {

// A motion shorter than this along an axis counts as parallel to it: dividing by it would
// overflow, and the distance is far below anything the game can see.
constexpr float kParallel = 1e-20f;
// Compared with squared lengths, so it stands for a length of 1e-12.
constexpr float kTinyMotionSq = 1e-24f;

// The transpose undoes the rotation only because the axes are perpendicular and of unit length.
vec3 toLocal(const Shape& s, vec3 v) { return glm::transpose(s.axes) * v; }
vec3 toWorld(const Shape& s, vec3 v) { return s.axes * v; }

// Distance from q to the centred box (0 inside).
float pointBoxDistanceSq(vec3 q, vec3 e) {
  // Returns the square, so callers compare it with radius * radius and save a root.
  const vec3 c = glm::clamp(q, -e, e);
  const vec3 diff = q - c;
  return glm::dot(diff, diff);
}

}  // namespace

// Solves a*t*t + 2*b*t + cc = 0; with the 2 taken out, the roots are (-b ± s) / a. From p = (-3,
// 0, 0) with d = (2, 0, 0) and a unit sphere at the origin, a = 4, b = -6, cc = 8 and s = 2, so
// the line is inside from t = 1 to t = 2.
Interval lineSphere(vec3 p, vec3 d, vec3 c, float radius) {
  const vec3 m = p - c;
  const float a = glm::dot(d, d);
  const float cc = glm::dot(m, m) - radius * radius;
  // Without motion the point is inside for all t or for none, and dividing by a would fail.
  if (a < kTinyMotionSq) return cc <= 0 ? Interval::all() : Interval::none();
  const float b = glm::dot(m, d);
  const float disc = b * b - a * cc;
  if (disc < 0) return Interval::none();
  const float s = std::sqrt(disc);
  return {(-b - s) / a, (-b + s) / a};
}

// Intersects the ranges of t spent between each pair of opposite faces; the line misses as soon as
// that common range is empty.
Interval lineBox(vec3 p, vec3 d, vec3 e) {
  Interval r = Interval::all();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(p[i]) > e[i]) return Interval::none();
      continue;
    }
    const float inv = 1.0f / d[i];
    float a = (-e[i] - p[i]) * inv, b = (e[i] - p[i]) * inv;
    // Moving in the negative direction meets the positive face first.
    if (a > b) std::swap(a, b);
    r.t0 = std::max(r.t0, a);
    r.t1 = std::min(r.t1, b);
    if (r.t0 > r.t1) return Interval::none();
  }
  return r;
}

Interval lineRoundedBox(vec3 p, vec3 d, vec3 e, float radius) {
  // Rays come this way, since raycast sweeps with radius 0.
  if (radius <= 0) return lineBox(p, d, e);
  // The grown box contains the rounded one, so missing it settles the matter cheaply.
  const Interval outer = lineBox(p, d, e + vec3(radius));
  if (outer.empty()) return outer;
  // Settled before onFace, which needs real crossing points.
  if (glm::dot(d, d) < kTinyMotionSq)
    return pointBoxDistanceSq(p, e) <= radius * radius ? Interval::all() : Interval::none();
  // Where the grown box is entered (or left) with at most one coordinate beyond the box, the
  // point lies on a flat face of the rounded box, so the grown box's answer is exact there.
  auto onFace = [&](float t) {
    const vec3 q = p + d * t;
    int outside = 0;
    for (int i = 0; i < 3; ++i) outside += std::abs(q[i]) > e[i];
    return outside <= 1;
  };
  if (onFace(outer.t0) && onFace(outer.t1)) return outer;
  // Near an edge or a corner: the rounded box is the union of the box grown along each axis
  // and the twelve edge capsules (whose caps are the corner spheres).
  Interval u = Interval::none();
  // The shape is convex, so a line crosses it in one stretch, and joining the ranges of its parts
  // with hull adds nothing that lies outside it.
  for (int i = 0; i < 3; ++i) {
    vec3 grown = e;
    grown[i] += radius;
    u = hull(u, lineBox(p, d, grown));
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    // The two bits choose the signs on the other two axes: for i = 0, corner 1 is the edge along x
    // at +e.y and -e.z.
    for (int corner = 0; corner < 4; ++corner) {
      vec3 a, b;
      a[j] = b[j] = (corner & 1) ? e[j] : -e[j];
      a[k] = b[k] = (corner & 2) ? e[k] : -e[k];
      a[i] = -e[i];
      b[i] = e[i];
      u = hull(u, lineCapsule(p, d, a, b, radius));
    }
  }
  return u;
}

Interval lineCapsule(vec3 p, vec3 d, vec3 a, vec3 b, float radius) {
  const vec3 ab = b - a;
  const float dd = glm::dot(ab, ab);
  const Interval capA = lineSphere(p, d, a, radius);
  // A segment without length is a sphere, and its direction could not be used below.
  if (dd < kTinyMotionSq) return capA;
  const Interval capB = lineSphere(p, d, b, radius);
  if (glm::dot(d, d) < kTinyMotionSq) {
    const vec3 c = closestOnSegment(a, b, p);
    return glm::dot(p - c, p - c) <= radius * radius ? Interval::all() : Interval::none();
  }
  // The infinite cylinder around the segment, cut to the segment's length; the caps add the rest.
  const vec3 m = p - a;
  // md and nd are the position and speed along the segment, both multiplied by its length.
  // Position 0 is end a and position dd is end b, which saves normalising ab.
  const float md = glm::dot(m, ab), nd = glm::dot(d, ab);
  const float nn = glm::dot(d, d), mn = glm::dot(m, d);
  const float qa = dd * nn - nd * nd;
  const float qc = dd * (glm::dot(m, m) - radius * radius) - md * md;
  Interval cyl = Interval::none();
  // The limit scales with both lengths, so it tests the angle between line and axis, whatever the
  // size of the motion.
  if (qa <= 1e-12f * dd * nn) {
    // Along the axis: inside the cylinder everywhere or nowhere.
    if (qc <= 0) {
      float ta = -md / nd, tb = (dd - md) / nd;
      if (ta > tb) std::swap(ta, tb);
      cyl = {ta, tb};
    }
  } else {
    const float qb = dd * mn - nd * md;
    const float disc = qb * qb - qa * qc;
    if (disc < 0) return Interval::none();  // the caps lie inside the cylinder: missed too
    const float s = std::sqrt(disc);
    cyl = {(-qb - s) / qa, (-qb + s) / qa};
    // Moving straight across the axis, the position along it stays at md, so it is either between
    // the ends throughout or never.
    if (std::abs(nd) < kParallel) {
      if (md < 0 || md > dd) cyl = Interval::none();
    } else {
      float ta = -md / nd, tb = (dd - md) / nd;
      if (ta > tb) std::swap(ta, tb);
      // Keeps the part of the cylinder between the two end planes; if there is none, t0 ends up
      // above t1.
      cyl.t0 = std::max(cyl.t0, ta);
      cyl.t1 = std::min(cyl.t1, tb);
    }
  }
  return hull(hull(cyl, capA), capB);
}

// A sphere touches a shape exactly when its centre is within r of it, so the sphere shrinks to a
// point and the shape grows by r.
Interval sweepSphere(const Shape& s, vec3 p, vec3 d, float r) {
  switch (s.type) {
    case ShapeType::Sphere: return lineSphere(p, d, s.center, s.radius + r);
    // The direction is only rotated, while the position is also taken relative to the centre.
    case ShapeType::Box: return lineRoundedBox(toLocal(s, p - s.center), toLocal(s, d), s.halfExtents, r);
    case ShapeType::Capsule: return lineCapsule(p, d, s.segmentA(), s.segmentB(), s.radius + r);
    case ShapeType::Plane: {
      const vec3 n = s.planeNormal();
      // h is the gap under the sphere at t = 0. With the centre 3 above, r = 1 and dn = -4, h is 2
      // and contact starts at t = 0.5; a sphere moving away is in contact up to t instead.
      const float h = glm::dot(n, p - s.center) - r, dn = glm::dot(n, d);
      if (std::abs(dn) < kParallel) return h <= 0 ? Interval::all() : Interval::none();
      const float t = -h / dn;
      return dn > 0 ? Interval{-kFar, t} : Interval{t, kFar};
    }
  }
  return Interval::none();
}

vec3 closestOnSegment(vec3 a, vec3 b, vec3 q) {
  const vec3 ab = b - a;
  const float dd = glm::dot(ab, ab);
  if (dd < kTinyMotionSq) return a;
  // The clamp keeps the answer on the segment, so points beyond an end get that end.
  const float t = std::clamp(glm::dot(q - a, ab) / dd, 0.0f, 1.0f);
  return a + ab * t;
}

namespace {

Closest closestToRound(vec3 core, float radius, vec3 q, vec3 fallback) {
  const vec3 v = q - core;
  const float len = glm::length(v);
  // At the core itself no direction exists, so the caller's fallback becomes the normal. The
  // distance is then -radius.
  const vec3 n = len > 1e-6f ? v / len : fallback;
  return {core + n * radius, n, len - radius};
}

Closest closestToBox(const Shape& s, vec3 q, vec3 fallback) {
  const vec3 lq = toLocal(s, q - s.center);
  const vec3& e = s.halfExtents;
  const vec3 clamped = glm::clamp(lq, -e, e);
  const vec3 diff = lq - clamped;
  const float len = glm::length(diff);
  if (len > 1e-6f)
    return {s.center + toWorld(s, clamped), toWorld(s, diff / len), len};
  // Inside (or on the surface): out through the nearest face.
  int best = 0;
  // Finds the face with the smallest gap. With half extents (1, 2, 3) and a point at (0.5, 0, 0)
  // the gaps are 0.5, 2 and 3, so it leaves through +x with distance -0.5.
  float gap = e[0] - std::abs(lq[0]);
  for (int i = 1; i < 3; ++i)
    if (e[i] - std::abs(lq[i]) < gap) {
      gap = e[i] - std::abs(lq[i]);
      best = i;
    }
  float side = lq[best] < 0 ? -1.0f : 1.0f;
  if (lq[best] == 0 && e[best] == 0) {
    // A flat box hit in its plane: leave on the side the caller came from.
    side = glm::dot(toLocal(s, fallback), vec3(best == 0, best == 1, best == 2)) < 0 ? -1.0f : 1.0f;
  }
  vec3 ln(0), lp = lq;
  ln[best] = side;
  // Only the chosen axis moves, so the point goes straight to the face.
  lp[best] = side * e[best];
  return {s.center + toWorld(s, lp), toWorld(s, ln), -gap};
}

}  // namespace

Closest closestPoint(const Shape& s, vec3 q, vec3 fallback) {
  switch (s.type) {
    case ShapeType::Sphere: return closestToRound(s.center, s.radius, q, fallback);
    case ShapeType::Capsule:
      // The nearest point of the segment acts as a sphere's centre, which covers the side and both
      // caps alike.
      return closestToRound(closestOnSegment(s.segmentA(), s.segmentB(), q), s.radius, q, fallback);
    case ShapeType::Box: return closestToBox(s, q, fallback);
    case ShapeType::Plane: {
      const vec3 n = s.planeNormal();
      // Signed, so a point below the surface gets a negative distance and the same normal.
      const float h = glm::dot(n, q - s.center);
      return {q - n * h, n, h};
    }
  }
  return {};
}

// Returns the squared distance, with the closest points in c1 and c2; s and t are their positions
// along each segment, 0 to 1.
float closestSegmentSegment(vec3 p1, vec3 q1, vec3 p2, vec3 q2, vec3& c1, vec3& c2) {
  const vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a < kTinyMotionSq && e < kTinyMotionSq) {
    // both points
  } else if (a < kTinyMotionSq) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e < kTinyMotionSq) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make denom 0, and any s would serve, so it starts at the first end.
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Once t is pulled back to an end, s no longer fits it and is solved again for that end
        // point.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return glm::dot(c1 - c2, c1 - c2);
}

namespace {

// Separating axes of two oriented boxes (the fifteen of the classic test).
bool boxBox(const Shape& a, const Shape& b) {
  glm::mat3 rot, absRot;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      rot[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The small extra widens the boxes a little, so rounding errors lean towards an overlap.
      absRot[i][j] = std::abs(rot[i][j]) + 1e-6f;  // parallel edges give a near-zero cross product
    }
  const vec3 tw = b.center - a.center;
  // The offset between centres in a's axes, so the tests below need no further world vectors.
  const vec3 t(glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2]));
  const vec3 &ea = a.halfExtents, &eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    // Along an axis the boxes are apart if their centres differ by more than both reaches: half
    // extents of 1 with centres 3 apart give 3 > 2. One such axis is enough to return.
    const float ra = ea[i], rb = eb[0] * absRot[i][0] + eb[1] * absRot[i][1] + eb[2] * absRot[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absRot[0][j] + ea[1] * absRot[1][j] + ea[2] * absRot[2][j], rb = eb[j];
    if (std::abs(t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis here is the cross product of an edge of a and an edge of b, so a's own extent
      // along edge i, and b's along edge j, drop out.
      const float ra = ea[i1] * absRot[i2][j] + ea[i2] * absRot[i1][j];
      const float rb = eb[j1] * absRot[i][j2] + eb[j2] * absRot[i][j1];
      const float dist = std::abs(t[i2] * rot[i1][j] - t[i1] * rot[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

float planeHeight(const Shape& plane, vec3 q) { return glm::dot(plane.planeNormal(), q - plane.center); }

bool withPlane(const Shape& plane, const Shape& o) {
  const vec3 n = plane.planeNormal();
  switch (o.type) {
    case ShapeType::Sphere: return planeHeight(plane, o.center) <= o.radius;
    case ShapeType::Capsule:
      // Height changes evenly along the segment, so its lowest point is one of the ends.
      return std::min(planeHeight(plane, o.segmentA()), planeHeight(plane, o.segmentB())) <= o.radius;
    case ShapeType::Box: {
      float reach = 0;
      // How far the box extends towards the plane at its present turn; a cube of half extent 1
      // standing on an edge reaches about 1.41.
      for (int i = 0; i < 3; ++i) reach += o.halfExtents[i] * std::abs(glm::dot(o.axes[i], n));
      return planeHeight(plane, o.center) <= reach;
    }
    case ShapeType::Plane: {
      const vec3 m = o.planeNormal();
      if (glm::dot(n, m) > -0.99999f) return true;  // two half-spaces that are not opposite meet
      // Opposite half-spaces share space only if the other's surface is at or below this one's.
      return glm::dot(n, o.center - plane.center) <= 0;
    }
  }
  return false;
}

}  // namespace

bool overlaps(const Shape& a, const Shape& b) {
  // Planes go first, so the cases below deal only with spheres, capsules and boxes.
  if (a.type == ShapeType::Plane) return withPlane(a, b);
  if (b.type == ShapeType::Plane) return withPlane(b, a);
  if (a.type == ShapeType::Sphere) return closestPoint(b, a.center).distance <= a.radius;
  if (b.type == ShapeType::Sphere) return closestPoint(a, b.center).distance <= b.radius;
  if (a.type == ShapeType::Capsule && b.type == ShapeType::Capsule) {
    vec3 c1, c2;
    const float r = a.radius + b.radius;
    return closestSegmentSegment(a.segmentA(), a.segmentB(), b.segmentA(), b.segmentB(), c1, c2) <= r * r;
  }
  if (a.type == ShapeType::Box && b.type == ShapeType::Box) return boxBox(a, b);
  // A capsule and a box: the capsule's segment against the box grown by its radius.
  const Shape& cap = a.type == ShapeType::Capsule ? a : b;
  const Shape& box = a.type == ShapeType::Capsule ? b : a;
  const vec3 la = toLocal(box, cap.segmentA() - box.center), lb = toLocal(box, cap.segmentB() - box.center);
  const Interval i = lineRoundedBox(la, lb - la, box.halfExtents, cap.radius);
  // The line runs on past the capsule, so the range must also touch 0..1, the stretch between its
  // two ends.
  return !i.empty() && i.t1 >= 0 && i.t0 <= 1;
}

bool raycast(const Shape& s, vec3 origin, vec3 dir, float maxDistance, RayHit& out) {
  const Interval i = sweepSphere(s, origin, dir, 0);
  // A ray that starts inside has t0 below 0 and reports no hit. out is untouched on a miss, and t0
  // is a true distance only when dir has unit length.
  if (i.empty() || i.t0 < 0 || i.t0 > maxDistance) return false;
  out.distance = i.t0;
  const vec3 hit = origin + dir * i.t0;
  switch (s.type) {
    // With radius 0 this serves just to get the direction from the centre to the hit point.
    case ShapeType::Sphere: out.normal = closestToRound(s.center, 0, hit, -dir).normal; break;
    case ShapeType::Capsule:
      out.normal = closestToRound(closestOnSegment(s.segmentA(), s.segmentB(), hit), 0, hit, -dir).normal;
      break;
    case ShapeType::Plane: out.normal = s.planeNormal(); break;
    case ShapeType::Box: {
      // The face entered last is the one hit.
      const vec3 lp = toLocal(s, origin - s.center), ld = toLocal(s, dir);
      int axis = 0;
      float entry = -kFar;
      for (int k = 0; k < 3; ++k) {
        if (std::abs(ld[k]) < kParallel) continue;
        // Takes the face that looks towards the origin on each axis. From (-3, -2, 0) along (1, 1,
        // 0) to a box of half extents 1, x is entered at 2 and y at 1, so the x face is hit and
        // the normal is -x.
        const float t = ((ld[k] > 0 ? -s.halfExtents[k] : s.halfExtents[k]) - lp[k]) / ld[k];
        if (t > entry) {
          entry = t;
          axis = k;
        }
      }
      vec3 ln(0);
      ln[axis] = ld[axis] > 0 ? -1.0f : 1.0f;
      out.normal = toWorld(s, ln);
      break;
    }
  }
  return true;
}

Aabb bounds(const Shape& s) {
  switch (s.type) {
    case ShapeType::Sphere: return {s.center - vec3(s.radius), s.center + vec3(s.radius)};
    case ShapeType::Box: {
      // Each turned axis adds its absolute share, which gives the tightest upright box around a
      // turned one.
      const vec3 reach = glm::abs(s.axes[0]) * s.halfExtents.x + glm::abs(s.axes[1]) * s.halfExtents.y +
                         glm::abs(s.axes[2]) * s.halfExtents.z;
      return {s.center - reach, s.center + reach};
    }
    case ShapeType::Capsule: {
      const vec3 a = s.segmentA(), b = s.segmentB();
      return {glm::min(a, b) - vec3(s.radius), glm::max(a, b) + vec3(s.radius)};
    }
    case ShapeType::Plane: return {vec3(-kFar), vec3(kFar)};
  }
  return {};
}

float thickness(const Shape& s) {
  switch (s.type) {
    case ShapeType::Sphere:
    case ShapeType::Capsule: return 2 * s.radius;
    // The smallest full extent, so a flat sheet has thickness 0.
    case ShapeType::Box: return 2 * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    case ShapeType::Plane: return kFar;
  }
  return 0;
}

// The farthest any point of the shape lies from its centre, however it is turned: half extents (1,
// 2, 2) give 3.
float reachFromCenter(const Shape& s) {
  switch (s.type) {
    case ShapeType::Sphere: return s.radius;
    case ShapeType::Capsule: return s.halfSegment + s.radius;
    case ShapeType::Box: return glm::length(s.halfExtents);
    case ShapeType::Plane: return 0;
  }
  return 0;
}

}  // namespace crease::geom
