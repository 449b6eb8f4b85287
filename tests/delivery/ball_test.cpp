// The ball on the real match scene: its flight at the target, the bounce by length, kind and
// spin, the first contact, the wide line, the boundary, the bat and the lob.
#include <cmath>

#include "DeliveryScene.h"
#include "batting/BallRules.h"

namespace deliverytest {
namespace {

float elevationOf(vec3 d) { return std::asin(d.y / glm::length(d)) * kRad2Deg; }
float headingOf(vec3 d) { return std::atan2(d.x, d.z) * kRad2Deg; }

class Ball : public DeliveryScene {};

TEST_F(Ball, EachLengthPitchesOnItsMarkerAndLeavesAtItsElevation) {
  const char* markers[] = {"YORKER", "FULL_PITCHED", "GOOD_LENGTH", "SHORT_PITCHED", "BOUNCER"};
  for (int length = 0; length < 5; ++length) {
    SCOPED_TRACE(markers[length]);
    const vec3 target = at(markers[length]);
    bowl(BOWLER_TYPE::FAST_BOWLER, length, 0, target);
    ASSERT_TRUE(untilBounced());
    EXPECT_LT(glm::distance(vec2(ball->delivery.pitchPoint.x, ball->delivery.pitchPoint.z), vec2(target.x, target.z)), 0.3f);
    const vec3 v = ball->body()->velocity();
    // The push is added to what the pitch left; the step's gravity is all that bends it.
    const vec3 pushed = v - beforeBounce - vec3(0, -30, 0) * 0.02f;
    EXPECT_NEAR(elevationOf(pushed), ballrules::bounceElevation(length), 0.15f);
    EXPECT_NEAR(glm::length(pushed), 0.7f * 130, 1.5f);
  }
}

TEST_F(Ball, TheBounceTurnsByKindAndSpinUnits) {
  struct Row {
    BOWLER_TYPE type;
    int spin;
    float factor, heading;
  };
  const Row rows[] = {{BOWLER_TYPE::FAST_BOWLER, 2, 0.7f, 4},  {BOWLER_TYPE::MEDIUM_FAST_BOWLER, -1, 0.65f, -2.5f},
                      {BOWLER_TYPE::SPIN_BOWLER, -2, 0.6f, -6}, {BOWLER_TYPE::SPIN_BOWLER, 1, 0.6f, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.type) * 10 + r.spin);
    bowl(r.type, 2, r.spin, at("GOOD_LENGTH"));
    ASSERT_TRUE(untilBounced());
    const vec3 v = ball->body()->velocity();
    EXPECT_NEAR(headingOf(v), r.heading, 0.05f);
    EXPECT_NEAR(glm::length(vec2(v.x, v.z)), r.factor * 130 * std::cos(6.5f * kDeg2Rad), 1.5f);
  }
}

TEST_F(Ball, BeforeTheBounceEveryKindFliesAt120) {
  for (BOWLER_TYPE type : {BOWLER_TYPE::FAST_BOWLER, BOWLER_TYPE::SPIN_BOWLER, BOWLER_TYPE::NONE}) {
    bowl(type, 2, 0, at("GOOD_LENGTH"));
    const vec3 a = ballObject->transform().position();
    frame(5);
    EXPECT_NEAR(glm::distance(a, ballObject->transform().position()), 120 * 0.1f, 0.01f) << int(type);
    EXPECT_EQ(ball->useTranslate(), 1);
  }
}

// A cursor the ball only grazes (or one lifted off the pitch): past it the ball holds its line
// down into the pitch rather than turning back and swinging about the cursor.
TEST_F(Ball, PastACursorItOnlyGrazesTheBallHoldsItsLineIntoThePitch) {
  for (float lift : {0.02f, 0.3f}) {
    SCOPED_TRACE(lift);
    bowl(BOWLER_TYPE::FAST_BOWLER, 1, 0, {0.75f, lift, 18.0f});
    ASSERT_TRUE(untilBounced(60));
    EXPECT_GE(ball->delivery.pitchPoint.z, 17.0f);
    EXPECT_LT(ball->delivery.pitchPoint.z, 30.0f);
    EXPECT_NEAR(ball->delivery.pitchPoint.x, 0.75f, 0.3f);
  }
}

TEST_F(Ball, AFullTossIntoTheBodyStillGetsTheBounce) {
  // The striker's body in the way of a full toss aimed at his feet.
  // Frictionless, so the lift the bounce gives shows after the body stops the ball.
  GameObject& body = block("BatsMan", {0.5f, 3, 24}, {2, 6, 1});
  PhysicMaterial smooth;
  smooth.dynamicFriction = smooth.staticFriction = 0;
  smooth.frictionCombine = PhysicMaterialCombine::Minimum;
  body.getComponent<BoxCollider>()->setMaterial(smooth);
  bowl(BOWLER_TYPE::FAST_BOWLER, 0, 0, at("YORKER") + vec3(0, 0, 3));
  int steps = 0;
  while (ball->phase() == BALL_PHASE::AIMED_FLIGHT && steps++ < 100) frame();
  EXPECT_EQ(ball->phase(), BALL_PHASE::BOUNCE);
  EXPECT_FALSE(ball->delivery.pitched);  // it met the body first
  EXPECT_TRUE(ball->isHitToBody);
  EXPECT_LE(ball->body()->velocity().y, 0);
  frame();
  EXPECT_EQ(ball->phase(), BALL_PHASE::FREE_FLIGHT);
  // The body stops the push along the pitch; the yorker's lift of 3.9 degrees stays.
  EXPECT_GT(ball->body()->velocity().y, 0.7f * 130 * std::sin(3.9f * kDeg2Rad) - 1.5f);
}

TEST_F(Ball, TheWideLineAgainstWhereTheStrikerStands) {
  struct Row {
    float ballX, strikerX;
    bool wide;
  };
  const Row rows[] = {{1.2f, 1.5f, false}, {1.6f, 1.5f, true}, {1.2f, 0.5f, true}, {-1.6f, 0.5f, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ballX * 10 + r.strikerX);
    striker->transform().setPosition({r.strikerX, 0, 27.6f});
    fling({r.ballX, 1.0f, 18}, {0, 0, 60});
    frame(8);  // well into the line's volume
    EXPECT_EQ(ball->isWideBall, r.wide);
  }
}

TEST_F(Ball, NoVolumeCountsOnceTheBatsmanIsOut) {
  record().isBatsManOut = true;
  fling({1.6f, 1.0f, 18}, {0, 0, 60});
  frame(8);
  EXPECT_FALSE(ball->isWideBall);
}

TEST_F(Ball, ASixOnlyOnceItLandsAFourFourTenthsOfASecondAfterTheRope) {
  inState(INGAME_STATES::READY_TO_PLAY);
  // In the air over the rope: the six waits for the ground, checked every 0.1 s.
  fling({0, 20, -185}, {0, 0, -20});
  int steps = 0;
  while (!ball->isHitToBoundaryLine && steps++ < 200) frame();
  ASSERT_TRUE(ball->isHitToBoundaryLine);
  frame(10);
  EXPECT_NE(umpire->currentDecision, UMPIRE_DECISION::SIX);
  steps = 0;
  while (!ball->isBallGrounded && steps++ < 400) frame();
  ASSERT_TRUE(ball->isBallGrounded);
  frame(6);
  EXPECT_EQ(umpire->currentDecision, UMPIRE_DECISION::SIX);
}

// Struck over the rope and on past the outfield's edge, where there is no ground to land on:
// a six once it has come down below the ground's level.
TEST_F(Ball, ASixCarriedPastTheOutfieldsEdgeIsSignalledOnceItIsBelowTheGround) {
  inState(INGAME_STATES::READY_TO_PLAY);
  fling({0, 5, -186}, {0, 0, -400});
  ball->isHitToBat = true;
  frame(2);
  EXPECT_TRUE(ball->isHitToBoundaryLine);
  int steps = 0;
  while (umpire->currentDecision != UMPIRE_DECISION::SIX && steps++ < 200) frame();
  EXPECT_EQ(umpire->currentDecision, UMPIRE_DECISION::SIX);
}

// Struck so high that it sails over the rope's volumes: past the rope's radius it has
// crossed the rope, and it is a six once it lands.
TEST_F(Ball, ABallOverTheTopOfTheRopesVolumesHasCrossedTheRope) {
  inState(INGAME_STATES::READY_TO_PLAY);
  fling({0, 320, -190}, {0, 0, -30});
  ball->isHitToBat = true;
  int steps = 0;
  while (!ball->isHitToBoundaryLine && steps++ < 100) frame();
  EXPECT_TRUE(ball->isHitToBoundaryLine);
  steps = 0;
  while (umpire->currentDecision != UMPIRE_DECISION::SIX && steps++ < 400) frame();
  EXPECT_EQ(umpire->currentDecision, UMPIRE_DECISION::SIX);
}

TEST_F(Ball, AFourFourTenthsOfASecondAfterTheRopeWhereverTheBallIs) {
  inState(INGAME_STATES::READY_TO_PLAY);
  fling({0, 0.25f, -185}, {0, 0, -60});
  ball->isBallGrounded = true;
  int steps = 0;
  while (!ball->isHitToBoundaryLine && steps++ < 200) frame();
  ASSERT_TRUE(ball->isHitToBoundaryLine);
  frame(18);  // 0.38 s after the step that crossed it
  EXPECT_NE(umpire->currentDecision, UMPIRE_DECISION::FOUR);
  frame(1);
  EXPECT_EQ(umpire->currentDecision, UMPIRE_DECISION::FOUR);
}

// After the stumps: a stroke played on to them and not given out (a no-ball, a free hit)
// leaves the ball live, so the rope is a four; a ball that broke them without the bat is not.
TEST_F(Ball, AStrokePlayedOnToTheStumpsNotOutStillRunsToTheRopeForFour) {
  struct Case {
    const char* what;
    bool struck;
    bool four;
  } cases[] = {{"played on, not out", true, true}, {"off the stumps alone", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    inState(INGAME_STATES::READY_TO_PLAY);
    fling({0, 0.25f, -185}, {0, 0, -60});
    ball->isBallGrounded = true;
    ball->isHitToBat = c.struck;
    ball->ishitToStump = true;
    int steps = 0;
    while (!ball->isHitToBoundaryLine && steps++ < 200) frame();
    ASSERT_TRUE(ball->isHitToBoundaryLine);
    frame(30);
    EXPECT_EQ(umpire->currentDecision == UMPIRE_DECISION::FOUR, c.four);
    TearDown();
  }
  SetUp();
}

TEST_F(Ball, ASecondBatContactLaunchesNothingButHandsOver) {
  GameObject& blade = block("Bat", {0, 1, 20}, {3, 3, 0.5f}, true);
  inState(INGAME_STATES::READY_TO_PLAY);
  bat->shotDirection = glm::normalize(vec3(0.3f, 0.2f, -1));
  fling({0, 1, 17}, {0, 0, 60});
  frame(4);
  ASSERT_TRUE(ball->isHitToBat);
  const vec3 launched = ball->body()->velocity();
  EXPECT_GT(glm::dot(launched, bat->shotDirection), 20.0f);
  EXPECT_TRUE(ball->machine.signalPending("ActivateBowlerAsFielder"));
  // Back through the bat: the same flight, but a fresh hand-over.
  ball->machine.cancelSignal("ActivateBowlerAsFielder");
  blade.transform().setPosition(ballObject->transform().position() + launched * 0.03f);
  const vec3 before = ball->body()->velocity();
  frame(3);
  EXPECT_LT(glm::length(ball->body()->velocity() - before), 5.0f);
  EXPECT_TRUE(ball->machine.signalPending("ActivateBowlerAsFielder"));
}

// Judged wide as it passed the line, then reached by the bat: no wide for the keeper to give.
TEST_F(Ball, ABallTheBatReachesIsNoWide) {
  block("Bat", {0, 1, 20}, {3, 3, 0.5f}, true);
  inState(INGAME_STATES::READY_TO_PLAY);
  bat->shotDirection = glm::normalize(vec3(0.3f, 0.2f, -1));
  fling({0, 1, 17}, {0, 0, 60});
  ball->isWideBall = true;
  frame(4);
  ASSERT_TRUE(ball->isHitToBat);
  EXPECT_FALSE(ball->isWideBall);
}

TEST_F(Ball, TheLobReachesItsTargetInOneOverSpeedAtItsPeakHalfWay) {
  GameObject& target = world().create("Gloves");
  target.transform().setPosition({10, 2, 40});
  fling({-20, 2, 0}, {0, 0, 0});
  for (float speed : {1.0f, 2.0f}) {
    ball->resetBallVariables();
    ball->body()->setKinematic(true);
    ballObject->transform().setPosition({-20, 2, 0});
    ball->speed = speed;
    ball->trajectoryHeight = 10;
    float peak = 0;
    int peakStep = 0;
    const int steps = int(std::lround(1 / speed / 0.02f));
    for (int i = 1; i <= steps; ++i) {
      ball->LobTrajectory(ballObject->transform(), target.transform());
      if (ballObject->transform().position().y > peak) peak = ballObject->transform().position().y, peakStep = i;
    }
    EXPECT_LT(glm::distance(ballObject->transform().position(), target.transform().position()), 1e-3f) << speed;
    EXPECT_NEAR(peak, 12, 0.05f);
    EXPECT_NEAR(peakStep, steps / 2, 1);
    ball->startPos = vec3(0);
  }
}

}  // namespace
}  // namespace deliverytest

