#include "characters/Body.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

namespace assetgen::chars {

using crease::MeshData;
using crease::ModelAsset;
using crease::NodeData;
using crease::Primitive;
using crease::SkinData;
using crease::vec2;
using crease::vec4;

namespace {

constexpr float kPi = 3.14159265f;

// Skin indices: the rig's joints are nodes 1 to 15, skin joint = node - 1.
enum SkinJoint {
  sHips, sSpine, sHead, sUArmL, sLArmL, sHandL, sUArmR, sLArmR, sHandR, sULegL, sLLegL, sFootL, sULegR, sLLegR,
  sFootR, sCount
};

// Where each joint stands in the bind pose (the rig at rest: arms hanging, legs straight).
struct Bind {
  vec3 hips{0, kHipHeight, 0};
  vec3 spine = hips + vec3(0, 0.1f, 0);
  vec3 head = spine + vec3(0, kSpineLength, 0);
  vec3 shoulder(float s) const { return spine + vec3(s * kShoulderX, kShoulderY, 0); }
  vec3 elbow(float s) const { return shoulder(s) - vec3(0, kUpperArm, 0); }
  vec3 wrist(float s) const { return elbow(s) - vec3(0, kForearm, 0); }
  vec3 hip(float s) const { return hips + vec3(s * kHipX, -0.1f, 0); }
  vec3 knee(float s) const { return hip(s) - vec3(0, kThigh, 0); }
  vec3 ankle(float s) const { return knee(s) - vec3(0, kShin, 0); }
};
const Bind kBind;

float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Weights from a list of (joint, share) pairs: the four largest, summing to one.
Weights weights(std::initializer_list<std::pair<int, float>> shares) {
  std::vector<std::pair<int, float>> s(shares);
  std::sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.second > b.second; });
  Weights w;
  w.weights = vec4(0);
  float sum = 0;
  for (size_t k = 0; k < s.size() && k < 4; ++k) {
    if (s[k].second <= 0) continue;
    w.joints[int(k)] = uint16_t(s[k].first);
    w.weights[int(k)] = s[k].second;
    sum += s[k].second;
  }
  if (sum <= 0) return Weights{glm::u16vec4(uint16_t(s.empty() ? 0 : s[0].first)), vec4(1, 0, 0, 0)};
  w.weights /= sum;
  return w;
}
Weights rigid(int joint) { return weights({{joint, 1}}); }

// An arm's weights: the shoulder's top shared with the spine, the elbow and the wrist blended.
Weights armWeights(float side, vec3 p) {
  const bool left = side < 0;
  const int ua = left ? sUArmL : sUArmR, la = left ? sLArmL : sLArmR, h = left ? sHandL : sHandR;
  const float sh = kBind.shoulder(side).y, el = kBind.elbow(side).y, wr = kBind.wrist(side).y;
  const float toSpine = smooth(sh - 0.15f, sh + 0.2f, p.y) * 0.6f;
  const float lower = 1 - smooth(el - 0.12f, el + 0.12f, p.y);
  const float hand = 1 - smooth(wr - 0.05f, wr + 0.05f, p.y);
  return weights({{sSpine, toSpine}, {ua, (1 - toSpine) * (1 - lower)}, {la, (1 - toSpine) * lower * (1 - hand)},
                  {h, (1 - toSpine) * lower * hand}});
}

// A leg's: the top shared with the hips, the knee and the ankle blended.
Weights legWeights(float side, vec3 p) {
  const bool left = side < 0;
  const int ul = left ? sULegL : sULegR, ll = left ? sLLegL : sLLegR, f = left ? sFootL : sFootR;
  const float hp = kBind.hip(side).y, kn = kBind.knee(side).y, an = kBind.ankle(side).y;
  const float toHips = smooth(hp - 0.35f, hp, p.y) * 0.7f;
  const float lower = 1 - smooth(kn - 0.15f, kn + 0.15f, p.y);
  const float foot = 1 - smooth(an - 0.02f, an + 0.1f, p.y);
  return weights({{sHips, toHips}, {ul, (1 - toHips) * (1 - lower)}, {ll, (1 - toHips) * lower * (1 - foot)},
                  {f, (1 - toHips) * lower * foot}});
}

