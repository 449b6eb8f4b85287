// UMPIRE_DECISION: what the umpire signals; entry n of the umpire's clip list is the signal of
// decision n and carries its name (NONE has no signal).
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class UMPIRE_DECISION : int {
  IDLE = 0,
  SIX = 1,
  OUT = 2,
  NO_BALL = 3,
  WIDE = 4,
  BYE = 5,
  FOUR = 6,
  NODDING = 7,
  LEG_BYE = 8,
  THIRD_UMPIRE = 9,
  POWER_PLAY = 10,
  FREE_HIT = 11,
  NONE = 12,
};

inline constexpr std::array<std::string_view, 13> kUmpireDecisionNames = {
    "IDLE",
    "SIX",
    "OUT",
    "NO_BALL",
    "WIDE",
    "BYE",
    "FOUR",
    "NODDING",
    "LEG_BYE",
    "THIRD_UMPIRE",
    "POWER_PLAY",
    "FREE_HIT",
    "NONE",
};

constexpr std::string_view umpireDecisionName(UMPIRE_DECISION d) {
  return enumName(kUmpireDecisionNames, d);
}
