// BATSMAN_TYPE: the striker's hand. The name is written into the line-up records of the
// match snapshot ("RH_BATSMAN", "LH_BATSMAN"), so names and values never change.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_BATSMAN_TYPES(X) \
  X(RH_BATSMAN,   0) \
  X(LH_BATSMAN,   1)

CREASE_ENUM_CLASS(BATSMAN_TYPE, CREASE_BATSMAN_TYPES);
static_assert(enumCount<BATSMAN_TYPE> == 2, "two hands");

