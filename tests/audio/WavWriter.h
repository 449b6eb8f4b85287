#pragma once
// Writes small WAV files for the audio tests, in the encodings the game reads and a few it
// must refuse.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace crease::test {

struct WavFormat {
  uint16_t format = 1;  // 1 PCM, 3 float
  int channels = 1;
  int rate = 48000;
  int bits = 16;
  bool extensible = false;  // WAVE_FORMAT_EXTENSIBLE around the format
};

inline void put16(std::string& s, uint32_t v) {
  s += char(v & 0xff);
  s += char((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

// `samples` are interleaved, in [-1, 1]; each is stored in the given encoding.
inline std::string wavBytes(const WavFormat& w, const std::vector<float>& samples) {
  std::string data;
  for (float f : samples) {
    if (w.format == 3 && w.bits == 32) {
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      put32(data, bits);
    } else if (w.bits == 16) {
      put16(data, uint16_t(int16_t(std::lrint(std::fmax(-1.0f, std::fmin(f, 1.0f)) * 32767))));
    } else {
      for (int b = 0; b < w.bits / 8; ++b) data += char(0);  // a width we only refuse
    }
  }
  std::string fmt;
  put16(fmt, w.extensible ? 0xFFFE : w.format);
  put16(fmt, uint32_t(w.channels));
  put32(fmt, uint32_t(w.rate));
  put32(fmt, uint32_t(w.rate * w.channels * w.bits / 8));
  put16(fmt, uint32_t(w.channels * w.bits / 8));
  put16(fmt, uint32_t(w.bits));
  if (w.extensible) {
    put16(fmt, 22);
    put16(fmt, uint32_t(w.bits));
    put32(fmt, w.channels == 2 ? 3 : 4);
    put32(fmt, w.format);
    const uint8_t tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.append(reinterpret_cast<const char*>(tail), sizeof tail);
  }
  std::string out = "RIFF";
  put32(out, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
  out += "WAVE";
  out += "fmt ";
  put32(out, uint32_t(fmt.size()));
  out += fmt;
  out += "LIST";  // a chunk readers must step over
  put32(out, 3);
  out += "abc";
  out += char(0);  // its pad byte
  out += "data";
  put32(out, uint32_t(data.size()));
  out += data;
  return out;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A steady level for `seconds` at the mixer's rate: mixing sums are easy to read.
inline std::vector<float> level(float value, double seconds, int channels = 1, int rate = 48000) {
  return std::vector<float>(size_t(std::llround(seconds * rate)) * size_t(channels), value);
}

}  // namespace crease::test
