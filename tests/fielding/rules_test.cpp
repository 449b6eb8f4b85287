// The fielding rules on plain values: the throw by distance, the chase angle, the appeal's
// answer, the keeper's arrival zones and offsets, the stumps' break.
#include <gtest/gtest.h>

#include <cmath>

#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "batting/Stumps.h"
#include "presentation/Effects.h"

using namespace crease;
using F = FIELDER_STATES;
using K = WICKET_KEEPER_STATES;

// The distances sit on both sides of each change of throw: 159.9 is still the near throw and 160
// is not, 165 is the middle one and 170 already goes under arm. A lower bound therefore belongs to
// the longer throw.
TEST(FieldingRules, TheThrowGoesByTheDistanceToTheKeeper) {
  struct Case {
    float distance;
    F state;
    float lobSpeed, lobHeight;
  } cases[] = {
      {150, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, 1.4f, 5},
      {159.9f, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, 1.4f, 5},
      {160, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER, 1, 11},
      {165, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER, 1, 11},
      {170, F::UNDER_ARM_THROW, 1, 15},
      {175, F::UNDER_ARM_THROW, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(fielding::throwFor(c.distance), c.state);
    // The row is looked up by the expected state, so a wrong answer from throwFor doesn't hide a
    // wrong row. A state without a row gives null, hence the ASSERT before the fields are read.
    const fielding::ThrowRow* row = fielding::throwRow(c.state);
    ASSERT_TRUE(row);
    EXPECT_FLOAT_EQ(row->lobSpeed, c.lobSpeed);
    EXPECT_FLOAT_EQ(row->lobHeight, c.lobHeight);
    // Only the order of the two moments is fixed here, not their values: the ball has to be in his
    // hand before it can leave it.
    EXPECT_LT(row->pickUp, row->release);
  }
  EXPECT_EQ(fielding::throwRow(F::IDLE), nullptr);
  // The bowler's twin has only two throws, split at 170.
  EXPECT_EQ(fielding::twinThrowFor(169), F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR);
  // At 170 an ordinary fielder goes under arm, while the twin makes the throw the others make at
  // 160 and 165, so throwFor can't stand in for twinThrowFor.
  EXPECT_EQ(fielding::twinThrowFor(170), F::PICK_AND_THROW_TOWARD_WICKET_KEEPER);
}

TEST(FieldingRules, OnlyABallComingWithin22DegreesOfHimIsComingStraightAtHim) {
  const vec3 origin{0, 0, 27.5f}, ball{0, 0, -20};
  for (float deg : {0.0f, 21.0f, 25.0f, -21.0f, -25.0f, 180.0f}) {
    SCOPED_TRACE(deg);
    // He faces the ball from a point `deg` off the ball's line beyond it.
    const float a = deg * kDeg2Rad;
    // At 0 degrees he stands at z = -60, straight ahead of a ball that has come from z = 27.5 to
    // -20. At 180 he stands at z = 20, behind it: he still faces the ball, but it is going away
    // from him.
    const vec3 at = ball + vec3(std::sin(a), 0, -std::cos(a)) * 40.0f;
    const vec3 forward = glm::normalize(ball - at);
    // The sign of the angle must not matter; 21 and 25 on either hand lie on the two sides of the
    // limit.
    EXPECT_EQ(fielding::comingStraightAt(ball, origin, forward), std::fabs(deg) < 22);
  }
}

TEST(FieldingRules, TheAppealIsAnsweredByTheBatThePowersAndTheNoBall) {
  struct Case {
    bool hitBat, freeHit, noBall, batMad, ballMad;
    EFFECTS effect;
    UMPIRE_DECISION decision;
  } cases[] = {
      {false, false, false, false, false, EFFECTS::EFFECT_NOT_OUT, UMPIRE_DECISION::NODDING},  // never touched the bat
      {true, false, false, false, false, EFFECTS::EFFECT_OUT, UMPIRE_DECISION::OUT},
      {true, true, false, false, false, EFFECTS::EFFECT_NOT_OUT, UMPIRE_DECISION::NODDING},  // a free hit
      {true, false, true, false, false, EFFECTS::EFFECT_FREE_HITS, UMPIRE_DECISION::NO_BALL},
      {true, false, true, false, true, EFFECTS::EFFECT_OUT, UMPIRE_DECISION::OUT},  // ball-mad umpire
      {false, false, false, false, true, EFFECTS::EFFECT_OUT, UMPIRE_DECISION::OUT},
      {true, false, false, true, false, EFFECTS::EFFECT_NOT_OUT, UMPIRE_DECISION::NODDING},  // bat-mad umpire
  };
  for (const Case& c : cases) {
    // The row's index names the case. It needs c to be a reference into the array, as a copy's
    // address would give a meaningless difference.
    SCOPED_TRACE(int(&c - cases));
    const UMPIRE_DECISION d = fielding::appealAnswer(c.hitBat, c.freeHit, c.noBall, c.batMad, c.ballMad);
    EXPECT_EQ(d, c.decision);
    // The appeal's announcement follows from the answer.
    MatchEvent judged{MATCH_EVENT::CATCH_JUDGED};
    judged.decision = d;
    EXPECT_EQ(Effects::announcementFor(judged).effect, c.effect);
  }
}

// The zone's name comes before side and width: WK_FRONT_SIDE at -1 and wide dives left, yet
// WK_OFF_SIDE at -3 and wide is still a catch to the right. The long zones dive even when the ball
// is not wide.
TEST(KeepingRules, TheZoneOrTheOffsetDecidesTheTake) {
  struct Zone {
    const char* name;
    float x;
    bool wide;
    K state;
  } zones[] = {
      {"WK_FRONT_SIDE", 1, false, K::CATCH_RIGHT}, {"WK_FRONT_SIDE", -1, true, K::DIVE_LEFT},
      {"FRONT_SIDE", -1, false, K::CATCH_LEFT},    {"WK_LEG_SIDE", 3, true, K::DIVE_RIGHT},
      {"LEG_SIDE", 3, false, K::CATCH_RIGHT},      {"WK_OFF_SIDE", -3, true, K::CATCH_RIGHT},
      {"WK_LONG_OFF_SIDE", 9, false, K::DIVE_RIGHT}, {"WK_LONG_LEG_SIDE", -9, false, K::DIVE_LEFT},
      {"Wk_Body", 0, false, K::IDLE},  // no zone: he stays as he is
  };
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.name);
    EXPECT_EQ(keeping::zoneState(z.name, z.x, z.wide), z.state);
  }
  // With no zone to go by, a wide is dived for even at 0, and 0 counts as his left. The limits
  // differ by side: 12 to the right is still a catch, 12 to the left is already a dive.
  struct Offset {
    float x;
    bool wide;
    K state;
  } offsets[] = {
      {13, false, K::DIVE_RIGHT}, {12, false, K::CATCH_RIGHT}, {5, true, K::DIVE_RIGHT}, {5, false, K::CATCH_RIGHT},
      {0, false, K::CATCH_LEFT},  {0, true, K::DIVE_LEFT},     {-11.9f, false, K::CATCH_LEFT},
      {-12, false, K::DIVE_LEFT}, {-13, false, K::DIVE_LEFT},
  };
  for (const Offset& o : offsets) {
    SCOPED_TRACE(o.x);
    EXPECT_EQ(keeping::offsetState(o.x, o.wide), o.state);
  }
}

