// INGAME_STATES: which phase of a match is on, beside the front-end screen. The in-match
// state machine gives each state its entry actions and per-pass handler; the scoring rules
// read the current state (an over does not end while the bowler walks back) and move the
// match on at an over end, the innings end and the match end.
//
// Scoped, because the front end's GAME_STATE shares names with it (BOWLER_SELECT_SCREEN,
// BATSMAN_SELECT_SCREEN, START_BATSMAN_SELECT_SCREEN) and both meet in the same files.
// Values 0, 12 and 17 are states no transition of the game enters; they keep their numbers.
#pragma once

#include "platform/EnumName.h"

// One row per state: X(name, value).
#define CREASE_INGAME_STATES(X)              \
  X(SAVEDATA_GAMEMODE,              0)       \
  X(SHOW_ENTIRE_GROUND_VIEW,        1)       \
  X(SHOW_PITCH,                     2)       \
  X(TOSS_SCREEN,                    3)       \
  X(TOSS_RESULT,                    4)       \
  X(SET_GAMEPLAY,                   5)       \
  X(SET_BALL_CURSOR,                6)       \
  X(SET_BOWLING_SPEED,              7)       \
  X(SET_SPIN_DIR,                   8)       \
  X(READY_TO_PLAY,                  9)       \
  X(START_BOWLING,                 10)       \
  X(UMPIRE_DECISION,               11)       \
  X(BATSMAN_DISSAPOINTMENT_STATE,  12)       \
  X(BATSMAN_EXIT_GROUND,           13)       \
  X(BATSMAN_ENTERING_GROUND,       14)       \
  X(TARGET_SCREEN,                 15)       \
  X(BOWLER_RETURN_BACK,            16)       \
  X(SHOW_CHEERS_GIRLS,             17)       \
  X(BOWLER_SELECT_SCREEN,          18)       \
  X(BATSMAN_SELECT_SCREEN,         19)       \
  X(START_BATSMAN_SELECT_SCREEN,   20)       \
  X(INNING_END,                    21)       \
  X(MATCH_END,                     22)       \
  X(TUTORIAL_BATTING,              23)       \
  X(TUTORIAL_BOWLING,              24)       \
  X(NONE,                          25)

CREASE_ENUM_CLASS(INGAME_STATES, CREASE_INGAME_STATES);
static_assert(enumCount<INGAME_STATES> == 26, "the match has 26 states");
