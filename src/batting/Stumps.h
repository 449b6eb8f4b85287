// Stumps: the striker's wicket breaking. One clip per STUMPS_ANIMATION value, found on the
// stumps' own Animation under the value's name (the scene's clip list); play(anim) cross-fades
// to it and marks the wicket hit. The same set stands for every delivery: standUp() puts
// every part back where the model placed it (the pitch view, a not-out appeal), so no
// delivery rebuilds the model and its clips.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/EnumName.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace crease {
class Animation;
class Transform;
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
  // Standing again, as built: the clip stopped, every part in its first pose, not hit.
  void standUp();

  bool isStumpHit = false;
  STUMPS_ANIMATION current = STUMPS_ANIMATION::NORMAL;

  void Awake() override;

 private:
  struct Pose {
    crease::Transform* part;
    crease::vec3 position;
    crease::quat rotation;
    crease::vec3 scale;
  };
  void keepPoses(crease::Transform& t);

  crease::Animation* animation_ = nullptr;
  std::vector<Pose> standing_;  // every part below the stumps' object, as the model placed it
};
