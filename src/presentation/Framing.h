#pragma once
// Small sums the moving cameras share: easing that reads the same at any frame rate, and the
// field of view that holds a point in the picture.
#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace framing {

// The share of the way to a goal eased over a frame of dt at `rate` per second: the same
// curve at any frame rate, so a camera does not judder when frames come unevenly.
inline float ease(float rate, float dt) { return 1.0f - std::exp(-rate * std::max(dt, 0.0f)); }

// The vertical field of view (degrees) that holds `p` in a picture looking along `rot` from
// `eye`, on a screen of that aspect; 180 for a point behind the eye.
inline float fovToHold(crease::vec3 eye, crease::quat rot, crease::vec3 p, float aspect) {
  const crease::vec3 v = glm::inverse(rot) * (p - eye);
  if (v.z <= 0.5f) return 180;
  const float t = std::max(std::abs(v.y) / v.z, std::abs(v.x) / (v.z * std::max(aspect, 0.1f)));
  return 2 * std::atan(t) * crease::kRad2Deg;
}

inline crease::quat lookFrom(crease::vec3 from, crease::vec3 to) {
  const crease::vec3 d = to - from;
  return glm::length(d) > 1e-6f ? crease::lookRotation(d) : crease::quat(1, 0, 0, 0);
}

}  // namespace framing
