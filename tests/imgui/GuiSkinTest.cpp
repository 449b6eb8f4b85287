/*
 * Loads GUI skins from JSON through an engine's resources and checks the styles, fonts and panel
 * textures that come out. The fixture gives each test a temporary assets folder with two real
 * fonts; the test writes FontSkin.json there, points an Engine at the folder and loads
 * "FontSkin/FontSkin". A test that rewrites the JSON clears the engine's resources before it loads
 * again. The last test needs no fixture: it reads the built assets and is skipped when they are
 * absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "imgui/GuiFixture.h"
#include "platform/imgui/Font.h"
#include "platform/imgui/GuiSkin.h"
#include "platform/render/Texture.h"

namespace crease {
namespace {
namespace fs = std::filesystem;

// These fonts must be installed: copy_file throws when its source is missing, so SetUp would fail
// before any skin is read.
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";

class GuiSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("crease-skin-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "FontSkin");
    fs::copy_file(fs::path(kSystemFonts) / "DejaVuSans-Bold.ttf", dir_ / "FontSkin" / "DejaVuSans-Bold.ttf",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(kSystemFonts) / "DejaVuSans.ttf", dir_ / "FontSkin" / "DejaVuSans.ttf",
                  fs::copy_options::overwrite_existing);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load; each call replaces the previous skin.
  void write(const std::string& json) { std::ofstream(dir_ / "FontSkin" / "FontSkin.json") << json; }
  fs::path dir_;
};

// The content generator's form: panels described by colour, border and radius.
TEST_F(GuiSkinTest, ReadsTheGameSkinWithItsFontsAndDescribedPanels) {
  write(R"({
    "font": "DejaVuSans-Bold.ttf",
    "label": {"fontSize": 20, "textColor": [1, 1, 1, 1], "alignment": "LowerCenter", "wordWrap": true,
              "clipping": "Overflow", "padding": [1, 2, 3, 4],
              "shadow": {"offset": [1, 1.5], "color": [0.04, 0.11, 0.23, 0.8]}},
    "button": {"fontSize": 22, "textColor": [1, 1, 1, 1], "alignment": "MiddleCenter",
               "background": {"color": [0.1, 0.4, 0.8, 0.95], "border": {"color": [1, 0.78, 0.24, 1], "width": 1.5}, "radius": 9},
               "active": {"background": {"color": [0.08, 0.33, 0.63, 0.95], "radius": 9}}},
    "toggle": {"background": {"color": [0.06, 0.16, 0.3, 0.92], "radius": 9},
               "active": {"textColor": [0.17, 0.1, 0, 1], "background": {"color": [1, 0.78, 0.24, 1], "radius": 9}}},
    "textField": {"font": "DejaVuSans.ttf", "fontSize": 20, "textColor": [0.04, 0.11, 0.23, 1]}
  })");
  EngineConfig config;
  config.assetsDir = dir_;
  Engine engine(config);
  auto skin = engine.resources.load<GuiSkin>("FontSkin/FontSkin");
  // ASSERT rather than EXPECT, since the lines below dereference the skin and its font.
  ASSERT_TRUE(skin);
  ASSERT_TRUE(skin->font);
  EXPECT_EQ(skin->font->name(), "DejaVuSans-Bold");
  const GuiStyle& l = skin->label;
  EXPECT_EQ(l.fontSize, 20);
  EXPECT_EQ(l.alignment, TextAnchor::LowerCenter);
  EXPECT_TRUE(l.wordWrap);
  EXPECT_FALSE(l.clipping);
  // Padding [1, 2, 3, 4] has its top in third place.
  EXPECT_EQ(l.padding.top, 3);
  EXPECT_EQ(l.shadowOffset, vec2(1, 1.5f));
  EXPECT_FLOAT_EQ(l.shadowColor.w, 0.8f);
  EXPECT_EQ(l.normal.textColor, vec4(1));
  const GuiStyle& b = skin->button;
  ASSERT_TRUE(b.normal.background);
  ASSERT_TRUE(b.active.background);
  EXPECT_NE(b.normal.background, b.active.background);
  // The JSON gives the button no hover state, so it shares the normal state's texture.
  EXPECT_EQ(b.hover.background, b.normal.background);
  EXPECT_GT(b.border.left, 0);
  // The panel is drawn from its description: the fill in the middle, the rim at the edge.
  const Texture& face = *b.normal.background;
  const auto& px = face.pixels();
  // Byte offset of the centre pixel: row times width plus column, times four bytes a pixel.
  const size_t mid = (size_t(face.height() / 2) * size_t(face.width()) + size_t(face.width() / 2)) * 4;
  // Offset 2 is blue: 0.8 * 255 = 204, give or take 2. A colour multiplied by its 0.95 alpha would
  // give about 194 and fail.
  EXPECT_NEAR(px[mid + 2], 0.8 * 255, 2);
  const GuiStyle& t = skin->toggle;
  // A toggle that is on takes the look described under "active".
  EXPECT_EQ(t.onNormal.background, t.active.background);
  EXPECT_NE(t.onNormal.background, t.normal.background);
  EXPECT_NEAR(t.onNormal.textColor.x, 0.17f, 1e-5f);
  EXPECT_EQ(skin->toggleBoxSize, 0);
  ASSERT_TRUE(skin->textField.font);
  EXPECT_EQ(skin->textField.font->name(), "DejaVuSans");
  // Styles the file leaves out keep the platform's look.
  EXPECT_TRUE(skin->window.normal.background);
  EXPECT_EQ(skin->window.font, skin->font);
}

TEST_F(GuiSkinTest, BrokenSkinsLoadAsNothingAndMissingFontsKeepTheDefault) {
  EngineConfig config;
  config.assetsDir = dir_;
  Engine engine(config);
  write("{\"label\": ");
  EXPECT_EQ(engine.resources.load<GuiSkin>("FontSkin/FontSkin"), nullptr);
  engine.resources.clear();
  // Each bad value falls back by itself, and the rest of the skin still loads.
  write(R"({"font": "Missing.ttf", "label": {"fontSize": "big", "textColor": "white", "alignment": "Sideways"}})");
  auto skin = engine.resources.load<GuiSkin>("FontSkin/FontSkin");
  ASSERT_TRUE(skin);
  ASSERT_TRUE(skin->font);
  EXPECT_EQ(skin->font->name(), "DejaVuSans");  // the platform's default
  EXPECT_EQ(skin->label.fontSize, 0);
  EXPECT_EQ(skin->label.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(skin->label.normal.textColor, vec4(1));
  // Sizes far out of range are clamped, not cast.
  engine.resources.clear();
  // Both values are far outside the range of int, where a plain conversion is undefined; they end
  // at 256 and 0.
  write(R"({"fontSize": 1e20, "label": {"fontSize": -1e20}})");
  skin = engine.resources.load<GuiSkin>("FontSkin/FontSkin");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->fontSize, 256);
  EXPECT_EQ(skin->label.fontSize, 0);
  // A font file that is not a font: a log line and the default font, not a crash.
  engine.resources.clear();
  std::ofstream(dir_ / "FontSkin" / "Broken.ttf") << std::string(4096, '\x01');
  write(R"({"font": "Broken.ttf", "button": {"font": "Broken.ttf"}})");
  skin = engine.resources.load<GuiSkin>("FontSkin/FontSkin");
  ASSERT_TRUE(skin);
  ASSERT_TRUE(skin->font);
  EXPECT_EQ(skin->font->name(), "DejaVuSans");
  // The button falls back to the very font object the skin settled on.
  EXPECT_EQ(skin->button.font, skin->font);
}

// The skin the content generator ships, when the assets are built.
TEST(GameSkinTest, TheGeneratedFontSkinLoads) {
  const fs::path assets = CREASE_ASSETS;
  if (!fs::exists(assets / "FontSkin" / "FontSkin.json")) GTEST_SKIP() << "no generated assets in " << assets;
  EngineConfig config;
  config.assetsDir = assets;
  Engine engine(config);
  auto skin = engine.resources.load<GuiSkin>("FontSkin/FontSkin");
  ASSERT_TRUE(skin);
  ASSERT_TRUE(skin->font);
  EXPECT_GT(skin->label.fontSize, 0);
  EXPECT_TRUE(skin->button.normal.background);
}

}  // namespace
}  // namespace crease
