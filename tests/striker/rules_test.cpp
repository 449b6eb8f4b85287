// The striker's rules on plain values: the swipe sectors for both hands, the tap, one finger,
// the loft ranges, the side step and the bounce remap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "batting/BatsmanScript.h"
#include "batting/BattingControls.h"
#include "batting/StrokeTiming.h"
#include "batting/SwipeControl.h"
#include "bowling/BallIndicatorScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;
using S = BATSMAN_STATES;
using H = BATSMAN_TYPE;

namespace {

struct EngineOnly : ::testing::Test {
  void SetUp() override {
    log::setQuiet(true);
    EngineConfig c;
    c.mode = RunMode::Headless;
    c.seed = 3;
    engine = std::make_unique<Engine>(c);
  }
  std::unique_ptr<Engine> engine;
};

Touch touchAt(vec2 p, TouchPhase phase, int id = 0) {
  Touch t;
  t.fingerId = id;
  t.phase = phase;
  t.position = p;
  return t;
}

}  // namespace

TEST(SwipeSectors, BothHandsFollowTheTable) {
  struct Row {
    float a;
    H hand;
    S stroke;
  };
  const Row rows[] = {
      // Right-handed: 32 degrees a stroke from a straight-right hook; 352 to 360 plays nothing.
      {0, H::RH_BATSMAN, S::HOOK},           {31.9f, H::RH_BATSMAN, S::HOOK},
      {32, H::RH_BATSMAN, S::LEG_GLANCE},     {90, H::RH_BATSMAN, S::BYE_AREA},
      {100, H::RH_BATSMAN, S::LATE_CUT},      {130, H::RH_BATSMAN, S::SQUARE_CUT},
      {180, H::RH_BATSMAN, S::COVER_DRIVE},   {200, H::RH_BATSMAN, S::OFF_DRIVE},
      {230, H::RH_BATSMAN, S::STRAIGHT_DRIVE}, {270, H::RH_BATSMAN, S::ON_DRIVE},
      {300, H::RH_BATSMAN, S::BIG_SHOT},      {351.9f, H::RH_BATSMAN, S::PULL},
      {352, H::RH_BATSMAN, S::IDLE_TAP},      {355, H::RH_BATSMAN, S::IDLE_TAP},
      // Left-handed: the right-hander's wheel turned and run the other way.
      {0, H::LH_BATSMAN, S::SQUARE_CUT},      {12, H::LH_BATSMAN, S::SQUARE_CUT},
      {12.5f, H::LH_BATSMAN, S::LATE_CUT},    {44, H::LH_BATSMAN, S::LATE_CUT},
      {60, H::LH_BATSMAN, S::BYE_AREA},       {90, H::LH_BATSMAN, S::LEG_GLANCE},
      {120, H::LH_BATSMAN, S::HOOK},          {171.9f, H::LH_BATSMAN, S::HOOK},
      // [172, 180] maps outside the strokes: like the right-hander's last sector, no stroke.
      {172, H::LH_BATSMAN, S::IDLE_TAP},      {176, H::LH_BATSMAN, S::IDLE_TAP},
      {180, H::LH_BATSMAN, S::IDLE_TAP},      {180.1f, H::LH_BATSMAN, S::BIG_SHOT},
      {212, H::LH_BATSMAN, S::BIG_SHOT},      {230, H::LH_BATSMAN, S::ON_DRIVE},
      {260, H::LH_BATSMAN, S::STRAIGHT_DRIVE}, {300, H::LH_BATSMAN, S::OFF_DRIVE},
      {330, H::LH_BATSMAN, S::COVER_DRIVE},   {340.5f, H::LH_BATSMAN, S::SQUARE_CUT},
      {359.9f, H::LH_BATSMAN, S::SQUARE_CUT},
  };
  for (const Row& r : rows)
    EXPECT_EQ(strokeForSwipeAngle(r.a, r.hand), r.stroke) << r.a << (r.hand == H::RH_BATSMAN ? " RH" : " LH");
}

