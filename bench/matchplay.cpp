// What a match costs, the real game in this process as the executable runs it with
// --autoplay: a whole 5-over match headless (wall time, frames, microseconds per frame, game
// time against wall time, heap allocations per frame in steady play), and match frames
// offscreen on the software renderer, from the match's own cameras and from one that sees the
// whole field with every actor in it (frame time, draw calls, triangles).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PlayedMatches.h"
#include "gui/ImageTextures.h"
#include "match/InGamecontroller.h"
#include "platform/App.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderSystem.h"
#include "presentation/DeliveryReplay.h"
#include "scenes/Game.h"

namespace crease {
namespace {

namespace fs = std::filesystem;
using S = INGAME_STATES;

class Game {
 public:
  Game(RunMode mode, int width, int height, int seed, int overIndex) : mode_(mode) {
    log::setQuiet(true);
    dir_ = fs::temp_directory_path() / ("crease-bench-match-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    {
      Prefs p;  // a returning player, the day's bonus claimed
      p.open((dir_ / "prefs.sqlite").string());
      p.setString("unbiasedTimer", "99999999999");
      p.setInt("GameFirstStart", 2);
      // BENCH_NO_REPLAYS=1: the same match with the replays off, to weigh what they cost.
      if (std::getenv("BENCH_NO_REPLAYS")) p.setInt("replaysON", 1);
      p.save();
    }
    game::configure(app_);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::vector<std::string> args = {"crease", mode == RunMode::Headless ? "--headless" : "--offscreen",
                                     "--ads", "off", "--size", size, "--autoplay", "--seed", std::to_string(seed),
                                     "--assets", CREASE_ASSETS, "--data-dir", dir_.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    if (!app_.parse(int(argv.size()), argv.data(), error)) return;
    engine_ = std::make_unique<Engine>(app_.options().engine);
    backend_ = makeBackend(mode);
    if (!backend_ || !backend_->init(*engine_)) {
      backend_.reset();
      return;
    }
    app_.onStart(*engine_, app_.options());
    if (GameManager* gm = GameManager::SharedInstance()) gm->OverIndex = overIndex;
  }
  ~Game() {
    ImageTextures::forgetAll();
    if (backend_) backend_->shutdown(*engine_);
    engine_.reset();
    InGamecontroller::autoplay = GameManager::autoplay = false;
    fs::remove_all(dir_);
  }
  bool ok() const { return backend_ != nullptr; }
  Engine& engine() { return *engine_; }

  void frame() {
    backend_->pollEvents(*engine_);
    engine_->tick(16667);
    backend_->present(*engine_);
    if (mode_ != RunMode::Headless) glFinish();  // done when llvmpipe has drawn it
  }
  bool inMatch() const { return engine_->world.sceneName() == "InGame" && InGamecontroller::SharedInstance(); }
  S state() const { return inMatch() ? InGamecontroller::SharedInstance()->currentState : S::NONE; }
  size_t matchesPlayed() const {
    PlayedMatches* played = PlayedMatches::SharedInstance();
    return played ? played->matches.size() : 0;
  }
  // Runs frames until `done` holds or `limit` frames have gone; true when it held. `timed`
  // hears each frame's wall milliseconds.
  template <class F, class T = void (*)(double)>
  bool until(F done, long limit, T timed = [](double) {}) {
    for (long i = 0; i < limit; ++i) {
      if (done()) return true;
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      timed(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return done();
  }

 private:
  RunMode mode_;
  fs::path dir_;
  App app_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Backend> backend_;
};

// The frames of a delivery being bowled and played: steady play.
bool deliveryState(S s) {
  return s == S::SET_BALL_CURSOR || s == S::SET_BOWLING_SPEED || s == S::SET_SPIN_DIR || s == S::START_BOWLING ||
         s == S::READY_TO_PLAY;
}

// A delivery from the cursor to the pitch view after it: the bowling and the play, the
// umpire's signal, the bowler walking back, the cheer, and the delivery's end (the frame into
// the pitch view, where the stumps stand up again). The walks and the screens of a wicket or an
// over's change are not in it.
bool inDelivery(S s) {
  return deliveryState(s) || s == S::UMPIRE_DECISION || s == S::BOWLER_RETURN_BACK || s == S::SHOW_CHEERS_GIRLS ||
         s == S::SHOW_PITCH;
}

// One 5-over match, from the match scene's first frame to the result.
void BM_AutoplayedMatchHeadless(benchmark::State& state) {
  double wallMs = 0, gameS = 0, loadMs = 0;
  long frames = 0, steadyFrames = 0, steadyAllocs = 0, allAllocs = 0, lateFrames = 0, lateAllocs = 0;
  long deliveryFrames = 0, deliveryAllocs = 0, deliveryAllocatingFrames = 0;
  // Per frame: its steady-play allocations, or -1 for a frame outside steady play.
  std::vector<long> perFrame;
  perFrame.reserve(60L * 60 * 60 * 4);
  for (auto _ : state) {
    state.PauseTiming();
    auto owned = std::make_unique<Game>(RunMode::Headless, 960, 640, 7 + int(state.iterations()), 1);
    Game& game = *owned;
    // The frame that loads the match scene is the last one before it is in: timed, with the
    // match's first frame (its actors' Start) below, as the scene's load.
    double lastFrameMs = 0;
    if (!game.ok() || !game.until(
                          [&] { return game.inMatch(); }, 60 * 60,
                          [&](double ms) { lastFrameMs = ms; })) {
      state.SkipWithError("the match did not start");
      return;
    }
    loadMs += lastFrameMs;
    state.ResumeTiming();
    const double game0 = game.engine().time.time();
    const long a0 = gAllocations;
    const auto t0 = std::chrono::steady_clock::now();
    long n = 0;
    perFrame.clear();
    const bool trace = std::getenv("CREASE_ALLOC_TRACE") != nullptr;
    while (game.matchesPlayed() == 0 && n < 60L * 60 * 60 * 4) {
      const S from = game.state();
      const bool steady = deliveryState(from);
      const long before = gAllocations;
      // Past the match's first delivery: a frame that meets something for the first time
      // readies it (what the scene build does not) and is not counted.
      const bool counted = inDelivery(from) && game.engine().time.time() - game0 > 60;
      gTraceAllocations = trace && counted;
      const auto f0 = std::chrono::steady_clock::now();
      game.frame();
      if (n == 0) loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
      gTraceAllocations = false;
      ++n;
      if (counted && inDelivery(game.state())) {
        ++deliveryFrames;
        deliveryAllocs += gAllocations - before;
        deliveryAllocatingFrames += gAllocations != before;
        if (trace && gAllocations != before)
          std::fprintf(stderr, "frame %ld (%s to %s): %ld allocations\n", n, std::string(enumName(from)).c_str(),
                       std::string(enumName(game.state())).c_str(), long(gAllocations - before));
        printTracedAllocations();
      }
      if (steady && deliveryState(game.state())) {
        ++steadyFrames;
        steadyAllocs += gAllocations - before;
        perFrame.push_back(gAllocations - before);
      } else {
        perFrame.push_back(-1);
      }
      dropTracedAllocations();
    }
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    allAllocs += gAllocations - a0;
    gameS += game.engine().time.time() - game0;
    frames += n;
    // The second half of the match: pictures, sounds and clips met for the first time are
    // loaded by then, so what is left here comes back every delivery.
    for (size_t i = perFrame.size() / 2; i < perFrame.size(); ++i)
      if (perFrame[i] >= 0) {
        ++lateFrames;
        lateAllocs += perFrame[i];
      }
    state.PauseTiming();
    const bool ended = game.matchesPlayed() > 0;
    owned.reset();
    state.ResumeTiming();
    if (!ended) {
      state.SkipWithError("the match did not end");
      return;
    }
  }
  const double runs = double(state.iterations());
  state.counters["wall_ms"] = wallMs / runs;
  state.counters["frames"] = double(frames) / runs;
  state.counters["scene_load_ms"] = loadMs / runs;
  state.counters["us_per_frame"] = wallMs * 1000 / double(std::max(1L, frames));
  state.counters["x_real_time"] = gameS * 1000 / std::max(1.0, wallMs);
  state.counters["allocs_per_frame_steady"] = double(steadyAllocs) / double(std::max(1L, steadyFrames));
  state.counters["allocs_per_frame_steady_late"] = double(lateAllocs) / double(std::max(1L, lateFrames));
  state.counters["allocs_per_frame_all"] = double(allAllocs) / double(std::max(1L, frames));
  state.counters["delivery_frames_allocating"] = double(deliveryAllocatingFrames) / runs;
  state.counters["delivery_allocs"] = double(deliveryAllocs) / runs;
  state.counters["delivery_frames"] = double(deliveryFrames) / runs;
}
BENCHMARK(BM_AutoplayedMatchHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

// The replay's share of a frame in play: recording the delivery's bodies (every frame of a
// delivery), and putting one recorded frame on them and taking it off (every frame of a
// replay), on the real match scene in the middle of a delivery.
void replayFrame(benchmark::State& state, bool show) {
  Game game(RunMode::Headless, 960, 640, 7, 1);
  if (!game.ok() || !game.until([&] { return game.state() == S::READY_TO_PLAY; }, 60 * 60 * 3)) {
    state.SkipWithError("no delivery reached");
    return;
  }
  DeliveryReplay* replay = DeliveryReplay::SharedInstance();
  if (!replay) {
    state.SkipWithError("no replay in the scene");
    return;
  }
  int64_t t = game.engine().time.gameMicros() + 1'000'000;
  for (int i = 0; i < 60; ++i) replay->recordFrameAt(t += 16'667);
  const long a0 = gAllocations;
  for (auto _ : state) {
    if (show) replay->poseAndRestore();
    else replay->recordFrameAt(t += 16'667);
  }
  state.counters["parts"] = replay->partsRecorded();
  state.counters["ring_kb"] = double(replay->ringBytes()) / 1024;
  state.counters["allocs"] = double(gAllocations - a0);
}
void BM_ReplayRecordFrame(benchmark::State& state) { replayFrame(state, false); }
void BM_ReplayShowFrame(benchmark::State& state) { replayFrame(state, true); }
BENCHMARK(BM_ReplayRecordFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayShowFrame)->Unit(benchmark::kMicrosecond);

// Match frames offscreen: the delivery as the match's cameras show it, then (arg 1) from a
// camera high behind the bowler's end that sees the whole field, every fielder, both
// batsmen, the bowler, keeper and umpire in it.
void matchFrame(benchmark::State& state, int width, int height) {
  const bool wholeField = state.range(0) == 1;
  Game game(RunMode::Offscreen, width, height, 7, 0);
  if (!game.ok()) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  if (!game.until([&] { return game.state() == S::READY_TO_PLAY; }, 60 * 120)) {
    state.SkipWithError("no delivery was bowled");
    return;
  }
  // Held on this delivery: the computer does not play on while frames are timed.
  InGamecontroller::autoplay = GameManager::autoplay = false;
  Camera* cam = nullptr;
  if (wholeField)
    if (GameObject* o = game.engine().world.findWithTag("MainCamera")) cam = o->getComponent<Camera>();
  auto aim = [&] {
    if (!cam) return;
    cam->gameObject().transform().setPosition({0, 95, -120});
    cam->gameObject().transform().lookAt({0, 0, 8});
    cam->fieldOfView = 60;
  };
  RenderSystem& render = *game.engine().system<RenderSystem>();
  for (int i = 0; i < 10; ++i) {
    game.frame();
    aim();
  }
  std::vector<double> ms;
  int drawCalls = 0, guiCalls = 0;
  int64_t tris = 0;
  for (auto _ : state) {
    aim();
    const auto t0 = std::chrono::steady_clock::now();
    game.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    drawCalls = std::max(drawCalls, render.stats().drawCalls);
    guiCalls = std::max(guiCalls, render.stats().guiDrawCalls);
    tris = std::max(tris, render.stats().triangles);
  }
  // Who the draw calls are: the mesh parts of the characters (each drawn, and its shadow
  // cast, part by part) against everything else.
  int characterParts = 0, otherParts = 0;
  for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
    if (!r->isActiveAndEnabled()) continue;
    const Transform* t = &r->transform();
    while (t->parent()) t = t->parent();
    const std::string& root = t->gameObject().name();
    const bool character = root.find("Batsman") != std::string::npos || root.find("Bowler") != std::string::npos ||
                           root.find("Fielder") != std::string::npos || root.find("Keeper") != std::string::npos ||
                           root.find("Umpire") != std::string::npos || root.find("Runner") != std::string::npos;
    (character ? characterParts : otherParts) += int(r->parts.size());
  }
  state.counters["character_parts"] = characterParts;
  state.counters["other_parts"] = otherParts;
  std::sort(ms.begin(), ms.end());
  state.counters["median_frame_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["draw_calls"] = drawCalls;
  state.counters["gui_draw_calls"] = guiCalls;
  state.counters["triangles"] = double(tris);
}
void BM_MatchFrame960x640(benchmark::State& state) { matchFrame(state, 960, 640); }
void BM_MatchFrame1920x1080(benchmark::State& state) { matchFrame(state, 1920, 1080); }
BENCHMARK(BM_MatchFrame960x640)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFrame1920x1080)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crease
