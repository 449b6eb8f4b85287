// BOWLER_TYPE: the kind of bowler a player is. A roster's bowling label picks it ("Fast",
// "Medium Fast", "Spin"; anything else, the rosters use "No", is NONE). The name is written
// into the line-up records of the match snapshot, so names and values never change.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_BOWLER_TYPES(X) \
  X(FAST_BOWLER,          0) \
  X(MEDIUM_FAST_BOWLER,   1) \
  X(SPIN_BOWLER,          2) \
  X(ALL_ROUNDER,          3)  /* no roster label maps to it */ \
  X(NONE,                 4)  /* not a bowler; a new player record starts so */

CREASE_ENUM_CLASS(BOWLER_TYPE, CREASE_BOWLER_TYPES);
static_assert(enumCount<BOWLER_TYPE> == 5, "five kinds of bowler");