TEST(SwipeSectors, AnglesOfTheFourStraightSwipes) {
  EXPECT_FLOAT_EQ(swipeAngle({10, 0}), 0);
  EXPECT_FLOAT_EQ(swipeAngle({0, 10}), 90);
  EXPECT_FLOAT_EQ(swipeAngle({-10, 0}), 180);
  EXPECT_FLOAT_EQ(swipeAngle({0, -10}), 270);
  EXPECT_NEAR(swipeAngle({std::cos(-5 * kDeg2Rad), std::sin(-5 * kDeg2Rad)}), 355, 1e-3);
}

TEST(SwipeSectors, BaseAnglesOfTheSectorDirections) {
  EXPECT_EQ(sectorBaseAngle(S::HOOK), 0);
  EXPECT_EQ(sectorBaseAngle(S::COVER_DRIVE), 160);
  EXPECT_EQ(sectorBaseAngle(S::BYE_AREA), 32);  // not 64: the bye area's own line
  EXPECT_EQ(sectorBaseAngle(S::HOOK_BOUNCE), 0);
  EXPECT_EQ(sectorBaseAngle(S::PULL_BOUNCE), 320);
  EXPECT_EQ(sectorBaseAngle(S::LEG_GLANCE_BOUNCE), 32);
  EXPECT_EQ(sectorBaseAngle(S::SQUARE_CUT_BOUNCE), 128);
  EXPECT_EQ(sectorBaseAngle(S::LATE_CUT_BOUNCE), 96);
}

TEST_F(EngineOnly, ASwipeReadsOnlyWhenOneFingerEnds) {
  SwipeControl sw(false);
  SwipeContext ctx;
  struct Step {
    std::vector<Touch> touches;
    S expect;
  };
  // Straight left across the screen: a cover drive once the finger lifts.
  const Step steps[] = {
      {{touchAt({700, 300}, TouchPhase::Began)}, S::NONE},
      {{touchAt({500, 300}, TouchPhase::Moved)}, S::NONE},
      {{}, S::NONE},
      {{touchAt({300, 300}, TouchPhase::Ended)}, S::COVER_DRIVE},
      // Two fingers: nothing is read, even as one of them lifts.
      {{touchAt({300, 300}, TouchPhase::Began, 0), touchAt({600, 300}, TouchPhase::Began, 1)}, S::NONE},
      {{touchAt({300, 500}, TouchPhase::Ended, 0), touchAt({600, 300}, TouchPhase::Moved, 1)}, S::NONE},
  };
  for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(sw.GetSwipe(steps[i].touches, ctx), steps[i].expect) << i;
}

TEST_F(EngineOnly, ATapPlaysTowardsItselfFromTheScreenCentre) {
  SwipeContext ctx;
  ctx.screen = {960, 640};
  struct Row {
    vec2 down, up;
    bool buttonMode;
    S stroke;
    bool trail;
  };
  const Row rows[] = {
      // Ten pixels or less is a tap: right of the centre is a hook, above it the bye area,
      // below it an on drive; wherever the finger moved within the dead zone.
      {{800, 320}, {805, 325}, false, S::HOOK, false},
      {{480, 600}, {480, 590}, false, S::BYE_AREA, false},
      {{480, 40}, {487, 47}, false, S::ON_DRIVE, false},
      // Eleven pixels is a swipe: its own direction, and the trail shows it.
      {{800, 320}, {789, 320}, false, S::COVER_DRIVE, true},
      // In button mode a tap keeps its own short move (here to the left).
      {{800, 320}, {795, 320}, true, S::COVER_DRIVE, false},
  };
  for (const Row& r : rows) {
    SwipeControl sw(false);
    ctx.buttonMode = r.buttonMode;
    sw.GetSwipe(std::vector<Touch>{touchAt(r.down, TouchPhase::Began)}, ctx);
    EXPECT_EQ(sw.GetSwipe(std::vector<Touch>{touchAt(r.up, TouchPhase::Ended)}, ctx), r.stroke) << r.up.x << "," << r.up.y;
    EXPECT_EQ(sw.trailAsked(), r.trail);
  }
}

