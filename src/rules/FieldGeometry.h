#pragma once
// The field's sizes that the match and the content generator both build on (scene scale: 1 unit
// about 0.34 m, the pitch along z with its centre at the origin).
#include "platform/Math.h"

namespace field {

// The striker's stumps; the bowler's stand at -kStumpsZ.
inline constexpr float kStumpsZ = 29.46f;

// The pitch-view camera: behind the bowler, looking down the pitch with this tilt (degrees).
inline constexpr crease::vec3 kPitchViewPosition{-0.0000235776f, 42.53251f, -126.2274f};
inline constexpr float kPitchViewTilt = 18.09499f;

}  // namespace field
