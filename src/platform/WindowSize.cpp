/*
 * Reads and writes the window size as two separate preferences, and takes a stored pair only as a
 * whole: both sides must fit, or the fallback is used.
 */
#include "platform/WindowSize.h"


#include "platform/Log.h"
#include "platform/Prefs.h"

namespace crease {

namespace {
constexpr int kLargest = 16384;  // as --size takes
}

WindowSize rememberedWindowSize(const Prefs& prefs, WindowSize fallback, WindowSize display) {
  const bool hasWidth = prefs.has(kWindowWidthKey), hasHeight = prefs.has(kWindowHeightKey);
  if (!hasWidth && !hasHeight) return fallback;  // a first start
  // With only one key stored the other reads as -1, which fails the minimum below and so ends in
  // the fallback.
  const WindowSize s{prefs.getInt(kWindowWidthKey, -1), prefs.getInt(kWindowHeightKey, -1)};
  const int maxW = display.width > 0 ? display.width : kLargest;
  const int maxH = display.height > 0 ? display.height : kLargest;
  if (s.width >= kMinWindowSize.width && s.height >= kMinWindowSize.height && s.width <= maxW && s.height <= maxH)
    return s;
  if (log::firstTime("remembered window size"))
    log::warn("the remembered window size %dx%d does not fit %dx%d: opening at %dx%d", s.width, s.height, maxW, maxH,
              fallback.width, fallback.height);
  return fallback;
}

void rememberWindowSize(Prefs& prefs, WindowSize size) {
  if (size.width < kMinWindowSize.width || size.height < kMinWindowSize.height) return;
  // An absent key reads as -1, which differs from any size accepted above, so a first size is
  // written.
  if (prefs.getInt(kWindowWidthKey, -1) != size.width) prefs.setInt(kWindowWidthKey, size.width);
  if (prefs.getInt(kWindowHeightKey, -1) != size.height) prefs.setInt(kWindowHeightKey, size.height);
}

}  // namespace crease
