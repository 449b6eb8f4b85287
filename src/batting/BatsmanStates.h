// BATSMAN_STATES: the striker's and the non-striker's states. Every value also indexes the
// batsman clip list, and the clip of a state carries the state's name, so names and values
// never change.
#pragma once

#include <array>
#include <string_view>

#include "core/EnumName.h"

enum class BATSMAN_STATES : int {
  HOOK = 0,
  LEG_GLANCE = 1,
  BYE_AREA = 2,
  LATE_CUT = 3,
  SQUARE_CUT = 4,
  COVER_DRIVE = 5,
  OFF_DRIVE = 6,
  STRAIGHT_DRIVE = 7,
  ON_DRIVE = 8,
  BIG_SHOT = 9,
  PULL = 10,
  IDLE_TAP = 11,
  RUN = 12,
  IDLE_STAND = 13,
  IDLE_STAND_TO_TAP = 14,
  SKIP_SHOT = 15,
  RUNNER_STAND = 16,
  RUNNER_RUNUP = 17,
  CANCEL_RUN = 18,
  HOOK_RETURN = 19,
  LEG_GLANCE_RETURN = 20,
  BYE_AREA_RETURN = 21,
  LATE_CUT_RETURN = 22,
  SQUARE_CUT_RETURN = 23,
  COVER_DRIVE_RETURN = 24,
  OFF_DRIVE_RETURN = 25,
  STRAIGHT_DRIVE_RETURN = 26,
  ON_DRIVE_RETURN = 27,
  BIG_SHOT_RETURN = 28,
  PULL_RETURN = 29,
  CREASE_BAT = 30,
  DISSAPOINTMENT = 31,
  EXIT_GROUND = 32,
  BATSMAN_ENTER_GROUND_TYPE_1 = 33,
  BATSMAN_ENTER_GROUND_TYPE_2 = 34,
  HOOK_BOUNCE = 35,
  HOOK_BOUNCE_RETURN = 36,
  PULL_BOUNCE = 37,
  PULL_BOUNCE_RETURN = 38,
  LEG_GLANCE_BOUNCE = 39,
  LEG_GLANCE_BOUNCE_RETURN = 40,
  SQUARE_CUT_BOUNCE = 41,
  SQUARE_CUT_BOUNCE_RETURN = 42,
  LATE_CUT_BOUNCE = 43,
  LATE_CUT_BOUNCE_RETURN = 44,
  NONE = 45,  // the swipe reader's "no stroke"; no clip
  SCOOP = 46,                  // no behaviour and no clip
  FRONTFOOT_COVER_DRIVE = 47,  // no behaviour and no clip
  UPPER_CUT = 48,              // no behaviour and no clip
  FRONTFOOT_OFF_DRIVE = 49,    // no behaviour and no clip
};

inline constexpr std::array<std::string_view, 50> kBatsmanStateNames = {
    "HOOK",
    "LEG_GLANCE",
    "BYE_AREA",
    "LATE_CUT",
    "SQUARE_CUT",
    "COVER_DRIVE",
    "OFF_DRIVE",
    "STRAIGHT_DRIVE",
    "ON_DRIVE",
    "BIG_SHOT",
    "PULL",
    "IDLE_TAP",
    "RUN",
    "IDLE_STAND",
    "IDLE_STAND_TO_TAP",
    "SKIP_SHOT",
    "RUNNER_STAND",
    "RUNNER_RUNUP",
    "CANCEL_RUN",
    "HOOK_RETURN",
    "LEG_GLANCE_RETURN",
    "BYE_AREA_RETURN",
    "LATE_CUT_RETURN",
    "SQUARE_CUT_RETURN",
    "COVER_DRIVE_RETURN",
    "OFF_DRIVE_RETURN",
    "STRAIGHT_DRIVE_RETURN",
    "ON_DRIVE_RETURN",
    "BIG_SHOT_RETURN",
    "PULL_RETURN",
    "CREASE_BAT",
    "DISSAPOINTMENT",
    "EXIT_GROUND",
    "BATSMAN_ENTER_GROUND_TYPE_1",
    "BATSMAN_ENTER_GROUND_TYPE_2",
    "HOOK_BOUNCE",
    "HOOK_BOUNCE_RETURN",
    "PULL_BOUNCE",
    "PULL_BOUNCE_RETURN",
    "LEG_GLANCE_BOUNCE",
    "LEG_GLANCE_BOUNCE_RETURN",
    "SQUARE_CUT_BOUNCE",
    "SQUARE_CUT_BOUNCE_RETURN",
    "LATE_CUT_BOUNCE",
    "LATE_CUT_BOUNCE_RETURN",
    "NONE",
    "SCOOP",
    "FRONTFOOT_COVER_DRIVE",
    "UPPER_CUT",
    "FRONTFOOT_OFF_DRIVE",
};

