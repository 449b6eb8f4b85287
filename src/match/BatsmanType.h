// BATSMAN_TYPE: the striker's hand. The name is written into the line-up records of the
// match snapshot ("RH_BATSMAN", "LH_BATSMAN"), so names and values never change.
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class BATSMAN_TYPE : int {
  RH_BATSMAN = 0,
  LH_BATSMAN = 1,
};

inline constexpr std::array<std::string_view, 2> kBatsmanTypeNames = {
    "RH_BATSMAN",
    "LH_BATSMAN",
};

// The name of a value, or an empty view for a number that names nothing.
constexpr std::string_view batsmanTypeName(BATSMAN_TYPE type) {
  return enumName(kBatsmanTypeNames, type);
}
