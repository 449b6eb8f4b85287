#include <gtest/gtest.h>

#include "imgui/GuiFixture.h"
#include "platform/render/Texture.h"

namespace crease {
namespace {

using test::GuiFixture;

std::shared_ptr<Texture> picture(int w = 4, int h = 4) {
  ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.assign(size_t(w * h * 4), 200);
  return Texture::fromImage(img);
}

class GuiControlsTest : public GuiFixture {};

// A pointer path: where it goes down, where it moves while held, where it comes up.
TEST_F(GuiControlsTest, ButtonClicksOnlyOnReleaseOverTheControlItWasPressedOn) {
  const Rect button{100, 100, 200, 80};
  struct Case {
    const char* name;
    vec2 down;
    std::vector<vec2> moves;
    vec2 up;
    bool cancel;
    int clicks;
  };
  const vec2 in{150, 140}, in2{290, 175}, out{50, 50}, edgeOut{300, 140};
  const Case cases[] = {
      {"press and release inside", in, {}, in2, false, 1},
      {"press outside, release inside", out, {in}, in, false, 0},
      {"press inside, release outside", in, {out}, out, false, 0},
      {"leave and come back before release", in, {out, in2}, in2, false, 1},
      {"release on the right edge (outside)", in, {}, edgeOut, false, 0},
      {"cancelled touch", in, {}, in, true, 0},
  };
  int clicks = 0;
  hook([&] { clicks += GUI::Button(button, "OK"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    press(c.down);
    EXPECT_EQ(clicks, 0) << "no click on the press";
    for (vec2 m : c.moves) move(m);
    if (c.cancel) {
      engine_->input.pointerCancel();
      frame();
    } else {
      release(c.up);
    }
    frame();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(gui().activeControl(), 0u) << "released controls let go";
  }
}

TEST_F(GuiControlsTest, RepeatButtonIsTrueEveryPassWhileHeldOverIt) {
  std::vector<bool> held;
  hook([&] { held.push_back(GUI::RepeatButton({0, 0, 100, 100}, "<")); });
  frame();
  press({50, 50});
  frame();
  frame();
  move({200, 200});  // slides off while still held
  move({60, 60});    // and back on
  release({60, 60});
  frame();
  EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false, true, false, false}));
}

TEST_F(GuiControlsTest, ToggleFlipsOnAClickAndOtherwiseKeepsItsValue) {
  bool on = false;
  std::vector<bool> seen;
  hook([&] {
    on = GUI::Toggle({10, 10, 120, 30}, on, "Sound");
    seen.push_back(on);
  });
  frame();
  press({20, 20});
  release({20, 20});
  press({500, 500});  // elsewhere
  release({500, 500});
  press({20, 20});
  release({20, 20});
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, true, true, false}));
}

