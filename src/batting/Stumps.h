#pragma once
// Stumps: the batsman's stumps, which play their breaking. play(anim) cross-fades to the
// clip of that STUMPS_ANIMATION value (named as it) and marks the stumps hit.
#include <array>
#include <string_view>

#include "core/EnumName.h"
#include "platform/World.h"

#define CREASE_STUMPS_ANIMATIONS(X) \
  X(FAST_BALL_1, 0) \
  X(FAST_BALL_2, 1) \
  X(SPIN_BALL_1, 2) \
  X(SPIN_BALL_2, 3) \
  X(STUMPING_LEFT_1, 4) \
  X(STUMPING_LEFT_2, 5)

CREASE_ENUM_CLASS(STUMPS_ANIMATION, CREASE_STUMPS_ANIMATIONS);
static_assert(enumCount<STUMPS_ANIMATION> == 6);

inline constexpr auto kStumpsAnimationNames = enumNames<STUMPS_ANIMATION, 6>();

constexpr std::string_view stumpsAnimationName(STUMPS_ANIMATION a) { return enumName(a); }

class Stumps : public crease::Component {
 public:
  static Stumps* SharedInstance() { return crease::SharedInstance<Stumps>::get(); }

  void play(STUMPS_ANIMATION anim);

  bool isStumpHit = false;
};
