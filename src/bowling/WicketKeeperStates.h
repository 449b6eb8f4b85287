// WICKET_KEEPER_STATES: the keeper's states; entry n of the keeper's clip list is played in
// state n and carries the state's name.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// The values, grouped by what the actor is doing: X(name, value).
#define CREASE_WICKET_KEEPER_STATES(X) \
  X(IDLE, 0)  /* crouched */ \
  X(CATCH_RIGHT, 1) X(CATCH_LEFT, 2)  /* takes */ \
  X(DIVE_RIGHT, 3) X(DIVE_LEFT, 4)  /* dives */ \
  X(STUMP_RIGHT, 5) X(STUMP_LEFT, 6)  /* breaking the wicket */ \
  X(PICK_THROWBALL, 7)  /* returning the ball */ \
  X(GET_READY, 8) X(APPEAL, 9) X(SIT_TO_STAND, 10)  /* between deliveries */ \
  X(RUN_TOWARDS_STUMP, 11) X(CATCH_JUMP, 12)  /* the run to the stumps and the high take */

CREASE_ENUM_CLASS(WICKET_KEEPER_STATES, CREASE_WICKET_KEEPER_STATES);
static_assert(enumCount<WICKET_KEEPER_STATES> == 13, "the keeper has 13 states");

// Normalised time of a stumping clip at which the gloves break the wicket.
inline constexpr float kStumpBreakTime = 0.74f;
