// The characters as the generator wrote them, played on the engine's own animation player:
// every clip the actors index is in its model with its wrap mode, each stroke's bat reaches its
// collider at the stroke's animationLength, the run-up paths end on the crease after the
// delivery-stride event, and the ball leaves the bowler's hand high at the release delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batting/BatsmanStates.h"
#include "batting/Runner.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "bowling/BowlerStates.h"
#include "bowling/FielderStates.h"
#include "bowling/WicketKeeperStates.h"
#include "rules/UmpireDecision.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ModelInstance.h"
#include "scenes/SceneData.h"

namespace {

using namespace crease;

constexpr float kBowlingCreaseZ = -29.46f + 3.59f;  // the popping crease at the bowler's end

std::shared_ptr<ModelAsset> loadModel(const std::string& path) {
  return ModelAsset::load(std::string(CREASE_ASSETS) + "/" + path + ".glb");
}

// A model in a headless scene with a player on its body (the root node's object, as the
// actors' animation_Child) and one on the model object (animation_Parent).
class Character {
 public:
  explicit Character(const std::string& path) : engine_(EngineConfig{}) {
    asset_ = loadModel(path);
    if (!asset_) return;
    prefab_ = ModelPrefab::make(asset_);
    object_ = instantiateModel(engine_.world, *prefab_);
    body_ = &object_->transform().children().front()->gameObject();
    bodyAnim_ = &body_->addComponent<Animation>();
    pathAnim_ = &object_->addComponent<Animation>();
  }
  bool ok() const { return object_ != nullptr; }
  const ModelAsset& asset() const { return *asset_; }
  GameObject& object() { return *object_; }
  Engine& engine() { return engine_; }

  // Poses the body at a clip time (seconds) and answers the node's position in the model's space.
  vec3 at(const std::string& clip, float seconds, const std::string& node) {
    pose(clip, seconds);
    return where(node);
  }
  std::vector<std::string> nodeNames() const {
    std::vector<std::string> out;
    for (const NodeData& n : asset_->nodes) out.push_back(n.name);
    return out;
  }
  void pose(const std::string& clip, float seconds) {
    if (!bodyAnim_->hasClip(clip)) bodyAnim_->addClip(AnimationClip::fromModel(*asset_, clip), clip);
    bodyAnim_->Play(clip);
    (*bodyAnim_)[clip].setTime(seconds);
    bodyAnim_->Sample();
  }
  void poseNormalised(const std::string& clip, float t) {
    pose(clip, 0);
    (*bodyAnim_)[clip].setNormalizedTime(t);
    bodyAnim_->Sample();
  }
  vec3 where(const std::string& node) {
    GameObject* o = find(node);
    return o ? vec3(object_->transform().worldToLocal() * vec4(o->transform().position(), 1)) : vec3(NAN);
  }
  GameObject* find(const std::string& node) { return findIn(object_->transform(), node); }
  static GameObject* findIn(Transform& t, const std::string& node) {
    if (t.gameObject().name() == node) return &t.gameObject();
    for (Transform* c : t.children())
      if (GameObject* o = findIn(*c, node)) return o;
    return nullptr;
  }
  Animation& pathAnim() { return *pathAnim_; }

