/*
 * Converts between Euler angles, quaternions and facing directions, and steps or blends positions
 * and angles. fromEuler() and toEuler() share one order, y * x * z, and must change together.
 */
#include "platform/Math.h"

#include <cmath>

namespace crease {

quat fromEuler(vec3 d) {
  const quat qx = glm::angleAxis(d.x * kDeg2Rad, vec3(1, 0, 0));
  const quat qy = glm::angleAxis(d.y * kDeg2Rad, vec3(0, 1, 0));
  const quat qz = glm::angleAxis(d.z * kDeg2Rad, vec3(0, 0, 1));
  return qy * qx * qz;
}

vec3 toEuler(quat q) {
  // Inverse of y * x * z: read x from the rotated forward axis first.
  const mat4 m = glm::mat4_cast(glm::normalize(q));
  // The rotated forward axis has -sin(x) as its y part, whatever y and z are.
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold z into y
    x = sx > 0 ? 1.5707964f : -1.5707964f;
    // At the poles only one combined turn is left: x 90, y 50, z 20 comes back as y 30, z 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float r) {
    float deg = std::fmod(r * kRad2Deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // Rounding noise just below a full turn, such as 359.9999, becomes 0.
    return deg >= 359.9995f ? 0.0f : deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

quat lookRotation(vec3 forward, vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return quat(1, 0, 0, 0);
  const vec3 f = forward / len;
  vec3 r = glm::cross(up, f);
  // `up` is parallel to `forward`, so world z stands in for it.
  if (glm::length(r) < 1e-6f) r = glm::cross(vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = vec3(1, 0, 0);
  r = glm::normalize(r);
  const vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: the local x, y, z axes in world space
  return glm::normalize(glm::quat_cast(basis));
}

vec3 moveTowards(vec3 current, vec3 target, float maxDistance) {
  const vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float lerpAngle(float a, float b, float t) {
  // From 350 to 10 the difference -340 becomes 20; halfway gives 360, as the result is not
  // wrapped.
  float delta = std::fmod(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return a + delta * t;
}

}  // namespace crease