TEST_F(EngineOnly, TheIndicatorPointsTheStrokeAndTheLoftLiftsIt) {
  SwipeControl sw(false);
  SwipeContext ctx;
  sw.GetSwipe(std::vector<Touch>{touchAt({700, 300}, TouchPhase::Began)}, ctx);
  sw.GetSwipe(std::vector<Touch>{touchAt({300, 300}, TouchPhase::Ended)}, ctx);
  EXPECT_FLOAT_EQ(sw.heading(), 250);  // 70 - 180
  const vec3 d = sw.getSwipeDirection();
  EXPECT_NEAR(glm::length(d), 1, 1e-5);
  EXPECT_LT(d.x, -0.9f);  // a right-hander's cover drive goes to the off side (-x)
  EXPECT_NEAR(d.y, 0, 1e-5);
  // Lofted: each class lifts within its own range.
  for (LAFT_POWER p : {LAFT_POWER::LOW, LAFT_POWER::MEDIUM, LAFT_POWER::HIGH}) {
    sw.laftPower = p;
    for (int i = 0; i < 20; ++i) {
      sw.setLaftPower();
      EXPECT_GE(sw.pitch(), loftRange(p).Min);
      EXPECT_LE(sw.pitch(), loftRange(p).Max);
      const float up = std::asin(sw.getSwipeDirection().y) * kRad2Deg;
      EXPECT_NEAR(up, 360 - sw.pitch(), 1e-3);
      EXPECT_FLOAT_EQ(sw.heading(), 250);  // the heading kept
    }
  }
}

TEST_F(EngineOnly, SectorDirectionsStayWithinTheirThirtyTwoDegrees) {
  SwipeControl sw(false);
  for (const StrokeRow& row : kStrokeTable)
    for (H hand : {H::RH_BATSMAN, H::LH_BATSMAN})
      for (int i = 0; i < 10; ++i) {
        sw.setSwipeDirection(row.stroke, hand);
        const float b = sectorBaseAngle(row.stroke);
        // The heading back to the sector angle r it was drawn from.
        float r = hand == H::RH_BATSMAN ? 70 - sw.heading() : sw.heading() - 270;
        r = std::fmod(std::fmod(r, 360.0f) + 720.0f, 360.0f);
        float off = std::fmod(r - b + 720.0f, 360.0f);
        EXPECT_LE(off, 32.001f) << enumName(row.stroke);
      }
}

TEST(SideStep, StopsOncePastFive) {
  struct Row {
    float x;
    int held;
    float after;
  };
  const Row rows[] = {
      {0, 1, 0.3f}, {4.9f, 1, 5.2f}, {5.2f, 1, 5.2f}, {5, 1, 5}, {-4.9f, -1, -5.2f}, {-5.2f, -1, -5.2f},
      {5.2f, -1, 4.9f}, {1, 0, 1},
  };
  for (const Row& r : rows) EXPECT_NEAR(sideStep(r.x, r.held, 0.3f), r.after, 1e-5) << r.x << " " << r.held;
}

TEST(BounceRemap, RisingBallsTurnStrokesIntoTheirBounceVariants) {
  using L = BALL_LENGTH_TYPES;
  struct Row {
    S stroke;
    L length;
    S played;
  };
  const Row rows[] = {
      {S::HOOK, L::BOUNCER, S::HOOK_BOUNCE},          {S::HOOK, L::SHORT_PITCHED, S::HOOK},
      {S::LEG_GLANCE, L::BOUNCER, S::LEG_GLANCE_BOUNCE}, {S::LEG_GLANCE, L::SHORT_PITCHED, S::LEG_GLANCE},
      {S::LATE_CUT, L::SHORT_PITCHED, S::LATE_CUT_BOUNCE}, {S::LATE_CUT, L::BOUNCER, S::LATE_CUT_BOUNCE},
      {S::SQUARE_CUT, L::SHORT_PITCHED, S::SQUARE_CUT_BOUNCE}, {S::PULL, L::SHORT_PITCHED, S::PULL_BOUNCE},
      {S::PULL, L::BOUNCER, S::PULL_BOUNCE},          {S::PULL, L::GOOD_LENGTH, S::PULL},
      {S::SQUARE_CUT, L::YORKER, S::SQUARE_CUT},      {S::COVER_DRIVE, L::BOUNCER, S::COVER_DRIVE},
  };
  for (const Row& r : rows) EXPECT_EQ(bounceVariant(r.stroke, r.length), r.played) << enumName(r.stroke);
}

TEST(StrokeTable, RecoveryClipsSitAtTheirOffsets) {
  // Plain strokes recover at value + 19, bounce strokes at value + 1.
  for (const StrokeRow& r : kStrokeTable) {
    const int offset = int(r.stroke) <= int(S::PULL) ? 19 : 1;
    EXPECT_EQ(int(r.recovery), int(r.stroke) + offset) << enumName(r.stroke);
  }
}

