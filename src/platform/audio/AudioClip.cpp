#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace crease {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 1000, kMaxRate = 384000;
// The tail of the KSDATAFORMAT_SUBTYPE GUIDs of PCM and IEEE float, after the format code.
constexpr uint8_t kSubtypeTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Format {
  uint16_t code = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// Why the format can not be played, or null.
const char* formatFault(const Format& f) {
  if (f.code != kFormatPcm && f.code != kFormatFloat) return "its encoding is neither PCM nor float";
  if (f.code == kFormatPcm && f.bits != 16) return "its PCM samples are not 16-bit";
  if (f.code == kFormatFloat && f.bits != 32) return "its float samples are not 32-bit";
  if (f.channels != 1 && f.channels != 2) return "it is neither mono nor stereo";
  if (f.rate < kMinRate || f.rate > kMaxRate) return "its sample rate is out of range";
  if (f.blockAlign != f.channels * f.bits / 8) return "its block size does not match its format";
  return nullptr;
}

// Linear interpolation: plenty for the game's effects and voices, and it keeps lengths exact.
std::vector<float> resample(const std::vector<float>& in, int channels, int fromRate) {
  const int64_t inFrames = int64_t(in.size()) / channels;
  const int64_t outFrames = (inFrames * AudioClip::kSampleRate + fromRate / 2) / fromRate;
  std::vector<float> out(size_t(outFrames * channels));
  const double step = double(fromRate) / AudioClip::kSampleRate;
  for (int64_t j = 0; j < outFrames; ++j) {
    const double pos = double(j) * step;
    const int64_t i0 = std::min<int64_t>(int64_t(pos), inFrames - 1);
    const int64_t i1 = std::min<int64_t>(i0 + 1, inFrames - 1);
    const float f = float(pos - double(i0));
    for (int c = 0; c < channels; ++c) {
      const float a = in[size_t(i0 * channels + c)], b = in[size_t(i1 * channels + c)];
      out[size_t(j * channels + c)] = a + (b - a) * f;
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromWav(bytes.data(), bytes.size(), file.string());
}

std::shared_ptr<AudioClip> AudioClip::fromWav(const uint8_t* bytes, size_t size, std::string name) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    // Once per file: a scene load that drops the cache and asks again adds nothing new.
    if (log::firstTime("wav:" + name)) log::warn("sound '%s' can not be played: %s", name.c_str(), why);
    return nullptr;
  };
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return fail("it is not a RIFF WAVE file");

  Format fmt;
  bool haveFmt = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const uint8_t* chunk = bytes + at;
    const size_t chunkSize = u32(chunk + 4);
    if (chunkSize > size - at - 8) return fail("a chunk runs past the end of the file");
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return fail("its format chunk is too short");
      fmt.code = u16(body);
      fmt.channels = u16(body + 2);
      fmt.rate = int(std::min<uint32_t>(u32(body + 4), uint32_t(kMaxRate) + 1));
      fmt.blockAlign = u16(body + 12);
      fmt.bits = u16(body + 14);
      if (fmt.code == kFormatExtensible) {
        if (chunkSize < 40) return fail("its extensible format chunk is too short");
        if (std::memcmp(body + 26, kSubtypeTail, sizeof kSubtypeTail) != 0)
          return fail("its extensible format is not PCM or float");
        fmt.code = u16(body + 24);
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = body;
      dataSize = chunkSize;
    }
    at += 8 + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) return fail("it has no format chunk");
  if (!data) return fail("it has no data chunk");
  if (const char* why = formatFault(fmt)) return fail(why);

  const size_t frames = dataSize / size_t(fmt.blockAlign);
  std::vector<float> samples(frames * size_t(fmt.channels));
  if (fmt.code == kFormatPcm) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = float(int16_t(u16(data + 2 * i))) / 32768.0f;
  } else {
    for (size_t i = 0; i < samples.size(); ++i) {
      const uint32_t bits = u32(data + 4 * i);
      float v;
      std::memcpy(&v, &bits, sizeof v);
      samples[i] = std::isfinite(v) ? v : 0.0f;  // one bad sample is silence, not a blast
    }
  }
  if (fmt.rate != kSampleRate && frames > 0) samples = resample(samples, fmt.channels, fmt.rate);
  return fromSamples(std::move(samples), fmt.channels, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<float> samples, int channels, std::string name) {
  if (channels != 1 && channels != 2) {
    log::warn("sound '%s' can not be played: %d channels", name.c_str(), channels);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frames_ = int64_t(samples.size()) / channels;
  samples.resize(size_t(clip->frames_ * channels));
  clip->samples_ = std::move(samples);
  return clip;
}

}  // namespace crease
