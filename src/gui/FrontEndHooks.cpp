/*
 * Gives the four static hooks their single storage and resets them together, so none keeps an
 * earlier controller's function.
 */
#include "gui/FrontEndHooks.h"

using namespace crease;

OwnedHook<GameObject*()> FrontEndHooks::soundSource;
OwnedHook<bool()> FrontEndHooks::isLoading;
OwnedHook<void(float)> FrontEndHooks::setTimeScale;
OwnedHook<void()> FrontEndHooks::beforeScreenChange;

void FrontEndHooks::reset() {
  soundSource.reset();
  isLoading.reset();
  setTimeScale.reset();
  beforeScreenChange.reset();
}
