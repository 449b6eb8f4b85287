// The engine's fixed costs: an empty headless frame, and a preference save with and without
// changed keys (the match saves every GUI pass, so the clean save must be free).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;
namespace fs = std::filesystem;

namespace {

void BM_EmptyHeadlessFrame(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  engine.world.registerScene("Empty", [](World&) {});
  engine.world.loadSceneNow("Empty");
  engine.tick(16667);
  const long before = gAllocations;
  for (auto _ : state) engine.tick(16667);
  state.counters["allocs/frame"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EmptyHeadlessFrame);

// A frame of a scene about the size of a match: a few hundred objects with a hook each.
void BM_HeadlessFrameWith300Objects(benchmark::State& state) {
  log::setQuiet(true);
  struct Actor : Component {
    float t = 0;
    void FixedUpdate() override { t += 0.02f; }
    void Update() override { transform().setLocalPosition({t, 0, 0}); }
  };
  Engine engine;
  for (int i = 0; i < 300; ++i) engine.world.create("actor").addComponent<Actor>();
  engine.tick(16667);
  const long before = gAllocations;
  for (auto _ : state) engine.tick(16667);
  state.counters["allocs/frame"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessFrameWith300Objects);

struct PrefsFixture {
  fs::path dir = fs::temp_directory_path() / ("crease-bench-" + std::to_string(::getpid()));
  Prefs prefs;
  PrefsFixture() {
    log::setQuiet(true);
    fs::remove_all(dir);
    fs::create_directories(dir);
    prefs.open((dir / "prefs.sqlite").string());
    for (int i = 0; i < 200; ++i) prefs.setInt("key" + std::to_string(i), i);  // a realistic store
    prefs.save();
  }
  ~PrefsFixture() { fs::remove_all(dir); }
};

void BM_PrefsSaveClean(benchmark::State& state) {
  PrefsFixture f;
  const long before = gAllocations;
  for (auto _ : state) benchmark::DoNotOptimize(f.prefs.save());
  state.counters["allocs/save"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrefsSaveClean);

void BM_PrefsSaveDirty(benchmark::State& state) {
  PrefsFixture f;
  const int keys = int(state.range(0));
  int v = 0;
  for (auto _ : state) {
    for (int k = 0; k < keys; ++k) f.prefs.setInt("key" + std::to_string(k), ++v);
    benchmark::DoNotOptimize(f.prefs.save());
  }
}
BENCHMARK(BM_PrefsSaveDirty)->Arg(1)->Arg(20);

}  // namespace
