#pragma once
// BallCursor: the target cursor on the pitch under the player's finger. It stays within
// -xLimit..xLimit across the pitch and 3..yLimit along it.
#include "platform/Math.h"
#include "platform/World.h"

class BallCursor : public crease::Component {
 public:
  static BallCursor* SharedInstance() { return crease::SharedInstance<BallCursor>::get(); }

  // One pass of the drag, while the target is being placed.
  void BallCursorUpdate();
  // The cursor at (x, z) on the pitch, held inside the limits.
  void placeAt(float x, float z);

  float xLimit = 4.0f;
  float yLimit = 24.5f;
  int mousecount = -1;
  crease::vec3 Temp{0}, screenPoint{0}, offset{0};
};
