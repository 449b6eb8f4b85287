// The delivery's rules on plain values: the bounce by length, bowler and spin, the wide line,
// the lob, the nearest marker, the power of a stroke, the meter, the spin arrow, the speed and
// the computer's choices.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "batting/BallRules.h"
#include "bowling/DeliveryRules.h"
#include "platform/Random.h"

namespace {

using crease::vec3;

// Degrees above the horizontal. Dividing by the length lets it take a unit direction and a full
// velocity alike; a zero vector has no answer here, as it divides by zero.
float elevationOf(vec3 d) { return std::asin(d.y / glm::length(d)) * crease::kRad2Deg; }
// Degrees about the vertical: 0 is straight along +z, positive leans towards +x. Height plays no
// part.
float headingOf(vec3 d) { return std::atan2(d.x, d.z) * crease::kRad2Deg; }

TEST(BounceRules, FiveLengthsLeaveThePitchAtTheirElevation) {
  struct Row {
    BALL_LENGTH_TYPES length;
    float degrees;
  };
  // The expected angles are 19.5 divided by 5, 4, 3, 2 and 1 from the yorker to the bouncer, for
  // example 19.5 / 3 = 6.5 for a good length.
  const Row rows[] = {{BALL_LENGTH_TYPES::YORKER, 3.9f},
                      {BALL_LENGTH_TYPES::FULL_PITCHED, 4.875f},
                      {BALL_LENGTH_TYPES::GOOD_LENGTH, 6.5f},
                      {BALL_LENGTH_TYPES::SHORT_PITCHED, 9.75f},
                      {BALL_LENGTH_TYPES::BOUNCER, 19.5f}};
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(ballrules::bounceElevation(int(r.length)), r.degrees);
    const vec3 d = ballrules::bounceDirection(BOWLER_TYPE::FAST_BOWLER, int(r.length), 0);
    EXPECT_NEAR(elevationOf(d), r.degrees, 1e-3) << int(r.length);
    EXPECT_NEAR(headingOf(d), 0, 1e-4);
    EXPECT_NEAR(glm::length(d), 1, 1e-5);
  }
}

TEST(BounceRules, VelocityChangeByBowlerKindAndSpinUnits) {
  struct Row {
    BOWLER_TYPE type;
    int spin;
    float factor, heading;
  };
  // The heading is the spin units times a step per kind: 2 degrees for fast, 2.5 for medium fast,
  // 3 for the others, so a spinner at -2 turns -6. ALL_ROUNDER and NONE share the spinner's
  // numbers.
  const Row rows[] = {
      {BOWLER_TYPE::FAST_BOWLER, 0, 0.7f, 0},         {BOWLER_TYPE::FAST_BOWLER, 2, 0.7f, 4},
      {BOWLER_TYPE::MEDIUM_FAST_BOWLER, -1, 0.65f, -2.5f}, {BOWLER_TYPE::SPIN_BOWLER, 1, 0.6f, 3},
      {BOWLER_TYPE::SPIN_BOWLER, -2, 0.6f, -6},       {BOWLER_TYPE::ALL_ROUNDER, 2, 0.6f, 6},
      {BOWLER_TYPE::NONE, -1, 0.6f, -3},
  };
  for (const Row& r : rows) {
    const vec3 dv = ballrules::bounceVelocityChange(r.type, int(BALL_LENGTH_TYPES::GOOD_LENGTH), r.spin, 130);
    // The length of the change is the factor times the speed passed in: 0.7 * 130 = 91 for a fast
    // bowler, 78 for a spinner.
    EXPECT_NEAR(glm::length(dv), r.factor * 130, 1e-3) << int(r.type) << " " << r.spin;
    EXPECT_NEAR(headingOf(dv), r.heading, 1e-3) << int(r.type) << " " << r.spin;
    // Spin turns the ball sideways only; the climb stays the one its length gives.
    EXPECT_NEAR(elevationOf(dv), 6.5f, 1e-3);
  }
  // The flight before the bounce is as fast for every kind.
  for (float s : ballrules::kTransLateSpeed) EXPECT_EQ(s, 120);
}

