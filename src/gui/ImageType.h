// IMAGE_TYPE: the names of every GUI picture. The art of an identifier is the resource
// "TEXTURES/" + its name exactly as written here, so a rename is a content change.
//
// The values take part in arithmetic elsewhere (the small flag of team i is i, its large flag
// 8 + i, the board of effect n is 168 + n), and the numbering keeps its gaps (149, 150, 154,
// 156, 157): never renumber or reorder.
//
// Header-only with no dependencies beyond the standard library, so the content generator and
// its tests share this one list with the game. IMAGE_TYPE is a plain enumeration on purpose:
// screens write the identifiers bare and compute flag and board numbers from it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// One row per identifier: X(name, value).
#define CREASE_IMAGE_TYPES(X) \
  X(ZT_FLAG_INDIA,                                  0) \
  X(ZT_FLAG_PAKISTAN,                               1) \
  X(ZT_FLAG_SOUTH_AFRICA,                           2) \
  X(ZT_FLAG_SRILANKA,                               3) \
  X(ZT_FLAG_NEW_ZEALAND,                            4) \
  X(ZT_FLAG_ENGLAND,                                5) \
  X(ZT_FLAG_AUSTRALIA,                              6) \
  X(ZT_FLAG_BANGLADESH,                             7) \
  X(ZT_FLAG_INDIA_209x237,                          8) \
  X(ZT_FLAG_PAKISTAN_209x237,                       9) \
  X(ZT_FLAG_SOUTH_AFRICA_209x237,                  10) \
  X(ZT_FLAG_SRILANKA_209x237,                      11) \
  X(ZT_FLAG_NEW_ZEALAND_209x237,                   12) \
  X(ZT_FLAG_ENGLAND_209x237,                       13) \
  X(ZT_FLAG_AUSTRALIA_209x237,                     14) \
  X(ZT_FLAG_BANGLADESH_209x237,                    15) \
  X(ZT_TEX_COMMON_BG,                              16) \
  X(ZT_BTN_FREE_COINS_ACTIVE,                      17) \
  X(ZT_BTN_FREE_COINS_NORMAL,                      18) \
  X(ZT_TEX_COINS_HUD,                              19) \
  X(ZT_BTN_TOURNAMENT_ACTIVE,                      20) \
  X(ZT_BTN_TOURNAMENT_NORMAL,                      21) \
  X(ZT_BTN_STORE_ACTIVE,                           22) \
  X(ZT_BTN_STORE_NORMAL,                           23) \
  X(ZT_BTN_MORE_GAMES_ACTIVE,                      24) \
  X(ZT_BTN_MORE_GAMES_NORMAL,                      25) \
  X(ZT_BTN_SOUND_OFF,                              26) \
  X(ZT_BTN_SOUND_ON,                               27) \
  X(ZT_BTN_HELP_ACTIVE,                            28) \
  X(ZT_BTN_HELP_NORMAL,                            29) \
  X(ZT_BTN_ABOUT_US_ACTIVE,                        30) \
  X(ZT_BTN_ABOUT_US_NORMAL,                        31) \
  X(ZT_BTN_FB_ACTIVE,                              32) \
  X(ZT_BTN_FB_NORMAL,                              33) \
  X(ZT_TEX_TOURNAMENT_MYTEAM,                      34) \
  X(ZT_TEX_TOUR_SELECTTEAM_TEXT,                   35) \
  X(ZT_TEX_COMMON_FRAME_BG,                        36) \
  X(ZT_BTN_BACK_ACTIVE,                            37) \
  X(ZT_BTN_BACK_NORMAL,                            38) \
  X(ZT_BTN_BLACK_LEFTARROW_ACTIVE,                 39) \
  X(ZT_BTN_BLACK_LEFTARROW_NORMAL,                 40) \
  X(ZT_BTN_BLACK_RIGHTARROW_ACTIVE,                41) \
  X(ZT_BTN_BLACK_RIGHTARROW_NORMAL,                42) \
  X(ZT_BTN_CONTINUE_ACTIVE,                        43) \
  X(ZT_BTN_CONTINUE_NORMAL,                        44) \
  X(ZT_TEX_TOURNAMENT_GROUP,                       45) \
  X(ZT_TEX_GROUP_A_TEXT,                           46) \
  X(ZT_TEX_GROUP_B_TEXT,                           47) \
  X(ZT_TEX_GROUPSTANDING_TEXT,                     48) \
  X(ZT_TEX_GROUPSTANDING_FINAL_MATCH_TEXT,         49) \
  X(ZT_TEX_GROUPSTANDING_GROUP_MATCH_TEXT,         50) \
  X(ZT_TEX_GROUPSTANDING_SEMIFINAL_MATCH_TEXT,     51) \
  X(ZT_TEX_GROUPSTANDING_SELECTION,                52) \
  X(ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN_POINTTABLE,    53) \
  X(ZT_TEX_SELECT_TEAM_BG,                         54) \
  X(ZT_TEX_SELECT_TEAM_OTHERSELCTION_BG,           55) \
  X(ZT_TEX_OTHERSELECT_GROUND_1,                   56) \
  X(ZT_BTN_OVERS_3_ACTIVE,                         57) \
  X(ZT_BTN_OVERS_3_NORMAL,                         58) \
  X(ZT_BTN_OVERS_5_ACTIVE,                         59) \
  X(ZT_BTN_OVERS_5_NORMAL,                         60) \
  X(ZT_BTN_OVERS_10_ACTIVE,                        61) \
  X(ZT_BTN_OVERS_10_NORMAL,                        62) \
  X(ZT_BTN_OVERS_20_ACTIVE,                        63) \
  X(ZT_BTN_OVERS_20_NORMAL,                        64) \
  X(ZT_BTN_OVERS_EASY_ACTIVE,                      65) \
  X(ZT_BTN_OVERS_EASY_NORMAL,                      66) \
  X(ZT_BTN_OVERS_HARD_ACTIVE,                      67) \
  X(ZT_BTN_OVERS_HARD_NORMAL,                      68) \
  X(ZT_BTN_OVERS_MEDIUM_ACTIVE,                    69) \
  X(ZT_BTN_OVERS_MEDIUM_NORMAL,                    70) \
  X(ZT_BTN_PAUSE_ACTIVE,                           71) \
  X(ZT_BTN_PAUSE_NORMAL,                           72) \
  X(ZT_BTN_PAUSE_HELP_ACTIVE,                      73) \
  X(ZT_BTN_PAUSE_HELP_NORMAL,                      74) \
  X(ZT_BTN_PAUSE_MAIN_MENU_ACTIVE,                 75) \
  X(ZT_BTN_PAUSE_MAIN_MENU_NORMAL,                 76) \
  X(ZT_BTN_PAUSE_RESUME_ACTIVE,                    77) \
  X(ZT_BTN_PAUSE_RESUME_NORMAL,                    78) \
  X(ZT_BTN_PAUSE_SCOREBOARD_ACTIVE,                79) \
  X(ZT_BTN_PAUSE_SCOREBOARD_NORMAL,                80) \
  X(ZT_BTN_PAUSE_STORE_ACTIVE,                     81) \
  X(ZT_BTN_PAUSE_STORE_NORMAL,                     82) \
  X(ZT_TEX_PAUSE_BG_POP_UP,                        83) \
  X(ZT_TEX_PAUSE_TEXT,                             84) \
  X(ZT_TEX_QUITGAME_TEXT,                          85) \
  X(ZT_BTN_NO_ACTIVE,                              86) \
  X(ZT_BTN_NO_NORMAL,                              87) \
  X(ZT_BTN_OK_ACTIVE,                              88) \
  X(ZT_BTN_OK_NORMAL,                              89) \
  X(ZT_BTN_YES_ACTIVE,                             90) \
  X(ZT_BTN_YES_NORMAL,                             91) \
  X(ZT_TEX_LOADING_SCREEN,                         92) \
  X(ZT_BTN_INGAME_SKIP_ACTIVE,                     93) \
  X(ZT_BTN_INGAME_SKIP_NORMAL,                     94) \
  X(ZT_BTN_SKIP_ACTIVE,                            95) \
  X(ZT_BTN_SKIP_NORMAL,                            96) \
  X(ZT_BTN_TOSS_BATTING_ACTIVE,                    97) \
  X(ZT_BTN_TOSS_BATTING_NORMAL,                    98) \
  X(ZT_BTN_TOSS_BOWLING_ACTIVE,                    99) \
  X(ZT_BTN_TOSS_BOWLING_NORMAL,                   100) \
  X(ZT_TEX_TOSS_CONGRATULATIONS,                  101) \
  X(ZT_TEX_TOSS_SCREEN_OPPONENT_WIN,              102) \
  X(ZT_BTN_INGAME_LEFT_ARROW_ACTIVE,              103) \
  X(ZT_BTN_INGAME_LEFT_ARROW_NORMAL,              104) \
  X(ZT_BTN_INGAME_RIGHT_ARROW_ACTIVE,             105) \
  X(ZT_BTN_INGAME_RIGHT_ARROW_NORMAL,             106) \
  X(ZT_BTN_LEFT_SIDE_ACTIVE,                      107) \
  X(ZT_BTN_LOFT_ACTIVE,                           108) \
  X(ZT_BTN_LOFT_NORMAL,                           109) \
  X(ZT_BTN_RIGHT_SIDE_ACTIVE,                     110) \
  X(ZT_TEX_HUD_SCORE_BOARD,                       111) \
  X(ZT_TEX_INGAME_HUD_SCOREBOARD_DETAILS_BG,      112) \
  X(ZT_TEX_INGAME_OPPONENT_TEAM_TRANSPARENT,      113) \
  X(ZT_TEX_BALL_INDICATOR_BG,                     114) \
  X(ZT_TEX_BALL_INDICATOR_LEVEL,                  115) \
  X(ZT_TEX_BALL_INDICATOR_RED_LINE,               116) \
  X(ZT_TEX_BALL_SPIN_ARROWS,                      117) \
  X(ZT_TEX_SCOREBOARD_BATTING_LINES,              118) \
  X(ZT_TEX_SCOREBOARD_BATTING_TEXT_BATTINGSCREEN, 119) \
  X(ZT_TEX_SCOREBOARD_BG,                         120) \
  X(ZT_TEX_SCOREBOARD_BOWLING_TEXT_BOWLERSCREEN,  121) \
  X(ZT_TEX_SCOREBOARD_PLAYER_NONSTRIKER_SELECTED, 122) \
  X(ZT_TEX_SCOREBOARD_PLAYER_SELECTED,            123) \
  X(ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN,              124) \
  X(ZT_TEX_SCOREBOARD_BOWLING_LINES,              125) \
  X(ZT_TEX_SCOREBOARD_PLAYER_NOT_AVAILABLE,       126) \
  X(ZT_BTN_CLOSE_ACTIVE,                          127) \
  X(ZT_BTN_CLOSE_NORMAL,                          128) \
  X(ZT_TEX_ENDINNGS_PLAYER_STRIP,                 129) \
  X(ZT_TEX_ENDINNINGS_TOP_BAR,                    130) \
  X(ZT_TEX_SCOREBOARD_HEADER_BG,                  131) \
  X(ZT_TEX_SCOREBOARD_TEAM_BG,                    132) \
  X(ZT_BTN_ACHIEVEMENT_BATTING_ACTIVE,            133) \
  X(ZT_BTN_ACHIEVEMENT_BATTING_NORMAL,            134) \
  X(ZT_BTN_ACHIEVEMENT_BOWLING_ACTIVE,            135) \
  X(ZT_BTN_ACHIEVEMENT_BOWLING_NORMAL,            136) \
  X(ZT_TEX_SCOREBOARD_TEXT,                       137) \
  X(ZT_TEX_SCOREBOARD_BG_NEW,                     138) \
  X(ZT_TEX_SCOREBOARD_BATTING_TEXT,               139) \
  X(ZT_TEX_SCOREBOARD_BOWLING_TEXT,               140) \
  X(ZT_TEX_HUD_PLAYER_DETAIL_BOARD,               141) \
  X(ZT_TEX_STORE_TEXT,                            142) \
  X(ZT_BTN_STORE_PREMIUM_ACTIVE,                  143) \
  X(ZT_BTN_STORE_PREMIUM_NORMAL,                  144) \
  X(ZT_BTN_STORE_BATTING_ACTIVE,                  145) \
  X(ZT_BTN_STORE_BATTING_NORMAL,                  146) \
  X(ZT_BTN_STORE_BOWLING_ACTIVE,                  147) \
  X(ZT_BTN_STORE_BOWLING_NORMAL,                  148) \
  X(ZT_TEX_STORE_COMMON_BG_PREMIUM,               151) \
  X(ZT_TEX_STORE_COMMON_BG_BOWLING,               152) \
  X(ZT_TEX_STORE_COMMON_BG_BATTING,               153) \
  X(ZT_TEX_STORE_COMMON_BG,                       155) \
  X(ZT_BTN_STORE_BUY_ACTIVE,                      158) \
  X(ZT_BTN_STORE_BUY_NORMAL,                      159) \
  X(ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP,        160) \
  X(ZT_TEX_PREMIUM_PURCHASE_BLUE_STRIP,           161) \
  X(ZT_TEX_PREMIUM_PURCHASE_ACTIVE_STRIP,         162) \
  X(ZT_TEX_TRANSPERANCY,                          163) \
  X(ZT_TEX_ABOUTUS_TEXT,                          164) \
  X(ZT_TEX_HELP_TEXT,                             165) \
  X(ZT_TEX_HELP_BATTING_DETAILS,                  166) \
  X(ZT_TEX_HELP_BOWLING_DETAILS,                  167) \
  X(ZT_TEX_EFFECT_1_RUN,                          168) \
  X(ZT_TEX_EFFECT_2_RUNS,                         169) \
  X(ZT_TEX_EFFECT_3_RUNS,                         170) \
  X(ZT_TEX_EFFECT_4_RUNS,                         171) \
  X(ZT_TEX_EFFECT_6_RUNS,                         172) \
  X(ZT_TEX_EFFECT_50_RUNS,                        173) \
  X(ZT_TEX_EFFECT_100_RUNS,                       174) \
  X(ZT_TEX_EFFECT_FREE_HITS,                      175) \
  X(ZT_TEX_EFFECT_NO_BALL,                        176) \
  X(ZT_TEX_EFFECT_NOT_OUT,                        177) \
  X(ZT_TEX_EFFECT_OUT,                            178) \
  X(ZT_TEX_EFFECT_POWER_PLAY,                     179) \
  X(ZT_TEX_EFFECT_RUN_OUT,                        180) \
  X(ZT_TEX_EFFECT_WIDE,                           181) \
  X(ZT_BTN_CANCEL_ACTIVE,                         182) \
  X(ZT_BTN_CANCEL_RUN_NORMAL,                     183) \
  X(ZT_BTN_TAKE_RUN_ACTIVE,                       184) \
  X(ZT_BTN_TAKE_RUN_NORMAL,                       185) \
  X(ZT_TEX_DUCK_SPRITE,                           186) \
  X(ZT_TEX_TUTORIAL_BOWLING,                      187) \
  X(ZT_TEX_TUTORIAL_BATTING,                      188) \
  X(ZT_TEX_WIN,                                   189) \
  X(ZT_TEX_LOSE,                                  190) \
  X(ZT_TEX_MATCH_TIE,                             191) \
  X(ZT_TEX_DAILY_BONUS_BG,                        192) \
  X(ZT_TEX_DAILY_BONUS_NORMAL,                    193) \
  X(ZT_TEX_DAILY_BONUS_STAMP_BONUS_NORMAL,        194) \
  X(ZT_TEX_DAILY_BONUS_ACTIVE,                    195) \
  X(ZT_TEX_DAILY_BONUS_STAMP_BONUS_ACTIVE,        196) \
  X(ZT_BTN_DAILY_BONUS_CLAIM_NORMAL,              197) \
  X(ZT_BTN_DAILY_BONUS_CLAIM_ACTIVE,              198) \
  X(ZT_TEX_SETTINGS_SWIPE_ACTIVE,                 199) \
  X(ZT_TEX_SETTINGS_SWIPE_NORMAL,                 200) \
  X(ZT_TEX_SETTINGS_TAPTOPLAY_ACTIVE,             201) \
  X(ZT_TEX_SETTINGS_TAPTOPLAY_NORMAL,             202) \
  X(ZT_TEX_SETTINGS_TEXT,                         203) \
  X(ZT_BTN_SETTINGS_ACTIVE,                       204) \
  X(ZT_BTN_SETTINGS_NORMAL,                       205) \
  X(ZT_BTN_MM_FREECOINS_ACTIVE,                   206) \
  X(ZT_BTN_MM_FREECOINS_NORMAL,                   207) \
  X(ZT_BTN_PAUSE_FREE_COINS_ACTIVE,               208) \
  X(ZT_BTN_PAUSE_FREE_COINS_NORMAL,               209) \
  X(ZT_BTN_STORE_FREE_COINS_ACTIVE,               210) \
  X(ZT_BTN_STORE_FREE_COINS_NORMAL,               211) \
  X(BTN_BALL_MAD_UMPIRE_ACTIVE,                   212) \
  X(BTN_BALL_MAD_UMPIRE_NORMAL,                   213) \
  X(BTN_BAT_MAD_UMPIRE_ACTIVE,                    214) \
  X(BTN_BAT_MAD_UMPIRE_NORMAL,                    215) \
  X(BTN_FIRE_BALL_ACTIVE,                         216) \
  X(BTN_FIRE_BALL_NORMAL,                         217) \
  X(BTN_JUMP_TO_SEMIFINAL_ACTIVE,                 218) \
  X(BTN_JUMP_TO_SEMIFINAL_NORMAL,                 219) \
  X(BTN_SPEED_BALL_ACTIVE,                        220) \
  X(BTN_SPEED_BALL_NORMAL,                        221) \
  X(BTN_SPRING_BAT_ACTIVE,                        222) \
  X(BTN_SPRING_BAT_NORMAL,                        223) \
  X(BTN_VAMPIRE_BATSMAN_ACTIVE,                   224) \
  X(BTN_VAMPIRE_BATSMAN_NORMAL,                   225) \
  X(BTN_LFT_BTM_ACTIVE,                           226) \
  X(BTN_LFT_BTM_NORMAL,                           227) \
  X(BTN_LFT_MID_ACTIVE,                           228) \
  X(BTN_LFT_MID_NORMAL,                           229) \
  X(BTN_LFT_TOP_ACTIVE,                           230) \
  X(BTN_LFT_TOP_NORMAL,                           231) \
  X(BTN_RH_BTM_ACTIVE,                            232) \
  X(BTN_RH_BTM_NORMAL,                            233) \
  X(BTN_RH_MID_ACTIVE,                            234) \
  X(BTN_RH_MID_NORMAL,                            235) \
  X(BTN_RH_TOP_ACTIVE,                            236) \
  X(BTN_RH_TOP_NORMAL,                            237) \
  X(TEX_ROUND_GLOW_PATCH,                         238) \
  X(TEX_BLUR_SPRITE,                              239) \
  X(TEX_YELLOW_PATCH,                             240) \
  X(TEX_STORE_LOCK,                               241) \
  X(BTN_CLOSE_ACTIVE,                             242) \
  X(BTN_CLOSE_NORMAL,                             243) \
  X(TEX_COUNTRY_NAME_LEFT_ALLIGN,                 244) \
  X(ZT_TEX_TAP_TO_PLAY,                           245) \
  X(BTN_NO_NORMAL,                                246) \
  X(BTN_YES_NORMAL,                               247) \
  X(BTN_BACK_NORMAL,                              248) \
  X(BTN_BACK_RIGHT_NORMAL,                        249) \
  X(ZT_BTN_MENU_QUICKMATCH_NORMAL,                250) \
  X(ZT_BTN_MENU_QUICKMATCH_ACTIVE,                251)

