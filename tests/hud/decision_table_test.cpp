// The computer's decision table and its connection by difficulty, as pure rules.
#include <gtest/gtest.h>

#include "batting/ComputerBatting.h"
#include "platform/Random.h"

namespace {

using namespace aibatting;
using L = BALL_LENGTH_TYPES;
using S = BATSMAN_STATES;
constexpr BATSMAN_TYPE RH = BATSMAN_TYPE::RH_BATSMAN, LH = BATSMAN_TYPE::LH_BATSMAN;

// The stroke a reading plays with the draw r.
S play(L length, int spin, float x, int r = 0, BATSMAN_TYPE hand = RH) {
  const Entry* e = entryFor(readDelivery(length, spin, x, hand));
  return e ? strokeOf(*e, r) : S::NONE;
}

struct Case {
  L length;
  int spin;
  float x;
  int r;
  S stroke;
};

TEST(DecisionTable, RowsPickTheHighestThresholdTheLineReaches) {
  const Case cases[] = {
      // A yorker with no spin: the drives across the line, the split at the far leg side.
      {L::YORKER, 0, 0.0f, 0, S::ON_DRIVE},
      {L::YORKER, 0, -0.6f, 0, S::STRAIGHT_DRIVE},
      {L::YORKER, 0, -0.61f, 0, S::OFF_DRIVE},
      {L::YORKER, 0, 3.0f, 50, S::BYE_AREA},
      {L::YORKER, 0, 3.0f, 51, S::LEG_GLANCE},
      {L::YORKER, 0, -9.0f, 0, S::SQUARE_CUT},  // the lowest entry covers everything below
      {L::YORKER, -2, -4.01f, 99, S::SKIP_SHOT},
      {L::YORKER, -2, -4.0f, 50, S::COVER_DRIVE},
      {L::YORKER, -2, -4.0f, 51, S::SQUARE_CUT},
      {L::YORKER, 1, -5.0f, 25, S::COVER_DRIVE},  // a split lowest entry
      {L::YORKER, 1, -5.0f, 26, S::SQUARE_CUT},
      {L::YORKER, 2, 9.0f, 25, S::BYE_AREA},
      {L::FULL_PITCHED, -1, 0.1f, 0, S::BIG_SHOT},
      {L::FULL_PITCHED, 2, 3.2f, 31, S::LEG_GLANCE},
      {L::GOOD_LENGTH, -2, -3.0f, 0, S::SQUARE_CUT},
      {L::GOOD_LENGTH, 0, 3.0f, 40, S::BYE_AREA},
      {L::GOOD_LENGTH, 0, 3.0f, 41, S::LEG_GLANCE},
      // Short-pitched, no spin: the leg glance up to 3, the pull only above it.
      {L::SHORT_PITCHED, 0, 2.0f, 0, S::LEG_GLANCE},
      {L::SHORT_PITCHED, 0, 3.0f, 0, S::LEG_GLANCE},
      {L::SHORT_PITCHED, 0, 3.01f, 0, S::PULL},
      {L::SHORT_PITCHED, -1, 2.2f, 0, S::HOOK},
      {L::SHORT_PITCHED, -1, 2.21f, 0, S::PULL},
      {L::SHORT_PITCHED, -2, 0.2f, 0, S::LATE_CUT_BOUNCE},
      {L::SHORT_PITCHED, 2, 0.0f, 0, S::BIG_SHOT},
      // Bouncers: left alone on r <= 20 at most lines, played on r <= 30 at the far leg side.
      {L::BOUNCER, 0, 0.0f, 20, S::SKIP_SHOT},
      {L::BOUNCER, 0, 0.0f, 21, S::PULL_BOUNCE},
      {L::BOUNCER, -2, 3.5f, 21, S::LEG_GLANCE_BOUNCE},
      {L::BOUNCER, -1, 3.4f, 30, S::LEG_GLANCE_BOUNCE},
      {L::BOUNCER, -1, 3.4f, 31, S::SKIP_SHOT},
      {L::BOUNCER, 2, 0.4f, 21, S::HOOK_BOUNCE},
      {L::BOUNCER, 1, -4.5f, 99, S::SKIP_SHOT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(play(c.length, c.spin, c.x, c.r), c.stroke)
        << enumName(c.length) << " spin " << c.spin << " x " << c.x << " r " << c.r;
}

TEST(DecisionTable, ALeftHanderSeesTheLineAndTheSpinMirrored) {
  // A yorker at 0.6 with spin -1 to a left-hander is a right-hander's -0.6 with spin +1.
  EXPECT_EQ(play(L::YORKER, -1, 0.6f, 0, LH), S::STRAIGHT_DRIVE);
  EXPECT_EQ(play(L::YORKER, 1, -0.6f, 0, RH), S::STRAIGHT_DRIVE);
  // And the right-hander facing the same ball plays the row of spin -1 at +0.6: the big shot.
  EXPECT_EQ(play(L::YORKER, -1, 0.6f, 0, RH), S::BIG_SHOT);
  for (int l = 0; l < 5; ++l)
    for (int spin = -2; spin <= 2; ++spin)
      for (float x = -5; x <= 5; x += 0.25f)
        for (int r : {0, 40, 99})
          EXPECT_EQ(play(L(l), spin, x, r, LH), play(L(l), -spin, -x, r, RH));
}

TEST(DecisionTable, ADeliveryOutsideTheTableGetsNoStroke) {
  EXPECT_EQ(play(L::YORKER, 3, 0), S::NONE);
  EXPECT_EQ(play(L::BOUNCER, -3, 0), S::NONE);
  EXPECT_EQ(play(L(7), 0, 0), S::NONE);
}

TEST(DecisionTable, ABouncerIsLeftAloneByTheDrawsShare) {
  // Over every draw: 21 in 100 at a middle line, 69 in 100 at the far leg side for spin -1 .. 2.
  auto leaves = [](int spin, float x) {
    int n = 0;
    for (int r = 0; r < 100; ++r) n += play(L::BOUNCER, spin, x, r) == S::SKIP_SHOT;
    return n;
  };
  for (int spin = -2; spin <= 2; ++spin) EXPECT_EQ(leaves(spin, 0.0f), 21) << spin;
  for (int spin = -1; spin <= 2; ++spin) EXPECT_EQ(leaves(spin, 3.6f), 69) << spin;
  EXPECT_EQ(leaves(-2, 3.6f), 21);
}

TEST(Connection, RatesByDifficultyOverSeededDraws) {
  constexpr int kDraws = 20000;
  struct Rate {
    int difficulty;
    double expected, tolerance;
  };
  for (const Rate& rate : {Rate{0, 0.93, 0.01}, Rate{1, 0.96, 0.01}, Rate{2, 1.0, 0.0}, Rate{3, 0.0, 0.0},
                           Rate{-1, 0.0, 0.0}}) {
    crease::Random random(11);
    int connected = 0;
    for (int i = 0; i < kDraws; ++i) connected += connects(rate.difficulty, random.range(0, 100));
    EXPECT_NEAR(double(connected) / kDraws, rate.expected, rate.tolerance) << "difficulty " << rate.difficulty;
  }
  // The thresholds themselves.
  EXPECT_TRUE(connects(0, 92));
  EXPECT_FALSE(connects(0, 93));
  EXPECT_TRUE(connects(1, 95));
  EXPECT_FALSE(connects(1, 96));
  EXPECT_TRUE(connects(2, 99));
}

TEST(Loft, TheComputerAndTheAutoplayLoftTheirShareOfDraws) {
  // Over every draw 0 .. 99: the computer 21 / 26 / 21 in 100 at easy / medium / hard; the
  // autoplay batting for the player the same but 12 at hard; neither at another difficulty.
  struct Share {
    int difficulty, computer, autoplay;
  };
  for (const Share& s : {Share{0, 21, 21}, Share{1, 26, 26}, Share{2, 21, 12}, Share{3, 0, 0}, Share{-1, 0, 0}}) {
    int computer = 0, autoplay = 0;
    for (int r = 0; r < 100; ++r) {
      computer += lofts(s.difficulty, r);
      autoplay += autoplayLofts(s.difficulty, r);
    }
    EXPECT_EQ(computer, s.computer) << "difficulty " << s.difficulty;
    EXPECT_EQ(autoplay, s.autoplay) << "difficulty " << s.difficulty;
  }
  EXPECT_TRUE(autoplayLofts(2, 11));
  EXPECT_FALSE(autoplayLofts(2, 12));
  EXPECT_TRUE(autoplayLofts(0, 20));
  EXPECT_FALSE(autoplayLofts(0, 21));
}

}  // namespace
