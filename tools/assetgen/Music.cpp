#include "Music.h"

#include "SoundCatalogue.h"

#include <algorithm>

namespace assetgen {

namespace {

constexpr double kBpm = 120;
constexpr double kBeat = 60.0 / kBpm;

Clip render(double seconds, const std::function<double(double t, size_t i)>& f) {
  Clip c = Clip::silence(seconds, 1);
  for (size_t i = 0; i < c.frames(); ++i) c.samples[i] = static_cast<float>(f(static_cast<double>(i) / kSampleRate, i));
  return c;
}

// A soft mallet pluck: a sine and its octave with a quick decay, for the off-beat chords.
Clip pluck(int midi, double length, double velocity) {
  const double hz = midiHz(midi);
  return render(length + 0.35, [=](double t, size_t) {
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.18);
    return velocity * env * (std::sin(2 * M_PI * hz * t) + 0.35 * std::sin(4 * M_PI * hz * t) * std::exp(-t / 0.05));
  });
}

Clip bass(int midi, double length, double velocity) {
  const double hz = midiHz(midi);
  Biquad lp = Biquad::lowpass(700, 0.9);
  double phase = 0;
  return render(length + 0.05, [=, &lp, &phase](double t, size_t) mutable {
    phase += hz / kSampleRate;
    const double body = t < length ? 1.0 - 0.4 * t / length : 0.6 * std::exp(-(t - length) / 0.015);
    const double env = std::min(1.0, t / 0.005) * body;
    lp.retune(Biquad::lowpass(300 + 1400 * std::exp(-t / 0.08), 0.9));
    return velocity * env * lp.step(saw(phase, hz / kSampleRate) * 0.8 + std::sin(2 * M_PI * phase) * 0.5);
  });
}

Clip lead(int midi, double length, double velocity) {
  const double hz = midiHz(midi);
  Biquad lp = Biquad::lowpass(3200, 0.8);
  double phase = 0;
  return render(length + 0.12, [=, &lp, &phase](double t, size_t) mutable {
    const double vib = 1 + (t > 0.15 ? 0.006 * std::sin(2 * M_PI * 5.5 * t) : 0);
    phase += hz * vib / kSampleRate;
    const double dt = hz / kSampleRate;
    const double attack = std::min(1.0, t / 0.012);
    const double env = attack * (t < length ? 0.85 + 0.15 * std::exp(-t / 0.1) : 0.85 * std::exp(-(t - length) / 0.04));
    return velocity * env * lp.step(0.55 * square(phase, dt, 0.3) + 0.45 * saw(phase, dt));
  });
}

// Brass: three slightly detuned saws through a filter that opens with the note.
Clip brass(int midi, double length, double velocity) {
  const double hz = midiHz(midi);
  Biquad lp = Biquad::lowpass(800, 1.0);
  double p1 = 0, p2 = 0.3, p3 = 0.6;
  return render(length + 0.25, [=, &lp, &p1, &p2, &p3](double t, size_t) mutable {
    p1 += hz / kSampleRate;
    p2 += hz * 1.004 / kSampleRate;
    p3 += hz * 0.996 / kSampleRate;
    const double dt = hz / kSampleRate;
    const double env = std::min(1.0, t / 0.03) * (t < length ? 1.0 : std::exp(-(t - length) / 0.08));
    lp.retune(Biquad::lowpass(900 + 3500 * std::min(1.0, t / 0.12) * env, 1.0));
    return velocity * env * lp.step((saw(p1, dt) + saw(p2, dt) + saw(p3, dt)) / 3);
  });
}

Clip glock(int midi, double velocity) {
  const double hz = midiHz(midi);
  return render(1.2, [=](double t, size_t) {
    // The bar's inharmonic overtone (2.76) dies first, leaving the bell-like fundamental.
    const double overtone = 0.25 * std::sin(2 * M_PI * hz * 2.76 * t) * std::exp(-t / 0.08);
    return velocity * std::exp(-t / 0.35) * (std::sin(2 * M_PI * hz * t) + overtone);
  });
}

Clip crash(double velocity, std::uint64_t seed) {
  Rng rng(seed);
  Biquad hp = Biquad::highpass(4500, 0.7);
  return render(2.0, [&](double t, size_t) { return velocity * std::exp(-t / 0.6) * hp.step(white(rng)) * 0.9; });
}

void addNote(Clip& track, const Clip& note, double beat, double gain, double pan) {
  mixInto(track, note, beat * kBeat, gain, pan, true);
}

// Reverb over a loop: run two turns and keep the second, so the tail of the end is heard at the
// start exactly as it would be on a second time round.
Clip loopReverb(const Clip& loop, double room, double damping, double wet) {
  Clip twice = loop;
  twice.samples.insert(twice.samples.end(), loop.samples.begin(), loop.samples.end());
  Clip wetClip = reverb(twice, room, damping, wet, 0);
  Clip out = loop;
  const size_t n = loop.frames();
  for (size_t f = 0; f < n; ++f)
    for (int ch = 0; ch < loop.channels; ++ch) out.at(f, ch) = wetClip.at(n + f, ch);
  return out;
}

}  // namespace