// The torso's: hips to spine up the waist, spine to head up the neck, the shoulders' tops partly
// with the arm (a raised arm lifts the shoulder instead of denting it), and a coat's skirt
// partly with the leg behind it.
Weights torsoWeights(vec3 p) {
  const float side = p.x < 0 ? -1.0f : 1.0f;
  const bool left = side < 0;
  const float spine = smooth(kBind.spine.y - 0.1f, kBind.spine.y + 0.45f, p.y);
  const float head = smooth(kBind.head.y - 0.05f, kBind.head.y + 0.15f, p.y);
  const float sh = kBind.shoulder(side).y;
  const float shoulder = smooth(0.3f, 0.62f, std::abs(p.x)) * smooth(sh - 0.55f, sh - 0.05f, p.y) * 0.45f;
  const float skirt = smooth(kBind.hips.y - 0.2f, kBind.hips.y - 0.8f, p.y) * smooth(0.0f, 0.25f, std::abs(p.x)) * 0.6f;
  return weights({{sHips, (1 - spine) * (1 - skirt)},
                  {left ? sULegL : sULegR, (1 - spine) * skirt},
                  {sSpine, spine * (1 - head) * (1 - shoulder)},
                  {sHead, spine * head},
                  {left ? sUArmL : sUArmR, spine * (1 - head) * shoulder}});
}

// The sides' players, in the game's team order: the skin tones and hair colours a side's
// players are dressed in, one each by the player's place in the side (the game reads them from
// the body's extras with the hair styles under the head).
std::string looksExtras() {
  const vec3 tone[] = {{0.93f, 0.76f, 0.64f}, {0.86f, 0.66f, 0.52f}, {0.76f, 0.56f, 0.41f},
                       {0.64f, 0.45f, 0.31f}, {0.52f, 0.35f, 0.24f}, {0.39f, 0.26f, 0.18f}};
  const vec3 hairs[] = {{0.08f, 0.06f, 0.05f}, {0.2f, 0.13f, 0.08f}, {0.42f, 0.28f, 0.15f}, {0.72f, 0.58f, 0.34f}};
  struct Side {
    std::vector<int> tones, hair;
  };
  const Side sides[8] = {
      {{2, 3, 4, 3, 2}, {0, 0, 1}},        // INDIA
      {{1, 2, 3, 2}, {0, 0, 1}},           // PAKISTAN
      {{0, 4, 1, 5, 2, 0}, {1, 2, 0, 3}},  // SOUTH AFRICA
      {{3, 4, 3, 5}, {0, 0, 1}},           // SRI LANKA
      {{0, 1, 0, 3, 2}, {2, 1, 3, 0}},     // NEW ZEALAND
      {{0, 1, 0, 5, 2}, {2, 1, 3, 0, 2}},  // ENGLAND
      {{0, 1, 0, 2}, {3, 2, 1, 2, 0}},     // AUSTRALIA
      {{3, 4, 3, 4, 5}, {0, 0, 1}},        // BANGLADESH
  };
  auto rgb = [](vec3 c) { auto r3 = [](float v) { return std::round(double(v) * 1e3) / 1e3; };
    return nlohmann::json::array({r3(c.x), r3(c.y), r3(c.z)}); };
  nlohmann::json tones = nlohmann::json::array(), hair = nlohmann::json::array();
  for (const Side& side : sides) {
    nlohmann::json t = nlohmann::json::array(), h = nlohmann::json::array();
    for (int i : side.tones) t.push_back(rgb(tone[i]));
    for (int i : side.hair) h.push_back(rgb(hairs[i]));
    tones.push_back(t);
    hair.push_back(h);
  }
  return nlohmann::json{{"skinTones", tones},
                        {"hairColours", hair},
                        {"hairStyles", kHairStyleCount},
                        {"shirtNames", {kNameColumns, kNameRows}}}
      .dump();
}

}  // namespace

// --- shapes -----------------------------------------------------------------------------------

uint32_t ShapeBuilder::vertex(vec3 pos, vec2 uv) {
  p_.positions.push_back(pos);
  p_.normals.push_back(vec3(0));
  p_.uvs.push_back(uv);
  p_.colors.push_back(colour_);
  if (weigh_) {  // a rigid part (a prop, a hair style) carries none
    const Weights w = weigh_(pos);
    p_.joints.push_back(w.joints);
    p_.weights.push_back(w.weights);
  }
  return uint32_t(p_.positions.size() - 1);
}

