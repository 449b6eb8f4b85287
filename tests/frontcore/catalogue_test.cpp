// The texture catalogue's cache and the loading spinner.
#include "FrontEndFixture.h"
#include "gui/SpriteGUILoading.h"

namespace {

using Catalogue = FrontEndTest;

TEST_F(Catalogue, LoadsOncePerScreenVisitAndAgainAfterAChange) {
  start();
  ImageTextures::ReleaseAllImages();
  const size_t before = ImageTextures::loads();
  auto a = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  auto b = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ImageTextures::loads() - before, 1u);
  GameStateHandler::SetCurrent_State_TO(STORE);
  EXPECT_EQ(ImageTextures::cachedCount(), 0u);
  ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  EXPECT_EQ(ImageTextures::loads() - before, 2u);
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
