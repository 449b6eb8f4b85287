// WAV clips: the encodings read, the resampling to the mixer's rate, and what is refused.
#include <gtest/gtest.h>

#include "WavWriter.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace crease::test {
namespace {

// The byte count is passed along with the pointer because WAV data is full of zero bytes, so it
// could not be measured as a C string.
std::shared_ptr<AudioClip> decode(const std::string& bytes) {
  return AudioClip::fromWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "test");
}

// Builds interleaved stereo, left before right: 441 frames give 882 floats, in the order wavBytes
// stores them.
std::vector<float> pairs(float left, float right, int frames) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) out.insert(out.end(), {left, right});
  return out;
}

TEST(WavTest, ReadsTheEncodingsAndResamplesToTheMixersRate) {
  struct Case {
    const char* name;
    WavFormat format;
    std::vector<float> samples;
    int64_t frames;  // at 48 kHz
    float first[2];  // first frame, per channel
  };
  // Each source is a steady level, so resampling changes the frame count but not the value: 441
  // frames at 44.1 kHz last 10 ms, which is 480 frames at 48 kHz.
  const Case cases[] = {
      {"16-bit mono 48k", {1, 1, 48000, 16}, level(0.5f, 0.01), 480, {0.5f, 0}},
      {"16-bit stereo 44.1k", {1, 2, 44100, 16}, pairs(0.25f, -0.25f, 441), 480, {0.25f, -0.25f}},
      {"float mono 22.05k", {3, 1, 22050, 32}, level(0.75f, 0.1, 1, 22050), 4800, {0.75f, 0}},
      {"float stereo extensible", {3, 2, 48000, 32, true}, pairs(0.1f, 0.2f, 100), 100, {0.1f, 0.2f}},
      {"16-bit extensible 96k", {1, 1, 96000, 16, true}, level(-0.5f, 0.01, 1, 96000), 480, {-0.5f, 0}},
      {"empty data", {1, 1, 48000, 16}, {}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = decode(wavBytes(c.format, c.samples));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.format.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_DOUBLE_EQ(clip->length(), double(c.frames) / 48000);
    // An empty data chunk still gives a clip, but it has no first frame to index below.
    if (c.frames == 0) continue;
    // The tolerance leaves room for 16-bit rounding, whose step is about 0.00003.
    for (int ch = 0; ch < c.format.channels; ++ch) EXPECT_NEAR(clip->samples()[size_t(ch)], c.first[ch], 1e-4);
  }

  // Between the source's samples the values are interpolated.
  const auto up = decode(wavBytes({3, 1, 24000, 32}, {0, 0.5f, 1}));
  ASSERT_NE(up, nullptr);
  // Doubling the rate puts output frames at source positions 0, 0.5, 1, 1.5, 2 and 2.5. The last
  // lies past the final sample, so that sample's value is held. All these values are exact in
  // binary, which allows the plain equality check.
  const std::vector<float> expected = {0, 0.25f, 0.5f, 0.75f, 1, 1};
  EXPECT_EQ(up->samples(), expected);
}

TEST(WavTest, RefusesWhatItCanNotPlay) {
  log::setQuiet(true);
  const std::string good = wavBytes({}, level(0.5f, 0.01));
  // Cuts just before the data chunk's id, so the format and LIST chunks stay whole.
  std::string noData = good.substr(0, good.find("data"));
  // The data chunk still declares 960 bytes, but only 950 follow.
  std::string truncated = good.substr(0, good.size() - 10);
  std::string noFmt = good;
  // The replacement id has the same length, so every later offset and chunk size still holds.
  noFmt.replace(noFmt.find("fmt "), 4, "junk");
  std::string badGuid = wavBytes({3, 1, 48000, 32, true}, {0.5f});
  // Skips the 12-byte RIFF header, the 8-byte chunk header and 24 bytes of format fields, then the
  // GUID's 4-byte format code, landing on the tail's second byte.
  badGuid[12 + 8 + 24 + 5] = 0x7f;  // inside the subformat GUID's tail
  std::string badAlign = good;
  // Block align sits 12 bytes into the format fields; the right value here is 2.
  badAlign[12 + 8 + 12] = 5;  // block align of 5 for mono 16-bit

  struct Case {
    const char* name;
    std::string bytes;
  };
  // Rows built by wavBytes are well-formed containers, so the refusal must come from the format
  // fields. The a-law row even stores ordinary 16-bit samples and differs from a playable file
  // only in its format code.
  const Case cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"8-bit PCM", wavBytes({1, 1, 48000, 8}, {0.5f})},
      {"24-bit PCM", wavBytes({1, 1, 48000, 24}, {0.5f})},
      {"64-bit float", wavBytes({3, 1, 48000, 64}, {0.5f})},
      {"a-law", wavBytes({6, 1, 48000, 16}, {0.5f})},
      {"three channels", wavBytes({1, 3, 48000, 16}, {0.5f, 0.5f, 0.5f})},
      {"rate 0", wavBytes({1, 1, 0, 16}, {0.5f})},
      {"rate 10 MHz", wavBytes({1, 1, 10'000'000, 16}, {0.5f})},
      {"no data chunk", noData},
      {"no format chunk", noFmt},
      {"truncated", truncated},
      {"unknown extensible format", badGuid},
      {"block size off", badAlign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.bytes), nullptr);
  }
  // Three samples make one complete frame of three channels, so the channel count alone is at odds
  // here.
  EXPECT_EQ(AudioClip::fromSamples({0, 0, 0}, 3, "three"), nullptr);
}

}  // namespace
}  // namespace crease::test
