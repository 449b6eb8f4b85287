// FIELDER_STATES: a fielder's states; the clip of a state is the entry of that value in the
// fielders' clip list and carries the state's name.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// The values, grouped by what the actor is doing: X(name, value).
#define CREASE_FIELDER_STATES(X) \
  X(IDLE, 0) X(MOVE_TOWARDS_BALL, 1)  /* standing and moving */ \
  X(PICK_AND_THROW_TOWARD_WICKET_KEEPER, 2)  /* the long throw */ \
  X(WALK, 3)  /* walking back */ \
  X(CATCH_MID, 4) X(CATCH_JUMP, 5)  /* catches */ \
  X(APPEAL, 6)  /* after a wicket */ \
  X(PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, 7)  /* the short throw */ \
  X(CATCH_BOWLER, 8)  /* the bowler fielding his own ball */ \
  X(DIVE_LEFT, 9) X(DIVE_RIGHT, 10)  /* dives */ \
  X(UNDER_ARM_THROW, 11) X(WAIT_FOR_BALL_TO_COME_CLOSE, 12)  /* close to the wicket */

CREASE_ENUM_CLASS(FIELDER_STATES, CREASE_FIELDER_STATES);
static_assert(enumCount<FIELDER_STATES> == 13, "a fielder has 13 states");

// Normalised clip times the fielders' rules scrub and fire at: the catch limits, the throws'
// pick-up and release, and the moment the appeal shows its effect.
inline constexpr float kCatchBowlerTime = 0.145f;
inline constexpr float kCatchMidTime = 0.68f;
inline constexpr float kThrowPickUp = 0.375f, kThrowRelease = 0.613f;
inline constexpr float kThrowNearPickUp = 0.425f, kThrowNearRelease = 0.644f;
inline constexpr float kUnderArmPickUp = 0.344f, kUnderArmRelease = 0.554f;
inline constexpr float kAppealEffectTime = 0.319f;
