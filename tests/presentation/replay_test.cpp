// The replay of a boundary on the real scene: the frames it shows are the poses the
// delivery's bodies were drawn in; while it shows the next ball waits, and once it ends (by
// itself or skipped by a tap) every object of the match stands where it stood, the camera
// and the random draws untouched; the setting off, or the innings over, drops it.
#include <gtest/gtest.h>

#include <map>

#include "PresentationScene.h"
#include "presentation/DeliveryReplay.h"

namespace presentationtest {
namespace {

class Replay_ : public PresentationScene {
 protected:
  void SetUp() override {
    PresentationScene::SetUp();
    replay = &world().find("Match", true)->addComponent<DeliveryReplay>();
    frame();
  }

  // Every object's local pose, in the world's order (ids differ from one engine to the next).
  std::map<uint64_t, std::pair<vec3, quat>> poses() {
    std::map<uint64_t, std::pair<vec3, quat>> out;
    uint64_t i = 0;
    for (const auto& o : world().objects())
      if (o) out[i++] = {o->transform().localPosition(), o->transform().localRotation()};
    return out;
  }

  // A delivery struck to the rope: the run-up, the ball in flight, four runs, the pitch view.
  void boundary() {
    MatchEvents::raise(MATCH_EVENT::RUN_UP);
    frame(5);
    fling({0, 3, 27}, {-50, 14, -45});
    MatchEvents::raise(MATCH_EVENT::BALL_STRUCK);
    frame(40);
    MatchEvent rope{MATCH_EVENT::ROPE};
    rope.runs = 4;
    MatchEvents::raise(rope);
    frame(60);
    inState(INGAME_STATES::SHOW_PITCH);
    MatchEvents::raise(MATCH_EVENT::PITCH_SHOWN);
  }

