// The recipe of every clip: what it is made of and how loud it is, and the job list.
#include "Sounds.h"

#include "Audio.h"
#include "Crowd.h"
#include "Music.h"
#include "Voice.h"

#include <algorithm>

namespace assetgen {

namespace {

// ---- Short effects -----------------------------------------------------------------------------

Clip buttonClick() {
  // A fixed seed gives the same noise, and so the same clip, on every run.
  Rng rng(0);
  Biquad bp = Biquad::bandpass(3200, 1.5);
  Clip c = Clip::silence(0.07);
  for (size_t i = 0; i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A soft "tock": a quick high blip over a lower body, both gone within a few milliseconds.
    const double blip = std::sin(2 * M_PI * 1850 * t) * std::exp(-t / 0.006);
    const double body = std::sin(2 * M_PI * 880 * t) * std::exp(-t / 0.012);
    const double tick = bp.step(white(rng)) * std::exp(-t / 0.0015);
    // These gains only balance the three parts against one another; the overall level is set at
    // the end.
    c.samples[i] = static_cast<float>(0.45 * blip + 0.35 * body + 0.5 * tick);
  }
  fadeOut(c, 0.02);
  normalise(c, -8.0);
  return c;
}

Clip ballHit() {
  Rng rng(1);
  Biquad crack = Biquad::bandpass(4200, 0.9);
  // Modes of a willow blade struck by a hard ball: a sharp wooden knock with a short ring.
  const struct {
    // Frequency, seconds to fall to about 37 percent, and share of the mix. Higher modes die
    // sooner: 50 ms at 430 Hz but 12 ms at 3420 Hz.
    double hz, decay, gain;
  } modes[] = {{430, 0.05, 0.5}, {1060, 0.04, 1.0}, {1650, 0.03, 0.7}, {2380, 0.02, 0.45}, {3420, 0.012, 0.3}};
  Clip dry = Clip::silence(0.3);
  for (size_t i = 0; i < dry.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = crack.step(white(rng)) * std::exp(-t / 0.0025) * 1.6;
    for (const auto& m : modes) s += m.gain * std::sin(2 * M_PI * m.hz * t) * std::exp(-t / m.decay);
    // A ramp of 0.3 ms, about 14 frames, keeps the noise from starting with a jump.
    dry.samples[i] = static_cast<float>(s * std::min(1.0, t / 0.0003));
  }
  Clip c = reverb(dry, 0.45, 0.5, 0.12, 0.25);
  // Fading after the reverb takes the echoes down with the knock.
  fadeOut(c, 0.12);
  normalise(c, -1.0);
  return c;
}

Clip splash() {
  Rng rng(23);
  Clip c = Clip::silence(1.3);
  Biquad lp = Biquad::lowpass(3000, 0.7);
  for (size_t i = 0; i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The splash starts bright and dulls quickly: the cutoff is 5900 Hz at first, about 2740 Hz
    // after 0.12 s, and settles towards 900 Hz.
    lp.retune(Biquad::lowpass(900 + 5000 * std::exp(-t / 0.12), 0.7));
    const double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.22);
    c.samples[i] = static_cast<float>(lp.step(white(rng)) * env);
  }
  // Bubbles: little rising chirps as the water settles.
  for (int b = 0; b < 40; ++b) {
    // All draws come from one stream, so adding or reordering any of them changes every bubble
    // after it.
    const double start = rng.range(0.05, 0.9), dur = rng.range(0.02, 0.06);
    // Later bubbles are quieter; one starting at 0.4 s has about 37 percent of the strength it
    // would have at the start.
    const double f0 = rng.range(450, 1300), amp = rng.range(0.1, 0.3) * std::exp(-start / 0.4);
    Clip bubble = Clip::silence(dur);
    double phase = 0;
    for (size_t i = 0; i < bubble.frames(); ++i) {
      const double x = static_cast<double>(i) / bubble.frames();
      // The phase is summed in cycles, frame by frame, so the pitch can rise without a break in
      // the wave. A bubble starting at 500 Hz ends near 900 Hz.
      phase += f0 * (1 + 0.8 * x) / kSampleRate;
      // The half sine is zero at both ends, so a bubble neither starts nor stops with a click.
      bubble.samples[i] = static_cast<float>(std::sin(2 * M_PI * phase) * std::sin(M_PI * x) * amp);
    }
    mixInto(c, bubble, start, 1.0);
  }
  fadeOut(c, 0.3);
  normalise(c, -2.0);
  return toStereo(c);
}

Clip rocket() {
  Rng rng(24);
  Clip c = Clip::silence(2.4, 2);
  // The whoosh: noise through a band that climbs as the rocket goes up.
  Biquad band = Biquad::bandpass(700, 2.0);
  for (size_t i = 0; i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The whoosh stops at 1.25 s, exactly where the boom is mixed in.
    if (t > 1.25) break;
    // The centre climbs in a straight line from 700 Hz to 3900 Hz and passes 2300 Hz halfway.
    band.retune(Biquad::bandpass(700 + 3200 * t / 1.25, 2.0));
    // Three factors: a rise over 0.1 s, steady growth from 0.4 to 1, and a fall to zero over the
    // last 0.1 s. At 1.2 s the last factor is 0.5.
    const double env = std::min(1.0, t / 0.1) * (0.4 + 0.6 * t / 1.25) * (t > 1.15 ? (1.25 - t) / 0.1 : 1);
    const double pan = -0.6 + t;
    const double s = band.step(white(rng)) * env * 1.5;
    // The sound moves from left to right as pan goes from -0.6 to 0.65. At the start the left gain
    // is 1.12 and the right 0.28; at pan 0 both are 0.7.
    c.at(i, 0) += static_cast<float>(s * (1 - pan) / 2 * 1.4);
    c.at(i, 1) += static_cast<float>(s * (1 + pan) / 2 * 1.4);
  }
  // The burst: a low boom and a crackle of sparks.
  Clip boom = Clip::silence(0.8);
  double phase = 0;
  Biquad lp = Biquad::lowpass(900);
  for (size_t i = 0; i < boom.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The boom drops from 115 Hz towards 55 Hz, most of it within the first tenth of a second.
    phase += (55 + 60 * std::exp(-t / 0.05)) / kSampleRate;
    boom.samples[i] = static_cast<float>((std::sin(2 * M_PI * phase) + lp.step(white(rng)) * 0.8) * std::exp(-t / 0.18));
  }
  mixInto(c, boom, 1.25, 1.0, 0.3);
  for (int k = 0; k < 60; ++k) {
    // Multiplying two draws crowds the sparks towards the start of the burst; none begins later
    // than 2.2 s, within the 2.4 s clip.
    const double at = 1.3 + rng.range(0, 0.9) * rng.range(0.3, 1.0);
    Clip spark = Clip::silence(0.006);
    // A new filter for each spark, so nothing rings over from the one before.
    Biquad hp = Biquad::highpass(3000);
    for (float& s : spark.samples) s = static_cast<float>(hp.step(white(rng)) * 0.7);
    // Sparks weaken with their start time: at 1.8 s they have about 37 percent of their first
    // strength.
    mixInto(c, spark, at, rng.range(0.2, 0.6) * std::exp(-(at - 1.3) / 0.5), rng.range(-0.8, 0.8));
  }
  Clip out = reverb(c, 0.7, 0.4, 0.25, 0.4);
  fadeOut(out, 0.4);
  normalise(out, -1.5);
  return out;
}

Clip powerUpLost() {
  Clip c = Clip::silence(0.9);
  double phase = 0;
  Biquad lp = Biquad::lowpass(2500);
  for (size_t i = 0; i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Runs from 0 to 1 over the clip and drives both pitch and level. The tone falls three
    // octaves, from 880 Hz through about 311 Hz halfway to 110 Hz, with a wobble of 4 percent
    // either way.
    const double x = t / 0.9;
    // Power draining away: a falling tone with a quick wobble.
    const double hz = 880 * std::pow(2.0, -3.0 * x) * (1 + 0.04 * std::sin(2 * M_PI * 14 * t));
    // Summed step by step because the pitch changes all the time; multiplying the current pitch by
    // t would bend the fall.
    phase += hz / kSampleRate;
    const double env = std::min(1.0, t / 0.01) * (1 - x);
    c.samples[i] = static_cast<float>(lp.step(square(phase, hz / kSampleRate, 0.4)) * env * 0.5);
  }
  Clip out = reverb(c, 0.3, 0.5, 0.12, 0.2);
  fadeOut(out, 0.15);
  normalise(out, -3.0);
  return out;
}

// ---- The crowd ---------------------------------------------------------------------------------

constexpr double kBedSeconds = 16;  // the crowd bed's loop; its swells repeat every 16 s

Clip crowdBed() {
  const double overlap = 2;
  CrowdParams p;
  // Renders 18 s for a loop of 16, so makeLoop has two more seconds with which to join the end to
  // the start.
  p.seconds = kBedSeconds + overlap;
  p.voices = 56;
  p.seed = 4;
  // Slow swells whose periods divide the loop, so the seam falls mid-swell as anywhere else.
  p.intensity = [](double t) {
    // One and three whole cycles fit in 16 s, so the level at t equals the level at t + 16. It
    // stays between 0.22 and 0.78.
    return 0.5 + 0.18 * std::sin(2 * M_PI * t / kBedSeconds) + 0.1 * std::sin(2 * M_PI * t / (kBedSeconds / 3) + 1);
  };
  Clip bed = crowdVoices(p);
  // Clapping swells to 0.37 in the first half of each 16 s and rests at 0.12 in the second.
  auto clapping = [](double t) { return 0.12 + 0.25 * std::max(0.0, std::sin(2 * M_PI * t / kBedSeconds)); };
  Clip claps = applause(p.seconds, 14, clapping, 44);
  mixInto(bed, claps, 0, 0.5);
  Clip wet = reverb(bed, 0.8, 0.5, 0.3, 0);
  // Done after the reverb, so the echoes are part of the join, and before the drums, whose times
  // count from the start of the finished loop.
  makeLoop(wet, overlap, true);
  // Distant hand drums in the stands, at 120 a minute so the rhythm also repeats with the loop.
  const double beat = 0.5;
  // Hit times in beats within a bar of four.
  const double pattern[] = {0, 0.75, 1.5, 2, 3, 3.5};
  // A bar lasts 2 s, so eight bars fill the loop exactly.
  for (int bar = 0; bar < static_cast<int>(kBedSeconds / (4 * beat)); ++bar)
    for (int k = 0; k < 6; ++k) {
      // The second hit of the third bar, for example, is at (8 + 0.75) * 0.5 = 4.375 s.
      const double at = (bar * 4 + pattern[k]) * beat;
      // Hits 0 and 3, on beats 0 and 2, use the lower, louder drum. Each of the 48 hits gets its
      // own seed, so no two share their noise.
      mixInto(wet, handDrum(k % 3 == 0 ? 95 : 140, 0.5, 4400 + bar * 6 + k), at, k % 3 == 0 ? 0.09 : 0.06, -0.5, true);
    }
  normalise(wet, -6.0);
  return wet;
}

Clip crowdSwell(double seconds, double peakAt, double excitement, int applauders, int whistlers, std::uint64_t seed) {
  CrowdParams p;
  p.seconds = seconds;
  p.voices = 60;
  p.excitement = excitement;
  p.seed = seed;
  p.intensity = [=](double t) {
    // Rises from 0.2 to 1 at peakAt, then falls evenly back to 0.2 at the end. For a 3.6 s clip
    // peaking at 2.4 s it is about 0.48 at 1.2 s and 0.6 at 3 s. peakAt must lie before the end,
    // or the fall divides by zero.
    return t < peakAt ? 0.2 + 0.8 * std::pow(t / peakAt, 1.5) : std::max(0.0, 1 - 0.8 * (t - peakAt) / (seconds - peakAt));
  };
  Clip c = crowdVoices(p);
  if (applauders > 0) {
    // The applause follows the same curve but runs a little ahead, capped at 1, so it stays full
    // for a while around the peak. Its seed differs from that of the voices, as does the one for
    // the whistles.
    Clip a = applause(seconds, applauders, [=](double t) { return std::min(1.0, p.intensity(t) * 1.2); }, seed + 1);
    mixInto(c, a, 0, 0.8);
  }
  if (whistlers > 0) mixInto(c, whistles(seconds, whistlers, seed + 2), 0, 0.6);
  Clip out = reverb(c, 0.8, 0.5, 0.3, 0.8);
  fadeIn(out, 0.15);
  fadeOut(out, 0.8);
  normalise(out, -2.0);
  return out;
}

// ---- Voices ------------------------------------------------------------------------------------

// A spoken line placed in the stadium: trimmed, a touch of presence, a little reverb.
bool voicedLine(const std::string& line, const VoiceStyle& style, double room, double wet, Clip* out,
                std::string* why) {
  Clip raw;
  // On failure out is left as it was and the reason comes from speak.
  if (!speak(line, style, &raw, why)) return false;
  Biquad hp = Biquad::highpass(90), presence = Biquad::peak(3000, 0.9, 3.0);
  // One pair of filters runs over the samples in order, which suits a voice of a single channel.
  // Rumble is cut before the range around 3000 Hz is lifted.
  for (float& s : raw.samples) s = static_cast<float>(presence.step(hp.step(s)));
  // A lead of 30 ms keeps the first consonant off the very start of the clip.
  Clip padded = Clip::silence(0.03);
  padded.samples.insert(padded.samples.end(), raw.samples.begin(), raw.samples.end());
  Clip c = reverb(padded, room, 0.75, wet, 0.5);
  fadeOut(c, 0.3);
  normalise(c, -1.5);
  *out = c;
  return true;
}

bool writeClip(const std::string& path, const Clip& c, std::string* why) { return writeOgg(path, c, why); }

// A catch: the crowd goes up and the commentator calls it.
bool catchSound(const std::string& path, const char* line, std::uint64_t seed, std::string* why) {
  Clip voice;
  if (!voicedLine(line, kCommentator, 0.3, 0.15, &voice, why)) return false;
  // The crowd lasts at least 2.6 s and outlives the call: a voice of 2 s gives 2.8 s, and since
  // the voice enters at 0.2 s, 0.6 s of crowd remains after it.
  Clip mix = crowdSwell(std::max(2.6, voice.seconds() + 0.8), 0.5, 1.0, 30, 2, seed);
  mixInto(mix, voice, 0.2, 1.4, 0);
  // Both parts already had their level set, but their sum can go above it, so the mix is levelled
  // again.
  normalise(mix, -1.5);
  return writeClip(path, mix, why);
}

// Indexing by the enum value works because the catalogue asserts that its rows follow the enum
// order.
std::string lineOf(SOUND_CLIP id) { return std::string(kClipInfos[static_cast<int>(id)].what); }

}  // namespace

