/*
 * Prepares the app before it runs: declares the command-line flags, then installs a start callback
 * that adds the engine's systems, copies the flags into static switches, registers the two scene
 * builders and picks what opens first. The statics are how the command line reaches components
 * built later, so they are set before any scene loads. The two viewers are asked first; when
 * neither takes over, the menu is loaded and a requested screen is passed to a small component
 * that switches to it and goes.
 */
#include "scenes/Game.h"

#include <optional>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "match/SceneLineUpMatch.h"
#include "gui/SpriteGUILoading.h"
#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/Backend.h"
#include "sound/MySoundManager.h"
#include "scenes/ClassRecords.h"
#include "scenes/ClipViewer.h"
#include "scenes/MatchScene.h"
#include "bowling/BallIndicatorScript.h"
#include "match/InGamecontroller.h"
#include "scenes/Viewer.h"

namespace game {

using namespace crease;

namespace {

GameObject& mainCamera(World& w) {
  GameObject& o = w.create("Main Camera");
  o.setTag("MainCamera");
  Camera& c = o.addComponent<Camera>();
  c.clearFlags = ClearFlags::SolidColor;
  c.backgroundColor = {0.043f, 0.114f, 0.227f, 1};  // the menus' navy, under the pictures
  return o;
}

// The menu scene: the front-end controller (a reload's copy steps aside), its sound manager
// and a camera.
void buildMainMenu(World& w) {
  GameManager& gm = w.create("GameManager").addComponent<GameManager>();
  // Only the instance that `current` points at gets the line-up, so the comparison has to come
  // after addComponent has made the new manager.
  if (GameManager::current.get() == &gm) gm.lineUpMatch = sceneLineUpMatch();  // a reload's copy steps aside
  w.create("SoundManager").addComponent<MySoundManager>();
  mainCamera(w);
}

// The match scene: its layout, the characters and the match's actors and controller.
void buildInGame(World& w) { buildMatchScene(w, Engine::get().resources); }

// A development aid for reviewing screens: makes the named screen current once the front
// end has started.
class ScreenOnStart : public Component {
 public:
  explicit ScreenOnStart(GAME_STATE s) : state_(s) {}
  // Asks for its own destruction on the first Update, so the state is forced once and the player
  // can move on from that screen.
  void Update() override {
    GameStateHandler::SetCurrent_State_TO(state_);
    world().destroy(*this);
  }

 private:
  GAME_STATE state_;
};

// An unknown name gives an empty optional, which the start callback reports as an error while the
// menu stays as loaded.
std::optional<GAME_STATE> stateNamed(const std::string& name) {
  return enumFromName<GAME_STATE>(name);
}

}  // namespace

void configure(App& app) {
  registerDeviceBackend();
  // The bool after a flag's name says whether a value follows it: those with false are only tested
  // for presence in onStart.
  app.addFlag("--viewer-clip", true, "review a character's clips: MODEL, with --clip CLIP or MODEL:CLIP (all clips without one), --frames per strip");
  app.addFlag("--screen", true, "show this front-end screen (a GAME_STATE name) once the game has started");
  app.addFlag("--viewer", true, "show a ground (name or index) with the match scene's layout");
  app.addFlag("--camera", true, "viewer: the camera to look through (default \"Main Camera\")");
  app.addFlag("--clip-turn", true, "the clip viewer: the figures' heading in degrees (150, a three-quarter view; 0 shows their backs)");
  app.addFlag("--clip", true, "the clip to play (the ground viewer: a camera clip)");
  app.addFlag("--clip-time", true, "viewer: start the clip this many seconds in");
  app.addFlag("--autoplay", false, "the computer plays the player's side and passes every screen after a second: a whole tournament, then quits");
  app.addFlag("--autoplay-match", false, "as --autoplay within matches only: the screens between matches wait for the player");
  app.addFlag("--own-batting", false, "with --autoplay or --autoplay-match: the player's innings is batted by the script's swipes and run presses");
  app.addFlag("--autoplay-bowl-plan", true, "with --autoplay: the player's side bowls every ball on middle at this length (a BALL_LENGTH_TYPES name)");
  app.addFlag("--wire", false, "viewer: draw the trigger volumes as wire boxes");
  app.onStart = [](Engine& engine, const AppOptions& options) {
    resetClassRecords();
    engine.addSystem<RenderSystem>(engine);
    engine.addSystem<AudioMixer>(engine);
    engine.addSystem<PhysicsWorld>();
    PluginHandler::adsMode = options.ads;
    GameManager::autoplay = options.gameFlags.count("--autoplay") > 0;
    // --autoplay switches on both the menus' and the match's autoplay; --autoplay-match sets only
    // this one.
    InGamecontroller::autoplay = GameManager::autoplay || options.gameFlags.count("--autoplay-match") > 0;
    InGamecontroller::ownBatting = options.gameFlags.count("--own-batting") > 0;
    // -1 stands for no plan. It is set first, so a missing flag or an unknown length name leaves
    // it there.
    BallIndicatorScript::autoplayBowlPlan = -1;
    if (auto it = options.gameFlags.find("--autoplay-bowl-plan"); it != options.gameFlags.end()) {
      if (auto l = enumFromName<BALL_LENGTH_TYPES>(it->second)) BallIndicatorScript::autoplayBowlPlan = int(*l);
      else log::error("--autoplay-bowl-plan %s: no such length", it->second.c_str());
    }
    engine.world.registerScene("MainMenu", buildMainMenu);
    engine.world.registerScene("InGame", buildInGame);
    // A viewer that answers true ends the start-up here: the menu is not loaded and --screen is
    // ignored.
    if (startViewer(engine, options)) return;
    if (startClipViewer(engine, options)) return;
    // The scene must be registered under this name by now. The --screen helper is created after
    // the load, in the world that already holds the menu.
    engine.world.loadSceneNow("MainMenu");
    if (auto it = options.gameFlags.find("--screen"); it != options.gameFlags.end()) {
      if (auto state = stateNamed(it->second)) engine.world.create("Screen on start").addComponent<ScreenOnStart>(*state);
      else log::error("--screen %s: no such screen", it->second.c_str());
    }
  };
}

}  // namespace game
