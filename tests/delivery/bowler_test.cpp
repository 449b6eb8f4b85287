// The bowler on the real scene: his clips by kind and side, the run-up to the delivery stride,
// the release after 0.72 s or 0.79 s and the booking of the delivery.
#include <cmath>

#include "DeliveryScene.h"
#include "batting/BallRules.h"
#include "platform/anim/Animation.h"

namespace deliverytest {
namespace {

using S = BOWLER_STATES;

TEST(BowlerClips, IndicesByKindSideAndState) {
  struct Row {
    BOWLER_TYPE type;
    bool left;
    int path, start, run, delivery;
  };
  const Row rows[] = {{BOWLER_TYPE::FAST_BOWLER, true, 11, 1, 2, 3},         {BOWLER_TYPE::SPIN_BOWLER, true, 12, 6, 7, 8},
                      {BOWLER_TYPE::MEDIUM_FAST_BOWLER, false, 13, 1, 2, 3}, {BOWLER_TYPE::SPIN_BOWLER, false, 14, 6, 7, 8},
                      {BOWLER_TYPE::NONE, true, 11, 1, 2, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.type) * 10 + r.left);
    EXPECT_EQ(BowlerScript::runUpClipIndex(r.type, r.left), r.path);
    EXPECT_EQ(BowlerScript::bodyClipIndex(S::IDLE_TO_RUN_POSE, r.type), r.start);
    EXPECT_EQ(BowlerScript::bodyClipIndex(S::RUNCYCLE, r.type), r.run);
    EXPECT_EQ(BowlerScript::bodyClipIndex(S::THROWBALL, r.type), r.delivery);
    EXPECT_EQ(BowlerScript::bodyClipIndex(S::BOWLER_RETURN_BACK, r.type), 15);  // never the spinner's +5
    EXPECT_EQ(BowlerScript::bodyClipIndex(S::FIELDER, r.type), -1);
  }
  EXPECT_EQ(BowlerScript::bodyClipIndex(S::IDLE, BOWLER_TYPE::SPIN_BOWLER), 5);  // the pace walk is the spinner's idle
  EXPECT_FLOAT_EQ(BowlerScript::releaseSeconds(BOWLER_TYPE::SPIN_BOWLER), 0.72f);
  EXPECT_FLOAT_EQ(BowlerScript::releaseSeconds(BOWLER_TYPE::FAST_BOWLER), 0.79f);
  EXPECT_FLOAT_EQ(BowlerScript::releaseSeconds(BOWLER_TYPE::NONE), 0.79f);
}

class Bowler : public DeliveryScene {
 protected:
  // From the start of the run-up to the delivery stride; false when it never comes.
  bool runUp(BOWLER_TYPE type, bool leftSide) {
    controller->isLeftSideBowler = leftSide;
    bowler->bowlerType = type;
    bowler->StartBowler();
    inState(INGAME_STATES::START_BOWLING);
    bowler->setCurrentStateTo(S::IDLE_TO_RUN_POSE);
    for (int i = 0; i < 600; ++i) {
      frame();
      if (bowler->currentState == S::THROWBALL) return true;
    }
    return false;
  }
  // Seconds from the delivery stride to the release.
  double untilRelease() {
    const double stride = engine->time.time();
    for (int i = 0; i < 200 && !bowler->isBallReleased; ++i) frame();
    return engine->time.time() - stride;
  }
  std::string playing(Animation* a, std::initializer_list<int> among) {
    for (int i : among)
      if (a && a->IsPlaying(kBowlerClipNames[size_t(i)])) return std::string(kBowlerClipNames[size_t(i)]);
    return "";
  }
};

TEST_F(Bowler, StandsOnTheMarkOfHisKindAndSide) {
  struct Row {
    BOWLER_TYPE type;
    bool left;
    const char* mark;
    float x;
  };
  const Row rows[] = {{BOWLER_TYPE::FAST_BOWLER, true, "FastBowlerPos", -1.2f},
                      {BOWLER_TYPE::MEDIUM_FAST_BOWLER, false, "FastBowlerPos", 1.6f},
                      {BOWLER_TYPE::SPIN_BOWLER, true, "SpinBowlerPos", -1.2f},
                      {BOWLER_TYPE::SPIN_BOWLER, false, "SpinBowlerPos", 1.6f}};
  for (const Row& r : rows) {
    controller->isLeftSideBowler = r.left;
    bowler->SetBowlerType(r.type);
    const vec3 p = bowler->transform().position();
    EXPECT_NEAR(p.z, at(r.mark).z, 1e-3) << r.mark;
    EXPECT_NEAR(p.x, r.x, 1e-3) << r.mark << " " << r.left;
  }
  // A bowler of no kind stays where he stood.
  bowler->transform().setPosition({5, 0, -50});
  bowler->SetBowlerType(BOWLER_TYPE::NONE);
  EXPECT_EQ(bowler->transform().position(), vec3(5, 0, -50));
}

TEST_F(Bowler, PathOnHimselfBodyOnHisFirstChildByKindAndSide) {
  struct Row {
    BOWLER_TYPE type;
    bool left;
    const char *path, *body;
  };
  const Row rows[] = {{BOWLER_TYPE::FAST_BOWLER, true, "BOWLER_FAST_RUN", "RUNCYCLE"},
                      {BOWLER_TYPE::SPIN_BOWLER, false, "BOWLER_SPIN_RUN_RIGHT", "SPIN_RUNCYCLE"}};
  for (const Row& r : rows) {
    controller->isLeftSideBowler = r.left;
    bowler->bowlerType = r.type;
    bowler->StartBowler();
    bowler->setCurrentStateTo(S::IDLE_TO_RUN_POSE);
    frame(2);
    EXPECT_EQ(bowler->currentState, S::RUNCYCLE);
    EXPECT_EQ(playing(bowler->animation_Parent, {11, 12, 13, 14}), r.path);
    EXPECT_EQ(playing(bowler->animation_Child, {2, 7}), r.body);
    EXPECT_EQ(bowler->animation_Child->gameObject().transform().parent(), &bowler->transform());
  }
}

TEST_F(Bowler, RunsInReleasesAtTheStrideDelayAndBooksTheBall) {
  struct Row {
    BOWLER_TYPE type;
    bool left;
    double release;
  };
  const Row rows[] = {{BOWLER_TYPE::FAST_BOWLER, true, 0.79}, {BOWLER_TYPE::SPIN_BOWLER, false, 0.72}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.type));
    build(1);  // a fresh scene: the last ball's decision has moved the match on
    indicator->isNoBall = false;
    // Outside the off stump, so it carries to the keeper.
    const vec3 target = at("GOOD_LENGTH") + vec3(-0.9f, 0, 0);
    cursor->transform().setPosition(target);
    ASSERT_TRUE(runUp(r.type, r.left));
    EXPECT_EQ(controller->currentState, INGAME_STATES::READY_TO_PLAY);
    EXPECT_NEAR(bowler->transform().position().z, -25.87f - (r.type == BOWLER_TYPE::SPIN_BOWLER ? 3 : 6), 1.0f);
    EXPECT_NEAR(untilRelease(), r.release, 0.021);
    EXPECT_EQ(ball->useTranslate(), 1);
    EXPECT_EQ(record().NoOfBallsThrown, 1);
    EXPECT_EQ(record().BallsTypeList.back(), BALL_TYPE::GOOD_BALL);
    // The ball leaves his hand high over his shoulder, at the crease.
    const vec3 hand = ballObject->transform().position();
    EXPECT_GT(hand.y, 4.8f);
    EXPECT_NEAR(hand.z, -25.87f, 1.5f);
    // It pitches on the target and carries through to the keeper's end.
    for (int i = 0; i < 100 && ballObject->transform().position().z < 29.46f; ++i) frame();
    EXPECT_LT(glm::distance(vec2(ball->delivery.pitchPoint.x, ball->delivery.pitchPoint.z), vec2(target.x, target.z)),
              1.0f);
    EXPECT_FALSE(ball->ishitToStump);
    EXPECT_GT(ballObject->transform().position().z, 29.46f);
    // The body clip ends and the twin takes over for the field.
    for (int i = 0; i < 200 && bowler->currentState != S::FIELDER; ++i) frame();
    EXPECT_EQ(bowler->currentState, S::FIELDER);
    EXPECT_FALSE(bowler->gameObject().activeSelf());
    GameObject* twin = world().find("Fielder_BowlerTwin", true);
    ASSERT_TRUE(twin);
    EXPECT_TRUE(twin->activeSelf());
  }
}

