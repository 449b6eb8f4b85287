// The stadium scenery of one ground: outfield, pitch, rope, boards, sight screens, stands,
// floodlights and scoreboard merged into a few meshes (one per material), the crowd figure
// for the instanced crowd, and the crowd's seat rows beside the model.
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Files.h"
#include "grounds/Grounds.h"

namespace assetgen::grounds {

namespace {

using crease::MaterialData;
using crease::ModelAsset;
using crease::NodeData;

vec4 hex(uint32_t rgb) {
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, 1};
}

// Mowing stripes: bands across the pitch axis, each clipped to the oval of the outfield.
void outfield(MeshBuilder& m, vec2 oval, float radius) {
  const vec4 light = hex(0x4CA33A), dark = hex(0x3E8E2F);
  const float rz = radius * oval.y, rx = radius * oval.x;
  constexpr float kBand = 15.0f;
  constexpr int kSteps = 3;
  int band = 0;
  for (float z0 = -rz; z0 < rz; z0 += kBand, ++band) {
    const float z1 = std::min(z0 + kBand, rz);
    for (int s = 0; s < kSteps; ++s) {
      const float a = z0 + (z1 - z0) * float(s) / kSteps, b = z0 + (z1 - z0) * float(s + 1) / kSteps;
      auto half = [&](float z) { return rx * std::sqrt(std::max(0.0f, 1 - (z / rz) * (z / rz))); };
      const float ha = half(a), hb = half(b);
      m.quad({-ha, 0, a}, {ha, 0, a}, {hb, 0, b}, {-hb, 0, b}, {0, 1, 0}, band % 2 ? light : dark);
    }
  }
}

void pitch(MeshBuilder& m) {
  const vec4 sand = hex(0xC8B27A), worn = hex(0xB89E66), white{0.97f, 0.97f, 0.95f, 1};
  auto flat = [&](float x0, float x1, float z0, float z1, float y, vec4 c) {
    m.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, {0, 1, 0}, c);
  };
  flat(-kPitchHalfWidth, kPitchHalfWidth, -kPitchHalfLength, kPitchHalfLength, 0.03f, sand);
  // The footmarks at either end are a shade darker.
  for (float s : {-1.0f, 1.0f}) flat(-3.0f, 3.0f, s * 20.0f, s * 31.0f, 0.04f, worn);
  constexpr float kLine = 0.25f, y = 0.06f;
  for (float s : {-1.0f, 1.0f}) {
    flat(-7.5f, 7.5f, s * kPoppingZ - kLine, s * kPoppingZ + kLine, y, white);    // popping crease
    flat(-kReturnX, kReturnX, s * kStumpZ - kLine, s * kStumpZ + kLine, y, white);  // bowling crease
    for (float x : {-kReturnX, kReturnX}) {                                        // return creases
      const float z0 = s * (kPoppingZ - 0.2f), z1 = s * (kStumpZ + 2.6f);
      flat(x - kLine, x + kLine, std::min(z0, z1), std::max(z0, z1), y, white);
    }
    for (float x : {-2.6f, 2.6f})  // wide guides
      flat(x - kLine * 0.6f, x + kLine * 0.6f, std::min(s * 22.0f, s * kPoppingZ), std::max(s * 22.0f, s * kPoppingZ), y, white);
  }
  // The 30-yard circle, dotted.
  for (int i = 0; i < 60; ++i) {
    const vec3 p = onOval(float(i) * 6.0f, 92.0f, {1, 1}, y);
    flat(p.x - 0.6f, p.x + 0.6f, p.z - 0.6f, p.z + 0.6f, y, white);
  }
}

void rope(MeshBuilder& m) {
  constexpr int kSegments = 96;
  for (int i = 0; i < kSegments; ++i) {
    const vec3 a = onOval(360.0f * float(i) / kSegments, kRopeRadius, {1, 1}, 0.45f);
    const vec3 b = onOval(360.0f * float(i + 1) / kSegments, kRopeRadius, {1, 1}, 0.45f);
    m.beam(a, b, 0.9f, {0.98f, 0.98f, 0.98f, 1});
  }
}