// The underlying type is fixed to int, so any int can be cast to IMAGE_TYPE with a defined result,
// even one that no row names; imageTypeName relies on this to answer for the gaps. The enumerators
// are unscoped and convert to int by themselves, but the way back needs a cast: 8 + 5 cast to
// IMAGE_TYPE is ZT_FLAG_ENGLAND_209x237, which is 13. Being global, the names must also stay clear
// of other global names wherever this header is included.
enum IMAGE_TYPE : int {
// Turns a row into one enumerator with its value spelled out, so X(ZT_TEX_EFFECT_1_RUN, 168)
// becomes ZT_TEX_EFFECT_1_RUN = 168. Nothing is counted up from the row before, so a gap shifts
// nothing after it: ZT_TEX_STORE_COMMON_BG_PREMIUM is 151 although its row follows 148. The
// compiler rejects a repeated name but accepts a repeated value, and imageTypeName would then
// answer with the earlier of the two rows.
#define CREASE_IMAGE_TYPE_ENUM(name, value) name = value,
  // The list is expanded here and once more for kImageTypeNames, so a row added to or removed from
  // CREASE_IMAGE_TYPES changes the enumeration and the name table together. Each expansion defines
  // its own row macro and undefines it straight after, which keeps the helper out of the files
  // that include this header. The comma that ends a row is also allowed after the last enumerator,
  // so the final row needs no special case.
  CREASE_IMAGE_TYPES(CREASE_IMAGE_TYPE_ENUM)
#undef CREASE_IMAGE_TYPE_ENUM
};