 private:
  Engine engine_;
  std::shared_ptr<ModelAsset> asset_;
  std::shared_ptr<ModelPrefab> prefab_;
  GameObject* object_ = nullptr;
  GameObject* body_ = nullptr;
  Animation* bodyAnim_ = nullptr;
  Animation* pathAnim_ = nullptr;
};

// --- every indexed clip, in its model, with its wrap mode ------------------------------------

struct ModelClips {
  const char* model;
  std::vector<std::string> clips;
  std::set<std::string> loops;  // the rest play once
};

template <size_t N>
std::vector<std::string> names(const std::array<std::string_view, N>& table) {
  std::vector<std::string> out;
  for (std::string_view name : table) out.emplace_back(name);
  return out;
}

std::vector<ModelClips> indexedClips() {
  const std::vector<std::string> runner = {"RUN", "CANCEL_RUN", "CREASE_BAT", "RUNNER_STAND", "RUNNER_RUNUP",
                                           "BATSMAN_ENTER_GROUND_TYPE_1", "BATSMAN_ENTER_GROUND_TYPE_2"};
  return {
      // Every striker state with a role: all values before NONE.
      {"Prefabs/Characters/Batsman", names(enumNames<BATSMAN_STATES, size_t(BATSMAN_STATES::NONE)>()),
       {"IDLE_TAP", "IDLE_STAND", "RUN", "RUNNER_STAND", "EXIT_GROUND"}},
      {"Prefabs/Characters/Runner", runner, {"RUN", "RUNNER_STAND"}},
      {"Prefabs/Characters/Bowler", names(kBowlerClipNames),
       {"IDLE", "RUNCYCLE", "WALKCYCLE", "SPIN_RUNCYCLE", "SPIN_WALKCYCLE", "BOWLER_RETURN_BACK"}},
      {"Prefabs/Characters/Fielder", names(enumNames<FIELDER_STATES, enumCount<FIELDER_STATES>>()),
       {"IDLE", "MOVE_TOWARDS_BALL", "WALK", "WAIT_FOR_BALL_TO_COME_CLOSE"}},
      {"Prefabs/Characters/WicketKeeper", names(enumNames<WICKET_KEEPER_STATES, enumCount<WICKET_KEEPER_STATES>>()),
       {"IDLE", "GET_READY", "RUN_TOWARDS_STUMP"}},
      {"Prefabs/Characters/Umpire", names(enumNames<UMPIRE_DECISION, size_t(UMPIRE_DECISION::NONE)>()), {"IDLE"}},
      {"Toss/Toss - Umpire", {"TOSS"}, {}},
      {"Toss/Toss - Player_Captain", {"WATCH"}, {"WATCH"}},
      {"Toss/Toss -Opponent_Captain", {"WATCH"}, {"WATCH"}},
  };
}

TEST(CharacterClips, EveryIndexedClipIsInItsModelWithItsWrapMode) {
  for (const ModelClips& m : indexedClips()) {
    SCOPED_TRACE(m.model);
    const auto asset = loadModel(m.model);
    ASSERT_TRUE(asset) << "build the assets target first";
    for (const std::string& name : m.clips) {
      SCOPED_TRACE(name);
      const ClipData* clip = asset->findClip(name);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->wrap, m.loops.count(name) ? WrapMode::Loop : WrapMode::Once);
      EXPECT_GT(clip->length, 0.2f);
      // Every track plays: the engine's clip keeps them all.
      const auto playable = AnimationClip::fromModel(*asset, *clip);
      ASSERT_TRUE(playable);
      EXPECT_EQ(playable->curves().size(), clip->tracks.size());
    }
  }
}

