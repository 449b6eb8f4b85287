// BOWLER_STATES: the bowler's states, and the bowler's clip list by index. A state's body clip
// is the entry at its value (plus 5 for a spinner, but never for BOWLER_RETURN_BACK); entries
// 11 to 14 are the run-up paths played on the bowler object itself.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_BOWLER_STATES(X) \
  X(IDLE,                 0) \
  X(IDLE_TO_RUN_POSE,     1) \
  X(RUNCYCLE,             2) \
  X(THROWBALL,            3)  /* entered by the run-up path clip's event at the delivery stride */ \
  X(BODY_SETTLEMENT_1,    4) \
  X(WALKCYCLE,            5) \
  X(FIELDER,              6) \
  X(BOWLER_FAST_RUN,     11)  /* a clip index, never a state */ \
  X(BOWLER_SPIN_RUN,     12)  /* a clip index, never a state */ \
  X(BOWLER_RETURN_BACK,  15)

CREASE_ENUM_CLASS(BOWLER_STATES, CREASE_BOWLER_STATES);
static_assert(enumCount<BOWLER_STATES> == 10, "ten bowler values");

// The clip list: names of entries 0 to 15. Entry 5 is both the pace walk and the spinner's idle.
// The run-up paths: 11 pace and 12 spin from the left of the wicket, 13 and 14 from the right.
inline constexpr std::array<std::string_view, 16> kBowlerClipNames = {
    "IDLE",
    "IDLE_TO_RUN_POSE",
    "RUNCYCLE",
    "THROWBALL",
    "BODY_SETTLEMENT_1",
    "WALKCYCLE",
    "SPIN_IDLE_TO_RUN_POSE",
    "SPIN_RUNCYCLE",
    "SPIN_THROWBALL",
    "SPIN_BODY_SETTLEMENT_1",
    "SPIN_WALKCYCLE",
    "BOWLER_FAST_RUN",
    "BOWLER_SPIN_RUN",
    "BOWLER_FAST_RUN_RIGHT",
    "BOWLER_SPIN_RUN_RIGHT",
    "BOWLER_RETURN_BACK",
};

// The run-up path clip's event at the delivery stride: name and the state it enters.
inline constexpr std::string_view kDeliveryStrideEvent = "setCurrentStateTo";

// Seconds from the start of the delivery clip (at speed 1) to the release.
inline constexpr float kPaceReleaseDelay = 0.79f;
inline constexpr float kSpinReleaseDelay = 0.72f;
