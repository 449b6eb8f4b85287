// The generated grounds and the match scene's layout: every name and tag the actors look up,
// the extents their rules assume, the field layouts and the cameras' clips.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "presentation/CrowdMood.h"
#include "scenes/SceneData.h"
#include "support/LogCapture.h"

namespace {

using namespace crease;
using game::SceneData;

// The pitch runs along z with the origin midway between the two sets of stumps, so the striker's
// stumps stand at +29.46 and the far end is -29.46.
constexpr float kStumpZ = 29.46f;
// The test parameter indexes this list and its order matters: the last test expects one stand
// fewer at index 2 and the sunny sky at index 0.
constexpr const char* kGrounds[] = {"BRIT OVAL", "EDGBASTON", "SWALEC"};

// Builds one ground per test in a fresh headless engine: the stadium first, then the objects of
// the InGame scene data, then a clone of the striker's stumps. The tests look objects up by name
// or tag, as the actors do, and measure them in world space. No frame runs, so a pose changes only
// where a test samples an animation itself.
class GroundScene : public ::testing::TestWithParam<int> {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests may use data without
  // checking it again. The pointers to the stadium and the stumps are not checked here.
  void SetUp() override {
    log::setQuiet(true);
    EngineConfig c;
    c.mode = RunMode::Headless;
    c.assetsDir = CREASE_ASSETS;
    engine = std::make_unique<Engine>(c);
    // Headless mode does not bring the render system by itself in this fixture; the sky check
    // needs one to apply a sky to.
    render = &engine->addSystem<RenderSystem>(*engine);
    data = engine->resources.load<SceneData>("Scenes/InGame");
    ASSERT_TRUE(data) << "run the assets target first";
    ground = kGrounds[GetParam()];
    stadium = game::buildStadium(world(), engine->resources, ground);
    game::buildSceneObjects(world(), engine->resources, *data);
    // The clone is named "Stumps_Batsman(Clone)", and the name test counts it under that full
    // name.
    stumps = world().instantiate("Stumps_Batsman");
  }
  World& world() { return engine->world; }

  // Walks the whole object list instead of calling find, because find returns a single object and
  // would hide a duplicate.
  int countNamed(std::string_view name) {
    int n = 0;
    for (const auto& o : world().objects()) n += o->name() == name;
    return n;
  }
  // The world-space box of a box volume.
  static std::pair<vec3, vec3> extent(GameObject& o) {
    // The object must carry a BoxCollider; the pointer is used without a check.
    auto* b = o.getComponent<BoxCollider>();
    const vec3 c = o.transform().transformPoint(b->center());
    // The centre goes through the full transform, but the half-size takes only the scale, so the
    // box is exact for volumes aligned with the world axes. A size of 2 under a scale of 3 reaches
    // 3 units to each side of the centre.
    const vec3 h = b->size() * o.transform().lossyScale() * 0.5f;
    return {c - h, c + h};
  }

