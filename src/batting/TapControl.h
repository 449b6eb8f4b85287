// TapControl: the quick tap that confirms the bowling target. While the match is in
// SET_BALL_CURSOR, a touch whose ray from the main camera meets the ground is latched; if it
// ends as a single tap within 0.3 s of beginning, the delivery's length is read from the
// cursor and the match moves to SET_BOWLING_SPEED. A touch held longer (a drag) does not.
#pragma once

#include "platform/Math.h"
#include "platform/World.h"

class TapControl : public crease::Component {
 public:
  static TapControl* SharedInstance() { return crease::SharedInstance<TapControl>::get(); }
  static constexpr double kTapSeconds = 0.3;

  void Start() override;
  // Called by the delivery set-up once per GUI pass while the player places the target.
  void UpdateTap();

  bool touchPad = false;       // also latch touches on the cursor itself
  crease::vec4 touchZone{0};   // x, y, width, height in pixels
  int curFinger = -1;
  int lastFingerId = -1;       // -1: no finger latched
  bool checkTap = false;       // a touch began less than 0.3 s ago

 private:
  void HandleTouchEvent();
  void SigleTap();
};
