#pragma once
// What the match-scene fixtures (tests/delivery, tests/striker, tests/fielding) build alike:
// the engine, its renderer and physics, a character from its model, and a component
// that runs a test's function in the GUI pass, where the match's controls are drawn and the
// in-match controller's handlers run.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "scenes/SceneData.h"

namespace test {

struct GuiDriver : crease::Component {
  std::function<void()> fn;
  void OnGUI() override {
    if (fn) fn();
  }
};

// A quiet engine on the generated assets (960 x 640). An offscreen one gets its window
// before matchSystems, which need its GL.
inline std::unique_ptr<crease::Engine> matchEngine(crease::RunMode mode, uint64_t seed) {
  crease::log::setQuiet(true);
  crease::EngineConfig c;
  c.mode = mode;
  c.assetsDir = CREASE_ASSETS;
  c.seed = seed;
  return std::make_unique<crease::Engine>(c);
}

// The renderer and the physics, as the match scene has them.
inline crease::RenderSystem& matchSystems(crease::Engine& engine) {
  crease::RenderSystem& render = engine.addSystem<crease::RenderSystem>(engine);
  engine.addSystem<crease::PhysicsWorld>();
  return render;
}

// A character of Prefabs/Characters, with its clips, at `at` facing `heading`.
inline crease::GameObject* matchCharacter(crease::Engine& engine, const char* name, const char* model, crease::vec3 at,
                                          float heading) {
  const std::string path = std::string("Prefabs/Characters/") + model;
  nlohmann::json def = {{"name", name}, {"model", path}, {"animation", {{"clips", path}}},
                        {"position", {at.x, at.y, at.z}}, {"rotation", {0, heading, 0}}};
  return game::buildObject(engine.world, engine.resources, def);
}

}  // namespace test
