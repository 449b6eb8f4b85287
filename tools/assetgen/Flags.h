// The flags of the eight sides, simplified from their real designs, in team order.
#pragma once

#include "Paint.h"

namespace assetgen {

// Paints team `team`'s flag filling the rectangle, with a thin light border and a soft wave.
void paintFlag(Canvas& c, int team, Rect r, double cornerRadius);

}  // namespace assetgen
