/*
 * Queues raw pointer and key events and turns them into one snapshot a frame. The event calls only
 * append, so readers see nothing new until beginFrame drains the queues. Draining stops early
 * where a further event would hide a change, and the rest waits for the next frame. The pointer
 * result feeds touch 0 and the mouse state alike, and its position is kept for the next delta.
 */
#include "platform/Input.h"

namespace crease {

void Input::pointerDown(vec2 p, int forcedTapCount) { pointerQueue_.push_back({RawKind::Down, p, forcedTapCount}); }
void Input::pointerMove(vec2 p) { pointerQueue_.push_back({RawKind::Move, p, 0}); }
void Input::pointerUp(vec2 p) { pointerQueue_.push_back({RawKind::Up, p, 0}); }
void Input::pointerCancel() { pointerQueue_.push_back({RawKind::Cancel, {}, 0}); }
void Input::keyEvent(Key k, bool down) { keyQueue_.emplace_back(k, down); }

void Input::reset() {
  touches_.clear();
  pointerQueue_.clear();
  keyQueue_.clear();
  keys_ = {};
  pointerHeld_ = mouseDown_ = mouseHeld_ = mouseUp_ = false;
  tapCount_ = 0;
  // Far enough back that the next unforced tap counts as 1.
  lastTapTime_ = -1e9;
}

void Input::beginFrame(double now) {
  // Keys: edges are for one frame; one transition per key per frame.
  for (auto& k : keys_) k.down = k.up = false;
  std::array<bool, size_t(Key::Count)> changed{};
  while (!keyQueue_.empty()) {
    auto [key, down] = keyQueue_.front();
    KeyState& s = keys_[size_t(key)];
    if (down == s.held) {  // key repeat, or a release we never saw pressed
      keyQueue_.pop_front();
      continue;
    }
    // Later keys wait too, which keeps their order: Space down, Space up, Back down shows only
    // Space down this frame.
    if (changed[size_t(key)]) break;  // its next change shows next frame
    changed[size_t(key)] = true;
    keyQueue_.pop_front();
    s.held = down;
    (down ? s.down : s.up) = true;
  }

  // Touch 0 from the pointer.
  const bool wasHeld = pointerHeld_;
  const vec2 before = lastTouchPos_;
  mouseDown_ = mouseUp_ = false;
  bool began = false, ended = false, canceled = false;
  vec2 pos = lastTouchPos_;
  int forcedTaps = 0;
  while (!pointerQueue_.empty()) {
    const Raw& r = pointerQueue_.front();
    if (r.kind == RawKind::Move) {
      pos = toBottomLeft(r.pos);
    } else if (r.kind == RawKind::Down) {
      if (pointerHeld_ || began || ended) break;  // a new touch starts on its own frame
      began = true;
      pos = toBottomLeft(r.pos);
      forcedTaps = r.forcedTaps;
    } else {  // up or cancel
      if (!pointerHeld_ && !began) {
        pointerQueue_.pop_front();
        continue;
      }
      // The release stays queued; pointerHeld_ is set below, so the next frame accepts it as the
      // end.
      if (began) break;  // let Began be seen first
      ended = r.kind == RawKind::Up;
      canceled = r.kind == RawKind::Cancel;
      // A cancel carries no position, so the last known one stands.
      if (r.kind == RawKind::Up) pos = toBottomLeft(r.pos);
      pointerQueue_.pop_front();
      break;
    }
    pointerQueue_.pop_front();
  }

  touches_.clear();
  mousePos_ = pos;
  if (began) {
    if (forcedTaps > 0) {
      tapCount_ = forcedTaps;
    } else {
      // Each tap is measured from the one before: taps at 1.0, 1.2 and 1.6 s in one place count 1,
      // 2, 1, the last gap being over 0.3 s.
      const bool near = glm::length(pos - lastTapPos_) <= kTapPixels;
      tapCount_ = (now - lastTapTime_ <= kTapSeconds && near) ? tapCount_ + 1 : 1;
    }
    lastTapTime_ = now;
    lastTapPos_ = pos;
    pointerHeld_ = true;
    mouseDown_ = mouseHeld_ = true;
    touches_.push_back({0, TouchPhase::Began, pos, vec2(0), tapCount_});
  } else if (ended || canceled) {
    pointerHeld_ = false;
    mouseHeld_ = false;
    mouseUp_ = true;
    touches_.push_back({0, canceled ? TouchPhase::Canceled : TouchPhase::Ended, pos, pos - before, tapCount_});
  } else if (wasHeld) {
    const vec2 d = pos - before;
    touches_.push_back({0, d == vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved, pos, d, tapCount_});
  }
  lastTouchPos_ = pos;
  if (!multiTouch_ && touches_.size() > 1) touches_.resize(1);
}

}  // namespace crease
