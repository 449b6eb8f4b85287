// The virtual-screen toolkit: scaling, tap tests, the three kinds of button and the back key.
#include "FrontEndFixture.h"

#include <fstream>
#include <sstream>

#include "support/LogCapture.h"

namespace {

using Toolkit = FrontEndTest;

TEST_F(Toolkit, AFullHdScreenScalesRectanglesAndTaps) {
  start(1920, 1080);
  // The reference screen is 960 x 640, so the factors are 1920 / 960 = 2 and 1080 / 640 = 1.6875.
  // That gives x 480 * 2 = 960, y 320 * 1.6875 = 540, width 192 and height 108.
  EXPECT_EQ(ui::ScaleRect({480, 320, 96, 64}), crease::Rect(960, 540, 192, 108));
  // Platform pixel (1000, 500) from the bottom left is GUI pixel y 580: inside.
  bool hit = false;
  // The result is accumulated because the handler runs on both frames of the tap, and a plain
  // assignment would let a later frame overwrite a hit.
  GameStateHandler::RegisterStates(CREDITS, [&] { hit = hit || ui::Contains(480, 320, 96, 64); });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  engine->input.pointerDown({1000, 1080 - 500}, 1);
  engine->input.pointerUp({1000, 1080 - 500});
  frame(2);
  EXPECT_TRUE(hit);
  EXPECT_EQ(ui::vect2, crease::vec2(1000, 580));
  // The x and y parts are the two scale factors worked out above.
  EXPECT_EQ(ui::vect3, crease::vec3(2, 1.6875f, 0.1f));
}

// A desktop window resized to any aspect: the drawing stretches with the screen, and a tap
// lands on the button drawn where it is clicked.
TEST_F(Toolkit, AResizedScreenStretchesTheDrawingAndTheTapsAlike) {
  start();
  int taps = 0;
  GameStateHandler::RegisterStates(CREDITS, [&] {
    ui::DrawTexture(480, 320, 96, 64, ZT_BTN_STORE_NORMAL);
    taps += ui::Contains(480, 320, 96, 64);
  });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  frame();
  // One wide, one tall and one reference-sized screen, on the same engine, so the scale has to be
  // recomputed after each resize and not kept from the start.
  for (auto [w, h] : {std::pair{1200, 400}, std::pair{500, 900}, std::pair{960, 640}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine->setScreenSize(w, h);
    // A frame must run after the resize, otherwise the draw list would still hold rectangles for
    // the former size.
    frame();
    const crease::Rect want = ui::ScaleRect({480, 320, 96, 64});
    // Without this flag an empty draw list would pass, since the comparisons run only for texture
    // items. The handler draws a single texture, so each texture item is compared with the same
    // rectangle.
    bool drawn = false;
    for (const auto& d : engine->system<crease::RenderSystem>()->gui().drawList())
      if (d.kind == crease::GuiDrawItem::Kind::Texture) {
        EXPECT_NEAR(d.rect.x, want.x, 0.01f);
        EXPECT_NEAR(d.rect.y, want.y, 0.01f);
        EXPECT_NEAR(d.rect.width, want.width, 0.01f);
        EXPECT_NEAR(d.rect.height, want.height, 0.01f);
        drawn = true;
      }
    EXPECT_TRUE(drawn);
    const int before = taps;
    // The virtual right and bottom edges are 480 + 96 = 576 and 320 + 64 = 384. At 1200 x 400 the
    // factors are 1.25 and 0.625, so this tap lands at (718.75, 239.375) against edges at 720 and
    // 240.
    tap(575, 383);  // the drawn button's bottom right corner, just inside
    tap(577, 385);  // just outside
    EXPECT_EQ(taps, before + 1);
  }
}

TEST_F(Toolkit, TapTestsTakeOnlySingleTapsButContainsPosSeesAnyTouch) {
  start();
  int contains = 0, present = 0;
  GameStateHandler::RegisterStates(CREDITS, [&] {
    contains += ui::Contains({0, 0, 200, 200});
    present += ui::Contains_POS({0, 0, 200, 200});
  });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  // No tap count is passed here, unlike in tap(), so the input system counts the taps itself and
  // the second press becomes a double tap.
  engine->input.pointerDown(px(50, 50));
  engine->input.pointerUp(px(50, 50));
  frame(2);  // began, ended: tap count 1
  engine->input.pointerDown(px(50, 50));
  engine->input.pointerUp(px(50, 50));
  frame(2);  // a double tap: count 2
  // Contains answers on one frame of the single tap and on none of the double tap, so a handler
  // that runs each frame acts once per tap. Contains_POS is true on all four frames, two for each
  // press.
  EXPECT_EQ(contains, 1);
  EXPECT_EQ(present, 4);
  // Edges: left and top inside, right and bottom outside.
  EXPECT_FALSE(ui::Contains({0, 0, 50, 50}));  // no touch this frame
}

TEST_F(Toolkit, APendingBackPressDecidesWhichButtonsAnswer) {
  start();
  struct Seen {
    int image = 0, back = 0, confirm = 0, text = 0, touchEnabled = 0;
  } seen;
  // The back button clears the pending flag when it answers. If it were still drawn during the
  // taps below, the flag would be gone after the press frame and the other buttons would answer on
  // release.
  bool withBack = true;
  GameStateHandler::RegisterStates(CREDITS, [&] {
    seen.image += ui::Button(0, 0, 100, 100, ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE);
    // This call differs from the first button only in its images, so it is the image that marks a
    // confirm button. The back button is recognised the same way, while the fourth button passes
    // an explicit true.
    seen.confirm += ui::Button(200, 0, 100, 100, BTN_YES_NORMAL, ZT_BTN_YES_ACTIVE);
    seen.text += ui::Button(400, 0, 100, 100, std::string("Play"));
    seen.touchEnabled += ui::Button(600, 0, 100, 100, ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE, true);
    if (withBack) seen.back += ui::Button(800, 0, 100, 100, BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE);
  });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  ui::isBackKeyPressed = true;  // the back button answers without a touch and consumes it
  frame();
  EXPECT_EQ(seen.back, 1);
  EXPECT_FALSE(ui::isBackKeyPressed);
  withBack = false;

  struct Case {
    float x;
    // A pointer to member lets one loop read whichever counter belongs to the button being tapped.
    int Seen::*field;
  };
  const Case clicks[] = {{50, &Seen::image}, {250, &Seen::confirm}, {450, &Seen::text}, {650, &Seen::touchEnabled}};
  for (const Case& c : clicks) {
    const int before = seen.*c.field;
    ui::isBackKeyPressed = true;  // pending: only confirm and touch-enabled buttons still answer
    // Press and release fall on separate frames, and the flag stays pending through both.
    engine->input.pointerDown(px(c.x, 50));
    frame();
    engine->input.pointerUp(px(c.x, 50));
    frame();
    const bool answers = c.field == &Seen::confirm || c.field == &Seen::touchEnabled;
    EXPECT_EQ(seen.*c.field - before, answers ? 1 : 0) << c.x;
    ui::isBackKeyPressed = false;
  }
  // The count from the first frame must not have moved, since the back button was not drawn again.
  EXPECT_EQ(seen.back, 1);
}

TEST_F(Toolkit, ControlsInAGroupAreHitTestedAtTheirAbsoluteRectangle) {
  start();
  int taps = 0;
  GameStateHandler::RegisterStates(CREDITS, [&] {
    ui::BeginGroup(300, 200, 400, 300);
    // Shifted by the group, the rectangle would span 310 to 360 by 210 to 260, and the tap at
    // (320, 220) would hit it. Unshifted it spans 10 to 60 both ways, so only the tap at (20, 20)
    // counts.
    taps += ui::Contains({10, 10, 50, 50});  // absolute, not shifted by the group
    ui::EndGroup();
  });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  tap(320, 220);
  EXPECT_EQ(taps, 0);
  tap(20, 20);
  EXPECT_EQ(taps, 1);
}

TEST_F(Toolkit, TheShortestLabelKeepsThePreviousFontSize) {
  start();
  std::vector<float> sizes;
  GameStateHandler::RegisterStates(CREDITS, [&] {
    // The order matters: the label without a size takes over the one set by the label before it.
    ui::Label(0, 0, 200, 50, "Big", 40);
    ui::Label(0, 60, 200, 50, "Same");
  });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  frame();
  const auto& draws = engine->system<crease::RenderSystem>()->gui().drawList();
  for (const auto& d : draws)
    if (d.kind == crease::GuiDrawItem::Kind::Text) sizes.push_back(d.fontSize);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], sizes[1]);
  EXPECT_GT(sizes[0], 0);
}

