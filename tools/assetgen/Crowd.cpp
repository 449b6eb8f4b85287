/*
 * Sums many separate synthetic performers into stereo clips. Each one draws its pitch, position
 * and timing from a seeded generator and is panned into the mix. Since those draws come from one
 * sequence, adding, removing or reordering one changes what is drawn after it for the same seed.
 * Levels simply add up, and nothing here limits them.
 */
#include "Crowd.h"

#include "SoundCatalogue.h"

#include <algorithm>

namespace assetgen {

namespace {

struct Vowel {
  double f1, f2;
};
// Formants of a few open and closed vowels; a crowd at a distance is mostly vowels.
constexpr Vowel kVowels[] = {{800, 1200}, {500, 1900}, {320, 2300}, {520, 900}, {360, 800}, {660, 1700}};

}  // namespace

Clip crowdVoices(const CrowdParams& p) {
  Clip out = Clip::silence(p.seconds, 2);
  const size_t frames = out.frames();
  Rng rng(p.seed);
  std::vector<float> track(frames);
  for (int v = 0; v < p.voices; ++v) {
    std::fill(track.begin(), track.end(), 0.0f);
    const double pan = rng.range(-0.9, 0.9);
    const double f0 = p.excitement > 0.5 ? rng.range(170, 330) : rng.range(100, 240);
    const double gain = rng.range(0.5, 1.0);
    Biquad far = Biquad::lowpass(rng.range(1800, 3400));
    Biquad form1 = Biquad::bandpass(500, 6), form2 = Biquad::bandpass(1500, 8);
    // Breath noise has its own generator, so the length of a syllable doesn't shift the draws that
    // shape later ones.
    Rng noise(p.seed * 1000 + v);
    double t = rng.range(0, 0.5);
    double phase = 0;
    while (t < p.seconds) {
      const double level = std::clamp(p.intensity(t), 0.0, 1.0);
      const bool excited = rng.uniform() < p.excitement;
      const double length = excited ? rng.range(0.35, 1.2) : rng.range(0.12, 0.3);
      // Quieter moments: fewer voices talk.
      if (rng.uniform() > 0.1 + 0.9 * level) {
        // At level 0.5 the threshold is 0.55, so nearly half the attempts end here. Time still
        // moves on, which keeps the loop advancing.
        t += length + rng.range(0.1, 0.4);
        continue;
      }
      const Vowel vw = kVowels[rng.next() % 6];
      // Retuning keeps the filter state, so a change of vowel doesn't click.
      form1.retune(Biquad::bandpass(vw.f1 * rng.range(0.9, 1.1), 6));
      form2.retune(Biquad::bandpass(vw.f2 * rng.range(0.9, 1.1), 8));
      const double bend = rng.range(-0.08, 0.08);
      const size_t a = static_cast<size_t>(t * kSampleRate);
      const size_t n = static_cast<size_t>(length * kSampleRate);
      for (size_t i = 0; i < n && a + i < frames; ++i) {
        const double x = static_cast<double>(i) / n;
        // A shout rises and then falls; talk drifts.
        const double contour = excited ? (x < 0.3 ? 0.85 + x : 1.15 - 0.2 * (x - 0.3)) : 1 + bend * x;
        // A shout's contour climbs from 0.85 to 1.15 in the first 30% and ends at 1.01; a 5.3 Hz
        // vibrato of 1% rides on top.
        const double f = f0 * contour * (1 + 0.01 * std::sin(2 * M_PI * 5.3 * (t + x * length)));
        // Adding up small steps keeps the wave continuous while the pitch moves.
        phase += f / kSampleRate;
        const double src = saw(phase, f / kSampleRate) * 0.5 + white(noise) * 0.15;
        const double voiced = form1.step(src) + 0.6 * form2.step(src);
        const double env = std::pow(std::sin(M_PI * x), 0.8);
        const double now = std::clamp(p.intensity(t + x * length), 0.0, 1.0);
        // Intensity is read again for each sample, so a swell is heard inside a syllable; 0.08
        // keeps a floor under a voice that has begun.
        track[a + i] += static_cast<float>(voiced * env * gain * (0.08 + 0.92 * now) * (excited ? 1.4 : 1.0));
      }
      t += length + (excited ? rng.range(0.05, 0.3) : rng.range(0.03, 0.25));
    }
    for (float& s : track) s = static_cast<float>(far.step(s));
    const double ang = (pan + 1) * M_PI / 4;
    const float gl = static_cast<float>(std::cos(ang)), gr = static_cast<float>(std::sin(ang));
    for (size_t f = 0; f < frames; ++f) {
      out.at(f, 0) += track[f] * gl;
      out.at(f, 1) += track[f] * gr;
    }
  }
  // A broadband wash under the voices: the rest of the stadium.
  for (int ch = 0; ch < 2; ++ch) {
    // A different seed per side makes the two channels unrelated, which sounds wide.
    PinkNoise pink(p.seed * 77 + ch);
    Biquad band = Biquad::bandpass(550, 0.6), top = Biquad::lowpass(2600);
    for (size_t f = 0; f < frames; ++f) {
      const double level = std::clamp(p.intensity(static_cast<double>(f) / kSampleRate), 0.0, 1.0);
      out.at(f, ch) += static_cast<float>(top.step(band.step(pink.next())) * (0.15 + 1.5 * level) * 1.6);
    }
  }
  return out;
}

Clip applause(double seconds, int clappers, const std::function<double(double t)>& envelope, std::uint64_t seed) {
  Clip out = Clip::silence(seconds, 2);
  Rng rng(seed);
  const size_t frames = out.frames();
  for (int k = 0; k < clappers; ++k) {
    const double rate = rng.range(3.0, 5.2);
    const double centre = rng.range(900, 2600);
    const double pan = rng.range(-1, 1);
    const double ang = (pan + 1) * M_PI / 4;
    const double gl = std::cos(ang), gr = std::sin(ang);
    double t = rng.range(0, 1 / rate);
    while (t < seconds) {
      const double e = std::clamp(envelope(t), 0.0, 1.0);
      // The envelope sets both how often and how hard people clap: at 0.5 about half the claps
      // happen, at 0.3 to 0.5 of full strength.
      if (rng.uniform() < e) {
        Biquad bp = Biquad::bandpass(centre * rng.range(0.9, 1.1), 1.3);
        const double amp = e * rng.range(0.6, 1.0);
        const double tau = rng.range(0.003, 0.006);
        const size_t a = static_cast<size_t>(t * kSampleRate);
        for (size_t i = 0; i < 1100 && a + i < frames; ++i) {
          const double s = i / static_cast<double>(kSampleRate);
          // A 0.8 ms rise over a decay with a time constant of 3 to 6 ms.
          const double env = (s < 0.0008 ? s / 0.0008 : 1.0) * std::exp(-s / tau);
          const double x = bp.step(white(rng) * env) * amp * 2.2;
          out.at(a + i, 0) += static_cast<float>(x * gl);
          out.at(a + i, 1) += static_cast<float>(x * gr);
        }
      }
      t += (1 / rate) * rng.range(0.88, 1.12);
    }
  }
  return out;
}

Clip whistles(double seconds, int count, std::uint64_t seed) {
  Clip out = Clip::silence(seconds, 2);
  Rng rng(seed);
  for (int k = 0; k < count; ++k) {
    // A 4 s clip starts its whistles between 0.15 and 2.8 s, so even one of 0.9 s fits. The inner
    // maximum keeps the range in order for short clips, where mixInto drops what runs past the
    // end.
    const double start = rng.range(0.15, std::max(0.2, seconds - 1.2));
    const double dur = rng.range(0.45, 0.9);
    const double f0 = rng.range(1900, 2600);
    const double pan = rng.range(-0.8, 0.8);
    Clip w = Clip::silence(dur, 1);
    double phase = 0;
    Rng breath(seed * 31 + k);
    // The wolf whistle: a rising sweep, a breath, a rise and fall.
    for (size_t i = 0; i < w.frames(); ++i) {
      const double x = static_cast<double>(i) / w.frames();
      // With f0 = 2000 the first part sweeps from 1600 to 2800 Hz, and the second goes from 2100
      // up to 2700 and back.
      const double f = x < 0.4 ? f0 * (0.8 + 0.6 * x / 0.4) : f0 * (1.05 + 0.3 * std::sin(M_PI * (x - 0.4) / 0.6));
      phase += f * (1 + 0.004 * std::sin(2 * M_PI * 6 * x * dur)) / kSampleRate;
      const double env = (x < 0.4 ? std::sin(M_PI * x / 0.4) : std::sin(M_PI * (x - 0.4) / 0.6)) *
                         (std::abs(x - 0.4) < 0.03 ? 0.2 : 1.0);
      w.samples[i] = static_cast<float>((std::sin(2 * M_PI * phase) + white(breath) * 0.05) * env * 0.35);
    }
    mixInto(out, w, start, 1.0, pan);
  }
  return out;
}

}  // namespace assetgen
