#pragma once
// The physics world's settings, at the scene's scale (1 unit is about 0.34 m).
#include "platform/Math.h"

namespace crease {

struct PhysicsSettings {
  vec3 gravity{0, -30, 0};         // units/s^2: 9.81 m/s^2 at this scale
  float bounceThreshold = 2.0f;    // impacts slower than this along the normal do not bounce (units/s)
  float restSpeed = 0.05f;         // a supported body slower than this stops dead (units/s)
  float contactSkin = 0.005f;      // the gap a resting ball keeps above a surface (units)
  float teleportDistance = 25.0f;  // a longer move in one step is a jump, not a path: about ten
                                   // times the delivery's 2.4 units a step, less than any reset
  float maxSpeed = 5000.0f;        // faster velocities are clamped (units/s)
};

}  // namespace crease
