// The harness's test scene: a probe that counts what the script does to it and puts it in
// the state dump, so tests can check taps, swipes, the back key and repeatability.
#include "platform/App.h"
#include "platform/Engine.h"

using namespace crease;

namespace {

struct Probe : Component {
  int began = 0, ended = 0, moved = 0, lastTaps = 0, fixedSteps = 0, guiPasses = 0;
  vec2 lastPos{0};
  uint64_t draws = 0;

  void PreUpdate() override {
    Engine& e = Engine::get();
    for (const Touch& t : e.input.touches()) {
      if (t.phase == TouchPhase::Began) ++began, lastTaps = t.tapCount;
      if (t.phase == TouchPhase::Moved) ++moved;
      if (t.phase == TouchPhase::Ended) ++ended;
      lastPos = t.position;
    }
    if (e.input.backKeyDown()) e.time.setTimeScale(e.time.timeScale() == 0 ? 1.0f : 0.0f);
    const int quitAt = e.prefs.getInt("harness.quitAtFrame", -1);
    if (quitAt >= 0 && int(e.time.frameCount()) >= quitAt) e.services.quit();
  }
  void FixedUpdate() override {
    ++fixedSteps;
    // Draws that depend on the seed and on the fixed steps, for the repeatability check.
    draws = draws * 31 + uint64_t(Engine::get().random.range(0, 100));
  }
  void OnGUI() override { ++guiPasses; }
};

}  // namespace

int main(int argc, char** argv) {
  App app;
  app.onStart = [](Engine& engine, const AppOptions&) {
    engine.world.registerScene("Harness", [](World& w) {
      Probe& p = w.create("Probe").addComponent<Probe>();
      Engine::get().dump.addProvider(p.ownerId(), [&p](nlohmann::json& root) {
        root["harness"] = {{"began", p.began},           {"ended", p.ended},
                           {"moved", p.moved},           {"lastTaps", p.lastTaps},
                           {"x", p.lastPos.x},           {"y", p.lastPos.y},
                           {"fixedSteps", p.fixedSteps}, {"guiPasses", p.guiPasses},
                           {"draws", std::to_string(p.draws)}};
      });
    });
    engine.world.loadSceneNow("Harness");
  };
  return app.run(argc, argv);
}
