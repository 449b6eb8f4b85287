#pragma once
// The engine's services and the order of one frame. One Engine at a time; the running
// game makes it in App, a test makes its own (a fresh one per test is cheap).
//
// One tick:
//   1. input snapshot            5. continuations that fell due
//   2. PreUpdate hooks           6. LateUpdate hooks
//   3. fixed 0.02 s steps:       7. systems render the cameras
//      FixedUpdate hooks, then   8. one GUI pass (OnGUI hooks) between the systems'
//      the systems' fixed step      beginGui and endGui
//      (physics and its events)  9. present (App)
//   4. Update hooks, then the systems' update
//   end of frame: deferred destroys, a pending scene load, the systems' endFrame.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace crease {

enum class RunMode { Headless, Offscreen, Windowed };

struct EngineConfig {
  RunMode mode = RunMode::Headless;
  std::filesystem::path dataDir;    // empty: no store on disk (values in memory)
  std::filesystem::path assetsDir = "assets";
  uint64_t seed = 1;
  int width = 960, height = 640;    // pixels of the screen or window
  bool sizeGiven = false;           // --size: the window opens at it, not at the size it remembers
  // Offscreen: frames are drawn only when a screenshot reads one (RenderSystem).
  bool drawShotsOnly = false;
};

// A part of the engine that hooks into the frame: physics, animation clock, mixer, renderer.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void fixedStep(float dt) {}  // after the FixedUpdate hooks of each fixed step
  virtual void update(float dt) {}     // after the Update hooks
  // Before any camera draws, with the share of a fixed step that the accumulator holds
  // (0 to 1): where the moving bodies are drawn between their last two steps.
  virtual void prepareRender(float stepFraction) {}
  virtual void render() {}             // draws the cameras (step 7)
  virtual void beginGui() {}           // around the GUI pass
  virtual void endGui() {}
  virtual void endFrame() {}           // after destroys and a scene load
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& get();
  static bool exists();

  const EngineConfig& config() const { return config_; }
  RunMode mode() const { return config_.mode; }
  bool headless() const { return config_.mode == RunMode::Headless; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void setScreenSize(int width, int height);

  // Systems are called in the order added. The engine owns them.
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // One frame of the given real length (headless: the --dt setting).
  void tick(int64_t realFrameUs);

  Time time;
  Scheduler scheduler;
  World world{scheduler};
  Input input;
  Prefs prefs;
  Resources resources;
  Services services;
  Random random;
  StateDump dump;

 private:
  EngineConfig config_;
  int width_, height_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
};

// Short ways in for game code.
inline Engine& engine() { return Engine::get(); }
inline Time& gameTime() { return Engine::get().time; }
inline World& world() { return Engine::get().world; }
// The game's one way into the preference store (the rules take it as a Prefs& instead).
inline Prefs& prefs() { return Engine::get().prefs; }

}  // namespace crease
