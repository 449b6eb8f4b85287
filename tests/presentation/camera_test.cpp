// The camera director on the real scene: which cameras each mode turns on, the spinner's
// fly-along, the stadium camera nearest the ball, STEADY holding the picture, tracking that
// stops once a fielder holds the ball, the chase that keeps the ball and the nearest fielder in
// the picture without judder or cuts, and where the
// fly-over goes next.
#include <cmath>

#include "PresentationScene.h"
#include "platform/physics/Rigidbody.h"

namespace presentationtest {
namespace {

using T = CAMERA_TYPES;

// Cameras named in neither list are left unchecked, so an empty offCams, as for
// SMOOTH_FOLLOW_BALL, means the row makes no claim about what that mode turns off.
struct ModeCase {
  T mode;
  std::vector<const char*> onCams, offCams;
};

class Camera_ : public PresentationScene {};

TEST_F(Camera_, EachModeTurnsOnItsCameras) {
  const std::vector<ModeCase> cases = {
      {T::SHOW_ENTIRE_GROUND_VIEW, {"EntireGroundViewCamera", "Main Camera"}, {"BatsManRunningCamera", "TossCamera"}},
      {T::SHOW_PITCH, {"Main Camera", "FieldViewCamera"}, {"BatsManRunningCamera", "EntireGroundViewCamera", "UmpireDecisionCamera"}},
      {T::SMOOTH_FOLLOW_BALL, {"Main Camera"}, {}},
      {T::SWITCH_TO_NEAREST_STADIUM_CAMERA, {"Main Camera"}, {"UmpireDecisionCamera", "ExitCamera"}},
      {T::SHOW_UMPIRE_DECISION, {"UmpireDecisionCamera", "Main Camera"}, {"FieldViewCamera", "BatsManRunningCamera", "WK_LH_StumpingCamera"}},
      {T::WK_STUMPING_CAMERA, {"WK_LH_StumpingCamera"}, {"WK_RH_StumpingCamera", "UmpireDecisionCamera"}},
      {T::DISSAPOINTMENT_Camera, {"DissapointCamera"}, {"Main Camera", "FieldViewCamera"}},
      {T::EXIT_GROUND_CAMERA, {"ExitCamera"}, {"Main Camera", "FieldViewCamera", "BatsManRunningCamera"}},
      {T::BATSMAN_ENTRING_GROUND_CAMERA, {"BatsmanEnteringCamera"}, {"ExitCamera"}},
      {T::TOSS_CAMERA, {"TossCamera"}, {"Main Camera", "EntireGroundViewCamera"}},
      {T::BOWLER_RETURN_BACK, {"BowlerReturnBackCamera"}, {"TossCamera"}},
      {T::SHOW_CHEERS_GIRLS, {"CheerGirlsCamera"}, {"BowlerReturnBackCamera"}},
  };
  for (const ModeCase& c : cases) {
    // The umpire view turns on its own camera and turns FieldViewCamera off, so a row can pass
    // only if the mode under test undoes what the previous one left behind.
    director->setCurrentCameraTypeTo(T::SHOW_UMPIRE_DECISION);  // something else on first
    director->setCurrentCameraTypeTo(c.mode);
    frame();
    for (const char* n : c.onCams) EXPECT_TRUE(on(n)) << enumName(c.mode) << ": " << n << " should be on";
    // on() is false for a disabled camera and also for a name the scene does not hold; the on list
    // is what shows that a name exists.
    for (const char* n : c.offCams) EXPECT_FALSE(on(n)) << enumName(c.mode) << ": " << n << " should be off";
  }
}

TEST_F(Camera_, ThePitchViewStandsWhereTheDeliveryIsChosen) {
  director->setCurrentCameraTypeTo(T::SMOOTH_FOLLOW_BALL);
  frame(5);
  director->setCurrentCameraTypeTo(T::SHOW_PITCH);
  frame();
  const Transform& t = mainCam()->transform();
  EXPECT_NEAR(glm::distance(t.position(), CameraManager::kPitchViewPosition), 0, 1e-3);
  EXPECT_NEAR(t.eulerAngles().x, 18.09499f, 1e-2);
  EXPECT_FLOAT_EQ(mainCam()->fieldOfView, 18);
  // The field view: a small square in the top left corner, wholly on the screen.
  const vec4 r = cam("FieldViewCamera")->rect();
  const float w = float(engine->screenWidth()), h = float(engine->screenHeight());
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.y + r.w, 1.0f);
  EXPECT_GT(r.y, 0.5f) << "in the top half";
  EXPECT_NEAR(r.z * w, r.w * h, 1.0f) << "square on the screen";
  EXPECT_LT(r.z * r.w, 0.08f) << "no more than a twelfth of the screen";
}

struct ClipCase {
  BOWLER_TYPE type;
  const char* clip;
};

TEST_F(Camera_, TheRunUpFliesAlongWithThePaceOrTheSpinClip) {
  // Three bowler types share two clips: both pace types must play the fast one.
  for (const ClipCase& c : {ClipCase{BOWLER_TYPE::SPIN_BOWLER, "SpinBowlerFlyAlong"},
                            ClipCase{BOWLER_TYPE::FAST_BOWLER, "FastBowlerFlyAlong"},
                            ClipCase{BOWLER_TYPE::MEDIUM_FAST_BOWLER, "FastBowlerFlyAlong"}}) {
    // Returning to the pitch view makes each FOLLOW_BOWLER a real change of mode and gives the
    // distance check at the end its starting point. The bowler's type is set before the switch
    // because the expected clip depends on it.
    director->setCurrentCameraTypeTo(T::SHOW_PITCH);
    bowler->bowlerType = c.type;
    director->setCurrentCameraTypeTo(T::FOLLOW_BOWLER);
    frame(3);
    Animation* a = mainCam()->gameObject().getComponent<Animation>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsPlaying(c.clip)) << c.clip;
    EXPECT_TRUE(director->isAnimating());
    // The fly-along leaves the pitch view.
    EXPECT_GT(glm::distance(mainCam()->transform().position(), CameraManager::kPitchViewPosition), 0.01f);
  }
}

