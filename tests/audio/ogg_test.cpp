// Ogg Vorbis clips as the game ships them: short ones decoded whole, the music streamed by
// each voice that plays it, and the stream heard exactly as the whole decode would be, across
// the loop's seam and after a restart. Uses the generated assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace crease::test {
namespace {

// The whole file decoded by stb_vorbis, interleaved.
std::vector<float> decodeWhole(const std::filesystem::path& file, int& channels) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
  if (!v) return {};
  channels = stb_vorbis_get_info(v).channels;
  std::vector<float> out, chunk(4096 * size_t(channels));
  for (int n; (n = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(), int(chunk.size()))) > 0;)
    out.insert(out.end(), chunk.begin(), chunk.begin() + n * channels);
  stb_vorbis_close(v);
  return out;
}

class OggTest : public ::testing::Test {
 protected:
  OggTest() { log::setQuiet(true); }
  static EngineConfig config() {
    EngineConfig c;
    c.assetsDir = CREASE_ASSETS;
    return c;
  }
  Engine engine{config()};
  AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
};

TEST_F(OggTest, ShortClipsDecodeWholeAndTheMusicStreams) {
  const auto hit = engine.resources.load<AudioClip>("SOUNDS/BALL_HIT");
  ASSERT_NE(hit, nullptr);
  EXPECT_FALSE(hit->streamed());
  EXPECT_EQ(size_t(hit->frames() * hit->channels()), hit->samples().size());
  const auto music = engine.resources.load<AudioClip>("SOUNDS/MAIN_MENU");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->streamed());
  EXPECT_TRUE(music->samples().empty());
  int channels = 0;
  const std::vector<float> whole = decodeWhole(std::string(CREASE_ASSETS) + "/SOUNDS/MAIN_MENU.ogg", channels);
  EXPECT_EQ(music->channels(), channels);
  EXPECT_EQ(music->frames(), int64_t(whole.size()) / channels);
  // Held encoded, it costs a small part of its decoded size.
  EXPECT_LT(music->encoded().size() * 8, whole.size() * sizeof(float));
}

TEST_F(OggTest, AStreamedLoopIsHeardAsTheWholeDecodeAcrossItsSeamAndAfterARestart) {
  const auto music = engine.resources.load<AudioClip>("SOUNDS/MAIN_MENU");
  ASSERT_TRUE(music && music->streamed());
  int channels = 0;
  const std::vector<float> whole = decodeWhole(std::string(CREASE_ASSETS) + "/SOUNDS/MAIN_MENU.ogg", channels);
  const int64_t length = int64_t(whole.size()) / channels;
  auto expected = [&](int64_t frame, int ch) {
    const float s = whole[size_t((frame % length) * channels + (channels == 2 ? ch : 0))];
    return int(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  };
  AudioSource& source = engine.world.create("Menu").addComponent<AudioSource>();
  source.setClip(music);
  source.setLoop(true);
  source.Play();
  // Mix the first stretch, then skip (as time passes with no device) to just before the seam.
  std::vector<int16_t> out(size_t(AudioMixer::kBufferFrames) * AudioMixer::kChannels);
  int64_t at = 0;
  auto mixAndCheck = [&](int frames) {
    mixer.mix(out.data(), frames);
    for (int f = 0; f < frames; f += 97)
      for (int ch = 0; ch < 2; ++ch)
        ASSERT_NEAR(out[size_t(f * 2 + ch)], expected(at + f, ch), 1) << "frame " << at + f;
    at += frames;
  };
  mixAndCheck(AudioMixer::kBufferFrames);
  std::vector<int16_t> skip(size_t(length - at - 300) * AudioMixer::kChannels);
  mixer.mix(skip.data(), int(length - at - 300));
  at = length - 300;
  mixAndCheck(AudioMixer::kBufferFrames);  // over the seam: the loop starts again
  source.Stop();
  source.Play();  // from the start
  at = 0;
  mixAndCheck(AudioMixer::kBufferFrames);
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  readFileBytes(file, bytes);
  return bytes;
}

// Sets the granule position (the stream's length in frames) of the last Ogg page, with the
// page's checksum made good again, so a reader takes the page as it stands.
void setLastGranule(std::vector<uint8_t>& ogg, int64_t granule) {
  for (size_t at = ogg.size() - 27; at > 0; --at) {
    if (std::memcmp(ogg.data() + at, "OggS", 4) != 0) continue;
    std::memcpy(ogg.data() + at + 6, &granule, 8);  // little-endian, as Ogg stores it
    std::memset(ogg.data() + at + 22, 0, 4);
    uint32_t crc = 0;  // Ogg's CRC-32: polynomial 0x04c11db7, not reflected, from 0
    for (size_t i = at; i < ogg.size(); ++i) {
      crc ^= uint32_t(ogg[i]) << 24;
      for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    std::memcpy(ogg.data() + at + 22, &crc, 4);
    return;
  }
}

// Damaged sound files (one of them took a decoder down with a double free): each gives either
// nothing, with a line naming the file, or a sound of finite samples, whole or streamed.
TEST_F(OggTest, ADamagedOggFileGivesALineOrASoundNeverACrash) {
  const std::vector<uint8_t> hit = fileBytes(std::string(CREASE_ASSETS) + "/SOUNDS/BALL_HIT.ogg");
  const std::vector<uint8_t> music = fileBytes(std::string(CREASE_ASSETS) + "/SOUNDS/MAIN_MENU.ogg");
  ASSERT_GT(hit.size(), 1000u);
  ASSERT_GT(music.size(), 20000u);
  auto cut = [](std::vector<uint8_t> b, size_t n) { b.resize(n); return b; };
  auto zeroed = [](std::vector<uint8_t> b, size_t from, size_t n) {
    std::fill(b.begin() + long(from), b.begin() + long(from + n), uint8_t(0));
    return b;
  };
  auto granule = [](std::vector<uint8_t> b, int64_t g) { setLastGranule(b, g); return b; };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool refused;  // must give nothing
  };
  const Case cases[] = {
      {"double-free", fileBytes(std::string(CREASE_SOURCE_DIR) + "/fuzz/found/stb-vorbis-double-free.ogg"), true},
      {"headers-cut", cut(hit, 60), true},
      {"packets-zeroed", zeroed(hit, hit.size() / 3, hit.size() / 3), false},
      {"music-cut", cut(music, music.size() / 2), false},
      {"length-absurd", granule(music, int64_t(1) << 60), true},
      {"length-tripled", granule(music, 3 * int64_t(music.size()) * 8), false},
  };
  const std::filesystem::path logFile =
      std::filesystem::temp_directory_path() / ("crease-ogg-" + std::to_string(::getpid()) + ".log");
  log::openFile(logFile.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    const auto clip = AudioClip::fromOgg(c.bytes, c.name);
    if (c.refused) {
      EXPECT_EQ(clip, nullptr);
    }
    if (!clip) {
      std::ifstream in(logFile);
      bool named = false;
      for (std::string line; std::getline(in, line);) named |= line.find(std::string("'") + c.name + "'") != std::string::npos;
      EXPECT_TRUE(named) << "no line names it";
      continue;
    }
    std::vector<float> heard = clip->samples();
    if (clip->streamed()) {
      AudioStream stream(clip);
      heard.resize(size_t(3 * 4096 * clip->channels()));
      for (int i = 0; i < 3; ++i) stream.read(clip->frames() * i / 2, heard.data() + i * 4096 * clip->channels(), 4096);
    }
    for (float s : heard) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f) << s;
  }
  log::closeFile();
  std::filesystem::remove(logFile);
}

}  // namespace
}  // namespace crease::test
