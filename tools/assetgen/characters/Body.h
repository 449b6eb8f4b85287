// The characters' skinned body and their rigid props, as smooth shapes: tubes swept through
// rings (limbs, torso, shoes, pads, the bat's blade), lumps (head, hands, face) and thin bars
// (the helmet's grille). The body is one mesh whose vertices follow the rig's joints, each
// weighted between the joints either side of a bend, so elbows, knees and shoulders fold
// instead of showing seams.
#pragma once

#include <functional>
#include <string_view>

#include <glm/gtc/type_precision.hpp>

#include "KitLayout.h"
#include "characters/Rig.h"

namespace assetgen::chars {

using crease::vec2;
using crease::vec4;

struct Uv {
  float u0, v0, u1, v1;  // game space: v up from the bottom row
};
// A kit patch as texture coordinates, half a pixel in, so filtering never bleeds the
// neighbouring patch onto a part.
inline Uv uvOf(const KitPatch& p) {
  const float e = 1.5f / 512.0f;
  return {p.u0() + e, 1.0f - p.v1() + e, p.u1() - e, 1.0f - p.v0() - e};
}
template <size_t N>
Uv patch(const std::array<KitPatch, N>& table, std::string_view name) {
  for (const KitPatch& p : table)
    if (p.name == name) return uvOf(p);
  return {0, 0, 1, 1};
}

// Up to four joints (skin indices) and their weights.
struct Weights {
  glm::u16vec4 joints{0};
  vec4 weights{1, 0, 0, 0};
};
using Weigher = std::function<Weights(vec3 bindPosition)>;

// A cross-section of a swept shape: its centre and the two half-axes the profile spans.
struct Ring {
  vec3 centre;
  vec3 side, front;  // the profile's x and y directions, scaled to the half-widths
  float v;           // along the patch, 0 at the first ring's end
};
// The profile at an angle round the ring (0 towards `front`, pi/2 towards `side`), as
// multiples of side and front; t runs 0..1 along the rings. Plain: (sin a, cos a).
using Profile = std::function<crease::vec2(float angle, float t)>;

// Appends to one primitive; every vertex gets its weights (when a weigher is set) and a colour.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(crease::Primitive& p, Weigher w = {}) : p_(p), weigh_(std::move(w)) {}
  void setColour(vec4 c) { colour_ = c; }
  // Fewer faces round every shape (a far level of detail): the segments and stacks scaled.
  void setDetail(float d) { detail_ = d; }
  void setWeigher(Weigher w) { weigh_ = std::move(w); }

  // A tube through the rings, `segs` faces round from angle a0 to a1 (a full turn: 0 to 2 pi),
  // u across that arc from uA to uB of the patch. Normals are smooth across the tube and its seam.
  void sweep(const std::vector<Ring>& rings, int segs, float a0, float a1, const Uv& uv, float uA = 0, float uB = 1,
             const Profile& profile = {});
  // An ellipsoid between latitudes lat0 and lat1 (radians from the bottom pole).
  void lump(vec3 centre, vec3 radii, const Uv& uv, float lat0 = 0, float lat1 = 3.14159265f, int segs = 7,
            int stacks = 4);
  // A round bar through points (a grille's wire).
  void bar(const std::vector<vec3>& path, float radius, const Uv& uv, int segs = 4);

 private:
  uint32_t vertex(vec3 pos, vec2 uv);
  void finish(uint32_t first, uint32_t firstIndex);
  crease::Primitive& p_;
  Weigher weigh_;
  vec4 colour_{1};
  float detail_ = 1;
};

// Hair styles under the head ("Hair_0" to "Hair_3"): the game shows one a player.
inline constexpr int kHairStyleCount = 4;

// How a player looks beyond his kit.
struct Features {
  int hair = 0;        // 0 short, 1 cropped, 2 long at the back
  int facialHair = 0;  // 0 none, 1 beard, 2 moustache
};

// The body's materials, by index in the model.
struct BodyMaterials {
  int kit, props, skin, hair, face;
  int names = -1;  // the side's shirt names; none: a plain back (the umpire)
};

// Adds the skinned body (its mesh on a "Body" node under the root, with the skin over the
// rig's joints) for the outfit. The joints must be nodes 1 to 15 in the rig's order.
// A far level of detail as well: the body again with fewer faces and no face, named "Body_Far",
// listed in the body's extras as "lod" [[body mesh, far mesh]] for the renderer.
void addBody(crease::ModelAsset& m, const Look& look, const BodyMaterials& mat);

// Adds a node's far level of detail: the mesh, and its pair in the node's extras ("lod").
void addFarLevel(crease::ModelAsset& m, crease::NodeData& node, crease::MeshData far);

// The share of the faces round each shape the far levels keep.
inline constexpr float kFarDetail = 0.55f;

// Hair and facial hair for the head: each style its own part under the head, so a side's
// players differ (the game shows one of each per player).
void addHairStyles(crease::Primitive& hair, const Features& f, float lift, float detail = 1);

// The rigid props' shapes, in their node's space.
// detail < 1: the far level's fewer faces.
void addHelmet(crease::Primitive& shell, crease::Primitive& grille, const Uv& shellUv, const Uv& grilleUv,
               float detail = 1);
void addCap(crease::Primitive& p, const Uv& uv, float detail = 1);
void addUmpireHat(crease::Primitive& p, const Uv& uv, float detail = 1);
void addBatShape(crease::Primitive& p, const Uv& uv, float detail = 1);

}  // namespace assetgen::chars