TEST(CharacterKits, PlayersWearTheKitAndPropsMaterialsTheGameDresses) {
  // The game swaps the team pictures on these materials by name; the models carry a side's
  // kit so they read on their own.
  struct Row {
    const char* model;
    std::vector<std::string> materials;
  };
  const Row rows[] = {
      {"Prefabs/Characters/Batsman", {"Kit", "Props", "HelmetProps", "ShirtName"}},
      {"Prefabs/Characters/Runner", {"Kit", "Props", "HelmetProps", "ShirtName"}},
      {"Prefabs/Characters/Bowler", {"Kit", "Props", "ShirtName"}},
      {"Prefabs/Characters/Fielder", {"Kit", "Props", "ShirtName"}},
      {"Prefabs/Characters/WicketKeeper", {"Kit", "Props", "HelmetProps", "ShirtName"}},
      {"Prefabs/Characters/Umpire", {"Cricket_Umpire_01"}},
      {"Toss/Toss - Umpire", {"Cricket_Umpire_01"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    const auto asset = loadModel(r.model);
    ASSERT_TRUE(asset);
    for (const std::string& name : r.materials) {
      SCOPED_TRACE(name);
      int index = -1;
      for (size_t i = 0; i < asset->materials.size(); ++i)
        if (asset->materials[i].name == name) index = int(i);
      ASSERT_GE(index, 0);
      const int image = asset->materials[size_t(index)].baseColorTexture;
      ASSERT_GE(image, 0);
      // The names are the game's file by name; the model holds only their cloth's colour.
      if (name != "ShirtName") EXPECT_EQ(asset->images[size_t(image)].width, 512);
      else EXPECT_EQ(asset->images[size_t(image)].name.rfind("TEXTURES/CricketTeamTextures/Names/", 0), 0u);
      // Some part wears it.
      bool worn = false;
      for (const MeshData& m : asset->meshes)
        for (const Primitive& p : m.primitives) worn |= p.material == index && !p.indices.empty() && !p.uvs.empty();
      EXPECT_TRUE(worn);
    }
  }
}

TEST(CharacterClips, UmpireSignalsFollowTheDecisionOrder) {
  // The umpire's list is indexed by decision value: entry n must be decision n's signal.
  const auto asset = loadModel("Prefabs/Characters/Umpire");
  ASSERT_TRUE(asset);
  ASSERT_GE(asset->clips.size(), size_t(UMPIRE_DECISION::NONE));
  for (int d = 0; d < int(UMPIRE_DECISION::NONE); ++d)
    EXPECT_EQ(asset->clips[size_t(d)].name, enumName(UMPIRE_DECISION(d)));
}

TEST(CharacterClips, NoPartSinksIntoTheTurf) {
  // Feet planted, dives on the grass, never through it: every part's origin stays above the
  // ground (the ankles stand 0.15 up) at every tenth of every clip.
  for (const ModelClips& m : indexedClips()) {
    Character c(m.model);
    ASSERT_TRUE(c.ok()) << m.model;
    for (const std::string& clip : m.clips) {
      const float length = c.asset().findClip(clip)->length;
      for (int i = 0; i <= 10; ++i) {
        c.pose(clip, length * float(i) / 10);
        for (const std::string& node : c.nodeNames()) {
          if (node.rfind("Collider - ", 0) == 0) continue;
          EXPECT_GT(c.where(node).y, -0.05f) << m.model << " " << clip << " at " << i << "/10: " << node;
        }
      }
    }
  }
}

TEST(CharacterClips, TheLeftHandersBodyIsTheMirrorWoundTheOtherWay) {
  // A left-hander is the right-hander scaled by -1 in z, which turns faces inside out; each part
  // names a twin mesh with every triangle wound the other way.
  const auto asset = loadModel("Prefabs/Characters/Batsman");
  ASSERT_TRUE(asset);
  std::set<std::string> parts;
  for (const NodeData& n : asset->nodes) {
    if (n.mesh < 0) continue;
    parts.insert(n.name);
    SCOPED_TRACE(n.name);
    const auto j = nlohmann::json::parse(n.extras, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("flipMesh"));
    const int twin = j["flipMesh"].get<int>();
    ASSERT_GE(twin, 0);
    ASSERT_LT(size_t(twin), asset->meshes.size());
    const MeshData& a = asset->meshes[size_t(n.mesh)];
    const MeshData& b = asset->meshes[size_t(twin)];
    EXPECT_EQ(b.name, a.name + "_LH");
    ASSERT_EQ(a.primitives.size(), b.primitives.size());
    for (size_t p = 0; p < a.primitives.size(); ++p) {
      const auto& ia = a.primitives[p].indices;
      const auto& ib = b.primitives[p].indices;
      ASSERT_EQ(ia.size(), ib.size());
      for (size_t k = 0; k + 2 < ia.size(); k += 3) {
        EXPECT_EQ(ia[k], ib[k]);
        EXPECT_EQ(ia[k + 1], ib[k + 2]);
        EXPECT_EQ(ia[k + 2], ib[k + 1]);
      }
    }
  }
  // The skinned body, the helmet on the head and the bat, each with its twin.
  for (const char* part : {"Body", "Head", "Bat"}) EXPECT_TRUE(parts.count(part)) << part;
}

TEST(CharacterKits, EveryPartHasAFarLevelWithFewerFacesForItAndItsTwin) {
  // The renderer draws a far figure from each node's "lod" pairs; the left-hander's twin meshes
  // need theirs too, or he would draw inside out far off.
  auto triangles = [](const MeshData& m) {
    size_t n = 0;
    for (const Primitive& p : m.primitives) n += p.indices.size() / 3;
    return n;
  };
  for (const char* model : {"Prefabs/Characters/Batsman", "Prefabs/Characters/Runner", "Prefabs/Characters/Bowler",
                            "Prefabs/Characters/Fielder", "Prefabs/Characters/WicketKeeper", "Prefabs/Characters/Umpire",
                            "Toss/Toss - Umpire", "Toss/Toss - Player_Captain"}) {
    SCOPED_TRACE(model);
    const auto asset = loadModel(model);
    ASSERT_TRUE(asset);
    size_t nearFaces = 0, farFaces = 0;
    for (const NodeData& n : asset->nodes) {
      if (n.mesh < 0 || n.name == "Coin") continue;
      SCOPED_TRACE(n.name);
      const auto j = nlohmann::json::parse(n.extras, nullptr, false);
      ASSERT_TRUE(j.is_object() && j.contains("lod"));
      std::set<int> nears;
      for (const auto& pair : j["lod"]) {
        const int a = pair[0].get<int>(), b = pair[1].get<int>();
        ASSERT_TRUE(a >= 0 && b >= 0 && size_t(a) < asset->meshes.size() && size_t(b) < asset->meshes.size());
        EXPECT_LT(triangles(asset->meshes[size_t(b)]), triangles(asset->meshes[size_t(a)]));
        nears.insert(a);
        if (a == n.mesh) nearFaces += triangles(asset->meshes[size_t(a)]), farFaces += triangles(asset->meshes[size_t(b)]);
      }
      EXPECT_TRUE(nears.count(n.mesh));
      if (j.contains("flipMesh")) {
        EXPECT_TRUE(nears.count(j["flipMesh"].get<int>()));
      }
    }
    // Far off a figure costs well under half.
    EXPECT_LT(farFaces * 2, nearFaces);
  }
}

TEST(CharacterKits, EachPlayersBackShowsTheFirstNameCellReadingRightInTheMirrorToo) {
  // The game moves a player's name onto his cell by the grid the body's extras give, so every
  // shirt's name patch must sit in the first cell, on his back between the waist and the
  // shoulders; the left-hander's twin turns the cell over so the name is not read backwards.
  for (const char* model : {"Prefabs/Characters/Batsman", "Prefabs/Characters/Runner", "Prefabs/Characters/Bowler",
                            "Prefabs/Characters/Fielder", "Prefabs/Characters/WicketKeeper", "Toss/Toss - Player_Captain"}) {
    SCOPED_TRACE(model);
    const auto asset = loadModel(model);
    ASSERT_TRUE(asset);
    const int body = asset->findNode("Body");
    ASSERT_GE(body, 0);
    const NodeData& node = asset->nodes[size_t(body)];
    const auto extras = nlohmann::json::parse(node.extras, nullptr, false);
    ASSERT_TRUE(extras.is_object() && extras.contains("shirtNames"));
    const float cellW = 1.0f / extras["shirtNames"][0].get<float>(), cellH = 1.0f / extras["shirtNames"][1].get<float>();
    int names = -1;
    for (size_t i = 0; i < asset->materials.size(); ++i)
      if (asset->materials[i].name == "ShirtName") names = int(i);
    ASSERT_GE(names, 0);
    auto patchOf = [&](int mesh) -> const Primitive* {
      for (const Primitive& p : asset->meshes[size_t(mesh)].primitives)
        if (p.material == names) return &p;
      return nullptr;
    };
    const Primitive* patch = patchOf(node.mesh);
    ASSERT_TRUE(patch);
    ASSERT_FALSE(patch->indices.empty());
    ASSERT_EQ(patch->uvs.size(), patch->positions.size());
    for (size_t i = 0; i < patch->positions.size(); ++i) {
      const vec3 at = patch->positions[i];
      const vec2 uv = patch->uvs[i];
      EXPECT_TRUE(uv.x >= 0 && uv.x <= cellW && uv.y >= 1 - cellH && uv.y <= 1) << uv.x << " " << uv.y;
      EXPECT_LT(at.z, -0.1f);  // his back: the face looks along +z
      EXPECT_TRUE(at.y > 2.5f && at.y < 4.5f) << at.y;
    }
    if (const auto flip = nlohmann::json::parse(node.extras, nullptr, false).value("flipMesh", -1); flip >= 0) {
      const Primitive* twin = patchOf(flip);
      ASSERT_TRUE(twin);
      ASSERT_EQ(twin->uvs.size(), patch->uvs.size());
      for (size_t i = 0; i < twin->uvs.size(); ++i) {
        EXPECT_NEAR(twin->uvs[i].x, cellW - patch->uvs[i].x, 1e-5f);
        EXPECT_NEAR(twin->uvs[i].y, patch->uvs[i].y, 1e-6f);
      }
    }
  }
}

// --- strokes: the bat meets its collider at animationLength ----------------------------------

TEST(StrokeContact, TheBatReachesEachColliderAtItsAnimationLength) {
  Character bat("Prefabs/Characters/Batsman");
  ASSERT_TRUE(bat.ok()) << "build the assets target first";
  for (const StrokeTiming& t : kStrokeTimings) {
    const std::string name(enumName(t.stroke));
    SCOPED_TRACE(name);
    GameObject* collider = bat.find("Collider - " + name);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->tag(), "Bat");
    // Relative to the batsman: the volume hangs off the model's root, not a moving part.
    EXPECT_EQ(collider->transform().parent(), &bat.object().transform().children().front()->gameObject().transform());
    auto* extras = collider->getComponent<NodeExtras>();
    ASSERT_NE(extras, nullptr);
    const auto j = nlohmann::json::parse(extras->json);
    const vec3 half = vec3(j["box"]["size"][0].get<float>(), j["box"]["size"][1].get<float>(),
                           j["box"]["size"][2].get<float>()) * 0.5f;
    EXPECT_TRUE(j["trigger"].get<bool>());
    EXPECT_EQ(j["entry"].get<int>(), t.collider);
    const vec3 centre = bat.where("Collider - " + name);

    const ClipData* clip = bat.asset().findClip(name);
    ASSERT_NE(clip, nullptr);
    auto inside = [&](vec3 p) {
      const vec3 d = glm::abs(p - centre);
      return d.x <= half.x && d.y <= half.y && d.z <= half.z;
    };
    bat.poseNormalised(name, t.animationLength);  // as the stroke handler scrubs it
    const vec3 contact = bat.where("pos");
    EXPECT_TRUE(inside(contact)) << "contact " << contact.x << ", " << contact.y << ", " << contact.z;
    EXPECT_LT(glm::length(contact - centre), 0.05f);
    // The stroke swings into the volume: in the backlift the bat is well away from it.
    EXPECT_FALSE(inside(bat.at(name, 0.45f * t.animationLength * clip->length, "pos")));
    // Each stroke has its recovery clip.
    EXPECT_NE(bat.asset().findClip(enumName(t.recovery)), nullptr);
  }
}

TEST(StrokeContact, TheSceneBuildsTheSameVolumesFromTheSceneData) {
  // Scenes/BatsmanColliders.json hangs the sixteen volumes under the striker through the
  // scene builder: real trigger boxes tagged "Bat", and the bat's contact point at each
  // stroke's animationLength lies inside its own box.
  Character bat("Prefabs/Characters/Batsman");
  ASSERT_TRUE(bat.ok());
  const auto data = game::SceneData::load(std::string(CREASE_ASSETS) + "/Scenes/BatsmanColliders.json");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->objects.size(), kStrokeTimings.size() + 1);  // and his body
  GameObject& holder = bat.engine().world.create("Striker colliders", &bat.object().transform());
  for (const auto& def : data->objects) game::buildObject(bat.engine().world, bat.engine().resources, def, &holder.transform());
  for (const StrokeTiming& t : kStrokeTimings) {
    const std::string name(enumName(t.stroke));
    SCOPED_TRACE(name);
    GameObject* built = Character::findIn(holder.transform(), "Collider - " + name);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->tag(), "Bat");
    auto* box = built->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    bat.poseNormalised(name, t.animationLength);
    const vec3 local = vec3(built->transform().worldToLocal() * vec4(bat.find("pos")->transform().position(), 1));
    const vec3 d = glm::abs(local - box->center());
    EXPECT_TRUE(d.x <= box->size().x / 2 && d.y <= box->size().y / 2 && d.z <= box->size().z / 2);
    // The model's own node carries the same place.
    EXPECT_LT(glm::length(bat.where("Collider - " + name) - vec3(built->transform().localPosition())), 1e-4f);
  }
  // His body: a solid box tagged for the ball's contacts, round his feet and shins in the
  // stance, and all of it to leg of the stumps' line as he takes guard (his +z is the off
  // side; guard 0.5 to leg, the stumps' box 0.65 either side of middle, the ball 0.2).
  GameObject* body = Character::findIn(holder.transform(), "Collider - Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->tag(), "BatsMan");
  auto* box = body->getComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isTrigger());
  const vec3 centre = vec3(body->transform().localPosition()) + box->center();
  EXPECT_NEAR(centre.y - box->size().y / 2, 0.0f, 1e-3f);  // from the ground up
  EXPECT_GT(box->size().y, 2.0f);                           // past his knees
  EXPECT_LE(centre.z + box->size().z / 2, 0.5f - 0.65f - 0.2f + 1e-3f);
  bat.poseNormalised("IDLE_TAP", 0);
  for (const char* foot : {"Foot_L", "Foot_R"}) {
    const vec3 f = bat.where(foot);
    EXPECT_LE(std::abs(f.x - centre.x), box->size().x / 2) << foot;
  }
}

