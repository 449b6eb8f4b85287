// Voicing lines with espeak-ng. The program runs with a fixed argument list (never through a
// shell), writes its WAV to a pipe, and its output is resampled to the game's rate here.
#pragma once

#include "Audio.h"

#include <string>

namespace assetgen {

struct VoiceStyle {
  const char* voice = "en";
  int wordsPerMinute = 160;
  int pitch = 50;      // espeak-ng's 0..99
  int amplitude = 170; // espeak-ng's 0..200
};

inline constexpr VoiceStyle kCommentator{"en", 165, 52, 170};
inline constexpr VoiceStyle kUmpire{"en", 135, 36, 190};

// The line spoken in the style, at kSampleRate, mono. False, with the reason, when the program
// cannot be run or gives no audio.
bool speak(const std::string& line, const VoiceStyle& style, Clip* out, std::string* why);

// True when espeak-ng can be found on the PATH.
bool findVoiceProgram(std::string* path);

}  // namespace assetgen
