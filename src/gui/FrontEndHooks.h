#pragma once
// What the GUI toolkit and the front-end frame loop ask of the front-end controller. Both sit
// below the controller, so they never name it: the controller installs these at its creation,
// with itself as owner, and a hook whose owner is gone answers with the default beside it.
#include "platform/GameObject.h"
#include "platform/OwnedHook.h"

struct FrontEndHooks {
  // The object a button click sounds from when the button names none (default: none).
  static crease::OwnedHook<crease::GameObject*()> soundSource;
  // A scene load is on its way and the loading overlay is up (default: false).
  static crease::OwnedHook<bool()> isLoading;
  // The front end's time scale (the exit popup pauses the game under it).
  static crease::OwnedHook<void(float)> setTimeScale;
  // Runs first in every screen change: the settings panel's parameters are applied again.
  static crease::OwnedHook<void()> beforeScreenChange;

  static void reset();
};
