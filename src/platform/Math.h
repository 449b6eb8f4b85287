#pragma once
// Vector math is glm. The game's conventions: left-handed, x right, y up, z forward;
// Euler angles in degrees, applied z, then x, then y; a heading is a rotation about y
// (0 faces +z, 90 faces +x, 270 faces -x).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace crease {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

quat fromEuler(vec3 degrees);
vec3 toEuler(quat q);  // degrees, each in [0, 360)
inline quat fromHeading(float degrees) { return glm::angleAxis(degrees * kDeg2Rad, vec3(0, 1, 0)); }
// The rotation that faces `forward` with `up` kept as near vertical as it can be.
quat lookRotation(vec3 forward, vec3 up = vec3(0, 1, 0));

inline float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
vec3 moveTowards(vec3 current, vec3 target, float maxDistance);
float lerpAngle(float a, float b, float t);  // degrees, the short way round

}  // namespace crease
