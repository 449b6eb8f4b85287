// WICKET_KEEPER_STATES: the keeper's states; entry n of the keeper's clip list is played in
// state n and carries the state's name.
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class WICKET_KEEPER_STATES : int {
  IDLE = 0,
  CATCH_RIGHT = 1,
  CATCH_LEFT = 2,
  DIVE_RIGHT = 3,
  DIVE_LEFT = 4,
  STUMP_RIGHT = 5,
  STUMP_LEFT = 6,
  PICK_THROWBALL = 7,
  GET_READY = 8,
  APPEAL = 9,
  SIT_TO_STAND = 10,
  RUN_TOWARDS_STUMP = 11,
  CATCH_JUMP = 12,
};

inline constexpr std::array<std::string_view, 13> kWicketKeeperStateNames = {
    "IDLE",
    "CATCH_RIGHT",
    "CATCH_LEFT",
    "DIVE_RIGHT",
    "DIVE_LEFT",
    "STUMP_RIGHT",
    "STUMP_LEFT",
    "PICK_THROWBALL",
    "GET_READY",
    "APPEAL",
    "SIT_TO_STAND",
    "RUN_TOWARDS_STUMP",
    "CATCH_JUMP",
};

constexpr std::string_view wicketKeeperStateName(WICKET_KEEPER_STATES s) {
  return enumName(kWicketKeeperStateNames, s);
}

// Normalised time of a stumping clip at which the gloves break the wicket.
inline constexpr float kStumpBreakTime = 0.74f;
