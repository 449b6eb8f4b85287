#pragma once
// TapControl: the tap tracker. While the match is in SET_BALL_CURSOR and the player bowls, a
// single tap confirms the target cursor: the length class is taken from the cursor and the
// match moves to SET_BOWLING_SPEED.
#include "platform/World.h"

class TapControl : public crease::Component {
 public:
  static TapControl* SharedInstance() { return crease::SharedInstance<TapControl>::get(); }

  // Called by the delivery set-up once per GUI pass while the player places the target.
  void UpdateTap();
};