namespace deliverytest {
namespace {

class Bowled : public DeliveryScene {};

TEST_F(Bowled, TheStumpsGiveOutUnlessANoBallOrFreeHitSaveHim) {
  struct Row {
    const char* what;
    bool noBall, freeHit, ballMad;
    UMPIRE_DECISION decision;
    bool out;
  };
  const Row rows[] = {{"fair", false, false, false, UMPIRE_DECISION::OUT, true},
                      {"no-ball", true, false, false, UMPIRE_DECISION::NO_BALL, false},
                      {"free hit", false, true, false, UMPIRE_DECISION::NODDING, false},
                      {"no-ball, ball-mad umpire", true, false, true, UMPIRE_DECISION::OUT, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    build(1);
    record().isFreeHit = r.freeHit;
    record().use_Power_BallMadUmpire = r.ballMad;
    bowl(BOWLER_TYPE::FAST_BOWLER, 2, 0, at("GOOD_LENGTH"), r.noBall ? 0.1f : 0.5f);
    for (int i = 0; i < 100 && !ball->ishitToStump; ++i) frame();
    ASSERT_TRUE(ball->ishitToStump);
    EXPECT_TRUE(stumps->isStumpHit);
    EXPECT_EQ(stumps->current, STUMPS_ANIMATION::FAST_BALL_1);
    EXPECT_EQ(record().isBatsManOut, r.out);
    EXPECT_EQ(record().WicketCount, r.out ? 1 : 0);
    seconds(1.1);
    EXPECT_NE(umpire->currentDecision, r.decision);
    seconds(0.2);
    EXPECT_EQ(umpire->currentDecision, r.decision);
  }
}

TEST_F(Bowled, ASpinnerBreaksTheWicketWithASpinClip) {
  bowl(BOWLER_TYPE::SPIN_BOWLER, 2, 0, at("GOOD_LENGTH"));
  for (int i = 0; i < 100 && !ball->ishitToStump; ++i) frame();
  ASSERT_TRUE(ball->ishitToStump);
  EXPECT_TRUE(stumps->current == STUMPS_ANIMATION::SPIN_BALL_1 || stumps->current == STUMPS_ANIMATION::SPIN_BALL_2);
}

}  // namespace
}  // namespace deliverytest