TEST(StrokeContact, BothHandsHoldTheHandleThroughEveryStroke) {
  // Arms that can not reach the bat would leave it floating: at every tenth of each stroke the
  // wrists sit on the handle's line, within a fist of it.
  Character bat("Prefabs/Characters/Batsman");
  ASSERT_TRUE(bat.ok());
  for (const StrokeTiming& t : kStrokeTimings) {
    const std::string name(enumName(t.stroke));
    for (int i = 0; i <= 10; ++i) {
      bat.poseNormalised(name, float(i) / 10);
      const Transform& b = bat.find("Bat")->transform();
      const vec3 top = b.position();
      const vec3 dir = glm::normalize(vec3(b.localToWorld() * vec4(0, -1, 0, 0)));
      for (const char* hand : {"Hand_L", "Hand_R"}) {
        const vec3 w = bat.find(hand)->transform().position() - top;
        const float along = glm::dot(w, dir);
        const float off = glm::length(w - along * dir);
        EXPECT_LT(off, 0.25f) << name << " at " << i << "/10: " << hand;
        EXPECT_GT(along, -0.5f) << name << " at " << i << "/10: " << hand;
        EXPECT_LT(along, 0.9f) << name << " at " << i << "/10: " << hand;
      }
    }
  }
}

TEST(StrokeContact, StrokesMeetTheBallWhereTheyAimIt) {
  // The batsman faces +z with the bowler on -x: drives are met in front of him towards the
  // bowler, the hook and pull at head and chest height, cuts on the off side (+z).
  Character bat("Prefabs/Characters/Batsman");
  ASSERT_TRUE(bat.ok());
  struct Row {
    BATSMAN_STATES stroke;
    float minY, maxY;
    float maxX;  // at least this far towards the bowler (x below it)
  };
  const Row rows[] = {
      {BATSMAN_STATES::STRAIGHT_DRIVE, 0.4f, 1.6f, -1.0f},
      {BATSMAN_STATES::COVER_DRIVE, 0.4f, 1.6f, -0.8f},
      {BATSMAN_STATES::HOOK, 4.0f, 5.5f, 0.5f},
      {BATSMAN_STATES::PULL, 2.8f, 4.2f, 0.5f},
      {BATSMAN_STATES::HOOK_BOUNCE, 4.8f, 6.0f, 0.5f},
      {BATSMAN_STATES::SQUARE_CUT, 1.8f, 3.2f, 0.5f},
  };
  for (const Row& r : rows) {
    const std::string name(enumName(r.stroke));
    SCOPED_TRACE(name);
    const vec3 c = bat.where("Collider - " + name);
    EXPECT_GE(c.y, r.minY);
    EXPECT_LE(c.y, r.maxY);
    EXPECT_LT(c.x, r.maxX);
  }
  EXPECT_GT(bat.where("Collider - SQUARE_CUT").z, 1.0f);  // square on the off side
  EXPECT_LT(bat.where("Collider - PULL").z, -0.5f);       // round on the leg side
}