  // Declared first so that it is destroyed last: the scene data is released while the engine still
  // exists, and the raw pointers below refer to things that live in the engine.
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
  std::shared_ptr<SceneData> data;
  std::string ground;
  GameObject* stadium = nullptr;
  GameObject* stumps = nullptr;
};

// A missing name counts 0 and a doubled one counts 2, so both fail. The checks are EXPECTs, so one
// run lists every bad name of a ground.
TEST_P(GroundScene, EveryNameTheActorsLookUpIsThereOnce) {
  const char* names[] = {
      "Ball", "BallShadow", "Accuracy_Ball", "Ball_Cursor", "FireBallHitPoint", "Swipe_Direction_Indicator",
      "Swipe", "PitchCollider", "AccuracyZone", "Fielder_DeadZone", "cameraDeadZone", "CameraBoundary",
      "CreaseLine_WK", "CreaseLine_Umpire", "BatsManEnterPosition", "RunnerEnterPosition", "ExitPosition",
      "RunPosition 0", "RunPosition 1", "RunPosition 2", "RunPosition 3", "FastBowlerPos", "SpinBowlerPos",
      "BallReleasePosition", "ReturnBackLeftPosition", "ReturnBackRightPosition", "IdlePosition",
      "RightSidePosition", "LeftSidePosition", "RH_StumpingPosition", "LH_StumpingPosition", "StumpPosition",
      "Wk_Body", "WK_catchPos", "WK_LeftSide", "WK_RightSide", "Stumps_Batsman(Clone)",
      // cameras
      "Main Camera", "EntireGroundViewCamera", "UmpireDecisionCamera", "WK_RH_StumpingCamera",
      "WK_LH_StumpingCamera", "DissapointCamera", "ExitCamera", "TossCamera", "ShotAccuracyCamera",
      "BatsmanEnteringCamera", "BowlerReturnBackCamera", "CheerGirlsCamera", "FieldViewCamera",
      "BatsManRunningCamera"};
  for (const char* n : names) EXPECT_EQ(countNamed(n), 1) << "name " << n;
  // Twenty layouts: 1 to 10 for left-handers and 11 to 20 for right-handers, as the mirror check
  // in the layout test pairs them.
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(countNamed("Fielding - Type" + std::to_string(i)), 1) << i;
}

// Counts each tag against an inclusive range. Equal bounds demand an exact number, while an upper
// bound of 99 or 999 leaves the minimum as the real rule.
TEST_P(GroundScene, TagsComeInTheCountsTheRulesNeed) {
  struct Row {
    const char* tag;
    size_t min, max;
  };
  // The ten "Fielder_Body" objects include the bowler's twin, which is why the layout test expects
  // nine spots in each layout.
  const Row rows[] = {
      {"Stadium", 1, 1}, {"Ball", 1, 1}, {"Ball_Cursor", 1, 1}, {"AccuracyZone", 1, 1}, {"Fielder_DeadZone", 1, 1},
      {"cameraDeadZone", 1, 1}, {"CameraBoundary", 1, 1}, {"Wide", 2, 2}, {"Stumps", 1, 1}, {"Wk_Body", 1, 1},
      {"WK_catchPos", 1, 1}, {"WK_LeftSide", 1, 1}, {"WK_RightSide", 1, 1}, {"CreasePoint", 2, 2},
      {"CreaseLine_WK", 1, 1}, {"CreaseLine_Umpire", 1, 1}, {"CreaseEnd", 2, 2}, {"RH_BatsMan_idle_Pos", 1, 1},
      {"LH_BatsMan_idle_Pos", 1, 1}, {"MainCamera", 1, 1}, {"StadiumCamera", 6, 99}, {"sideCamera", 4, 99},
      {"StadiumBoundary", 24, 999}, {"Ground", 1, 9}, {"Fielder_Body", 10, 10}, {"NearPointToBall", 10, 10},
  };
  for (const Row& r : rows) {
    const size_t n = world().findAllWithTag(r.tag, true).size();
    EXPECT_GE(n, r.min) << r.tag;
    EXPECT_LE(n, r.max) << r.tag;
  }
}

// Checks the twenty layouts in three passes: each spot's place on the field, the left and right
// mirror, and how many fielders stand deep. The first pass also asserts the spot counts on which
// the second pass's indexing rests.
TEST_P(GroundScene, FieldLayoutsHoldOneSpotPerFielderInsideTheRope) {
  const size_t fielders = world().findAllWithTag("Fielder_Body", true).size();
  // A missing value reads as 0 and so fails the assertion below. The spots themselves are measured
  // against the boundary volumes, not against this number.
  const float rope = data->value("boundaryRadius", 0);
  ASSERT_GT(rope, 150);
  // The nearest point of the boundary volumes: every spot must lie well inside it.
  float nearestRope = 1e9f;
  // Keeps the smallest distance from the origin to a volume's near face, taking the box's z size
  // as its thickness towards the centre. A volume centred 200 units out with a z size of 4 gives
  // 198, so spots would have to lie within 190.
  for (GameObject* b : world().findAllWithTag("StadiumBoundary", true)) {
    const vec3 p = b->transform().position();
    nearestRope = std::min(nearestRope, std::hypot(p.x, p.z) - b->getComponent<BoxCollider>()->size().z * 0.5f);
  }
  for (int n = 1; n <= 20; ++n) {
    // An ASSERT, because the children are read through this pointer straight away.
    GameObject* layout = world().find("Fielding - Type" + std::to_string(n), true);
    ASSERT_TRUE(layout);
    const auto& spots = layout->transform().children();
    // The bowler's twin takes no spot.
    ASSERT_EQ(spots.size(), fielders - 1) << n;
    for (Transform* s : spots) {
      const vec3 p = s->position();
      EXPECT_LT(std::hypot(p.x, p.z), nearestRope - 8) << n << " " << s->gameObject().name();
      // The forbidden strip is 10 units wide and runs from z = -36 to z = 20. A spot at (0, -30)
      // fails, while one at (0, 25) passes, which leaves room for close fielders and the keeper at
      // the striker's end.
      EXPECT_FALSE(std::abs(p.x) < 5 && std::abs(p.z) < 36 && p.z < 20) << "on the pitch: " << n;
    }
  }
  // Layout n (a left-hander's) mirrors layout n + 10 (a right-hander's) across the pitch.
  for (int n = 1; n <= 10; ++n) {
    // Spots are paired by child index, so both layouts must list their spots in the same order.
    // Indexing the right-hand list by the left one's size holds because the loop above asserted
    // the same count for both.
    const auto& left = world().find("Fielding - Type" + std::to_string(n), true)->transform().children();
    const auto& right = world().find("Fielding - Type" + std::to_string(n + 10), true)->transform().children();
    for (size_t i = 0; i < left.size(); ++i) {
      // Only x changes sign: a left-hander's spot at (40, 90) needs its partner at (-40, 90).
      EXPECT_NEAR(left[i]->position().x, -right[i]->position().x, 1e-3) << n;
      EXPECT_NEAR(left[i]->position().z, right[i]->position().z, 1e-3) << n;
    }
  }
  // "Defend" layouts keep more fielders deep than "Open" ones.
  auto deep = [&](int n) {
    // Counts the spots more than 120 units from the origin; each comparison adds 0 or 1.
    int d = 0;
    for (Transform* s : world().find("Fielding - Type" + std::to_string(n), true)->transform().children())
      d += std::hypot(s->position().x, s->position().z) > 120;
    return d;
  };
  // Compares every pair, so the defend layout with the fewest deep fielders must still beat the
  // open layout with the most. Layouts 11 to 20 need no loop of their own, since mirroring in x
  // keeps each distance.
  for (int open = 4; open <= 7; ++open)
    for (int defend = 8; defend <= 10; ++defend) EXPECT_GT(deep(defend), deep(open)) << open << " " << defend;
}

// Checks positions that game rules take for granted, all along the pitch axis: wides, timing
// grades, ball lengths, creases, stumps and the keeper's zones. Moving one of these in the scene
// data may mean changing a limit here and the rule behind it together.
TEST_P(GroundScene, VolumesHaveTheExtentsTheRulesAssume) {
  // Wide volumes lie wholly beyond x = +-1 at the striker's end, one each side.
  int plus = 0, minus = 0;
  for (GameObject* w : world().findAllWithTag("Wide", true)) {
    auto [lo, hi] = extent(*w);
    EXPECT_TRUE(w->getComponent<BoxCollider>()->isTrigger());
    // The whole box must clear the line. One from x = 0.8 to 3 fails, since a ball passing inside
    // x = 1 would touch it.
    EXPECT_TRUE(lo.x >= 1 || hi.x <= -1) << lo.x << " " << hi.x;
    // The far edge must pass z = 23.46, which puts the volume at the striker's end.
    EXPECT_GT(hi.z, kStumpZ - 6);
    plus += lo.x >= 1;
    minus += hi.x <= -1;
  }
  // The tag test already fixes the total at two; counting by side also catches two volumes on the
  // same side.
  EXPECT_EQ(plus, 1);
  EXPECT_EQ(minus, 1);
  // The timing marker and its seven grade markers lie on the pitch axis between the stumps,
  // earliest first.
  EXPECT_NEAR(world().find("Accuracy_Ball", true)->transform().position().z, -kStumpZ, 1e-3);
  // Child order carries the meaning of the grades, so reordering these children in the scene
  // breaks the test even when their positions stay the same.
  const auto& grades = world().find("ShotAccuracyTypes", true)->transform().children();
  ASSERT_EQ(grades.size(), 7u);
  for (size_t i = 0; i < grades.size(); ++i) {
    const float z = grades[i]->position().z;
    EXPECT_GE(z, -kStumpZ);
    EXPECT_LE(z, kStumpZ);
    if (i) {
      // Strictly greater, so two grades can not share a spot.
      EXPECT_GT(z, grades[i - 1]->position().z);
    }
  }
  // The cursor's limits keep it on the striker's half of the pitch; the five length markers,
  // yorker to bouncer, lie within them, each shorter than the last.
  const float xLimit = data->value("xLimit", -1), yLimit = data->value("yLimit", -1);
  // The default of -1 makes a missing limit fail here and at the yLimit check below.
  EXPECT_GT(xLimit, 0);
  EXPECT_LT(xLimit, 5);
  EXPECT_GT(yLimit, 3);
  // 25.86 is half a unit short of the popping crease at 26.36, so the cursor can not reach the
  // crease.
  EXPECT_LT(yLimit, 25.86f);
  const auto& lengths = world().find("BallLengthTypes", true)->transform().children();
  ASSERT_EQ(lengths.size(), 5u);
  for (size_t i = 0; i < lengths.size(); ++i) {
    const float z = lengths[i]->position().z;
    // The same floor of 3 holds for the cursor below, so each length marker is a place the cursor
    // can reach.
    EXPECT_GE(z, 3);
    EXPECT_LE(z, yLimit);
    if (i) {
      // The order runs opposite to the grades above: the first marker has the largest z, nearest
      // the striker, and each later one lies further back towards the bowler.
      EXPECT_LT(z, lengths[i - 1]->position().z);
    }
  }
  GameObject* cursorObject = world().findWithTag("Ball_Cursor", true);
  // Guards the index into the children on the next line.
  ASSERT_FALSE(cursorObject->transform().children().empty());
  EXPECT_TRUE(cursorObject->transform().children()[0]->gameObject().getComponent<MeshRenderer>())
      << "the cursor's marker is the renderer of its first child";
  const vec3 cursor = cursorObject->transform().position();
  EXPECT_LE(std::abs(cursor.x), xLimit);
  EXPECT_GE(cursor.z, 3);
  EXPECT_LE(cursor.z, yLimit);
  // The crease lines sit on the popping creases; the stumps stand at the striker's end.
  EXPECT_NEAR(std::abs(world().find("CreaseLine_WK", true)->transform().position().z), 26.36f, 0.6f);
  EXPECT_NEAR(stumps->transform().position().z, kStumpZ, 1e-3);
  // The keeper's arrival zones are on layer 9, behind the striker's stumps.
  for (const char* zone : {"WK_FRONT_SIDE", "WK_LEG_SIDE", "WK_OFF_SIDE", "WK_LONG_OFF_SIDE", "WK_LONG_LEG_SIDE"}) {
    GameObject* z = world().find(zone, true);
    ASSERT_TRUE(z) << zone;
    // Both the layer and the position are checked, so a zone in the right place on another layer
    // still fails.
    EXPECT_EQ(z->layer(), 9) << zone;
    EXPECT_GT(z->transform().position().z, kStumpZ) << zone;
  }
  // The ball is drawn and collides at the same radius.
  EXPECT_NEAR(world().findWithTag("Ball", true)->getComponent<SphereCollider>()->radius(), 0.2f, 1e-4);
}

// Checks that the cameras carry their components and clips, and plays the ground's fly-over to its
// last pose to see where it leaves the camera.
TEST_P(GroundScene, CamerasAndTheirClips) {
  for (const char* name : {"Main Camera", "EntireGroundViewCamera", "UmpireDecisionCamera", "TossCamera",
                           "FieldViewCamera", "BatsManRunningCamera", "BowlerReturnBackCamera"})
    EXPECT_TRUE(world().find(name, true)->getComponent<Camera>()) << name;
  // The fly-over: 8 to 12 seconds, ending near the pitch view.
  auto* fly = world().find("EntireGroundViewCamera", true)->getComponent<Animation>();
  ASSERT_TRUE(fly);
  // The clip name is built from the ground's name, for example "SWALEC_GroundView", so a new or
  // renamed ground needs a clip named to match.
  const std::string clip = ground + "_GroundView";
  ASSERT_TRUE(fly->hasClip(clip));
  const AnimationClip* c = &fly->state(clip)->clip();
  EXPECT_GE(c->length(), 8);
  EXPECT_LE(c->length(), 12);
  // Play selects the clip, setTime moves it to its end and Sample writes that pose to the
  // transform. The position has to be read after Sample, because no frame runs here to apply the
  // animation.
  fly->Play(clip);
  fly->state(clip)->setTime(c->length());
  fly->Sample();
  const vec3 end = world().find("EntireGroundViewCamera", true)->transform().position();
  // Five units of slack around the pitch view's position, so the cut from the fly-over stays
  // small.
  EXPECT_LT(glm::distance(end, vec3(0, 42.53f, -126.23f)), 5);
  auto* main = world().find("Main Camera", true)->getComponent<Animation>();
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->hasClip("FastBowlerFlyAlong"));
  EXPECT_TRUE(main->hasClip("SpinBowlerFlyAlong"));
  for (const char* name : {"BatsmanEnteringCamera", "BowlerReturnBackCamera", "CheerGirlsCamera"}) {
    auto* a = world().find(name, true)->getComponent<Animation>();
    ASSERT_TRUE(a) << name;
    // Exactly one clip, so a lost clip and an extra one both fail.
    EXPECT_EQ(a->clipCount(), 1u) << name;
  }
}

