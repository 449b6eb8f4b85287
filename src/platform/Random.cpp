/*
 * Produces repeatable draws from four words of state. reseed() fills them by running the seed
 * through splitmix, so even seed 0 gives a usable state; each draw, integer or real, advances
 * next() once.
 */
#include "platform/Random.h"

namespace crease {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: small, fast, and the same everywhere.
uint64_t Random::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, as the span from INT_MIN to INT_MAX overflows an int.
  const uint64_t span = uint64_t(int64_t(maxExclusive) - min);
  return int(int64_t(min) + int64_t(next() % span));
}

// Keeps 53 bits, which a double holds exactly; dividing by 2^53 - 1 lets the largest draw reach 1.
float Random::value() { return float(double(next() >> 11) * (1.0 / 9007199254740991.0)); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace crease
