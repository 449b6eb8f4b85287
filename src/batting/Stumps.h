// Stumps: the striker's wicket breaking. One clip per STUMPS_ANIMATION value, found on the
// stumps' own Animation under the value's name (the scene's clip list); play(anim) cross-fades
// to it and marks the wicket hit. A fresh copy stands for every delivery (the pitch view
// replaces the broken one).
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"
#include "platform/Component.h"

namespace crease {
class Animation;
}

// One row per value: X(name, value). The eleven clips of the stumps' model carry the names.
#define CREASE_STUMPS_ANIMATIONS(X) \
  X(FAST_BALL_1,       0)  /* bowled by a bowler who is not a spinner */ \
  X(FAST_BALL_2,       1) \
  X(SPIN_BALL_1,       2)  /* bowled by a spinner, 61 % */ \
  X(SPIN_BALL_2,       3)  /* bowled by a spinner, 39 % */ \
  X(STUMPING_LEFT_1,   4)  /* the keeper breaks the wicket */ \
  X(STUMPING_LEFT_2,   5) \
  X(STUMPING_LEFT_3,   6) \
  X(STUMPING_RIGHT_1,  7) \
  X(STUMPING_RIGHT_2,  8) \
  X(STUMPING_RIGHT_3,  9) \
  X(NORMAL,           10)  /* standing */

CREASE_ENUM_CLASS(STUMPS_ANIMATION, CREASE_STUMPS_ANIMATIONS);
static_assert(enumCount<STUMPS_ANIMATION> == 11, "eleven stumps clips");

inline constexpr auto kStumpsAnimationNames = enumNames<STUMPS_ANIMATION, 11>();

constexpr std::string_view stumpsAnimationName(STUMPS_ANIMATION a) { return enumName(a); }

class Stumps : public crease::Component {
 public:
  static Stumps* SharedInstance();

  // The clip of `anim` becomes the stumps' clip and is faded in; isStumpHit is set. A value
  // that names no clip is logged once and only marks the hit.
  void play(STUMPS_ANIMATION anim);

  bool isStumpHit = false;
  STUMPS_ANIMATION current = STUMPS_ANIMATION::NORMAL;

  void Awake() override;

 private:
  crease::Animation* animation_ = nullptr;
};
