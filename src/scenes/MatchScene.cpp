#include "scenes/MatchScene.h"

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "platform/anim/LookAt.h"
#include "batting/Runner.h"
#include "batting/TapControl.h"
#include "bowling/BallCursor.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "gui/SpriteGUILoading.h"
#include "match/Banners.h"
#include "match/InGamecontroller.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/gltf/ModelAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "presentation/CameraManager.h"
#include "presentation/DeliveryReplay.h"
#include "presentation/Effects.h"
#include "presentation/MatchSounds.h"
#include "scenes/CharacterCheck.h"
#include "scenes/SceneData.h"
#include "sound/MySoundManager.h"

namespace game {

using namespace crease;
using nlohmann::json;

namespace {

// A character: the model's nodes under an object of its own, with the model's clips.
GameObject* character(World& w, Resources& r, const char* name, const char* model, vec3 at, float heading) {
  // One resource path serves twice, as the model and as the source of its clips.
  const std::string path = std::string("Prefabs/Characters/") + model;
  // The JSON library reads a brace list made up of pairs that start with a string as an object and
  // other lists as arrays, so position and rotation become arrays of three numbers.
  json def = {{"name", name}, {"model", path}, {"animation", {{"clips", path}}},
              {"position", {at.x, at.y, at.z}}, {"rotation", {0, heading, 0}}};
  return buildObject(w, r, def);
}

// The character models the match cannot play without what it needs of them: one line each,
// naming the file and the item, for the controller to refuse the scene with.
std::vector<std::string> unusableCharacters(Resources& r) {
  std::vector<std::string> faults;
  for (const char* model : {"Bowler", "WicketKeeper", "Fielder", "Umpire"}) {
    const std::string path = std::string("Prefabs/Characters/") + model;
    auto asset = r.load<ModelAsset>(path);
    std::string why = asset ? characterFault(*asset, *characterNeeds(model)) : "missing or unreadable";
    if (why.empty()) continue;
    log::error("%s.glb: %s", path.c_str(), why.c_str());
    faults.push_back(path + ".glb (" + why + ")");
  }
  return faults;
}

// The fallback lets a character stand somewhere sensible when the layout or just this mark is
// absent.
vec3 markOr(World& w, const char* name, vec3 fallback) {
  GameObject* m = w.find(name, true);
  return m ? m->transform().position() : fallback;
}

}  // namespace

void buildMatchScene(World& w, Resources& r) {
  listenForMatchSounds(w.create("SoundManager").addComponent<MySoundManager>());
  w.create("Loading Spinner").addComponent<SpriteGUILoading>();
  auto data = r.load<SceneData>("Scenes/InGame");
  if (data) buildSceneObjects(w, r, *data);
  std::vector<std::string> unusable = unusableCharacters(r);

  // The ball before the striker: its physics step runs first.
  if (GameObject* ball = w.findWithTag("Ball", true)) ball->addComponent<BallScript>();
  if (GameObject* cursor = w.findWithTag("Ball_Cursor", true)) cursor->addComponent<BallCursor>();

  if (GameObject* o = character(w, r, "Batsman", "Batsman", markOr(w, "RH_BatsMan_idle_Pos", {0.5f, 0, 27.6f}), 180)) {
    o->addComponent<BatsmanScript>();
    // In his stance he watches the ball: in flight, in the bowler's hand, or the bowler.
    LookAt& look = o->addComponent<LookAt>();
    look.aims = {{"Ball", ""}, {"", "BallReleasePosition"}, {"", "Bowler"}};
    for (BATSMAN_STATES s : {BATSMAN_STATES::IDLE_TAP, BATSMAN_STATES::IDLE_STAND, BATSMAN_STATES::IDLE_STAND_TO_TAP})
      look.clips.emplace_back(enumName(s));
  }
  if (GameObject* o = character(w, r, "Runner", "Runner", markOr(w, "RunPosition 2", {-2.2f, 0, -27.8f}), 0))
    o->addComponent<Runner>();
  if (GameObject* o = character(w, r, "Bowler", "Bowler", markOr(w, "FastBowlerPos", {-1.8f, 0, -95}), 0))
    o->addComponent<BowlerScript>();
  if (GameObject* o = character(w, r, "WicketKeeper", "WicketKeeper", markOr(w, "RightSidePosition", {0.8f, 0, 43.46f}), 180))
    o->addComponent<WicketKeeper>();
  // The umpire stands behind the bowler's stumps, where the decision camera looks.
  if (GameObject* o = character(w, r, "Umpire", "Umpire", {0, 0, -33.5f}, 0)) o->addComponent<Umpire>();
  for (GameObject* f : w.findAllWithTag("Fielder_Body", true)) {
    json def = {{"name", "Fielder Model"}, {"model", "Prefabs/Characters/Fielder"},
                {"animation", {{"clips", "Prefabs/Characters/Fielder"}}}};
    if (GameObject* body = buildObject(w, r, def, &f->transform())) (void)body;
    f->addComponent<Fielder>();
  }

  GameObject* main = w.find("Main Camera", true);
  if (!main) {
    // No layout: a camera of its own, so the way back to the menu still draws.
    main = &w.create("Main Camera");
    main->setTag("MainCamera");
    main->addComponent<Camera>();
  }
  main->addComponent<CameraManager>();
  GameObject& managers = w.create("Match");
  BallIndicatorScript& indicator = managers.addComponent<BallIndicatorScript>();
  if (data) {
    // Each in a range the bar, the speeds and the cursor can use, checked before any cast.
    indicator.indicatorLength = int(data->value("indicatorLength", float(indicator.indicatorLength), 1, 2000));
    indicator.bowlingMaxSpeed = int(data->value("bowlingMaxSpeed", float(indicator.bowlingMaxSpeed), 40, 250));
    indicator.bowlingMinSpeed =
        int(data->value("bowlingMinSpeed", float(indicator.bowlingMinSpeed), 40, float(indicator.bowlingMaxSpeed)));
    if (BallCursor* cursor = BallCursor::SharedInstance()) {
      cursor->xLimit = data->value("xLimit", cursor->xLimit, 0.5f, 20);
      cursor->yLimit = data->value("yLimit", cursor->yLimit, 4, 60);
    }
  }
  managers.addComponent<TapControl>();
  managers.addComponent<Effects>();
  managers.addComponent<Banners>();
  managers.addComponent<DeliveryReplay>();
  InGamecontroller& controller = w.create("InGamecontroller").addComponent<InGamecontroller>();
  controller.scene.unusable = std::move(unusable);
  if (data) {
    Resources* res = &r;
    World* world = &w;
    controller.scene.grounds = data->grounds;
    controller.scene.buildStadium = [world, res](const std::string& ground) { return buildStadium(*world, *res, ground); };
    controller.scene.applySky = [res](int groundIndex) {
      RenderSystem* render = Engine::get().system<RenderSystem>();
      return render && applySky(*render, *res, skyForGround(groundIndex));
    };
  }
}

}  // namespace game
