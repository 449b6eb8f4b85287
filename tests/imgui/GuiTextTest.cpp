#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "imgui/GuiFixture.h"
#include "platform/Log.h"
#include "platform/imgui/Font.h"

namespace crease {
namespace {

using test::GuiFixture;

class GuiTextTest : public GuiFixture {};

// Each anchor puts the text's laid-out bounds against the matching sides of the rectangle.
TEST_F(GuiTextTest, LabelAnchorsPlaceTextInNinePositions) {
  const Rect box{100, 100, 400, 200};
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},   {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1},  {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2},   {TextAnchor::LowerRight, 2, 2},
  };
  GuiStyle style;
  style.fontSize = 24;
  hook([&] { GUI::Label(box, "Over 12.3", &style); });
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    style.alignment = c.anchor;
    frame();
    ASSERT_EQ(gui().drawList().size(), 1u);
    const GuiDrawItem& it = gui().drawList()[0];
    EXPECT_EQ(gui().text(it), "Over 12.3");
    const Rect t = gui().textBounds(it);
    ASSERT_GT(t.width, 50);
    ASSERT_GT(t.height, 20);
    ASSERT_LT(t.height, 40);
    const float xs[3] = {t.x - box.x, t.center().x - box.center().x, t.xMax() - box.xMax()};
    const float ys[3] = {t.y - box.y, t.center().y - box.center().y, t.yMax() - box.yMax()};
    EXPECT_NEAR(xs[c.column], 0, 1.0f);
    EXPECT_NEAR(ys[c.row], 0, 1.0f);
  }
}

TEST_F(GuiTextTest, WordWrapBreaksBetweenWordsToFitTheWidth) {
  GuiStyle style;
  style.fontSize = 20;
  style.wordWrap = true;
  hook([&] { GUI::Label({0, 0, 120, 300}, "the quick brown fox jumps", &style); });
  frame();
  ASSERT_EQ(gui().drawList().size(), 1u);
  std::vector<Font::Line> lines;
  vec2 origin;
  float lineHeight, scale;
  ASSERT_TRUE(gui().layoutText(gui().drawList()[0], lines, origin, lineHeight, scale));
  ASSERT_GE(lines.size(), 2u);
  const std::string_view text = "the quick brown fox jumps";
  for (const Font::Line& l : lines) {
    EXPECT_LE(l.width * scale, 120.5f);
    const auto part = text.substr(l.begin, l.end - l.begin);
    EXPECT_NE(part.front(), ' ');
    EXPECT_NE(part.back(), ' ');
  }
}

// Text in a scaled GUI is laid out at the screen's pixel size, so it stays sharp and lands
// where the scaled rectangle says.
TEST_F(GuiTextTest, ScaledLabelsKeepTheirPlaceAndSize) {
  GuiStyle style;
  style.fontSize = 20;
  style.alignment = TextAnchor::MiddleCenter;
  style.outline = 2;
  style.shadowOffset = vec2(0, 2);
  hook([&] {
    GUI::setMatrix(glm::scale(mat4(1), vec3(2, 2, 1)));
    GUI::Label({100, 100, 200, 50}, "SIX", &style);
  });
  frame();
  ASSERT_EQ(gui().drawList().size(), 1u);
  const GuiDrawItem& it = gui().drawList()[0];
  EXPECT_EQ(it.rect, Rect(200, 200, 400, 100));
  EXPECT_FLOAT_EQ(it.outline, 4);
  EXPECT_EQ(it.shadowOffset, vec2(0, 4));
  const Rect t = gui().textBounds(it);
  EXPECT_NEAR(t.center().x, 400, 1.0f);
  EXPECT_NEAR(t.center().y, 250, 1.0f);
  EXPECT_GE(t.height, 39);  // a 40-pixel line, not a 20-pixel one
}

TEST(FontTest, Utf8DecodingSurvivesBadBytes) {
  const std::string s = "a\xc3\xa9\xe2\x82\xb9\xff" "b";
  std::vector<uint32_t> cps;
  for (size_t i = 0; i < s.size();) cps.push_back(nextCodepoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20B9, 0xFFFD, 'b'}));
  const std::string cut = "\xe2\x82";  // a character cut short
  size_t i = 0;
  EXPECT_EQ(nextCodepoint(cut, i), 0xFFFDu);
  EXPECT_EQ(i, 1u);
}

TEST(FontTest, AFileThatIsNotAFontLoadsAsNothing) {
  log::setQuiet(true);
  EXPECT_EQ(Font::fromBytes(std::vector<uint8_t>(64, 0x5a), "junk"), nullptr);
  EXPECT_EQ(Font::fromBytes({}, "empty"), nullptr);
}

// A damaged font file loads as nothing or as a font that lays out and bakes what it can; it
// never brings the game down. The shipped font, mutated a few bytes at a time at random (the
// font reader this replaced crashed on the 185th of these).
TEST(FontTest, DamagedFontFilesNeverCrash) {
  log::setQuiet(true);
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
  const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 10000u);
  uint64_t state = 0x2545F4914F6CDD1Dull;
  auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  int loaded = 0;
  for (int variant = 0; variant < 200; ++variant) {
    std::vector<uint8_t> bytes = good;
    const int edits = 1 + int(next() % 16);
    for (int e = 0; e < edits; ++e) {
      bytes[next() % bytes.size()] = uint8_t(next());
    }
    if (variant % 10 == 9) bytes.resize(next() % bytes.size());  // and cut short
    auto font = Font::fromBytes(std::move(bytes), "damaged");
    if (!font) continue;
    ++loaded;
    for (int size : {9, 20, 64}) {
      const Font::Atlas& atlas = font->atlas(size);
      std::vector<Font::Line> lines;
      Font::layout(atlas, "PLAY EVERYDAY \xe2\x80\x94 200 Coins \xc3\xa9", true, 120, lines);
      EXPECT_FALSE(lines.empty());
      EXPECT_GE(Font::width(atlas, "1400"), 0);
    }
  }
  EXPECT_GT(loaded, 0);  // most damage leaves a font that still draws
}

}  // namespace
}  // namespace crease