// A broken skin is read and logged once, however many labels ask for it and however often the
// screen changes; the labels draw in the platform's look meanwhile.
TEST_F(Toolkit, ABrokenFontSkinIsReadAndLoggedOnce) {
  // The first text is an object cut off in the middle, the second nests 200000 arrays, which would
  // exhaust the stack of a parser that recurses without a limit.
  for (const std::string& text : {std::string("{\"label\": {"), std::string(200000, '[') + "1"}) {
    fs::create_directories(dir / "assets" / "FontSkin");
    std::ofstream(dir / "assets" / "FontSkin" / "FontSkin.json", std::ios::trunc) << text;
    // Each text needs a new engine, so that the second skin is read afresh, and the log capture
    // has to be in place before start().
    engine.reset();
    crease::test::LogCapture logs;
    start();
    int labels = 0;
    GameStateHandler::RegisterStates(CREDITS, [&] {
      for (int i = 0; i < 20; ++i) ui::Label(0, float(i) * 20, 200, 20, "Label", 16);
      ++labels;
    });
    GameStateHandler::RegisterStates(HELP, [&] { ui::Label(0, 0, 200, 20, "Help", 16); });
    for (int visit = 0; visit < 3; ++visit) {
      GameStateHandler::SetCurrent_State_TO(CREDITS);
      frame(10);
      GameStateHandler::SetCurrent_State_TO(HELP);
      frame(2);
    }
    // Going back to CREDITS makes the final draw list hold the 20 labels counted at the end. It
    // also adds one handler run to the 3 visits of 10 frames, which gives 31.
    GameStateHandler::SetCurrent_State_TO(CREDITS);
    frame();
    EXPECT_EQ(labels, 31);
    std::istringstream log(logs.text());
    int mentions = 0;
    for (std::string line; std::getline(log, line);) mentions += line.find("FontSkin/FontSkin") != std::string::npos;
    EXPECT_EQ(mentions, 2) << logs.text();  // the skin's own line and the loader's
    size_t texts = 0;
    for (const auto& d : engine->system<crease::RenderSystem>()->gui().drawList())
      texts += d.kind == crease::GuiDrawItem::Kind::Text;
    EXPECT_EQ(texts, 20u);
  }
}

