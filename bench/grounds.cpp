// A frame of each ground from the pitch view, offscreen on whatever GL is here (llvmpipe on
// the build machine): the stadium, its crowd, the match scene's layout and the sky.
//   bench_grounds --benchmark_filter=groundFrame     (groundOverviewFrame: a stadium camera)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/SceneData.h"
#include "scenes/Viewer.h"

#include "AllocationCounter.h"

namespace {

using namespace crease;

// `camera`: a camera or camera marker of the scene data; the pitch view by default.
void frame(benchmark::State& state, const char* camera) {
  const int ground = int(state.range(0)), width = int(state.range(1)), height = int(state.range(2));
  log::setQuiet(true);
  EngineConfig config;
  config.mode = RunMode::Offscreen;
  config.width = width;
  config.height = height;
  config.assetsDir = CREASE_ASSETS;
  Engine engine(config);
  auto backend = makeSdlBackend(RunMode::Offscreen);
  if (!backend->init(engine)) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  {
    auto& render = engine.addSystem<RenderSystem>(engine);
    game::ViewerSettings s;
    s.ground = std::to_string(ground);
    s.camera = camera;
    if (!game::buildViewerScene(engine.world, engine.resources, s)) {
      state.SkipWithError("no ground assets: build the assets target");
      backend->shutdown(engine);
      return;
    }
    game::applySky(render, engine.resources, game::skyForGround(ground));
    for (int i = 0; i < 3; ++i) engine.tick(16'667);  // uploads and first-use costs
    glFinish();
    int64_t allocs = 0;
    for (auto _ : state) {
      const int64_t before = gAllocations.load();
      engine.tick(16'667);
      allocs += gAllocations.load() - before;
      backend->present(engine);
      glFinish();  // llvmpipe draws lazily: count the drawing, not just the queuing
    }
    const RenderStats& st = render.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = double(st.triangles);
    state.counters["instances"] = st.instances;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    if (const char* dir = std::getenv("CREASE_BENCH_SHOT"))
      backend->screenshot(std::string(dir) + "/ground" + std::to_string(ground) + "-" + std::to_string(width) + ".png");
    engine.world.clear();
  }
  backend->shutdown(engine);
}
void groundFrame(benchmark::State& state) { frame(state, "Main Camera"); }
BENCHMARK(groundFrame)
    ->ArgsProduct({{0, 1, 2}, {960}, {640}})
    ->ArgsProduct({{0, 1, 2}, {1920}, {1080}})
    ->ArgNames({"ground", "w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole ground in view, stands and crowd included: the heaviest picture a match shows.
void groundOverviewFrame(benchmark::State& state) { frame(state, "StadiumCamera 2"); }
BENCHMARK(groundOverviewFrame)
    ->ArgsProduct({{0, 1, 2}, {960}, {640}})
    ->ArgNames({"ground", "w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
