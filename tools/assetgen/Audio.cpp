/*
 * Builds and shapes interleaved float clips in memory, and converts them to and from file formats.
 * Oscillators, noise and filters give one sample per call, with the caller keeping the phase or
 * filter object between calls; the clip functions walk a whole buffer, in place or into a new
 * clip. Times in seconds become frames through kSampleRate, so audio read at another rate has to
 * go through resample first. The writers build the complete file in memory before handing it to
 * writeBytes.
 */
#include "Audio.h"

#include "Files.h"
#include "SoundCatalogue.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace assetgen {

Clip Clip::silence(double seconds, int channels) {
  Clip c;
  c.channels = channels;
  c.samples.assign(static_cast<size_t>(std::lround(seconds * kSampleRate)) * channels, 0.0f);
  return c;
}

double Clip::seconds() const { return static_cast<double>(frames()) / kSampleRate; }

// Without wrap, frames that fall before the start or past the end of dst are dropped; dst keeps
// its length. A source with a different channel count is read from channel 0.
void mixInto(Clip& dst, const Clip& src, double atSeconds, double gain, double pan, bool wrap) {
  const long start = std::lround(atSeconds * kSampleRate);
  const long n = static_cast<long>(dst.frames());
  // Constant-power pan.
  const double a = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
  // The root of two puts a centred sound at unit gain: pan 0 is 45 degrees and 0.707 * 1.414 = 1
  // on both sides. Hard left gives 1.414 and 0.
  const double gl = std::cos(a) * std::sqrt(2.0), gr = std::sin(a) * std::sqrt(2.0);
  for (size_t f = 0; f < src.frames(); ++f) {
    long i = start + static_cast<long>(f);
    // The remainder keeps the sign of i, so a start before zero needs the second step: with n =
    // 10, -3 stays -3 and then becomes 7.
    if (wrap) i = ((i % n) + n) % n;
    if (i < 0 || i >= n) continue;
    for (int ch = 0; ch < dst.channels; ++ch) {
      const float s = src.at(f, src.channels == dst.channels ? ch : 0);
      const double g = dst.channels == 2 && src.channels == 1 ? (ch == 0 ? gl : gr) : 1.0;
      dst.at(static_cast<size_t>(i), ch) += static_cast<float>(s * gain * g);
    }
  }
}

// One gain for all channels keeps the stereo balance. peakDb is signed: -6 asks for a peak of
// 0.501, so a clip peaking at 0.25 is scaled by about 2.
void normalise(Clip& c, double peakDb) {
  float peak = 0;
  for (float s : c.samples) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  const float g = static_cast<float>(dbToGain(peakDb) / peak);
  for (float& s : c.samples) s *= g;
}

void fadeIn(Clip& c, double seconds) {
  const size_t n = std::min(c.frames(), static_cast<size_t>(seconds * kSampleRate));
  for (size_t f = 0; f < n; ++f)
    for (int ch = 0; ch < c.channels; ++ch) c.at(f, ch) *= static_cast<float>(f) / n;
}

// Counts back from the end, so the last frame becomes exactly zero. Squaring the gain makes it
// 0.25 halfway through, not 0.5.
void fadeOut(Clip& c, double seconds) {
  const size_t total = c.frames();
  const size_t n = std::min(total, static_cast<size_t>(seconds * kSampleRate));
  for (size_t k = 0; k < n; ++k) {
    const size_t f = total - 1 - k;
    const double g = static_cast<double>(k) / n;
    for (int ch = 0; ch < c.channels; ++ch) c.at(f, ch) *= static_cast<float>(g * g);
  }
}

// With 1000 frames and a fade of 100, keep is 900: frames 900 to 999 fade out over frames 0 to 99.
// Frame 0 becomes the old frame 900, which follows on from 899, the new last frame.
void makeLoop(Clip& c, double seconds, bool equalPower) {
  const size_t n = c.frames();
  // At most half the clip, so the tail being read can't overlap the start being rewritten.
  const size_t f = std::min(n / 2, static_cast<size_t>(seconds * kSampleRate));
  const size_t keep = n - f;
  for (size_t i = 0; i < f; ++i) {
    const double w = static_cast<double>(i) / f;
    // Square roots keep the summed power at 1 for unrelated signals; linear weights keep the
    // summed amplitude at 1 for signals that line up.
    const double gin = equalPower ? std::sqrt(w) : w, gout = equalPower ? std::sqrt(1 - w) : 1 - w;
    for (int ch = 0; ch < c.channels; ++ch)
      c.at(i, ch) = static_cast<float>(c.at(i, ch) * gin + c.at(keep + i, ch) * gout);
  }
  c.samples.resize(keep * c.channels);
}

