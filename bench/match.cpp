// A match frame offscreen on whatever GL is here (llvmpipe on the build machine), 960 x 640:
// the ground, the stadium and its crowd, every actor (striker, non-striker, bowler in his
// run-up, keeper, umpire, the fielders), the camera director flying along with the bowler and
// the field view in its corner, so every actor is drawn.
//   bench_match                        (CREASE_BENCH_SHOT=DIR keeps the last picture)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "bowling/BowlerScript.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdl/SdlBackend.h"
#include "presentation/CameraManager.h"
#include "scenes/ClassRecords.h"
#include "scenes/SceneData.h"

#include "AllocationCounter.h"

namespace {

using namespace crease;

GameObject* figure(World& w, Resources& r, const char* name, const char* model, vec3 at, float heading) {
  const std::string path = std::string("Prefabs/Characters/") + model;
  nlohmann::json def = {{"name", name}, {"model", path}, {"animation", {{"clips", path}}},
                        {"position", {at.x, at.y, at.z}}, {"rotation", {0, heading, 0}}};
  GameObject* o = game::buildObject(w, r, def);
  if (o)
    if (Animation* a = o->getComponentInChildren<Animation>(); a && a->clipCount() > 0) a->Play();
  return o;
}

void matchFrame(benchmark::State& state) {
  log::setQuiet(true);
  EngineConfig config;
  config.mode = RunMode::Offscreen;
  config.width = 960;
  config.height = 640;
  config.assetsDir = CREASE_ASSETS;
  Engine engine(config);
  auto backend = makeSdlBackend(RunMode::Offscreen);
  if (!backend->init(engine)) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  {
    game::resetClassRecords();
    auto& render = engine.addSystem<RenderSystem>(engine);
    engine.addSystem<PhysicsWorld>();
    World& w = engine.world;
    Resources& r = engine.resources;
    auto data = r.load<game::SceneData>("Scenes/InGame");
    if (!data || data->grounds.empty()) {
      state.SkipWithError("no scene data: build the assets target");
      backend->shutdown(engine);
      return;
    }
    game::buildStadium(w, r, data->grounds.front());
    game::applySky(render, r, game::skyForGround(0));
    game::buildSceneObjects(w, r, *data);
    figure(w, r, "Batsman", "Batsman", {0.5f, 0, 27.6f}, 180);
    figure(w, r, "Runner", "Runner", {-2.2f, 0, -27.8f}, 0);
    GameObject* bowler = figure(w, r, "Bowler", "Bowler", {-1.2f, 0, -55}, 0);
    figure(w, r, "WicketKeeper", "WicketKeeper", {0.8f, 0, 43.46f}, 180);
    figure(w, r, "Umpire", "Umpire", {0, 0, -33.5f}, 0);
    int fielders = 0;
    for (GameObject* f : w.findAllWithTag("Fielder_Body", true)) {
      nlohmann::json def = {{"name", "Fielder Model"}, {"model", "Prefabs/Characters/Fielder"},
                            {"animation", {{"clips", "Prefabs/Characters/Fielder"}}}};
      if (GameObject* b = game::buildObject(w, r, def, &f->transform()))
        if (Animation* a = b->getComponentInChildren<Animation>(); a && a->clipCount() > 0) a->Play();
      ++fielders;
    }
    if (GameObject* ball = w.findWithTag("Ball", true)) ball->addComponent<BallScript>();
    if (bowler) bowler->addComponent<BowlerScript>();
    CameraManager& director = w.find("Main Camera", true)->addComponent<CameraManager>();
    engine.tick(16'667);
    director.setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    // The run-up fly-along half-way: the bowler, the striker, the umpire and the keeper in the
    // main view, every fielder in the field view.
    director.setCurrentCameraTypeTo(CAMERA_TYPES::FOLLOW_BOWLER);
    if (Animation* a = director.MainCamera->gameObject().getComponent<Animation>()) {
      (*a)[director.fasterClip].setTime(1.4f);
      (*a)[director.fasterClip].setSpeed(0);  // held there: every iteration draws the same picture
    }
    // Without the field view: what its second pass over the ground costs.
    if (state.range(0) == 0)
      if (Camera* f = director.FieldViewCamera.get()) f->setEnabled(false);
    for (int i = 0; i < 3; ++i) engine.tick(16'667);  // uploads and first-use costs
    glFinish();
    int64_t allocs = 0;
    for (auto _ : state) {
      const int64_t before = gAllocations.load();
      engine.tick(16'667);
      allocs += gAllocations.load() - before;
      backend->present(engine);
      glFinish();
    }
    const RenderStats& st = render.stats();
    state.counters["fielders"] = fielders;
    state.counters["cameras"] = st.cameras;
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = double(st.triangles);
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    if (const char* dir = std::getenv("CREASE_BENCH_SHOT")) backend->screenshot(std::string(dir) + "/match-frame.png");
    engine.world.clear();
    game::resetClassRecords();
  }
  backend->shutdown(engine);
}
BENCHMARK(matchFrame)->Arg(1)->Arg(0)->ArgName("field_view")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
