// A real front-end frame, headless: the main menu and the store drawn by the surviving
// controller over the generated assets, with the allocations of each frame counted (an idle
// front-end frame must make none).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/RenderSystem.h"
#include "sound/MySoundManager.h"
#include "scenes/ClassRecords.h"

using namespace crease;
namespace fs = std::filesystem;

namespace {

void frontEndFrame(benchmark::State& state, GAME_STATE screen) {
  log::setQuiet(true);
  const fs::path dir = fs::temp_directory_path() / ("crease-bench-front-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    Prefs p;  // a returning player: the day's bonus claimed, so the menu stays up
    p.open((dir / "prefs.sqlite").string());
    p.setString("unbiasedTimer", "99999999999");
    p.setInt("GameFirstStart", 2);
    p.save();
  }
  EngineConfig c;
  c.dataDir = dir;
  c.assetsDir = CREASE_ASSETS;
  Engine engine(c);
  engine.addSystem<RenderSystem>(engine);
  engine.addSystem<AudioMixer>(engine);
  game::resetClassRecords();
  engine.world.registerScene("MainMenu", [](World& w) {
    w.create("GameManager").addComponent<GameManager>();
    w.create("SoundManager").addComponent<MySoundManager>();
  });
  engine.world.loadSceneNow("MainMenu");
  for (int i = 0; i < 5; ++i) engine.tick(16667);
  GameStateHandler::SetCurrent_State_TO(screen);
  for (int i = 0; i < 30; ++i) engine.tick(16667);  // textures and glyphs loaded, caches warm
  const long before = gAllocations;
  for (auto _ : state) engine.tick(16667);
  state.counters["allocs/frame"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
  if (GameStateHandler::currentState != screen) state.SkipWithError("the screen did not stay up");
  fs::remove_all(dir);
}

void BM_FrontEndFrameMainMenu(benchmark::State& state) { frontEndFrame(state, MAIN_MENU); }
void BM_FrontEndFrameStore(benchmark::State& state) { frontEndFrame(state, STORE); }
BENCHMARK(BM_FrontEndFrameMainMenu);
BENCHMARK(BM_FrontEndFrameStore);

}  // namespace
