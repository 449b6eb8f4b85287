// Every GUI picture exists, decodes, has the size the generator promises and shows something;
// strips and sheets keep the cell layouts the screens cut them into; buttons have two looks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AssetFiles.h"
#include "KitLayout.h"
#include "TextureCatalogue.h"
#include "gui/ImageType.h"

namespace {

using namespace assetgen_test;
using assetgen::textureSize;

std::string texturePath(std::string_view name) { return kAssets + "/TEXTURES/" + std::string(name) + ".png"; }

// Share of pixels (0..1) whose alpha is above a small threshold, within a rectangle.
double inkShare(const Image& img, int x0, int y0, int w, int h) {
  long ink = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) ink += img.alphaAt(x, y) > 16;
  return static_cast<double>(ink) / (static_cast<double>(w) * h);
}

// Mean absolute difference of two same-sized regions, over all four channels, 0..255.
double meanDifference(const Image& a, int ax, int ay, const Image& b, int bx, int by, int w, int h, bool mirror) {
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = a.at(ax + x, ay + y);
      const std::uint8_t* q = b.at(bx + (mirror ? w - 1 - x : x), by + y);
      for (int k = 0; k < 4; ++k) sum += std::abs(int(p[k]) - int(q[k]));
    }
  return sum / (4.0 * w * h);
}

class PictureFile : public testing::TestWithParam<EnumRow> {};

TEST_P(PictureFile, ExistsDecodesHasPromisedSizeAndShowsSomething) {
  const EnumRow& row = GetParam();
  const assetgen::TextureSize& entry = textureSize(IMAGE_TYPE(row.value));
  const std::optional<Image> img = loadPng(texturePath(row.name));
  ASSERT_TRUE(img) << texturePath(row.name) << " is missing or does not decode";
  EXPECT_EQ(img->width, entry.width * entry.scale);
  EXPECT_EQ(img->height, entry.height * entry.scale);
  // A painter that draws nothing would leave a hole in its screen.
  EXPECT_GT(inkShare(*img, 0, 0, img->width, img->height), 0.001) << row.name << " is blank";
}

INSTANTIATE_TEST_SUITE_P(AllImageTypes, PictureFile, testing::ValuesIn(kEnumRows<IMAGE_TYPE>),
                         [](const testing::TestParamInfo<EnumRow>& info) { return std::string(info.param.name); });

TEST(SceneTextures, SheetsKitsAndUmpireExistWithTheirSizes) {
  for (const assetgen::SceneTexture& s : assetgen::kSceneTextures) {
    const std::optional<Image> img = loadPng(kAssets + "/" + std::string(s.path) + ".png");
    ASSERT_TRUE(img) << s.path;
    EXPECT_EQ(img->width, s.width * s.scale) << s.path;
    EXPECT_EQ(img->height, s.height * s.scale) << s.path;
  }
  for (std::string_view team : assetgen::kTeams) {
    for (const char* kind : {"Team", "Props"}) {
      const std::string path = kAssets + "/TEXTURES/CricketTeamTextures/" + kind + "/" + std::string(team) + ".png";
      const std::optional<Image> img = loadPng(path);
      ASSERT_TRUE(img) << path;
      EXPECT_EQ(img->width, assetgen::kKitPixels) << path;
      EXPECT_EQ(img->height, assetgen::kKitPixels) << path;
      // Every patch of the layout is painted: the models map their parts onto them.
      auto painted = [&](const auto& patches) {
        for (const assetgen::KitPatch& p : patches)
          EXPECT_GT(inkShare(*img, p.x, p.y, p.w, p.h), 0.99) << path << " patch " << p.name;
      };
      if (std::string_view(kind) == "Team")
        painted(assetgen::kKitPatches);
      else
        painted(assetgen::kPropPatches);
    }
  }
}