// Covers what is built around the pitch: the crowd in its stands, the stumps' clips, the toss
// figures and the sky.
TEST_P(GroundScene, StadiumStumpsCrowdAndTemplates) {
  ASSERT_TRUE(stadium);
  EXPECT_EQ(world().findAllWithTag("Stadium", true).size(), 1u);
  // One instanced mesh of figures per stand (this ground's grass bank has none), with a mood.
  const std::vector<InstancedMesh*> stands = world().findComponents<InstancedMesh>(true);
  EXPECT_EQ(stands.size(), GetParam() == 2 ? 5u : 6u);
  size_t figures = 0;
  // Sets keep only distinct values. Skin is told apart by its x component alone, so two tones that
  // share it count as one.
  std::set<float> skins, builds;
  // The toss moves the object tagged "Stadium" aside: the crowd must go with it.
  GameObject* tagged = world().findWithTag("Stadium", true);
  for (InstancedMesh* stand : stands) {
    EXPECT_TRUE(stand->figures);
    EXPECT_TRUE(stand->farMesh);
    EXPECT_GT(stand->instances.size(), 150u) << stand->gameObject().name();
    // Any depth below the tagged object will do, since moving an ancestor carries the crowd along.
    EXPECT_TRUE(stand->gameObject().transform().isChildOf(tagged->transform()));
    // The mood sits on the parent of the mesh, not on the mesh's own object, so the parent must
    // exist before the next line reads it.
    ASSERT_TRUE(stand->gameObject().transform().parent());
    EXPECT_TRUE(stand->gameObject().transform().parent()->gameObject().getComponent<CrowdMood>());
    figures += stand->instances.size();
    for (const InstancedMesh::Instance& i : stand->instances) {
      skins.insert(i.skin.x);
      builds.insert(i.build);
    }
  }
  // Stricter than the floor of 150 per stand: passing 1500 takes an average above 250 figures over
  // six stands, or above 300 over five.
  EXPECT_GT(figures, 1500u);
  EXPECT_LT(figures, 8000u);
  EXPECT_GE(skins.size(), 5u);
  // More than 50 distinct builds means that figures vary nearly one by one and do not repeat a
  // handful of sizes.
  EXPECT_GT(builds.size(), 50u);
  auto* anim = stumps->getComponent<Animation>();
  ASSERT_TRUE(anim);
  for (const char* clip : {"FAST_BALL_1", "FAST_BALL_2", "SPIN_BALL_1", "SPIN_BALL_2", "STUMPING_LEFT_1",
                           "STUMPING_LEFT_2", "STUMPING_LEFT_3", "STUMPING_RIGHT_1", "STUMPING_RIGHT_2",
                           "STUMPING_RIGHT_3", "NORMAL"})
    EXPECT_TRUE(anim->hasClip(clip)) << clip;
  // Together with the eleven names above, this says that the stumps have these clips and no
  // others.
  EXPECT_EQ(anim->clipCount(), 11u);
  // Bowled: the stumps go over and the bails fly off; the normal clip leaves them standing.
  struct Case {
    const char* clip;
    bool broken;
  };
  for (Case c : {Case{"FAST_BALL_1", true}, Case{"SPIN_BALL_2", true}, Case{"STUMPING_RIGHT_2", true},
                 Case{"NORMAL", false}}) {
    Transform* bail = stumps->transform().findDeep("Bail_Off");
    ASSERT_TRUE(bail);
    // Puts the stumps back to their standing pose before measuring. Without this, the second case
    // would take its rest position from a bail the first case had already knocked off.
    anim->Play("NORMAL");
    anim->state("NORMAL")->setTime(0);
    anim->Sample();
    const vec3 rest = bail->position();
    anim->Play(c.clip);
    // Jumps to the end of the clip, where the stumps and bails have come to rest.
    anim->state(c.clip)->setTime(anim->state(c.clip)->clip().length());
    anim->Sample();
    // Compares two booleans, so it works both ways: a broken case must move the bail by more than
    // 1 unit, and "NORMAL" must not.
    EXPECT_EQ(glm::distance(bail->position(), rest) > 1, c.broken) << c.clip;
    if (c.broken) {
      EXPECT_LT(bail->position().y, 0.6f) << c.clip << ": the bail lands on the ground";
    }
  }
  // The toss figures stand on the pitch of the ground moved aside (x - 704), in sight of the
  // toss camera, with their clips.
  const vec3 tossCamera = world().find("TossCamera", true)->transform().position();
  // The names must match the templates to the letter: "Toss/Toss -Opponent_Captain" has no space
  // after its dash, unlike the other two.
  for (const char* t : {"Toss/Toss - Umpire", "Toss/Toss - Player_Captain", "Toss/Toss -Opponent_Captain", "Toss/Coin"}) {
    GameObject* figure = world().instantiate(t);
    ASSERT_TRUE(figure) << t;
    EXPECT_LT(glm::distance(figure->transform().position(), tossCamera), 40) << t;
    EXPECT_FALSE(figure->transform().children().empty()) << t << ": drawn";
    // The coin needs no Animation. The string_view makes this a comparison of text, where two char
    // pointers would compare addresses.
    if (std::string_view(t) != "Toss/Coin") {
      auto* a = figure->getComponent<Animation>();
      ASSERT_TRUE(a) << t;
      EXPECT_GT(a->clipCount(), 0u) << t;
    }
  }
  // The sky: sunny for the first ground, starry night for the others, with its picture.
  const std::string_view sky = game::skyForGround(GetParam());
  EXPECT_EQ(sky, GetParam() == 0 ? "SkyBox/Sunny3 Skybox" : "SkyBox/StarryNight Skybox");
  // applySky reports whether the sky could be applied; the panorama check then makes sure that a
  // picture came with it.
  EXPECT_TRUE(game::applySky(*render, engine->resources, sky));
  EXPECT_TRUE(render->sky.panorama);
}

