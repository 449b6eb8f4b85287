#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"

namespace crease {

namespace {

constexpr const char* kCanvas = "#canvas";

// The page's history back (the phone's back gesture) arrives from the page's script.
bool gBackPending = false;

class WebBackend final : public Backend {
 public:
  bool init(Engine& engine) override {
    engine_ = &engine;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The frame is drawn in the render system's own buffer; the canvas needs colour only.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
      log::error("this browser gives no WebGL 2 context (%d)", int(context_));
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    gl::contextCreated();
    log::info("browser: %s, %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    fitCanvas(engine);

    emscripten_set_touchstart_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, &WebBackend::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onKey);
    emscripten_set_visibilitychange_callback(this, true, &WebBackend::onVisibility);

    engine.services.urlOpener = [](const std::string& url) {
      return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str()) != 0;
    };
    engine.services.keepAwakeHook = [](bool on) {
      EM_ASM({ if (Module.creaseKeepAwake) Module.creaseKeepAwake(!!$0); }, on ? 1 : 0);
    };
    // The store's file lives in memory; the page copies it to IndexedDB after every commit.
    engine.prefs.setCommitHook([] { EM_ASM({ if (Module.creaseSyncStore) Module.creaseSyncStore(); }); });
    return true;
  }

  void pollEvents(Engine& engine) override {
    fitCanvas(engine);
    engine.services.overrideReachable(EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0);
    if (gBackPending) {
      gBackPending = false;
      engine.input.keyEvent(Key::Back, true);
      engine.input.keyEvent(Key::Back, false);
    }
  }

  void present(Engine& engine) override {
    RenderSystem* render = engine.system<RenderSystem>();
    if (render && render->frameHeld()) return;  // the canvas keeps the last whole frame
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (render) render->presentToWindow(w, h);
    // The browser shows the canvas when the animation frame returns.
  }

  bool screenshot(const std::string& path) override {
    RenderSystem* r = engine_ ? engine_->system<RenderSystem>() : nullptr;
    return r && r->writeFrame(path);
  }

  bool takePauseChange(bool& paused) override {
    if (!pauseChanged_) return false;
    pauseChanged_ = false;
    paused = paused_;
    return true;
  }

  void shutdown(Engine& engine) override {
    if (context_ > 0) {
      emscripten_webgl_destroy_context(context_);
      context_ = 0;
      gl::contextDestroyed();
    }
    engine_ = nullptr;
  }

  // The browser calls the frame once per animation frame, at the display's rate; the engine
  // turns the real frame time into its fixed steps as on the desktop.
  void runLoop(std::function<bool()> frame, std::function<void()> done) override {
    frame_ = std::move(frame);
    done_ = std::move(done);
    emscripten_set_main_loop_arg(&WebBackend::step, this, 0, 1);
  }

 private:
  static void step(void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (b->frame_()) return;
    emscripten_cancel_main_loop();
    // The run ends here (quit from the exit confirmation): the store is committed and synced.
    std::function<void()> done = std::move(b->done_);
    b->frame_ = nullptr;
    done();
    EM_ASM({ if (Module.creaseQuit) Module.creaseQuit(); });
  }

