// The desktop game's own places: where it finds its assets without --assets, and the window
// size it remembers between runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/WindowSize.h"
#include "support/LogCapture.h"

using namespace crease;
namespace fs = std::filesystem;

namespace {

// Checks two lookups against real folders and files: which assets folder is picked for a given
// binary folder, and which window size a preference store gives back. freshDir names its folder
// from the caller's word, the process id and the running test's name, so two processes or two
// tests do not share one, and it wipes what stood there before. It must be called from inside a
// test, since current_test_info() is null elsewhere. The window tests store sizes through Prefs
// and read them back through rememberedWindowSize, which gets a fallback and the desktop's size.
fs::path freshDir(const char* what) {
  const fs::path d = fs::temp_directory_path() / ("crease-" + std::string(what) + "-" + std::to_string(::getpid()) +
                                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The build folder keeps its assets beside the binary; an installed game has them in
// PREFIX/share/crease; a folder without the pictures does not count.
TEST(AssetsRoot, BesideTheBinaryFirstThenTheInstalledShareFolder) {
  struct Case {
    const char* name;
    bool beside, besideHasPictures, installed;
    const char* want;
  };
  const Case cases[] = {
      {"build folder", true, true, false, "prefix/bin/assets"},
      {"installed", false, false, true, "prefix/share/crease"},
      {"both: the build folder wins", true, true, true, "prefix/bin/assets"},
      {"an empty assets folder beside it", true, false, true, "prefix/share/crease"},
      {"neither: beside, for the log", false, false, false, "prefix/bin/assets"},
  };
  const fs::path root = freshDir("assets-root");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiped for each row: the TEXTURES folder the first row makes beside the binary would
    // otherwise decide the second.
    fs::remove_all(root / "prefix");
    fs::create_directories(root / "prefix" / "bin");
    // Without pictures the folder still gets SOUNDS, so that row shows an existing assets folder
    // is not enough.
    if (c.beside) fs::create_directories(root / "prefix" / "bin" / "assets" / (c.besideHasPictures ? "TEXTURES" : "SOUNDS"));
    if (c.installed) fs::create_directories(root / "prefix" / "share" / "crease" / "TEXTURES");
    EXPECT_EQ(findAssetsRoot(root / "prefix" / "bin"), root / c.want);
  }
  fs::remove_all(root);
}

class WindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setQuiet(true);
    log::resetOnce();
    dir = freshDir("window");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(WindowSizeTest, TheSizeLeftIsTheSizeOpenedAtOnTheNextStart) {
  const WindowSize fallback{960, 640}, desktop{1920, 1050};
  {
    // This store is gone at the end of the block, so the sizes read below come from the file.
    Prefs p;
    ASSERT_TRUE(p.open((dir / "prefs.sqlite").string()));
    EXPECT_EQ(rememberedWindowSize(p, fallback, desktop), fallback);  // first start
    // A height of 500 is under the fallback's 640 and still kept: the fallback is not the lower
    // limit.
    rememberWindowSize(p, {1400, 500});
    rememberWindowSize(p, {200, 100});  // smaller than the game lets a window be: not kept
    ASSERT_TRUE(p.save());
  }
  Prefs p;
  ASSERT_TRUE(p.open((dir / "prefs.sqlite").string()));
  EXPECT_EQ(rememberedWindowSize(p, fallback, desktop), (WindowSize{1400, 500}));
  EXPECT_EQ(rememberedWindowSize(p, fallback, {}), (WindowSize{1400, 500}));  // desktop unknown
}

TEST_F(WindowSizeTest, AStoredSizeThatIsNotOneOpensAtTheDefaultWithALogLine) {
  const WindowSize fallback{960, 640}, desktop{1920, 1050};
  struct Case {
    const char* name;
    PrefValue width, height;
  };
  // One bad side spoils the pair: 479 by 640 gives the whole 960 by 640 back, not a mix of the
  // two.
  const Case cases[] = {
      {"zero", 0, 0},
      {"negative", -1280, 720},
      {"below the smallest window", 479, 640},
      {"larger than the desktop", 3840, 2160},
      {"beyond any screen", 2147483647, 2147483647},
      {"text", std::string("wide"), 640},
      {"a fraction", 1280.5f, std::string("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::resetOnce();
    test::LogCapture logs;
    Prefs p;
    // Picks the setter by the kind the variant holds, so the text row really stores a text under
    // the width key.
    auto set = [&](std::string_view key, const PrefValue& v) {
      if (auto* i = std::get_if<int>(&v)) p.setInt(key, *i);
      else if (auto* f = std::get_if<float>(&v)) p.setFloat(key, *f);
      else p.setString(key, std::get<std::string>(v));
    };
    set(kWindowWidthKey, c.width);
    set(kWindowHeightKey, c.height);
    EXPECT_EQ(rememberedWindowSize(p, fallback, desktop), fallback);
    EXPECT_NE(logs.text().find("window size"), std::string::npos) << logs.text();
  }
  Prefs halfStored;  // one key of the two
  // 1280 would do as a width, so only the missing height can bring the fallback.
  halfStored.setInt(kWindowWidthKey, 1280);
  EXPECT_EQ(rememberedWindowSize(halfStored, fallback, desktop), fallback);
}

}  // namespace