// The values must stay within the indexes of kGrounds. The suffix uses the number because gtest
// allows no spaces in test names, which rules out "BRIT OVAL".
INSTANTIATE_TEST_SUITE_P(Grounds, GroundScene, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Ground" + std::to_string(info.param); });

// Broken scene data builds what it can and says why, never throws.
TEST(SceneDataInput, BadDataTakesDefaults) {
  log::setQuiet(true);
  EngineConfig c;
  c.mode = RunMode::Headless;
  c.assetsDir = CREASE_ASSETS;
  Engine engine(c);
  // Text that is not JSON and JSON whose root is not an object give no scene data at all; faults
  // further inside are handled field by field.
  EXPECT_FALSE(SceneData::parse("not json", "test"));
  EXPECT_FALSE(SceneData::parse("[1, 2]", "test"));
  // Nearly every field here has the wrong type or names something missing, and the object has no
  // name. The checks below look up what each one becomes.
  auto d = SceneData::parse(R"({"objects": [3, {"position": "here", "rotation": [1, 2],
      "box": {"size": [1, "x", 3]}, "trigger": "yes", "camera": {"fov": -5, "clips": ["nope"], "clipSource": "Missing/Clips"},
      "children": [{"name": "Child", "model": "Missing/Model"}]}],
      "templates": [{"name": "NoObject"}], "values": {"xLimit": "wide"}})",
                                "test");
  ASSERT_TRUE(d);
  game::buildSceneObjects(engine.world, engine.resources, *d);
  // An object without a name is built as "Unnamed"; the stray number 3 beside it in the list does
  // not stop it.
  GameObject* o = engine.world.find("Unnamed", true);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->transform().position(), vec3(0));
  // One bad element discards the whole vector: [1, "x", 3] becomes (1, 1, 1), not (1, 1, 3).
  EXPECT_EQ(o->getComponent<BoxCollider>()->size(), vec3(1));
  EXPECT_FALSE(o->getComponent<BoxCollider>()->isTrigger());
  // A field of view of -5 must not reach the camera; it ends up at 1 or more.
  EXPECT_GE(o->getComponent<Camera>()->fieldOfView, 1);
  // The child is built even though its model can not be found.
  EXPECT_TRUE(engine.world.find("Child", true));
  EXPECT_FALSE(engine.world.hasTemplate("NoObject"));
  // A value of the wrong type counts as missing, so the caller's default of 4 comes back.
  EXPECT_EQ(d->value("xLimit", 4), 4);
  EXPECT_FALSE(game::buildStadium(engine.world, engine.resources, "NO SUCH GROUND"));
  RenderSystem& render = engine.addSystem<RenderSystem>(engine);
  // A copy taken beforehand, to show that a failed applySky leaves the current sky as it was.
  const Sky before = render.sky;
  EXPECT_FALSE(game::applySky(render, engine.resources, "SkyBox/Missing"));
  EXPECT_EQ(render.sky.zenith, before.zenith);
}