TEST(StrokeTiming, TheBestMomentIsCleanHardAndOnItsLineAndEveryOtherIsWorse) {
  // Over every draw: a grade's share of misses, edges and skiers, and the power a clean
  // stroke keeps, never better than the grade nearer the ball's arrival.
  using A = SHOT_ACCURACY;
  struct Row {
    A grade;
    int steps;  // from PERFECT
  };
  const Row rows[] = {{A::PERFECT, 0},   {A::GOOD_LEFT, 1}, {A::GOOD_RIGHT, 1}, {A::EARLY, 2},
                      {A::LATE, 2},      {A::VERY_EARLY, 3}, {A::VERY_LATE, 3}, {A::NONE, 1}};
  auto flawed = [](A grade, bool goodBall) {
    int n = 0;
    for (int r = 0; r < 100; ++r) n += timeStroke(grade, goodBall, r, 0).contact != TimedContact::CLEAN;
    return n;
  };
  int lastFlawed = -1;
  float lastPower = 10;
  for (const Row& r : rows) {
    SCOPED_TRACE(enumName(r.grade));
    EXPECT_EQ(timingSteps(r.grade), r.steps);
    const TimedStroke clean = timeStroke(r.grade, false, 99, 0);
    EXPECT_EQ(clean.contact, TimedContact::CLEAN);
    if (r.grade == A::NONE) continue;
    if (r.steps == 0) EXPECT_EQ(flawed(r.grade, true), 0);
    EXPECT_GE(flawed(r.grade, false), lastFlawed);
    EXPECT_GE(flawed(r.grade, true), flawed(r.grade, false)) << "a good ball beats a wild swipe more often";
    EXPECT_LE(clean.power, lastPower);
    for (int d = 0; d < 100; ++d) EXPECT_LE(timeStroke(r.grade, true, d, 0).power, timeStroke(A::PERFECT, true, d, 0).power);
    if (r.steps != 1 || r.grade != A::GOOD_RIGHT) lastFlawed = flawed(r.grade, false), lastPower = clean.power;
  }
  EXPECT_EQ(timeStroke(A::VERY_EARLY, true, 0, 0).contact, TimedContact::MISSED);
}

TEST(StrokeTiming, EarlyGoesToTheLegSideLateToTheOffEdgesFineSkiersUp) {
  // A right-hander's leg side is +x, a left-hander's -x; straight back past the bowler is -z.
  using A = SHOT_ACCURACY;
  const vec3 straight{0, 0, -1};
  struct Row {
    A grade;
    bool right;
    float xSign;  // where the line goes across, 0 for none
  };
  const Row rows[] = {{A::PERFECT, true, 0}, {A::EARLY, true, 1},  {A::LATE, true, -1},
                      {A::EARLY, false, -1}, {A::VERY_LATE, false, 1}, {A::GOOD_LEFT, true, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(enumName(r.grade)) + (r.right ? " RH" : " LH"));
    const vec3 d = timedDirection(straight, timeStroke(r.grade, false, 99, 0), r.right, 0, 0);
    EXPECT_NEAR(glm::length(d), 1, 1e-5);
    if (r.xSign == 0) EXPECT_NEAR(d.x, 0, 1e-5);
    else EXPECT_GT(d.x * r.xSign, 0.05f);
    EXPECT_LT(d.z, 0);
  }
  TimedStroke edge;
  edge.contact = TimedContact::EDGED;
  TimedStroke skied;
  skied.contact = TimedContact::SKIED;
  for (float a : {-1.0f, 0.0f, 1.0f}) {
    const vec3 e = timedDirection(straight, edge, true, a, a);
    EXPECT_GT(e.z, std::cos(glm::radians(kEdgeFine + kEdgeLift + kEdgeLiftMore)) - 1e-4f) << "behind him, fine";
    EXPECT_GE(e.y, std::sin(glm::radians(kEdgeLift)) - 1e-4f);
    EXPECT_GE(timedDirection(straight, skied, true, a, a).y, std::sin(glm::radians(kSkiedLift)) - 1e-4f);
  }
}