Clip toStereo(const Clip& mono, double pan) {
  Clip out = Clip::silence(mono.seconds(), 2);
  out.samples.resize(mono.frames() * 2);
  mixInto(out, mono, 0, 1.0, pan);
  return out;
}

namespace {

// A delay line with feedback; its delay is buf.size(), which must not be zero. store lowpasses
// what is fed back, so the repeats lose more treble as damp rises.
struct Comb {
  std::vector<float> buf;
  size_t i = 0;
  float store = 0;
  float process(float x, float feedback, float damp) {
    const float y = buf[i];
    store = y * (1 - damp) + store * damp;
    buf[i] = x + store * feedback;
    if (++i >= buf.size()) i = 0;
    return y;
  }
};

struct Allpass {
  std::vector<float> buf;
  size_t i = 0;
  float process(float x) {
    const float b = buf[i];
    const float y = -x + b;
    buf[i] = x + b * 0.5f;
    if (++i >= buf.size()) i = 0;
    return y;
  }
};

}  // namespace

// Each channel sums eight combs running side by side and sends the sum through four allpasses in
// turn. The output is tailSeconds longer than the input; silence is fed in there while the echoes
// ring out.
Clip reverb(const Clip& dry, double roomSize, double damping, double wet, double tailSeconds) {
  // Freeverb's tunings (at 44.1 kHz); the right channel is spread by 23 samples.
  static constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr int kAllpasses[4] = {556, 441, 341, 225};
  const int channels = dry.channels;
  Clip out = Clip::silence(dry.seconds() + tailSeconds, channels);
  // A roomSize of 0 to 1 gives 0.7 to 0.98. Feedback has to stay below 1, or the echoes would not
  // die away.
  const float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
  const float damp = static_cast<float>(damping * 0.4);
  for (int ch = 0; ch < channels; ++ch) {
    const int spread = ch == 0 ? 0 : 23;
    Comb combs[8];
    Allpass alls[4];
    // The same room at any rate: delays scale with it.
    auto delay = [&](int samples) { return static_cast<size_t>(std::lround((samples + spread) * kSampleRate / 44100.0)); };
    // At a rate of 48000, for example, the first comb's 1116 samples would become 1215.
    for (int k = 0; k < 8; ++k) combs[k].buf.assign(delay(kCombs[k]), 0.0f);
    for (int k = 0; k < 4; ++k) alls[k].buf.assign(delay(kAllpasses[k]), 0.0f);
    for (size_t f = 0; f < out.frames(); ++f) {
      const float x = f < dry.frames() ? dry.at(f, ch) : 0.0f;
      const float in = x * 0.015f;
      float acc = 0;
      for (Comb& cb : combs) acc += cb.process(in, feedback, damp);
      for (Allpass& ap : alls) acc = ap.process(acc);
      out.at(f, ch) = static_cast<float>(x * (1 - wet * 0.5) + acc * wet * 3.0);
    }
  }
  return out;
}

// Each output frame is a weighted sum of up to 32 input frames around its source position t. A
// Clip carries no rate, so seconds() fits the result when toRate is kSampleRate.
Clip resample(const Clip& in, int fromRate, int toRate) {
  const double ratio = static_cast<double>(toRate) / fromRate;
  // Going down in rate, the cutoff drops to the new band limit to hold back aliasing: 48000 to
  // 24000 gives 0.5. Going up, it stays at 1.
  const double cutoff = std::min(1.0, ratio);
  const int taps = 16;
  Clip out;
  out.channels = in.channels;
  const size_t frames = static_cast<size_t>(std::floor(in.frames() * ratio));
  out.samples.assign(frames * in.channels, 0.0f);
  const long n = static_cast<long>(in.frames());
  for (size_t o = 0; o < frames; ++o) {
    const double t = o / ratio;
    const long centre = static_cast<long>(std::floor(t));
    for (int ch = 0; ch < in.channels; ++ch) {
      double acc = 0;
      for (long k = centre - taps + 1; k <= centre + taps; ++k) {
        if (k < 0 || k >= n) continue;
        const double x = (t - k) * cutoff;
        const double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
        const double w = 0.5 + 0.5 * std::cos(M_PI * (t - k) / taps);  // Hann window
        acc += in.at(static_cast<size_t>(k), ch) * sinc * w * cutoff;
      }
      out.at(o, ch) = static_cast<float>(acc);
    }
  }
  return out;
}

