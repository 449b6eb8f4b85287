// Ogg Vorbis clips as the game ships them: short ones decoded whole, the music streamed by
// each voice that plays it, and the stream heard exactly as the whole decode would be, across
// the loop's seam and after a restart. Uses the generated assets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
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

}  // namespace
}  // namespace crease::test