void boards(MeshBuilder& m, int groundIndex) {
  constexpr uint32_t kBrands[] = {0x1C6FD1, 0xF2A20C, 0xC62828, 0x2E9B3A, 0x102A4C, 0xFF6B5B, 0x7B2CBF, 0x00A3AD};
  constexpr int kSegments = 72;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 360.0f * float(i) / kSegments, a1 = 360.0f * float(i + 1) / kSegments;
    const vec4 c = hex(kBrands[size_t(i / 3 + groundIndex) % std::size(kBrands)]);
    const vec3 p0 = onOval(a0, kBoardsRadius, {1, 1}, 0), p1 = onOval(a1, kBoardsRadius, {1, 1}, 0);
    const vec3 n = -glm::normalize(onOval((a0 + a1) * 0.5f, 1, {1, 1}, 0));
    m.quad(p0, p1, p1 + vec3(0, 3.2f, 0), p0 + vec3(0, 3.2f, 0), n, c);
    // A white band of lettering across the middle of each board.
    const vec3 q0 = p0 + n * 0.05f + (p1 - p0) * 0.15f, q1 = p0 + n * 0.05f + (p1 - p0) * 0.85f;
    m.quad(q0 + vec3(0, 1.1f, 0), q1 + vec3(0, 1.1f, 0), q1 + vec3(0, 2.1f, 0), q0 + vec3(0, 2.1f, 0), n,
           {0.97f, 0.97f, 0.97f, 1});
    m.quad(p0 - n * 0.4f, p1 - n * 0.4f, p1 - n * 0.4f + vec3(0, 3.2f, 0), p0 - n * 0.4f + vec3(0, 3.2f, 0), -n,
           {0.2f, 0.2f, 0.22f, 1});
  }
}

// A sight screen behind each bowler's end: white panels on a dark frame with a coping along
// the top, stood on a plinth with a bogie under each post, and behind it the posts, rails and
// raking props that hold it up.
void sightScreens(MeshBuilder& m) {
  constexpr float kWidth = 70, kHeight = 28, kZ = 208;
  constexpr int kColumns = 5, kRows = 2;
  constexpr float kSeam = 0.35f;
  const vec4 white{0.97f, 0.97f, 0.97f, 1}, frame{0.22f, 0.23f, 0.26f, 1}, steel{0.42f, 0.43f, 0.46f, 1};
  for (float s : {-1.0f, 1.0f}) {
    const float z = s * kZ;
    const vec3 facing{0, 0, -s};  // towards the pitch
    m.box({0, 1.1f + kHeight * 0.5f, z}, {kWidth + 1.4f, kHeight + 1.4f, 1.2f}, frame);
    m.box({0, 1.1f + kHeight + 0.9f, z - s * 0.2f}, {kWidth + 2.4f, 0.9f, 2.0f}, frame);  // the coping
    m.box({0, 0.6f, z}, {kWidth + 3, 1.2f, 3.2f}, frame);                                  // the plinth
    const float pw = kWidth / kColumns, ph = kHeight / kRows, front = z - s * 0.8f;
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const float x0 = -kWidth * 0.5f + float(c) * pw + kSeam, x1 = x0 + pw - 2 * kSeam;
        const float y0 = 1.1f + float(r) * ph + kSeam, y1 = y0 + ph - 2 * kSeam;
        m.quad({x0, y0, front}, {x1, y0, front}, {x1, y1, front}, {x0, y1, front}, facing, white);
      }
    const float back = z + s * 1.3f;
    for (int c = 0; c <= kColumns; ++c) {
      const float x = -kWidth * 0.5f + float(c) * pw;
      m.beam({x, 0, back}, {x, kHeight + 1, back}, 1.1f, steel);                     // a post
      m.beam({x, kHeight - 3, back}, {x, 0, back + s * 11.0f}, 0.8f, steel);          // its raking prop
      m.box({x, 0.7f, z + s * 0.4f}, {2.2f, 1.4f, 4.6f}, frame);                      // its bogie
    }
    for (float y : {8.0f, 18.0f, float(kHeight - 1)}) m.beam({-kWidth * 0.5f, y, back}, {kWidth * 0.5f, y, back}, 0.7f, steel);
  }
}