TEST_F(Bowler, ANoBallsExtraRunIsBookedAtTheReleaseUnlessASpeedBallClearedIt) {
  struct Row {
    bool speedBall;
    BALL_TYPE booked;
    int extras;
  };
  for (const Row r : {Row{false, BALL_TYPE::NO_BALL, 1}, Row{true, BALL_TYPE::GOOD_BALL, 0}}) {
    build(1);
    record().use_Power_SpeedBall = r.speedBall;
    record().TotalGameExtras = record().CurrentMatchRuns = 0;
    indicator->isNoBall = true;
    ASSERT_TRUE(runUp(BOWLER_TYPE::FAST_BOWLER, true));
    EXPECT_EQ(record().CurrentMatchRuns, 0);  // nothing before the ball leaves his hand
    untilRelease();
    EXPECT_EQ(record().BallsTypeList.back(), r.booked) << r.speedBall;
    EXPECT_EQ(record().TotalGameExtras, r.extras);
    EXPECT_EQ(record().CurrentMatchRuns, r.extras);
  }
}

// The set-up moves on to the next ball once this one is bowled: the ball flies and turns by
// what was chosen when it left the hand.
TEST_F(Bowler, TheReleaseFixesTheChoicesTheBallFliesBy) {
  build(1);
  const vec3 target = at("SHORT_PITCHED");
  cursor->transform().setPosition(target);
  indicator->ballLenghtType = int(BALL_LENGTH_TYPES::SHORT_PITCHED);
  indicator->ballSpinDirection = 1;
  indicator->indicatorCurrentValue = 0.5f;
  indicator->isNoBall = true;
  const int speed = indicator->GetBowlingspeed();
  ASSERT_TRUE(runUp(BOWLER_TYPE::SPIN_BOWLER, false));
  untilRelease();
  const DeliveryChoice& bowled = ball->bowled;
  EXPECT_EQ(bowled.length, int(BALL_LENGTH_TYPES::SHORT_PITCHED));
  EXPECT_EQ(bowled.spin, 1);
  EXPECT_EQ(bowled.speed, speed);
  EXPECT_TRUE(bowled.noBall);
  EXPECT_EQ(bowled.bowler, BOWLER_TYPE::SPIN_BOWLER);
  EXPECT_EQ(bowled.target, target);
  EXPECT_EQ(record().BallsTypeList.back(), BALL_TYPE::NO_BALL);

  indicator->ballLenghtType = int(BALL_LENGTH_TYPES::YORKER);
  indicator->ballSpinDirection = -2;
  indicator->indicatorCurrentValue = 1;
  bowler->bowlerType = BOWLER_TYPE::FAST_BOWLER;
  ASSERT_TRUE(untilBounced());
  EXPECT_EQ(ball->bowlingSpeed, speed);
  const vec3 pushed = ball->body()->velocity() - beforeBounce - vec3(0, -30, 0) * 0.02f;
  EXPECT_NEAR(std::asin(pushed.y / glm::length(pushed)) * kRad2Deg,
              ballrules::bounceElevation(int(BALL_LENGTH_TYPES::SHORT_PITCHED)), 0.15f);
  const vec3 v = ball->body()->velocity();
  EXPECT_NEAR(std::atan2(v.x, v.z) * kRad2Deg, 3, 0.05f) << "the spinner's one unit of turn";
}

TEST_F(Bowler, ABowlerOfNoKindStaysWhereHeStoodAndReleasesAfter079) {
  bowler->transform().setPosition({4, 0, -40});
  bowler->bowlerType = BOWLER_TYPE::NONE;
  bowler->setCurrentStateTo(S::IDLE);
  EXPECT_EQ(bowler->transform().position(), vec3(4, 0, -40));
  ASSERT_TRUE(runUp(BOWLER_TYPE::NONE, true));
  EXPECT_NEAR(untilRelease(), 0.79, 0.021);
}

}  // namespace
}  // namespace deliverytest
