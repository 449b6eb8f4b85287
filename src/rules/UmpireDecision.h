// UMPIRE_DECISION: what the umpire signals; entry n of the umpire's clip list is the signal of
// decision n and carries its name (NONE has no signal).
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_UMPIRE_DECISIONS(X) \
  X(IDLE,           0) \
  X(SIX,            1) \
  X(OUT,            2) \
  X(NO_BALL,        3) \
  X(WIDE,           4) \
  X(BYE,            5) \
  X(FOUR,           6) \
  X(NODDING,        7) \
  X(LEG_BYE,        8) \
  X(THIRD_UMPIRE,   9) \
  X(POWER_PLAY,    10) \
  X(FREE_HIT,      11) \
  X(NONE,          12)

CREASE_ENUM_CLASS(UMPIRE_DECISION, CREASE_UMPIRE_DECISIONS);
static_assert(enumCount<UMPIRE_DECISION> == 13, "thirteen decisions");

