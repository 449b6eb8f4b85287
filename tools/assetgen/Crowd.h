// The crowd: a murmur of many far voices, cheering, applause and whistles, built from formant-
// filtered voices and noise so that every clip is different but made from the same stadium.
#pragma once

#include "Audio.h"

#include <functional>

namespace assetgen {

struct CrowdParams {
  double seconds = 4;
  int voices = 48;
  // Loudness of the crowd over time, 0..1 (how many voices speak and how hard).
  std::function<double(double t)> intensity = [](double) { return 0.5; };
  double excitement = 0;  // 0 murmur .. 1 cheering (higher, longer, open vowels)
  std::uint64_t seed = 1;
};

// A stereo crowd of voices (dry; add reverb for distance).
Clip crowdVoices(const CrowdParams& p);
// Applause: `density` claps per second per clapper band, shaped by the envelope.
Clip applause(double seconds, int clappers, const std::function<double(double t)>& envelope, std::uint64_t seed);
// A few fans whistling.
Clip whistles(double seconds, int count, std::uint64_t seed);

}  // namespace assetgen
