#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>

#include <vorbis/vorbisfile.h>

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

// Built byte by byte, so it works at odd offsets and on a machine of either byte order: 0x44 0xAC
// gives 0xAC44, 44100.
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
  // Stereo 16-bit must give 2 * 16 / 8 = 4. Passing this also guarantees a non-zero block size,
  // which fromWav divides by.
  if (f.blockAlign != f.channels * f.bits / 8) return "its block size does not match its format";
  return nullptr;
}

// Linear interpolation: plenty for the game's effects and voices, and it keeps lengths exact.
std::vector<float> resample(const std::vector<float>& in, int channels, int fromRate) {
  const int64_t inFrames = int64_t(in.size()) / channels;
  // Adding half the source rate rounds to the nearest frame instead of down.
  const int64_t outFrames = (inFrames * AudioClip::kSampleRate + fromRate / 2) / fromRate;
  std::vector<float> out(size_t(outFrames * channels));
  const double step = double(fromRate) / AudioClip::kSampleRate;
  for (int64_t j = 0; j < outFrames; ++j) {
    // Computed afresh from j in double, so rounding errors do not build up over a long sound.
    const double pos = double(j) * step;
    // Both indices stop at the last frame. Three frames at half of kSampleRate become six; the
    // last falls at 2.5, where both reads give frame 2, so the end is held.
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

// The most frames a clip decoded whole may hold (ten minutes at the mixer's rate): a damaged
// header can claim any length, and a few bytes of packets can decode to a great many samples.
constexpr int64_t kMaxWholeFrames = int64_t(AudioClip::kSampleRate) * 600;
// A streamed clip longer than this is taken as damaged.
constexpr int64_t kMaxStreamFrames = int64_t(AudioClip::kSampleRate) * 3600;

// An Ogg file in memory, read through libvorbisfile's callbacks.
struct MemoryFile {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

size_t memoryRead(void* to, size_t size, size_t count, void* source) {
  auto& f = *static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (f.size - f.at) / size);
  if (n) std::memcpy(to, f.data + f.at, n * size);
  f.at += n * size;
  return n;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
  auto& f = *static_cast<MemoryFile*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(f.at) : int64_t(f.size);
  if (offset > int64_t(f.size) || offset < -int64_t(f.size)) return -1;
  const int64_t to = base + offset;
  if (to < 0 || to > int64_t(f.size)) return -1;
  f.at = size_t(to);
  return 0;
}

long memoryTell(void* source) { return long(static_cast<MemoryFile*>(source)->at); }

constexpr ov_callbacks kMemoryCallbacks = {memoryRead, memorySeek, nullptr, memoryTell};

}  // namespace

// An open Vorbis decoder over bytes that outlive it.
struct VorbisDecoder {
  MemoryFile file;
  OggVorbis_File vf{};
  bool open = false;
  int channels = 0;
  int rate = 0;
  int64_t length = 0;  // frames, as the stream declares it

  VorbisDecoder(const uint8_t* bytes, size_t size) {
    file = {bytes, size, 0};
    open = ov_open_callbacks(&file, &vf, nullptr, 0, kMemoryCallbacks) == 0;
    if (!open) return;
    if (const vorbis_info* info = ov_info(&vf, -1)) {
      channels = info->channels;
      rate = int(std::clamp<long>(info->rate, 0, long(kMaxRate) + 1));
    }
    length = std::max<int64_t>(ov_pcm_total(&vf, -1), 0);
  }
  ~VorbisDecoder() {
    if (open) ov_clear(&vf);
  }
  VorbisDecoder(const VorbisDecoder&) = delete;
  VorbisDecoder& operator=(const VorbisDecoder&) = delete;

  // Up to `frames` frames interleaved into `out`; 0 at the end or on a fault. A later link of a
  // chained stream with another channel count ends it.
  int read(float* out, int frames) {
    float** pcm = nullptr;
    int link = 0;
    long n = 0;
    do n = ov_read_float(&vf, &pcm, frames, &link);
    while (n == OV_HOLE);  // a gap in the data: go on with what follows
    if (n <= 0) return 0;
    const vorbis_info* info = ov_info(&vf, link);
    if (!info || info->channels != channels) return 0;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) out[i * channels + c] = pcm[c][i];
    return int(n);
  }
};

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!readFileBytes(file, bytes)) return nullptr;
  // Anything without the Ogg marker goes to the WAV reader, which logs why it refuses it.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return fromOgg(std::move(bytes), file.string());
  return fromWav(bytes.data(), bytes.size(), file.string());
}

