#pragma once
// The game's one random source. Seeded from --seed so runs repeat; our own
// distributions so the same seed gives the same draws with any standard library.
#include <cstdint>

namespace crease {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  uint64_t next();
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // Uniform real in the closed range [min, max].
  float range(float min, float max);
  // Uniform real in [0, 1].
  float value();

 private:
  uint64_t s_[4];
};

}  // namespace crease
