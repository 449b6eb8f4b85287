/*
 * Intersects rectangles, giving zero width or height where they do not meet, and hands out one
 * shared empty style.
 */
#include "platform/imgui/GuiTypes.h"

#include <algorithm>

namespace crease {

Rect Rect::intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const GuiStyle& GuiStyle::none() {
  static const GuiStyle kNone;
  return kNone;
}

}  // namespace crease
