// FIELDER_STATES: a fielder's states; the clip of a state is the entry of that value in the
// fielders' clip list and carries the state's name.
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class FIELDER_STATES : int {
  IDLE = 0,
  MOVE_TOWARDS_BALL = 1,
  PICK_AND_THROW_TOWARD_WICKET_KEEPER = 2,
  WALK = 3,
  CATCH_MID = 4,
  CATCH_JUMP = 5,
  APPEAL = 6,
  PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR = 7,
  CATCH_BOWLER = 8,
  DIVE_LEFT = 9,
  DIVE_RIGHT = 10,
  UNDER_ARM_THROW = 11,
  WAIT_FOR_BALL_TO_COME_CLOSE = 12,
};

inline constexpr std::array<std::string_view, 13> kFielderStateNames = {
    "IDLE",
    "MOVE_TOWARDS_BALL",
    "PICK_AND_THROW_TOWARD_WICKET_KEEPER",
    "WALK",
    "CATCH_MID",
    "CATCH_JUMP",
    "APPEAL",
    "PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR",
    "CATCH_BOWLER",
    "DIVE_LEFT",
    "DIVE_RIGHT",
    "UNDER_ARM_THROW",
    "WAIT_FOR_BALL_TO_COME_CLOSE",
};

constexpr std::string_view fielderStateName(FIELDER_STATES s) {
  return enumName(kFielderStateNames, s);
}

// Normalised clip times the fielders' rules scrub and fire at: the catch limits, the throws'
// pick-up and release, and the moment the appeal shows its effect.
inline constexpr float kCatchBowlerTime = 0.145f;
inline constexpr float kCatchMidTime = 0.68f;
inline constexpr float kThrowPickUp = 0.375f, kThrowRelease = 0.613f;
inline constexpr float kThrowNearPickUp = 0.425f, kThrowNearRelease = 0.644f;
inline constexpr float kUnderArmPickUp = 0.344f, kUnderArmRelease = 0.554f;
inline constexpr float kAppealEffectTime = 0.319f;
