#pragma once
// What the moment of the player's own stroke makes of it. The swipe (or button) is graded by
// where the ball is when it ends (the timing marks along the pitch, BallScript's
// setShotAccuracyType): PERFECT is the stroke played as the ball arrives. The clip still meets
// the ball as it is scrubbed; the grade decides how well the bat does: the best moment sends
// it clean, hard and on the line swiped; earlier or later it goes off the edge, off the top
// of the bat, not as hard and wider of the line (early towards the leg side, late towards the
// off side), or he plays and misses. Never better than the best moment.
#include "batting/BallScript.h"
#include "platform/Math.h"

enum class TimedContact { CLEAN, EDGED, SKIED, MISSED };

struct TimedStroke {
  TimedContact contact = TimedContact::CLEAN;
  float power = 1;      // factor on the stroke's power
  float lineError = 0;  // degrees off the swiped line, + towards the batsman's leg side
};

// One row a step away from PERFECT: the percent chances of each flaw (a miss more likely
// against a good ball, one pitched up or on a length at the stumps), the power a clean
// stroke keeps and how far off its line it goes.
struct TimingRow {
  int missGoodBall, missOther, edged, skied;
  float power, line;
};
// clang-format off
inline constexpr TimingRow kTimingRows[] = {
    // miss (good / other), edged, skied, power, line (degrees)
    {0,  0,  0,  0,  1.4f,  0},   // PERFECT
    {8,  2,  9,  6,  1.1f,  6},   // GOOD_LEFT, GOOD_RIGHT
    {30, 12, 22, 14, 0.75f, 14},  // EARLY, LATE
    {60, 35, 22, 8,  0.5f,  24},  // VERY_EARLY, VERY_LATE
};
// clang-format on
// Off the middle a stroke along the ground carries to the rope; a lofted one gains nothing
// (the paid loft is the way over it), and is skied off the top of the bat now and then, however
// well timed: a lofted stroke risks a catch.
inline constexpr float kLoftedPowerMost = 1.0f;
inline constexpr int kLoftedSkiedPercent = 40;
inline constexpr float kLoftRises = 0.07f;  // the stroke's direction rises more than this: lofted
// Off the edge the ball goes fine behind him, slowly; off the top of the bat it goes up.
inline constexpr float kEdgePower = 0.4f, kSkiedPower = 0.55f;
inline constexpr float kEdgeFine = 30;                   // degrees either side of straight behind
inline constexpr float kEdgeLift = 8, kEdgeLiftMore = 8;  // degrees up: 8 to 16
inline constexpr float kSkiedLift = 35, kSkiedLiftMore = 15;

// The moment of the stroke is how long before the bat met the ball he played (from the end of
// the swipe, or the button's press, to the contact). kBestLead is the best moment, as the
// ball arrives; each second earlier puts the timing marker kMarkPerSecond units up the pitch
// from the perfect mark, each second later as far back towards the stumps. With the marks
// 2 to 3.5 units apart, PERFECT is played within about 0.04 s of the best moment, EARLY
// about 0.15 to 0.25 s before it, VERY EARLY sooner still.
inline constexpr float kBestLead = 0.15f, kMarkPerSecond = 25.0f;
float timingMarkAt(float perfectMarkZ, float leadSeconds);

// Steps from PERFECT (0 to 3); an ungraded stroke (no timing marks) counts as a good one.
int timingSteps(SHOT_ACCURACY grade);
// +1 for the early grades, -1 for the late ones, 0 for PERFECT and the ungraded.
int timingSide(SHOT_ACCURACY grade);

// `r` a draw 0..99 for the flaw, `spread` a draw in [-1, 1] for how far off the line.
TimedStroke timeStroke(SHOT_ACCURACY grade, bool goodBall, int r, float spread);

// The direction the timing leaves of a stroke aimed along `aimed` (a unit vector; the pitch
// axis is z, the batsman facing -z), for a right- or left-hander; `a` and `b` are draws in
// [-1, 1] for where an edge or a skier goes.
crease::vec3 timedDirection(crease::vec3 aimed, const TimedStroke& t, bool rightHanded, float a, float b);
