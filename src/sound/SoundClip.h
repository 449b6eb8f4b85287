// SOUND_CLIP: the names of every sound clip. The audio of a clip is the resource
// "SOUNDS/" + its name exactly as written here.
//
// Header-only on the standard library and the enumeration idiom, so the content generator and
// its tests share this one list with the game. Unlike IMAGE_TYPE this is a scoped enumeration:
// its value MAIN_MENU is also a front-end state, and both live in the same translation units.
#pragma once

#include "platform/EnumName.h"

// One row per clip: X(name, value).
#define CREASE_SOUND_CLIPS(X)       \
  X(BUTTON_CLICK,            0)     \
  X(BALL_HIT,                1)     \
  X(CROWD_HIGH,              2)     \
  X(CROWD_MEDIUM,            3)     \
  X(INGAME_CROWD_MUSIC,      4)     \
  X(UMPIRE_FOUR,             5)     \
  X(COMMENTARY_UMPIRE_OUT,   6)     \
  X(UMPIRE_SIX,              7)     \
  X(MAIN_MENU,               8)     \
  X(YOU_WIN,                 9)     \
  X(YOU_LOST,               10)     \
  X(COMMENTARY_INTRO,       11)     \
  X(COMMENTARY_FOUR_ONE,    12)     \
  X(COMMENTARY_FOUR_TWO,    13)     \
  X(COMMENTARY_FOUR_THREE,  14)     \
  X(COMMENTARY_FOUR_FOUR,   15)     \
  X(COMMENTARY_SIX_ONE,     16)     \
  X(COMMENTARY_SIX_TWO,     17)     \
  X(COMMENTARY_SIX_THREE,   18)     \
  X(COMMENTARY_SIX_FOUR,    19)     \
  X(COMMENTARY_CATCHOUT,    20)     \
  X(COMMENTARY_OUT_ONE,     21)     \
  X(COMMENTARY_OUT_TWO,     22)     \
  X(SPLASH_SOUND,           23)     \
  X(ROCKET_SOUND,           24)     \
  X(YOUWIN_CROWD,           25)     \
  X(POWERUP_LOST,           26)

CREASE_ENUM_CLASS(SOUND_CLIP, CREASE_SOUND_CLIPS);
static_assert(enumCount<SOUND_CLIP> == 27, "the game has 27 clips");
static_assert(enumName(SOUND_CLIP::POWERUP_LOST) == "POWERUP_LOST");
