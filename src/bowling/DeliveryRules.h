// The delivery set-up's rules that need no scene: the speed meter and its no-ball zone, the
// spin arrow, the bowling speed, the computer's choices and the cursor's drag limits.
// BallIndicatorScript and BallCursor apply them.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"
#include "rules/BowlerType.h"
#include "platform/Math.h"
#include "platform/Random.h"

// BALL_LENGTH_TYPES: where the ball pitches, fullest first. One scene marker per value.
#define CREASE_BALL_LENGTH_TYPES(X) \
  X(YORKER,        0) \
  X(FULL_PITCHED,  1) \
  X(GOOD_LENGTH,   2) \
  X(SHORT_PITCHED, 3) \
  X(BOUNCER,       4)

CREASE_ENUM_CLASS(BALL_LENGTH_TYPES, CREASE_BALL_LENGTH_TYPES);
static_assert(enumCount<BALL_LENGTH_TYPES> == 5, "five lengths");

inline constexpr auto kBallLengthTypeNames = enumNames<BALL_LENGTH_TYPES, 5>();

constexpr std::string_view ballLengthTypeName(BALL_LENGTH_TYPES t) { return enumName(t); }

namespace deliveryrules {

using crease::vec3;

inline constexpr float kNoBallBelow = 0.14f;  // the meter's no-ball zone, at its fastest end
inline constexpr float kCursorNearestZ = 3.0f;

// 0 -> length -> 0 as t grows, with period 2 x length.
float pingPong(double t, float length);
// The player's needle: 0 -> 1 -> 0 over 2 s of the game clock.
float playerNeedle(double clock);
// The player's spin arrow: -2 .. +2 and back, each value held for 0.5 s.
int playerSpin(double clock);

inline bool isNoBallNeedle(float needle) { return needle < kNoBallBelow; }
// bowlingMaxSpeed - needle x span, truncated towards zero.
int bowlingSpeed(int maxSpeed, float needle, int speedSpan);

// How many length classes the computer picks from: 3 (yorker to good length) for a spinner
// or in button mode, else all 5.
int lengthChoices(BOWLER_TYPE type, bool buttonMode);

struct CursorChoice {
  int length = 0;
  float dx = 0, dz = 0;  // offset from the length's marker
};
// The computer's length and offset: within 2 across and 1 along for a yorker, 3 and 2 for the rest.
CursorChoice computerCursor(crease::Random& random, BOWLER_TYPE type, bool buttonMode);
// The needle target the computer stops at: 0.4 up to 0.84 (0.92 one time in 20); on 7 draws
// in 99 his quickest, 0.05 to 0.2, which is a no-ball below 0.14.
inline constexpr int kStrainPercent = 7;
inline constexpr float kStrainFastest = 0.05f, kStrainSlowest = 0.2f;
float computerNeedleTarget(crease::Random& random);
// A yorker goes straight; any other length turns -2 .. +2.
int computerSpin(crease::Random& random, int length);

// The cursor dragged to (x, z), pinned inside -xLimit..xLimit across and 3..zLimit along.
vec3 clampCursor(float x, float z, float xLimit, float zLimit);

}  // namespace deliveryrules