struct Row {
  float radius, y, from, to;
  int stand;  // the crowd draws one stand at a time
};

// One stand between two headings: stepped tiers, a back wall, and on the bigger ones a roof.
void stand(MeshBuilder& m, const GroundStyle& g, float a0, float a1, int tiers, bool roofed, vec4 seat, int standIndex,
           std::vector<Row>& rows) {
  const int segs = std::max(2, int((a1 - a0) / 4.0f));
  constexpr float kDepth = 7.0f, kRise = 5.0f;
  const vec4 concrete{0.62f, 0.62f, 0.64f, 1}, dark{0.4f, 0.4f, 0.43f, 1};
  for (int t = 0; t < tiers; ++t) {
    const float r0 = kStandRadius + float(t) * kDepth, y0 = 2.0f + float(t) * kRise;
    const vec4 c = (t % 2) ? seat : seat * vec4(0.85f, 0.85f, 0.85f, 1);
    m.ringSector(y0 + kRise, r0, r0 + kDepth, a0, a1, segs, g.oval, c);
    for (int i = 0; i < segs; ++i) {  // the riser in front of the tread
      const float s0 = a0 + (a1 - a0) * float(i) / float(segs), s1 = a0 + (a1 - a0) * float(i + 1) / float(segs);
      const vec3 p0 = onOval(s0, r0, g.oval, y0), p1 = onOval(s1, r0, g.oval, y0);
      const vec3 n = -glm::normalize(onOval((s0 + s1) * 0.5f, 1, g.oval, 0));
      m.quad(p0, p1, p1 + vec3(0, kRise, 0), p0 + vec3(0, kRise, 0), n, concrete);
    }
    rows.push_back({r0 + kDepth * 0.45f, y0 + kRise, a0 + 1.0f, a1 - 1.0f, standIndex});
  }
  const float rBack = kStandRadius + float(tiers) * kDepth, top = 2.0f + float(tiers) * kRise;
  for (int i = 0; i < segs; ++i) {
    const float s0 = a0 + (a1 - a0) * float(i) / float(segs), s1 = a0 + (a1 - a0) * float(i + 1) / float(segs);
    const vec3 p0 = onOval(s0, rBack, g.oval, 0), p1 = onOval(s1, rBack, g.oval, 0);
    const vec3 n = -glm::normalize(onOval((s0 + s1) * 0.5f, 1, g.oval, 0));
    m.quad(p0, p1, p1 + vec3(0, top + 6, 0), p0 + vec3(0, top + 6, 0), n, dark);
    m.quad(p0, p1, p1 + vec3(0, top + 6, 0), p0 + vec3(0, top + 6, 0), -n, dark);
    // The front wall below the first tier.
    const vec3 f0 = onOval(s0, kStandRadius, g.oval, 0), f1 = onOval(s1, kStandRadius, g.oval, 0);
    m.quad(f0, f1, f1 + vec3(0, 2, 0), f0 + vec3(0, 2, 0), n, concrete);
    if (roofed) {
      const vec3 front0 = onOval(s0, kStandRadius + 8, g.oval, top + 14), front1 = onOval(s1, kStandRadius + 8, g.oval, top + 14);
      const vec3 back0 = p0 + vec3(0, top + 6, 0), back1 = p1 + vec3(0, top + 6, 0);
      m.quad(front0, front1, back1, back0, {0, -1, 0}, g.roof * vec4(0.8f, 0.8f, 0.8f, 1));
      m.quad(front0, front1, back1, back0, {0, 1, 0}, g.roof);
    }
  }
  if (roofed)
    for (float s = a0; s <= a1 + 0.01f; s += (a1 - a0) / 3.0f)
      m.beam(onOval(s, rBack - 0.5f, g.oval, 0), onOval(s, kStandRadius + 8, g.oval, top + 14), 1.0f, dark);
}