Clip kick(double velocity) {
  double phase = 0;
  return render(0.35, [&](double t, size_t) {
    const double hz = 48 + 110 * std::exp(-t / 0.035);
    phase += hz / kSampleRate;
    // The beater's click rises over a millisecond: a step from silence would click on its own.
    const double click = t < 0.004 ? 0.35 * std::sin(M_PI * t / 0.004) : 0.0;
    return velocity * std::min(1.0, t / 0.001) * (std::sin(2 * M_PI * phase) * std::exp(-t / 0.16) + click);
  });
}

Clip snare(double velocity, std::uint64_t seed) {
  Rng rng(seed);
  Biquad bp = Biquad::bandpass(2200, 0.8);
  return render(0.25, [&](double t, size_t) {
    const double tone = std::sin(2 * M_PI * 190 * t) * std::exp(-t / 0.05);
    return velocity * (0.5 * tone + 1.2 * bp.step(white(rng)) * std::exp(-t / 0.07));
  });
}

Clip hat(double length, double velocity, std::uint64_t seed) {
  Rng rng(seed);
  Biquad hp = Biquad::highpass(7500, 0.7);
  return render(length * 3, [&](double t, size_t) { return velocity * hp.step(white(rng)) * std::exp(-t / length); });
}

// A hand drum of the stands: a pitched thump with a slap.
Clip handDrum(double hz, double velocity, std::uint64_t seed) {
  Rng rng(seed);
  Biquad bp = Biquad::bandpass(1200, 1.2);
  double phase = 0;
  return render(0.4, [&](double t, size_t) {
    phase += hz * (1 + 0.3 * std::exp(-t / 0.02)) / kSampleRate;
    return velocity * (std::sin(2 * M_PI * phase) * std::exp(-t / 0.12) + 0.5 * bp.step(white(rng)) * std::exp(-t / 0.015));
  });
}

Clip menuTheme() {
  const double bars = 8, seconds = bars * 4 * kBeat;
  Clip mix = Clip::silence(seconds, 2);
  // D A Bm G | D A G A, as chord roots and triads.
  const int roots[8] = {38, 33, 35, 31, 38, 33, 31, 33};
  const int triads[8][3] = {{62, 66, 69}, {61, 64, 69}, {62, 66, 71}, {62, 67, 71},
                            {62, 66, 69}, {61, 64, 69}, {62, 67, 71}, {61, 64, 69}};
  for (int bar = 0; bar < 8; ++bar) {
    const double b0 = bar * 4;
    // Bass: root on the beat, octave on the off-beats, a push into the next bar.
    const double bassBeats[] = {0, 0.5, 1.5, 2, 2.5, 3.5};
    const int bassOct[] = {0, 12, 12, 0, 12, 0};
    for (int i = 0; i < 6; ++i) addNote(mix, bass(roots[bar] + bassOct[i], 0.42, 0.55), b0 + bassBeats[i], 1.0, 0);
    // Chords on every off-beat: the bounce of the theme.
    for (int beat = 0; beat < 4; ++beat)
      for (int k = 0; k < 3; ++k) addNote(mix, pluck(triads[bar][k], 0.2, 0.16), b0 + beat + 0.5, 1.0, -0.35 + 0.35 * k);
    // Drums.
    for (double beat : {0.0, 2.0, 2.75}) addNote(mix, kick(0.9), b0 + beat, 1.0, 0);
    for (double beat : {1.0, 3.0}) addNote(mix, snare(0.45, 1000 + bar * 10 + static_cast<int>(beat)), b0 + beat, 1.0, 0.1);
    if (bar == 7) {
      // A fill into the top of the loop: the theme runs into its own first beat at full strength.
      for (int k = 0; k < 6; ++k) addNote(mix, snare(0.3 + 0.05 * k, 1500 + k), b0 + 3.25 + k * 0.125, 1.0, -0.2 + 0.08 * k);
      for (double beat : {3.5, 3.75}) addNote(mix, kick(0.8), b0 + beat, 1.0, 0);
    }
    for (int e = 0; e < 8; ++e) {
      const bool open = e == 7 && bar % 2 == 1;
      addNote(mix, hat(open ? 0.12 : 0.03, e % 2 ? 0.1 : 0.14, 2000 + bar * 8 + e), b0 + e * 0.5, 1.0, 0.4);
    }
  }
  // The tune, two bars to a phrase: (bar-relative beat, length in beats, note).
  const struct {
    double beat, length;
    int note;
  } tune[] = {
      {0, 0.5, 69},  {0.5, 0.5, 74},  {1, 1, 78},    {2, 0.5, 76},  {2.5, 0.5, 74}, {3, 1, 76},
      {4, 1, 73},    {5, 0.5, 76},    {5.5, 2.5, 81},
      {8, 0.5, 71},  {8.5, 0.5, 74},  {9, 1, 78},    {10, 0.5, 76}, {10.5, 0.5, 74}, {11, 1, 71},
      {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 2, 67},
      {16, 0.5, 69}, {16.5, 0.5, 74}, {17, 1, 78},   {18, 1, 81},   {19, 1, 78},
      {20, 0.5, 76}, {20.5, 0.5, 78}, {21, 1, 76},   {22, 2, 73},
      {24, 0.5, 71}, {24.5, 0.5, 74}, {25, 1, 79},   {26, 1, 78},   {27, 1, 76},
      {28, 1, 76},   {29, 1, 73},     {30, 1, 69},
  };
  for (const auto& n : tune) {
    const Clip note = lead(n.note, n.length * kBeat * 0.92, 0.3);
    addNote(mix, note, n.beat, 1.0, -0.1);
    // A dotted-eighth echo, to the other side.
    addNote(mix, note, n.beat + 0.75, 0.3, 0.6);
  }
  Clip out = loopReverb(mix, 0.55, 0.5, 0.22);
  normalise(out, -3.0);
  return out;
}