std::shared_ptr<AudioClip> AudioClip::fromOgg(std::vector<uint8_t> bytes, std::string name) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    if (log::firstTime("ogg:" + name)) log::warn("sound '%s' can not be played: %s", name.c_str(), why);
    return nullptr;
  };
  if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return fail("it is empty or too large");
  VorbisDecoder v(bytes.data(), bytes.size());
  if (!v.open) return fail("it is not an Ogg Vorbis stream");
  const int channels = v.channels;
  const int rate = v.rate;
  if (channels != 1 && channels != 2) return fail("it is neither mono nor stereo");
  if (rate < kMinRate || rate > kMaxRate) return fail("its sample rate is out of range");
  if (rate == kSampleRate && v.length > int64_t(kStreamSeconds * kSampleRate)) {
    if (v.length > kMaxStreamFrames) return fail("its length is out of range");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frames_ = v.length;
    clip->encoded_ = std::move(bytes);
    return clip;
  }
  // The declared length is where the buffer starts, never trusted further than a streamed clip's.
  std::vector<float> samples(size_t(std::min<int64_t>(v.length, int64_t(rate * kStreamSeconds))) * size_t(channels));
  size_t got = 0;
  for (;;) {
    if (int64_t(got) / channels > kMaxWholeFrames) return fail("it is too long to decode whole");
    // Doubling past the declared length, so a long clip decoded whole is not copied over and over.
    if (samples.size() - got < size_t(4096 * channels))
      samples.resize(std::max(samples.size() + size_t(4096 * channels), samples.size() * 2));
    const int n = v.read(samples.data() + got, int((samples.size() - got) / size_t(channels)));
    if (n <= 0) break;
    got += size_t(n) * size_t(channels);
  }
  samples.resize(got);
  if (samples.capacity() > got + got / 4) samples.shrink_to_fit();
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  if (rate != kSampleRate && !samples.empty()) samples = resample(samples, channels, rate);
  return fromSamples(std::move(samples), channels, std::move(name));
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
  // Only notes where the chunks lie; decoding waits until the walk is over, so the data chunk may
  // come before the format chunk. If either is repeated, the last one counts.
  for (size_t at = 12; at + 8 <= size;) {
    const uint8_t* chunk = bytes + at;
    const size_t chunkSize = u32(chunk + 4);
    // The loop condition keeps this subtraction from wrapping, and the check keeps every later
    // read of the body inside the buffer.
    if (chunkSize > size - at - 8) return fail("a chunk runs past the end of the file");
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return fail("its format chunk is too short");
      fmt.code = u16(body);
      fmt.channels = u16(body + 2);
      // Capped one above the limit, so a huge rate still fits an int and formatFault still rejects
      // it.
      fmt.rate = int(std::min<uint32_t>(u32(body + 4), uint32_t(kMaxRate) + 1));
      fmt.blockAlign = u16(body + 12);
      fmt.bits = u16(body + 14);
      if (fmt.code == kFormatExtensible) {
        // The real format code sits at byte 24 and the 14-byte tail at 26, so 40 bytes are needed.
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

  // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
  const size_t frames = dataSize / size_t(fmt.blockAlign);
  std::vector<float> samples(frames * size_t(fmt.channels));
  if (fmt.code == kFormatPcm) {
    // The cast restores the sign: 0x8000 becomes -32768 and so -1.0, while 32767 lands just below
    // 1.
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
  // Drops a partial frame, so the buffer always matches frames_: 5 stereo floats leave 2 frames, 4
  // floats.
  samples.resize(size_t(clip->frames_ * channels));
  clip->samples_ = std::move(samples);
  return clip;
}

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
  if (!clip_ || !clip_->streamed()) return;
  const std::vector<uint8_t>& bytes = clip_->encoded();
  auto decoder = std::make_unique<VorbisDecoder>(bytes.data(), bytes.size());
  if (decoder->open && decoder->channels == clip_->channels()) vorbis_ = std::move(decoder);
}

AudioStream::~AudioStream() = default;

void AudioStream::read(int64_t position, float* out, int frames) {
  const int channels = clip_ ? clip_->channels() : 1;
  int done = 0;
  if (vorbis_ && position != next_) {
    if (position >= 0 && position <= clip_->frames() && ov_pcm_seek(&vorbis_->vf, position) == 0) next_ = position;
    else next_ = -1;  // lost: silence until the next seek works
  }
  if (vorbis_ && next_ == position) {
    while (done < frames) {
      const int n = vorbis_->read(out + size_t(done) * size_t(channels), frames - done);
      if (n <= 0) break;
      done += n;
    }
    next_ = position + done;
  }
  std::fill(out + size_t(done) * size_t(channels), out + size_t(frames) * size_t(channels), 0.0f);
}

}  // namespace crease
