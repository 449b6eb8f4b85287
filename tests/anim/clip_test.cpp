// Clips: sampling between keys, what bad tracks and events become, and clips that come from
// a written .glb (events in the animation's extras) played on the instantiated model.
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "AnimFixture.h"
#include "support/LogCapture.h"
#include "platform/gltf/ModelAsset.h"
#include "platform/render/ModelInstance.h"

namespace crease::test {
namespace {

namespace fs = std::filesystem;

TEST(AnimationClipTest, SamplesHoldAtTheEndsInterpolateAndJumpAtSteps) {
  // A step is two keys at one time: the value before, then after.
  const auto clip = makeClip("Steps", WrapMode::Once,
                             {move(kArm, {0.5f, 1, 1, 2}, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {10, 0, 0}})});
  struct Case {
    float time;
    float x;
  };
  uint32_t hint = 0;
  for (const Case c : {Case{0, 0}, Case{0.5f, 0}, Case{0.75f, 2}, Case{1, 8}, Case{1.5f, 9}, Case{3, 10},
                       Case{0.25f, 0}, Case{1.25f, 8.5f}}) {
    SCOPED_TRACE(c.time);
    EXPECT_FLOAT_EQ(clip->sample(0, c.time, hint).x, c.x);
    uint32_t fresh = 0;  // a read with no hint finds the same
    EXPECT_FLOAT_EQ(clip->sample(0, c.time, fresh).x, c.x);
  }
  EXPECT_FLOAT_EQ(clip->length(), 2);
}

TEST(AnimationClipTest, BadTracksAndEventsAreLeftOutOrMovedInside) {
  log::setQuiet(true);
  const float nan = std::nanf("");
  Track zeroTurn = turn(kArm, {0}, {quat(1, 0, 0, 0)});
  zeroTurn.values[0] = vec4(0);
  Track counts = move(kBody, {0, 1}, {{1, 0, 0}});
  Track good = move(kArm, {0, 1}, {{0, 0, 0}, {1, 0, 0}});
  const auto clip = makeClip("Bad", WrapMode::Once,
                             {
                                 move(7, {0}, {{0, 0, 0}}),                          // no such node
                                 move(kBody, {}, {}),                                // no keys
                                 counts,                                             // counts differ
                                 move(kBody, {1, 0.5f}, {{0, 0, 0}, {1, 0, 0}}),     // backwards
                                 move(kBody, {0, nan}, {{0, 0, 0}, {1, 0, 0}}),      // not finite
                                 zeroTurn,                                           // no rotation
                                 good,
                                 move(kArm, {0, 3}, {{5, 0, 0}, {5, 0, 0}}),         // a second arm curve
                             },
                             {{-1, "early", 0}, {9, "late", 0}, {nan, "never", 0}, {0.5f, "mid", 0}}, 0.5f);
  ASSERT_EQ(clip->curves().size(), 1u);
  EXPECT_EQ(clip->curves()[0].node, "Arm");
  EXPECT_FLOAT_EQ(clip->length(), 1);  // the last key outlasts the length given
  ASSERT_EQ(clip->events().size(), 3u);
  EXPECT_EQ(clip->events()[0].name, "early");
  EXPECT_FLOAT_EQ(clip->events()[0].time, 0);
  EXPECT_EQ(clip->events()[2].name, "late");
  EXPECT_FLOAT_EQ(clip->events()[2].time, 1);
}

// A model's clips are made again for every copy of the model: a bad event or track is told
// once, not at every copy.
TEST(AnimationClipTest, ABadEventOrTrackIsToldOnceForEveryCopy) {
  ClipData d;
  d.name = "Wobble";
  d.tracks = {move(kArm, {0, 1}, {{0, 0, 0}, {1, 0, 0}}), move(9, {0}, {{0, 0, 0}})};
  d.events = {{7, "late", 0}};
  ModelAsset model;
  model.name = "Prefabs/Once";
  for (const std::string& n : kNodes) {
    NodeData node;
    node.name = n;
    model.nodes.push_back(std::move(node));
  }
  model.clips.push_back(d);
  LogCapture log;
  for (int copy = 0; copy < 50; ++copy) {
    const auto clip = AnimationClip::fromModel(model, "Wobble");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 1);
  }
  EXPECT_EQ(log.lines(), 2) << log.text();
}

class GlbClipTest : public AnimFixture {
 protected:
  GlbClipTest() {
    fs::create_directories(dir / "Prefabs");
  }
  ~GlbClipTest() override { fs::remove_all(dir); }
  const fs::path dir = fs::temp_directory_path() / ("crease-anim-" + std::to_string(::getpid()));
};

