// The real front end, offscreen (Mesa llvmpipe), with the generated assets: the slowest frame
// of a screen change (the store and the points table opened from a settled main menu, each
// on a fresh start, as a player's first visit is) and a settled main-menu frame. Every frame
// is timed to the end of its present, which waits for the GL work, and frames are paced at
// 60 per second as a display's would be. `frames_held` counts the frames the window kept
// showing the menu while the new screen's art decoded.
//   LP_NUM_THREADS=2 build/bench/bench_screenchange     (the rasteriser threads of a small phone)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameStateHandler.h"
#include "platform/App.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "gui/ImageTextures.h"
#include "scenes/Game.h"

namespace crease {
namespace {

namespace fs = std::filesystem;

// One game as the executable runs it, minus the process: flags, engine, backend, scenes.
class Game {
 public:
  Game(int width, int height) {
    log::setQuiet(true);
    dir_ = fs::temp_directory_path() / ("crease-bench-screenchange-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    {
      // A returning player (the day's bonus claimed) with a tournament under way.
      Prefs p;
      p.open((dir_ / "prefs.sqlite").string());
      p.setString("unbiasedTimer", "99999999999");
      p.setInt("GameFirstStart", 2);
      p.setInt("ShowTournamentTeamSelectScreen", 1);
      p.save();
    }
    game::configure(app_);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::vector<std::string> args = {"crease", "--offscreen", "--ads", "off", "--size", size,
                                     "--assets", CREASE_ASSETS, "--data-dir", dir_.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    if (!app_.parse(int(argv.size()), argv.data(), error)) return;
    engine_ = std::make_unique<Engine>(app_.options().engine);
    backend_ = makeBackend(RunMode::Offscreen);
    if (!backend_ || !backend_->init(*engine_)) {
      backend_.reset();
      return;
    }
    app_.onStart(*engine_, app_.options());
  }
  ~Game() {
    ImageTextures::forgetAll();  // a fresh start: nothing decoded yet
    if (backend_) backend_->shutdown(*engine_);
    engine_.reset();
    fs::remove_all(dir_);
  }
  bool ok() const { return backend_ != nullptr; }

  // One frame; its wall time in milliseconds.
  double frame() {
    const auto t0 = std::chrono::steady_clock::now();
    backend_->pollEvents(*engine_);
    engine_->tick(16667);
    backend_->present(*engine_);
    glFinish();  // the frame is done when llvmpipe has drawn it
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    return ms;
  }
  int framesHeld() { return engine_->system<RenderSystem>()->framesHeld(); }
  void tap(float vx, float vy) {
    const vec2 p(vx * float(engine_->screenWidth()) / 960, vy * float(engine_->screenHeight()) / 640);
    engine_->input.pointerDown(p, 1);
    engine_->input.pointerUp(p);
  }

 private:
  fs::path dir_;
  App app_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Backend> backend_;
};

constexpr int kSettle = 30;  // main-menu frames before the tap: the menu's art is in
constexpr int kAfter = 20;   // frames timed from the tap on

// The slowest frame from the tap on a main-menu button to the new screen settled.
void screenChange(benchmark::State& state, float vx, float vy, GAME_STATE expected) {
  std::vector<double> slowest;
  int held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>(960, 640);
    if (!game->ok()) {
      state.SkipWithError("no offscreen GL here");
      return;
    }
    for (int i = 0; i < kSettle; ++i) game->frame();
    state.ResumeTiming();
    game->tap(vx, vy);
    double worst = 0;
    for (int i = 0; i < kAfter; ++i) {
      worst = std::max(worst, game->frame());
      held = std::max(held, game->framesHeld());
    }
    state.PauseTiming();
    if (GameStateHandler::currentState != expected) {
      state.SkipWithError("the tap did not open the screen");
      return;
    }
    slowest.push_back(worst);
    game.reset();
    state.ResumeTiming();
  }
  // The median run's slowest frame (the machine is shared) and the slowest of all.
  std::sort(slowest.begin(), slowest.end());
  state.counters["median_slowest_frame_ms"] = slowest.empty() ? 0 : slowest[slowest.size() / 2];
  state.counters["slowest_frame_ms"] = slowest.empty() ? 0 : slowest.back();
  state.counters["frames_held"] = held;
}

void BM_OpenStoreFromMenu(benchmark::State& state) { screenChange(state, 531, 289, STORE); }
void BM_OpenPointsTableFromMenu(benchmark::State& state) { screenChange(state, 215, 325, GROUP_POINTS_TABLE); }

// A settled main-menu frame at the given size.
void BM_MenuFrame(benchmark::State& state) {
  Game game(int(state.range(0)), int(state.range(1)));
  if (!game.ok()) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  for (int i = 0; i < kSettle; ++i) game.frame();
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(game.frame());
  std::sort(frames.begin(), frames.end());
  state.counters["median_frame_ms"] = frames[frames.size() / 2];
  state.counters["slowest_frame_ms"] = frames.back();
}

BENCHMARK(BM_OpenStoreFromMenu)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_OpenPointsTableFromMenu)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_MenuFrame)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace crease