// Dividing by a0 here spares step() that work. The b terms add up to 1 + a1 + a2, so a constant
// signal passes at gain 1.
Biquad Biquad::lowpass(double hz, double q) {
  const double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), a = std::sin(w) / (2 * q);
  const double a0 = 1 + a;
  Biquad b;
  b.b0 = (1 - c) / 2 / a0;
  b.b1 = (1 - c) / a0;
  b.b2 = (1 - c) / 2 / a0;
  b.a1 = -2 * c / a0;
  b.a2 = (1 - a) / a0;
  return b;
}

Biquad Biquad::highpass(double hz, double q) {
  const double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), a = std::sin(w) / (2 * q);
  const double a0 = 1 + a;
  Biquad b;
  b.b0 = (1 + c) / 2 / a0;
  b.b1 = -(1 + c) / a0;
  b.b2 = (1 + c) / 2 / a0;
  b.a1 = -2 * c / a0;
  b.a2 = (1 - a) / a0;
  return b;
}

Biquad Biquad::bandpass(double hz, double q) {
  const double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), a = std::sin(w) / (2 * q);
  const double a0 = 1 + a;
  Biquad b;
  b.b0 = a / a0;
  b.b1 = 0;
  b.b2 = -a / a0;
  b.a1 = -2 * c / a0;
  b.a2 = (1 - a) / a0;
  return b;
}

// A is the square root of the wanted gain, hence 40 and not 20: the centre gets A squared, so 6 dB
// gives 1.41 * 1.41, about 2.
Biquad Biquad::peak(double hz, double q, double gainDb) {
  const double A = std::pow(10.0, gainDb / 40);
  const double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), a = std::sin(w) / (2 * q);
  const double a0 = 1 + a / A;
  Biquad b;
  b.b0 = (1 + a * A) / a0;
  b.b1 = -2 * c / a0;
  b.b2 = (1 - a * A) / a0;
  b.a1 = -2 * c / a0;
  b.a2 = (1 - a / A) / a0;
  return b;
}

OnePole OnePole::lowpass(double hz) {
  OnePole p;
  p.a = 1 - std::exp(-2 * M_PI * hz / kSampleRate);
  return p;
}

// Sums leaky integrators with different decay times, the slow ones adding lows. State carries over
// between calls, so use one object per continuous stream.
double PinkNoise::next() {
  const double w = white(rng_);
  b0_ = 0.99886 * b0_ + w * 0.0555179;
  b1_ = 0.99332 * b1_ + w * 0.0750759;
  b2_ = 0.96900 * b2_ + w * 0.1538520;
  b3_ = 0.86650 * b3_ + w * 0.3104856;
  b4_ = 0.55000 * b4_ + w * 0.5329522;
  b5_ = -0.7616 * b5_ - w * 0.0168980;
  const double out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
  // Set after the sum, so the sum uses the white sample of the previous call.
  b6_ = w * 0.115926;
  return out * 0.11;
}

// Correction around a jump at phase 0, for t from 0 up to 1 and a phase step of dt. It climbs from
// 0 towards 1 in the last step before the jump and returns from -1 to 0 in the first step after
// it. With dt = 0.01 and t = 0.005 it gives -0.25, which turns a raw saw value of -0.99 into
// -0.74.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double saw(double phase, double dt) {
  const double t = phase - std::floor(phase);
  return 2 * t - 1 - polyBlep(t, dt);
}