void floodlight(MeshBuilder& steel, MeshBuilder& lamps, float heading, vec2 oval) {
  const vec3 base = onOval(heading, 236.0f, oval, 0);
  const vec3 in = -glm::normalize(vec3(base.x, 0, base.z));
  const vec3 side = glm::cross(vec3(0, 1, 0), in);
  constexpr float kHeight = 165.0f;
  const vec4 grey{0.55f, 0.56f, 0.6f, 1};
  for (float s : {-1.0f, 1.0f}) steel.beam(base + side * (s * 4.0f), base + vec3(0, kHeight, 0) + side * (s * 1.5f), 1.6f, grey);
  for (float h = 15; h < kHeight; h += 20) steel.beam(base + side * 3.5f + vec3(0, h, 0), base - side * 3.5f + vec3(0, h + 10, 0), 0.8f, grey);
  // The head: a frame of lamps leaning towards the field.
  const vec3 top = base + vec3(0, kHeight, 0);
  const vec3 up = glm::normalize(vec3(0, 1, 0) - in * 0.5f);
  steel.box(top + up * 7.0f - in * 0.6f, {26, 16, 1.2f}, grey, std::atan2(in.x, in.z) * 57.29578f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      const vec3 centre = top + side * (float(c - 2) * 4.8f) + up * (2.5f + float(r) * 4.8f) + in * 0.4f;
      lamps.quad(centre - side * 2.0f - up * 2.0f, centre + side * 2.0f - up * 2.0f, centre + side * 2.0f + up * 2.0f,
                 centre - side * 2.0f + up * 2.0f, glm::normalize(in - up * 0.3f), {1, 1, 1, 1});
    }
}

void scoreboard(MeshBuilder& m, MeshBuilder& lamps, const GroundStyle& g, float heading) {
  const vec3 at = onOval(heading, kStandRadius + 48, g.oval, 0);
  const vec3 in = -glm::normalize(vec3(at.x, 0, at.z));
  const vec3 side = glm::cross(vec3(0, 1, 0), in);
  const float face = std::atan2(in.x, in.z) * 57.29578f;
  m.box(at + vec3(0, 22, 0), {50, 28, 4}, {0.08f, 0.1f, 0.14f, 1}, face);
  for (float s : {-1.0f, 1.0f}) m.beam(at + side * (s * 18) , at + side * (s * 18) + vec3(0, 9, 0), 3, {0.3f, 0.3f, 0.32f, 1});
  // Rows of lit figures on the face.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 9; ++c) {
      const vec3 p = at + vec3(0, 12.5f + float(r) * 5.5f, 0) + side * (float(c - 4) * 5.0f) + in * 2.1f;
      const float w = (c % 3 == 2) ? 1.0f : 1.8f;
      lamps.quad(p - side * w - vec3(0, 1.6f, 0), p + side * w - vec3(0, 1.6f, 0), p + side * w + vec3(0, 1.6f, 0),
                 p - side * w + vec3(0, 1.6f, 0), in, r == 0 ? vec4(1, 0.78f, 0.24f, 1) : vec4(0.9f, 0.95f, 1, 1));
    }
}