// --- the bowler: run-up to the crease, delivery stride, release ------------------------------

class Recorder : public Component {
 public:
  void OnAnimationEvent(const AnimationEvent& e) override {
    names.push_back(e.name);
    ints.push_back(e.intParameter);
    zAt.push_back(gameObject().transform().position().z);
  }
  std::vector<std::string> names;
  std::vector<int> ints;
  std::vector<float> zAt;
};

TEST(BowlerRunUp, EachPathEndsOnTheCreaseAfterTheDeliveryStrideEvent) {
  struct Row {
    int index;
    bool spin;
    bool leftOfWicket;
  };
  for (const Row r : {Row{11, false, true}, Row{12, true, true}, Row{13, false, false}, Row{14, true, false}}) {
    const std::string name(kBowlerClipNames[size_t(r.index)]);
    SCOPED_TRACE(name);
    Character bowler("Prefabs/Characters/Bowler");
    ASSERT_TRUE(bowler.ok());
    auto& rec = bowler.object().addComponent<Recorder>();
    auto clip = AnimationClip::fromModel(bowler.asset(), name);
    ASSERT_TRUE(clip);
    Animation& path = bowler.pathAnim();
    path.addClip(clip, name);
    path.Play(name);
    path.Sample();
    const vec3 start = bowler.object().transform().position();
    // Play it through on the engine, as the game does, a frame at a time.
    for (int frame = 0; frame < 600 && path.IsPlaying(name); ++frame) bowler.engine().tick(16667);
    EXPECT_FALSE(path.IsPlaying(name));
    const vec3 end = bowler.object().transform().position();
    EXPECT_NEAR(end.z, kBowlingCreaseZ, 0.05f);
    EXPECT_LT(start.z, kBowlingCreaseZ - 10);  // a real run from behind the crease
    EXPECT_EQ(end.x < 0, r.leftOfWicket);
    EXPECT_LT(std::abs(end.x), 2.0f);  // close to the stumps
    ASSERT_EQ(rec.names.size(), 1u);
    EXPECT_EQ(rec.names[0], kDeliveryStrideEvent);
    EXPECT_EQ(rec.ints[0], int(BOWLER_STATES::THROWBALL));
    EXPECT_LT(rec.zAt[0], kBowlingCreaseZ - 1);  // still short of the crease at the stride
    // The stride begins early enough that the release comes as the path reaches the crease.
    ASSERT_EQ(clip->events().size(), 1u);
    const float stride = clip->events()[0].time;
    EXPECT_LT(stride, clip->length());
    EXPECT_NEAR(clip->length() - stride, r.spin ? kSpinReleaseDelay : kPaceReleaseDelay, 0.02f);
  }
}

