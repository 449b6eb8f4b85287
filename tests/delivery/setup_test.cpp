// The delivery set-up on the real scene: the tap that confirms the target and the HUD areas
// that never do, the drag within the limits, and the computer's choices in one pass each.
#include "DeliveryScene.h"

#include "gui/ImageTextures.h"
#include "platform/render/Camera.h"

namespace deliverytest {
namespace {

class SetUp : public DeliveryScene {
 protected:
  // The callback calls setBallCursor only while the state is still SET_BALL_CURSOR. Once a tap has
  // moved the state on, the placing step is not run again, so a test reads the state that the tap
  // itself led to.
  void playerPlacesTarget() {
    record().isPlayerBatting = false;
    inState(INGAME_STATES::SET_BALL_CURSOR);
    driver->fn = [this] {
      if (controller->currentState == INGAME_STATES::SET_BALL_CURSOR) indicator->setBallCursor();
    };
  }
  // A press at a virtual point (960 x 640 is the screen here), held for `hold` seconds.
  void tapAt(vec2 p, double hold = 0.04) {
    // The hold is scene time between press and release, which is what tells a tap from a long
    // press. The two frames after the release let it be handled before the test reads the state.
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
  // The last row uses the same point that confirms in the quick-tap test, so only the 0.5 s hold
  // can be what stops it.
  const Row rows[] = {{"the corner square", {75, 75}, 0.04},
                      {"the lower left area", {50, 600}, 0.04},
                      {"the loft and power-up corner", {920, 580}, 0.04},
                      {"held longer than 0.3 s", {480, 420}, 0.5}};
  // The rows share one scene with no reset between them: each relies on the one before having left
  // the state at SET_BALL_CURSOR, so one wrong confirmation fails the later rows too.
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
  // From (480, 400) this is 40 to the right and 20 up, since screen y grows downwards. Both axes
  // move, so one drag checks both directions.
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
  // Each target is far off the screen, so a single move overshoots the limit. The finger stays
  // down between rows, and a row names only the axis it pushes; the other is just held to the
  // range checks below.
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

TEST_F(SetUp, TheCursorStaysUnderTheFingerOneToOne) {
  playerPlacesTarget();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto onScreen = [&] {
    const vec3 p = cam->worldToScreenPoint(cursor->transform().position());
    return vec2(p.x, p.y);
  };
  auto finger = [&] { return engine->input.getTouch(0).position; };
  struct Drag {
    const char* what;
    vec2 from, to;  // virtual points
  };
  // Each well inside the limits, so only the following shows.
  const Drag drags[] = {{"up the pitch", {480, 400}, {480, 365}},
                        {"down the pitch", {480, 340}, {480, 375}},
                        {"across", {500, 380}, {464, 380}},
                        {"a slant, pressed off the cursor", {300, 500}, {340, 470}}};
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.what);
    inState(INGAME_STATES::SET_BALL_CURSOR);  // the last drag, short as a tap, confirmed its target
    cursor->transform().setPosition({0, 0, 12});
    engine->input.pointerDown(d.from);
    frame();
    const vec2 start = onScreen() - finger();
    for (int step = 1; step <= 4; ++step) {
      engine->input.pointerMove(d.from + (d.to - d.from) * (float(step) / 4));
      frame();
      const vec2 now = onScreen() - finger();
      EXPECT_NEAR(now.x, start.x, 1.0f) << "step " << step;
      EXPECT_NEAR(now.y, start.y, 1.0f) << "step " << step;
    }
    engine->input.pointerUp(d.to);
    frame();
  }
}

TEST_F(SetUp, TheSpeedBarShowsItsLevelUpToTheNeedleInsideItsFrame) {
  record().isPlayerBatting = false;
  inState(INGAME_STATES::SET_BOWLING_SPEED);
  driver->fn = [this] { indicator->DisplayIndicator(); };
  const Texture* level = ImageTextures::getTexture(ZT_TEX_BALL_INDICATOR_LEVEL).get();
  ASSERT_NE(level, nullptr);
  const float toVirtual = 640.0f / float(engine->screenHeight());
  // The scene's bar fills its slot: the level's picture is drawn at its own height.
  EXPECT_EQ(indicator->size.y, BallIndicatorScript::kLevelSlot);
  for (float needle : {0.0f, 0.3f, 0.6f, 0.9f}) {
    SCOPED_TRACE(needle);
    indicator->indicatorCurrentValue = needle;
    frame();
    const GuiDrawItem* drawn = nullptr;
    for (const GuiDrawItem& d : engine->system<RenderSystem>()->gui().drawList())
      if (d.kind == GuiDrawItem::Kind::Texture && d.texture == level) drawn = &d;
    ASSERT_NE(drawn, nullptr);
    // What shows of the level: its picture cut to the needle's clip and the frame's.
    const float top = std::max(drawn->rect.y, drawn->clip.y) * toVirtual;
    const float bottom = std::min(drawn->rect.y + drawn->rect.height, drawn->clip.y + drawn->clip.height) * toVirtual;
    const float frameTop = indicator->pos.y;
    EXPECT_NEAR(top - frameTop, BallIndicatorScript::kLevelTop + BallIndicatorScript::kLevelSlot * needle, 1.0f);
    EXPECT_NEAR(bottom - top, BallIndicatorScript::kLevelSlot * (1 - needle), 1.0f)
        << "the lower part, below the needle";
    EXPECT_LE(bottom - frameTop, 205.0f) << "inside the frame";
  }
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
  // No pointer input is sent here: with the player bowling, the three calls alone must carry the
  // state through to START_BOWLING.
  inState(INGAME_STATES::SET_BALL_CURSOR);
  indicator->setBallCursor();
  indicator->setBowlingSpeed();
  indicator->SetSpinDirection();
  EXPECT_EQ(controller->currentState, INGAME_STATES::START_BOWLING);
}

TEST_F(SetUp, EveryDeliveryTakesItsSpeedFromTheMeter) {
  // The speed falls as the needle rises and is cut to a whole number: 0 gives 150, 0.5 gives 130,
  // 1 gives 110, and 0.41 gives 133 from 133.6.
  for (float needle : {0.5f, 0.0f, 1.0f, 0.41f}) {
    bowl(BOWLER_TYPE::FAST_BOWLER, 2, 0, at("GOOD_LENGTH"), needle);
    EXPECT_EQ(ball->bowlingSpeed, indicator->GetBowlingspeed()) << needle;
    EXPECT_EQ(ball->bowlingSpeed, int(150 - needle * 40)) << needle;
  }
}

}  // namespace
}  // namespace deliverytest
