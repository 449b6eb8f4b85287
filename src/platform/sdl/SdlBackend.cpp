/*
 * Runs the game in an SDL window, or in a hidden one that is never shown, and connects it to the
 * engine. Setting up goes through SDL's video, the window, the GL context and a version check, in
 * that order, and a failure on the way undoes what was already up. After that, polling turns SDL's
 * queue into pointer, key, text, size and pause changes, and presenting puts the render system's
 * picture in the window. Pause changes are held until the engine collects them, while the other
 * input is passed on as it is read.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/WindowSize.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"

namespace crease {

namespace {

// Owns the window, the GL context and one hold on SDL's video and events; the engine is only
// pointed to.
class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(RunMode mode) : mode_(mode) {}
  // After a shutdown this finds every handle cleared and does nothing, so an SDL deliberately left
  // up stays up.
  ~SdlBackend() override { release(); }

  bool init(Engine& engine) override {
    engine_ = &engine;
    const bool offscreen = mode_ == RunMode::Offscreen;
    // The offscreen driver renders through EGL with no display at all.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::error("no %s video here: %s", offscreen ? "offscreen" : "window", SDL_GetError());
      return false;
    }
    // Set as soon as SDL is up, so that release() gives it back if a later step of init fails.
    videoUp_ = true;
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn in the render system's own buffer; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // A size given in the configuration wins over the remembered one. If the display's bounds can
    // not be read, an empty size is passed on in their place.
    if (!offscreen && !engine.config().sizeGiven) {
      SDL_Rect usable{};
      const WindowSize display = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? WindowSize{usable.w, usable.h}
                                                                             : WindowSize{};
      const WindowSize s =
          rememberedWindowSize(engine.prefs, {engine.screenWidth(), engine.screenHeight()}, display);
      engine.setScreenSize(s.width, s.height);
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow("Crease", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine.screenWidth(),
                               engine.screenHeight(), flags);
    if (!window_) {
      log::error("can not open a %s window: %s", offscreen ? "offscreen" : "desktop", SDL_GetError());
      release();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      log::error("no OpenGL 3.3 core context: %s", SDL_GetError());
      release();
      return false;
    }
    // The version comes as ten times the major number plus the minor: 3.2 reads as 32 and is
    // refused, 3.3 as 33 and passes. It is read from the current context, which
    // SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
      log::error("OpenGL %d.%d is too old; 3.3 is needed", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
      release();
      return false;
    }
    gl::contextCreated();
    // With 1 a swap waits for the display's refresh, which paces the loop; offscreen there is no
    // display to wait for.
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    log::info("%s: %s, %s", offscreen ? "offscreen" : "window", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!offscreen) {
      SDL_SetWindowMinimumSize(window_, kMinWindowSize.width, kMinWindowSize.height);
      setIcon(engine);
      int w, h;
      // The desktop may grant another size than the one asked for, so the real one is read back
      // before the engine and windowed_ rely on it.
      SDL_GetWindowSize(window_, &w, &h);
      engine.setScreenSize(w, h);
      windowed_ = {w, h};
      engine.services.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
      engine.services.keepAwakeHook = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
    }
    return true;
  }

  void pollEvents(Engine& engine) override {
    // Without a render system there is no GUI: typed text and editing keys are dropped, but
    // pointers and game keys still reach the engine.
    RenderSystem* render = engine.system<RenderSystem>();
    GuiContext* gui = render ? &render->gui() : nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: engine.services.quit(); break;
        case SDL_WINDOWEVENT:
          // SDL sends this event for resizes made by the program as well as by the player, so a
          // full-screen switch also reaches the engine here. Empty sizes are passed over.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0)
            resized(engine, e.window.data1, e.window.data2);
          else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) pause(true);
          else if (e.window.event == SDL_WINDOWEVENT_RESTORED) pause(false);
          break;
        case SDL_APP_DIDENTERBACKGROUND: pause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
        case SDL_MOUSEBUTTONDOWN:
          // A touch also arrives as a made-up mouse event; the finger event already counted.
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            engine.input.pointerDown(vec2(float(e.button.x), float(e.button.y)));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            engine.input.pointerUp(vec2(float(e.button.x), float(e.button.y)));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) engine.input.pointerMove(vec2(float(e.motion.x), float(e.motion.y)));
          break;
        case SDL_FINGERDOWN:
          // Only a finger that lands while none is held is taken. If a second lands, its moves and
          // its lift match no stored id and are ignored; lifting the first frees the place for the
          // next touch.
          if (finger_ < 0) {
            finger_ = e.tfinger.fingerId;
            engine.input.pointerDown(fingerPixels(engine, e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_FINGERMOTION:
          if (e.tfinger.fingerId == finger_) engine.input.pointerMove(fingerPixels(engine, e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (e.tfinger.fingerId == finger_) {
            engine.input.pointerUp(fingerPixels(engine, e.tfinger.x, e.tfinger.y));
            finger_ = -1;
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (isFullScreenKey(e.key)) {
            // Repeats are skipped, or holding the key would flip the window back and forth. The
            // release is swallowed too, so it does not reach key().
            if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullScreen();
          } else {
            key(engine, gui, e.key, e.type == SDL_KEYDOWN);
          }
          break;
        // Printable characters come to the GUI only this way, already composed by the keyboard
        // layout; key() hands it just the editing keys.
        case SDL_TEXTINPUT:
          if (gui) gui->typeText(e.text.text);
          break;
        default: break;
      }
    }
  }

  void present(Engine& engine) override {
    if (!window_) return;
    if (mode_ == RunMode::Offscreen) {
      // Nobody looks and the frame stays in the render system's buffer, but wait for it as a
      // display's swap would: frames queued unfinished hold their memory and hide their cost.
      glFinish();
      return;
    }
    RenderSystem* render = engine.system<RenderSystem>();
    if (render && render->frameHeld()) return;  // the window keeps the last whole frame
    // The viewport counts drawable pixels, which can differ from the window's size, so they are
    // asked for afresh before each presented frame.
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    const int w = drawableW_, h = drawableH_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box, so one left on by the frame's drawing would leave part of the
    // window uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (render) render->presentToWindow(w, h);
    SDL_GL_SwapWindow(window_);
  }

  bool screenshot(const std::string& path) override {
    RenderSystem* r = engine_ ? engine_->system<RenderSystem>() : nullptr;
    return r && r->writeFrame(path);
  }

  // Reports a change once and leaves paused untouched when there is none. Minimising and restoring
  // between two calls gives a single report, with paused false, since only the latest state is
  // kept.
  bool takePauseChange(bool& paused) override {
    if (!pauseChanged_) return false;
    pauseChanged_ = false;
    paused = paused_;
    return true;
  }

  void shutdown(Engine& engine) override {
    // The mixer opens the audio device on a thread of its own, and the quit does not wait for
    // it: while it is still opening, SDL stays up for it and goes with the process.
    const AudioMixer* mixer = engine.system<AudioMixer>();
    release(mixer && mixer->deviceOpening());
  }

 private:
  // Takes things down in the reverse order of init, as the context needs its window and the window
  // needs SDL. Each handle is cleared once freed, so a second call, or one after a half-finished
  // init, is harmless.
  void release(bool keepSdl = false) {
    if (context_) {
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
      gl::contextDestroyed();
    }
    if (window_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (videoUp_) {
      if (!keepSdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      // Cleared even when SDL is kept, so the destructor's later call does not quit it after all.
      videoUp_ = false;
    }
  }

  // The window's own size is remembered for the next start; a maximised or full-screen one
  // is the desktop's, not the player's.
  void resized(Engine& engine, int w, int h) {
    // The engine follows every size, full screen included; only the remembering below is
    // selective.
    engine.setScreenSize(w, h);
    if (mode_ != RunMode::Windowed) return;
    const Uint32 state = SDL_GetWindowFlags(window_);
    // Maximising a 960 x 640 window to 1920 x 1080 gives the engine the new size but leaves
    // windowed_ at 960 x 640.
    if (!(state & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
      windowed_ = {w, h};
      rememberWindowSize(engine.prefs, windowed_);
    }
  }

  // F11, or Alt+Enter, as desktop games have it.
  static bool isFullScreenKey(const SDL_KeyboardEvent& k) {
    return k.keysym.sym == SDLK_F11 ||
           ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
  }

  void toggleFullScreen() {
    if (!window_ || mode_ != RunMode::Windowed) return;
    // The desktop kind of full screen contains this flag's bit, so the test finds it as well.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log::warn("can not %s full screen: %s", full ? "leave" : "go", SDL_GetError());
      return;
    }
    // Back at the window's own size: a desktop without a window manager does not restore it.
    if (full && windowed_.width > 0) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  }

  // The window's icon: the game's own from the assets (the desktop's menu has the installed one).
  void setIcon(Engine& engine) {
    std::vector<uint8_t> bytes;
    ImageData icon;
    if (!readFileBytes(engine.resources.root() / "Icon" / "crease-64.png", bytes) ||
        !decodeImage(bytes.data(), bytes.size(), icon))
      return;  // the window manager's own icon then
    // The surface borrows the pixels instead of copying them, so icon must outlive it. The pitch
    // is in bytes: a row 64 pixels wide takes 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    // SDL copies the picture for the window, so the surface can be freed straight away.
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  // A repeated state is dropped, so a minimise followed by a background event counts as one pause.
  void pause(bool on) {
    if (on == paused_) return;
    paused_ = on;
    pauseChanged_ = true;
  }

  // SDL gives finger positions as fractions of the window, the mouse in pixels: 0.5 across a
  // screen 960 wide becomes 480.
  static vec2 fingerPixels(const Engine& engine, float x, float y) {
    return vec2(x * float(engine.screenWidth()), y * float(engine.screenHeight()));
  }

  // The game's input hears presses and releases, the GUI presses alone. Key repeats are not
  // filtered, so holding Backspace goes on deleting. Space is not sent to the GUI here, since it
  // arrives as text.
  static void key(Engine& engine, GuiContext* gui, const SDL_KeyboardEvent& k, bool down) {
    switch (k.keysym.sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK: engine.input.keyEvent(Key::Back, down); return;
      case SDLK_SPACE: engine.input.keyEvent(Key::Space, down); return;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        engine.input.keyEvent(Key::Return, down);
        if (gui && down) gui->typeKey(GuiKey::Return);
        return;
      case SDLK_LEFT:
        engine.input.keyEvent(Key::Left, down);
        if (gui && down) gui->typeKey(GuiKey::Left);
        return;
      case SDLK_RIGHT:
        engine.input.keyEvent(Key::Right, down);
        if (gui && down) gui->typeKey(GuiKey::Right);
        return;
      case SDLK_UP: engine.input.keyEvent(Key::Up, down); return;
      case SDLK_DOWN: engine.input.keyEvent(Key::Down, down); return;
      case SDLK_BACKSPACE:
        if (gui && down) gui->typeKey(GuiKey::Backspace);
        return;
      case SDLK_DELETE:
        if (gui && down) gui->typeKey(GuiKey::Delete);
        return;
      case SDLK_HOME:
        if (gui && down) gui->typeKey(GuiKey::Home);
        return;
      case SDLK_END:
        if (gui && down) gui->typeKey(GuiKey::End);
        return;
      default: return;
    }
  }

  RunMode mode_;
  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoUp_ = false;
  // -1 while no finger is held.
  SDL_FingerID finger_ = -1;
  bool paused_ = false, pauseChanged_ = false;
  int drawableW_ = 0, drawableH_ = 0;
  WindowSize windowed_;  // the window's size out of full screen
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(RunMode mode) {
  // A headless run gets no backend, so callers must expect null.
  if (mode == RunMode::Headless) return nullptr;
  return std::make_unique<SdlBackend>(mode);
}

void registerSdlBackend() { registerWindowBackend(makeSdlBackend); }

// The web backend defines a function of this same name, so a build can link only one of the two.
void registerDeviceBackend() { registerSdlBackend(); }

}  // namespace crease