// A spectator as a flat figure facing -z, drawn standing: trousers, shirt, two arms with
// their hands, a head with hair on top and a cap most heads leave off. Fourteen triangles,
// since flat figures cost the renderer far less than boxes and read the same from the
// broadcast camera. Each vertex names its part for the crowd's vertex shader: uv.x is the
// colour it takes (0 shirt, 1 skin, 2 trousers, 3 hair, 4 cap), uv.y is 1 on the arms (which
// swing about the shoulders), and the renderer seats whatever lies below the hips.
crease::Primitive crowdFigure() {
  crease::Primitive p;
  enum Role { kShirt, kSkin, kTrousers, kHair, kCap };
  auto vertex = [&](float x, float y, float z, Role role, bool arm = false) {
    p.positions.push_back({x, y, z});
    p.normals.push_back({0, 0, -1});
    p.uvs.push_back({float(role), arm ? 1.0f : 0.0f});
    p.colors.push_back({1, 1, 1, 1});
    return uint32_t(p.positions.size() - 1);
  };
  auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) { p.indices.insert(p.indices.end(), {a, b, c, a, c, d}); };
  // Heights: the hips at 2.4, the shoulders at 3.85, the crown of the head at 4.9.
  quad(vertex(-0.46f, 0, 0, kTrousers), vertex(0.46f, 0, 0, kTrousers), vertex(0.5f, 2.4f, 0, kTrousers),
       vertex(-0.5f, 2.4f, 0, kTrousers));
  quad(vertex(-0.5f, 2.4f, 0, kShirt), vertex(0.5f, 2.4f, 0, kShirt), vertex(0.64f, 3.9f, 0, kShirt),
       vertex(-0.64f, 3.9f, 0, kShirt));
  for (float s : {-1.0f, 1.0f}) {  // the arms hang at the sides, the hands below the sleeves
    const float in = s * 0.5f, out = s * 0.78f, z = -0.02f;
    quad(vertex(in, 3.88f, z, kShirt, true), vertex(out, 3.7f, z, kShirt, true), vertex(out, 2.3f, z, kSkin, true),
         vertex(in, 2.3f, z, kSkin, true));
  }
  // The head: a hexagon, skin below and hair over its top.
  const uint32_t chin = vertex(0, 3.92f, -0.01f, kSkin);
  const uint32_t jawL = vertex(-0.36f, 4.12f, -0.01f, kSkin), jawR = vertex(0.36f, 4.12f, -0.01f, kSkin);
  const uint32_t brL = vertex(-0.38f, 4.62f, -0.01f, kHair), brR = vertex(0.38f, 4.62f, -0.01f, kHair);
  const uint32_t crown = vertex(0, 4.9f, -0.01f, kHair);
  p.indices.insert(p.indices.end(), {chin, jawR, jawL, jawL, jawR, brR, jawL, brR, brL, brL, brR, crown});
  // The cap: a crown and a peak in one outline.
  quad(vertex(-0.5f, 4.68f, -0.03f, kCap), vertex(0.55f, 4.68f, -0.03f, kCap), vertex(0.36f, 5.0f, -0.03f, kCap),
       vertex(-0.38f, 5.0f, -0.03f, kCap));
  p.material = 3;
  return p;
}

// The same spectator for a camera that sees him a few pixels tall: a body and a head, four
// triangles, shaded and posed as the whole figure is.
crease::Primitive crowdFigureFar() {
  crease::Primitive p;
  auto vertex = [&](float x, float y, int role) {
    p.positions.push_back({x, y, 0});
    p.normals.push_back({0, 0, -1});
    p.uvs.push_back({float(role), 0});
    p.colors.push_back({1, 1, 1, 1});
    return uint32_t(p.positions.size() - 1);
  };
  auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) { p.indices.insert(p.indices.end(), {a, b, c, a, c, d}); };
  quad(vertex(-0.55f, 0, 2), vertex(0.55f, 0, 2), vertex(0.68f, 3.9f, 0), vertex(-0.68f, 3.9f, 0));
  quad(vertex(-0.36f, 3.9f, 1), vertex(0.36f, 3.9f, 1), vertex(0.36f, 4.9f, 3), vertex(-0.36f, 4.9f, 3));
  p.material = 3;
  return p;
}

}  // namespace

std::string groundPath(const GroundStyle& g) { return std::string("Prefabs/Stadium/") + g.name; }

