#pragma once
// A match scene from the real scene data and models (the built assets, linked into the test's
// assets folder so one file can be replaced), with the real front end under it. launch()
// loads "InGame" as the match set-up leaves it and runs to the fly-over.
#include <deque>
#include <string>
#include <vector>

#include "frontcore/FrontEndFixture.h"
#include "frontend/PluginHandler.h"
#include "frontend/Teams.h"
#include "match/InGamecontroller.h"
#include "platform/ActorStateMachine.h"
#include "scenes/MatchScene.h"

class InGameTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    PluginHandler::adsMode = crease::AdsMode::Off;
    fs::remove_all(dir / "assets");
    fs::create_directories(dir / "assets");
    for (const auto& e : fs::directory_iterator(CREASE_ASSETS))
      fs::create_directory_symlink(e.path(), dir / "assets" / e.path().filename());
  }
  void TearDown() override {
    crease::StateLog::reset();
    InGamecontroller::autoplay = false;
    PluginHandler::adsMode = crease::AdsMode::On;
    FrontEndTest::TearDown();
  }

  // The scene data with `edit` applied, in place of the built one.
  void editSceneData(const std::function<void(nlohmann::json&)>& edit) {
    std::ifstream in(fs::path(CREASE_ASSETS) / "Scenes" / "InGame.json");
    nlohmann::json j = nlohmann::json::parse(in);
    edit(j);
    fs::remove_all(dir / "assets" / "Scenes");
    fs::create_directories(dir / "assets" / "Scenes");
    std::ofstream(dir / "assets" / "Scenes" / "InGame.json") << j.dump();
  }

  // The match set-up as the tournament leaves it, then the scene; runs until the match starts.
  void launch(int ground = 0, int overs = 3) {
    engine.reset();  // a second launch in one test: a new run on the same store
    c = nullptr;
    start();
    crease::StateLog::install(&changes);  // the start cleared the class-wide records
    engine->world.registerScene("InGame", [this](crease::World& w) { game::buildMatchScene(w, engine->resources); });
    gm = GameManager::SharedInstance();
    gm->PlayerTeam = GetTeamInfo(1);
    gm->OpponentTeam = GetTeamInfo(3);
    gm->playerTeamIndex = 1;
    gm->opponentTeamIndex = 3;
    gm->OverLimit = 1;
    crease::Prefs& p = engine->prefs;
    p.setString("DataPrefix", "");
    p.setInt("GroundIndex", ground);
    p.setInt("TotalOversToPlay", overs);
    p.setInt("isBattingBowling", 1);
    gm->isLoading = true;
    GameStateHandler::SetCurrent_State_TO(INGAME);
    engine->world.loadScene("InGame");
    frame(3);
    c = InGamecontroller::SharedInstance();
  }

  // The in-match states entered since the log was last cleared, in order.
  std::vector<INGAME_STATES> entered() const {
    std::vector<INGAME_STATES> out;
    for (const crease::StateChange& s : changes)
      if (s.machine == "ingame") out.push_back(INGAME_STATES(s.to));
    return out;
  }
  int timesEntered(INGAME_STATES s) const {
    int n = 0;
    for (INGAME_STATES e : entered()) n += e == s;
    return n;
  }
  // The computer's draws, in order (0 when they run out).
  void drawsAre(std::initializer_list<int> d) {
    draws.assign(d);
    c->draw = [this] {
      if (draws.empty()) return 0;
      const int v = draws.front();
      draws.pop_front();
      return v;
    };
  }
  void wait(double seconds) { frame(int(seconds * 60) + 1); }

  // Both openers in and a bowler on, as the line-up screens leave them.
  void openersAndBowler(bool playerBatting) {
    c->record().isPlayerBatting = playerBatting;
    engine->prefs.setInt("isPlayerBatting", playerBatting ? 1 : 0);
    c->record().installBatsmen(0, 1);
    c->record().startOver(10);
  }

  GameManager* gm = nullptr;
  InGamecontroller* c = nullptr;
  std::vector<crease::StateChange> changes;
  std::deque<int> draws;
};