  DeliveryReplay* replay = nullptr;
};

TEST_F(Replay_, ShowsTheRecordedPosesFromTheBroadcastCamera) {
  // What was drawn, frame by frame: the ball and a limb of the striker.
  int part = -1;
  for (int i = 1; i < replay->partsRecorded(); ++i)
    if (GameObject* p = replay->part(i); p && p->transform().isChildOf(striker->transform())) {
      part = i;
      break;
    }
  ASSERT_GT(part, 0) << "no part of the striker is recorded";
  GameObject* limb = replay->part(part);
  std::vector<vec3> ballDrawn;
  std::vector<quat> limbDrawn;
  driver->fn = [&] {
    if (replay->showing()) return;
    ballDrawn.push_back(ballObject->transform().renderPosition());
    limbDrawn.push_back(limb->transform().localRotation());
  };
  // The striker's limb moves in the delivery, so a replay that left it would be seen.
  bat->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  boundary();
  EXPECT_TRUE(replay->holdsNextBall());
  ASSERT_GT(replay->framesRecorded(), 60);
  // The ring holds what was drawn: its newest frames are the last ones seen before the end.
  const int n = replay->framesRecorded();
  float worstRing = 0;
  for (int k = 0; k < 20; ++k) {
    const vec3 kept = replay->recorded(n - 1 - k, 0).position;
    float best = 1e9f;
    for (const vec3& d : ballDrawn) best = std::min(best, glm::distance(d, kept));
    worstRing = std::max(worstRing, best);
  }
  EXPECT_LT(worstRing, 1e-4f) << "the ring keeps places that were not drawn";
  // Shown: each frame's ball and limb are poses recorded then (frames here fall on the
  // recorded ones, so nothing is blended).
  int shown = 0;
  float worstBall = 0, worstLimb = 0;
  vec3 eye{0};
  driver->fn = [&] {
    if (!replay->showing()) return;
    ++shown;
    float best = 1e9f, bestLimb = 1e9f;
    for (int f = 0; f < replay->framesRecorded(); ++f) {
      const float d = glm::distance(replay->recorded(f, 0).position, ballObject->transform().position());
      if (d < best) {
        best = d;
        bestLimb = 1 - std::abs(glm::dot(replay->recorded(f, part).rotation, limb->transform().localRotation()));
      }
    }
    worstBall = std::max(worstBall, best);
    worstLimb = std::max(worstLimb, bestLimb);
    eye = mainCam()->transform().position();
  };
  for (int i = 0; i < 400 && replay->holdsNextBall(); ++i) frame();
  driver->fn = nullptr;
  EXPECT_GT(shown, 60) << "the replay showed too few frames";
  EXPECT_FALSE(replay->holdsNextBall()) << "it ends by itself";
  EXPECT_LT(worstBall, 1e-4f) << "a shown ball is off the recorded path";
  EXPECT_LT(worstLimb, 1e-5f) << "a shown limb is not in its recorded pose";
  EXPECT_NEAR(glm::distance(eye, DeliveryReplay::kBroadcastEye), 0, 1e-3f) << "seen from the broadcast tower";
  EXPECT_NEAR(glm::distance(mainCam()->transform().position(), CameraManager::kPitchViewPosition), 0, 1e-3f)
      << "the pitch view's camera is back";
}

// The same delivery on a fresh scene, with its replay shown to the end, skipped, or off, then
// the same number of frames: every object, the camera and the next random draw must agree.
TEST_F(Replay_, AReplayEndedOrSkippedLeavesTheMatchWhereItWas) {
  struct Outcome {
    std::map<uint64_t, std::pair<vec3, quat>> poses;
    uint64_t nextDraw = 0;
    vec3 eye{0};
    float fov = 0;
    int replayFrames = 0;
  };
  auto run = [&](bool on, int skipAt) {
    TearDown();
    SetUp();
    gm->replayCount = on ? 1 : 0;
    director->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    boundary();
    Outcome o;
    for (int i = 0; i < 150; ++i) {
      if (i == skipAt) engine->input.pointerDown({480, 320}, 1);  // a tap mid-screen
      if (i == skipAt + 1) engine->input.pointerUp({480, 320});
      frame();
      o.replayFrames += replay->showing();
      EXPECT_EQ(controller->currentState, INGAME_STATES::SHOW_PITCH);
    }
    o.poses = poses();
    o.nextDraw = engine->random.next();
    o.eye = mainCam()->transform().position();
    o.fov = mainCam()->fieldOfView;
    return o;
  };
  const Outcome off = run(false, -10);
  EXPECT_EQ(off.replayFrames, 0);
  for (const int skipAt : {-10, 12}) {
    const Outcome on = run(true, skipAt);
    const char* how = skipAt < 0 ? "shown to its end" : "skipped";
    EXPECT_GT(on.replayFrames, 5) << how;
    if (skipAt >= 0) EXPECT_LT(on.replayFrames, 16) << "the tap ends it";
    else EXPECT_GT(on.replayFrames, 60) << how;
    ASSERT_EQ(on.poses.size(), off.poses.size()) << how;
    int moved = 0;
    for (const auto& [id, p] : off.poses) {
      const auto it = on.poses.find(id);
      moved += it == on.poses.end() || it->second.first != p.first || it->second.second != p.second;
    }
    EXPECT_EQ(moved, 0) << how << ": objects are not where the match without a replay has them";
    EXPECT_EQ(on.nextDraw, off.nextDraw) << how << ": a random number was drawn";
    EXPECT_EQ(on.eye, off.eye) << how;
    EXPECT_EQ(on.fov, off.fov) << how;
  }
}

TEST_F(Replay_, TheSettingOffAndANewInningsDropAReplay) {
  gm->replayCount = 0;
  boundary();
  frame();
  EXPECT_FALSE(replay->holdsNextBall()) << "replays off: the next ball does not wait";
  EXPECT_FALSE(replay->showing());
  gm->replayCount = 1;
  boundary();
  inState(INGAME_STATES::INNING_END);
  frame();
  EXPECT_FALSE(replay->holdsNextBall()) << "the innings is over: its last boundary is not replayed later";
  inState(INGAME_STATES::SHOW_PITCH);
  MatchEvents::raise(MATCH_EVENT::PITCH_SHOWN);
  frame();
  EXPECT_FALSE(replay->showing());
}

}  // namespace
}  // namespace presentationtest
