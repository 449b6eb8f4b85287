#pragma once
// The platform backend behind a run mode: window and events, GL context, presenting and
// reading back frames. Headless has none of these; the window backends (windowed and
// offscreen) come with the renderer and are registered by the game's main.
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace crease {

class Backend {
 public:
  virtual ~Backend() = default;
  // False with a log line when the mode can not run here (no display, no GL).
  virtual bool init(Engine& engine) = 0;
  // Window events into the engine's input and services (quit, pause, resume, resize).
  virtual void pollEvents(Engine& engine) {}
  virtual void present(Engine& engine) {}
  // The last presented frame as PNG; false where nothing is drawn.
  virtual bool screenshot(const std::string& path) { return false; }
  // Pause and resume reported by the window since the last poll (phones background the app).
  virtual bool takePauseChange(bool& paused) { return false; }
  virtual void shutdown(Engine& engine) {}
  // Runs frame() until it returns false, then done(). A desktop loops here; a browser calls
  // frame() once per animation frame and returns at once.
  virtual void runLoop(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
  }
};

using BackendFactory = std::function<std::unique_ptr<Backend>(RunMode)>;
// The game's main registers the window backend before App::run.
void registerWindowBackend(BackendFactory factory);
// Registers the window backend of the platform this build is for (SDL on the desktop, the
// page's canvas in a browser).
void registerDeviceBackend();
std::unique_ptr<Backend> makeBackend(RunMode mode);

}  // namespace crease