Clip winSting() {
  Clip mix = Clip::silence(3.6, 2);
  // Pickup triplet, then the held chord.
  const int pickup[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) mixInto(mix, brass(pickup[i], 0.12, 0.5), i * 0.13, 1.0, -0.2 + 0.2 * i);
  for (int n : {72, 76, 79, 84}) mixInto(mix, brass(n, 1.5, 0.35), 0.42, 1.0, (n - 78) / 12.0);
  mixInto(mix, kick(1.0), 0.42, 0.8, 0);
  mixInto(mix, crash(0.5, 9), 0.42, 1.0, 0.3);
  // Sparkle: a glockenspiel run over the chord.
  const int run[] = {84, 88, 91, 96, 91, 96};
  for (int i = 0; i < 6; ++i) mixInto(mix, glock(run[i], 0.25), 0.5 + i * 0.09, 1.0, 0.5 - 0.2 * i);
  Clip out = reverb(mix, 0.6, 0.4, 0.25, 0.6);
  fadeOut(out, 0.5);
  normalise(out, -1.5);
  return out;
}

Clip lossSting() {
  Clip mix = Clip::silence(3.3, 2);
  // The sad trombone: four falling notes, the last one long, with a wobble.
  const int notes[] = {58, 57, 56, 55};
  double t = 0.05;
  for (int i = 0; i < 4; ++i) {
    const double length = i < 3 ? 0.42 : 1.5;
    const double hz = midiHz(notes[i]);
    Biquad lp = Biquad::lowpass(600, 1.2);
    double phase = 0;
    Clip note = render(length + 0.15, [&](double s, size_t) {
      const double wobble = i == 3 && s > 0.3 ? 0.03 * std::sin(2 * M_PI * 6 * s) : 0;
      phase += hz * (1 + wobble) / kSampleRate;
      const double env = std::min(1.0, s / 0.04) * (s < length ? 1.0 : std::exp(-(s - length) / 0.06));
      // The "wah": the filter opens after the attack and closes again.
      const double open = std::sin(M_PI * std::min(1.0, s / std::min(length, 0.5)));
      lp.retune(Biquad::lowpass(500 + 1600 * open, 1.4));
      return 0.6 * env * lp.step(saw(phase, hz / kSampleRate));
    });
    mixInto(mix, note, t, 1.0, 0);
    t += i < 3 ? 0.47 : 0;
  }
  Clip out = reverb(mix, 0.5, 0.5, 0.2, 0.4);
  fadeOut(out, 0.3);
  normalise(out, -2.0);
  return out;
}

}  // namespace assetgen