// A row of the table that both lookup functions walk. It is a plain aggregate whose members can be
// constant expressions, which lets the whole table be built at compile time and read inside
// static_assert. The order of the two members matters, because the row macro fills them by
// position: first the enumerator, then its spelling.
struct ImageTypeName {
  // The value is kept in the row because a row's position does not give it. Position and value
  // agree up to 148, then part at the gaps: 151 sits at position 149, 158 at 153 and the last
  // value, 251, at 246. Code that has a value must therefore search for it and not use it as an
  // index into kImageTypeNames.
  IMAGE_TYPE id;
  // Made by the preprocessor from the identifier itself, so it cannot differ from the enumerator
  // by a typing slip. It views a string literal, which lives as long as the program, so a view
  // handed out by imageTypeName may be kept without copying the text. The resource prefix is not
  // part of it: the row for 0 holds just ZT_FLAG_INDIA, and whoever loads the picture puts the
  // folder in front.
  std::string_view name;
};

// Every identifier with its name, in value order.
inline constexpr std::array kImageTypeNames = {
#define CREASE_IMAGE_TYPE_ROW(name, value) ImageTypeName{name, #name},
    CREASE_IMAGE_TYPES(CREASE_IMAGE_TYPE_ROW)
#undef CREASE_IMAGE_TYPE_ROW
};