// Normals from the faces, shared by every vertex at one place (the seam's twins too).
void ShapeBuilder::finish(uint32_t first, uint32_t firstIndex) {
  for (size_t t = firstIndex; t + 2 < p_.indices.size(); t += 3) {
    const uint32_t a = p_.indices[t], b = p_.indices[t + 1], c = p_.indices[t + 2];
    const vec3 n = glm::cross(p_.positions[b] - p_.positions[a], p_.positions[c] - p_.positions[a]);
    for (uint32_t i : {a, b, c}) p_.normals[i] += n;
  }
  std::map<std::tuple<int, int, int>, vec3> at;
  auto key = [](vec3 v) { return std::make_tuple(int(std::lround(v.x * 2e4f)), int(std::lround(v.y * 2e4f)), int(std::lround(v.z * 2e4f))); };
  for (size_t i = first; i < p_.positions.size(); ++i) at[key(p_.positions[i])] += p_.normals[i];
  for (size_t i = first; i < p_.positions.size(); ++i) {
    const vec3 n = at[key(p_.positions[i])];
    p_.normals[i] = glm::length(n) > 1e-12f ? glm::normalize(n) : vec3(0, 1, 0);
  }
}

void ShapeBuilder::sweep(const std::vector<Ring>& rings, int segs, float a0, float a1, const Uv& uv, float uA,
                         float uB, const Profile& profile) {
  if (rings.size() < 2 || segs < 1) return;
  if (detail_ < 1) segs = std::max(std::min(segs, 3), int(std::lround(float(segs) * detail_)));
  const uint32_t first = uint32_t(p_.positions.size()), firstIndex = uint32_t(p_.indices.size());
  const size_t n = rings.size();
  for (size_t r = 0; r < n; ++r) {
    const float t = float(r) / float(n - 1);
    for (int k = 0; k <= segs; ++k) {
      const float a = a0 + (a1 - a0) * float(k) / float(segs);
      const vec2 f = profile ? profile(a, t) : vec2(std::sin(a), std::cos(a));
      const vec3 pos = rings[r].centre + rings[r].side * f.x + rings[r].front * f.y;
      const float u = uA + (uB - uA) * float(k) / float(segs);
      vertex(pos, {uv.u0 + (uv.u1 - uv.u0) * u, uv.v0 + (uv.v1 - uv.v0) * rings[r].v});
    }
  }
  const uint32_t row = uint32_t(segs + 1);
  for (size_t r = 0; r + 1 < n; ++r)
    for (int k = 0; k < segs; ++k) {
      const uint32_t a = first + uint32_t(r) * row + uint32_t(k), b = a + 1, c = a + row + 1, d = a + row;
      const vec3 mid = (p_.positions[a] + p_.positions[b] + p_.positions[c] + p_.positions[d]) * 0.25f;
      const vec3 out = mid - (rings[r].centre + rings[r + 1].centre) * 0.5f;
      auto tri = [&](uint32_t x, uint32_t y, uint32_t z) {
        const vec3 fn = glm::cross(p_.positions[y] - p_.positions[x], p_.positions[z] - p_.positions[x]);
        if (glm::length(fn) < 1e-10f) return;
        if (glm::dot(fn, out) >= 0) p_.indices.insert(p_.indices.end(), {x, y, z});
        else p_.indices.insert(p_.indices.end(), {x, z, y});
      };
      tri(a, b, c);
      tri(a, c, d);
    }
  finish(first, firstIndex);
}

void ShapeBuilder::lump(vec3 centre, vec3 radii, const Uv& uv, float lat0, float lat1, int segs, int stacks) {
  if (detail_ < 1) stacks = std::max(std::min(stacks, 2), int(std::lround(float(stacks) * detail_)));
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    const float lat = lat0 + (lat1 - lat0) * float(i) / float(stacks);
    const float s = std::max(std::sin(lat), 1e-3f);
    rings.push_back({centre + vec3(0, -std::cos(lat) * radii.y, 0), vec3(s * radii.x, 0, 0), vec3(0, 0, s * radii.z),
                     float(i) / float(stacks)});
  }
  sweep(rings, segs, 0, 2 * kPi, uv);
}

