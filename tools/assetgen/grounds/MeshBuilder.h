// Low-poly shapes appended into one primitive per material, so a whole stadium is a handful
// of draw calls. Faces carry vertex colours; the material stays white where colours vary.
#pragma once

#include "platform/gltf/ModelAsset.h"

namespace assetgen::grounds {

using crease::vec2;
using crease::vec3;
using crease::vec4;

class MeshBuilder {
 public:
  // A flat quad a-b-c-d (in order round its edge) facing `normal`; the winding follows it.
  void quad(vec3 a, vec3 b, vec3 c, vec3 d, vec3 normal, vec4 color);
  void triangle(vec3 a, vec3 b, vec3 c, vec3 normal, vec4 color);
  // An axis-aligned box turned by `heading` degrees about y round its centre.
  void box(vec3 center, vec3 size, vec4 color, float heading = 0);
  // A box between two points (a pole, a bar), `thickness` square.
  void beam(vec3 from, vec3 to, float thickness, vec4 color);
  // An upright cylinder from y0 to y1.
  void cylinder(vec3 base, float radius, float height, int sides, vec4 color);
  // A flat ring or disc sector on y, from angle a0 to a1 (degrees, heading convention),
  // between radii r0 and r1 scaled by (sx, sz) to make ovals.
  void ringSector(float y, float r0, float r1, float a0, float a1, int segments, vec2 oval, vec4 color);
  // A sphere (the ball, lamp heads).
  void sphere(vec3 center, float radius, int rings, int sectors, vec4 color);

  bool empty() const { return p_.positions.empty(); }
  crease::Primitive take(int material);

 private:
  crease::Primitive p_;
};

// A point on an oval at `heading` degrees (0 = +z, 90 = +x).
vec3 onOval(float heading, float radius, vec2 oval, float y);

}  // namespace assetgen::grounds
