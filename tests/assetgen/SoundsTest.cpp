// Every clip exists, decodes, is as long as promised and is heard; loops join without a click.
// The clips ship as Ogg Vorbis: each decodes to exactly the length the generator meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "AssetFiles.h"
#include "SoundCatalogue.h"
#include "sound/SoundClip.h"

namespace {

using namespace assetgen_test;

std::string clipPath(std::string_view name) { return kAssets + "/SOUNDS/" + std::string(name) + ".ogg"; }

double peak(const Wav& w) {
  float p = 0;
  for (float s : w.samples) p = std::max(p, std::abs(s));
  return p;
}

double rms(const Wav& w, size_t first, size_t count, int ch) {
  double sum = 0;
  for (size_t f = first; f < first + count; ++f) {
    const double s = w.samples[f * w.channels + ch];
    sum += s * s;
  }
  return std::sqrt(sum / count);
}

void expectPlayable(const Wav& w, const std::string& name, double minSeconds, double maxSeconds) {
  EXPECT_EQ(w.rate, assetgen::kSampleRate) << name;
  // The whole stream decodes, to the frame: the game times clips by their length.
  EXPECT_GT(w.meantFrames, 0) << name << " does not say how long it is meant to be";
  EXPECT_EQ(static_cast<long long>(w.frames()), w.meantFrames) << name << " decodes to another length";
  EXPECT_EQ(w.declaredFrames, w.meantFrames) << name << " declares another length";
  EXPECT_TRUE(w.channels == 1 || w.channels == 2) << name;
  EXPECT_GE(w.seconds(), minSeconds) << name << " is too short";
  EXPECT_LE(w.seconds(), maxSeconds) << name << " is too long";
  EXPECT_GT(peak(w), 0.1) << name << " is (nearly) silent";
  // Normalised below full scale: a clip that sits on the rails has been clipped.
  const auto railed = std::count_if(w.samples.begin(), w.samples.end(), [](float s) { return std::abs(s) > 0.999f; });
  EXPECT_LT(railed, 4) << name << " clips";
}

class ClipFile : public testing::TestWithParam<assetgen::ClipInfo> {};

TEST_P(ClipFile, ExistsDecodesAndHasAPlausibleLength) {
  const assetgen::ClipInfo& entry = GetParam();
  const std::string name(enumName(entry.id));
  std::string why;
  const std::optional<Wav> w = loadOgg(clipPath(name), &why);
  ASSERT_TRUE(w) << clipPath(name) << ": " << why;
  expectPlayable(*w, name, entry.minSeconds, entry.maxSeconds);
  if (!entry.loops) return;
  // The seam: the step from the last sample to the first is no larger than the clip's own
  // ordinary steps, and the level either side of it matches, so the loop does not click.
  const size_t n = w->frames(), window = w->rate / 10;
  for (int ch = 0; ch < w->channels; ++ch) {
    std::vector<float> steps;
    for (size_t f = 1; f < n; ++f)
      steps.push_back(std::abs(w->samples[f * w->channels + ch] - w->samples[(f - 1) * w->channels + ch]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    const float seam = std::abs(w->samples[ch] - w->samples[(n - 1) * w->channels + ch]);
    EXPECT_LE(seam, typical) << name << " channel " << ch << " steps at its loop point";
    const double head = rms(*w, 0, window, ch), tail = rms(*w, n - window, window, ch);
    EXPECT_LT(std::abs(20 * std::log10(head / tail)), 3.0) << name << " channel " << ch
                                                           << " starts and ends at different levels";
  }
}

INSTANTIATE_TEST_SUITE_P(AllSoundClips, ClipFile, testing::ValuesIn(assetgen::kClipInfos),
                         [](const testing::TestParamInfo<assetgen::ClipInfo>& info) {
                           return std::string(enumName(info.param.id));
                         });

TEST(CatchSounds, BothFieldersCatchSoundsExist) {
  for (const assetgen::ExtraClipInfo& entry : assetgen::kCatchSounds) {
    const std::string path = kAssets + "/" + std::string(entry.path) + ".ogg";
    std::string why;
    const std::optional<Wav> w = loadOgg(path, &why);
    ASSERT_TRUE(w) << path << ": " << why;
    expectPlayable(*w, std::string(entry.path), entry.minSeconds, entry.maxSeconds);
  }
}

TEST(OggFiles, EveryShippedOggDecodesToTheLengthItWasMeantToHave) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
    if (entry.path().extension() != ".ogg") continue;
    ++files;
    std::string why;
    const std::optional<Wav> w = loadOgg(entry.path().string(), &why);
    ASSERT_TRUE(w) << entry.path() << ": " << why;
    EXPECT_EQ(static_cast<long long>(w->frames()), w->meantFrames) << entry.path();
    EXPECT_EQ(w->declaredFrames, w->meantFrames) << entry.path();
  }
  EXPECT_EQ(files, static_cast<int>(assetgen::kClipInfos.size() + assetgen::kCatchSounds.size()));
}

TEST(Clips, EveryClipIsItsOwnSound) {
  // Two names sharing one recording would mean a clip was made from the wrong line or recipe.
  std::set<std::vector<float>> seen;
  for (const EnumRow& row : kEnumRows<SOUND_CLIP>) {
    std::string why;
    const std::optional<Wav> w = loadOgg(clipPath(row.name), &why);
    ASSERT_TRUE(w) << row.name << ": " << why;
    EXPECT_TRUE(seen.insert(w->samples).second) << row.name << " is the same as another clip";
  }
}

}  // namespace
