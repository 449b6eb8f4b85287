// The generator as a program: the same sources give the same bytes, setup problems are reported
// rather than crashed on, the contact sheet can be made, and the font skin is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AssetFiles.h"

namespace {

using namespace assetgen_test;
namespace fs = std::filesystem;

// A cross-section of the generator: a large gradient, a picture that draws other pictures into
// itself, a sheet, a flag card, the crowd loop, a voiced line, a catch sound and the font skin.
const std::vector<std::string> kSample = {"TEXTURES/ZT_TEX_COMMON_BG.png", "TEXTURES/ZT_TEX_TUTORIAL_BATTING.png",
                                          "TEXTURES/ZT_TEX_DUCK_SPRITE.png", "TEXTURES/ZT_FLAG_SRILANKA_209x237.png",
                                          "SOUNDS/INGAME_CROWD_MUSIC.ogg",   "SOUNDS/COMMENTARY_SIX_ONE.ogg",
                                          "caughtsound.ogg",                 "FontSkin/FontSkin.json"};
const std::string kSampleFilter =
    "ZT_TEX_COMMON_BG,ZT_TEX_TUTORIAL_BATTING,ZT_TEX_DUCK_SPRITE,ZT_FLAG_SRILANKA_209x237,INGAME_CROWD_MUSIC,"
    "COMMENTARY_SIX_ONE,caughtsound,FontSkin";

TEST(Generator, SameSourcesGiveByteIdenticalFiles) {
  const std::string a = freshFolder("one-thread"), b = freshFolder("four-threads");
  const RunResult ra = runGenerator({"--out", a, "--only", kSampleFilter, "--jobs", "1"});
  ASSERT_TRUE(ra.exited && ra.status == 0) << ra.output;
  const RunResult rb = runGenerator({"--out", b, "--only", kSampleFilter, "--jobs", "4"});
  ASSERT_TRUE(rb.exited && rb.status == 0) << rb.output;
  for (const std::string& file : kSample) {
    const std::vector<unsigned char> first = readBytes(a + "/" + file);
    ASSERT_FALSE(first.empty()) << file << " was not written";
    EXPECT_EQ(first, readBytes(b + "/" + file)) << file << " differs between runs";
    // A partial run makes exactly what the build's full run made.
    EXPECT_EQ(first, readBytes(kAssets + "/" + file)) << file << " differs from the build's copy";
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(Generator, MissingFontsAreReportedNotCrashedOn) {
  const std::string out = freshFolder("no-fonts");
  const RunResult r = runGenerator({"--out", out, "--font-dir", out + "/nowhere"});
  ASSERT_TRUE(r.exited) << "the generator died on a signal";
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("fonts-dejavu-core"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("setup.sh"), std::string::npos) << r.output;
  // Nothing is written when the setup is incomplete.
  EXPECT_TRUE(fs::is_empty(out));
  fs::remove_all(out);
}

TEST(Generator, UnknownOptionsGetTheUsage) {
  const RunResult r = runGenerator({"--colour", "pink"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("usage"), std::string::npos) << r.output;
}

TEST(Generator, ContactSheetShowsTheChosenTextures) {
  const std::string dir = freshFolder("sheet");
  const std::string sheet = dir + "/sheet.png";
  const RunResult r = runGenerator({"--contact-sheet", sheet, "--only", "ZT_TEX_COMMON_BG,ZT_BTN_STORE_NORMAL"});
  ASSERT_TRUE(r.exited && r.status == 0) << r.output;
  const std::optional<Image> img = loadPng(sheet);
  ASSERT_TRUE(img);
  // At drawn size: the 960 x 640 background fits, with room for the names under the pictures.
  EXPECT_GE(img->width, 960);
  EXPECT_GT(img->height, 640);
  fs::remove_all(dir);
}

TEST(FontSkin, HoldsTheFontAndTheLabelStyle) {
  const std::vector<unsigned char> json = readBytes(kAssets + "/FontSkin/FontSkin.json");
  ASSERT_FALSE(json.empty());
  const std::string skin(json.begin(), json.end());
  EXPECT_NE(skin.find("\"font\": \"DejaVuSans-Bold.ttf\""), std::string::npos);
  for (const char* key : {"\"label\"", "\"fontSize\"", "\"textColor\"", "\"alignment\"", "\"wordWrap\""})
    EXPECT_NE(skin.find(key), std::string::npos) << key;
  for (const char* font : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}) {
    const std::vector<unsigned char> bytes = readBytes(kAssets + "/FontSkin/" + font);
    ASSERT_GT(bytes.size(), 4u) << font;
    // A TrueType file starts with the version 1.0 tag.
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
  }
}

}  // namespace
