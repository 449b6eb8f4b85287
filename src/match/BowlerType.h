// BOWLER_TYPE: the kind of bowler a player is. A roster's bowling label picks it ("Fast",
// "Medium Fast", "Spin"; anything else, the rosters use "No", is NONE). The name is written
// into the line-up records of the match snapshot, so names and values never change.
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class BOWLER_TYPE : int {
  FAST_BOWLER = 0,
  MEDIUM_FAST_BOWLER = 1,
  SPIN_BOWLER = 2,
  ALL_ROUNDER = 3,  // no roster label maps to it
  NONE = 4,         // not a bowler; a new player record starts so
};

inline constexpr std::array<std::string_view, 5> kBowlerTypeNames = {
    "FAST_BOWLER",
    "MEDIUM_FAST_BOWLER",
    "SPIN_BOWLER",
    "ALL_ROUNDER",
    "NONE",
};

// The name of a value, or an empty view for a number that names nothing.
constexpr std::string_view bowlerTypeName(BOWLER_TYPE type) {
  return enumName(kBowlerTypeNames, type);
}
