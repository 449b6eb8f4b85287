// BALL_TYPE: how a delivery is booked in the over. Only a GOOD_BALL counts towards the six
// that make an over; the umpire re-books the last delivery as a wide or a (height) no-ball.
// The values are written into the match snapshot, so they never change.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_BALL_TYPES(X) \
  X(GOOD_BALL,   0) \
  X(NO_BALL,     1) \
  X(WIDE_BALL,   2)

CREASE_ENUM_CLASS(BALL_TYPE, CREASE_BALL_TYPES);
static_assert(enumCount<BALL_TYPE> == 3, "three ways to book a delivery");

constexpr bool countsTowardsOver(BALL_TYPE type) { return type == BALL_TYPE::GOOD_BALL; }
