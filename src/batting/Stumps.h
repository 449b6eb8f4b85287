#pragma once
// Stumps: the batsman's stumps, which play their breaking. play(anim) cross-fades to the
// clip of that STUMPS_ANIMATION value (named as it) and marks the stumps hit.
#include <array>
#include <string_view>

#include "core/EnumName.h"
#include "platform/World.h"

enum class STUMPS_ANIMATION : int {
  FAST_BALL_1 = 0,
  FAST_BALL_2 = 1,
  SPIN_BALL_1 = 2,
  SPIN_BALL_2 = 3,
  STUMPING_LEFT_1 = 4,
  STUMPING_LEFT_2 = 5,
};

inline constexpr std::array<std::string_view, 6> kStumpsAnimationNames = {
    "FAST_BALL_1", "FAST_BALL_2", "SPIN_BALL_1", "SPIN_BALL_2", "STUMPING_LEFT_1", "STUMPING_LEFT_2",
};

constexpr std::string_view stumpsAnimationName(STUMPS_ANIMATION a) { return enumName(kStumpsAnimationNames, a); }

class Stumps : public crease::Component {
 public:
  static Stumps* SharedInstance() { return crease::SharedInstance<Stumps>::get(); }

  void play(STUMPS_ANIMATION anim);

  bool isStumpHit = false;
};
