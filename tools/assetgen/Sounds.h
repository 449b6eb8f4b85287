// The game's sounds: every SOUND_CLIP, synthesised or voiced, plus the two catch sounds the
// fielders create. All clips are Ogg Vorbis at 48000 Hz, the game's mixing rate.
#pragma once

#include "SoundCatalogue.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct SoundJob {
  std::string path;  // relative to the assets folder, with the extension
  // Makes the clip; false with a reason when it cannot (the voice program failed).
  std::function<bool(const std::string& file, std::string* why)> make;
  bool voiced;  // needs espeak-ng
};

std::vector<SoundJob> soundJobs();

// True when the voice program can be started; `why` says what to install when not.
bool voiceAvailable(std::string* why);

}  // namespace assetgen