TEST_F(GlbClipTest, AWrittenModelsClipsPlayOnTheInstantiatedModel) {
  // A runner: Hips (the root node, drawn) > Arm. RUN carries the whole model along its path
  // and raises the release from the animation's extras; BOB moves the hips alone.
  ModelAsset model;
  model.name = "Runner";
  NodeData hips, armNode;
  hips.name = "Hips";
  hips.children = {1};
  armNode.name = "Arm";
  armNode.translation = {1, 2, 3};
  Primitive tri;
  tri.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  tri.indices = {0, 1, 2};
  model.meshes = {MeshData{"body", {tri}}};
  hips.mesh = 0;
  model.nodes = {hips, armNode};
  model.roots = {0};
  ClipData run;
  run.name = "RUN";
  run.tracks = {move(0, {0, 1}, {{0, 0, 0}, {0, 0, 12}}), turn(1, {0, 1}, {fromHeading(0), fromHeading(90)})};
  run.events = {{0.5f, "THROWBALL", 3}};
  run.length = 1;
  ClipData bob;
  bob.name = "BOB";
  bob.wrap = WrapMode::Loop;
  bob.tracks = {move(0, {0, 1}, {{0, 1, 0}, {0, 1, 0}})};
  model.clips = {run, bob};
  ASSERT_TRUE(writeGlb(model, dir / "Prefabs" / "Runner.glb"));

  engine.resources.setRoot(dir);
  const auto loaded = engine.resources.load<ModelAsset>("Prefabs/Runner");
  ASSERT_NE(loaded, nullptr);
  const auto runClip = AnimationClip::fromModel(*loaded, "RUN");
  const auto bobClip = AnimationClip::fromModel(*loaded, "BOB");
  ASSERT_NE(runClip, nullptr);
  ASSERT_NE(bobClip, nullptr);
  EXPECT_EQ(AnimationClip::fromModel(*loaded, "WALK"), nullptr);
  EXPECT_EQ(runClip->curves().size(), 2u);
  EXPECT_EQ(runClip->wrapMode(), WrapMode::Once);
  EXPECT_EQ(bobClip->wrapMode(), WrapMode::Loop);

  GameObject* runner = instantiateModel(engine.world, *ModelPrefab::make(loaded));
  ASSERT_NE(runner, nullptr);
  Transform* hipsObject = runner->transform().find("Hips");
  Transform* armObject = runner->transform().find("Hips/Arm");
  ASSERT_TRUE(hipsObject && armObject);
  Animation& path = runner->addComponent<Animation>();
  Recorder& seen = runner->addComponent<Recorder>();
  Animation& body = hipsObject->gameObject().addComponent<Animation>();
  path.addClip(runClip, "RunUp");
  body.addClip(bobClip);
  path.Play("RunUp");
  body.Play("BOB");
  frames(32);
  EXPECT_NEAR(runner->transform().position().z, 6, 1e-4);
  EXPECT_EQ(hipsObject->localPosition(), vec3(0, 1, 0));  // the body layer moves the hips only
  EXPECT_NEAR(armObject->localEulerAngles().y, 45, 1e-3);
  EXPECT_EQ(seen.take(), "THROWBALL:3");
  frames(40);
  EXPECT_FALSE(path.IsPlaying());
  EXPECT_NEAR(runner->transform().position().z, 12, 1e-4);
  EXPECT_NEAR(hipsObject->position().y, 1, 1e-5);
  EXPECT_EQ(seen.take(), "");
}

TEST_F(GlbClipTest, InAModelOfManyRootsEachRootIsItsOwnObject) {
  // A ground: the stands and a fly-over camera side by side; the camera's clip moves it alone.
  auto ground = std::make_shared<ModelAsset>();
  ground->name = "BRIT OVAL";
  NodeData stands, camera;
  stands.name = "Stands";
  camera.name = "FlyOver";
  ground->nodes = {stands, camera};
  ground->roots = {0, 1};
  ClipData fly;
  fly.name = "FLY";
  fly.tracks = {move(1, {0, 1}, {{0, 50, 0}, {100, 50, 0}})};
  ground->clips = {fly};

  GameObject* oval = instantiateModel(engine.world, *ModelPrefab::make(ground));
  ASSERT_NE(oval, nullptr);
  Animation& a = oval->addComponent<Animation>();
  a.addClip(AnimationClip::fromModel(*ground, "FLY"));
  a.Play("FLY");
  frames(32);
  EXPECT_EQ(oval->transform().position(), vec3(0));
  EXPECT_NEAR(oval->transform().find("FlyOver")->position().x, 50, 1e-4);
}

}  // namespace
}  // namespace crease::test
