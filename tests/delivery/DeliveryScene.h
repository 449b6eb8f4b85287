#pragma once
// The match scene's real layout (Scenes/InGame.json) on a headless engine with the ball, the
// cursor, the delivery set-up, the tap reader, the bowler and the keeper, and an in-match
// controller whose own flow is held (its object stays inactive, so it never starts the match):
// a test sets the state and the record and drives the delivery itself, one 0.02 s step a frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Stumps.h"
#include "batting/TapControl.h"
#include "bowling/BallCursor.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/WicketKeeper.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "match/Umpire.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlBackend.h"
#include "presentation/CameraManager.h"
#include "presentation/Effects.h"
#include "scenes/ClassRecords.h"
#include "scenes/SceneData.h"
#include "support/MatchSceneParts.h"

namespace deliverytest {

using namespace crease;

using test::GuiDriver;

class DeliveryScene : public ::testing::Test {
 protected:
  static constexpr int64_t kFrameUs = 20'000;  // one physics step a frame

  void SetUp() override { build(1); }
  void TearDown() override {
    InGamecontroller::autoplay = false;
    if (engine) game::resetClassRecords();
    shutdownBackend();
    engine.reset();
  }

  // `offscreen`: drawn by the real renderer (SDL's offscreen driver), with the stadium and its sky.
  void build(uint64_t seed, bool offscreen = false) {
    shutdownBackend();
    engine.reset();
    engine = test::matchEngine(offscreen ? RunMode::Offscreen : RunMode::Headless, seed);
    if (offscreen) {
      backend = makeSdlBackend(RunMode::Offscreen);
      ASSERT_TRUE(backend->init(*engine)) << "offscreen GL is needed for this test";
    }
    game::resetClassRecords();
    RenderSystem& render = test::matchSystems(*engine);
    World& w = engine->world;
    auto data = engine->resources.load<game::SceneData>("Scenes/InGame");
    ASSERT_TRUE(data) << "build the assets first";
    if (offscreen) {
      game::buildStadium(w, engine->resources, data->grounds.empty() ? "BRIT OVAL" : data->grounds.front());
      game::applySky(render, engine->resources, game::skyForGround(0));
    }
    game::buildSceneObjects(w, engine->resources, *data);
    // The front end holds the two line-ups the record books into.
    gm = &w.create("GameManager").addComponent<GameManager>();
    for (auto* side : {&gm->PlayerTeam, &gm->OpponentTeam}) {
      side->assign(11, Player_Details{});
      for (size_t i = 0; i < side->size(); ++i) (*side)[i].Name = "Player " + std::to_string(i + 1);
    }
    ballObject = w.findWithTag("Ball", true);
    ASSERT_TRUE(ballObject);
    ball = &ballObject->addComponent<BallScript>();
    cursor = &w.findWithTag("Ball_Cursor", true)->addComponent<BallCursor>();
    striker = character("Batsman", "Batsman", {0.5f, 0, 27.6f}, 270);
    bat = &striker->addComponent<BatsmanScript>();
    GameObject* b = character("Bowler", "Bowler", {-1.2f, 0, -67.87f}, 0);
    bowler = &b->addComponent<BowlerScript>();
    keeper = &character("WicketKeeper", "WicketKeeper", {0.8f, 0, 43.46f}, 180)->addComponent<WicketKeeper>();
    umpire = &character("Umpire", "Umpire", {0, 0, -33.5f}, 0)->addComponent<Umpire>();
    w.find("Main Camera", true)->addComponent<CameraManager>();
    GameObject& managers = w.create("Match");
    indicator = &managers.addComponent<BallIndicatorScript>();
    // The scene's values, as the scene assembly hands them in.
    indicator->indicatorLength = int(data->value("indicatorLength", 1));
    indicator->bowlingMaxSpeed = int(data->value("bowlingMaxSpeed", 150));
    indicator->bowlingMinSpeed = int(data->value("bowlingMinSpeed", 110));
    cursor->xLimit = data->value("xLimit", cursor->xLimit);
    cursor->yLimit = data->value("yLimit", cursor->yLimit);
    tap = &managers.addComponent<TapControl>();
    managers.addComponent<Effects>();
    driver = &managers.addComponent<GuiDriver>();
    GameObject& held = w.create("InGamecontroller");
    held.setActive(false);
    controller = &held.addComponent<InGamecontroller>();
    if (GameObject* s = w.instantiate("Stumps_Batsman")) stumps = &s->addComponent<Stumps>();
    frame();  // every Start runs
    // The match's screen, with no front-end handler: the test drives the passes itself.
    GameStateHandler::currentState = GAME_STATE::INGAME;
    GameStateHandler::_currentState = nullptr;
    record().isPlayerBatting = false;
    record().installBatsmen(0, 1);
    record().startOver(10);
  }

