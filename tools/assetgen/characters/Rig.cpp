#include "characters/Rig.h"

#include "characters/Body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <cairo.h>

#include "KitLayout.h"
#include "Paint.h"
#include "Textures.h"

namespace assetgen::chars {

using crease::ClipData;
using crease::ImageData;
using crease::MaterialData;
using crease::MeshData;
using crease::ModelAsset;
using crease::NodeData;
using crease::Primitive;
using crease::Track;
using crease::vec2;
using crease::vec4;

namespace {

// The animated joints, in node order; the root is node 0.
enum Joint {
  // The order carries meaning. Each arm and each leg is three consecutive values, so solve reaches
  // the middle and end joints as upper + 1 and upper + 2, and a parent comes before its children,
  // so its node exists by the time a child is attached.
  kRoot, kHips, kSpine, kHead, kUArmL, kLArmL, kHandL, kUArmR, kLArmR, kHandR,
  kULegL, kLLegL, kFootL, kULegR, kLLegR, kFootR, kJointCount
};
// Indexed by Joint. The root's entry is empty because its name comes from the caller of
// buildCharacter.
constexpr std::array<const char*, kJointCount> kJointNames = {
    "", "Hips", "Spine", "Head", "UpperArm_L", "LowerArm_L", "Hand_L", "UpperArm_R", "LowerArm_R", "Hand_R",
    "UpperLeg_L", "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R",
};

// Hair styles and facial hair, one part each under the head.
const std::array<Features, kHairStyleCount> kHairStyles = {{{0, 0}, {1, 1}, {2, 0}, {0, 2}}};

// Materials, by index in every character model.
enum Mat { kKit, kProps, kHelmet, kSkin, kHair, kCoat, kFace, kShirtName, kMatCount };

// Finds the texture job with this path and runs its painter in memory, so no image file has to be
// written first. If no job matches, the image comes back with its name but no pixels, and
// buildCharacter then leaves the material untextured.
ImageData paintImage(const std::string& path) {
  ImageData img;
  img.name = path;
  for (const TextureJob& j : textureJobs()) {
    if (j.path != path || !j.paint) continue;
    Canvas c(j.width, j.height, j.scale);
    j.paint(c);
    // Cairo may still hold pending drawing; the pixels can only be read directly after a flush.
    cairo_surface_flush(c.surface());
    const int w = c.pixelWidth(), h = c.pixelHeight();
    // Rows may be padded, so they are stepped by the surface's stride and not by w * 4.
    const int stride = cairo_image_surface_get_stride(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // cairo's ARGB32 is premultiplied, native-endian (B, G, R, A in memory here).
        const unsigned char* s = data + y * stride + x * 4;
        const int a = s[3];
        uint8_t* d = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        // Undoes the premultiplied alpha and turns B, G, R into R, G, B. A channel stored as 64
        // under alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 gives black, which avoids a
        // division by zero, and the min guards against a channel larger than its alpha.
        for (int k = 0; k < 3; ++k) d[k] = uint8_t(a ? std::min(255, s[2 - k] * 255 / a) : 0);
        d[3] = uint8_t(a);
      }
    return img;
  }
  std::fprintf(stderr, "crease-assetgen: no painter for %s; the kit stays plain\n", path.c_str());
  return img;
}

int addNode(ModelAsset& m, const std::string& name, int parent, vec3 t, int mesh = -1, std::string extras = {}) {
  NodeData n;
  n.name = name;
  n.translation = t;
  n.mesh = mesh;
  n.extras = std::move(extras);
  m.nodes.push_back(std::move(n));
  const int index = int(m.nodes.size()) - 1;
  // The parent must already be in the model. With parent -1 nothing is linked, and the caller has
  // to list the node in m.roots itself.
  if (parent >= 0) m.nodes[size_t(parent)].children.push_back(index);
  return index;
}

int addMesh(ModelAsset& m, const std::string& name, std::vector<Primitive> prims) {
  MeshData mesh;
  mesh.name = name;
  // Primitives that received no geometry are dropped, so callers can prepare one for each material
  // and fill only those a part needs.
  for (Primitive& p : prims)
    if (!p.indices.empty()) mesh.primitives.push_back(std::move(p));
  m.meshes.push_back(std::move(mesh));
  return int(m.meshes.size()) - 1;
}

Primitive prim(int material) {
  Primitive p;
  p.material = material;
  return p;
}

// --- pose solving ---------------------------------------------------------------------------

struct Xf {
  // A rigid frame: rotate, then offset. There is no scale, so inverting the rotation is enough
  // when bakeClip moves a frame into its parent's space.
  vec3 p{0};
  quat r{1, 0, 0, 0};
  vec3 apply(vec3 v) const { return p + r * v; }
};

// The rotation whose -y runs along `down` and whose +z leans towards `hint`.
quat aim(vec3 down, vec3 hint) {
  // down must not have zero length. The part of hint along the bone is removed to leave a true
  // right angle.
  const vec3 y = -glm::normalize(down);
  vec3 z = hint - glm::dot(hint, y) * y;
  // With the hint parallel to the bone nothing is left to lean towards, so a world axis stands in:
  // z normally, or x when the bone itself runs nearly along z.
  if (glm::length(z) < 1e-4f) z = std::abs(y.z) < 0.9f ? vec3(0, 0, 1) - y.z * y : vec3(1, 0, 0) - y.x * y;
  z = glm::normalize(z);
  const vec3 x = glm::cross(y, z);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Two-bone reach from `root` towards `target`; the middle joint bends towards `pole`.
// `bend`, when given, is the side the joint bent to on the last baked frame: near the pose where
// the pole lines up with the limb the bend keeps to that side, so the elbow never flips.
void reach(vec3 root, vec3 target, float a, float b, vec3 pole, vec3& mid, vec3& end, vec3& hinge, vec3* bend) {
  vec3 to = target - root;
  float d = glm::length(to);
  // A target right on the root joint has no direction, so the limb is taken to hang straight down.
  const vec3 u = d > 1e-5f ? to / d : vec3(0, -1, 0);
  // Keeps the distance where a triangle with sides a and b exists. With a = 0.8 and b = 0.7 it
  // stays between 0.101 and 1.499, so a target 2 away gives an almost straight limb that stops
  // short of it.
  d = std::clamp(d, std::abs(a - b) + 1e-3f, a + b - 1e-3f);
  // The law of cosines gives the angle at the root joint. With a = b = d = 1 it is 0.5, or 60
  // degrees, so the middle joint sits 0.5 along the limb and 0.866 out towards the bend.
  const float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
  vec3 p = pole - glm::dot(pole, u) * u;
  // Only the part of the pole square to the limb matters. If the pole lies along the limb, an
  // arbitrary perpendicular is used so that normalising never divides by zero.
  p = glm::length(p) > 1e-5f ? glm::normalize(p) : glm::normalize(glm::cross(u, vec3(1, 0, 0)));
  // A stored bend of length zero means there is no earlier frame. A dot below 0.7 means the bend
  // would jump by more than about 45 degrees since the last sample, and the old side is then
  // preferred.
  if (bend && glm::length(*bend) > 0.5f && glm::dot(p, *bend) < 0.7f) {
    const vec3 kept = *bend - glm::dot(*bend, u) * u;
    // If the limb has swung so far that it points almost along the old bend, too little of that
    // bend is left to trust, and the pole decides after all.
    if (glm::length(kept) > 0.2f) p = glm::normalize(kept);
  }
  // Remembers the side for the next sample, so calls that share a bend must come in time order.
  if (bend) *bend = p;
  mid = root + u * (a * cosA) + p * (a * std::sqrt(1 - cosA * cosA));
  end = mid + glm::normalize(root + u * d - mid) * b;
  hinge = glm::normalize(glm::cross(u, p));
}

// A bone along `dir` that bends about `hinge`: both bones of a limb share the hinge, so the
// joint between them only ever turns about it and never twists from one key to the next.
quat hinged(vec3 dir, vec3 hinge) {
  // Like aim, but here the sideways axis is fixed by the hinge and the forward axis follows from
  // it. The second fallback covers a hinge parallel to the bone.
  const vec3 y = -glm::normalize(dir);
  vec3 x = hinge - glm::dot(hinge, y) * y;
  x = glm::length(x) > 1e-5f ? glm::normalize(x) : glm::normalize(glm::cross(y, vec3(0, 0, 1)));
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

// The bat is kept apart from the joints because it is not a Joint. Its frame is also in root
// space, with the origin at the top of the handle and the blade along -y.
struct Solved {
  std::array<Xf, kJointCount> world;  // root space
  Xf bat;
};

// The bend memory that reach reads and updates, one slot per limb. Use a new one for each clip, or
// the first frame inherits the elbows and knees of another.
struct Bends {
  std::array<vec3, 4> side{vec3(0), vec3(0), vec3(0), vec3(0)};  // arms L, R, legs L, R
};

// Each limb's turn about its own length that lines its bones up with the skinned body's bind
// pose when the figure stands: the two-bone frames put the hinge on x, which for a leg faces
// its front backwards and for an arm turns it part way. Arms L, R, legs L, R.
using Twists = std::array<quat, 4>;
Solved solveWith(const Pose& q, Bends* bends, const Twists& twist);

const Twists& limbTwists() {
  static const Twists t = [] {
    const Twists none{quat(1, 0, 0, 0), quat(1, 0, 0, 0), quat(1, 0, 0, 0), quat(1, 0, 0, 0)};
    Pose rest = Pose{};
    const Solved s = solveWith(rest, nullptr, none);
    const int upper[4] = {kUArmL, kUArmR, kULegL, kULegR};
    Twists out = none;
    for (int i = 0; i < 4; ++i) {
      const quat h = s.world[size_t(upper[i])].r;
      const vec3 y = h * vec3(0, 1, 0), x = h * vec3(1, 0, 0), z = h * vec3(0, 0, 1);
      const vec3 zt = glm::normalize(vec3(0, 0, 1) - glm::dot(vec3(0, 0, 1), y) * y);
      out[size_t(i)] = glm::angleAxis(std::atan2(glm::dot(zt, x), glm::dot(zt, z)), vec3(0, 1, 0));
    }
    return out;
  }();
  return t;
}

Solved solve(const Pose& q, Bends* bends = nullptr) { return solveWith(q, bends, limbTwists()); }

Solved solveWith(const Pose& q, Bends* bends, const Twists& twist) {
  Solved s;
  auto& w = s.world;
  w[kRoot] = {};
  w[kHips] = {q.hips, crease::fromEuler(q.hipsRot)};
  w[kSpine] = {w[kHips].apply({0, 0.1f, 0}), w[kHips].r * crease::fromEuler(q.spine)};
  w[kHead] = {w[kSpine].apply({0, kSpineLength, 0}), w[kSpine].r * crease::fromEuler(q.head)};
  const Xf& chest = w[kSpine];

  // Hands: on the bat, or at their targets.
  vec3 wristL, wristR;
  quat handRotL{1, 0, 0, 0}, handRotR{1, 0, 0, 0};
  bool handsSet = false, leftFree = false;
  if (q.bat) {
    const vec3 dir = glm::normalize(q.batDir);
    s.bat = {q.batTop, aim(dir, q.batFace)};
    // A right-hander's left hand is the top hand; the fist sits below the wrist along the bat.
    wristL = q.batTop + dir * (kTopGrip - kHand * 0.5f);
    if (q.leftGrip < 1) {
      const vec3 free = q.handsInRoot ? q.handL : chest.apply(q.handL);
      wristL = free + (wristL - free) * std::clamp(q.leftGrip, 0.0f, 1.0f);
    }
    wristR = q.batTop + dir * (kBottomGrip - kHand * 0.5f);
    handRotL = handRotR = s.bat.r;
    handsSet = true;
    leftFree = q.leftGrip < 0.5f;
  } else {
    wristL = q.handsInRoot ? q.handL : chest.apply(q.handL);
    wristR = q.handsInRoot ? q.handR : chest.apply(q.handR);
  }
  auto arm = [&](int upper, float side, vec3 wrist, vec3 elbowDir, quat handRot, float roll) {
    const vec3 shoulder = chest.apply({side * kShoulderX, kShoulderY, 0});
    vec3 elbow, end, hinge;
    const vec3 pole = chest.r * elbowDir;
    reach(shoulder, wrist, kUpperArm, kForearm, pole, elbow, end, hinge,
          bends ? &bends->side[upper == kUArmL ? 0 : 1] : nullptr);
    const quat& c = twist[upper == kUArmL ? 0 : 1];
    w[upper] = {shoulder, hinged(elbow - shoulder, hinge) * c};
    w[upper + 1] = {elbow, hinged(end - elbow, hinge) * c};
    const quat hand = handsSet && !(upper == kUArmL && leftFree) ? handRot : w[upper + 1].r;
    w[upper + 2] = {end, hand * glm::angleAxis(roll * crease::kDeg2Rad, vec3(0, 1, 0))};
  };
  arm(kUArmL, -1, wristL, q.elbowL, handRotL, q.handLRot);
  arm(kUArmR, 1, wristR, q.elbowR, handRotR, q.handRRot);
  // Without a bat pose the bat hangs from the right fist, carried.
  if (!q.bat) {
    // Toe forward and down, the fist round the handle where it holds it in the stance.
    const quat r = w[kHandR].r * glm::angleAxis(-1.1f, vec3(1, 0, 0));
    s.bat = {w[kHandR].p - (r * vec3(0, -1, 0)) * (kBottomGrip - kHand * 0.5f), r};
  }

  auto leg = [&](int upper, float side, vec3 ankle, float yaw, float pitch) {
    const vec3 hip = w[kHips].apply({side * kHipX, -0.1f, 0});
    const vec3 forward(std::sin(yaw * crease::kDeg2Rad), 0, std::cos(yaw * crease::kDeg2Rad));
    vec3 knee, end, hinge;
    reach(hip, ankle, kThigh, kShin, forward + vec3(0, 0.05f, 0), knee, end, hinge,
          bends ? &bends->side[upper == kULegL ? 2 : 3] : nullptr);
    const quat& c = twist[upper == kULegL ? 2 : 3];
    w[upper] = {hip, hinged(knee - hip, hinge) * c};
    w[upper + 1] = {knee, hinged(end - knee, hinge) * c};
    w[upper + 2] = {end, crease::fromEuler({pitch, yaw, 0})};
  };
  leg(kULegL, -1, q.footL, q.yawL, q.pitchL);
  leg(kULegR, 1, q.footR, q.yawR, q.pitchR);
  return s;
}

// Indexed by Joint and used both to build the node tree and to make rotations local, so it must
// describe the same skeleton as solve.
constexpr std::array<int, kJointCount> kParent = {
    -1, kRoot, kHips, kSpine, kSpine, kUArmL, kLArmL, kSpine, kUArmR, kLArmR,
    kHips, kULegL, kLLegL, kHips, kULegR, kLLegR,
};

// Halfway through a segment, u = 0.5 becomes 0.25 for In, 0.75 for Out and 0.5 for InOut. The
// endpoints 0 and 1 are unchanged, so the key poses themselves are still reached.
float eased(float u, Ease e) {
  switch (e) {
    case Ease::Linear: return u;
    case Ease::In: return u * u;
    case Ease::Out: return 1 - (1 - u) * (1 - u);
    case Ease::InOut: return u * u * (3 - 2 * u);
  }
  return u;
}

Pose blend(const Pose& a, const Pose& b, float t) {
  auto mix = [t](vec3 x, vec3 y) { return x + (y - x) * t; };
  auto mixf = [t](float x, float y) { return x + (y - x) * t; };
  Pose r = a;
  r.hips = mix(a.hips, b.hips);
  // Angles are mixed as plain numbers, not by the shortest turn: from 350 to 10 degrees passes
  // through 180. Neighbouring keys should use angles close in value.
  r.hipsRot = mix(a.hipsRot, b.hipsRot);
  r.spine = mix(a.spine, b.spine);
  r.head = mix(a.head, b.head);
  r.footL = mix(a.footL, b.footL);
  r.footR = mix(a.footR, b.footR);
  r.yawL = mixf(a.yawL, b.yawL);
  r.yawR = mixf(a.yawR, b.yawR);
  r.pitchL = mixf(a.pitchL, b.pitchL);
  r.pitchR = mixf(a.pitchR, b.pitchR);
  r.handL = mix(a.handL, b.handL);
  r.handR = mix(a.handR, b.handR);
  r.elbowL = mix(a.elbowL, b.elbowL);
  r.elbowR = mix(a.elbowR, b.elbowR);
  r.handLRot = mixf(a.handLRot, b.handLRot);
  r.handRRot = mixf(a.handRRot, b.handRRot);
  r.leftGrip = mixf(a.leftGrip, b.leftGrip);
  r.bat = a.bat || b.bat;
  r.batTop = mix(a.batTop, b.batTop);
  // The bat turns about its sweet spot's arc: blend its direction and face, not its toe.
  r.batDir = glm::normalize(mix(glm::normalize(a.batDir), glm::normalize(b.batDir)) + vec3(0, -1e-4f, 0));
  r.batFace = mix(a.batFace, b.batFace);
  // A flag cannot be mixed, so it changes over at the halfway point.
  r.handsInRoot = t < 0.5f ? a.handsInRoot : b.handsInRoot;
  return r;
}

// A pose without a bat, given the bat where his right fist carries it, so it can blend with
// one that holds the bat: the bat moves from the carry into the grip instead of from nowhere.
Pose carrying(const Pose& p) {
  const Solved s = solve(p);
  Pose r = p;
  r.bat = true;
  // The left hand stays free, otherwise it would jump to the handle as soon as this pose takes
  // part in a blend.
  r.leftGrip = 0;
  r.batTop = s.bat.p;
  // Reads the bat's axes back out of its rotation, so that aim in solve rebuilds the same one from
  // them.
  r.batDir = s.bat.r * vec3(0, -1, 0);
  r.batFace = s.bat.r * vec3(0, 0, 1);
  return r;
}

Pose poseAt(const ClipPlan& plan, float time) {
  const auto& k = plan.keys;
  // Times outside the keys hold the first or last pose. The list must not be empty and must be
  // sorted by time.
  if (time <= k.front().time) return k.front().pose;
  if (time >= k.back().time) return k.back().pose;
  size_t i = 1;
  while (i < k.size() && k[i].time < time) ++i;
  const float span = k[i].time - k[i - 1].time;
  const float u = span > 0 ? (time - k[i - 1].time) / span : 1.0f;
  const Pose& a = k[i - 1].pose;
  const Pose& b = k[i].pose;
  // The ease belongs to the key being approached. Between keys at 0.4 and 0.8, time 0.5 gives u =
  // 0.25, and Ease::Out on the later key turns that into 0.4375.
  if (a.bat != b.bat) return blend(a.bat ? a : carrying(a), b.bat ? b : carrying(b), eased(u, k[i].ease));
  return blend(a, b, eased(u, k[i].ease));
}

// Tracks store x, y, z, w, while the quat constructor takes w first; posedNodePosition swaps them
// back.
vec4 asVec4(quat q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

// --- the model --------------------------------------------------------------------------------

ModelAsset buildCharacter(const std::string& rootName, const Look& look) {
  ModelAsset m;
  m.name = rootName;
  const bool umpire = look.outfit == Outfit::Umpire;
  const bool padded = look.outfit == Outfit::Batsman || look.outfit == Outfit::Keeper;
  const bool helmet = padded;

  // Materials: the kit (team texture, or the umpire's coat), props (pads, gloves, bat, cap),
  // the helmet (props texture, its own material so the game can dress it apart), skin, hair.
  const std::string kitPath =
      umpire ? "TEXTURES/CricketTeamTextures/Cricket_Umpire_01.png" : "TEXTURES/CricketTeamTextures/Team/" + look.team + ".png";
  m.images.push_back(paintImage(kitPath));
  m.images.push_back(paintImage("TEXTURES/CricketTeamTextures/Props/" + (umpire ? std::string("INDIA") : look.team) + ".png"));
  if (!umpire) {
    // The names go by the file's name: the game's own file is what a match shows (one upload for
    // every model). The model itself carries only the cloth's colour, a plain back, so each of
    // them does not hold the side's names again.
    ImageData names = paintImage("TEXTURES/CricketTeamTextures/Names/" + look.team + ".png");
    if (names.width > 2 && names.height > 2) {
      const size_t at = (size_t(2) * size_t(names.width) + 2) * 4;
      names.rgba = {names.rgba.begin() + long(at), names.rgba.begin() + long(at) + 4};
      names.width = names.height = 1;
    }
    m.images.push_back(std::move(names));
  }
  auto material = [&](const char* name, int image, vec4 colour) {
    MaterialData d;
    d.name = name;
    d.baseColorTexture = image >= 0 && image < int(m.images.size()) && !m.images[size_t(image)].rgba.empty() ? image : -1;
    d.baseColor = colour;
    m.materials.push_back(d);
  };
  material(umpire ? "Cricket_Umpire_01" : "Kit", 0, vec4(1));
  material("Props", 1, vec4(1));
  material("HelmetProps", 1, vec4(1));
  material("Skin", -1, vec4(0.80f, 0.60f, 0.45f, 1));
  material("Hair", -1, vec4(0.15f, 0.10f, 0.07f, 1));
  material("Coat", -1, vec4(0.95f, 0.95f, 0.93f, 1));

  material("Face", -1, vec4(1));  // eyes, brows and mouth in their vertex colours
  material("ShirtName", umpire ? -1 : 2, vec4(1));

  const Uv trim = patch(kKitPatches, "trim");
  const Uv shell = patch(kPropPatches, "helmetShell"), grille = patch(kPropPatches, "helmetGrille");
  const Uv cap = patch(kPropPatches, "cap"), bat = patch(kPropPatches, "bat");

  const int root = addNode(m, rootName, -1, {0, 0, 0});
  m.roots = {root};
  // The joints carry no shapes of their own but the head's gear: the body is one skinned mesh.
  for (int j = kHips; j < kJointCount; ++j) {
    vec3 t{0};
    switch (j) {
      case kHips: t = {0, kHipHeight, 0}; break;
      case kSpine: t = {0, 0.1f, 0}; break;
      case kHead: t = {0, kSpineLength, 0}; break;
      case kUArmL: case kUArmR: t = {(j == kUArmL ? -1.0f : 1.0f) * kShoulderX, kShoulderY, 0}; break;
      case kLArmL: case kLArmR: t = {0, -kUpperArm, 0}; break;
      case kHandL: case kHandR: t = {0, -kForearm, 0}; break;
      case kULegL: case kULegR: t = {(j == kULegL ? -1.0f : 1.0f) * kHipX, -0.1f, 0}; break;
      case kLLegL: case kLLegR: t = {0, -kThigh, 0}; break;
      case kFootL: case kFootR: t = {0, -kShin, 0}; break;
    }
    int mesh = -1;
    auto headGear = [&](float detail) {
      Primitive gear = prim(helmet ? kHelmet : umpire ? kKit : kProps), bars = prim(kHelmet);
      if (helmet) addHelmet(gear, bars, shell, grille, detail);
      else if (umpire) addUmpireHat(gear, trim, detail);
      else addCap(gear, cap, detail);
      return std::vector<Primitive>{std::move(gear), std::move(bars)};
    };
    if (j == kHead) mesh = addMesh(m, "Head", headGear(1));
    const int node = addNode(m, kJointNames[size_t(j)], j == kHips ? root : kParent[size_t(j)], t, mesh);
    if (j == kHead) {
      const int far = addMesh(m, "Head_Far", headGear(kFarDetail));
      MeshData farMesh = std::move(m.meshes[size_t(far)]);
      m.meshes.pop_back();
      addFarLevel(m, m.nodes[size_t(node)], std::move(farMesh));
    }
  }
  addBody(m, look, {kKit, kProps, kSkin, kHair, kFace, umpire ? -1 : kShirtName});
  // Hair and facial hair: a few styles under the head, the first shown; the game picks one a player.
  for (size_t i = 0; i < kHairStyles.size(); ++i) {
    Primitive p = prim(kHair), far = prim(kHair);
    addHairStyles(p, kHairStyles[i], 0);
    addHairStyles(far, kHairStyles[i], 0, kFarDetail);
    const int mesh = addMesh(m, "Hair_" + std::to_string(i), {std::move(p)});
    const int node =
        addNode(m, "Hair_" + std::to_string(i), kHead, {0, 0, 0}, mesh, i == 0 ? std::string() : R"({"active": false})");
    MeshData farMesh;
    farMesh.name = "Hair_" + std::to_string(i) + "_Far";
    farMesh.primitives.push_back(std::move(far));
    addFarLevel(m, m.nodes[size_t(node)], std::move(farMesh));
  }
  if (look.outfit == Outfit::Batsman) {
    Primitive p = prim(kProps), far = prim(kProps);
    addBatShape(p, bat);
    addBatShape(far, bat, kFarDetail);
    const int mesh = addMesh(m, "Bat", {std::move(p)});
    const int batNode = addNode(m, "Bat", kHandR, {0, 0, 0}, mesh);
    MeshData farMesh;
    farMesh.name = "Bat_Far";
    farMesh.primitives.push_back(std::move(far));
    addFarLevel(m, m.nodes[size_t(batNode)], std::move(farMesh));
    addNode(m, "pos", batNode, {0, -kSweetSpot, 0.0f});
  }
  if (look.outfit == Outfit::Bowler || look.outfit == Outfit::Fielder || look.outfit == Outfit::Keeper) {
    // The ball in the hand: the bowler's release point, the fielder's and keeper's hand marker.
    Primitive p = prim(kFace), far = prim(kFace);
    for (Primitive* into : {&p, &far}) {
      ShapeBuilder ball(*into);
      ball.setDetail(into == &far ? kFarDetail : 1);
      ball.setColour({0.78f, 0.08f, 0.07f, 1});  // the ball's red, in the face material's vertex colours
      ball.lump({0, 0, 0}, vec3(0.2f), {0, 0, 1, 1}, 0, 3.14159f, 10, 6);
    }
    const int mesh = addMesh(m, "Ball", {std::move(p)});
    const char* name = look.outfit == Outfit::Bowler ? "BallReleasePosition" : "HandBall";
    // Shown: the actors hide and show it as the ball comes and goes.
    // Where it always was in the hand's old frame: the hand now turns with the limb's twist.
    const int node = addNode(m, name, kHandR, glm::inverse(limbTwists()[1]) * vec3(0, -kHand - 0.05f, 0.12f), mesh);
    MeshData farMesh;
    farMesh.name = "Ball_Far";
    farMesh.primitives.push_back(std::move(far));
    addFarLevel(m, m.nodes[size_t(node)], std::move(farMesh));
  }
  // Node indices equal Joint values up to kFootR: the tracks rely on it.
  for (int j = kHips; j < kJointCount; ++j)
    if (m.nodes[size_t(j)].name != kJointNames[size_t(j)]) std::fprintf(stderr, "crease-assetgen: rig order broken\n");
  return m;
}

// --- baking ------------------------------------------------------------------------------------

ClipData bakeClip(const ModelAsset& model, const ClipPlan& plan) {
  ClipData clip;
  clip.name = plan.name;
  clip.wrap = plan.wrap;
  clip.events = plan.events;
  // A path clip moves only the root and returns early; its keys, if it has any, are ignored.
  if (!plan.path.empty()) {
    Track t;
    t.path = Track::Path::Translation;
    t.node = 0;
    for (const auto& k : plan.path) {
      t.times.push_back(k.time);
      t.values.push_back(vec4(k.position, 0));
    }
    clip.tracks.push_back(std::move(t));
    clip.length = plan.length > 0 ? plan.length : plan.path.back().time;
    return clip;
  }
  const float length = plan.length > 0 ? plan.length : plan.keys.back().time;
  clip.length = length;
  // Samples on a fixed grid plus every key's own time, so a key pose (a contact, a release)
  // is exact in the file.
  std::vector<float> times;
  // Rounded up, so samples are never further apart than the bake rate allows. At a rate of 30, a
  // 0.5 s clip gets 15 steps and 16 samples, and even a very short clip gets one step.
  const int steps = std::max(1, int(std::ceil(length * kBakeRate)));
  for (int i = 0; i <= steps; ++i) times.push_back(length * float(i) / float(steps));
  for (const Key& k : plan.keys)
    if (k.time <= length) times.push_back(k.time);
  std::sort(times.begin(), times.end());
  // A key that falls on the grid would appear twice. Times under 0.1 ms apart are merged, and this
  // needs the sort first because unique compares only neighbours.
  times.erase(std::unique(times.begin(), times.end(), [](float a, float b) { return b - a < 1e-4f; }), times.end());

  const int batNode = model.findNode("Bat");
  std::array<Track, kJointCount> rot;
  Track hipsPos, batPos, batRot;
  for (int j = kHips; j < kJointCount; ++j) {
    rot[size_t(j)].path = Track::Path::Rotation;
    rot[size_t(j)].node = j;
  }
  hipsPos.node = kHips;
  batPos.node = batRot.node = batNode;
  batRot.path = Track::Path::Rotation;
  // The previous rotation of each joint, with one extra slot at the end for the bat.
  quat last[kJointCount + 1];
  Bends bends;
  for (float time : times) {
    // Samples run forwards in time and share one Bends, which is what stops elbows and knees from
    // flipping between them.
    const Solved s = solve(poseAt(plan, time), &bends);
    for (int j = kHips; j < kJointCount; ++j) {
      const Xf& parent = s.world[size_t(kParent[size_t(j)])];
      quat local = glm::normalize(glm::inverse(parent.r) * s.world[size_t(j)].r);
      // Keep neighbouring keys in one hemisphere so the short-way slerp never flips.
      if (!rot[size_t(j)].times.empty() && glm::dot(local, last[j]) < 0) local = -local;
      last[j] = local;
      rot[size_t(j)].times.push_back(time);
      rot[size_t(j)].values.push_back(asVec4(local));
    }
    hipsPos.times.push_back(time);
    // The solved root is at the origin without rotation, so the hips' root-space position is
    // already their local one.
    hipsPos.values.push_back(vec4(s.world[kHips].p, 0));
    if (batNode >= 0) {
      const Xf& hand = s.world[kHandR];
      const quat r = glm::normalize(glm::inverse(hand.r) * s.bat.r);
      quat rr = r;
      if (!batRot.times.empty() && glm::dot(rr, last[kJointCount]) < 0) rr = -rr;
      last[kJointCount] = rr;
      batRot.times.push_back(time);
      batRot.values.push_back(asVec4(rr));
      batPos.times.push_back(time);
      // The bat is stored relative to the right hand, its parent node. If the arm cannot quite
      // reach the grip, this offset still puts the bat where the pose asked for it.
      batPos.values.push_back(vec4(glm::inverse(hand.r) * (s.bat.p - hand.p), 0));
    }
  }
  if (!plan.propNode.empty() && plan.propPath) {
    Track t;
    t.node = model.findNode(plan.propNode);
    for (float time : times) {
      t.times.push_back(time);
      // Solved without the bend memory, which is fine here: the bend moves the elbow, but the
      // wrist lands on the same point either way.
      t.values.push_back(vec4(plan.propPath(time, solve(poseAt(plan, time)).world[kHandR].p), 0));
    }
    // A prop name the model does not have yields no track.
    if (t.node >= 0) clip.tracks.push_back(std::move(t));
  }
  clip.tracks.push_back(std::move(hipsPos));
  for (int j = kHips; j < kJointCount; ++j) clip.tracks.push_back(std::move(rot[size_t(j)]));
  if (batNode >= 0) {
    clip.tracks.push_back(std::move(batPos));
    clip.tracks.push_back(std::move(batRot));
  }
  return clip;
}

vec3 posedNodePosition(const ModelAsset& model, const ClipData& clip, float time, const std::string& node) {
  const int target = model.findNode(node);
  // An unknown node gives the origin, which cannot be told apart from a real result there.
  if (target < 0) return vec3(0);
  // Nodes list only their children, so the upward links are worked out first.
  std::vector<int> parent(model.nodes.size(), -1);
  for (size_t i = 0; i < model.nodes.size(); ++i)
    for (int c : model.nodes[i].children) parent[size_t(c)] = int(i);
  // Returns the node's value at this time, held at the first or last key outside the track's
  // range. A node without a matching track keeps its rest value. time is in seconds, so callers
  // scale normalised times by the clip's length.
  auto sample = [&](int n, Track::Path path, vec4 rest) {
    for (const Track& t : clip.tracks) {
      if (t.node != n || t.path != path || t.times.empty()) continue;
      if (time <= t.times.front()) return t.values.front();
      if (time >= t.times.back()) return t.values.back();
      size_t i = 1;
      while (t.times[i] < time) ++i;
      const float u = (time - t.times[i - 1]) / std::max(1e-6f, t.times[i] - t.times[i - 1]);
      if (path == Track::Path::Rotation) {
        const vec4 a = t.values[i - 1], b = t.values[i];
        const quat q = glm::slerp(quat(a.w, a.x, a.y, a.z), quat(b.w, b.x, b.y, b.z), u);
        return asVec4(q);
      }
      return t.values[i - 1] + (t.values[i] - t.values[i - 1]) * u;
    }
    return rest;
  };
  vec3 p(0);
  // Climbs from the node towards the root, applying each node's scale, rotation and offset in
  // turn. It stops before the root, so the root's own movement is left out.
  for (int n = target; n >= 0 && parent[size_t(n)] >= 0; n = parent[size_t(n)]) {
    const NodeData& d = model.nodes[size_t(n)];
    const vec4 t = sample(n, Track::Path::Translation, vec4(d.translation, 0));
    const vec4 r = sample(n, Track::Path::Rotation, asVec4(d.rotation));
    p = vec3(t) + quat(r.w, r.x, r.y, r.z) * (d.scale * p);
  }
  return p;  // in the root node's space
}

// --- pose helpers ------------------------------------------------------------------------------

Pose standing() { return Pose{}; }

// Unlike poseAt, this does not put the bat in the right fist when only one of the two poses holds
// it.
Pose blendPose(const Pose& a, const Pose& b, float t) { return blend(a, b, t); }

Pose stride(float phase, float length, float bounce, float armSwing, float lean, float contact) {
  Pose p;
  const float a = 2.0f * 3.14159265f * phase;
  const float c = std::cos(a);
  contact = std::clamp(contact, 0.1f, 0.9f);
  // Left foot forward at phase 0. A foot on the ground goes back under him at an even speed
  // (so it stays planted while the run carries him forward), then lifts and swings through to
  // the front, eased, toes down as it leaves the ground.
  auto foot = [length, contact](float u, float& z, float& y, float& pitch) {
    u -= std::floor(u);
    if (u < contact) {
      z = length * 0.5f - length * (u / contact);
      y = kAnkle;
      pitch = 0;
    } else {
      const float s = (u - contact) / (1 - contact);
      z = -length * 0.5f + length * (0.5f - 0.5f * std::cos(3.14159265f * s));
      y = kAnkle + std::sin(3.14159265f * s) * length * 0.3f;
      pitch = std::sin(3.14159265f * std::min(1.0f, s * 1.6f)) * 30.0f;
    }
  };
  p.footL = {-0.38f, kAnkle, 0};
  p.footR = {0.38f, kAnkle, 0};
  foot(phase, p.footL.z, p.footL.y, p.pitchL);
  foot(phase + 0.5f, p.footR.z, p.footR.y, p.pitchR);
  // Low enough that the legs reach front and back foot with the knees still soft.
  p.hips = {0, kHipHeight - 0.15f * length + bounce * std::abs(std::cos(a)), 0.1f * length};
  p.hipsRot = {0, -8.0f * c * length / 2.0f, 0};
  p.spine = {lean, 6.0f * c * length / 2.0f, 0};
  // Arms swing against the legs.
  p.handL = {-0.75f, -0.55f + 0.25f * armSwing * std::max(0.0f, -c), -0.9f * armSwing * c};
  p.handR = {0.75f, -0.55f + 0.25f * armSwing * std::max(0.0f, c), 0.9f * armSwing * c};
  p.elbowL = {-0.6f, 0, -1};
  p.elbowR = {0.6f, 0, -1};
  return p;
}

std::vector<Key> strideKeys(float seconds, int cycles, float length, float bounce, float armSwing, float lean,
                            const std::function<void(Pose&, float)>& adjust, float contact) {
  std::vector<Key> keys;
  const int perCycle = 16;  // the swing's easing needs the keys
  const int n = cycles * perCycle;
  for (int i = 0; i <= n; ++i) {
    const float phase = float(i) / float(perCycle);
    Pose p = stride(phase - std::floor(phase), length, bounce, armSwing, lean, contact);
    if (adjust) adjust(p, float(i) / float(n));
    keys.push_back({seconds * float(i) / float(n), p, Ease::Linear});
  }
  return keys;
}

// A sprint: each foot down a quarter of the stride and going back as far as a leg reaches, so
// the stride's length in time is what the ground speed leaves.
namespace {
constexpr float kSprintReach = 3.0f, kSprintContact = 0.25f;
}

float runSecondsFor(float groundSpeed, float playback) {
  const float clipSpeed = groundSpeed / std::max(playback, 0.05f);
  return kSprintReach / (kSprintContact * std::max(clipSpeed, 1.0f));
}

std::vector<Key> runKeysFor(float groundSpeed, float playback, float lean) {
  return strideKeys(runSecondsFor(groundSpeed, playback), 1, kSprintReach, 0.25f, 1.0f, lean, {}, kSprintContact);
}

}  // namespace assetgen::chars