void ShapeBuilder::bar(const std::vector<vec3>& path, float radius, const Uv& uv, int segs) {
  if (path.size() < 2) return;
  std::vector<Ring> rings;
  for (size_t i = 0; i < path.size(); ++i) {
    const vec3 along = glm::normalize(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
    vec3 side = glm::cross(along, vec3(0, 1, 0));
    if (glm::length(side) < 1e-3f) side = glm::cross(along, vec3(1, 0, 0));
    side = glm::normalize(side);
    const vec3 front = glm::normalize(glm::cross(side, along));
    rings.push_back({path[i], side * radius, front * radius, float(i) / float(path.size() - 1)});
  }
  // Closed ends: a ring of no width at each.
  rings.insert(rings.begin(), {path.front(), vec3(0), vec3(0), 0});
  rings.push_back({path.back(), vec3(0), vec3(0), 1});
  rings.front().side = rings[1].side * 0.01f, rings.front().front = rings[1].front * 0.01f;
  rings.back().side = rings[rings.size() - 2].side * 0.01f, rings.back().front = rings[rings.size() - 2].front * 0.01f;
  sweep(rings, segs, 0, 2 * kPi, uv);
}

// --- the body ---------------------------------------------------------------------------------

namespace {

// A vertical tube's rings: (y, half-width x, half-depth z, forward offset) bottom to top.
struct Section {
  float y, rx, rz, dz = 0;
};
std::vector<Ring> rings(float x, const std::vector<Section>& s, float v0 = 0, float v1 = 1) {
  std::vector<Ring> r;
  const float y0 = s.front().y, y1 = s.back().y;
  for (const Section& q : s)
    r.push_back({vec3(x, q.y, q.dz), vec3(q.rx, 0, 0), vec3(0, 0, q.rz),
                 v0 + (v1 - v0) * (y1 != y0 ? (q.y - y0) / (y1 - y0) : 0.0f)});
  return r;
}

}  // namespace

void addFarLevel(ModelAsset& m, NodeData& node, MeshData far) {
  m.meshes.push_back(std::move(far));
  nlohmann::json extras = node.extras.empty() ? nlohmann::json::object() : nlohmann::json::parse(node.extras, nullptr, false);
  if (!extras.is_object()) extras = nlohmann::json::object();
  extras["lod"] = nlohmann::json::array({nlohmann::json::array({node.mesh, int(m.meshes.size()) - 1})});
  node.extras = extras.dump();
}

namespace {

MeshData bodyMesh(const Look& look, const BodyMaterials& mat, float detail) {
  const bool far = detail < 1;
  const bool umpire = look.outfit == Outfit::Umpire;
  const bool padded = look.outfit == Outfit::Batsman || look.outfit == Outfit::Keeper;
  const bool keeper = look.outfit == Outfit::Keeper;
  Primitive kit, props, skin, hair, face, names;
  names.material = mat.names;
  kit.material = mat.kit;
  props.material = mat.props;
  skin.material = mat.skin;
  hair.material = mat.hair;
  face.material = mat.face;
  ShapeBuilder k(kit), pr(props), sk(skin), fc(face);
  for (ShapeBuilder* b : {&k, &pr, &sk, &fc}) b->setDetail(detail);
  auto weigh = [&](Weigher w) {
    for (ShapeBuilder* b : {&k, &pr, &sk, &fc}) b->setWeigher(w);
  };
  weigh(torsoWeights);
  const Uv shirtF = patch(kKitPatches, "shirtFront"), shirtB = patch(kKitPatches, "shirtBack");
  const Uv sleeve = patch(kKitPatches, "sleeve"), trousers = patch(kKitPatches, "trousers");
  const Uv shoes = patch(kKitPatches, "shoes"), gloves = patch(kPropPatches, "gloves");
  const Uv pads = patch(kPropPatches, "pads"), plain{0, 0, 1, 1};
  const float hy = kBind.hips.y;

  // The shirt (or the umpire's coat): front and back halves on their own patches, so the badge
  // and the name each show once. From the hem up the waist and chest to the shoulders' slope.
  const float hem = umpire ? 1.95f : hy - 0.05f;
  std::vector<Section> torso;
  if (umpire) torso = {{hem, 0.6f, 0.4f}, {2.3f, 0.57f, 0.37f}, {2.75f, 0.56f, 0.35f}};
  else torso = {{hem, 0.5f, 0.31f}};
  const std::vector<Section> upper = {{hy + 0.3f, 0.47f, 0.28f},  {hy + 0.6f, 0.5f, 0.3f},   {hy + 0.95f, 0.58f, 0.33f},
                                      {hy + 1.22f, 0.62f, 0.32f}, {hy + 1.42f, 0.6f, 0.28f}, {hy + 1.56f, 0.46f, 0.22f},
                                      {hy + 1.64f, 0.22f, 0.16f}, {hy + 1.66f, 0.15f, 0.13f}};
  torso.insert(torso.end(), upper.begin(), upper.end());
  // The front flatter and a little forward at the chest.
  for (Section& s : torso) s.dz = 0.02f;
  const auto shirt = rings(0, torso);
  k.sweep(shirt, 6, -kPi / 2, kPi / 2, shirtF, 1, 0);   // front: the player's right on the patch's left
  k.sweep(shirt, 6, kPi / 2, 3 * kPi / 2, shirtB, 1, 0);
  // The player's name and number across his back, a hair off the cloth and following it,
  // from the top-left cell of the side's names (the game moves each player to his own cell).
  if (mat.names >= 0) {
    ShapeBuilder nb(names, torsoWeights);
    nb.setDetail(detail);
    auto on = [&](float y) {  // the shirt's section at a height, as its faces run between rings
      size_t i = 1;
      while (i + 1 < torso.size() && torso[i].y < y) ++i;
      const Section& a = torso[i - 1];
      const Section& b = torso[i];
      const float t = std::clamp((y - a.y) / (b.y - a.y), 0.0f, 1.0f);
      const float lift = 1.012f;
      return Section{y, (a.rx + (b.rx - a.rx) * t) * lift, (a.rz + (b.rz - a.rz) * t) * lift, a.dz};
    };
    const float e = 1.5f / float(kNamePixelsWide), f = 1.5f / float(kNamePixelsHigh);
    const Uv cell{e, 1 - 1.0f / float(kNameRows) + f, 1.0f / float(kNameColumns) - e, 1 - f};
    nb.sweep(rings(0, {on(hy + 0.45f), on(hy + 0.6f), on(hy + 0.95f), on(hy + 1.22f)}), 8, kPi - 0.8f, kPi + 0.8f,
             cell, 1, 0);
  }
  // Under the shirt: the seat of the trousers, closed at the crotch.
  // In two halves, so the stripes at the patch's edges run down his sides.
  const auto seat = rings(0, {{hy - 0.45f, 0.05f, 0.05f}, {hy - 0.38f, 0.4f, 0.26f}, {hy - 0.15f, 0.5f, 0.3f}, {hy + 0.1f, 0.48f, 0.29f}});
  k.sweep(seat, 6, -kPi / 2, kPi / 2, trousers);
  k.sweep(seat, 6, kPi / 2, 3 * kPi / 2, trousers);
  // The neck, into the head.
  sk.sweep(rings(0, {{kBind.head.y - 0.2f, 0.15f, 0.14f, 0.0f}, {kBind.head.y + 0.05f, 0.13f, 0.12f, 0.0f},
                     {kBind.head.y + 0.2f, 0.13f, 0.13f, 0.01f}}),
           10, 0, 2 * kPi, plain);

  for (float s : {-1.0f, 1.0f}) {
    weigh([s](vec3 p) { return armWeights(s, p); });
    const vec3 sh = kBind.shoulder(s), el = kBind.elbow(s), wr = kBind.wrist(s);
    // Arms: the sleeve to below the elbow (the umpire's to the wrist), the forearm in skin.
    const float cuff = umpire ? wr.y + 0.12f : el.y - 0.15f;
    k.sweep(rings(sh.x, {{cuff, 0.15f, 0.15f}, {el.y, 0.165f, 0.16f}, {el.y + 0.4f, 0.18f, 0.18f}, {sh.y - 0.05f, 0.2f, 0.2f},
                         {sh.y + 0.1f, 0.17f, 0.17f}, {sh.y + 0.16f, 0.06f, 0.06f}}),
            8, s < 0 ? -kPi / 2 : kPi / 2, (s < 0 ? -kPi / 2 : kPi / 2) + 2 * kPi, sleeve);  // the seam inside
    if (!umpire)
      sk.sweep(rings(sh.x, {{wr.y - 0.02f, 0.09f, 0.1f}, {wr.y + 0.25f, 0.12f, 0.13f}, {el.y - 0.1f, 0.14f, 0.14f},
                            {el.y + 0.05f, 0.13f, 0.13f}}),
               8, 0, 2 * kPi, plain);
    // Hands, or gloves: a palm, fingers folded round a grip, and a thumb.
    ShapeBuilder& hand = padded ? pr : sk;
    const float g = padded ? (keeper ? 1.35f : 1.15f) : 1.0f;
    const Uv& hu = padded ? gloves : plain;
    hand.lump(wr + vec3(0, -0.13f, 0.01f), vec3(0.085f, 0.15f, 0.11f) * g, hu, 0, kPi, 6, 4);
    hand.lump(wr + vec3(0, -0.27f, 0.03f), vec3(0.08f, 0.07f, 0.1f) * g, hu, 0, kPi, 6, 3);
    if (!far) hand.lump(wr + vec3(-s * 0.07f, -0.15f, 0.09f), vec3(0.035f, 0.09f, 0.035f) * g, hu, 0, kPi, 4, 3);
    if (padded) pr.sweep(rings(sh.x, {{wr.y - 0.05f, 0.12f * g, 0.13f * g}, {wr.y + 0.14f, 0.13f * g, 0.14f * g}}), 10, 0,
                         2 * kPi, gloves);

    // Legs: trousers from the seat to the ankle, bending at the knee.
    weigh([s](vec3 p) { return legWeights(s, p); });
    const vec3 hp = kBind.hip(s), kn = kBind.knee(s), an = kBind.ankle(s);
    // u round the leg starts at its outside, where the stripes run.
    const float out = s < 0 ? -kPi / 2 : kPi / 2;
    k.sweep(rings(hp.x, {{an.y + 0.02f, 0.14f, 0.14f}, {an.y + 0.45f, 0.15f, 0.16f}, {kn.y - 0.1f, 0.18f, 0.18f},
                         {kn.y + 0.15f, 0.19f, 0.2f}, {kn.y + 0.7f, 0.23f, 0.24f}, {hp.y - 0.1f, 0.24f, 0.25f},
                         {hp.y + 0.15f, 0.19f, 0.21f}}),
            8, out, out + 2 * kPi, trousers);
    // Shoes: swept heel to toe, the sole flat on the ground.
    {
      std::vector<Ring> shoe;
      const float zs[] = {-0.2f, -0.16f, -0.05f, 0.12f, 0.3f, 0.44f, 0.5f};
      const float ws[] = {0.02f, 0.12f, 0.14f, 0.15f, 0.15f, 0.12f, 0.02f};
      const float hs[] = {0.02f, 0.11f, 0.13f, 0.11f, 0.08f, 0.06f, 0.02f};
      for (int i = 0; i < 7; ++i)
        shoe.push_back({vec3(an.x, 0.02f + hs[i] * 0.9f, zs[i]), vec3(ws[i], 0, 0), vec3(0, hs[i], 0), float(i) / 6});
      // The profile's lower half flattened into the sole.
      k.sweep(shoe, 8, 0, 2 * kPi, shoes, 0, 1, [](float a, float) {
        const float c = std::cos(a);
        return vec2(std::sin(a), c > 0 ? c : c * 0.2f);
      });
      // The ankle, inside the trouser's cuff.
      k.sweep(rings(an.x, {{0.08f, 0.12f, 0.13f}, {an.y + 0.15f, 0.12f, 0.12f}}), 10, 0, 2 * kPi, shoes);
    }
    if (padded) {
      // Pads: white, ribbed down the front, strapped, with the knee roll above the knee.
      const Profile ribs = [](float a, float) {
        const float c = std::cos(a);
        const float rib = c > 0.1f ? 0.07f * std::pow(std::abs(std::cos(a * 4.5f)), 3.0f) : 0.0f;
        return vec2(std::sin(a) * (1 + rib), (c > 0 ? c * 1.25f : c * 0.8f) * (1 + rib));
      };
      pr.sweep(rings(hp.x, {{an.y + 0.05f, 0.19f, 0.16f, 0.05f}, {an.y + 0.3f, 0.21f, 0.2f, 0.06f},
                            {kn.y - 0.2f, 0.23f, 0.21f, 0.07f}, {kn.y + 0.05f, 0.24f, 0.22f, 0.08f}}),
               9, 0, 2 * kPi, pads, 0, 1, ribs);
      pr.sweep(rings(hp.x, {{kn.y - 0.02f, 0.17f, 0.12f, 0.2f}, {kn.y + 0.12f, 0.22f, 0.16f, 0.22f},
                            {kn.y + 0.32f, 0.22f, 0.16f, 0.2f}, {kn.y + 0.45f, 0.14f, 0.08f, 0.16f}}),
               9, 0, 2 * kPi, pads, 0, 1, ribs);
    }
  }

  // The head: skull, ears, nose; the face's eyes, brows and mouth; the hair on the head node.
  weigh([](vec3) { return rigid(sHead); });
  const vec3 hc = kBind.head + vec3(0, 0.38f, 0.02f);
  sk.lump(hc, {0.27f, 0.35f, 0.3f}, plain, 0, kPi, 10, 6);
  sk.lump(hc + vec3(0, -0.2f, 0.13f), {0.17f, 0.13f, 0.16f}, plain);  // jaw and chin
  // Far off the ears, nose and the face's features are below a pixel: the skin alone.
  if (!far) {
  for (float s : {-1.0f, 1.0f}) sk.lump(hc + vec3(s * 0.26f, 0.0f, 0.0f), {0.04f, 0.08f, 0.06f}, plain, 0, kPi, 6, 4);
  sk.lump(hc + vec3(0, -0.03f, 0.29f), {0.04f, 0.075f, 0.05f}, plain, 0, kPi, 6, 4);
  for (float s : {-1.0f, 1.0f}) {
    fc.setColour({0.97f, 0.97f, 0.95f, 1});
    fc.lump(hc + vec3(s * 0.1f, 0.06f, 0.255f), {0.055f, 0.035f, 0.03f}, plain, 0, kPi, 5, 3);
    fc.setColour({0.12f, 0.08f, 0.06f, 1});
    fc.lump(hc + vec3(s * 0.1f, 0.06f, 0.28f), {0.025f, 0.025f, 0.012f}, plain, 0, kPi, 5, 3);
    fc.setColour({0.16f, 0.11f, 0.08f, 1});
    fc.lump(hc + vec3(s * 0.1f, 0.13f, 0.262f), {0.07f, 0.016f, 0.025f}, plain, 0, kPi, 5, 3);
  }
  fc.setColour({0.55f, 0.25f, 0.22f, 1});
  fc.lump(hc + vec3(0, -0.16f, 0.275f), {0.065f, 0.014f, 0.025f}, plain, 0, kPi, 8, 3);
  }

  MeshData body;
  body.name = far ? "Body_Far" : "Body";
  // The far body's parts pair with the near one's by material, in order; its face has none.
  for (Primitive* p : {&kit, &props, &skin, &hair, &face, &names})
    if (!p->indices.empty()) body.primitives.push_back(std::move(*p));
  return body;
}

}  // namespace

void addBody(ModelAsset& m, const Look& look, const BodyMaterials& mat) {
  m.meshes.push_back(bodyMesh(look, mat, 1));
  const int near = int(m.meshes.size()) - 1;
  SkinData s;
  s.name = "Body";
  for (int j = 1; j <= sCount; ++j) s.joints.push_back(j);
  // Each joint's bind matrix is a move to where it stands (the rig has no rest rotations).
  const vec3 at[sCount] = {kBind.hips, kBind.spine, kBind.head, kBind.shoulder(-1), kBind.elbow(-1), kBind.wrist(-1),
                           kBind.shoulder(1), kBind.elbow(1), kBind.wrist(1), kBind.hip(-1), kBind.knee(-1),
                           kBind.ankle(-1), kBind.hip(1), kBind.knee(1), kBind.ankle(1)};
  for (const vec3& p : at) s.inverseBind.push_back(glm::translate(crease::mat4(1), -p));
  m.skins.push_back(std::move(s));
  NodeData n;
  n.name = "Body";
  n.mesh = near;
  n.skin = int(m.skins.size()) - 1;
  n.extras = looksExtras();
  addFarLevel(m, n, bodyMesh(look, mat, kFarDetail));
  m.nodes.push_back(std::move(n));
  m.nodes[size_t(m.roots[0])].children.push_back(int(m.nodes.size()) - 1);
}

// --- hair and props -----------------------------------------------------------------------------

void addHairStyles(Primitive& p, const Features& f, float lift, float detail) {
  ShapeBuilder h(p);
  h.setDetail(detail);
  const Uv plain{0, 0, 1, 1};
  const vec3 hc(0, 0.38f + lift, 0.02f);
  // The crown, and what falls from it.
  switch (f.hair) {
    case 0: h.lump(hc + vec3(0, 0.02f, -0.01f), {0.285f, 0.36f, 0.315f}, plain, 1.75f, kPi, 10, 4); break;
    case 1: h.lump(hc + vec3(0, 0.01f, -0.01f), {0.278f, 0.355f, 0.308f}, plain, 1.95f, kPi, 10, 3); break;
    default:
      h.lump(hc + vec3(0, 0.03f, -0.02f), {0.29f, 0.37f, 0.32f}, plain, 1.65f, kPi, 10, 4);
      h.lump(hc + vec3(0, -0.12f, -0.14f), {0.26f, 0.22f, 0.18f}, plain, 0.6f, kPi, 8, 4);
      break;
  }
  if (f.facialHair == 1) {
    h.lump(hc + vec3(0, -0.22f, 0.15f), {0.18f, 0.12f, 0.16f}, plain, 0, 1.9f, 8, 4);
  } else if (f.facialHair == 2) {
    h.lump(hc + vec3(0, -0.11f, 0.285f), {0.08f, 0.02f, 0.025f}, plain, 0, kPi, 8, 3);
  }
}

void addHelmet(Primitive& shell, Primitive& grille, const Uv& shellUv, const Uv& grilleUv, float detail) {
  ShapeBuilder s(shell), g(grille);
  s.setDetail(detail);
  g.setDetail(detail);
  const vec3 c(0, 0.44f, 0.01f);
  s.lump(c, {0.34f, 0.4f, 0.37f}, shellUv, 1.4f, kPi, 10, 5);
  // The neck guard at the back and the peak over the eyes.
  s.lump(c + vec3(0, -0.08f, -0.28f), {0.3f, 0.16f, 0.1f}, shellUv, 0, kPi, 12, 5);
  s.lump(c + vec3(0, 0.08f, 0.26f), {0.3f, 0.03f, 0.2f}, shellUv, 0, kPi, 12, 4);
  // The grille: bars round the face from ear to ear, and uprights.
  for (float y : {-0.33f, -0.2f, -0.06f}) {
    std::vector<vec3> arc;
    for (int i = 0; i <= 8; ++i) {
      const float a = -1.15f + 2.3f * float(i) / 8;
      arc.push_back(c + vec3(std::sin(a) * 0.33f, y, std::cos(a) * 0.4f));
    }
    g.bar(arc, 0.018f, grilleUv);
  }
  for (float a : {-0.55f, 0.0f, 0.55f}) {
    std::vector<vec3> up;
    for (float y : {-0.36f, -0.2f, -0.04f}) up.push_back(c + vec3(std::sin(a) * 0.33f, y, std::cos(a) * 0.4f));
    g.bar(up, 0.016f, grilleUv);
  }
  for (float sd : {-1.0f, 1.0f}) {
    std::vector<vec3> side = {c + vec3(sd * 0.3f, -0.04f, 0.15f), c + vec3(sd * 0.31f, -0.2f, 0.2f),
                              c + vec3(sd * 0.3f, -0.35f, 0.17f)};
    g.bar(side, 0.02f, grilleUv);
  }
}

void addCap(Primitive& p, const Uv& uv, float detail) {
  ShapeBuilder s(p);
  s.setDetail(detail);
  s.lump({0, 0.48f, 0}, {0.31f, 0.32f, 0.34f}, uv, 1.5f, kPi, 10, 4);
  s.lump({0, 0.5f, 0.3f}, {0.25f, 0.025f, 0.2f}, uv, 0, kPi, 8, 3);  // the peak
}

void addUmpireHat(Primitive& p, const Uv& uv, float detail) {
  ShapeBuilder s(p);
  s.setDetail(detail);
  s.lump({0, 0.55f, 0.02f}, {0.31f, 0.28f, 0.33f}, uv, 1.55f, kPi, 16, 5);
  s.lump({0, 0.56f, 0.02f}, {0.62f, 0.035f, 0.64f}, uv, 0, kPi, 20, 4);  // the wide brim
}

void addBatShape(Primitive& p, const Uv& uv, float detail) {
  ShapeBuilder s(p);
  s.setDetail(detail);
  // The handle: a rubber grip in rings over the cane, down to the splice.
  s.setColour({0.55f, 0.55f, 0.6f, 1});
  std::vector<Ring> handle;
  for (int i = 0; i <= 6; ++i) {
    const float y = -kHandle * float(i) / 6 - 0.02f;
    const float r = 0.05f + (i % 2 ? 0.004f : 0.0f);
    handle.push_back({vec3(0, y, 0), vec3(r, 0, 0), vec3(0, 0, r), float(i) / 6});
  }
  handle.front().side *= 0.7f, handle.front().front *= 0.7f;
  s.sweep(handle, 8, 0, 2 * kPi, uv, 0.85f, 1.0f);
  // The blade: a flat face on +z, a ridged back, shoulders at the top and a rounded toe.
  s.setColour(vec4(1));
  std::vector<Ring> blade;
  const int n = 12;
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n);
    const float y = -kHandle + 0.05f - (kBlade + 0.05f) * t;
    // Full width below the shoulders, narrowing into the rounded toe.
    const float toe = t > 0.92f ? 0.35f + 0.65f * std::sqrt(std::max(0.0f, (1 - t) / 0.08f)) : 1.0f;
    const float w = 0.17f * std::min(1.0f, 0.35f + t * 6.0f) * toe;
    blade.push_back({vec3(0, y, 0), vec3(w, 0, 0), vec3(0, 0, 1), t});
  }
  s.sweep(blade, 14, 0, 2 * kPi, uv, 0.0f, 0.8f, [](float a, float t) {
    const float c = std::cos(a);
    // The face (+z) nearly flat; the back a ridge, deepest below the middle where the ball is met.
    const float ridge = 0.04f + 0.06f * std::sin(std::min(1.0f, t * 1.15f) * kPi * 0.85f);
    return vec2(std::sin(a), c > 0 ? 0.055f * std::pow(c, 0.2f) : -ridge * std::pow(-c, 0.7f));
  });
  // The splice: the handle's V into the blade's shoulders.
  s.setColour({0.75f, 0.6f, 0.4f, 1});
  s.lump({0, -kHandle + 0.02f, 0.01f}, {0.055f, 0.12f, 0.05f}, uv, 0, kPi, 8, 4);
}

}  // namespace assetgen::chars
