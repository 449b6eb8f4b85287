// Reading what the generator wrote: PNG pictures, Ogg Vorbis and WAV clips, and running the
// generator itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen_test {

inline const std::string kAssets = CREASE_ASSETS;
inline const std::string kGenerator = CREASE_ASSETGEN;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  int alphaAt(int x, int y) const { return at(x, y)[3]; }
};

// Decodes a PNG; nothing when the file is missing or broken.
std::optional<Image> loadPng(const std::string& path);

struct Wav {
  int channels = 0, rate = 0, bits = 0;  // bits: 16 for a PCM WAV, 0 for Ogg Vorbis
  std::vector<float> samples;  // interleaved, -1..1
  // Ogg Vorbis: the length the stream declares (its last granule position) and the length the
  // generator meant (its CREASE_FRAMES comment), or -1 where missing.
  long long declaredFrames = -1, meantFrames = -1;
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
};

// Decodes a PCM WAV (the header is checked, not trusted: the data size must match the file).
std::optional<Wav> loadWav(const std::string& path, std::string* why);
// Decodes an Ogg Vorbis file to its end.
std::optional<Wav> loadOgg(const std::string& path, std::string* why);

std::vector<unsigned char> readBytes(const std::string& path);

struct RunResult {
  bool exited = false;  // ended by exit, not by a signal
  int status = -1;
  std::string output;   // stdout and stderr together
};

// Runs the generator with these arguments (no shell involved).
RunResult runGenerator(const std::vector<std::string>& args);

// A fresh, empty folder under the system's temporary folder.
std::string freshFolder(const std::string& name);

}  // namespace assetgen_test