// A ground whose scene file is broken still stands, without its crowd, and says so; a row no
// stand could hold is skipped.
TEST(SceneDataInput, ABrokenGroundFileOrRowIsLeftOutAndTheFileLogged) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const fs::path root = fs::temp_directory_path() / ("crease-ground-" + std::to_string(::getpid()));
  fs::create_directories(root / "Prefabs/Stadium");
  // Only the model is copied; the JSON beside it is written below, so the crowd data is the one
  // thing that is broken.
  fs::copy_file(fs::path(CREASE_ASSETS) / "Prefabs/Stadium/SWALEC.glb", root / "Prefabs/Stadium/SWALEC.glb",
                fs::copy_options::overwrite_existing);
  // A row no stand could hold is skipped; the rest of the crowd stands.
  std::ofstream(root / "Prefabs/Stadium/SWALEC.json")
      << R"({"crowd": {"seed": -5, "rows": [{"radius": 1e30, "y": 5, "from": 0, "to": 90},
                                          {"radius": 220, "y": 5, "from": 10, "to": 60}]}})";
  {
    // The inner scope ends this engine before the JSON is rewritten, and each case below starts
    // its own, so no resource loaded earlier can answer for the new file.
    EngineConfig c;
    c.mode = RunMode::Headless;
    c.assetsDir = root.string();
    Engine engine(c);
    ASSERT_TRUE(game::buildStadium(engine.world, engine.resources, "SWALEC"));
    auto* crowd = engine.world.findComponent<InstancedMesh>(true);
    ASSERT_TRUE(crowd);
    EXPECT_GT(crowd->instances.size(), 0u);
    // Only the second row can supply figures, so the count stays small; the row with radius 1e30
    // adds none.
    EXPECT_LT(crowd->instances.size(), 200u);
  }
  // JSON cut off midway, valid JSON of the wrong type, and 100000 nested arrays, which must be
  // refused without exhausting the stack.
  const std::string kCases[] = {"{\"crowd\": {\"rows\": [", "{\"crowd\": 3}", std::string(100000, '[')};
  for (const std::string& text : kCases) {
    // The temporary stream closes at the end of the statement, so the full text is on disk before
    // the engine reads it.
    std::ofstream(root / "Prefabs/Stadium/SWALEC.json", std::ios::trunc) << text;
    // Created before the engine, so that it is already listening when the ground is built.
    test::LogCapture logs;
    EngineConfig c;
    c.mode = RunMode::Headless;
    c.assetsDir = root.string();
    Engine engine(c);
    ASSERT_TRUE(game::buildStadium(engine.world, engine.resources, "SWALEC")) << text.substr(0, 40);
    EXPECT_FALSE(engine.world.findComponent<InstancedMesh>(true)) << text.substr(0, 40);
    // The message must name the ground's file, so that whoever reads the log knows which one to
    // mend.
    EXPECT_NE(logs.text().find("Prefabs/Stadium/SWALEC"), std::string::npos) << text.substr(0, 40);
  }
  fs::remove_all(root);
}

}  // namespace
