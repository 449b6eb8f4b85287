#pragma once
// The match scene's real layout and models (Scenes/InGame.json) on a headless engine: the
// ball, the striker, the bowler, the keeper, the umpire, every fielder with his model, and an
// in-match controller whose own flow is held (its object stays inactive). A test places the
// ball and the fielders and steps the frames itself, one 0.02 s physics step a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Stumps.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "core/GameStateHandler.h"
#include "match/InGamecontroller.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "presentation/CameraManager.h"
#include "presentation/Effects.h"
#include "scenes/ClassRecords.h"
#include "scenes/SceneData.h"
#include "support/MatchSceneParts.h"

namespace fieldingtest {

using namespace crease;

class FieldingScene : public ::testing::Test {
 protected:
  static constexpr int64_t kFrameUs = 20'000;

  void SetUp() override {
    engine.reset();  // a test that rebuilds the scene per case
    engine = test::matchEngine(RunMode::Headless, 7);
    game::resetClassRecords();
    test::matchSystems(*engine);
    World& w = engine->world;
    auto data = engine->resources.load<game::SceneData>("Scenes/InGame");
    ASSERT_TRUE(data) << "build the assets first";
    game::buildSceneObjects(w, engine->resources, *data);
    ballObject = w.findWithTag("Ball", true);
    ball = &ballObject->addComponent<BallScript>();
    bat = &character("Batsman", "Batsman", {0.5f, 0, 27.6f}, 270)->addComponent<BatsmanScript>();
    bowler = &character("Bowler", "Bowler", {-1.2f, 0, -67.87f}, 0)->addComponent<BowlerScript>();
    keeper = &character("WicketKeeper", "WicketKeeper", {0.8f, 0, 43.46f}, 180)->addComponent<WicketKeeper>();
    umpire = &character("Umpire", "Umpire", {0, 0, -33.5f}, 0)->addComponent<Umpire>();
    w.find("Main Camera", true)->addComponent<CameraManager>();
    GameObject& managers = w.create("Match");
    indicator = &managers.addComponent<BallIndicatorScript>();
    effects = &managers.addComponent<Effects>();
    GameObject& held = w.create("InGamecontroller");
    held.setActive(false);
    controller = &held.addComponent<InGamecontroller>();
    if (GameObject* s = w.instantiate("Stumps_Batsman")) stumps = &s->addComponent<Stumps>();
    for (GameObject* f : w.findAllWithTag("Fielder_Body", true)) {
      nlohmann::json def = {{"name", "Fielder Model"}, {"model", "Prefabs/Characters/Fielder"},
                            {"animation", {{"clips", "Prefabs/Characters/Fielder"}}}};
      game::buildObject(w, engine->resources, def, &f->transform());
      controller->Fielders.push_back(&f->addComponent<Fielder>());
    }
    savedState_ = GameStateHandler::currentState;
    GameStateHandler::currentState = GAME_STATE::INGAME;
    frame();
    controller->currentState = INGAME_STATES::READY_TO_PLAY;
    keeper->StartWicketKeeper();
    for (auto& f : controller->Fielders) f->StartFielder();
  }
  void TearDown() override {
    game::resetClassRecords();
    GameStateHandler::currentState = savedState_;
    engine.reset();
  }

  GameObject* character(const char* name, const char* model, vec3 at, float heading) {
    return test::matchCharacter(*engine, name, model, at, heading);
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine->tick(kFrameUs);
  }
  // Steps until `done` holds, false after `seconds`.
  template <class F>
  bool until(F done, double seconds) {
    for (int i = 0; i < int(seconds / 0.02); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  Fielder& fielder(int i) { return *controller->Fielders[size_t(i)].get(); }
  // A fielder at `at` facing `facing`, idle.
  Fielder& place(int i, vec3 at, vec3 facing) {
    Fielder& f = fielder(i);
    f.IdlePosition = at;
    f.StartFielder();
    f.transform().setRotation(lookRotation(facing));
    return f;
  }
  // Every fielder but `keep` out of the way, far along the rope.
  void clearField(int keep) {
    for (int i = 0; i < int(controller->Fielders.size()); ++i)
      if (i != keep && !fielder(i).isBowlerTwin) place(i, {-150.0f + 10 * i, 0, -120}, {0, 0, 1});
  }
  // The ball in free flight at `p` with velocity `v`, struck by the bat or not.
  void fling(vec3 p, vec3 v, bool struck = true) {
    ball->resetBallVariables();
    Rigidbody* body = ball->body();
    body->setKinematic(false);
    body->teleport(p);
    ballObject->transform().setPosition(p);
    body->setVelocity(v);
    ball->isHitToBat = struck;
    ball->setRendererON();
  }
  // Eleven players a side, both openers in, a bowler on (the line-up screens' work).
  void lineUps() {
    MatchRecord& r = controller->record();
    auto& side = r.battingSide();
    side.clear();
    for (int i = 0; i < 11; ++i) {
      Player_Details p;
      p.PlayerId = i;
      p.Name = "Player " + std::to_string(i);
      side.push_back(p);
    }
    r.installBatsmen(0, 1);
    r.startOver(10);
  }
  MatchRecord& record() { return controller->record(); }
  float toKeeper(const Fielder& f) const { return glm::distance(f.transform().position(), keeper->transform().position()); }

  std::unique_ptr<Engine> engine;
  GameObject* ballObject = nullptr;
  BallScript* ball = nullptr;
  BatsmanScript* bat = nullptr;
  BowlerScript* bowler = nullptr;
  WicketKeeper* keeper = nullptr;
  Umpire* umpire = nullptr;
  BallIndicatorScript* indicator = nullptr;
  Effects* effects = nullptr;
  InGamecontroller* controller = nullptr;
  Stumps* stumps = nullptr;

 private:
  GAME_STATE savedState_ = GAME_STATE::INGAME;
};

}  // namespace fieldingtest
