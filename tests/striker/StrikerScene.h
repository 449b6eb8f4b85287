#pragma once
// The match scene's real layout (Scenes/InGame.json) on a headless engine with the ball, the
// cursor, the delivery set-up, the striker and the non-striker, and an in-match controller
// whose own flow is held (its object stays inactive): a test sets the match state and the
// record and drives a delivery itself, one 0.02 s physics step a frame. A held GameManager
// (inactive, so the front end never starts) carries the line-up indices and the button mode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/BattingControls.h"
#include "batting/StrokeTiming.h"
#include "batting/Runner.h"
#include "bowling/BallCursor.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/SceneData.h"
#include "support/MatchSceneParts.h"

namespace strikertest {

using namespace crease;

using test::GuiDriver;

class StrikerScene : public ::testing::Test {
 protected:
  static constexpr int64_t kFrameUs = 20'000;  // one physics step a frame

  void SetUp() override { build(RunMode::Headless); }
  // Offscreen: the real window backend draws every frame (false when there is no GL here).
  bool build(RunMode mode) {
    engine = test::matchEngine(mode, 7);
    if (mode == RunMode::Offscreen) {
      backend = makeSdlBackend(RunMode::Offscreen);
      if (!backend->init(*engine)) return false;
    }
    test::matchSystems(*engine);
    World& w = engine->world;
    auto data = engine->resources.load<game::SceneData>("Scenes/InGame");
    EXPECT_TRUE(data) << "build the assets first";
    if (!data) return false;
    game::buildSceneObjects(w, engine->resources, *data);
    ballObject = w.findWithTag("Ball", true);
    if (!ballObject) return false;
    ball = &ballObject->addComponent<BallScript>();
    cursor = &w.findWithTag("Ball_Cursor", true)->addComponent<BallCursor>();
    striker = character("Batsman", "Batsman", {0.5f, 0, 27.6f}, 270);
    bat = &striker->addComponent<BatsmanScript>();
    runner = &character("Runner", "Runner", {-2.2f, 0, -27.8f}, 0)->addComponent<Runner>();
    bowler = &character("Bowler", "Bowler", {-1.2f, 0, -67.87f}, 0)->addComponent<BowlerScript>();
    GameObject& managers = w.create("Match");
    indicator = &managers.addComponent<BallIndicatorScript>();
    trail = &managers.addComponent<SwipeTrail>();
    driver = &managers.addComponent<GuiDriver>();
    GameObject& front = w.create("GameManager");
    front.setActive(false);
    gm = &front.addComponent<GameManager>();
    gm->PlayerTeam.resize(11);
    gm->OpponentTeam.resize(11);
    for (int i = 0; i < 11; ++i) gm->PlayerTeam[size_t(i)].Name = gm->OpponentTeam[size_t(i)].Name = "P" + std::to_string(i);
    GameObject& held = w.create("InGamecontroller");
    held.setActive(false);
    controller = &held.addComponent<InGamecontroller>();
    savedState_ = GameStateHandler::currentState;
    GameStateHandler::currentState = GAME_STATE::INGAME;
    frame();  // every Start runs
    return true;
  }
  void TearDown() override {
    GameStateHandler::currentState = savedState_;
    if (backend && engine) backend->shutdown(*engine);
    engine.reset();
    backend.reset();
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
  void seconds(double s) { frame(int(s / 0.02 + 0.5)); }
  World& world() { return engine->world; }
  MatchRecord& record() { return controller->record(); }
  vec3 at(const char* name) { return world().find(name, true)->transform().position(); }
  void inState(INGAME_STATES s) { controller->currentState = s; }

  // The player bats: the openers in, the striker standing and then at his stance.
  void playerBats(BATSMAN_TYPE hand = BATSMAN_TYPE::RH_BATSMAN) {
    record().isPlayerBatting = true;
    gm->PlayerTeam[size_t(gm->BatsManIndex)].batsManType = hand;
    inState(INGAME_STATES::SHOW_PITCH);
    bat->setBatsManDetailsObject();
    bat->StartBatsMan();
    bat->setCurrentStateTo(BATSMAN_STATES::IDLE_TAP);
  }
  // A good-length delivery at the stumps from the release point; the striker waits in IDLE_TAP.
  void bowl(int length = 2, vec3 target = {0.3f, 0.02f, 18.0f}, int spin = 0) {
    bowler->bowlerType = BOWLER_TYPE::FAST_BOWLER;
    indicator->ballLenghtType = length;
    indicator->ballSpinDirection = spin;
    indicator->indicatorCurrentValue = 0.5f;
    indicator->isNoBall = false;
    cursor->transform().setPosition(target);
    inState(INGAME_STATES::READY_TO_PLAY);
    ball->resetBallVariables();
    ball->releaseAt(at("BallReleasePosition"), indicator->choice(bowler->bowlerType));
  }
  // A finger from `from` to `to` (virtual units, y down) over a few frames.
  void swipe(vec2 from, vec2 to, int steps = 4) {
    Input& in = engine->input;
    auto px = [&](vec2 v) { return vec2(v.x * float(engine->screenWidth()) / 960, v.y * float(engine->screenHeight()) / 640); };
    in.pointerDown(px(from));
    frame();
    for (int i = 1; i <= steps; ++i) {
      in.pointerMove(px(from + (to - from) * (float(i) / float(steps))));
      frame();
    }
    in.pointerUp(px(to));
    frame(2);
  }
  // A quick swipe played as the ball arrives: it ends the best moment (kBestLead) before the
  // ball, at its present pace, reaches `contactZ` along the pitch.
  void swipeAsItArrives(vec2 from, vec2 to, float contactZ) {
    float last = ball->transform().position().z;
    for (int i = 0; i < 200; ++i) {
      frame();
      const float z = ball->transform().position().z, vz = (z - last) / 0.02f;
      last = z;
      if (vz > 1 && (contactZ - z) / vz <= kBestLead + 0.04f) break;  // the swipe ends two frames on
    }
    swipe(from, to, 1);
  }
  float clipTime() {
    Animation* a = bat->machine.animation();
    AnimationState* s = a ? a->state(bat->machine.currentName()) : nullptr;
    return s ? s->normalizedTime() : -1;
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<Backend> backend;
  GameObject* ballObject = nullptr;
  BallScript* ball = nullptr;
  BallCursor* cursor = nullptr;
  GameObject* striker = nullptr;
  BatsmanScript* bat = nullptr;
  Runner* runner = nullptr;
  BowlerScript* bowler = nullptr;
  BallIndicatorScript* indicator = nullptr;
  SwipeTrail* trail = nullptr;
  GuiDriver* driver = nullptr;
  GameManager* gm = nullptr;
  InGamecontroller* controller = nullptr;

 private:
  GAME_STATE savedState_ = GAME_STATE::INGAME;
};

}  // namespace strikertest
