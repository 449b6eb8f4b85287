// Touches from the pointer: one phase change per frame, tap counts, the back key.
#include <gtest/gtest.h>

#include "platform/Input.h"

using namespace crease;

namespace {

// One row is one frame: the action goes in first, then beginFrame(at), then the touch is compared.
// The phase and taps of a row with 0 touches are fillers and are not read.
struct Step {
  const char* action;  // "down", "up", "move", "" (nothing), "down+up"
  float x, y;
  double at;           // seconds
  int touches;
  TouchPhase phase;
  int taps;
};

TEST(InputTest, PointerBecomesTouchZeroFrameByFrame) {
  // Rows build on one another. The press at {104, 103} is 5 px and 0.1 s from the first, so it
  // counts 2; the last is on the same spot as the one before but 0.68 s after its release, so it
  // counts 1.
  const Step steps[] = {
      {"down+up", 100, 100, 0.00, 1, TouchPhase::Began, 1},  // a press and release in one frame...
      {"", 0, 0, 0.02, 1, TouchPhase::Ended, 1},             // ...still ends on the next
      {"", 0, 0, 0.04, 0, TouchPhase::Began, 0},
      {"down", 104, 103, 0.10, 1, TouchPhase::Began, 2},     // within 0.3 s and 10 px: a double tap
      {"", 0, 0, 0.12, 1, TouchPhase::Stationary, 2},
      {"move", 140, 100, 0.14, 1, TouchPhase::Moved, 2},
      {"up", 140, 100, 0.16, 1, TouchPhase::Ended, 2},
      {"down", 400, 300, 0.20, 1, TouchPhase::Began, 1},     // far away: counts from one
      {"up", 400, 300, 0.22, 1, TouchPhase::Ended, 1},
      {"down", 400, 300, 0.90, 1, TouchPhase::Began, 1},     // too late for a double tap
  };
  Input in;
  in.setScreenSize(960, 640);
  int n = 0;
  for (const Step& s : steps) {
    const std::string a = s.action;
    if (a == "down" || a == "down+up") in.pointerDown({s.x, s.y});
    if (a == "move") in.pointerMove({s.x, s.y});
    if (a == "up" || a == "down+up") in.pointerUp({s.x, s.y});
    in.beginFrame(s.at);
    ASSERT_EQ(in.touchCount(), s.touches) << "step " << n;
    if (s.touches) {
      EXPECT_EQ(in.getTouch(0).phase, s.phase) << "step " << n;
      EXPECT_EQ(in.getTouch(0).tapCount, s.taps) << "step " << n;
    }
    ++n;
  }
}

TEST(InputTest, PositionsHaveTheirOriginBottomLeftAndMouseFollows) {
  Input in;
  in.setScreenSize(960, 640);
  in.pointerDown({100, 40});
  in.beginFrame(0);
  // y is flipped against the screen height: 640 - 40 = 600. Moving the pointer down by 10
  // therefore gives a delta of -10 below.
  EXPECT_EQ(in.getTouch(0).position, vec2(100, 600));
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_TRUE(in.mouseButton(0));
  in.pointerMove({110, 50});
  in.beginFrame(0.02);
  EXPECT_EQ(in.getTouch(0).deltaPosition, vec2(10, -10));
  EXPECT_FALSE(in.mouseButtonDown(0));
  in.pointerUp({110, 50});
  in.beginFrame(0.04);
  EXPECT_TRUE(in.mouseButtonUp(0));
  EXPECT_FALSE(in.mouseButton(0));
  EXPECT_EQ(in.mousePosition(), vec2(110, 590));
}

TEST(InputTest, ScriptedTapsAlwaysCountOne) {
  Input in;
  for (int i = 0; i < 3; ++i) {
    // The second argument sets the tap count to 1; presses 0.04 s apart on one spot would
    // otherwise count as a double tap.
    in.pointerDown({50, 50}, 1);
    in.pointerUp({50, 50});
    in.beginFrame(i * 0.04);
    EXPECT_EQ(in.getTouch(0).tapCount, 1);
    // Press and release shared the frame before, so the touch needs this one to end in before the
    // next press.
    in.beginFrame(i * 0.04 + 0.02);
  }
}

TEST(InputTest, BackKeyIsDownForOneFrameEvenWhenReleasedAtOnce) {
  Input in;
  in.keyEvent(Key::Back, true);
  in.keyEvent(Key::Back, false);
  // Both key events arrive before this frame but are shown a frame apart: down now, up at 0.02,
  // neither at 0.04.
  in.beginFrame(0);
  EXPECT_TRUE(in.backKeyDown());
  in.beginFrame(0.02);
  EXPECT_FALSE(in.backKeyDown());
  EXPECT_TRUE(in.keyUp(Key::Back));
  in.beginFrame(0.04);
  EXPECT_FALSE(in.keyUp(Key::Back));
}

TEST(InputTest, CancelEndsTheTouch) {
  Input in;
  in.pointerDown({10, 10});
  in.beginFrame(0);
  in.pointerCancel();
  in.beginFrame(0.02);
  // A cancelled touch is still there for one frame, so that its phase can be read, and is gone on
  // the next.
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
  in.beginFrame(0.04);
  EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
