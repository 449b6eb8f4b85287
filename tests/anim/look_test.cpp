// A batsman's head and spine turned towards what he watches on top of his clips: in his stance
// only, eased, within limits, and gone again before the next frame's logic and pose.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/anim/LookAt.h"
#include "platform/render/MeshRenderer.h"

namespace crease {
namespace {

constexpr int64_t kFrameUs = 15625;  // 64 frames a second

// What the joints hold when the frame's logic runs (after LookAt's PreUpdate).
struct Probe : Component {
  Transform* head = nullptr;
  quat seen{1, 0, 0, 0};
  void FixedUpdate() override { seen = head->localRotation(); }
};

class LookTest : public ::testing::Test {
 protected:
  LookTest() {
    log::setQuiet(true);
    World& w = engine.world;
    batsman = &w.create("Batsman");
    GameObject& body = w.create("Body", &batsman->transform());
    GameObject& spine = w.create("Spine", &body.transform());
    spine.transform().setLocalPosition({0, 3, 0});
    head = &w.create("Head", &spine.transform()).transform();
    head->setLocalPosition({0, 1.5f, 0});
    ball = &w.create("Ball");
    ball->setTag("Ball");
    ball->addComponent<MeshRenderer>();
    bowler = &w.create("Bowler");
    Animation& a = body.addComponent<Animation>();
    // The stance moves only the body: a turn left on the head would pile up frame on frame.
    a.addClip(clip("STANCE", {Track::Path::Translation, 0, {0, 1}, {vec4(0), vec4(0)}}), "STANCE");
    // The stroke holds the head turned down a little, its own pose.
    stroke = glm::angleAxis(0.3f, vec3(1, 0, 0));
    a.addClip(clip("STROKE", {Track::Path::Rotation, 2, {0, 1}, {q4(stroke), q4(stroke)}}), "STROKE");
    a.Play("STANCE");
    look = &batsman->addComponent<LookAt>();
    look->aims = {{"Ball", ""}, {"", "Bowler"}};
    look->clips = {"STANCE"};
    probe = &batsman->addComponent<Probe>();
    probe->head = head;
    anim = &a;
  }
  static vec4 q4(quat q) { return {q.x, q.y, q.z, q.w}; }
  static std::shared_ptr<const AnimationClip> clip(const char* name, Track t) {
    ClipData d;
    d.name = name;
    d.wrap = WrapMode::Loop;
    d.tracks = {std::move(t)};
    return AnimationClip::fromData(d, {"Body", "Spine", "Head"}, 0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrameUs);
  }
  // The head's facing and its turn from straight ahead, as drawn (after the frame).
  float headYawTowards(vec3 at) const {
    const vec3 forward = glm::normalize(vec3(head->localToWorld() * vec4(0, 0, 1, 0)));
    const vec3 to = glm::normalize(at - head->position());
    return std::acos(std::clamp(glm::dot(glm::normalize(vec3(forward.x, 0, forward.z)),
                                         glm::normalize(vec3(to.x, 0, to.z))), -1.0f, 1.0f));
  }
  float headYaw() const {
    const vec3 f = vec3(head->localToWorld() * vec4(0, 0, 1, 0));
    return std::atan2(f.x, f.z);
  }

  Engine engine;
  GameObject *batsman = nullptr, *ball = nullptr, *bowler = nullptr;
  Transform* head = nullptr;
  LookAt* look = nullptr;
  Probe* probe = nullptr;
  Animation* anim = nullptr;
  quat stroke{1, 0, 0, 0};
};

TEST_F(LookTest, InHisStanceHeWatchesTheBallWithinHisReachAndNothingPilesUp) {
  struct Case {
    const char* what;
    vec3 ball;
    float yaw;  // the head's turn expected, radians (+: towards +x)
  };
  const Case cases[] = {
      {"ahead and to his right", {10, 4.5f, 10}, 0.785f},
      {"to his left, a little lower", {-6, 3, 12}, std::atan2(-6.0f, 12.0f)},
      {"behind him: as far round as a neck goes", {-1, 4.5f, -10}, -1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball->transform().setPosition(c.ball);
    frames(90);  // over a second: eased all the way in, many frames of turns
    EXPECT_NEAR(look->share(), 1.0f, 1e-6f);
    EXPECT_NEAR(headYaw(), c.yaw, 0.03f);
    // The frame's logic sees the clip's own head, never the turn.
    EXPECT_EQ(probe->seen, quat(1, 0, 0, 0));
  }
  // A left-hander is the right-hander mirrored: he still turns towards it, not away.
  batsman->transform().setLocalScale({1, 1, -1});
  ball->transform().setPosition({8, 4.5f, -10});
  frames(90);
  EXPECT_LT(headYawTowards(ball->transform().position()), 0.03f);
  EXPECT_EQ(probe->seen, quat(1, 0, 0, 0));
  batsman->transform().setLocalScale({1, 1, 1});
  // The ball hidden (not yet bowled): he watches the bowler.
  ball->getComponent<MeshRenderer>()->setEnabled(false);
  bowler->transform().setPosition({3, 4.5f, 20});
  frames(90);
  EXPECT_LT(headYawTowards(bowler->transform().position()), 0.03f);
}

TEST_F(LookTest, AStrokeTakesTheTurnAwayAndKeepsItsOwnPose) {
  ball->transform().setPosition({10, 4.5f, 10});
  frames(64);
  ASSERT_GT(headYaw(), 0.7f);
  anim->Play("STROKE");
  frames(4);
  EXPECT_GT(look->share(), 0.0f);  // eased away, not snapped
  EXPECT_LT(look->share(), 1.0f);
  frames(32);
  EXPECT_EQ(look->share(), 0.0f);
  EXPECT_EQ(head->localRotation(), stroke);  // the clip's pose exactly, as drawn
  EXPECT_EQ(head->parent()->localRotation(), quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace crease
