#include "scenes/Game.h"

#include "platform/Log.h"

namespace game {

using namespace crease;

void configure(App& app) {
  app.onStart = [](Engine& engine, const AppOptions&) {
    // The screens and the match fill these scenes as they are built.
    engine.world.registerScene("MainMenu", [](World&) {});
    engine.world.registerScene("InGame", [](World&) {});
    engine.world.loadSceneNow("MainMenu");
  };
}

}  // namespace game