// The backs of the shirts: one cell a player of the squad with his name and number lettered on
// the shirt's own colour, the spare cell plain, so the game's cell offsets land on a player.
TEST(SceneTextures, ShirtNamesHoldACellForEachPlayerOfTheSquad) {
  const int cells = assetgen::kNameColumns * assetgen::kNameRows, squad = 11, side = assetgen::kNameCellPixels;
  ASSERT_GE(cells, squad);
  // Share of a cell's pixels that stand apart from its cloth (its top-left corner).
  auto lettering = [&](const Image& img, int cell) {
    const int x0 = cell % assetgen::kNameColumns * side, y0 = cell / assetgen::kNameColumns * side;
    const std::uint8_t* cloth = img.at(x0 + 1, y0 + 1);
    long apart = 0;
    for (int y = y0; y < y0 + side; ++y)
      for (int x = x0; x < x0 + side; ++x) {
        const std::uint8_t* p = img.at(x, y);
        apart += std::abs(int(p[0]) - cloth[0]) + std::abs(int(p[1]) - cloth[1]) + std::abs(int(p[2]) - cloth[2]) > 60;
      }
    return double(apart) / double(side * side);
  };
  for (std::string_view team : assetgen::kTeams) {
    const std::string path = kAssets + "/TEXTURES/CricketTeamTextures/Names/" + std::string(team) + ".png";
    const std::optional<Image> img = loadPng(path);
    ASSERT_TRUE(img) << path;
    ASSERT_EQ(img->width, assetgen::kNamePixelsWide) << path;
    ASSERT_EQ(img->height, assetgen::kNamePixelsHigh) << path;
    for (int cell = 0; cell < cells; ++cell) {
      SCOPED_TRACE(std::string(team) + " cell " + std::to_string(cell));
      if (cell < squad) EXPECT_GT(lettering(*img, cell), 0.08);
      else EXPECT_LT(lettering(*img, cell), 0.001);
    }
    // Opaque throughout: the merged drawing takes no blended part.
    EXPECT_GT(inkShare(*img, 0, 0, img->width, img->height), 0.999) << path;
  }
}

// The pixel layouts the screens rely on, independent of the catalogue's own numbers.
TEST(StripsAndSheets, KeepTheLayoutsTheScreensCutThemInto) {
  struct Layout {
    IMAGE_TYPE id;
    int pixelWidth, pixelHeight, columns, rows;
  };
  const Layout layouts[] = {
      {ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN, 428, 384, 1, 8},  // 214 x 192 units, eight names of 24
      {ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN_POINTTABLE, 428, 384, 1, 8},
      {TEX_COUNTRY_NAME_LEFT_ALLIGN, 428, 384, 1, 8},
      {ZT_TEX_BALL_SPIN_ARROWS, 890, 178, 5, 1},  // 445 x 89 units, five frames of 89
      {ZT_TEX_DUCK_SPRITE, 288, 288, 3, 3},       // drawn at its pixel size: cells of 96
      {TEX_BLUR_SPRITE, 768, 768, 3, 3},
  };
  for (const Layout& l : layouts) {
    const assetgen::TextureSize& entry = textureSize(l.id);
    EXPECT_EQ(entry.columns, l.columns) << enumName(l.id);
    EXPECT_EQ(entry.rows, l.rows) << enumName(l.id);
    const std::optional<Image> img = loadPng(texturePath(enumName(l.id)));
    ASSERT_TRUE(img) << enumName(l.id);
    ASSERT_EQ(img->width, l.pixelWidth) << enumName(l.id);
    ASSERT_EQ(img->height, l.pixelHeight) << enumName(l.id);
    const int cw = l.pixelWidth / l.columns, ch = l.pixelHeight / l.rows;
    for (int r = 0; r < l.rows; ++r)
      for (int c = 0; c < l.columns; ++c) {
        // Every cell holds its picture...
        EXPECT_GT(inkShare(*img, c * cw, r * ch, cw, ch), 0.01) << enumName(l.id) << " cell " << c << "," << r;
        // ...and nothing crosses the cell's edges, where a clip window would show a neighbour's
        // slice or cut the picture off.
        const std::string where =
            std::string(enumName(l.id)) + " cell " + std::to_string(c) + "," + std::to_string(r);
        EXPECT_LT(inkShare(*img, c * cw, r * ch, cw, 1), 0.05) << where << ", top edge";
        EXPECT_LT(inkShare(*img, c * cw, r * ch + ch - 1, cw, 1), 0.05) << where << ", bottom edge";
        if (l.columns > 1) {
          EXPECT_LT(inkShare(*img, c * cw, r * ch, 1, ch), 0.05) << where << ", left edge";
          EXPECT_LT(inkShare(*img, c * cw + cw - 1, r * ch, 1, ch), 0.05) << where << ", right edge";
        }
      }
  }
}