TEST(BowlerRelease, TheBallIsHighInTheHandAtTheReleaseDelay) {
  Character bowler("Prefabs/Characters/Bowler");
  ASSERT_TRUE(bowler.ok());
  for (const auto& [clip, release] : {std::pair{"THROWBALL", kPaceReleaseDelay}, std::pair{"SPIN_THROWBALL", kSpinReleaseDelay}}) {
    SCOPED_TRACE(clip);
    const vec3 ball = bowler.at(clip, release, "BallReleasePosition");
    const vec3 head = bowler.where("Head");
    EXPECT_GT(ball.y, 5.6f);  // above the head, an arm's length over the shoulder
    EXPECT_LT(ball.y, 7.2f);
    EXPECT_GT(ball.y, head.y + 0.6f);
    EXPECT_LT(std::abs(ball.x), 1.5f);  // over the shoulder, not slung round
    // The release is the top of the arm's swing.
    const float length = bowler.asset().findClip(clip)->length;
    float highest = 0;
    for (float t = 0; t <= length; t += 0.02f) highest = std::max(highest, bowler.at(clip, t, "BallReleasePosition").y);
    EXPECT_GT(ball.y, highest - 0.3f);
    // And the hand is low before and after: a real swing, not a held pose.
    EXPECT_LT(bowler.at(clip, release + 0.3f, "BallReleasePosition").y, ball.y - 1.5f);
  }
}