  GameObject* character(const char* name, const char* model, vec3 at, float heading) {
    return test::matchCharacter(*engine, name, model, at, heading);
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine->tick(kFrameUs);
      if (backend) backend->present(*engine);
    }
  }
  void shutdownBackend() {
    if (backend && engine) backend->shutdown(*engine);
    backend.reset();
  }
  void seconds(double s) { frame(int(s / 0.02 + 0.5)); }
  World& world() { return engine->world; }
  MatchRecord& record() { return controller->record(); }
  vec3 at(const char* name) { return world().find(name, true)->transform().position(); }
  // The match state alone, without its entry (the controller's flow is held).
  void inState(INGAME_STATES s) { controller->currentState = s; }

  // A delivery of the given choices from the bowler's release point, the cursor on `target`.
  void bowl(BOWLER_TYPE type, int length, int spin, vec3 target, float needle = 0.5f) {
    bowler->bowlerType = type;
    indicator->ballLenghtType = length;
    indicator->ballSpinDirection = spin;
    indicator->indicatorCurrentValue = needle;
    indicator->isNoBall = needle < 0.14f;
    cursor->transform().setPosition(target);
    inState(INGAME_STATES::READY_TO_PLAY);
    ball->resetBallVariables();
    ball->releaseAt(at("BallReleasePosition"), indicator->choice(type));
  }
  // Steps until the ball leaves the pitch (the step after the bounce), false after `limit` steps.
  bool untilBounced(int limit = 100) {
    for (int i = 0; i < limit; ++i) {
      beforeBounce = ball->body()->velocity();
      frame();
      if (ball->delivery.pitched && ball->phase() == BALL_PHASE::FREE_FLIGHT) return true;
    }
    return false;
  }
  // A solid box with a tag, in the ball's way.
  GameObject& block(const char* tag, vec3 center, vec3 size, bool trigger = false) {
    GameObject& o = world().create(std::string(tag) + " block");
    o.setTag(tag);
    o.transform().setPosition(center);
    BoxCollider& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    b.setTrigger(trigger);
    return o;
  }
  // The ball put in free flight at `p` with velocity `v`.
  void fling(vec3 p, vec3 v) {
    ball->resetBallVariables();
    Rigidbody* body = ball->body();
    body->setKinematic(false);
    body->teleport(p);
    ballObject->transform().setPosition(p);
    body->setVelocity(v);
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<Backend> backend;
  vec3 beforeBounce{0};  // what the pitch left in the ball, as the bounce step began
  GameObject* ballObject = nullptr;
  BallScript* ball = nullptr;
  BallCursor* cursor = nullptr;
  GameObject* striker = nullptr;
  BatsmanScript* bat = nullptr;
  BowlerScript* bowler = nullptr;
  WicketKeeper* keeper = nullptr;
  Umpire* umpire = nullptr;
  BallIndicatorScript* indicator = nullptr;
  TapControl* tap = nullptr;
  GuiDriver* driver = nullptr;
  InGamecontroller* controller = nullptr;
  GameManager* gm = nullptr;
  Stumps* stumps = nullptr;
};

}  // namespace deliverytest