TEST(StripsAndSheets, AnimatedSheetsChangeFromCellToCell) {
  struct Sheet {
    std::string path;
    int columns, rows;
  };
  const Sheet sheets[] = {
      {texturePath("ZT_TEX_DUCK_SPRITE"), 3, 3},
      {texturePath("TEX_BLUR_SPRITE"), 3, 3},
      {kAssets + "/TEXTURES/Sprites/BallCursor.png", 5, 5},
      {kAssets + "/TEXTURES/Sprites/LoadingSpinner.png", 3, 3},
  };
  for (const Sheet& s : sheets) {
    const std::optional<Image> img = loadPng(s.path);
    ASSERT_TRUE(img) << s.path;
    const int cw = img->width / s.columns, ch = img->height / s.rows;
    for (int k = 1; k < s.columns * s.rows; ++k) {
      const int x0 = ((k - 1) % s.columns) * cw, y0 = ((k - 1) / s.columns) * ch;
      const int x1 = (k % s.columns) * cw, y1 = (k / s.columns) * ch;
      EXPECT_GT(meanDifference(*img, x0, y0, *img, x1, y1, cw, ch, false), 0.2) << s.path << " cells " << k - 1
                                                                               << " and " << k << " are the same";
    }
  }
}

TEST(StripsAndSheets, SpinArrowFramesRunFromMinusTwoToPlusTwo) {
  const std::optional<Image> img = loadPng(texturePath("ZT_TEX_BALL_SPIN_ARROWS"));
  ASSERT_TRUE(img);
  const int f = img->width / 5;
  // No spin points straight, and each turn to one side mirrors the same turn to the other.
  EXPECT_LT(meanDifference(*img, 2 * f, 0, *img, 2 * f, 0, f, img->height, true), 3.0);
  EXPECT_LT(meanDifference(*img, 0, 0, *img, 4 * f, 0, f, img->height, true), 3.0);
  EXPECT_LT(meanDifference(*img, f, 0, *img, 3 * f, 0, f, img->height, true), 3.0);
  // A bigger number bends further: -2 and -1 differ, and -2 is not straight.
  EXPECT_GT(meanDifference(*img, 0, 0, *img, f, 0, f, img->height, false), 3.0);
  // Frame 0 bends left: more of its ink lies in the left half of its frame than frame 4's does.
  EXPECT_GT(inkShare(*img, 0, 0, f / 2, img->height), inkShare(*img, 4 * f, 0, f / 2, img->height));
}

TEST(Buttons, EveryButtonHasTwoLooksOfTheSameSize) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const EnumRow& row : kEnumRows<IMAGE_TYPE>) {
    const std::string name(row.name);
    const size_t at = name.rfind("_NORMAL");
    if (at == std::string::npos || at + 7 != name.size()) continue;
    const std::string active = name.substr(0, at) + "_ACTIVE";
    if (enumFromName<IMAGE_TYPE>(active)) pairs.emplace_back(name, active);
  }
  pairs.emplace_back("ZT_BTN_CANCEL_RUN_NORMAL", "ZT_BTN_CANCEL_ACTIVE");  // the one pair named apart
  ASSERT_FALSE(pairs.empty());
  for (const auto& [normal, active] : pairs) {
    const std::optional<Image> a = loadPng(texturePath(normal)), b = loadPng(texturePath(active));
    ASSERT_TRUE(a && b) << normal << " / " << active;
    ASSERT_EQ(a->width, b->width) << normal;
    ASSERT_EQ(a->height, b->height) << normal;
    EXPECT_GT(meanDifference(*a, 0, 0, *b, 0, 0, a->width, a->height, false), 1.0)
        << normal << " and " << active << " look the same";
  }
}

TEST(Buttons, SoundToggleLooksAreClearlyDifferent) {
  const std::optional<Image> on = loadPng(texturePath("ZT_BTN_SOUND_ON"));
  const std::optional<Image> off = loadPng(texturePath("ZT_BTN_SOUND_OFF"));
  ASSERT_TRUE(on && off);
  ASSERT_EQ(on->width, off->width);
  ASSERT_EQ(on->height, off->height);
  EXPECT_GT(meanDifference(*on, 0, 0, *off, 0, 0, on->width, on->height, false), 12.0);
}

}  // namespace