bool voiceAvailable(std::string* why) {
  std::string path;
  // Only looks for the program and does not try to speak; the path found is dropped.
  if (findVoiceProgram(&path)) return true;
  *why = "espeak-ng is missing (package espeak-ng); it voices the commentary";
  return false;
}

// Builds the list without making any sound; a clip is synthesised when its job is called. There
// are 29 jobs: 12 synthesised clips, 15 voiced ones and the two catch sounds. The last field is
// true for jobs that need the voice program.
std::vector<SoundJob> soundJobs() {
  auto path = [](SOUND_CLIP id) { return "SOUNDS/" + std::string(enumName(id)) + ".ogg"; };
  using Make = std::function<bool(const std::string&, std::string*)>;
  std::vector<SoundJob> jobs;
  auto synth = [&](SOUND_CLIP id, Make make) { jobs.push_back({path(id), make, false}); };
  synth(SOUND_CLIP::BUTTON_CLICK, [](const std::string& p, std::string* w) { return writeClip(p, buttonClick(), w); });
  synth(SOUND_CLIP::BALL_HIT, [](const std::string& p, std::string* w) { return writeClip(p, ballHit(), w); });
  // The roar peaks early, at 0.6 s, as a reaction; the medium swell below builds for 2.4 s, with
  // little excitement and no whistles.
  synth(SOUND_CLIP::CROWD_HIGH,
        [](const std::string& p, std::string* w) { return writeClip(p, crowdSwell(4.5, 0.6, 0.9, 40, 3, 2), w); });
  synth(SOUND_CLIP::CROWD_MEDIUM,
        [](const std::string& p, std::string* w) { return writeClip(p, crowdSwell(3.6, 2.4, 0.25, 8, 0, 3), w); });
  synth(SOUND_CLIP::INGAME_CROWD_MUSIC, [](const std::string& p, std::string* w) { return writeClip(p, crowdBed(), w); });
  synth(SOUND_CLIP::MAIN_MENU, [](const std::string& p, std::string* w) { return writeClip(p, menuTheme(), w); });
  synth(SOUND_CLIP::YOU_WIN, [](const std::string& p, std::string* w) { return writeClip(p, winSting(), w); });
  synth(SOUND_CLIP::YOU_LOST, [](const std::string& p, std::string* w) { return writeClip(p, lossSting(), w); });
  synth(SOUND_CLIP::SPLASH_SOUND, [](const std::string& p, std::string* w) { return writeClip(p, splash(), w); });
  synth(SOUND_CLIP::ROCKET_SOUND, [](const std::string& p, std::string* w) { return writeClip(p, rocket(), w); });
  synth(SOUND_CLIP::YOUWIN_CROWD,
        [](const std::string& p, std::string* w) { return writeClip(p, crowdSwell(6.5, 0.9, 1.0, 70, 6, 25), w); });
  synth(SOUND_CLIP::POWERUP_LOST, [](const std::string& p, std::string* w) { return writeClip(p, powerUpLost(), w); });

  // Voiced clips: the umpire's calls, and the commentator's lines as the catalogue gives them.
  struct VoicedRow {
    SOUND_CLIP id;
    bool umpire;
  };
  static constexpr VoicedRow kVoiced[] = {
      {SOUND_CLIP::UMPIRE_FOUR, true},          {SOUND_CLIP::COMMENTARY_UMPIRE_OUT, true},
      {SOUND_CLIP::UMPIRE_SIX, true},           {SOUND_CLIP::COMMENTARY_INTRO, false},
      {SOUND_CLIP::COMMENTARY_FOUR_ONE, false}, {SOUND_CLIP::COMMENTARY_FOUR_TWO, false},
      {SOUND_CLIP::COMMENTARY_FOUR_THREE, false}, {SOUND_CLIP::COMMENTARY_FOUR_FOUR, false},
      {SOUND_CLIP::COMMENTARY_SIX_ONE, false},  {SOUND_CLIP::COMMENTARY_SIX_TWO, false},
      {SOUND_CLIP::COMMENTARY_SIX_THREE, false}, {SOUND_CLIP::COMMENTARY_SIX_FOUR, false},
      {SOUND_CLIP::COMMENTARY_CATCHOUT, false}, {SOUND_CLIP::COMMENTARY_OUT_ONE, false},
      {SOUND_CLIP::COMMENTARY_OUT_TWO, false},
  };
  for (const VoicedRow& row : kVoiced) {
    // The spoken words are the catalogue's text for the clip, so editing that text changes what is
    // said.
    const std::string line = lineOf(row.id);
    const bool umpire = row.umpire;
    // The line and the flag are captured by value, since the job runs after this loop has ended.
    jobs.push_back({path(row.id), [line, umpire](const std::string& file, std::string* why) {
                      Clip c;
                      // The file is written only if the voice succeeded. The umpire gets more
                      // reverb than the commentator.
                      return voicedLine(line, umpire ? kUmpire : kCommentator, umpire ? 0.45 : 0.3,
                                        umpire ? 0.24 : 0.15, &c, why) &&
                             writeClip(file, c, why);
                    },
                    true});
  }
  // The words are given here because the catalogue's text for a catch describes the whole mix,
  // crowd included, and would be read out as it stands.
  jobs.push_back({std::string(kCatchSounds[0].path) + ".ogg",
                  [](const std::string& p, std::string* w) { return catchSound(p, "Caught!", 60, w); }, true});
  jobs.push_back({std::string(kCatchSounds[1].path) + ".ogg",
                  [](const std::string& p, std::string* w) { return catchSound(p, "Caught and bowled!", 61, w); },
                  true});
  return jobs;
}

}  // namespace assetgen
