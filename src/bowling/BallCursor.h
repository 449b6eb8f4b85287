// BallCursor: the target cursor on the pitch under the player's finger. While the player
// bowls and places the target, a press anywhere on the screen takes hold of the cursor and the
// finger's movement moves it by the same distance at the cursor's depth from the main camera:
// across the pitch with the finger's sideways movement, along it with its rise on the screen.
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
  crease::vec3 Temp{0}, screenPoint{0}, offset{0};

 private:
  bool dragging() const;
  void press(crease::vec2 pointer);
  void drag(crease::vec2 pointer);
};
