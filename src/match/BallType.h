// BALL_TYPE: how a delivery is booked in the over. Only a GOOD_BALL counts towards the six
// that make an over; the umpire re-books the last delivery as a wide or a (height) no-ball.
// The values are written into the match snapshot, so they never change.
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class BALL_TYPE : int {
  GOOD_BALL = 0,
  NO_BALL = 1,
  WIDE_BALL = 2,
};

inline constexpr std::array<std::string_view, 3> kBallTypeNames = {
    "GOOD_BALL",
    "NO_BALL",
    "WIDE_BALL",
};

constexpr bool countsTowardsOver(BALL_TYPE type) { return type == BALL_TYPE::GOOD_BALL; }

// The name of a value, or an empty view for a number that names nothing.
constexpr std::string_view ballTypeName(BALL_TYPE type) {
  return enumName(kBallTypeNames, type);
}