TEST_F(Camera_, TheNearestStadiumCameraToTheBallFirstInListOnATie) {
  // The sizes are pinned first: with an empty list the loop below would check nothing and still
  // pass.
  ASSERT_EQ(director->Cameras.size(), 8u);
  ASSERT_EQ(director->SideCameras.size(), 4u);
  for (size_t k = 0; k < director->Cameras.size(); ++k) {
    GameObject* m = director->Cameras[k].get();
    const vec3 p = m->transform().position();
    // The ball goes to 80% of the marker's x and z, at height 1. A marker at x 50, z 0 would put
    // it at x 40, z 0, closer to that marker than to the others.
    ballObject->transform().setPosition(vec3(p.x * 0.8f, 1, p.z * 0.8f));
    EXPECT_EQ(director->GetNearestStadiumCamera(), m) << k;
  }
  // Two markers equally far from the ball: the first in list order wins.
  GameObject& east = world().create("east");
  GameObject& west = world().create("west");
  // Both markers are exactly 50 units from the ball at (0, 10, 0), so only their order in the list
  // can decide.
  east.transform().setPosition({50, 10, 0});
  west.transform().setPosition({-50, 10, 0});
  ballObject->transform().setPosition({0, 10, 0});
  // A copy of the scene's list, put back further down once the made-up markers are done with.
  const auto markers = director->Cameras;
  director->Cameras = {&west, &east};
  EXPECT_EQ(director->GetNearestStadiumCamera(), &west);
  director->Cameras = {&east, &west};
  EXPECT_EQ(director->GetNearestStadiumCamera(), &east);
  // A marker that is gone is passed over.
  world().destroy(east);
  // The list still has east's entry in first place; after this frame the search must skip it and
  // settle on west, the second.
  frame();
  EXPECT_EQ(director->GetNearestStadiumCamera(), &west);
  director->Cameras = markers;
  ballObject->transform().setPosition(vec3(-69, 14, 39));
  EXPECT_EQ(director->GetSideStadiumCamera()->name(), "sideCamera 3");
}

