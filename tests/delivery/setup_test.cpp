// The delivery set-up on the real scene: the tap that confirms the target and the HUD areas
// that never do, the drag within the limits, and the computer's choices in one pass each.
#include "DeliveryScene.h"

namespace deliverytest {
namespace {

class SetUp : public DeliveryScene {
 protected:
  void playerPlacesTarget() {
    record().isPlayerBatting = false;
    inState(INGAME_STATES::SET_BALL_CURSOR);
    driver->fn = [this] {
      if (controller->currentState == INGAME_STATES::SET_BALL_CURSOR) indicator->setBallCursor();
    };
  }
  // A press at a virtual point (960 x 640 is the screen here), held for `hold` seconds.
  void tapAt(vec2 p, double hold = 0.04) {
    engine->input.pointerDown(p);
    seconds(hold);
    engine->input.pointerUp(p);
    frame(2);
  }
};

TEST_F(SetUp, AQuickTapOnThePitchConfirmsTheTargetAndItsLength) {
  playerPlacesTarget();
  cursor->transform().setPosition(at("SHORT_PITCHED") + vec3(0.5f, 0, 0.4f));
  tapAt({480, 420});
  EXPECT_EQ(controller->currentState, INGAME_STATES::SET_BOWLING_SPEED);
  EXPECT_EQ(indicator->ballLenghtType, int(BALL_LENGTH_TYPES::SHORT_PITCHED));
}

TEST_F(SetUp, TapsInTheHudsAreasAndLongPressesDoNotConfirm) {
  playerPlacesTarget();
  struct Row {
    const char* what;
    vec2 at;
    double hold;
  };
  const Row rows[] = {{"the corner square", {75, 75}, 0.04},
                      {"the lower left area", {50, 600}, 0.04},
                      {"the loft and power-up corner", {920, 580}, 0.04},
                      {"held longer than 0.3 s", {480, 420}, 0.5}};
  for (const Row& r : rows) {
    tapAt(r.at, r.hold);
    EXPECT_EQ(controller->currentState, INGAME_STATES::SET_BALL_CURSOR) << r.what;
  }
}

TEST_F(SetUp, TheCursorFollowsTheFingerAndStopsAtItsLimits) {
  playerPlacesTarget();
  cursor->transform().setPosition({0, 0, 12});
  engine->input.pointerDown({480, 400});
  frame();
  engine->input.pointerMove({520, 380});
  frame();
  const vec3 moved = cursor->transform().position();
  EXPECT_GT(moved.x, 0.05f);   // right on the screen is +x down the pitch view
  EXPECT_GT(moved.z, 12.05f);  // up the screen is further down the pitch
  EXPECT_EQ(moved.y, 0);
  struct Row {
    vec2 to;
    float x, z;  // NAN: anywhere inside
  };
  const Row rows[] = {{{5000, 400}, cursor->xLimit, NAN}, {{-5000, 400}, -cursor->xLimit, NAN},
                      {{480, -5000}, NAN, cursor->yLimit}, {{480, 5000}, NAN, 3}};
  for (const Row& r : rows) {
    engine->input.pointerMove(r.to);
    frame();
    const vec3 c = cursor->transform().position();
    if (!std::isnan(r.x)) {
      EXPECT_FLOAT_EQ(c.x, r.x) << r.to.x;
    }
    if (!std::isnan(r.z)) {
      EXPECT_FLOAT_EQ(c.z, r.z) << r.to.y;
    }
    EXPECT_LE(std::abs(c.x), cursor->xLimit);
    EXPECT_GE(c.z, 3);
    EXPECT_LE(c.z, cursor->yLimit);
  }
  engine->input.pointerUp({480, 5000});
  frame();
  EXPECT_EQ(cursor->mousecount, -1);
}

TEST_F(SetUp, TheComputerMakesEachChoiceInOnePass) {
  record().isPlayerBatting = true;
  seconds(1.1);  // past its first second the needle reaches its mark in one pass
  struct Row {
    BOWLER_TYPE type;
    int lengths;
  };
  for (const Row r : {Row{BOWLER_TYPE::SPIN_BOWLER, 3}, Row{BOWLER_TYPE::FAST_BOWLER, 5}}) {
    bowler->bowlerType = r.type;
    for (int i = 0; i < 60; ++i) {
      inState(INGAME_STATES::SET_BALL_CURSOR);
      indicator->setBallCursor();
      ASSERT_EQ(controller->currentState, INGAME_STATES::SET_BOWLING_SPEED);
      EXPECT_LT(indicator->ballLenghtType, r.lengths);
      const vec3 marker = at(kBallLengthTypeNames[size_t(indicator->ballLenghtType)].data());
      const vec3 c = cursor->transform().position();
      const bool yorker = indicator->ballLenghtType == 0;
      EXPECT_LE(std::abs(c.x - marker.x), yorker ? 2 : 3);
      EXPECT_LE(std::abs(c.z - marker.z), yorker ? 1 : 2);
      indicator->setBowlingSpeed();
      ASSERT_EQ(controller->currentState, INGAME_STATES::SET_SPIN_DIR);
      // The needle where the computer stopped it: a no-ball only off his quickest.
      EXPECT_EQ(indicator->isNoBall, indicator->indicatorCurrentValue < 0.14f);
      EXPECT_GE(indicator->indicatorCurrentValue, 0.05f);
      indicator->SetSpinDirection();
      ASSERT_EQ(controller->currentState, INGAME_STATES::START_BOWLING);
      if (yorker) {
        EXPECT_EQ(indicator->ballSpinDirection, 0);
      }
    }
  }
}

TEST_F(SetUp, AutoplayBowlsThePlayersDeliveryByTheComputersRule) {
  record().isPlayerBatting = false;
  InGamecontroller::autoplay = true;
  seconds(1.1);
  inState(INGAME_STATES::SET_BALL_CURSOR);
  indicator->setBallCursor();
  indicator->setBowlingSpeed();
  indicator->SetSpinDirection();
  EXPECT_EQ(controller->currentState, INGAME_STATES::START_BOWLING);
}

TEST_F(SetUp, EveryDeliveryTakesItsSpeedFromTheMeter) {
  for (float needle : {0.5f, 0.0f, 1.0f, 0.41f}) {
    bowl(BOWLER_TYPE::FAST_BOWLER, 2, 0, at("GOOD_LENGTH"), needle);
    EXPECT_EQ(ball->bowlingSpeed, indicator->GetBowlingspeed()) << needle;
    EXPECT_EQ(ball->bowlingSpeed, int(150 - needle * 40)) << needle;
  }
}

}  // namespace
}  // namespace deliverytest