// One past the largest value; a table indexed by value needs this many slots.
inline constexpr int kImageTypeEnd = kImageTypeNames.back().id + 1;

// The name of an identifier, or an empty view for a number that names nothing.
constexpr std::string_view imageTypeName(IMAGE_TYPE id) {
  // A walk from the first row that stops at the first match, because the gaps rule out direct
  // indexing. For 168 it passes 163 rows, the 168 smaller values less the five gaps, and returns
  // ZT_TEX_EFFECT_1_RUN. A number without a row costs a full pass over the table. The loop has no
  // side effects and uses only constant data, so the same code serves at run time and in the
  // static_assert checks below.
  for (const ImageTypeName& row : kImageTypeNames)
    if (row.id == id) return row.name;
  // Reached for the gaps, for negative numbers and for anything from kImageTypeEnd, which is 252,
  // upwards. No row has an empty name, so empty() is a sure test for an unknown number. Callers
  // that compute an identifier should make that test before building a path from the result, since
  // the prefix alone names no picture.
  return {};
}

// The identifier with this exact name, if there is one.
constexpr std::optional<IMAGE_TYPE> imageTypeFromName(std::string_view name) {
  // The comparison covers the whole name and respects case, so ZT_FLAG_INDIA does not match the
  // row ZT_FLAG_INDIA_209x237, and a name still carrying its folder matches nothing. The ZT_
  // prefix counts as well: ZT_BTN_CLOSE_ACTIVE gives 127 while BTN_CLOSE_ACTIVE gives 242. Names
  // cannot repeat, because the enumeration would not compile, so the first match is the only one.
  for (const ImageTypeName& row : kImageTypeNames)
    if (row.name == name) return row.id;
  // Absence needs a result of its own because every small number is taken: 0 is a real picture,
  // ZT_FLAG_INDIA, and cannot double as a failure value. Callers must ask whether the optional
  // holds something and not whether the identifier is nonzero. An empty name ends up here too, as
  // no row has one.
  return std::nullopt;
}

// The numbers 0 to 251 make 252, and the five gaps leave 247. Adding or removing a row stops the
// build until this figure is changed with it, so the size of the list cannot change by accident.
// It counts rows only: two swapped values or a renamed picture would still pass, which leaves the
// numbering rule at the top of the file to whoever edits the list.
static_assert(kImageTypeNames.size() == 247, "the catalogue has 247 pictures");
// Runs the lookup during compilation for a value inside the unbroken stretch, 16, and compares the
// text itself, not the address. It also holds imageTypeName to being usable in constant
// expressions: a change that made the function or the table run-time only would stop the build
// here.
static_assert(imageTypeName(ZT_TEX_COMMON_BG) == "ZT_TEX_COMMON_BG");
// Covers the other outcome, a number between the rows for 148 and 151 that must yield an empty
// view. The cast is valid in a constant expression only because the enumeration fixes its
// underlying type. Giving 149 to a new picture would fail this check, so the gap cannot be filled
// unnoticed.
static_assert(imageTypeName(static_cast<IMAGE_TYPE>(149)).empty(), "149 is one of the gaps");
