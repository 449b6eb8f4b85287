#pragma once
// Which front-end screen is up. The numbers are stored nowhere, but screens and tests
// name them, so they keep the order they were given.
#include <array>
#include <string_view>

enum GAME_STATE {
  DAILY_BONUS = 0,
  PRIVACY_POLICY = 1,
  LOADING = 2,
  SPLASH_SCREEN = 3,
  MAIN_MENU = 4,
  TOURNAMENT = 5,
  ABOUT_US = 6,
  HELP = 7,
  CREDITS = 8,
  GAMECENTER = 9,
  INGAME = 10,
  PAUSE_MENU = 11,
  SCORE_BOARD = 12,
  STORE = 13,
  SELECT_TEAM_TOUR = 14,
  GROUP_POINTS_TABLE = 15,
  OTHER_SELECTIONTOUR = 16,
  GAME_DECISION = 17,
  INNINGS_END = 18,
  PAUSE_TO_MAIN_MENU = 19,
  START_BATSMAN_SELECT_SCREEN = 20,
  BATSMAN_SELECT_SCREEN = 21,
  BOWLER_SELECT_SCREEN = 22,
  GAME_WIN = 23,
  GAME_LOSE = 24,
  POPUP_CONFIRMATION = 25,
  POPUP_SUCCESS = 26,
  TOUR_TEAMS_MATCH = 27,
  SETTINGS = 28,
  GAMEDATASAVE_POPUP = 29,
  SURE_QUIT_POPUP = 30,
  SELECT_TEAM = 31,
  OTHER_SELECTION = 32,
  PLAY_MODE = 33,
};

inline constexpr int kGameStateCount = 34;

inline constexpr std::array<std::string_view, kGameStateCount> kGameStateNames = {
    "DAILY_BONUS",
    "PRIVACY_POLICY",
    "LOADING",
    "SPLASH_SCREEN",
    "MAIN_MENU",
    "TOURNAMENT",
    "ABOUT_US",
    "HELP",
    "CREDITS",
    "GAMECENTER",
    "INGAME",
    "PAUSE_MENU",
    "SCORE_BOARD",
    "STORE",
    "SELECT_TEAM_TOUR",
    "GROUP_POINTS_TABLE",
    "OTHER_SELECTIONTOUR",
    "GAME_DECISION",
    "INNINGS_END",
    "PAUSE_TO_MAIN_MENU",
    "START_BATSMAN_SELECT_SCREEN",
    "BATSMAN_SELECT_SCREEN",
    "BOWLER_SELECT_SCREEN",
    "GAME_WIN",
    "GAME_LOSE",
    "POPUP_CONFIRMATION",
    "POPUP_SUCCESS",
    "TOUR_TEAMS_MATCH",
    "SETTINGS",
    "GAMEDATASAVE_POPUP",
    "SURE_QUIT_POPUP",
    "SELECT_TEAM",
    "OTHER_SELECTION",
    "PLAY_MODE",
};

inline std::string_view gameStateName(GAME_STATE s) {
  const int i = int(s);
  return i >= 0 && i < kGameStateCount ? kGameStateNames[size_t(i)] : std::string_view("?");
}
