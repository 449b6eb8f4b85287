#include "batting/BallRules.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace ballrules {

using namespace crease;

int tableIndex(BOWLER_TYPE type) {
  const int i = static_cast<int>(type);
  if (i >= 0 && i < int(kTransLateSpeed.size())) return i;
  if (log::firstTime("ball:bowler-type")) log::warn("bowler kind %d has no ball tables; read as a fast bowler", i);
  return 0;
}

float bounceElevation(int lengthType) {
  if (lengthType < 0 || lengthType > 4) lengthType = 2;
  // Length 2 gives 19.5 / 3 = 6.5 degrees; the fallback above also keeps a length of 5 from
  // dividing by zero.
  return 19.5f / float(5 - lengthType);
}

float bounceHeading(BOWLER_TYPE type, int spinDirection) {
  return kSpinOffset[size_t(tableIndex(type))] * float(spinDirection);
}

vec3 bounceDirection(BOWLER_TYPE type, int lengthType, int spinDirection) {
  // A negative pitch about x lifts the nose (left-handed: +x tips forward and down).
  return fromEuler({-bounceElevation(lengthType), bounceHeading(type, spinDirection), 0}) * vec3(0, 0, 1);
}

vec3 bounceVelocityChange(BOWLER_TYPE type, int lengthType, int spinDirection, int bowlingSpeed) {
  return bounceDirection(type, lengthType, spinDirection) * float(bowlingSpeed) *
         kBounceSpeed[size_t(tableIndex(type))];
}

bool beyondWideLine(bool rightHanded, float ballX, float batsmanX) {
  if (rightHanded) return ballX >= 1 && ballX >= batsmanX;
  // The mirror of the right-hander's: beyond -1 and outside where he stands (x <= his x).
  return ballX <= -1 && ballX <= batsmanX;
}

float lobProgress(float progress, float dt, float speed) {
  return std::clamp(progress + dt * speed, 0.0f, 1.0f);
}

vec3 lobPoint(vec3 start, vec3 target, float progress, float height) {
  vec3 p = start + (target - start) * progress;
  // The sine is about 0 at both ends, so the lob starts and lands on the given points and gets its
  // full height at progress 0.5.
  p.y += height * std::sin(progress * 3.14159265358979f);
  return p;
}

int nearestIndex(std::span<const std::optional<vec3>> points, vec3 to) {
  int best = -1;
  float bestD = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    const float d = glm::distance(*points[i], to);
    // The first present point is taken whatever its distance, because bestD holds no measurement
    // yet.
    if (best < 0 || d < bestD) {
      best = int(i);
      bestD = d;
    }
  }
  return best;
}

std::optional<PowerRange> shotPowerRange(int difficulty, bool playerBatting, bool loft) {
  // Rows by difficulty: player with loft, player without, computer. The easy computer hits
  // a little harder than 30 .. 39, which reached the rope once in 40 balls.
  static constexpr PowerRange kTable[3][3] = {
      {{40, 59}, {40, 49}, {34, 43}},  // 0, easy
      {{40, 54}, {35, 44}, {35, 44}},  // 1, medium
      {{40, 49}, {30, 39}, {40, 49}},  // 2, hard
  };
  if (difficulty < 0 || difficulty > 2) return std::nullopt;
  return kTable[difficulty][playerBatting ? (loft ? 0 : 1) : 2];
}

}  // namespace ballrules