TEST(WideRules, TheLineAndTheStepAcross) {
  struct Row {
    bool right;
    float ballX, batsmanX;
    bool wide;
  };
  // The same ball at 1.2 is wide against a batsman at 0.5 and fair against one at 1.5, so the line
  // moves with him. Left-handed rows carry the opposite signs.
  const Row rows[] = {
      {true, 1.2f, 1.5f, false},  // stepped across: the ball passes inside him
      {true, 1.6f, 1.5f, true},
      {true, 1.2f, 0.5f, true},   // from his stance
      {true, 0.9f, 0.5f, false},  // inside the line
      {true, -1.6f, 0.5f, false}, // the other side is no wide for him
      {false, -1.2f, -1.5f, false},  // a left-hander stepped across to -1.5 mirrors it
      {false, -1.6f, -1.5f, true},
      {false, -1.2f, -0.5f, true},
      {false, -0.9f, -0.5f, false},
      {false, 1.6f, -0.5f, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ballrules::beyondWideLine(r.right, r.ballX, r.batsmanX), r.wide)
        << r.right << " " << r.ballX << " " << r.batsmanX;
}

TEST(LobRules, ReachesTheTargetInOneOverSpeedPeakingHalfWay) {
  const vec3 start{0, 2, 0}, target{30, 2, 40};
  for (float speed : {1.0f, 0.8f, 2.5f}) {
    float p = 0, peak = 0, peakAt = 0;
    int steps = 0;
    // The step cap ends the loop if progress ever stops short of 1; the time check below then
    // fails instead of the test hanging.
    while (p < 1 && steps < 1000) {
      p = ballrules::lobProgress(p, 0.02f, speed);
      const vec3 at = ballrules::lobPoint(start, target, p, 10);
      if (at.y > peak) peak = at.y, peakAt = p;
      ++steps;
    }
    // The tolerance is just over one 0.02 s step, since arrival is only seen on whole steps: at
    // speed 0.8 the flight of 1.25 s takes 63 steps, 1.26 s.
    EXPECT_NEAR(steps * 0.02f, 1 / speed, 0.021f) << speed;
    // The last step may overshoot and must still end on the target: 63 steps of 0.016 make 1.008,
    // which unclamped would land about 0.4 past it on this 50-long throw.
    EXPECT_LT(glm::distance(ballrules::lobPoint(start, target, p, 10), target), 1e-5f);
    // Both ends are at height 2, so half way the lob's 10 comes on top of that.
    EXPECT_NEAR(ballrules::lobPoint(start, target, 0.5f, 10).y, 12, 1e-4);
    EXPECT_NEAR(peakAt, 0.5f, 0.03f * speed);
    EXPECT_NEAR(peak, 12, 0.05f);
  }
}

TEST(MarkerRules, NearestSkipsAbsentAndTheFirstWinsATie) {
  using P = std::optional<vec3>;
  // The empty slot keeps its place in the numbering, so the marker after it is index 2. The last
  // two are equal on purpose, to show the earlier one winning.
  const std::vector<P> markers = {P{vec3(0, 0, 23.5f)}, std::nullopt, P{vec3(0, 0, 12.5f)}, P{vec3(0, 0, 12.5f)}};
  EXPECT_EQ(ballrules::nearestIndex(markers, {0, 0, 22}), 0);
  EXPECT_EQ(ballrules::nearestIndex(markers, {1, 0, 13}), 2);
  EXPECT_EQ(ballrules::nearestIndex(markers, {0, 0, 18}), 0);  // 5.5 against 5.5: the first
  EXPECT_EQ(ballrules::nearestIndex(std::vector<P>{std::nullopt}, {0, 0, 0}), -1);
  EXPECT_EQ(ballrules::nearestIndex({}, {0, 0, 0}), -1);
}

TEST(PowerRules, RangeByDifficultyAndWhoBats) {
  struct Row {
    int difficulty;
    bool player, loft;
    int min, max;
  };
  const Row rows[] = {{0, true, true, 40, 59},  {0, true, false, 40, 49}, {0, false, true, 34, 43},
                      {1, true, true, 40, 54},  {1, true, false, 35, 44}, {1, false, false, 35, 44},
                      {2, true, true, 40, 49},  {2, true, false, 30, 39}, {2, false, false, 40, 49}};
  for (const Row& r : rows) {
    auto range = ballrules::shotPowerRange(r.difficulty, r.player, r.loft);
    // Must stop the test here: the lines below dereference the optional.
    ASSERT_TRUE(range);
    EXPECT_EQ(range->min, r.min);
    EXPECT_EQ(range->max, r.max);
  }
  EXPECT_FALSE(ballrules::shotPowerRange(3, true, false));
  EXPECT_FALSE(ballrules::shotPowerRange(-1, false, false));
}

TEST(MeterRules, NoBallZoneAndTheSpeedFormula) {
  EXPECT_TRUE(deliveryrules::isNoBallNeedle(0.13f));
  EXPECT_FALSE(deliveryrules::isNoBallNeedle(0.14f));
  EXPECT_TRUE(deliveryrules::isNoBallNeedle(0));
  struct Row {
    int max;
    float needle;
    int span, speed;
  };
  // A lower needle is a faster ball, and the fraction is cut, not rounded: 150 - 0.41 * 50 = 129.5
  // gives 129.
  const Row rows[] = {{150, 0.5f, 50, 125}, {150, 0.41f, 50, 129}, {150, 0, 50, 150}, {150, 1, 50, 100},
                      {150, 0.4f, 40, 134}};
  for (const Row& r : rows) EXPECT_EQ(deliveryrules::bowlingSpeed(r.max, r.needle, r.span), r.speed) << r.needle;
}

TEST(MeterRules, NeedleAndSpinArrowFollowTheClock) {
  struct Needle {
    double t;
    float v;
  };
  // Up for one second, down for the next, then again: 3.1 is 1.1 into its second cycle, so 2 - 1.1
  // = 0.9.
  for (Needle n : {Needle{0, 0}, Needle{0.25, 0.25f}, Needle{1, 1}, Needle{1.5, 0.5f}, Needle{2, 0}, Needle{3.1, 0.9f}})
    EXPECT_NEAR(deliveryrules::playerNeedle(n.t), n.v, 1e-5) << n.t;
  struct Spin {
    double t;
    int spin;
  };
  // Half a second per unit, -2 up to 2 by 2.5 s and back down by 5 s. Each end is held for two
  // halves running, hence 2 at both 2.3 and 2.7.
  for (Spin s : {Spin{0, -2}, Spin{0.49, -2}, Spin{0.5, -1}, Spin{1.2, 0}, Spin{1.75, 1}, Spin{2.3, 2}, Spin{2.5, 2},
                 Spin{2.7, 2}, Spin{3.1, 1}, Spin{4.9, -2}, Spin{5.1, -2}})
    EXPECT_EQ(deliveryrules::playerSpin(s.t), s.spin) << s.t;
}

TEST(ComputerChoices, SpinnersAndButtonModeNeverBowlShortAndYorkersGoStraight) {
  // One seeded generator feeds every draw below, so the counts repeat from run to run; adding or
  // reordering a draw shifts all that follow.
  crease::Random random(7);
  struct Row {
    BOWLER_TYPE type;
    bool buttons;
    int choices;
  };
  const Row rows[] = {{BOWLER_TYPE::FAST_BOWLER, false, 5}, {BOWLER_TYPE::SPIN_BOWLER, false, 3},
                      {BOWLER_TYPE::FAST_BOWLER, true, 3},  {BOWLER_TYPE::MEDIUM_FAST_BOWLER, false, 5},
                      {BOWLER_TYPE::NONE, false, 5}};
  for (const Row& r : rows) {
    EXPECT_EQ(deliveryrules::lengthChoices(r.type, r.buttons), r.choices);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
      const auto c = deliveryrules::computerCursor(random, r.type, r.buttons);
      ASSERT_GE(c.length, 0);
      ASSERT_LT(c.length, r.choices);
      ++seen[size_t(c.length)];
      const bool yorker = c.length == 0;
      EXPECT_LE(std::abs(c.dx), yorker ? 2 : 3);
      EXPECT_LE(std::abs(c.dz), yorker ? 1 : 2);
      const int spin = deliveryrules::computerSpin(random, c.length);
      if (yorker) {
        EXPECT_EQ(spin, 0);
      }
      EXPECT_LE(std::abs(spin), 2);
    }
    // Every permitted length has to turn up, which catches a draw that never reaches its last
    // choice.
    for (int l = 0; l < r.choices; ++l) EXPECT_GT(seen[size_t(l)], 0) << l;
  }
  // The computer's needle: mostly 0.4 .. 0.92, his quickest now and then, a no-ball from it
  // one delivery in twenty-five or so, never one off a normal ball.
  int strained = 0, noBalls = 0;
  for (int i = 0; i < 4000; ++i) {
    const float needle = deliveryrules::computerNeedleTarget(random);
    EXPECT_GE(needle, 0.05f);
    EXPECT_LE(needle, 0.92f);
    // Nothing may fall between 0.2 and 0.4.
    if (needle < 0.4f) {
      ++strained;
      EXPECT_LE(needle, 0.2f);
    }
    noBalls += deliveryrules::isNoBallNeedle(needle);
  }
  // One in twenty-five would be 160 of 4000; the bounds allow 80 to 280.
  EXPECT_GT(noBalls, 4000 * 2 / 100);
  EXPECT_LT(noBalls, 4000 * 7 / 100);
  // Strictly more: some quick balls must stop between 0.14 and 0.2 and stay legal.
  EXPECT_GT(strained, noBalls);
}

TEST(DragRules, TheCursorIsPinnedAtItsLimits) {
  struct Row {
    float x, z, wantX, wantZ;
  };
  // The x limit works both ways, while z runs from 3, which is not an argument, to the 24.5 passed
  // in. The last row breaks both limits at once.
  const Row rows[] = {{0, 12, 0, 12}, {9, 12, 4, 12}, {-9, 12, -4, 12}, {1, -5, 1, 3}, {1, 40, 1, 24.5f},
                      {-7, 2, -4, 3}};
  for (const Row& r : rows) {
    const vec3 c = deliveryrules::clampCursor(r.x, r.z, 4, 24.5f);
    EXPECT_EQ(c, vec3(r.wantX, 0, r.wantZ)) << r.x << " " << r.z;
  }
}

}  // namespace
