#pragma once
// A sound at the mixer's rate. Loaded through Resources:
//   auto hit = engine.resources.load<AudioClip>("SOUNDS/BALL_HIT");  // finds SOUNDS/BALL_HIT.ogg
// (or .wav). Ogg Vorbis files, mono or stereo: a short one is decoded once into float samples
// (resampled linearly to kSampleRate when made at another rate); one longer than kStreamSeconds
// at kSampleRate (the music and crowd beds) stays encoded in memory and every voice playing it
// decodes it as it goes (AudioStream), so a loop of music costs its file's size, not ten times
// that. WAV files of 16-bit integer or 32-bit float samples (plain or WAVE_FORMAT_EXTENSIBLE),
// mono or stereo, at any rate from 1 kHz to 384 kHz, are decoded once. Anything else (another
// encoding, a truncated or inconsistent file) gives null and, once per file, a log line saying
// why, so a missing or broken sound plays nothing.
//
// A clip holds no playback state: any number of sources play one clip at once. Its memory goes
// when the last holder lets go (Resources, sources, the mixer's voices); AudioMixer::unloadClip
// makes all of them let go.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crease {

struct VorbisDecoder;

class AudioClip {
 public:
  static constexpr std::string_view kKind = "sound";
  static constexpr std::array<std::string_view, 2> kExtensions = {".ogg", ".wav"};
  static constexpr int kSampleRate = 48000;  // the mixer's and the device's rate
  static constexpr double kStreamSeconds = 8;

  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);
  // `name` is used in log lines only.
  static std::shared_ptr<AudioClip> fromWav(const uint8_t* bytes, size_t size, std::string name);
  static std::shared_ptr<AudioClip> fromOgg(std::vector<uint8_t> bytes, std::string name);
  // Samples already at kSampleRate, interleaved for 1 or 2 channels (tests, generated sounds).
  static std::shared_ptr<AudioClip> fromSamples(std::vector<float> samples, int channels, std::string name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  double length() const { return double(frames_) / kSampleRate; }
  // Interleaved, channels() per frame, in [-1, 1]; empty for a streamed clip.
  const std::vector<float>& samples() const { return samples_; }
  bool streamed() const { return !encoded_.empty(); }
  // The Ogg Vorbis file of a streamed clip.
  const std::vector<uint8_t>& encoded() const { return encoded_; }

 private:
  std::string name_;
  int channels_ = 1;
  int64_t frames_ = 0;
  std::vector<float> samples_;
  std::vector<uint8_t> encoded_;
};

// One voice's decoder of a streamed clip. Reads are sequential as a voice plays; a read at
// another position (a rewind, a loop's restart, time that passed with no device) seeks first.
// Opening allocates: make one when a voice starts, not while mixing.
class AudioStream {
 public:
  explicit AudioStream(std::shared_ptr<const AudioClip> clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;
  bool ok() const { return vorbis_ != nullptr; }
  // `frames` frames from `position` into `out` (interleaved, the clip's channels); past the end,
  // or where the stream fails, silence.
  void read(int64_t position, float* out, int frames);

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::unique_ptr<VorbisDecoder> vorbis_;
  int64_t next_ = 0;  // the frame the decoder gives next
};

}  // namespace crease