bool writeStadium(const std::string& root, const GroundStyle& g, std::string* why) {
  const int index = int(&g - kGrounds.data());
  MeshBuilder ground, steel, lamps, boardsMesh;
  std::vector<Row> rows;
  outfield(ground, g.oval, kStandRadius + 2);
  pitch(ground);
  rope(ground);
  sightScreens(ground);
  boards(boardsMesh, index);
  // Stands round the ground with gaps at the sight screens; the pavilion (square of the
  // pitch on the +x side) is the tallest and roofed.
  const int tiers = int(g.standTiers);
  struct Block {
    float a0, a1;
    int extraTiers;
    bool roofed;
  };
  const Block blocks[] = {{14, 62, 0, false}, {66, 114, 2, true}, {118, 166, 0, true},
                          {194, 242, 1, false}, {246, 294, 2, true}, {298, 346, 0, false}};
  for (size_t i = 0; i < std::size(blocks); ++i) {
    const Block& b = blocks[i];
    const bool skip = index == 2 && i == 3;  // this ground's open terrace end: a grass bank
    if (skip) {
      ground.ringSector(0.1f, kStandRadius, kStandRadius + 30, b.a0, b.a1, 12, g.oval, hex(0x3E8E2F));
      continue;
    }
    stand(ground, g, b.a0, b.a1, tiers + b.extraTiers, b.roofed, i % 2 ? g.seatA : g.seatB, int(i), rows);
  }
  // The towers stand in the gaps between the stands, where every camera sees them.
  for (float h : {64.0f, 116.0f, 244.0f, 296.0f}) floodlight(steel, lamps, h, g.oval);
  scoreboard(steel, lamps, g, index == 0 ? 180.0f + 40.0f : 320.0f);

  ModelAsset model;
  model.name = g.name;
  MaterialData grass;
  grass.name = "Stadium";
  MaterialData metal;
  metal.name = "Steel";
  MaterialData lamp;
  lamp.name = "Floodlights";
  lamp.unlit = g.night;
  lamp.baseColor = g.night ? vec4(1, 0.98f, 0.9f, 1) : vec4(0.75f, 0.76f, 0.78f, 1);
  lamp.emissive = g.night ? vec3(1, 0.95f, 0.82f) : vec3(0);
  MaterialData figure;
  figure.name = "Crowd";
  figure.doubleSided = true;
  model.materials = {grass, metal, lamp, figure};

  auto addMesh = [&](const char* name, crease::Primitive p, std::string extras = {}) {
    model.meshes.push_back({name, {std::move(p)}});
    NodeData n;
    n.name = name;
    n.mesh = int(model.meshes.size()) - 1;
    n.extras = std::move(extras);
    model.nodes.push_back(std::move(n));
    model.nodes[0].children.push_back(int(model.nodes.size()) - 1);
  };
  NodeData rootNode;
  rootNode.name = g.name;
  rootNode.extras = R"({"tag":"Stadium"})";
  model.nodes.push_back(rootNode);
  model.roots = {0};
  // The outfield and stands take the ball's shadow; boards and boards' faces too.
  addMesh("Ground", ground.take(0));
  addMesh("Boards", boardsMesh.take(0));
  addMesh("Structures", steel.take(1));
  addMesh("Lamps", lamps.take(2));
  addMesh("CrowdFigure", crowdFigure(), R"({"active":false})");
  addMesh("CrowdFigureFar", crowdFigureFar(), R"({"active":false})");

  // The crowd's seat rows, for the loader to fill with one instanced mesh per stand.
  nlohmann::json crowd = nlohmann::json::array();
  for (const Row& r : rows) crowd.push_back({{"radius", r.radius}, {"y", r.y}, {"from", r.from}, {"to", r.to}, {"stand", r.stand}});
  nlohmann::json info = {
      {"name", g.name},
      {"night", g.night},
      {"sky", g.night ? "SkyBox/StarryNight Skybox" : "SkyBox/Sunny3 Skybox"},
      {"oval", {g.oval.x, g.oval.y}},
      {"crowd", {{"rows", crowd}, {"spacing", 2.0}, {"fill", g.night ? 0.9 : 0.82}, {"seed", 17 + index}}},
  };
  const std::string base = root + groundPath(g);
  if (!writeFileAtomically(base + ".glb", [&](const std::string& t) { return crease::writeGlb(model, t); }, why))
    return false;
  return writeFileAtomically(base + ".json", [&](const std::string& t) {
    std::ofstream f(t);
    f << info.dump(1);
    return bool(f);
  }, why);
}

}  // namespace assetgen::grounds
