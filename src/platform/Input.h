#pragma once
// The frame's input snapshot: touches, the mouse and keys. On the desktop the primary
// mouse button is also touch 0, so taps, swipes and drags work with a mouse as with a finger.
// Raw events (from the window or from a test script) queue up and are turned into the
// snapshot once per frame; a touch changes phase at most once per frame, so a press and
// release that arrive together are still seen as Began on one frame and Ended on the next.
#include <array>
#include <deque>
#include <vector>

#include "platform/Math.h"

namespace crease {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  vec2 position{0};       // pixels, origin bottom left
  vec2 deltaPosition{0};  // since last frame
  int tapCount = 1;
};

enum class Key { Back, Space, Return, Left, Right, Up, Down, Count };

class Input {
 public:
  static constexpr double kTapSeconds = 0.3;  // a second tap within this and 10 px counts up
  static constexpr float kTapPixels = 10.0f;
  static constexpr int kMaxTouches = 10;

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(size_t(index)); }
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

  bool mouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool mouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool mouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  vec2 mousePosition() const { return mousePos_; }  // pixels, origin bottom left

  bool keyDown(Key k) const { return keys_[size_t(k)].down; }
  bool key(Key k) const { return keys_[size_t(k)].held; }
  bool keyUp(Key k) const { return keys_[size_t(k)].up; }
  // Escape, or the device back key.
  bool backKeyDown() const { return keyDown(Key::Back); }

  // Engine side. Positions arrive in pixels with the origin top left, as windows give them.
  void setScreenSize(int width, int height) { screenH_ = height; screenW_ = width; }
  void pointerDown(vec2 topLeftPx, int forcedTapCount = 0);  // forcedTapCount > 0: a scripted tap
  void pointerMove(vec2 topLeftPx);
  void pointerUp(vec2 topLeftPx);
  void pointerCancel();
  void keyEvent(Key k, bool down);
  // Builds this frame's snapshot from what queued since the last one.
  void beginFrame(double realNow);
  bool pointerHeld() const { return pointerHeld_; }
  void reset();

 private:
  struct KeyState {
    bool down = false, held = false, up = false;
  };
  enum class RawKind { Down, Move, Up, Cancel };
  struct Raw {
    RawKind kind;
    vec2 pos;
    int forcedTaps;
  };
  vec2 toBottomLeft(vec2 p) const { return {p.x, float(screenH_) - p.y}; }

  std::vector<Touch> touches_;
  std::deque<Raw> pointerQueue_;
  std::deque<std::pair<Key, bool>> keyQueue_;
  std::array<KeyState, size_t(Key::Count)> keys_{};
  bool multiTouch_ = true;
  bool pointerHeld_ = false;  // touch 0 as of the last snapshot
  bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
  vec2 mousePos_{0}, lastTouchPos_{0};
  int tapCount_ = 0;
  double lastTapTime_ = -1e9;
  vec2 lastTapPos_{0};
  int screenW_ = 960, screenH_ = 640;
};

}  // namespace crease
