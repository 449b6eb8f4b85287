#pragma once
// The window backends: a resizable SDL window with an OpenGL 3.3 core context (windowed), or
// SDL's offscreen video driver with EGL on Mesa (offscreen: no display needed). Both draw
// through the render system's frame buffer; presenting copies it to the window, and a
// screenshot reads it back.
//
// Events: the left mouse button and the first finger are touch 0 (positions in window
// pixels, origin top left); Escape and the Android back key are Key::Back; typing goes to
// the GUI's focused text field; a resize sets the engine's screen size; closing the window
// asks the engine to quit; minimising (or a phone sending the app to the background)
// pauses and restoring resumes. F11 and Alt+Enter toggle full screen (the desktop's size; the
// virtual screen stretches to it). The window opens at the size it was last left at (kept in
// the preference store, WindowSize.h) unless --size names one.
#include <memory>

#include "platform/Backend.h"

namespace crease {

std::unique_ptr<Backend> makeSdlBackend(RunMode mode);
// Registers makeSdlBackend as the window backend (the game's start-up calls it).
void registerSdlBackend();

}  // namespace crease
