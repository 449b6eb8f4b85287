// The size of every picture the generator makes, shared by the generator and its tests.
//
// Sizes are the largest rectangle, in virtual units, at which any screen draws the picture; the
// file holds `scale` pixels per unit. Pictures are made at twice their drawn size so they stay
// sharp on phone screens larger than 960 x 640. The duck sheet is the exception: the game draws
// it at its own pixel size in virtual units, so it is made at one pixel per unit. Pictures that
// no screen draws get the size of their nearest sibling. Strips and sheets follow the layouts
// the screens cut them into (cells of equal size, read left to right, top row first).
#pragma once

#include "gui/ImageType.h"

#include <array>
#include <string_view>

namespace assetgen {

// Compile-time tables fix how large each generated picture is and how it divides into cells. One
// table is keyed by IMAGE_TYPE and read through textureSize(); the pictures outside that enum sit
// in a second table, keyed by path. Both count in virtual units and carry their own scale, so a
// file's pixel size is units times scale: the 960 x 640 background at scale 2 is 1920 x 1280
// pixels. The static_asserts tie the first table to the enum, so a change to IMAGE_TYPE needs its
// row here, at the same position, before the code compiles again. The second table has no such
// check.
struct TextureSize {
  // The key that textureSize() searches for and the order check compares. It has to be the
  // identifier at this row's own position in the enum, so a new picture's row goes where its
  // enumerator stands and not simply at the end of the table.
  IMAGE_TYPE id;
  // The size of the whole picture, not of one cell: the country name strip is 214 x 192 for eight
  // names, which makes each name 214 x 24. Where screens draw a picture at several sizes, each
  // axis takes its own maximum. The NO button is drawn at 124 x 55 and at 121 x 67, so its row
  // says 124 x 67, a size that neither screen uses as it stands.
  int width, height;  // virtual units
  // Multiplies both axes, so it changes sharpness but not layout: the 71 x 71 help button at scale
  // 2 is a 142 x 142 pixel file that still fills 71 units. It has no default, and a row that left
  // it out would get 0 from aggregate initialisation. The static_asserts look only at the number
  // of rows and their identifiers, so write it in every row.
  int scale;          // pixels per unit
  // Plain pictures leave these out and count as a single cell. Columns come first: "1, 8" is eight
  // names stacked in one column, while "5, 1" is five frames side by side. The width must divide
  // evenly by the columns and the height by the rows, or the cells stop being whole units. The
  // spin arrows give 445 / 5 = 89, so each frame is 89 x 89 units, or 178 x 178 pixels at scale 2.
  int columns = 1, rows = 1;  // cells of a strip or sheet
};

// One row per IMAGE_TYPE, in value order.
inline constexpr std::array kTextureSizes = {
    TextureSize{ZT_FLAG_INDIA, 388, 292, 2},  // the team choice shows the small flag at 388 x 292
    TextureSize{ZT_FLAG_PAKISTAN, 388, 292, 2},
    TextureSize{ZT_FLAG_SOUTH_AFRICA, 388, 292, 2},
    TextureSize{ZT_FLAG_SRILANKA, 388, 292, 2},
    TextureSize{ZT_FLAG_NEW_ZEALAND, 388, 292, 2},
    TextureSize{ZT_FLAG_ENGLAND, 388, 292, 2},
    TextureSize{ZT_FLAG_AUSTRALIA, 388, 292, 2},
    TextureSize{ZT_FLAG_BANGLADESH, 388, 292, 2},
    TextureSize{ZT_FLAG_INDIA_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_PAKISTAN_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_SOUTH_AFRICA_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_SRILANKA_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_NEW_ZEALAND_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_ENGLAND_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_AUSTRALIA_209x237, 209, 237, 2},
    TextureSize{ZT_FLAG_BANGLADESH_209x237, 209, 237, 2},
    TextureSize{ZT_TEX_COMMON_BG, 960, 640, 2},
    TextureSize{ZT_BTN_FREE_COINS_ACTIVE, 200, 70, 2},
    TextureSize{ZT_BTN_FREE_COINS_NORMAL, 200, 70, 2},
    TextureSize{ZT_TEX_COINS_HUD, 247, 61, 2},
    TextureSize{ZT_BTN_TOURNAMENT_ACTIVE, 330, 330, 2},
    TextureSize{ZT_BTN_TOURNAMENT_NORMAL, 330, 330, 2},
    TextureSize{ZT_BTN_STORE_ACTIVE, 302, 129, 2},
    TextureSize{ZT_BTN_STORE_NORMAL, 302, 129, 2},
    TextureSize{ZT_BTN_MORE_GAMES_ACTIVE, 302, 128, 2},
    TextureSize{ZT_BTN_MORE_GAMES_NORMAL, 302, 128, 2},
    TextureSize{ZT_BTN_SOUND_OFF, 71, 72, 2},
    TextureSize{ZT_BTN_SOUND_ON, 71, 72, 2},
    TextureSize{ZT_BTN_HELP_ACTIVE, 71, 71, 2},
    TextureSize{ZT_BTN_HELP_NORMAL, 71, 71, 2},
    TextureSize{ZT_BTN_ABOUT_US_ACTIVE, 71, 71, 2},
    TextureSize{ZT_BTN_ABOUT_US_NORMAL, 71, 71, 2},
    TextureSize{ZT_BTN_FB_ACTIVE, 71, 71, 2},
    TextureSize{ZT_BTN_FB_NORMAL, 71, 71, 2},
    TextureSize{ZT_TEX_TOURNAMENT_MYTEAM, 960, 77, 2},
    TextureSize{ZT_TEX_TOUR_SELECTTEAM_TEXT, 272, 32, 2},
    TextureSize{ZT_TEX_COMMON_FRAME_BG, 608, 472, 2},
    TextureSize{ZT_BTN_BACK_ACTIVE, 86, 87, 2},
    TextureSize{ZT_BTN_BACK_NORMAL, 86, 87, 2},
    TextureSize{ZT_BTN_BLACK_LEFTARROW_ACTIVE, 48, 52, 2},
    TextureSize{ZT_BTN_BLACK_LEFTARROW_NORMAL, 48, 52, 2},
    TextureSize{ZT_BTN_BLACK_RIGHTARROW_ACTIVE, 48, 52, 2},
    TextureSize{ZT_BTN_BLACK_RIGHTARROW_NORMAL, 48, 52, 2},
    TextureSize{ZT_BTN_CONTINUE_ACTIVE, 84, 86, 2},
    TextureSize{ZT_BTN_CONTINUE_NORMAL, 84, 86, 2},
    TextureSize{ZT_TEX_TOURNAMENT_GROUP, 844, 386, 2},
    TextureSize{ZT_TEX_GROUP_A_TEXT, 137, 22, 2},
    TextureSize{ZT_TEX_GROUP_B_TEXT, 137, 22, 2},
    TextureSize{ZT_TEX_GROUPSTANDING_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_GROUPSTANDING_FINAL_MATCH_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_GROUPSTANDING_GROUP_MATCH_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_GROUPSTANDING_SEMIFINAL_MATCH_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_GROUPSTANDING_SELECTION, 305, 67, 2},  // the team column of the points table
    TextureSize{ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN_POINTTABLE, 214, 192, 2, 1, 8},  // eight names, 24 units each
    TextureSize{ZT_TEX_SELECT_TEAM_BG, 830, 236, 2},
    TextureSize{ZT_TEX_SELECT_TEAM_OTHERSELCTION_BG, 826, 204, 2},
    TextureSize{ZT_TEX_OTHERSELECT_GROUND_1, 256, 128, 2},
    TextureSize{ZT_BTN_OVERS_3_ACTIVE, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_3_NORMAL, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_5_ACTIVE, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_5_NORMAL, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_10_ACTIVE, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_10_NORMAL, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_20_ACTIVE, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_20_NORMAL, 70, 70, 2},
    TextureSize{ZT_BTN_OVERS_EASY_ACTIVE, 144, 47, 2},
    TextureSize{ZT_BTN_OVERS_EASY_NORMAL, 144, 47, 2},
    TextureSize{ZT_BTN_OVERS_HARD_ACTIVE, 144, 47, 2},
    TextureSize{ZT_BTN_OVERS_HARD_NORMAL, 144, 47, 2},
    TextureSize{ZT_BTN_OVERS_MEDIUM_ACTIVE, 144, 47, 2},
    TextureSize{ZT_BTN_OVERS_MEDIUM_NORMAL, 144, 47, 2},
    TextureSize{ZT_BTN_PAUSE_ACTIVE, 61, 60, 2},
    TextureSize{ZT_BTN_PAUSE_NORMAL, 61, 60, 2},
    TextureSize{ZT_BTN_PAUSE_HELP_ACTIVE, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_HELP_NORMAL, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_MAIN_MENU_ACTIVE, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_MAIN_MENU_NORMAL, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_RESUME_ACTIVE, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_RESUME_NORMAL, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_SCOREBOARD_ACTIVE, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_SCOREBOARD_NORMAL, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_STORE_ACTIVE, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_STORE_NORMAL, 348, 60, 2},
    TextureSize{ZT_TEX_PAUSE_BG_POP_UP, 584, 473, 2},
    TextureSize{ZT_TEX_PAUSE_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_QUITGAME_TEXT, 960, 56, 2},
    TextureSize{ZT_BTN_NO_ACTIVE, 124, 67, 2},  // drawn at 124 x 55 and at 121 x 67
    TextureSize{ZT_BTN_NO_NORMAL, 124, 67, 2},
    TextureSize{ZT_BTN_OK_ACTIVE, 124, 67, 2},
    TextureSize{ZT_BTN_OK_NORMAL, 124, 67, 2},
    TextureSize{ZT_BTN_YES_ACTIVE, 124, 67, 2},
    TextureSize{ZT_BTN_YES_NORMAL, 124, 67, 2},
    TextureSize{ZT_TEX_LOADING_SCREEN, 960, 57, 2},
    TextureSize{ZT_BTN_INGAME_SKIP_ACTIVE, 70, 70, 2},
    TextureSize{ZT_BTN_INGAME_SKIP_NORMAL, 70, 70, 2},
    TextureSize{ZT_BTN_SKIP_ACTIVE, 125, 60, 2},
    TextureSize{ZT_BTN_SKIP_NORMAL, 125, 60, 2},
    TextureSize{ZT_BTN_TOSS_BATTING_ACTIVE, 197, 77, 2},
    TextureSize{ZT_BTN_TOSS_BATTING_NORMAL, 197, 77, 2},
    TextureSize{ZT_BTN_TOSS_BOWLING_ACTIVE, 197, 77, 2},
    TextureSize{ZT_BTN_TOSS_BOWLING_NORMAL, 197, 77, 2},
    TextureSize{ZT_TEX_TOSS_CONGRATULATIONS, 445, 123, 2},
    TextureSize{ZT_TEX_TOSS_SCREEN_OPPONENT_WIN, 361, 77, 2},
    TextureSize{ZT_BTN_INGAME_LEFT_ARROW_ACTIVE, 53, 61, 2},  // side steps; the field chooser uses 43 x 39
    TextureSize{ZT_BTN_INGAME_LEFT_ARROW_NORMAL, 53, 61, 2},
    TextureSize{ZT_BTN_INGAME_RIGHT_ARROW_ACTIVE, 53, 61, 2},
    TextureSize{ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, 53, 61, 2},
    TextureSize{ZT_BTN_LEFT_SIDE_ACTIVE, 149, 95, 2},
    TextureSize{ZT_BTN_LOFT_ACTIVE, 64, 64, 2},
    TextureSize{ZT_BTN_LOFT_NORMAL, 64, 64, 2},
    TextureSize{ZT_BTN_RIGHT_SIDE_ACTIVE, 149, 95, 2},
    TextureSize{ZT_TEX_HUD_SCORE_BOARD, 360, 80, 2},
    TextureSize{ZT_TEX_INGAME_HUD_SCOREBOARD_DETAILS_BG, 960, 147, 2},
    TextureSize{ZT_TEX_INGAME_OPPONENT_TEAM_TRANSPARENT, 238, 65, 2},
    TextureSize{ZT_TEX_BALL_INDICATOR_BG, 123, 205, 2},
    TextureSize{ZT_TEX_BALL_INDICATOR_LEVEL, 40, 170, 2},  // 40 x the scene's indicatorLength (170)
    TextureSize{ZT_TEX_BALL_INDICATOR_RED_LINE, 31, 7, 2},
    TextureSize{ZT_TEX_BALL_SPIN_ARROWS, 445, 89, 2, 5, 1},  // five frames, spin -2 to +2
    TextureSize{ZT_TEX_SCOREBOARD_BATTING_LINES, 817, 29, 2},
    TextureSize{ZT_TEX_SCOREBOARD_BATTING_TEXT_BATTINGSCREEN, 128, 16, 2},
    TextureSize{ZT_TEX_SCOREBOARD_BG, 960, 429, 2},
    TextureSize{ZT_TEX_SCOREBOARD_BOWLING_TEXT_BOWLERSCREEN, 128, 16, 2},
    TextureSize{ZT_TEX_SCOREBOARD_PLAYER_NONSTRIKER_SELECTED, 812, 27, 2},
    TextureSize{ZT_TEX_SCOREBOARD_PLAYER_SELECTED, 812, 27, 2},
    TextureSize{ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN, 214, 192, 2, 1, 8},
    TextureSize{ZT_TEX_SCOREBOARD_BOWLING_LINES, 817, 29, 2},
    TextureSize{ZT_TEX_SCOREBOARD_PLAYER_NOT_AVAILABLE, 815, 31, 2},
    TextureSize{ZT_BTN_CLOSE_ACTIVE, 71, 71, 2},
    TextureSize{ZT_BTN_CLOSE_NORMAL, 71, 71, 2},
    TextureSize{ZT_TEX_ENDINNGS_PLAYER_STRIP, 344, 29, 2},
    TextureSize{ZT_TEX_ENDINNINGS_TOP_BAR, 347, 93, 2},
    TextureSize{ZT_TEX_SCOREBOARD_HEADER_BG, 960, 42, 2},
    TextureSize{ZT_TEX_SCOREBOARD_TEAM_BG, 604, 57, 2},
    TextureSize{ZT_BTN_ACHIEVEMENT_BATTING_ACTIVE, 196, 55, 2},  // help tabs 196 x 51, scorecard 164 x 55
    TextureSize{ZT_BTN_ACHIEVEMENT_BATTING_NORMAL, 196, 55, 2},
    TextureSize{ZT_BTN_ACHIEVEMENT_BOWLING_ACTIVE, 196, 55, 2},
    TextureSize{ZT_BTN_ACHIEVEMENT_BOWLING_NORMAL, 196, 55, 2},
    TextureSize{ZT_TEX_SCOREBOARD_TEXT, 301, 31, 2},
    TextureSize{ZT_TEX_SCOREBOARD_BG_NEW, 848, 429, 2},
    TextureSize{ZT_TEX_SCOREBOARD_BATTING_TEXT, 118, 20, 2},
    TextureSize{ZT_TEX_SCOREBOARD_BOWLING_TEXT, 118, 20, 2},
    TextureSize{ZT_TEX_HUD_PLAYER_DETAIL_BOARD, 645, 81, 2},
    TextureSize{ZT_TEX_STORE_TEXT, 960, 77, 2},
    TextureSize{ZT_BTN_STORE_PREMIUM_ACTIVE, 153, 56, 2},
    TextureSize{ZT_BTN_STORE_PREMIUM_NORMAL, 153, 56, 2},
    TextureSize{ZT_BTN_STORE_BATTING_ACTIVE, 139, 56, 2},
    TextureSize{ZT_BTN_STORE_BATTING_NORMAL, 139, 56, 2},
    TextureSize{ZT_BTN_STORE_BOWLING_ACTIVE, 139, 56, 2},
    TextureSize{ZT_BTN_STORE_BOWLING_NORMAL, 139, 56, 2},
    TextureSize{ZT_TEX_STORE_COMMON_BG_PREMIUM, 691, 332, 2},
    TextureSize{ZT_TEX_STORE_COMMON_BG_BOWLING, 684, 332, 2},
    TextureSize{ZT_TEX_STORE_COMMON_BG_BATTING, 684, 332, 2},
    TextureSize{ZT_TEX_STORE_COMMON_BG, 691, 332, 2},
    TextureSize{ZT_BTN_STORE_BUY_ACTIVE, 151, 56, 2},
    TextureSize{ZT_BTN_STORE_BUY_NORMAL, 151, 56, 2},
    TextureSize{ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP, 151, 56, 2},
    TextureSize{ZT_TEX_PREMIUM_PURCHASE_BLUE_STRIP, 151, 56, 2},
    TextureSize{ZT_TEX_PREMIUM_PURCHASE_ACTIVE_STRIP, 151, 56, 2},
    TextureSize{ZT_TEX_TRANSPERANCY, 960, 640, 2},
    TextureSize{ZT_TEX_ABOUTUS_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_HELP_TEXT, 960, 77, 2},
    TextureSize{ZT_TEX_HELP_BATTING_DETAILS, 514, 375, 2},
    TextureSize{ZT_TEX_HELP_BOWLING_DETAILS, 514, 375, 2},
    TextureSize{ZT_TEX_EFFECT_1_RUN, 256, 224, 2},
    TextureSize{ZT_TEX_EFFECT_2_RUNS, 256, 224, 2},
    TextureSize{ZT_TEX_EFFECT_3_RUNS, 256, 224, 2},
    TextureSize{ZT_TEX_EFFECT_4_RUNS, 209, 231, 2},
    TextureSize{ZT_TEX_EFFECT_6_RUNS, 201, 235, 2},
    TextureSize{ZT_TEX_EFFECT_50_RUNS, 256, 224, 2},
    TextureSize{ZT_TEX_EFFECT_100_RUNS, 256, 200, 2},
    TextureSize{ZT_TEX_EFFECT_FREE_HITS, 256, 169, 2},
    TextureSize{ZT_TEX_EFFECT_NO_BALL, 256, 193, 2},
    TextureSize{ZT_TEX_EFFECT_NOT_OUT, 256, 201, 2},
    TextureSize{ZT_TEX_EFFECT_OUT, 476, 187, 2},
    TextureSize{ZT_TEX_EFFECT_POWER_PLAY, 256, 116, 2},
    TextureSize{ZT_TEX_EFFECT_RUN_OUT, 256, 188, 2},
    TextureSize{ZT_TEX_EFFECT_WIDE, 256, 86, 2},
    TextureSize{ZT_BTN_CANCEL_ACTIVE, 141, 95, 2},
    TextureSize{ZT_BTN_CANCEL_RUN_NORMAL, 141, 95, 2},
    TextureSize{ZT_BTN_TAKE_RUN_ACTIVE, 72, 95, 2},
    TextureSize{ZT_BTN_TAKE_RUN_NORMAL, 72, 95, 2},
    TextureSize{ZT_TEX_DUCK_SPRITE, 288, 288, 1, 3, 3},  // drawn at its pixel size: cells of 96
    TextureSize{ZT_TEX_TUTORIAL_BOWLING, 960, 640, 2},
    TextureSize{ZT_TEX_TUTORIAL_BATTING, 960, 640, 2},
    TextureSize{ZT_TEX_WIN, 643, 587, 2},
    TextureSize{ZT_TEX_LOSE, 643, 587, 2},
    TextureSize{ZT_TEX_MATCH_TIE, 643, 587, 2},
    TextureSize{ZT_TEX_DAILY_BONUS_BG, 679, 345, 2},
    TextureSize{ZT_TEX_DAILY_BONUS_NORMAL, 86, 186, 2},
    TextureSize{ZT_TEX_DAILY_BONUS_STAMP_BONUS_NORMAL, 43, 41, 2},
    TextureSize{ZT_TEX_DAILY_BONUS_ACTIVE, 86, 186, 2},
    TextureSize{ZT_TEX_DAILY_BONUS_STAMP_BONUS_ACTIVE, 43, 41, 2},
    TextureSize{ZT_BTN_DAILY_BONUS_CLAIM_NORMAL, 94, 51, 2},
    TextureSize{ZT_BTN_DAILY_BONUS_CLAIM_ACTIVE, 94, 51, 2},
    TextureSize{ZT_TEX_SETTINGS_SWIPE_ACTIVE, 256, 64, 2},
    TextureSize{ZT_TEX_SETTINGS_SWIPE_NORMAL, 256, 64, 2},
    TextureSize{ZT_TEX_SETTINGS_TAPTOPLAY_ACTIVE, 256, 64, 2},
    TextureSize{ZT_TEX_SETTINGS_TAPTOPLAY_NORMAL, 256, 64, 2},
    TextureSize{ZT_TEX_SETTINGS_TEXT, 960, 77, 2},
    TextureSize{ZT_BTN_SETTINGS_ACTIVE, 71, 71, 2},
    TextureSize{ZT_BTN_SETTINGS_NORMAL, 71, 71, 2},
    TextureSize{ZT_BTN_MM_FREECOINS_ACTIVE, 71, 71, 2},
    TextureSize{ZT_BTN_MM_FREECOINS_NORMAL, 71, 71, 2},
    TextureSize{ZT_BTN_PAUSE_FREE_COINS_ACTIVE, 348, 60, 2},
    TextureSize{ZT_BTN_PAUSE_FREE_COINS_NORMAL, 348, 60, 2},
    TextureSize{ZT_BTN_STORE_FREE_COINS_ACTIVE, 189, 107, 2},
    TextureSize{ZT_BTN_STORE_FREE_COINS_NORMAL, 189, 107, 2},
    TextureSize{BTN_BALL_MAD_UMPIRE_ACTIVE, 55, 55, 2},
    TextureSize{BTN_BALL_MAD_UMPIRE_NORMAL, 55, 55, 2},
    TextureSize{BTN_BAT_MAD_UMPIRE_ACTIVE, 55, 55, 2},
    TextureSize{BTN_BAT_MAD_UMPIRE_NORMAL, 55, 55, 2},
    TextureSize{BTN_FIRE_BALL_ACTIVE, 55, 55, 2},
    TextureSize{BTN_FIRE_BALL_NORMAL, 55, 55, 2},
    TextureSize{BTN_JUMP_TO_SEMIFINAL_ACTIVE, 55, 55, 2},
    TextureSize{BTN_JUMP_TO_SEMIFINAL_NORMAL, 55, 55, 2},
    TextureSize{BTN_SPEED_BALL_ACTIVE, 55, 55, 2},
    TextureSize{BTN_SPEED_BALL_NORMAL, 55, 55, 2},
    TextureSize{BTN_SPRING_BAT_ACTIVE, 55, 55, 2},
    TextureSize{BTN_SPRING_BAT_NORMAL, 55, 55, 2},
    TextureSize{BTN_VAMPIRE_BATSMAN_ACTIVE, 55, 55, 2},
    TextureSize{BTN_VAMPIRE_BATSMAN_NORMAL, 55, 55, 2},
    TextureSize{BTN_LFT_BTM_ACTIVE, 59, 58, 2},
    TextureSize{BTN_LFT_BTM_NORMAL, 59, 58, 2},
    TextureSize{BTN_LFT_MID_ACTIVE, 59, 58, 2},
    TextureSize{BTN_LFT_MID_NORMAL, 59, 58, 2},
    TextureSize{BTN_LFT_TOP_ACTIVE, 59, 58, 2},
    TextureSize{BTN_LFT_TOP_NORMAL, 59, 58, 2},
    TextureSize{BTN_RH_BTM_ACTIVE, 59, 58, 2},
    TextureSize{BTN_RH_BTM_NORMAL, 59, 58, 2},
    TextureSize{BTN_RH_MID_ACTIVE, 59, 58, 2},
    TextureSize{BTN_RH_MID_NORMAL, 59, 58, 2},
    TextureSize{BTN_RH_TOP_ACTIVE, 59, 58, 2},
    TextureSize{BTN_RH_TOP_NORMAL, 59, 58, 2},
    TextureSize{TEX_ROUND_GLOW_PATCH, 256, 256, 2},  // textures of the 3D announcement
    TextureSize{TEX_BLUR_SPRITE, 384, 384, 2, 3, 3},
    TextureSize{TEX_YELLOW_PATCH, 256, 256, 2},
    TextureSize{TEX_STORE_LOCK, 151, 56, 2},
    TextureSize{BTN_CLOSE_ACTIVE, 71, 71, 2},
    TextureSize{BTN_CLOSE_NORMAL, 71, 71, 2},
    TextureSize{TEX_COUNTRY_NAME_LEFT_ALLIGN, 214, 192, 2, 1, 8},
    TextureSize{ZT_TEX_TAP_TO_PLAY, 179, 80, 2},
    TextureSize{BTN_NO_NORMAL, 124, 67, 2},
    TextureSize{BTN_YES_NORMAL, 124, 67, 2},
    TextureSize{BTN_BACK_NORMAL, 86, 87, 2},
    TextureSize{BTN_BACK_RIGHT_NORMAL, 86, 87, 2},
    TextureSize{ZT_BTN_MENU_QUICKMATCH_NORMAL, 302, 129, 2},
    TextureSize{ZT_BTN_MENU_QUICKMATCH_ACTIVE, 302, 129, 2},
    TextureSize{ZT_BTN_COMMENTARY_OFF, 71, 72, 2},
    TextureSize{ZT_BTN_COMMENTARY_ON, 71, 72, 2},
    TextureSize{ZT_TEX_SETTINGS_NEXT_BALL_ACTIVE, 256, 64, 2},
    TextureSize{ZT_TEX_SETTINGS_NEXT_BALL_NORMAL, 256, 64, 2},
};

// The array's length is deduced from the rows written above, so this is what notices an enumerator
// added without a row, or a row left behind after its enumerator is removed. It can't tell which
// row is wrong: one row doubled and another dropped still gives the right count, and that case is
// left to the order check below. The cast turns the unsigned size() into an int for the
// comparison.
static_assert(int(kTextureSizes.size()) == enumCount<IMAGE_TYPE>, "one size per picture");
// The lambda is called on the spot inside the static_assert, so the whole table is walked by the
// compiler and nothing runs in the program. This works because the table is constexpr and, since
// C++17, a lambda that meets the rules is constexpr without being marked. Keep its body to things
// that can be evaluated at compile time.
static_assert([] {
  // Walks the rows that exist, not the enumerators. If the last row were missing, every remaining
  // row would still match and this check would pass, so it proves full coverage only together with
  // the count check above.
  for (size_t i = 0; i < kTextureSizes.size(); ++i)
    if (kTextureSizes[i].id != enumAt<IMAGE_TYPE>(i)) return false;
  // Reached only when no row differed from the enumerator at its position. Swapping an ACTIVE row
  // with its NORMAL neighbour, for instance, keeps the count right and often the sizes too, but
  // the loop returns false at the first of the two and the build stops.
  return true;
}(), "sizes follow the IMAGE_TYPE order");

// Finds a row by comparing identifiers from the top, so the lookup itself doesn't depend on
// enumerators being numbered from zero without gaps, as indexing by value would. The cost is a
// linear scan on a run-time call; with a constant identifier it can be evaluated at compile time.
// The returned reference points into the table, which lives as long as the program, so callers may
// keep it.
constexpr const TextureSize& textureSize(IMAGE_TYPE id) {
  // The loop variable has to stay a reference. Were it a copy, the function would return a
  // reference to a local that is gone once the call ends.
  for (const TextureSize& s : kTextureSizes)
    if (s.id == id) return s;
  // Gives the function a value on every path. An integer cast to IMAGE_TYPE that matches no
  // enumerator would end here and get the first row, a 388 x 292 flag at scale 2, with no sign of
  // an error.
  return kTextureSizes[0];  // unreachable: the static_asserts above cover every identifier
}

// Scene textures that are not GUI pictures, with the same size rules. Paths are relative to
// the assets folder, without the extension.
struct SceneTexture {
  // Takes the place of the enum identifier as the key. The view doesn't own its characters; the
  // rows below point it at string literals, which last for the whole program. A row built from a
  // temporary string would be left dangling.
  std::string_view path;
  // The same meaning and order as in TextureSize, but with no defaults: a single picture must
  // spell out "1, 1", as the umpire's row does, because omitted counts would become 0 cells.
  int width, height, scale, columns, rows;
};

// The team kits: one row per side, in team order (paths use the team names as the match does).
inline constexpr std::array<std::string_view, 8> kTeams = {
    "INDIA", "PAKISTAN", "SOUTH AFRICA", "SRI LANKA", "NEW ZEALAND", "ENGLAND", "AUSTRALIA", "BANGLADESH",
};

// The length follows from the rows, so adding a texture needs no count changed. Sizes again cover
// the whole sheet: the cursor's 320 units over 5 columns make cells of 64 units, or 128 pixels at
// scale 2, in a 640 x 640 pixel file. The spinner's 765 x 567 is three cells of 255 by three of
// 189. Changing a cell count means changing the sheet size with it to keep the cell size.
inline constexpr std::array kSceneTextures = {
    // The target cursor lying on the pitch: 5 x 5 cells animated while the target is chosen.
    SceneTexture{"TEXTURES/Sprites/BallCursor", 320, 320, 2, 5, 5},
    // The loading spinner: 3 x 3 cells, each shown at 255 x 189 units.
    SceneTexture{"TEXTURES/Sprites/LoadingSpinner", 765, 567, 2, 3, 3},
    SceneTexture{"TEXTURES/CricketTeamTextures/Cricket_Umpire_01", 256, 256, 2, 1, 1},
};
// Kits and props are 512 x 512 pixels (see KitLayout.h for what lies where).
inline constexpr int kKitPixels = 512;

}  // namespace assetgen