// --- runs: the planted foot keeps pace with the ground ------------------------------------

// How fast a foot on the turf goes back under him, units a second of clip time: the median
// over the samples where the foot is at its lowest.
float plantedFootSpeed(Character& c, const std::string& clip, const char* foot) {
  const float length = c.asset().findClip(clip)->length;
  const int n = 400;
  std::vector<vec3> at;
  float low = 1e9f;
  for (int i = 0; i <= n; ++i) {
    at.push_back(c.at(clip, length * float(i) / float(n), foot));
    low = std::min(low, at.back().y);
  }
  std::vector<float> speeds;
  for (int i = 0; i < n; ++i)
    if (at[size_t(i)].y < low + 0.01f && at[size_t(i) + 1].y < low + 0.01f)
      speeds.push_back(-(at[size_t(i) + 1].z - at[size_t(i)].z) / (length / float(n)));
  if (speeds.empty()) return 0;
  std::sort(speeds.begin(), speeds.end());
  return speeds[speeds.size() / 2];
}

// The run-up path's fastest stretch, units a second.
float pathCruiseSpeed(Character& c, const std::string& clip) {
  auto path = AnimationClip::fromModel(c.asset(), clip);
  Animation& a = c.pathAnim();
  a.addClip(path, clip);
  a.Play(clip);
  float best = 0, lastZ = 0;
  const int n = 200;
  for (int i = 0; i <= n; ++i) {
    a[clip].setTime(path->length() * float(i) / float(n));
    a.Sample();
    const float z = c.object().transform().position().z;
    if (i > 0) best = std::max(best, (z - lastZ) / (path->length() / float(n)));
    lastZ = z;
  }
  return best;
}

