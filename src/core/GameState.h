/*
 * Keeps the front end's screens in a single table and expands it into the GAME_STATE enumeration.
 * The values are the keys under which GameStateHandler holds each screen's handler, and enumName
 * turns them back into text for the state dump. A row alone draws nothing: a screen appears only
 * once a handler is registered for its value.
 */
#pragma once
// Which front-end screen is up. The numbers are stored nowhere, but screens and tests
// name them, so they keep the order they were given.
#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_GAME_STATES(X) \
  X(DAILY_BONUS,                   0) \
  X(PRIVACY_POLICY,                1) \
  X(LOADING,                       2) \
  X(SPLASH_SCREEN,                 3) \
  X(MAIN_MENU,                     4) \
  X(TOURNAMENT,                    5) \
  X(ABOUT_US,                      6) \
  X(HELP,                          7) \
  X(CREDITS,                       8) \
  X(GAMECENTER,                    9) \
  X(INGAME,                       10) \
  X(PAUSE_MENU,                   11) \
  X(SCORE_BOARD,                  12) \
  X(STORE,                        13) \
  X(SELECT_TEAM_TOUR,             14) \
  X(GROUP_POINTS_TABLE,           15) \
  X(OTHER_SELECTIONTOUR,          16) \
  X(GAME_DECISION,                17) \
  X(INNINGS_END,                  18) \
  X(PAUSE_TO_MAIN_MENU,           19) \
  X(START_BATSMAN_SELECT_SCREEN,  20) \
  X(BATSMAN_SELECT_SCREEN,        21) \
  X(BOWLER_SELECT_SCREEN,         22) \
  X(GAME_WIN,                     23) \
  X(GAME_LOSE,                    24) \
  X(POPUP_CONFIRMATION,           25) \
  X(POPUP_SUCCESS,                26) \
  X(TOUR_TEAMS_MATCH,             27) \
  X(SETTINGS,                     28) \
  X(GAMEDATASAVE_POPUP,           29) \
  X(SURE_QUIT_POPUP,              30) \
  X(SELECT_TEAM,                  31) \
  X(OTHER_SELECTION,              32) \
  X(PLAY_MODE,                    33)

// The values are used without a qualifier, as in MAIN_MENU, so short names such as HELP or STORE
// must not clash with others in the global scope.
CREASE_ENUM(GAME_STATE, CREASE_GAME_STATES);
// Values 0 to 33 make 34; adding or removing a row stops the build until this number follows.
static_assert(enumCount<GAME_STATE> == 34, "the front end has 34 screens");

