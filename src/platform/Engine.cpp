/*
 * Builds the one live engine, publishes it through a file-local pointer and drives each frame in a
 * fixed order. The constructor configures the services before the first tick; tick then hands the
 * frame's length to the clock, from which the later stages take their times. Where a stage has
 * both, world hooks run before the systems, except the GUI pass, which the systems bracket.
 */
#include "platform/Engine.h"

#include <cassert>

#include "platform/Log.h"

namespace crease {
namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(const EngineConfig& config) : config_(config), width_(config.width), height_(config.height) {
  assert(!gEngine && "one engine at a time");
  gEngine = this;
  World::setCurrent(&world);
  random.reseed(config.seed);
  resources.setRoot(config.assetsDir);
  input.setScreenSize(width_, height_);
  if (!config.dataDir.empty()) prefs.open((config.dataDir / "prefs.sqlite").string());
  if (config.mode != RunMode::Windowed)
    services.setMonotonicSource([this] { return time.realMicros(); });

  dump.setEngineFields([this](nlohmann::json& root) {
    root["frame"] = time.frameCount();
    root["time"] = {{"scale", time.timeScale()}, {"game", time.time()}, {"real", time.realTime()}};
    root["scene"] = world.sceneName();
    root["screen"] = {{"width", width_}, {"height", height_}};
    // Filled by the front end and the match when they exist.
    root["frontend"] = {{"state", nullptr}, {"previous", nullptr}};
    root["ingame"] = {{"state", nullptr}};
    root["coins"] = nullptr;
  }, [this](nlohmann::json& root) {
    nlohmann::json p = nlohmann::json::object();
    for (const auto& entry : prefs.all())  // no structured binding: clang 14 can not capture one
      std::visit([&](const auto& v) { p[entry.first] = v; }, entry.second);
    root["prefs"] = std::move(p);
  });
}

// The world is cleared while the systems, scheduler and global pointer still exist, so teardown
// such as DumpSection::drop can reach Engine::get(). Members destroyed after this body find
// exists() false.
Engine::~Engine() {
  world.clear();
  systems_.clear();
  scheduler.clear();
  prefs.save();
  World::setCurrent(nullptr);
  gEngine = nullptr;
}

Engine& Engine::get() {
  assert(gEngine && "no engine");
  return *gEngine;
}

bool Engine::exists() { return gEngine != nullptr; }

// Input keeps its own copy because it flips y by the height: at 640, a pointer 100 pixels from the
// top becomes y 540.
void Engine::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
  input.setScreenSize(width, height);
}

void Engine::tick(int64_t realFrameUs) {
  time.beginFrame(realFrameUs);
  input.beginFrame(time.realTime());
  world.preUpdate();
  // May run several times in one frame or not at all.
  while (time.takeFixedStep()) {
    world.fixedUpdate();
    for (auto& s : systems_) s->fixedStep(time.fixedDeltaTime());
  }
  world.update();
  for (auto& s : systems_) s->update(time.deltaTime());
  scheduler.run(time.gameMicros(), time.realMicros());
  world.lateUpdate();
  for (auto& s : systems_) s->prepareRender(time.stepFraction());
  for (auto& s : systems_) s->render();
  for (auto& s : systems_) s->beginGui();
  world.gui();
  for (auto& s : systems_) s->endGui();
  world.endFrame();
  for (auto& s : systems_) s->endFrame();
  time.endFrame();
}

}  // namespace crease