// The name of a value, or an empty view for a number that names nothing.
constexpr std::string_view batsmanStateName(BATSMAN_STATES s) {
  return enumName(kBatsmanStateNames, s);
}

// One row of the stroke table: where in its clip the bat meets the ball (normalised time), the
// earliest time a "Bat" contact counts, and the entry of the sixteen stroke colliders.
struct StrokeTiming {
  BATSMAN_STATES stroke;
  float animationLength;
  float batOffLength;
  int collider;
  BATSMAN_STATES recovery;
};

inline constexpr std::array<StrokeTiming, 16> kStrokeTimings = {{
    {BATSMAN_STATES::HOOK, 0.81f, 0.78f, 0, BATSMAN_STATES::HOOK_RETURN},
    {BATSMAN_STATES::LEG_GLANCE, 0.642f, -9.358f, 1, BATSMAN_STATES::LEG_GLANCE_RETURN},
    {BATSMAN_STATES::BYE_AREA, 0.678f, 0.615f, 2, BATSMAN_STATES::BYE_AREA_RETURN},
    {BATSMAN_STATES::LATE_CUT, 0.809f, 0.791f, 3, BATSMAN_STATES::LATE_CUT_RETURN},
    {BATSMAN_STATES::SQUARE_CUT, 0.718f, 0.671f, 4, BATSMAN_STATES::SQUARE_CUT_RETURN},
    {BATSMAN_STATES::COVER_DRIVE, 0.525f, 0.498f, 5, BATSMAN_STATES::COVER_DRIVE_RETURN},
    {BATSMAN_STATES::OFF_DRIVE, 0.435f, -9.565f, 6, BATSMAN_STATES::OFF_DRIVE_RETURN},
    {BATSMAN_STATES::STRAIGHT_DRIVE, 0.564f, -9.436f, 7, BATSMAN_STATES::STRAIGHT_DRIVE_RETURN},
    {BATSMAN_STATES::ON_DRIVE, 0.501f, 0.474f, 8, BATSMAN_STATES::ON_DRIVE_RETURN},
    {BATSMAN_STATES::BIG_SHOT, 0.663f, 0.643f, 9, BATSMAN_STATES::BIG_SHOT_RETURN},
    {BATSMAN_STATES::PULL, 0.81f, 0.78f, 10, BATSMAN_STATES::PULL_RETURN},
    {BATSMAN_STATES::HOOK_BOUNCE, 0.484f, 0.451f, 11, BATSMAN_STATES::HOOK_BOUNCE_RETURN},
    {BATSMAN_STATES::PULL_BOUNCE, 0.502f, 0.471f, 12, BATSMAN_STATES::PULL_BOUNCE_RETURN},
    {BATSMAN_STATES::LEG_GLANCE_BOUNCE, 0.547f, 0.51f, 13, BATSMAN_STATES::LEG_GLANCE_BOUNCE_RETURN},
    {BATSMAN_STATES::SQUARE_CUT_BOUNCE, 0.565f, 0.52f, 14, BATSMAN_STATES::SQUARE_CUT_BOUNCE_RETURN},
    {BATSMAN_STATES::LATE_CUT_BOUNCE, 0.561f, 0.541f, 15, BATSMAN_STATES::LATE_CUT_BOUNCE_RETURN},
}};
