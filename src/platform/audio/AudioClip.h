#pragma once
// A sound, decoded once into float samples at the mixer's rate. Loaded through Resources:
//   auto hit = engine.resources.load<AudioClip>("SOUNDS/BALL_HIT");  // finds SOUNDS/BALL_HIT.wav
// WAV files of 16-bit integer or 32-bit float samples (plain or WAVE_FORMAT_EXTENSIBLE), mono
// or stereo, at any rate from 1 kHz to 384 kHz (resampled linearly to kSampleRate). Anything
// else (another encoding, a truncated or inconsistent file) gives null and, once per file, a log
// line saying why, so a missing or broken sound plays nothing.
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

class AudioClip {
 public:
  static constexpr std::string_view kKind = "sound";
  static constexpr std::array<std::string_view, 1> kExtensions = {".wav"};
  static constexpr int kSampleRate = 48000;  // the mixer's and the device's rate

  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);
  // `name` is used in log lines only.
  static std::shared_ptr<AudioClip> fromWav(const uint8_t* bytes, size_t size, std::string name);
  // Samples already at kSampleRate, interleaved for 1 or 2 channels (tests, generated sounds).
  static std::shared_ptr<AudioClip> fromSamples(std::vector<float> samples, int channels, std::string name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  double length() const { return double(frames_) / kSampleRate; }
  // Interleaved, channels() per frame, in [-1, 1].
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int channels_ = 1;
  int64_t frames_ = 0;
  std::vector<float> samples_;
};

}  // namespace crease
