// BallCursor: the target cursor on the pitch under the player's finger. While the player
// bowls and places the target, a press anywhere on the screen takes hold of the cursor and
// it follows the finger one to one: it keeps its place relative to the finger on the screen,
// at the point of the pitch seen there.
// It stays within -xLimit..xLimit across and 3..yLimit along (the scene's values, set by the
// scene assembly).
#pragma once

#include "platform/Math.h"
#include "platform/World.h"

class BallCursor : public crease::Component {
 public:
  static BallCursor* SharedInstance() { return crease::SharedInstance<BallCursor>::get(); }

  // One pass of the press tracker on the primary pointer, from setBallCursor; does nothing
  // without an enabled main camera.
  void BallCursorUpdate();
  // The cursor at (x, z) on the pitch, held inside the limits.
  void placeAt(float x, float z);

  float xLimit = 4.0f;
  float yLimit = 24.5f;
  int mousecount = -1;  // -1 released, 0 pressed
  // At the press: the cursor's place, its screen point, and that point less the finger's (x, y).
  crease::vec3 Temp{0}, screenPoint{0}, offset{0};

 private:
  bool dragging() const;
  void press(crease::vec2 pointer);
  void drag(crease::vec2 pointer);
};
