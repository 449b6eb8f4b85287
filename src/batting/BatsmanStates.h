// BATSMAN_STATES: the striker's and the non-striker's states. Every value also indexes the
// batsman clip list, and the clip of a state carries the state's name, so names and values
// never change.
#pragma once

#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_BATSMAN_STATES(X) \
  X(HOOK,                          0) \
  X(LEG_GLANCE,                    1) \
  X(BYE_AREA,                      2) \
  X(LATE_CUT,                      3) \
  X(SQUARE_CUT,                    4) \
  X(COVER_DRIVE,                   5) \
  X(OFF_DRIVE,                     6) \
  X(STRAIGHT_DRIVE,                7) \
  X(ON_DRIVE,                      8) \
  X(BIG_SHOT,                      9) \
  X(PULL,                         10) \
  X(IDLE_TAP,                     11) \
  X(RUN,                          12) \
  X(IDLE_STAND,                   13) \
  X(IDLE_STAND_TO_TAP,            14) \
  X(SKIP_SHOT,                    15) \
  X(RUNNER_STAND,                 16) \
  X(RUNNER_RUNUP,                 17) \
  X(CANCEL_RUN,                   18) \
  X(HOOK_RETURN,                  19) \
  X(LEG_GLANCE_RETURN,            20) \
  X(BYE_AREA_RETURN,              21) \
  X(LATE_CUT_RETURN,              22) \
  X(SQUARE_CUT_RETURN,            23) \
  X(COVER_DRIVE_RETURN,           24) \
  X(OFF_DRIVE_RETURN,             25) \
  X(STRAIGHT_DRIVE_RETURN,        26) \
  X(ON_DRIVE_RETURN,              27) \
  X(BIG_SHOT_RETURN,              28) \
  X(PULL_RETURN,                  29) \
  X(CREASE_BAT,                   30) \
  X(DISSAPOINTMENT,               31) \
  X(EXIT_GROUND,                  32) \
  X(BATSMAN_ENTER_GROUND_TYPE_1,  33) \
  X(BATSMAN_ENTER_GROUND_TYPE_2,  34) \
  X(HOOK_BOUNCE,                  35) \
  X(HOOK_BOUNCE_RETURN,           36) \
  X(PULL_BOUNCE,                  37) \
  X(PULL_BOUNCE_RETURN,           38) \
  X(LEG_GLANCE_BOUNCE,            39) \
  X(LEG_GLANCE_BOUNCE_RETURN,     40) \
  X(SQUARE_CUT_BOUNCE,            41) \
  X(SQUARE_CUT_BOUNCE_RETURN,     42) \
  X(LATE_CUT_BOUNCE,              43) \
  X(LATE_CUT_BOUNCE_RETURN,       44) \
  X(NONE,                         45)  /* the swipe reader's "no stroke"; no clip */ \
  X(SCOOP,                        46)  /* no behaviour and no clip */ \
  X(FRONTFOOT_COVER_DRIVE,        47)  /* no behaviour and no clip */ \
  X(UPPER_CUT,                    48)  /* no behaviour and no clip */ \
  X(FRONTFOOT_OFF_DRIVE,          49)  /* no behaviour and no clip */

CREASE_ENUM_CLASS(BATSMAN_STATES, CREASE_BATSMAN_STATES);
static_assert(enumCount<BATSMAN_STATES> == 50, "the batsman has 50 states");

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
