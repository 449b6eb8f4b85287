// What the generator promises about every clip, shared by the generator and its tests: the
// length range a clip must fall in and whether the game loops it (a looping clip must join its
// end to its start without a step, or the seam clicks once per loop).
#pragma once

#include "sound/SoundClip.h"

#include <array>
#include <string_view>

namespace assetgen {

// The game mixes at this rate, so its sounds play and stream without resampling.
inline constexpr int kSampleRate = 48000;

struct ClipInfo {
  SOUND_CLIP id;
  double minSeconds, maxSeconds;
  bool loops;
  std::string_view what;  // the voiced line, or what the synthesised clip is
};

// One row per SOUND_CLIP, in value order.
inline constexpr std::array kClipInfos = {
    ClipInfo{SOUND_CLIP::BUTTON_CLICK, 0.03, 0.15, false, "soft button click"},
    ClipInfo{SOUND_CLIP::BALL_HIT, 0.15, 0.8, false, "bat on ball"},
    ClipInfo{SOUND_CLIP::CROWD_HIGH, 2.5, 6.0, false, "crowd roar"},
    ClipInfo{SOUND_CLIP::CROWD_MEDIUM, 2.0, 5.0, false, "crowd swell as the bowler runs in"},
    ClipInfo{SOUND_CLIP::INGAME_CROWD_MUSIC, 10.0, 30.0, true, "stadium crowd bed"},
    ClipInfo{SOUND_CLIP::UMPIRE_FOUR, 0.3, 2.5, false, "Four!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_UMPIRE_OUT, 0.3, 2.5, false, "Out!"},
    ClipInfo{SOUND_CLIP::UMPIRE_SIX, 0.3, 2.5, false, "Six!"},
    ClipInfo{SOUND_CLIP::MAIN_MENU, 10.0, 40.0, true, "menu music"},
    ClipInfo{SOUND_CLIP::YOU_WIN, 1.5, 5.0, false, "win sting"},
    ClipInfo{SOUND_CLIP::YOU_LOST, 1.5, 5.0, false, "loss sting"},
    ClipInfo{SOUND_CLIP::COMMENTARY_INTRO, 1.0, 6.0, false, "Welcome to the tournament! Let's play some cricket."},
    ClipInfo{SOUND_CLIP::COMMENTARY_FOUR_ONE, 0.5, 4.0, false, "Four!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_FOUR_TWO, 0.8, 4.5, false, "That's a cracking shot for four!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_FOUR_THREE, 0.8, 4.5, false, "Races away to the boundary!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_FOUR_FOUR, 0.8, 4.5, false, "Beautifully timed, four runs!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_SIX_ONE, 0.8, 4.5, false, "That's a huge six!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_SIX_TWO, 0.8, 4.5, false, "Six! Right out of the ground!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_SIX_THREE, 0.8, 4.5, false, "Massive hit, that's gone all the way!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_SIX_FOUR, 0.8, 4.5, false, "Into the stands for six!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_CATCHOUT, 0.3, 3.0, false, "Caught!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_OUT_ONE, 0.3, 3.0, false, "Out!"},
    ClipInfo{SOUND_CLIP::COMMENTARY_OUT_TWO, 0.5, 3.5, false, "He's out! What a wicket!"},
    ClipInfo{SOUND_CLIP::SPLASH_SOUND, 0.4, 2.0, false, "splash"},
    ClipInfo{SOUND_CLIP::ROCKET_SOUND, 0.8, 3.0, false, "rocket whoosh and burst"},
    ClipInfo{SOUND_CLIP::YOUWIN_CROWD, 3.0, 8.0, false, "crowd cheering a win"},
    ClipInfo{SOUND_CLIP::POWERUP_LOST, 0.3, 1.5, false, "power-up lost"},
};

static_assert(int(kClipInfos.size()) == enumCount<SOUND_CLIP>, "one row per clip");
static_assert([] {
  for (size_t i = 0; i < kClipInfos.size(); ++i)
    if (kClipInfos[i].id != enumAt<SOUND_CLIP>(i)) return false;
  return true;
}(), "rows follow the SOUND_CLIP order");

// The catch sounds are resources of their own, not clips: a fielder's catch creates
// "caughtsound", the bowler's catch "Prefabs/caughtsound".
struct ExtraClipInfo {
  std::string_view path;  // relative to the assets folder, without the extension
  double minSeconds, maxSeconds;
  std::string_view what;
};

inline constexpr std::array kCatchSounds = {
    ExtraClipInfo{"caughtsound", 0.8, 4.0, "Caught! over a crowd roar"},
    ExtraClipInfo{"Prefabs/caughtsound", 0.8, 4.5, "Caught and bowled! over a crowd roar"},
};

}  // namespace assetgen
