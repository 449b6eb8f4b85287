// SOUND_CLIP: the names of every sound clip. The audio of a clip is the resource
// "SOUNDS/" + its name exactly as written here.
//
// Header-only with no dependencies beyond the standard library, so the content generator and
// its tests share this one list with the game. Unlike IMAGE_TYPE this is a scoped enumeration:
// its value MAIN_MENU is also a front-end state, and both live in the same translation units.
#pragma once

#include <array>
#include <optional>
#include <string_view>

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

enum class SOUND_CLIP : int {
#define CREASE_SOUND_CLIP_ENUM(name, value) name = value,
  CREASE_SOUND_CLIPS(CREASE_SOUND_CLIP_ENUM)
#undef CREASE_SOUND_CLIP_ENUM
};

struct SoundClipName {
  SOUND_CLIP id;
  std::string_view name;
};

// Every clip with its name, in value order (the value is also the position).
inline constexpr std::array kSoundClipNames = {
#define CREASE_SOUND_CLIP_ROW(name, value) SoundClipName{SOUND_CLIP::name, #name},
    CREASE_SOUND_CLIPS(CREASE_SOUND_CLIP_ROW)
#undef CREASE_SOUND_CLIP_ROW
};

inline constexpr int kSoundClipCount = static_cast<int>(kSoundClipNames.size());

// The name of a clip, or an empty view for a number that names nothing.
constexpr std::string_view soundClipName(SOUND_CLIP id) {
  const int i = static_cast<int>(id);
  return i >= 0 && i < kSoundClipCount ? kSoundClipNames[i].name : std::string_view{};
}

// The clip with this exact name, if there is one.
constexpr std::optional<SOUND_CLIP> soundClipFromName(std::string_view name) {
  for (const SoundClipName& row : kSoundClipNames)
    if (row.name == name) return row.id;
  return std::nullopt;
}

static_assert(kSoundClipCount == 27, "the game has 27 clips");
static_assert([] {
  for (int i = 0; i < kSoundClipCount; ++i)
    if (static_cast<int>(kSoundClipNames[i].id) != i) return false;
  return true;
}(), "soundClipName indexes by value, so the rows stay in value order without gaps");
static_assert(soundClipName(SOUND_CLIP::POWERUP_LOST) == "POWERUP_LOST");
