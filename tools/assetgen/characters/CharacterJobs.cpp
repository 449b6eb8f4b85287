// The characters' jobs: each builds its model, bakes its clips and writes the .glb. The batsman
// also carries the sixteen stroke colliders, placed where his bat's sweet spot is at each
// stroke's contact time, so the game's "Collider - <STROKE>" volumes agree with the clips by
// construction.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Files.h"
#include "KitLayout.h"
#include "ModelJobs.h"
#include "batting/BatsmanStates.h"
#include "characters/Clips.h"
#include "grounds/Grounds.h"
#include "platform/gltf/ModelAsset.h"

namespace assetgen {

using namespace chars;

namespace {

// The stroke volumes: a box around the contact point, big enough for the ball's radius and a
// blade's width either side, small enough that a ball wide of the bat misses it.
constexpr float kColliderSize[3] = {1.0f, 1.3f, 1.0f};

// Each volume as a scene-data object (the match scene's own format: name, tag, position, box,
// trigger), in the batsman's space. The same text rides on the model's node as its extras, and
// all sixteen go to Scenes/BatsmanColliders.json for the scene to hang under the striker.
// Four decimals: a readable file, and far finer than the ball.
double r4(float v) { return std::round(double(v) * 1e4) / 1e4; }

nlohmann::json strokeColliders(const crease::ModelAsset& m) {
  nlohmann::json objects = nlohmann::json::array();
  for (const StrokeTiming& t : kStrokeTimings) {
    const std::string name(enumName(t.stroke));
    const crease::ClipData* clip = m.findClip(name);
    if (!clip) continue;
    const vec3 contact = posedNodePosition(m, *clip, t.animationLength * clip->length, "pos");
    objects.push_back({
        {"name", "Collider - " + name},
        {"tag", "Bat"},
        {"position", {r4(contact.x), r4(contact.y), r4(contact.z)}},
        {"box", {{"size", {r4(kColliderSize[0]), r4(kColliderSize[1]), r4(kColliderSize[2])}}, {"center", {0, 0, 0}}}},
        {"trigger", true},
        {"stroke", name},
        {"entry", t.collider},
        {"animationLength", r4(t.animationLength)},
    });
  }
  return objects;
}

// His body, for the ball that beats the bat: one solid box around his legs and hips as he
// stands at the crease (the joints of his stance, widened by a pad's thickness), tagged as
// the ball's contacts expect. It rides with him on a side step and in every stroke. There is
// no leg-before here, so his pads give way to the stumps' line as he takes guard: a ball
// that would hit the stumps still bowls him, one down the leg side strikes his pads.
constexpr float kPadThickness = 0.35f;

nlohmann::json bodyCollider(const crease::ModelAsset& m) {
  const crease::ClipData* stance = m.findClip("IDLE_TAP");
  if (!stance) return nullptr;
  vec3 lo(1e9f), hi(-1e9f);
  for (const char* joint : {"Hips", "UpperLeg_L", "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R"}) {
    const vec3 p = posedNodePosition(m, *stance, 0, joint);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo -= vec3(kPadThickness);
  hi += vec3(kPadThickness);
  lo.y = 0;  // down to the ground: his feet
  // His +z is the off side; at guard the stumps' line (with the ball's radius) starts here.
  hi.z = std::min(hi.z, grounds::kGuardX - grounds::kStumpsBoxHalfWidth - grounds::kBallRadius);
  if (hi.z <= lo.z) return nullptr;
  const vec3 size = hi - lo, centre = (hi + lo) * 0.5f;
  return {
      {"name", "Collider - Body"},
      {"tag", "BatsMan"},
      {"position", {r4(centre.x), r4(centre.y), r4(centre.z)}},
      {"box", {{"size", {r4(size.x), r4(size.y), r4(size.z)}}, {"center", {0, 0, 0}}}},
      {"trigger", false},
  };
}

void addStrokeColliders(crease::ModelAsset& m, const nlohmann::json& objects) {
  for (const nlohmann::json& o : objects) {
    crease::NodeData n;
    n.name = o["name"].get<std::string>();
    n.translation = {o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>()};
    n.extras = o.dump();
    m.nodes.push_back(std::move(n));
    m.nodes[size_t(m.roots[0])].children.push_back(int(m.nodes.size()) - 1);
  }
}

// The left-hander's body: every part's mesh again with the winding reversed, because he is
// the right-hander mirrored (scale z = -1), which turns faces inside out. Each part names its
// twin in its extras as "flipMesh".
void addFlippedMeshes(crease::ModelAsset& m) {
  const size_t count = m.meshes.size();
  for (size_t i = 0; i < count; ++i) {
    crease::MeshData flipped = m.meshes[i];
    flipped.name += "_LH";
    for (crease::Primitive& p : flipped.primitives) {
      for (size_t k = 0; k + 2 < p.indices.size(); k += 3) std::swap(p.indices[k + 1], p.indices[k + 2]);
      // The name on his back still reads left to right in the mirror: its cell turned over.
      if (p.material >= 0 && m.materials[size_t(p.material)].name == "ShirtName")
        for (crease::vec2& uv : p.uvs) uv.x = 1.0f / float(kNameColumns) - uv.x;
    }
    m.meshes.push_back(std::move(flipped));
    for (crease::NodeData& n : m.nodes) {
      if (n.mesh != int(i)) continue;
      // Added to what the node says already (a hair style shown or not).
      nlohmann::json extras = n.extras.empty() ? nlohmann::json::object() : nlohmann::json::parse(n.extras);
      extras["flipMesh"] = int(count + i);
      extras["flipMeshName"] = m.meshes.back().name;
      n.extras = extras.dump();
    }
  }
  // The twins' far levels: each pair's twin pair beside it.
  for (crease::NodeData& n : m.nodes) {
    if (n.extras.empty()) continue;
    nlohmann::json extras = nlohmann::json::parse(n.extras, nullptr, false);
    if (!extras.is_object() || !extras.contains("lod")) continue;
    nlohmann::json pairs = extras["lod"];
    for (const nlohmann::json& p : extras["lod"])
      pairs.push_back({p[0].get<int>() + int(count), p[1].get<int>() + int(count)});
    extras["lod"] = pairs;
    n.extras = extras.dump();
  }
}

struct CharacterPlan {
  std::string path;  // relative to the assets root
  std::string root;  // the model's root node
  Look look;
  std::vector<ClipPlan> (*clips)();
  std::string rootExtras;
  void (*extra)(crease::ModelAsset&) = nullptr;  // parts only this model has
};

// The toss coin: a small gold disc under the root, moved by the toss clip.
void addCoin(crease::ModelAsset& m) {
  crease::MaterialData gold;
  gold.name = "Coin";
  gold.baseColor = {1.0f, 0.84f, 0.25f, 1};
  m.materials.push_back(gold);
  crease::Primitive p;
  p.material = int(m.materials.size()) - 1;
  const int n = 12;
  for (int side = 0; side < 2; ++side) {
    const float y = side ? 0.03f : -0.03f;
    const uint32_t base = uint32_t(p.positions.size());
    p.positions.push_back({0, y, 0});
    p.normals.push_back({0, side ? 1.0f : -1.0f, 0});
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * float(i) / float(n);
      p.positions.push_back({0.22f * std::cos(a), y, 0.22f * std::sin(a)});
      p.normals.push_back({0, side ? 1.0f : -1.0f, 0});
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t a = base + 1 + uint32_t(i), b = base + 1 + uint32_t((i + 1) % n);
      const vec3 nrm = p.normals[base];
      if (glm::dot(glm::cross(p.positions[a] - p.positions[base], p.positions[b] - p.positions[base]), nrm) >= 0)
        p.indices.insert(p.indices.end(), {base, a, b});
      else
        p.indices.insert(p.indices.end(), {base, b, a});
    }
  }
  crease::MeshData mesh;
  mesh.name = "Coin";
  mesh.primitives.push_back(std::move(p));
  m.meshes.push_back(std::move(mesh));
  crease::NodeData node;
  node.name = "Coin";
  node.mesh = int(m.meshes.size()) - 1;
  node.translation = {0.3f, 3.5f, 0.85f};
  m.nodes.push_back(std::move(node));
  m.nodes[size_t(m.roots[0])].children.push_back(int(m.nodes.size()) - 1);
}

bool make(const CharacterPlan& plan, const std::string& assetsRoot, std::string* why) {
  crease::ModelAsset m = buildCharacter(plan.root, plan.look);
  if (plan.extra) plan.extra(m);
  for (const ClipPlan& c : plan.clips()) m.clips.push_back(bakeClip(m, c));
  if (!plan.rootExtras.empty()) m.nodes[size_t(m.roots[0])].extras = plan.rootExtras;
  if (plan.root == "Batsman") {
    nlohmann::json colliders = strokeColliders(m);
    if (nlohmann::json body = bodyCollider(m); !body.is_null()) colliders.push_back(std::move(body));
    addStrokeColliders(m, colliders);
    addFlippedMeshes(m);
    const std::string text = nlohmann::json{{"objects", colliders}}.dump(2) + "\n";
    if (!writeFileAtomically(assetsRoot + "Scenes/BatsmanColliders.json",
                             [&](const std::string& temp) { return writeBytes(temp, std::vector<uint8_t>(text.begin(), text.end()), why); },
                             why))
      return false;
  } else if (plan.look.outfit == Outfit::Batsman) {
    addFlippedMeshes(m);  // the non-striker is mirrored for a left-hander too
  }
  return writeFileAtomically(assetsRoot + plan.path, [&](const std::string& temp) { return crease::writeGlb(m, temp); },
                             why);
}

std::vector<CharacterPlan> characters() {
  // The playback speeds the clips are made for, for the scene to read.
  const std::string bowlerSpeeds =
      R"({"IdleAnimSpeed": 1, "idleToRunPoseAnimSpeed": 1, "RunCycleAnimationSpeed": 1, "BallThrowAnimationSpeed": 1})";
  return {
      {"Prefabs/Characters/Batsman.glb", "Batsman", {Outfit::Batsman, "INDIA"}, batsmanClips, R"({"idleAnimationSpeed": 1})", nullptr},
      {"Prefabs/Characters/Runner.glb", "Runner", {Outfit::Batsman, "INDIA"}, runnerClips, R"({"idleAnimationSpeed": 1})", nullptr},
      {"Prefabs/Characters/Bowler.glb", "Bowler", {Outfit::Bowler, "AUSTRALIA"}, bowlerClips, bowlerSpeeds, nullptr},
      {"Prefabs/Characters/Fielder.glb", "Fielder", {Outfit::Fielder, "AUSTRALIA"}, fielderClips,
       R"({"tag": "Fielder_Body", "idleAnimationSpeed": 1, "walkAnimationSpeed": 1})", nullptr},
      {"Prefabs/Characters/WicketKeeper.glb", "WicketKeeper", {Outfit::Keeper, "AUSTRALIA"}, keeperClips,
       R"({"idleAnimationSpeed": 1, "stumpingAnimationSpeed": 1, "catchAnimationSpeed": 1, "RunAnimationSpeed": 1})", nullptr},
      {"Prefabs/Characters/Umpire.glb", "Umpire", {Outfit::Umpire, ""}, umpireClips, R"({"idleAnimationSpeed": 1})", nullptr},
      {"Toss/Toss - Umpire.glb", "Toss - Umpire", {Outfit::Umpire, ""}, tossUmpireClips, {}, addCoin},
      {"Toss/Toss - Player_Captain.glb", "Toss - Player_Captain", {Outfit::Captain, "INDIA"}, captainClips, {}, nullptr},
      {"Toss/Toss -Opponent_Captain.glb", "Toss -Opponent_Captain", {Outfit::Captain, "AUSTRALIA"}, captainClips, {}, nullptr},
  };
}

}  // namespace

std::vector<ModelJob> characterJobs() {
  std::vector<ModelJob> jobs;
  for (const CharacterPlan& c : characters())
    jobs.push_back({c.path, 5e6, [c](const std::string& root, std::string* why) { return make(c, root, why); }});
  return jobs;
}

}  // namespace assetgen