// There are two jumps per cycle, up at 0 and down at width. t2 shifts the phase so that the
// falling edge lands on 0, where polyBlep can smooth it with the opposite sign.
double square(double phase, double dt, double width) {
  const double t = phase - std::floor(phase);
  double v = t < width ? 1.0 : -1.0;
  v += polyBlep(t, dt);
  const double t2 = t + (1 - width) - std::floor(t + (1 - width));
  v -= polyBlep(t2, dt);
  return v;
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

namespace {

void put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
void put32(std::vector<unsigned char>& b, unsigned v) {
  put16(b, v & 0xffff);
  put16(b, (v >> 16) & 0xffff);
}
unsigned get16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned get32(const unsigned char* p) { return get16(p) | (get16(p + 2) << 16); }

}  // namespace

bool writeWav(const std::string& path, const Clip& c, std::string* why) {
  std::vector<unsigned char> b;
  const unsigned dataBytes = static_cast<unsigned>(c.samples.size() * 2);
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The size counts what follows this field: 100 mono samples make 200 data bytes, a size of 236
  // and a file of 244.
  put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, static_cast<unsigned>(c.channels));
  put32(b, kSampleRate);
  put32(b, kSampleRate * c.channels * 2);
  put16(b, static_cast<unsigned>(c.channels * 2));
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, dataBytes);
  for (float s : c.samples) {
    // Clamping first keeps loud samples from wrapping round to the opposite sign in 16 bits.
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    put16(b, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return writeBytes(path, b, why);
}

// Appends to out without clearing it. libvorbis turns blocks of samples into packets and the Ogg
// stream gathers those into pages; put copies each page at once, because it points into library
// memory.
bool encodeOgg(const Clip& c, std::vector<unsigned char>* out, std::string* why) {
  if (c.channels != 1 && c.channels != 2) {
    *why = "Ogg Vorbis clips are mono or stereo";
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Quality 0.3 (about 80 kbit/s stereo): effects, crowds and voices hold up well at it.
  if (vorbis_encode_init_vbr(&vi, c.channels, kSampleRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    *why = "libvorbis refused the encoder settings";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  // The length meant, in frames, so a test can hold the decoder to it.
  vorbis_comment_add_tag(&vc, "CREASE_FRAMES", std::to_string(c.frames()).c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);  // a fixed serial number: the files stay byte-identical
  ogg_page og;
  ogg_packet op;
  auto put = [&](const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
  };
  {
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og) != 0) put(og);  // audio starts on a page of its own
  }
  constexpr size_t kBlock = 1024;
  size_t at = 0;
  const size_t frames = c.frames();
  for (bool done = false; !done;) {
    const size_t n = std::min(kBlock, frames - at);
    if (n == 0) {
      // Reached when the samples run out, which for an empty clip is straight away. The encoder
      // then releases what it still holds and marks the last packet, which leads to done below.
      vorbis_analysis_wrote(&vd, 0);  // the end of the stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t f = 0; f < n; ++f)
        for (int ch = 0; ch < c.channels; ++ch) buffer[ch][f] = c.at(at + f, ch);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          put(og);
          if (ogg_page_eos(&og)) done = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

bool writeOgg(const std::string& path, const Clip& c, std::string* why) {
  std::vector<unsigned char> bytes;
  return encodeOgg(c, &bytes, why) && writeBytes(path, bytes, why);
}

// Walks the chunks until it finds the data, stepping over unknown ones. The format chunk has to
// come before the data, since channels and bits start at 0. The rate is reported, not converted.
bool parseWav(const std::vector<unsigned char>& bytes, Clip* out, int* rate, std::string* why) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    *why = "not a WAV file";
    return false;
  }
  size_t p = 12;
  int channels = 0, bits = 0;
  while (p + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + p;
    const size_t size = get32(chunk + 4);
    const size_t body = p + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
      if (get16(bytes.data() + body) != 1) {
        *why = "not PCM";
        return false;
      }
      channels = static_cast<int>(get16(bytes.data() + body + 2));
      *rate = static_cast<int>(get32(bytes.data() + body + 4));
      bits = static_cast<int>(get16(bytes.data() + body + 14));
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (channels < 1 || bits != 16) {
        *why = "not 16-bit PCM";
        return false;
      }
      // A WAV written to a pipe cannot know its length: take what is there.
      const size_t n = std::min(size, bytes.size() - body) / 2;
      out->channels = channels;
      // Drops a partial last frame: 7 samples in stereo become 6.
      out->samples.resize(n - n % channels);
      for (size_t i = 0; i < out->samples.size(); ++i)
        out->samples[i] = static_cast<std::int16_t>(get16(bytes.data() + body + 2 * i)) / 32768.0f;
      return true;
    }
    // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
    p = body + size + (size & 1);
  }
  *why = "no audio data";
  return false;
}

}  // namespace assetgen
