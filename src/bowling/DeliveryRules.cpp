/*
 * Pure arithmetic and random draws behind a delivery's set-up, with no state kept between calls.
 * One triangle wave, pingPong, drives both of the player's meters from the clock, while the
 * computer's picks come from the generator passed in, so the order of draws affects a seeded run.
 */
#include "bowling/DeliveryRules.h"

#include <algorithm>
#include <cmath>

namespace deliveryrules {

float pingPong(double t, float length) {
  if (length <= 0) return 0;
  const double period = 2.0 * length;
  double m = std::fmod(t, period);
  // fmod keeps the sign of t, so a negative clock is lifted into the period first. With length 5,
  // t = 7 gives m = 7 and 5 - |7 - 5| = 3, on the way down.
  if (m < 0) m += period;
  return float(length - std::abs(m - length));
}

float playerNeedle(double clock) { return pingPong(clock, 1.0f); }

int playerSpin(double clock) {
  // Truncated, the peak instant (exactly 5) would read +3: it belongs to the +2 step.
  return std::min(int(pingPong(2.0 * clock, 5.0f)), 4) - 2;
}

int bowlingSpeed(int maxSpeed, float needle, int speedSpan) {
  return int(float(maxSpeed) - needle * float(speedSpan));
}

int lengthChoices(BOWLER_TYPE type, bool buttonMode) {
  return buttonMode || type == BOWLER_TYPE::SPIN_BOWLER ? 3 : 5;
}

CursorChoice computerCursor(crease::Random& random, BOWLER_TYPE type, bool buttonMode) {
  CursorChoice c;
  c.length = random.range(0, lengthChoices(type, buttonMode));
  const bool yorker = c.length == int(BALL_LENGTH_TYPES::YORKER);
  c.dx = yorker ? random.range(-2.0f, 2.0f) : random.range(-3.0f, 3.0f);
  c.dz = yorker ? random.range(-1.0f, 1.0f) : random.range(-2.0f, 2.0f);
  return c;
}

float computerNeedleTarget(crease::Random& random) {
  const int r = random.range(1, 100);
  // Now and then he strains for his quickest ball, and over-steps more often than not.
  if (r <= kStrainPercent) return random.range(kStrainFastest, kStrainSlowest);
  const float upper = r < 95 ? 0.84f : 0.92f;
  return random.range(0.4f, upper);
}

int computerSpin(crease::Random& random, int length) {
  if (length == int(BALL_LENGTH_TYPES::YORKER)) return 0;
  return random.range(-2, 3);
}

vec3 clampCursor(float x, float z, float xLimit, float zLimit) {
  // std::clamp is undefined when its bounds cross, so a zLimit below the nearest distance is
  // raised to it.
  return {std::clamp(x, -xLimit, xLimit), 0, std::clamp(z, kCursorNearestZ, std::max(zLimit, kCursorNearestZ))};
}

}  // namespace deliveryrules
