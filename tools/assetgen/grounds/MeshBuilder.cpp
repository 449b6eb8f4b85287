/*
 * Builds coloured triangle meshes by appending vertices and indices to one pending primitive, p_.
 * The solid shapes reduce to quad and triangle, which turn the winding to agree with the normal
 * they are given, so callers need the right outward normal but not a particular winding. Round
 * shapes take their points from onOval or from angles of their own. Shapes pile up until take
 * hands the primitive over and leaves the builder empty for the next material.
 */
#include "grounds/MeshBuilder.h"

#include <cmath>

namespace assetgen::grounds {

namespace {
constexpr float kPi = 3.14159265358979f;
float rad(float deg) { return deg * kPi / 180.0f; }
}  // namespace

// Heading 0 points along +z and 90 along +x. The stretch is applied after the turn: radius 100
// with oval {1, 1.08} gives z = 108 at heading 0 and x = 100 at heading 90.
vec3 onOval(float heading, float radius, vec2 oval, float y) {
  return {std::sin(rad(heading)) * radius * oval.x, y, std::cos(rad(heading)) * radius * oval.y};
}

void MeshBuilder::triangle(vec3 a, vec3 b, vec3 c, vec3 normal, vec4 color) {
  // The game's front faces: cross(b - a, c - a) points out, along the normal.
  if (glm::dot(glm::cross(b - a, c - a), normal) < 0) std::swap(b, c);
  // Indices count from the vertices already stored: with 12 present, this triangle uses 12, 13 and
  // 14.
  const auto base = uint32_t(p_.positions.size());
  for (vec3 v : {a, b, c}) {
    p_.positions.push_back(v);
    p_.normals.push_back(normal);
    p_.colors.push_back(color);
  }
  p_.indices.insert(p_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(vec3 a, vec3 b, vec3 c, vec3 d, vec3 normal, vec4 color) {
  // Only a, b and c decide the winding, so the corners must run in order round a flat outline,
  // split along a-c. Flipping reorders the indices and leaves the vertices as given.
  const bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0;
  const auto base = uint32_t(p_.positions.size());
  for (vec3 v : {a, b, c, d}) {
    p_.positions.push_back(v);
    p_.normals.push_back(normal);
    p_.colors.push_back(color);
  }
  if (flip)
    p_.indices.insert(p_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  else
    p_.indices.insert(p_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::box(vec3 c, vec3 s, vec4 color, float heading) {
  const float ch = std::cos(rad(heading)), sh = std::sin(rad(heading));
  // Turns about y in the same sense as onOval: at heading 90 local +z becomes +x.
  auto turn = [&](vec3 v) { return vec3(v.x * ch + v.z * sh, v.y, -v.x * sh + v.z * ch); };
  const vec3 h = s * 0.5f;
  auto corner = [&](float x, float y, float z) { return c + turn({x * h.x, y * h.y, z * h.z}); };
  const vec3 ax[3] = {turn({1, 0, 0}), {0, 1, 0}, turn({0, 0, 1})};
  // +x, -x, +y, -y, +z, -z
  quad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), ax[0], color);
  quad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), -ax[0], color);
  quad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), ax[1], color);
  quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), -ax[1], color);
  quad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), ax[2], color);
  quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), -ax[2], color);
}

void MeshBuilder::beam(vec3 from, vec3 to, float t, vec4 color) {
  const vec3 axis = to - from;
  const float len = glm::length(axis);
  if (len <= 0) return;
  const vec3 dir = axis / len;
  // Crossing with the y axis gives nothing to normalize when the beam is vertical, so steep beams
  // take x as their side.
  const vec3 side = std::abs(dir.y) > 0.9f ? vec3(1, 0, 0) : glm::normalize(glm::cross(vec3(0, 1, 0), dir));
  const vec3 up = glm::cross(dir, side);
  const vec3 u = side * (t * 0.5f), v = up * (t * 0.5f);
  const vec3 c[4] = {-u - v, u - v, u + v, -u + v};
  for (int i = 0; i < 4; ++i) {
    const vec3 a = c[i], b = c[(i + 1) % 4];
    // For the first face a + b is -2v, so its normal is -up.
    quad(from + a, from + b, to + b, to + a, glm::normalize(a + b), color);
  }
  quad(to + c[0], to + c[1], to + c[2], to + c[3], dir, color);
  quad(from + c[0], from + c[1], from + c[2], from + c[3], -dir, color);
}

void MeshBuilder::cylinder(vec3 base, float r, float height, int sides, vec4 color) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = 360.0f * float(i) / float(sides), a1 = 360.0f * float(i + 1) / float(sides);
    const vec3 p0 = base + onOval(a0, r, {1, 1}, 0), p1 = base + onOval(a1, r, {1, 1}, 0);
    const vec3 n = glm::normalize(onOval((a0 + a1) * 0.5f, 1, {1, 1}, 0));
    quad(p0, p1, p1 + vec3(0, height, 0), p0 + vec3(0, height, 0), n, color);
    // The cap is a fan round the top centre; the underside gets no faces.
    triangle(base + vec3(0, height, 0), p0 + vec3(0, height, 0), p1 + vec3(0, height, 0), {0, 1, 0}, color);
  }
}

void MeshBuilder::ringSector(float y, float r0, float r1, float a0, float a1, int segments, vec2 oval, vec4 color) {
  for (int i = 0; i < segments; ++i) {
    const float s0 = a0 + (a1 - a0) * float(i) / float(segments);
    const float s1 = a0 + (a1 - a0) * float(i + 1) / float(segments);
    const vec3 i0 = onOval(s0, r0, oval, y), i1 = onOval(s1, r0, oval, y);
    const vec3 o0 = onOval(s0, r1, oval, y), o1 = onOval(s1, r1, oval, y);
    // With no inner radius both inner corners meet at the centre, so one triangle does for the
    // slice.
    if (r0 <= 0)
      triangle(vec3(0, y, 0), o0, o1, {0, 1, 0}, color);
    else
      quad(i0, o0, o1, i1, {0, 1, 0}, color);
  }
}

void MeshBuilder::sphere(vec3 c, float r, int rings, int sectors, vec4 color) {
  auto at = [&](int ring, int sector) {
    const float th = kPi * float(ring) / float(rings);
    const float ph = 2 * kPi * float(sector) / float(sectors);
    return vec3(std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph));
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sectors; ++j) {
      const vec3 a = at(i, j), b = at(i + 1, j), cc = at(i + 1, j + 1), d = at(i, j + 1);
      // One averaged normal for all four corners keeps each facet flat-shaded.
      const vec3 n = glm::normalize(a + b + cc + d);
      quad(c + a * r, c + b * r, c + cc * r, c + d * r, n, color);
    }
}

crease::Primitive MeshBuilder::take(int material) {
  crease::Primitive out = std::move(p_);
  out.material = material;
  // A fresh primitive makes the next shape's indices start from 0 again.
  p_ = {};
  return out;
}

}  // namespace assetgen::grounds