TEST_F(Camera_, SteadyKeepsThePictureWhenTheStadiumCameraIsAskedFor) {
  // The ball is kept in flight so that a camera still following it would visibly move, turn or
  // zoom during the 20 frames below.
  fling({10, 5, 40}, {20, 8, 30});
  director->setCurrentCameraTypeTo(T::SMOOTH_FOLLOW_BALL);
  frame(10);
  director->setCurrentCameraTypeTo(T::STEADY);
  frame();
  const vec3 p = mainCam()->transform().position();
  const quat q = mainCam()->transform().rotation();
  const float fov = mainCam()->fieldOfView;
  director->setCurrentCameraTypeTo(T::SWITCH_TO_NEAREST_STADIUM_CAMERA);
  frame(20);
  // The refused request must leave no trace in either place that holds the mode: the director's
  // own field and its state machine.
  EXPECT_EQ(director->cameraType, T::STEADY);
  EXPECT_EQ(director->machine.current(), T::STEADY);
  // Exact equality, without a tolerance: STEADY may not even recompute the picture to nearly the
  // same values.
  EXPECT_EQ(mainCam()->transform().position(), p);
  EXPECT_EQ(mainCam()->transform().rotation(), q);
  EXPECT_EQ(mainCam()->fieldOfView, fov);
  // From any other mode the switch is taken.
  director->setCurrentCameraTypeTo(T::SMOOTH_FOLLOW_BALL);
  director->setCurrentCameraTypeTo(T::SWITCH_TO_NEAREST_STADIUM_CAMERA);
  // No frame has run since the request, so the mode must change inside the call itself.
  EXPECT_EQ(director->cameraType, T::SWITCH_TO_NEAREST_STADIUM_CAMERA);
}

TEST_F(Camera_, TheStadiumCameraStopsTrackingOnceAFielderHoldsTheBall) {
  fling({20, 10, 60}, {25, 5, 40});
  director->setCurrentCameraTypeTo(T::SWITCH_TO_NEAREST_STADIUM_CAMERA);
  frame(5);
  Transform& t = mainCam()->transform();
  EXPECT_FLOAT_EQ(t.position().y, director->height);
  EXPECT_NEAR(t.position().x, director->nearestTargetPos.x, 1e-3);
  // Looking at the ball.
  const vec3 toBall = glm::normalize(ballObject->transform().position() - t.position());
  // A dot product above 0.999 between unit vectors allows an error of about 2.6 degrees.
  EXPECT_GT(glm::dot(t.forward(), toBall), 0.999f);
  const float fovBefore = mainCam()->fieldOfView;
  EXPECT_LT(fovBefore, 60.0f);  // zooming in, slowly
  ball->isBallInFielderHand = true;
  // Taken by value, because t refers to the live transform and will show any later turn.
  const quat held = t.rotation();
  const float fovHeld = mainCam()->fieldOfView;
  frame(20);  // the ball goes on moving: the camera no longer follows it
  EXPECT_EQ(t.rotation(), held);
  EXPECT_EQ(mainCam()->fieldOfView, fovHeld);
  // Clearing the flag is enough to resume tracking: one frame must already turn the camera, with
  // no new mode request.
  ball->isBallInFielderHand = false;
  frame();
  EXPECT_NE(t.rotation(), held);
}

// Where `p` is drawn by the main camera, in pixels from the top left; false when off the picture.
bool inPicture(Camera* c, int w, int h, vec3 p, vec2* px = nullptr) {
  const vec3 s = c->worldToScreenPoint(p);
  if (px) *px = {s.x, float(h) - s.y};
  return s.z > 0 && s.x >= 0 && s.x < float(w) && s.y >= 0 && s.y < float(h);
}