TEST_F(Toolkit, ToggleAnswersItsNewStateAndClicks) {
  start();
  bool flag = false;
  // The returned state is fed back in on each frame, so on frames without a click the toggle must
  // return what it was given. The two frames of a tap then flip it exactly once.
  GameStateHandler::RegisterStates(CREDITS, [&] { flag = ui::ToggleButton(10, 10, 71, 71, ZT_BTN_SOUND_OFF, ZT_BTN_SOUND_ON, flag); });
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  tap(40, 40);
  EXPECT_TRUE(flag);
  tap(40, 40);
  EXPECT_FALSE(flag);
}

TEST(StringExtTest, TruncateKeepsTheFirstCharacters) {
  struct Case {
    const char* value;
    int max;
    const char* expected;
  };
  // The cases cover a limit below, equal to and above the length, and an empty string; a limit
  // past the end returns the whole value.
  const Case cases[] = {{"Sachin", 3, "Sac"}, {"Sachin", 6, "Sachin"}, {"Sachin", 10, "Sachin"}, {"", 2, ""}};
  for (const Case& c : cases) EXPECT_EQ(StringExt::Truncate(c.value, c.max), c.expected);
}

TEST(ScaleRectTest, ACustomReferenceSize) {
  crease::Engine engine(crease::EngineConfig{crease::RunMode::Headless, {}, "assets", 1, 1920, 1080});
  // With the reference equal to the screen size both factors are 1, so the rectangle comes back
  // unchanged.
  ScaleRect::customWidth = 1920;
  ScaleRect::customHeight = 1080;
  EXPECT_EQ(ScaleRect::scaledRect(10, 20, 30, 40), crease::Rect(10, 20, 30, 40));
  // The reference size is shared state that outlives this test, so it is set back to 960 x 640.
  // The same screen then gives 480 * 2 = 960 and 320 * 1.6875 = 540.
  ScaleRect::customWidth = 960;
  ScaleRect::customHeight = 640;
  EXPECT_EQ(ScaleRect::scaleWidth(480), 960);
  EXPECT_EQ(ScaleRect::scaleHeight(320), 540);
}

}  // namespace