  // The canvas fills its place on the page at the device's pixel ratio.
  void fitCanvas(Engine& engine) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(16, int(std::lround(cssW * ratio)));
    const int h = std::max(16, int(std::lround(cssH * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    if (engine.screenWidth() != w || engine.screenHeight() != h) engine.setScreenSize(w, h);
    cssW_ = cssW > 0 ? cssW : 1;
    cssH_ = cssH > 0 ? cssH : 1;
  }

  // Page coordinates (CSS pixels from the canvas's top left) in the engine's screen pixels.
  vec2 toPixels(long x, long y) const {
    return vec2(float(double(x) * engine_->screenWidth() / cssW_), float(double(y) * engine_->screenHeight() / cssH_));
  }

  // The game reads one finger: the first one down; the others are ignored until it lifts.
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (!b->engine_) return false;
    Input& input = b->engine_->input;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const vec2 p = b->toPixels(t.targetX, t.targetY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (b->finger_ < 0) {
          b->finger_ = t.identifier;
          input.pointerDown(p);
        }
      } else if (t.identifier == b->finger_) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          input.pointerMove(p);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
          input.pointerUp(p);
          b->finger_ = -1;
        } else {
          input.pointerCancel();
          b->finger_ = -1;
        }
      }
    }
    return true;  // no scrolling, zooming or made-up mouse events
  }

  // A desktop browser's mouse is a finger, as in the desktop window.
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (!b->engine_ || b->finger_ >= 0) return false;
    Input& input = b->engine_->input;
    const vec2 p = b->toPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
      b->mouseDown_ = true;
      input.pointerDown(p);
      return true;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && b->mouseDown_) {
      b->mouseDown_ = false;
      input.pointerUp(p);
      return false;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && b->mouseDown_) input.pointerMove(p);
    return false;
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (!b->engine_) return false;
    Engine& engine = *b->engine_;
    RenderSystem* render = engine.system<RenderSystem>();
    GuiContext* gui = render ? &render->gui() : nullptr;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string key = e->key;
    auto both = [&](Key k, GuiKey g) {
      engine.input.keyEvent(k, down);
      if (gui && down) gui->typeKey(g);
    };
    auto guiOnly = [&](GuiKey g) {
      if (gui && down) gui->typeKey(g);
    };
    if (key == "Escape") engine.input.keyEvent(Key::Back, down);
    else if (key == " ") {
      engine.input.keyEvent(Key::Space, down);
      if (gui && down) gui->typeText(" ");
    } else if (key == "Enter") both(Key::Return, GuiKey::Return);
    else if (key == "ArrowLeft") both(Key::Left, GuiKey::Left);
    else if (key == "ArrowRight") both(Key::Right, GuiKey::Right);
    else if (key == "ArrowUp") engine.input.keyEvent(Key::Up, down);
    else if (key == "ArrowDown") engine.input.keyEvent(Key::Down, down);
    else if (key == "Backspace") guiOnly(GuiKey::Backspace);
    else if (key == "Delete") guiOnly(GuiKey::Delete);
    else if (key == "Home") guiOnly(GuiKey::Home);
    else if (key == "End") guiOnly(GuiKey::End);
    else if (down && gui && !e->ctrlKey && !e->metaKey && !e->altKey && !key.empty() && key.size() <= 4 &&
             (key.size() == 1 || (static_cast<unsigned char>(key[0]) & 0xC0) == 0xC0)) {
      gui->typeText(key.c_str());  // one character, as typed
    } else {
      return false;  // the browser's own keys (reload, zoom) go on working
    }
    return true;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    const bool hidden = e->hidden != 0;
    if (hidden != b->paused_) {
      b->paused_ = hidden;
      b->pauseChanged_ = true;
    }
    // A hidden tab gets no animation frames: the pause is applied (and the store saved) now,
    // for the tab may never show again.
    if (hidden && b->engine_) {
      bool paused;
      if (b->takePauseChange(paused)) {
        b->engine_->world.applicationPause(paused);
        b->engine_->prefs.save();
      }
    }
    return false;
  }

  Engine* engine_ = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::function<bool()> frame_;
  std::function<void()> done_;
  double cssW_ = 1, cssH_ = 1;
  long finger_ = -1;
  bool mouseDown_ = false;
  bool paused_ = false, pauseChanged_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend(RunMode mode) {
  if (mode == RunMode::Headless) return nullptr;
  return std::make_unique<WebBackend>();
}

void registerDeviceBackend() { registerWindowBackend(makeWebBackend); }

}  // namespace crease

// The page's script reads the game from here.
extern "C" {

// The state dump, as --dump-state writes it; "null" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* crease_state() {
  static std::string text;
  text = crease::Engine::exists() ? crease::StateDump::text(crease::Engine::get().dump.build()) : "null";
  return text.c_str();
}

// The browser's history back: the device's back key.
EMSCRIPTEN_KEEPALIVE void crease_back() { crease::gBackPending = true; }

}