TEST_F(Camera_, TheChaseKeepsTheBallAndTheNearestFielderInViewWithoutJudderOrCuts) {
  struct Shot {
    const char* name;
    vec3 from, velocity;
    vec3 thrownBack{0};  // after a second, the ball sent back this way (a throw in)
    int fielderShare = 85;  // per cent of the frames, past the first half second
  };
  // Struck from the crease: driven to the off side, pulled to leg, lofted straight, and a
  // drive fielded and thrown back in to the keeper's end.
  const std::vector<Shot> shots = {
      {"drive", {0, 3, 27}, {-45, 8, -40}},
      {"pull", {0, 3, 27}, {55, 12, 5}},
      {"lofted straight", {0, 3, 27}, {2, 30, -60}},
      // The chase turns round with the throw: the thrower drops out while it does.
      {"thrown in", {0, 3, 27}, {-45, 8, -40}, {40, 14, 60}, 60},
  };
  std::vector<GameObject*> fielders = world().findAllWithTag("Fielder_Body", true);
  ASSERT_FALSE(fielders.empty());
  const int w = engine->screenWidth(), h = engine->screenHeight();
  for (const Shot& s : shots) {
    director->setCurrentCameraTypeTo(T::SHOW_PITCH);
    frame();
    fling(s.from, s.velocity);
    director->setCurrentCameraTypeTo(T::SMOOTH_FOLLOW_BALL);
    std::vector<vec2> drawn;
    float worstMove = 0, worstTurn = 0;
    int fielderSeen = 0, fielderFrames = 0;
    vec3 lastEye = mainCam()->transform().position();
    quat lastRot = mainCam()->transform().rotation();
    // Frames of 1/60 s against 0.02 s physics steps: the ball is drawn between its steps.
    for (int i = 0; i < 100; ++i) {
      if (i == 60 && s.thrownBack != vec3(0)) fling(ballObject->transform().position(), s.thrownBack);
      engine->tick(16'667);
      const Transform& t = mainCam()->transform();
      worstMove = std::max(worstMove, glm::distance(t.position(), lastEye));
      worstTurn = std::max(worstTurn, glm::degrees(glm::angle(t.rotation() * glm::inverse(lastRot))));
      lastEye = t.position();
      lastRot = t.rotation();
      vec2 px;
      const vec3 at = ballObject->transform().renderPosition();
      EXPECT_TRUE(inPicture(mainCam(), w, h, at, &px)) << s.name << ": the ball leaves the picture at frame " << i;
      drawn.push_back(px);
      GameObject* nearest = director->nearestFielder();
      ASSERT_TRUE(nearest);
      float best = 1e9f;
      for (GameObject* f : fielders) best = std::min(best, glm::distance(vec2(f->transform().position().x, f->transform().position().z), vec2(at.x, at.z)));
      const vec3 np = nearest->transform().position();
      EXPECT_NEAR(glm::distance(vec2(np.x, np.z), vec2(at.x, at.z)), best, 1e-3f) << s.name << ": not the nearest fielder";
      if (i >= 30) {  // half a second to turn from where the picture was at the hit
        ++fielderFrames;
        fielderSeen += inPicture(mainCam(), w, h, np + vec3(0, 3, 0));
      }
    }
    EXPECT_GE(fielderSeen * 100, fielderFrames * s.fielderShare) << s.name << ": the nearest fielder is out of the picture too often";
    // A cut would move it a hundred units or more at once.
    EXPECT_LT(worstMove, 8.0f) << s.name << ": the camera jumps (a cut) between two frames";
    EXPECT_LT(worstTurn, 6.0f) << s.name << ": the camera swings between two frames";
    // No judder: past the turn from the hit, the drawn ball's path on the screen bends a few
    // pixels a frame at most (the ball at its stepped places jerks 8 to 10 every sixth frame).
    float drawnBend = 0;
    for (size_t i = 12; i < drawn.size(); ++i)
      if (i < 60 || i > 80 || s.thrownBack == vec3(0))  // the throw and the turn after it
        drawnBend = std::max(drawnBend, glm::length(drawn[i] - 2.0f * drawn[i - 1] + drawn[i - 2]));
    EXPECT_LT(drawnBend, 6.0f) << s.name;
    EXPECT_LT(mainCam()->transform().position().y, 40) << s.name << ": not the old overhead view";
  }
}

// The innings flag and the match state before the fly-over, with the state expected once its clip
// ends.
struct FlyOverCase {
  bool bothInnings;
  INGAME_STATES before, after;
};

TEST_F(Camera_, TheFlyOverGoesToTheTossOnlyWhenThePlayerBatsAndBowls) {
  // The first two rows leave the ground view for the toss or the target screen by the flag; the
  // last two start on the screen itself and must stay there.
  const FlyOverCase cases[] = {
      {true, INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW, INGAME_STATES::TOSS_SCREEN},
      {false, INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW, INGAME_STATES::TARGET_SCREEN},
      {true, INGAME_STATES::TOSS_SCREEN, INGAME_STATES::TOSS_SCREEN},
      {false, INGAME_STATES::TARGET_SCREEN, INGAME_STATES::TARGET_SCREEN},
  };
  for (const FlyOverCase& c : cases) {
    record().isBattingBowling = c.bothInnings;
    inState(c.before);
    director->setCurrentCameraTypeTo(T::SHOW_ENTIRE_GROUND_VIEW);
    frame(2);
    ASSERT_TRUE(director->isAnimating()) << "the ground's fly-over clip plays";
    EXPECT_EQ(controller->currentState, c.before) << "nothing moves while it flies";
    // To the end of the clip.
    Animation* a = director->EntireGroundViewCamera->gameObject().getComponent<Animation>();
    // The clip is looked up by the current ground's name followed by "_GroundView", so it depends
    // on which ground is loaded.
    AnimationState* s = a->state(controller->groundName() + "_GroundView");
    ASSERT_TRUE(s);
    // Jumps to the last thousandth of the clip, so the few frames after it reach the end whatever
    // the usual length, and the end handler runs.
    s->setNormalizedTime(0.999f);
    frame(5);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(controller->currentState, c.after) << c.bothInnings << " from " << enumName(c.before);
    // The handler is done: nothing more happens.
    inState(INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW);
    // The state is back at the one from which a fly-over's end moves on; if the handler were still
    // attached, these frames would send it to the toss or target screen again.
    frame(3);
    EXPECT_EQ(controller->currentState, INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW);
  }
}

TEST_F(Camera_, TheExitCameraWalksOffWithTheBatsman) {
  director->setCurrentCameraTypeTo(T::EXIT_GROUND_CAMERA);
  Transform& e = cam("ExitCamera")->transform();
  // The camera becomes a child of the batsman, and that alone carries it along: no frame runs
  // between his move and the offset check below.
  EXPECT_EQ(e.parent(), &bat->transform());
  EXPECT_NEAR(glm::distance(e.position(), director->ExitCameraPosition), 0, 1e-3);
  const vec3 offset = e.position() - bat->transform().position();
  // A move of 5 units (3 and 4 at right angles), far beyond the 0.001 tolerance, so a camera left
  // behind or not reset by the second request would be noticed.
  bat->transform().translate({3, 0, 4});
  EXPECT_NEAR(glm::distance(e.position() - bat->transform().position(), offset), 0, 1e-3);
  // Again from the scene's place, not from where the last walk left it.
  director->setCurrentCameraTypeTo(T::EXIT_GROUND_CAMERA);
  EXPECT_NEAR(glm::distance(e.position(), director->ExitCameraPosition), 0, 1e-3);
}

TEST_F(Camera_, TheDumpNamesTheModeTheActiveCameraAndTheSubjectInFrame) {
  director->setCurrentCameraTypeTo(T::SHOW_UMPIRE_DECISION);
  frame();
  // Builds the dump in memory, under the same ingame.camera keys that binary_test.cpp reads from
  // the game's dump files; renaming a key affects both tests.
  nlohmann::json d = engine->dump.build();
  const nlohmann::json& c = d["ingame"]["camera"];
  EXPECT_EQ(c["mode"], "SHOW_UMPIRE_DECISION");
  EXPECT_EQ(c["active"], "UmpireDecisionCamera");
  EXPECT_EQ(c["subject"], "umpire");
  EXPECT_EQ(c["subject_in_frame"], true);
}

}  // namespace
}  // namespace presentationtest