// The clip's side is opposite to the flag: right gives the LEFT clips. The roll r picks the band:
// up to 40 the first, 41 to 70 the second, from 71 the third.
TEST(KeepingRules, TheStumpsBreakByTheThrowsSideInThreeBands) {
  struct Case {
    bool right;
    int r;
    STUMPS_ANIMATION clip;
  } cases[] = {
      {true, 0, STUMPS_ANIMATION::STUMPING_LEFT_1},   {true, 40, STUMPS_ANIMATION::STUMPING_LEFT_1},
      {true, 41, STUMPS_ANIMATION::STUMPING_LEFT_2},  {true, 70, STUMPS_ANIMATION::STUMPING_LEFT_2},
      {true, 99, STUMPS_ANIMATION::STUMPING_LEFT_3},  {false, 0, STUMPS_ANIMATION::STUMPING_RIGHT_1},
      {false, 71, STUMPS_ANIMATION::STUMPING_RIGHT_3},
  };
  for (const Case& c : cases) EXPECT_EQ(STUMPS_ANIMATION(keeping::stumpingClip(c.right, c.r)), c.clip) << c.r;
}

TEST(ThrowBallRules, TheBallisticLaunchLandsOnALevelTarget) {
  const vec3 from{0, 0, 0}, to{60, 0, 30};
  const float g = 30;
  // A level target has elevation 0, so the launch is at 15 degrees, inside the clamp.
  const float angle = std::clamp(ThrowBall::ElevationAngle(to - from) + 15, 10.0f, 85.0f);
  const vec3 v = ThrowBall::BallisticVel(from, to, angle, g);
  // A zero velocity is the answer for no launch, and it would make the flight time below a
  // division by zero.
  ASSERT_GT(glm::length(v), 0);
  // Flown without drag until it is back over the target's distance.
  const float D = glm::length(vec2(to.x - from.x, to.z - from.z));
  // Without drag the horizontal speed stays constant, so distance over that speed is the whole
  // flight time. Here about 67.1 units at about 61.3 a second take 1.09 s.
  const float tFlight = D / glm::length(vec2(v.x, v.z));
  const float y = from.y + v.y * tFlight - 0.5f * g * tFlight * tFlight;
  EXPECT_NEAR(y, to.y, 0.05f);
  EXPECT_LT(ThrowBall::ElevationAngle({10, -5, 0}), 0);
  EXPECT_EQ(ThrowBall::BallisticVel(from, from, 45, g), vec3(0));  // nothing to reach
}
