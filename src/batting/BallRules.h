// The ball's rules that need no scene: the per-bowler tables, the bounce, the wide line, the
// lob, the timing grade and the power of a stroke. BallScript applies them to the scene.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "rules/BowlerType.h"
#include "platform/Math.h"

namespace ballrules {

using crease::vec3;

// Indexed by BOWLER_TYPE (FAST, MEDIUM_FAST, SPIN, ALL_ROUNDER, NONE; the spin table has one spare).
inline constexpr std::array<float, 5> kTransLateSpeed = {120, 120, 120, 120, 120};  // units/s before the bounce
inline constexpr std::array<float, 5> kBounceSpeed = {0.7f, 0.65f, 0.6f, 0.6f, 0.6f};  // of bowlingSpeed
inline constexpr std::array<float, 6> kSpinOffset = {2.0f, 2.5f, 3.0f, 3.0f, 3.0f, 3.0f};  // degrees per spin unit

// A bowler kind outside the tables is read as a fast bowler (logged once).
int tableIndex(BOWLER_TYPE type);

// Degrees above the horizontal the ball leaves the pitch at: 19.5 / (5 - length), so a yorker
// skids through at 3.9 and a bouncer climbs at 19.5. A length outside 0..4 is read as good length.
float bounceElevation(int lengthType);
// Degrees of heading from straight down the pitch (+z): the turn off the pitch.
float bounceHeading(BOWLER_TYPE type, int spinDirection);
// The unit direction the bounce pushes along.
vec3 bounceDirection(BOWLER_TYPE type, int lengthType, int spinDirection);
// The velocity change the bounce adds to what the collision left.
vec3 bounceVelocityChange(BOWLER_TYPE type, int lengthType, int spinDirection, int bowlingSpeed);

// The wide test at the wide line: beyond x = 1 on a right-hander's side and not inside where
// the striker stands; a left-hander's mirror. The caller checks the delivery's other conditions.
bool beyondWideLine(bool rightHanded, float ballX, float batsmanX);

// One lob step: progress moves on by dt x speed (clamped to 0..1); the point lies on the line
// from start to target raised by height x sin(progress x pi).
float lobProgress(float progress, float dt, float speed);
vec3 lobPoint(vec3 start, vec3 target, float progress, float height);

// The index of the nearest point (the first of equal distances); -1 when there is none.
// Absent markers are passed as nullopt and skipped.
int nearestIndex(std::span<const std::optional<vec3>> points, vec3 to);

// The power factor range of a bat contact, by "DifficultyIndex" and who bats; none for a
// difficulty the table does not know (the factor is then left as it was).
struct PowerRange {
  int min, max;  // inclusive
};
std::optional<PowerRange> shotPowerRange(int difficulty, bool playerBatting, bool loft);

}  // namespace ballrules