TEST(Runs, APlantedFootGoesBackAsFastAsTheGroundPassesUnderHim) {
  struct Row {
    const char* model;
    const char* clip;
    float groundSpeed;  // units a second, as the game moves him; 0: the run-up path's
    float playback;     // the clip's speed while he runs
    float tolerance;    // share of the ground speed the foot may slip
  };
  const Row rows[] = {
      {"Fielder", "MOVE_TOWARDS_BALL", fielding::kChaseRunSpeed, fielding::kChaseClipSpeed, 0.05f},
      {"Fielder", "WALK", fielding::kWalkSpeed, 1, 0.05f},
      {"WicketKeeper", "RUN_TOWARDS_STUMP", keeping::kRunSpeed, 1, 0.05f},
      {"Bowler", "RUNCYCLE", 0, 1, 0.05f},
      {"Bowler", "SPIN_RUNCYCLE", 0, 1, 0.05f},
      // One clip for both sides' batsmen, who run at different speeds.
      {"Batsman", "RUN", Runner::kPlayerRunSpeed, 1, 0.15f},
      {"Batsman", "RUN", Runner::kComputerRunSpeed, 1, 0.15f},
      {"Runner", "RUN", Runner::kPlayerRunSpeed, 1, 0.15f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.model) + " " + r.clip);
    Character c(std::string("Prefabs/Characters/") + r.model);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.asset().findClip(r.clip));
    float ground = r.groundSpeed;
    if (ground == 0) {
      Character path("Prefabs/Characters/Bowler");
      ground = pathCruiseSpeed(path, std::string(r.clip).rfind("SPIN", 0) == 0 ? "BOWLER_SPIN_RUN" : "BOWLER_FAST_RUN");
    }
    ASSERT_GT(ground, 1.0f);
    for (const char* foot : {"Foot_L", "Foot_R"}) {
      SCOPED_TRACE(foot);
      EXPECT_NEAR(plantedFootSpeed(c, r.clip, foot) * r.playback, ground, ground * r.tolerance);
    }
  }
}

// --- fielders and keeper: the moments their rules use ------------------------------------------

TEST(FieldingMoments, PoseAtEachTimeTheRulesUse) {
  enum class Check { HandAtTurf, ThrowHandUp, UnderArmHandForward, HandsTogether, ArmsUp, GlovesAtStumps };
  struct Row {
    const char* model;
    std::string_view clip;
    float normalised;
    Check check;
  };
  const Row rows[] = {
      {"Fielder", "PICK_AND_THROW_TOWARD_WICKET_KEEPER", kThrowPickUp, Check::HandAtTurf},
      {"Fielder", "PICK_AND_THROW_TOWARD_WICKET_KEEPER", kThrowRelease, Check::ThrowHandUp},
      {"Fielder", "PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR", kThrowNearPickUp, Check::HandAtTurf},
      {"Fielder", "PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR", kThrowNearRelease, Check::ThrowHandUp},
      {"Fielder", "UNDER_ARM_THROW", kUnderArmPickUp, Check::HandAtTurf},
      {"Fielder", "UNDER_ARM_THROW", kUnderArmRelease, Check::UnderArmHandForward},
      {"Fielder", "CATCH_BOWLER", kCatchBowlerTime, Check::HandsTogether},
      {"Fielder", "CATCH_MID", kCatchMidTime, Check::HandsTogether},
      {"Fielder", "APPEAL", kAppealEffectTime, Check::ArmsUp},
      {"WicketKeeper", "STUMP_RIGHT", kStumpBreakTime, Check::GlovesAtStumps},
      {"WicketKeeper", "STUMP_LEFT", kStumpBreakTime, Check::GlovesAtStumps},
      {"WicketKeeper", "CATCH_RIGHT", 1.0f, Check::HandsTogether},
      {"WicketKeeper", "APPEAL", 0.4f, Check::ArmsUp},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.model) + " " + std::string(r.clip));
    Character c(std::string("Prefabs/Characters/") + r.model);
    ASSERT_TRUE(c.ok());
    const std::string clip(r.clip);
    const float seconds = r.normalised * c.asset().findClip(clip)->length;
    c.pose(clip, seconds);
    const vec3 left = c.where("Hand_L"), right = c.where("Hand_R"), head = c.where("Head");
    switch (r.check) {
      case Check::HandAtTurf: EXPECT_LT(right.y, 1.2f); break;
      case Check::ThrowHandUp: EXPECT_GT(right.y, head.y - 0.5f); EXPECT_GT(right.z, 0.5f); break;  // shoulder high or over
      case Check::UnderArmHandForward: EXPECT_LT(right.y, 3.5f); EXPECT_GT(right.z, 1.2f); break;
      case Check::HandsTogether: EXPECT_LT(glm::length(left - right), 0.7f); EXPECT_GT(right.z, 0.3f); break;
      case Check::ArmsUp: EXPECT_GT(left.y, head.y); EXPECT_GT(right.y, head.y); break;
      case Check::GlovesAtStumps:
        // The stumps stand 2.1 tall in front of him: gloves low and forward.
        EXPECT_LT(right.y, 2.2f);
        EXPECT_GT(right.z, 1.0f);
        EXPECT_LT(std::abs(right.x), 0.8f);
        break;
    }
  }
}

}  // namespace
