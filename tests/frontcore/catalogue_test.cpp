// The texture catalogue's cache and the loading spinner.
#include "FrontEndFixture.h"
#include "gui/SpriteGUILoading.h"

namespace {

using Catalogue = FrontEndTest;

TEST_F(Catalogue, LoadsOncePerScreenVisitAndKeepsUnchangedArtAcrossAChange) {
  start();
  ImageTextures::forgetAll();  // the menu drew it already
  const size_t before = ImageTextures::loads();
  auto a = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  auto b = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ImageTextures::loads() - before, 1u);
  GameStateHandler::SetCurrent_State_TO(STORE);
  EXPECT_EQ(ImageTextures::cachedCount(), 0u);
  // The file is unchanged: the next screen gets the same picture without a load.
  EXPECT_EQ(ImageTextures::getTexture(ZT_TEX_COMMON_BG), a);
  EXPECT_EQ(ImageTextures::loads() - before, 1u);
}

TEST_F(Catalogue, AChangedOrRemovedFileIsPickedUpAfterAStateChange) {
  start();
  const fs::path file = dir / "assets" / "TEXTURES" / "ZT_TEX_COMMON_BG.png";
  auto first = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 8);
  writePng(file, 16, 4);  // a new picture under the same name
  EXPECT_EQ(ImageTextures::getTexture(ZT_TEX_COMMON_BG), first);  // the screen keeps its own
  GameStateHandler::SetCurrent_State_TO(STORE);
  auto second = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width(), 16);
  EXPECT_EQ(second->height(), 4);
  fs::remove(file);
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  EXPECT_EQ(ImageTextures::getTexture(ZT_TEX_COMMON_BG), nullptr);
}

// A PNG whose header says `w` x `h`: headless runs read sizes from headers and never decode.
void writePngHeader(const fs::path& file, uint32_t w, uint32_t h) {
  writePng(file, 1, 1);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  const char size[8] = {char(w >> 24), char(w >> 16), char(w >> 8), char(w), char(h >> 24), char(h >> 16), char(h >> 8), char(h)};
  f.seekp(16);  // the IHDR's width and height
  f.write(size, 8);
}

TEST_F(Catalogue, KeptArtStaysWithinItsBudgetTheLeastRecentlyShownGoingFirst) {
  // Two pictures of 30 MB each: both can not stay within 48 MB.
  writePngHeader(dir / "assets" / "TEXTURES" / "ZT_TEX_HELP_TEXT.png", 2800, 2800);
  writePngHeader(dir / "assets" / "TEXTURES" / "ZT_TEX_ABOUTUS_TEXT.png", 2800, 2800);
  start();
  ImageTextures::getTexture(ZT_TEX_HELP_TEXT);
  GameStateHandler::SetCurrent_State_TO(ABOUT_US);
  ImageTextures::getTexture(ZT_TEX_ABOUTUS_TEXT);
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  EXPECT_LE(ImageTextures::keptBytes(), ImageTextures::kKeptBytes);
  const size_t before = ImageTextures::loads();
  ImageTextures::getTexture(ZT_TEX_ABOUTUS_TEXT);  // shown last: still kept
  EXPECT_EQ(ImageTextures::loads() - before, 0u);
  ImageTextures::getTexture(ZT_TEX_HELP_TEXT);  // went past the budget: loaded again
  EXPECT_EQ(ImageTextures::loads() - before, 1u);
}

TEST_F(Catalogue, AMissingTextureAnswersNoneEveryTimeAndIsLookedForAgain) {
  start();
  EXPECT_EQ(ImageTextures::getTexture(ZT_TEX_HELP_TEXT), nullptr);
  EXPECT_EQ(ImageTextures::getTexture(ZT_TEX_HELP_TEXT), nullptr);
  writePng(dir / "assets" / "TEXTURES" / "ZT_TEX_HELP_TEXT.png", 4, 4);  // the file appears
  EXPECT_NE(ImageTextures::getTexture(ZT_TEX_HELP_TEXT), nullptr);
}

TEST_F(Catalogue, TheSpinnerShowsEachOfItsNineCellsForTwoFrames) {
  writePng(dir / "assets" / "TEXTURES" / "Sprites" / "LoadingSpinner.png", 765, 567);
  start();
  SpriteGUILoading& s = engine->world.create("Spinner").addComponent<SpriteGUILoading>();
  std::vector<int> cells;
  for (int i = 0; i < 20; ++i) {
    frame();
    cells.push_back(SpriteGUILoading::index);
  }
  const std::vector<int> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 0, 0, 1};
  EXPECT_EQ(cells, expected);
  EXPECT_FLOAT_EQ(s.size.x, 255);  // one cell fills the display rectangle
  EXPECT_FLOAT_EQ(s.size.y, 189);
  EXPECT_FLOAT_EQ(s.width, 765);
}

}  // namespace
