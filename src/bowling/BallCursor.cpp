#include "bowling/BallCursor.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"

void BallCursor::BallCursorUpdate() {}

void BallCursor::placeAt(float x, float z) {
  crease::vec3 p = transform().position();
  transform().setPosition({std::clamp(x, -xLimit, xLimit), p.y, std::clamp(z, 3.0f, yLimit)});
}
