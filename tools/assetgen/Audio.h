// The sound kit: a clip buffer, oscillators, noise, filters, envelopes, reverb, resampling and
// 16-bit PCM WAV and Ogg Vorbis files. Everything is deterministic: noise comes from seeded generators.
#pragma once

#include "Paint.h"  // Rng

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

// Interleaved float samples (-1..1) at kSampleRate.
struct Clip {
  int channels = 1;
  std::vector<float> samples;

  static Clip silence(double seconds, int channels = 1);
  size_t frames() const { return samples.size() / channels; }
  double seconds() const;
  float& at(size_t frame, int channel) { return samples[frame * channels + channel]; }
  float at(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Adds `src` (mono or with the same channels) into `dst` from `atSeconds`, with gain and pan
// (-1 left .. 1 right; ignored for a mono destination). With `wrap`, samples past the end wrap
// to the start, so that a loop's tails carry over its seam.
void mixInto(Clip& dst, const Clip& src, double atSeconds, double gain, double pan = 0, bool wrap = false);

// Scales so the loudest sample reaches `peakDb` dB below full scale.
void normalise(Clip& c, double peakDb);
void fadeIn(Clip& c, double seconds);
void fadeOut(Clip& c, double seconds);
// Joins the clip's end to its start for seamless looping: the last `seconds` are crossfaded into
// the beginning and cut off, so sample N-1 flows into sample 0. Equal power suits noise-like
// beds; a linear fade suits material that is already nearly periodic.
void makeLoop(Clip& c, double seconds, bool equalPower = true);
Clip toStereo(const Clip& mono, double pan = 0);

// A small stadium reverb (parallel combs and series allpasses per channel); `wet` 0..1.
Clip reverb(const Clip& dry, double roomSize, double damping, double wet, double tailSeconds);

// Resamples with a windowed-sinc kernel.
Clip resample(const Clip& in, int fromRate, int toRate);

// 2nd-order filter (RBJ cookbook).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad lowpass(double hz, double q = 0.707);
  static Biquad highpass(double hz, double q = 0.707);
  static Biquad bandpass(double hz, double q);
  static Biquad peak(double hz, double q, double gainDb);
  double step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  // Changes the coefficients and keeps the state, for swept filters.
  void retune(const Biquad& other) {
    b0 = other.b0;
    b1 = other.b1;
    b2 = other.b2;
    a1 = other.a1;
    a2 = other.a2;
  }
};

struct OnePole {
  double a = 0, y = 0;
  static OnePole lowpass(double hz);
  double step(double x) { return y += a * (x - y); }
};

// Pink noise (Paul Kellet's filter over white noise).
class PinkNoise {
 public:
  explicit PinkNoise(std::uint64_t seed) : rng_(seed) {}
  double next();

 private:
  Rng rng_;
  double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

inline double white(Rng& rng) { return rng.uniform() * 2 - 1; }

// A band-limited sawtooth step (polyBLEP), for brass, bass and leads.
double polyBlep(double t, double dt);
double saw(double phase, double dt);
double square(double phase, double dt, double width = 0.5);

double midiHz(double note);
inline double dbToGain(double db) { return std::pow(10.0, db / 20); }

bool writeWav(const std::string& path, const Clip& c, std::string* why);
// Ogg Vorbis, as the game ships its sounds: about a tenth of the WAV's size. The stream's
// length is exact (the last page's granule position), and a CREASE_FRAMES comment records it.
bool encodeOgg(const Clip& c, std::vector<unsigned char>* out, std::string* why);
bool writeOgg(const std::string& path, const Clip& c, std::string* why);
// Reads a 16-bit PCM WAV from memory (as written to a pipe, the sizes may be unknown).
bool parseWav(const std::vector<unsigned char>& bytes, Clip* out, int* rate, std::string* why);

}  // namespace assetgen