TEST_F(GuiControlsTest, GroupsOffsetAndClipBothDrawingAndInput) {
  auto tex = picture();
  int clicks = 0;
  hook([&] {
    GUI::BeginGroup({200, 100, 100, 50});
    clicks += GUI::Button({10, 10, 200, 30}, "wide");  // reaches past the group's right edge
    GUI::DrawTexture({-20, -20, 40, 40}, tex.get());
    GUI::EndGroup();
  });
  frame();
  // Drawn offset by the group and clipped to it.
  bool sawTexture = false;
  for (const GuiDrawItem& it : gui().drawList()) {
    EXPECT_EQ(it.clip.intersect(Rect(200, 100, 100, 50)), it.clip) << "clipped to the group";
    if (it.texture == tex.get()) {
      sawTexture = true;
      EXPECT_EQ(it.rect, Rect(180, 80, 40, 40));
    }
  }
  EXPECT_TRUE(sawTexture);
  // A press on the part of the button the group cuts off is no press.
  press({350, 120});
  release({350, 120});
  EXPECT_EQ(clicks, 0);
  press({220, 120});
  release({220, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiControlsTest, DisabledControlsDrawButLetThePressThrough) {
  int under = 0, over = 0;
  uint64_t overId = 0;
  hook([&] {
    under += GUI::Button({0, 0, 300, 300}, "under");
    GUI::setEnabled(false);
    over += GUI::Button({50, 50, 100, 100}, "over");
    GUI::setEnabled(true);
  });
  frame();
  for (const GuiDrawItem& it : gui().drawList())
    if (it.rect == Rect(50, 50, 100, 100)) {
      overId = it.control;
      EXPECT_FLOAT_EQ(it.color.w, 0.5f) << "drawn at half opacity";
    }
  ASSERT_NE(overId, 0u) << "the disabled button is drawn";
  press({100, 100});
  release({100, 100});
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 1);
}

TEST_F(GuiControlsTest, AmongOverlappingControlsTheFirstCalledTakesThePress) {
  int first = 0, second = 0;
  hook([&] {
    first += GUI::Button({0, 0, 200, 200}, "first");
    second += GUI::Button({50, 50, 100, 100}, "second");
  });
  frame();
  press({100, 100});
  release({100, 100});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// Depth is per component: lower draws on top and takes the press, whatever the call order;
// a component that sets none is at 0 even after one that did.
TEST_F(GuiControlsTest, DepthOrdersDrawingAndInputAcrossComponents) {
  int back = 0, front = 0;
  int laterDepth = 99;
  hook([&] { back += GUI::Button({0, 0, 200, 200}, "back"); });
  hook([&] {
    GUI::setDepth(-50);
    front += GUI::Button({0, 0, 200, 200}, "front");
  });
  hook([&] {
    laterDepth = GUI::depth();
    GUI::Label({0, 300, 100, 20}, "later");
  });
  frame();
  EXPECT_EQ(laterDepth, 0);
  const auto& items = gui().drawList();
  ASSERT_GE(items.size(), 3u);
  // Painter's order: the depth -50 button's items come last.
  EXPECT_EQ(items.back().depth, -50);
  EXPECT_EQ(items.front().depth, 0);
  press({100, 100});
  release({100, 100});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
}

TEST_F(GuiControlsTest, WindowsTakePressesBeforeWhatIsBehindThem) {
  int behind = 0, inside = 0;
  hook([&] {
    behind += GUI::Button({0, 0, 400, 400}, "behind");
    GUI::Window(7, {100, 100, 200, 200},
                [&](int id) {
                  EXPECT_EQ(id, 7);
                  inside += GUI::Button({20, 40, 100, 40}, "inside");  // window coordinates
                },
                "Options");
  });
  frame();
  press({150, 160});  // on the window's button
  release({150, 160});
  press({250, 280});  // on the window's empty body
  release({250, 280});
  press({50, 50});  // beside the window
  release({50, 50});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(behind, 1);
}

TEST_F(GuiControlsTest, TheEmptyStyleDrawsNothingButStillClicks) {
  int clicks = 0;
  hook([&] { clicks += GUI::Button({0, 0, 960, 640}, "", &GuiStyle::none()); });
  frame();
  EXPECT_TRUE(gui().drawList().empty());
  press({10, 630});
  release({10, 630});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiControlsTest, DrawTextureStretchesAndTintsAndANullTextureDrawsNothing) {
  auto tex = picture(10, 5);
  hook([&] {
    GUI::setColor(vec4(1, 1, 1, 0.5f));
    GUI::DrawTextureWithTexCoords({10, 20, 300, 30}, tex.get(), {0.25f, 0.5f, 0.25f, 0.5f}, vec4(1, 0, 0, 1));
    GUI::DrawTexture({0, 0, 50, 50}, nullptr);
  });
  frame();
  ASSERT_EQ(gui().drawList().size(), 1u);
  const GuiDrawItem& it = gui().drawList()[0];
  EXPECT_EQ(it.rect, Rect(10, 20, 300, 30));
  EXPECT_EQ(it.uv, Rect(0.25f, 0.5f, 0.25f, 0.5f));
  EXPECT_EQ(it.color, vec4(1, 0, 0, 0.5f));
}

// A screen change empties the texture cache in the middle of a pass; what that pass drew
// must outlive it until the record is drawn.
TEST_F(GuiControlsTest, PicturesReleasedDuringThePassLiveUntilItIsDrawn) {
  auto tex = picture();
  std::weak_ptr<Texture> watch = tex;
  hook([&] {
    GUI::DrawTexture({0, 0, 10, 10}, tex.get());
    tex.reset();
  });
  frame();
  ASSERT_EQ(gui().drawList().size(), 1u);
  EXPECT_FALSE(watch.expired());
  frame();
  EXPECT_TRUE(watch.expired());
}

TEST_F(GuiControlsTest, TextFieldTakesTypingOnceFocusedAndPasswordsAreMasked) {
  std::string name = "Ravi", secret;
  bool changed = false;
  hook([&] {
    changed |= GUI::TextField({10, 10, 300, 30}, name, 6);
    GUI::PasswordField({10, 60, 300, 30}, secret, U'*');
  });
  frame();
  gui().typeText("ignored");  // nothing focused yet
  frame();
  EXPECT_EQ(name, "Ravi");
  press({20, 20});
  release({20, 20});
  gui().typeKey(GuiKey::Backspace);
  gui().typeText("ndra!!");  // six at most
  frame();
  EXPECT_TRUE(changed);
  EXPECT_EQ(name, "Ravndr");
  gui().typeKey(GuiKey::Home);
  gui().typeKey(GuiKey::Delete);
  frame();
  EXPECT_EQ(name, "avndr");
  press({20, 70});  // the password field takes the focus
  release({20, 70});
  gui().typeText("p\xc3\xa9");  // a two-byte character counts as one
  frame();
  EXPECT_EQ(name, "avndr");
  EXPECT_EQ(secret, "p\xc3\xa9");
  bool masked = false;
  for (const GuiDrawItem& it : gui().drawList()) masked |= gui().text(it) == "**";
  EXPECT_TRUE(masked);
}

// On a 1920 x 1080 screen the game's 960 x 640 layout scales by (2, 1.6875).
TEST_F(GuiControlsTest, TheScaleTransformMapsVirtualUnitsToPixels) {
  start(1920, 1080);
  int clicks = 0;
  hook([&] {
    GUI::setMatrix(glm::scale(mat4(1), vec3(1920.0f / 960, 1080.0f / 640, 0.1f)));
    clicks += GUI::Button({480, 320, 96, 64}, "");
  });
  frame();
  ASSERT_FALSE(gui().drawList().empty());
  const Rect r = gui().drawList()[0].rect;
  EXPECT_FLOAT_EQ(r.x, 960);
  EXPECT_FLOAT_EQ(r.y, 540);
  EXPECT_FLOAT_EQ(r.width, 192);
  EXPECT_FLOAT_EQ(r.height, 108);
  // Platform pixel (1000, 500) from the bottom left is GUI pixel (1000, 580).
  press({1000, 580});
  release({1000, 580});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiControlsTest, HookStateStartsAfreshForEachComponent) {
  mat4 seen(0);
  vec4 colour(0);
  bool enabled = false;
  hook([&] {
    GUI::setMatrix(glm::scale(mat4(1), vec3(3)));
    GUI::setColor(vec4(1, 0, 0, 1));
    GUI::setEnabled(false);
  });
  hook([&] {
    seen = GUI::matrix();
    colour = GUI::color();
    enabled = GUI::enabled();
  });
  frame();
  EXPECT_EQ(seen, mat4(1));
  EXPECT_EQ(colour, vec4(1));
  EXPECT_TRUE(enabled);
}

}  // namespace
}  // namespace crease
