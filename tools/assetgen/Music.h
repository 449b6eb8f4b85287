// The music: the menu theme (a loop) and the win and loss stings.
#pragma once

#include "Audio.h"

namespace assetgen {

// Eight bars at 120 beats a minute in D major; rendered round a circle so the loop's end flows
// into its start with every tail and echo carried over the seam.
Clip menuTheme();
// A rising brass fanfare with a cymbal and sparkle.
Clip winSting();
// A falling "wah wah" trombone.
Clip lossSting();

// Drum voices shared with the crowd bed.
Clip kick(double velocity);
Clip snare(double velocity, std::uint64_t seed);
Clip hat(double length, double velocity, std::uint64_t seed);
Clip handDrum(double hz, double velocity, std::uint64_t seed);

}  // namespace assetgen
