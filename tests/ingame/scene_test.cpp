// The match scene's start, its entry actions state by state, the toss, timed transitions,
// the tutorials, the two mends (a front-foot no-ball's faced ball; the innings ends once)
// and broken scene data.
#include <gtest/gtest.h>

#include <set>

#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "bowling/BowlerScript.h"
#include "bowling/WicketKeeper.h"
#include "bowling/BallIndicatorScript.h"
#include "batting/Stumps.h"
#include "bowling/Fielder.h"
#include "frontend/PlayedMatches.h"
#include "match/GameFrontEnd.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelInstance.h"
#include "presentation/CameraManager.h"
#include "ingame/InGameFixture.h"

namespace {
using S = INGAME_STATES;
}

TEST_F(InGameTest, TheSceneStartsTheFlyOverWithTheFieldFound) {
  launch();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->currentState, S::SHOW_ENTIRE_GROUND_VIEW);
  EXPECT_FALSE(gm->isLoading);  // the loading overlay is down
  EXPECT_EQ(c->FieldingPositions.size(), 20u);
  EXPECT_EQ(c->Fielders.size(), 10u);
  // The fallback of -1 tells a stored 0 from a key that was not written at all.
  EXPECT_EQ(engine->prefs.getInt("CoinsAdded", -1), 0);
  EXPECT_NE(engine->world.findWithTag("Stadium", true), nullptr);
  EXPECT_NE(engine->world.find("Stumps_Batsman(Clone)", true), nullptr);
  EXPECT_EQ(CameraManager::SharedInstance()->cameraType, CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW);
  EXPECT_FALSE(c->isDisplayHud);
}

TEST_F(InGameTest, FieldersStandOnTheLayoutForTheStrikersHand) {
  launch();
  struct Case {
    BATSMAN_TYPE hand;
    int index, layout;
  };
  // The cases fit index + 1 for a left-hander and index + 11 for a right-hander: index 3 gives
  // Type4 or Type14. The lowest and highest index stand at the edges, 0 giving 11 and 9 giving 10.
  for (const Case k : {Case{BATSMAN_TYPE::RH_BATSMAN, 3, 14}, Case{BATSMAN_TYPE::LH_BATSMAN, 3, 4},
                       Case{BATSMAN_TYPE::RH_BATSMAN, 0, 11}, Case{BATSMAN_TYPE::LH_BATSMAN, 9, 10}}) {
    // The hand and the index are set before spawnFielders(), which chooses the layout from them.
    BatsmanScript::SharedInstance()->batsManType = k.hand;
    c->FieldingIndex = k.index;
    c->spawnFielders();
    auto spots = engine->world.find("Fielding - Type" + std::to_string(k.layout), true)->transform().children();
    size_t next = 0;
    // The bowler's twin has no spot in the layout. He is skipped without advancing next, or the
    // fielders after him would be compared with the wrong spots.
    for (const auto& f : c->Fielders) {
      if (f->isBowlerTwin) continue;
      EXPECT_LT(glm::length(f->transform().position() - spots[next++]->position()), 1e-3f) << "layout " << k.layout;
    }
  }
}

TEST_F(InGameTest, EntryActionsStateByState) {
  launch();
  struct Case {
    S state;
    std::function<void()> before;
    std::function<void()> check;
  };
  // The cases run in this order in one match, and some lean on the one before: the umpire object
  // must be gone after TOSS_SCREEN put it there, and the stadium must return to x = 0 after the
  // toss moved it to -704. Adding or moving a case can change what a later one proves.
  const Case cases[] = {
      {S::TOSS_SCREEN, [] {}, [&] {
         EXPECT_NEAR(engine->world.findWithTag("Stadium", true)->transform().position().x, -704.0104f, 1e-3f);
         EXPECT_TRUE(c->TossUmpireObject);
         EXPECT_EQ(CameraManager::SharedInstance()->cameraType, CAMERA_TYPES::TOSS_CAMERA);
       }},
      {S::START_BATSMAN_SELECT_SCREEN, [] {}, [&] {
         EXPECT_FALSE(c->TossUmpireObject);
         EXPECT_TRUE(gm->selectBatsman);
         EXPECT_EQ(GameStateHandler::currentState, START_BATSMAN_SELECT_SCREEN);
       }},
      {S::BATSMAN_ENTERING_GROUND, [&] { gm->BatsManIndex = 0, gm->RunnerIndex = 1; }, [&] {
         EXPECT_NEAR(engine->world.findWithTag("Stadium", true)->transform().position().x, 0, 1e-3f);
         EXPECT_FALSE(c->showPlayerSelectScreenAtStart);
         EXPECT_EQ(CameraManager::SharedInstance()->cameraType, CAMERA_TYPES::BATSMAN_ENTRING_GROUND_CAMERA);
         EXPECT_EQ(BatsmanScript::SharedInstance()->currentState, BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_1);
         EXPECT_NE(c->record().BatsmanObject(), nullptr);  // the walk-in puts the openers in
       }},
      {S::SHOW_PITCH, [&] { openersAndBowler(true), c->waittoTap = 7, c->isLaftShot = true; }, [&] {
         // The case set waittoTap to 7 and isLaftShot to true beforehand, so these checks show a
         // reset and not values that happened to be there.
         EXPECT_EQ(c->waittoTap, 0);
         EXPECT_FALSE(c->isLaftShot);
         EXPECT_TRUE(c->isDisplayHud);
         EXPECT_TRUE(c->isEnableFieldingSelection);
         EXPECT_EQ(CameraManager::SharedInstance()->cameraType, CAMERA_TYPES::SHOW_PITCH);
         EXPECT_EQ(BatsmanScript::SharedInstance()->currentState, BATSMAN_STATES::IDLE_STAND);
       }},
      {S::SET_GAMEPLAY, [&] { drawsAre({80}); }, [&] {
         EXPECT_TRUE(c->isLeftSideBowler);  // 80 < 81
         EXPECT_FALSE(c->showSideSelectionBtn);
         EXPECT_EQ(BatsmanScript::SharedInstance()->currentState, BATSMAN_STATES::IDLE_STAND_TO_TAP);
       }},
      {S::SET_SPIN_DIR, [&] { c->showSideSelectionBtn = c->isEnableFieldingSelection = true; }, [&] {
         EXPECT_FALSE(c->showSideSelectionBtn);
         EXPECT_FALSE(c->isEnableFieldingSelection);
       }},
      {S::UMPIRE_DECISION, [&] { c->takeRunDecision = true; }, [&] { EXPECT_FALSE(c->takeRunDecision); }},
      {S::BATSMAN_EXIT_GROUND, [] {}, [&] {
         EXPECT_FALSE(c->isDisplayHud);
         EXPECT_EQ(BatsmanScript::SharedInstance()->currentState, BATSMAN_STATES::EXIT_GROUND);
         EXPECT_EQ(CameraManager::SharedInstance()->cameraType, CAMERA_TYPES::EXIT_GROUND_CAMERA);
       }},
      {S::TARGET_SCREEN, [] {}, [&] { EXPECT_EQ(c->machine.current(), S::BATSMAN_EXIT_GROUND); }},
      {S::TUTORIAL_BOWLING, [] {}, [&] {
         EXPECT_EQ(engine->prefs.getInt("showBowlingTutorial"), -1);
         EXPECT_FALSE(c->showBowlingTutorial);
         // Time stays stopped for the case after this one, which works because entry actions run
         // at once inside setCurrentInGameStateTo().
         EXPECT_EQ(engine->time.timeScale(), 0);
       }},
      {S::MATCH_END, [&] { gm->OverChange = true; }, [&] {
         EXPECT_FALSE(gm->OverChange);
         // The load is still pending because no frame has run since the state was entered; the
         // controller behind c is therefore still there to be checked.
         EXPECT_TRUE(engine->world.sceneLoadPending());
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(enumName(k.state)));
    k.before();
    c->setCurrentInGameStateTo(k.state);
    // currentState is the state asked for, while machine.current() can differ: after TARGET_SCREEN
    // the machine still stands at BATSMAN_EXIT_GROUND, the case before.
    EXPECT_EQ(c->currentState, k.state);
    k.check();
  }
}

// The run's record of played matches keeps the ball-by-ball of the last five only.
TEST_F(InGameTest, OnlyTheLastFiveMatchesKeepTheirBallByBall) {
  launch();
  // A reference to the live list, so the entries pushed here are the ones the end of the match
  // trims.
  nlohmann::json& list = PlayedMatches::SharedInstance()->matches;
  for (int i = 0; i < 5; ++i)
    list.push_back({{"round", i}, {"deliveries", nlohmann::json::array({{{"runs", 1}}, {{"runs", 4}}})}});
  // The match that ends adds a sixth entry to the five, which pushes round 0 out of the last five.
  c->setCurrentInGameStateTo(S::MATCH_END);
  // Reading through a const reference keeps operator[] from adding a missing key to the record
  // under test.
  const nlohmann::json& played = list;
  ASSERT_EQ(played.size(), 6u);
  EXPECT_FALSE(played[0].contains("deliveries"));
  // The dropped list leaves its length behind: round 0 had two deliveries.
  EXPECT_EQ(played[0]["deliveries_dropped"], 2);
  EXPECT_EQ(played[0]["round"], 0);
  for (size_t i = 1; i < 6; ++i) EXPECT_TRUE(played[i].contains("deliveries")) << i;
}

TEST_F(InGameTest, TheTossByDrawnNumbers) {
  struct Case {
    std::vector<int> draws;
    bool playerWins, playerBats, screenAfterFourSeconds;
  };
  // The draws sit on both sides of each limit. A first number of 59 wins the toss and 60 loses it;
  // after a lost toss a second number of 39 puts the player in to bat and 40 makes him bowl.
  for (const Case& k : {Case{{59}, true, false, false}, Case{{60, 39}, false, true, true},
                        Case{{60, 40}, false, false, true}, Case{{99, 0}, false, true, true}}) {
    launch();
    draws.assign(k.draws.begin(), k.draws.end());
    // The controller is new after each launch, so the scripted draw has to be set again. Once the
    // list is used up it gives 0, so an extra draw does not fail.
    c->draw = [this] {
      const int v = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
      return v;
    };
    c->setCurrentInGameStateTo(S::TOSS_SCREEN);
    c->setCurrentInGameStateTo(S::TOSS_RESULT);
    EXPECT_EQ(c->playerWinToss, k.playerWins);
    if (!k.playerWins) {
      EXPECT_EQ(c->record().isPlayerBatting, k.playerBats);
      EXPECT_EQ(engine->prefs.getInt("isPlayerBatting"), k.playerBats ? 1 : 0);
    }
    // 3.9 and then 4.1 seconds stand on both sides of the four-second delay. After a won toss the
    // state must still be TOSS_RESULT at that point, since the match waits for the player's
    // choice.
    wait(3.9);
    EXPECT_EQ(c->currentState, S::TOSS_RESULT);
    wait(0.2);
    EXPECT_EQ(c->currentState == S::START_BATSMAN_SELECT_SCREEN, k.screenAfterFourSeconds);
  }
}

TEST_F(InGameTest, TheWonTossChoiceIsStoredAndOpensTheLineUp) {
  for (int choice : {1, 0}) {
    launch();
    // 10 is under the limit of 60, so the player wins the toss and gets the two buttons.
    drawsAre({10});
    c->setCurrentInGameStateTo(S::TOSS_RESULT);
    frame();
    // The tap lands at (350, 403) for batting, stored as 1, and at (607, 403) for bowling, stored
    // as 0.
    tap(choice ? 252 + 98 : 509 + 98, 365 + 38);
    EXPECT_EQ(c->currentState, S::START_BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(engine->prefs.getInt("isPlayerBatting"), choice);
    EXPECT_EQ(c->record().isPlayerBatting, choice == 1);
  }
}

TEST_F(InGameTest, TimedTransitionsAreCancelledByStopCoroutine) {
  launch();
  c->setCurrentInGameStateTo(S::NONE);
  c->setCurrentInGameStateAfter(S::TARGET_SCREEN, 1);
  c->stopTimedTransitions();
  // The wait goes past the one second asked for, so a transition that was not cancelled would have
  // fired by now.
  wait(1.5);
  EXPECT_EQ(c->currentState, S::NONE);
  // Setting the flag alone is enough: the transition tests it when it fires.
  c->setCurrentInGameStateAfter(S::TARGET_SCREEN, 1);
  c->stopCoroutine = true;
  wait(1.5);
  EXPECT_EQ(c->currentState, S::NONE);
  // The flag raised for the cancelled transition must not hold back a later request, and this one
  // fires.
  c->setCurrentInGameStateAfter(S::TARGET_SCREEN, 1);
  wait(1.5);
  EXPECT_EQ(c->currentState, S::TARGET_SCREEN);
  // The end of a delivery cancels what is pending (an opponent's toss screen, say).
  openersAndBowler(true);
  // With the tutorial still due, SHOW_PITCH would be left for it and the checks below would fail
  // for another reason.
  c->showBattingtutorial = false;
  c->setCurrentInGameStateAfter(S::START_BATSMAN_SELECT_SCREEN, 1);
  // BOWLER_RETURN_BACK passes straight on to SHOW_PITCH within this call, and the pending line-up
  // screen must not replace it a second later.
  c->setCurrentInGameStateTo(S::BOWLER_RETURN_BACK);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  wait(1.5);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
}

TEST_F(InGameTest, TheTutorialIsShownOncePerInstallation) {
  launch();
  openersAndBowler(false);  // the player bowls
  c->setCurrentInGameStateTo(S::SHOW_PITCH);
  // SHOW_PITCH is entered first and the tutorial follows from the frames after it, so it cannot be
  // expected right after the call above.
  frame(2);
  EXPECT_EQ(c->currentState, S::TUTORIAL_BOWLING);
  EXPECT_EQ(engine->prefs.getInt("showBowlingTutorial"), -1);
  tap(15 + 62, 15 + 30);  // the tutorial's skip
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  EXPECT_EQ(engine->time.timeScale(), 1);
  // A few more frames show that the tutorial does not come back within the match and that the pass
  // counter runs again.
  frame(5);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  EXPECT_GT(c->waittoTap, 0);
  // The next match reads the stored flag: no tutorial again.
  engine->prefs.save();
  launch();
  openersAndBowler(false);
  c->setCurrentInGameStateTo(S::SHOW_PITCH);
  frame(3);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  // The count runs over both launches, so 1 means that the second match did not enter the tutorial
  // at all.
  EXPECT_EQ(timesEntered(S::TUTORIAL_BOWLING), 1);  // the first match's only
}

TEST_F(InGameTest, TapToPlayIsIgnoredForTheFirstTenPasses) {
  launch();
  // The stored value is written after launch(), so the controller's own flag is cleared as well
  // for the match already running.
  engine->prefs.setInt("showBattingtutorial", -1);
  c->showBattingtutorial = false;
  openersAndBowler(true);
  c->setCurrentInGameStateTo(S::SHOW_PITCH);
  // No frame has been waited for since SHOW_PITCH reset the counter, so this tap comes too early;
  // the twelve frames below carry it past ten and the same tap is taken.
  tap(781 + 90, 475 + 40);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  frame(12);
  tap(781 + 90, 475 + 40);
  EXPECT_NE(c->currentState, S::SHOW_PITCH);
  EXPECT_TRUE(c->showLaftButton);
}

TEST_F(InGameTest, AFrontFootNoBallsFacedBallGoesBackToTheBatsmanWhoFacedIt) {
  launch();
  openersAndBowler(true);
  MatchRecord& r = c->record();
  // The no-ball is flagged before the release, and the touch, the run and the strike change follow
  // in the order of a real delivery. SHOW_PITCH then settles the ball from what they left in the
  // record.
  BallIndicatorScript::SharedInstance()->isNoBall = true;
  r.deliveryReleased(true, false);
  r.ballFirstTouched();
  r.RunComplete();            // one run: the batsmen change ends
  r.isStrikeChanged = true;
  // The reference holds the first batsman by his place in the side, not by who is on strike, so it
  // still means the man who faced the ball after the ends change.
  Player_Details& faced = r.battingSide()[0];
  ASSERT_EQ(faced.BallsPlayed, 1);
  c->setCurrentInGameStateTo(S::SHOW_PITCH);
  EXPECT_EQ(faced.BallsPlayed, 0);                    // given back to him, not to his partner
  EXPECT_EQ(r.battingSide()[1].BallsPlayed, 0);
  EXPECT_EQ(r.strikerId(), 1);                        // and the strike changed for the free hit
  EXPECT_EQ(c->currentState, S::UMPIRE_DECISION);     // the no-ball signal is on
  EXPECT_EQ(r.CurrentMatchRuns, 2);                   // the no-ball's extra and the run
}

TEST_F(InGameTest, TheFirstInningsEndsOnce) {
  launch(0, 1);
  openersAndBowler(true);
  MatchRecord& r = c->record();
  // Six good balls complete the over, and the match has one over a side, so entering SHOW_PITCH
  // has to end the innings.
  r.BallsTypeList.assign(6, BALL_TYPE::GOOD_BALL);
  // State changes made while setting up are dropped, so the count below covers this one
  // transition.
  changes.clear();
  c->setCurrentInGameStateTo(S::SHOW_PITCH);
  EXPECT_EQ(timesEntered(S::INNING_END), 1);
  EXPECT_EQ(c->currentState, S::INNING_END);
  EXPECT_EQ(GameStateHandler::currentState, INNINGS_END);
  EXPECT_EQ(r.NoOfOversDone, 1);
}

TEST_F(InGameTest, AWicketOnTheLastBallOfAnOverEndsTheOverAndAsksForTheBatsmanFirst) {
  // Three overs leave the innings open after the first, so the end of the over and the wicket can
  // be seen without an innings end.
  launch(0, 3);
  openersAndBowler(true);
  MatchRecord& r = c->record();
  r.BallsTypeList.assign(6, BALL_TYPE::GOOD_BALL);
  r.bowled();
  c->setCurrentInGameStateTo(S::BATSMAN_EXIT_GROUND);
  // The over is over; the new batsman comes first, the bowler screen after him (OverChange).
  EXPECT_EQ(r.NoOfOversDone, 1);
  EXPECT_TRUE(gm->OverChange);
  EXPECT_EQ(c->currentState, S::BATSMAN_EXIT_GROUND);
  // 4.8 and then 5.2 seconds stand on both sides of a five-second delay before the batsman screen.
  wait(4.8);
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  wait(0.4);
  EXPECT_EQ(GameStateHandler::currentState, BATSMAN_SELECT_SCREEN);
}

TEST_F(InGameTest, BrokenSceneDataGoesBackToTheMenuWithCoinsAndStandingUntouched) {
  struct Case {
    const char* what;
    // An empty function marks the case that replaces the scene file with text that is not JSON.
    std::function<void(nlohmann::json&)> edit;
    int ground = 0;
  };
  auto dropObject = [](const std::string& name) {
    return [name](nlohmann::json& j) {
      auto& o = j["objects"];
      // The loop returns right after the erase, because the iterator is no longer valid then; one
      // object of that name is removed.
      for (auto it = o.begin(); it != o.end(); ++it)
        if ((*it)["name"] == name) {
          o.erase(it);
          return;
        }
    };
  };
  const Case cases[] = {
      {"a missing layout", dropObject("Fielding - Type7")},
      {"a layout short of spots", [](nlohmann::json& j) {
         for (auto& o : j["objects"])
           if (o["name"] == "Fielding - Type12") o["children"].erase(o["children"].begin());
       }},
      {"no fielders", [](nlohmann::json& j) {
         auto& o = j["objects"];
         // erase() returns the element after the one removed, so the loop has no step of its own;
         // stepping after an erase would skip a neighbour.
         for (auto it = o.begin(); it != o.end();) it = (*it).value("tag", "") == "Fielder_Body" ? o.erase(it) : it + 1;
       }},
      {"no stumps template", [](nlohmann::json& j) { j["templates"] = nlohmann::json::array(); }},
      {"a ground index out of range", [](nlohmann::json&) {}, 7},
      {"scene data that is not JSON", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.edit) {
      editSceneData(k.edit);
    } else {
      // Removing the link and making a real folder keeps the broken file out of the built scenes.
      fs::remove_all(dir / "assets" / "Scenes");
      fs::create_directories(dir / "assets" / "Scenes");
      std::ofstream(dir / "assets" / "Scenes" / "InGame.json") << "{ not json";
    }
    {
      crease::Prefs p;
      p.open((dir / "data" / "prefs.sqlite").string());
      p.setInt("FirstLaunch", 1);
      p.setInt("TotalCoinsEarned", 2345);
      p.setInt("playerTournamentRoundIndex", 2);
      p.save();
    }
    launch(k.ground);
    frame(5);
    EXPECT_EQ(engine->world.sceneName(), "MainMenu");
    EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
    EXPECT_FALSE(GameManager::SharedInstance()->isLoading);
    EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 2345);
    EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 2);
    // The total is read from the manager as well as from the store, since a match that failed to
    // start could leave the two apart.
    EXPECT_EQ(GameManager::SharedInstance()->TotalCoinsEarned(), 2345);
    engine.reset();
    fs::remove_all(dir / "assets" / "Scenes");
    // The link to the built scenes is put back, so the next case edits whole data.
    fs::create_directory_symlink(fs::path(CREASE_ASSETS) / "Scenes", dir / "assets" / "Scenes");
  }
}

TEST_F(InGameTest, PauseAndResumeInTheMatch) {
  launch();
  openersAndBowler(true);
  c->showBattingtutorial = false;
  c->setCurrentInGameStateTo(S::SHOW_PITCH);
  frame(2);
  tap(893 + 30, 10 + 30);  // the pause button, drawn with the HUD
  EXPECT_EQ(GameStateHandler::currentState, PAUSE_MENU);
  EXPECT_EQ(engine->time.timeScale(), 0);
  // waittoTap grows as the match runs its passes, which makes it a measure of whether the match
  // moves: equal after ten paused frames, greater two frames after the resume.
  const int passes = c->waittoTap;
  frame(10);
  EXPECT_EQ(c->waittoTap, passes);  // the match stands still
  tap(307 + 174, 140 + 30);         // resume
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  EXPECT_EQ(engine->time.timeScale(), 1);
  frame(2);
  EXPECT_GT(c->waittoTap, passes);
}

TEST_F(InGameTest, WhileTheHudIsHiddenTheBackKeySkipsTheFlyOver) {
  launch();
  ASSERT_FALSE(c->isDisplayHud);
  back();
  // With the HUD hidden the back key must not open the pause menu, so the front end stays INGAME
  // while the match moves on to the toss.
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  EXPECT_EQ(c->currentState, S::TOSS_SCREEN);
}

TEST_F(InGameTest, TheTimeScaleRepairRestoresAFrozenMatch) {
  launch();
  gm->TimeScale = 1;
  // The frozen match is staged by hand, with the engine's time at 0 and the front end on
  // PAUSE_MENU; the repair has to undo both.
  engine->time.setTimeScale(0);
  GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
  c->repairTimeScale();
  EXPECT_EQ(engine->time.timeScale(), 1);
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
}

// Each fielder wears a skin tone and hair of his side's looks and one hair style; the same
// player is dressed the same every time, and a body without looks keeps the model's colours.
TEST_F(InGameTest, PlayersOfASideLookApart) {
  using namespace crease;
  launch();
  // Walks the whole body with a stack and gathers the colour of the Skin material and the names of
  // the hair nodes switched on. The names are joined, so two styles showing at once give twelve
  // characters instead of six and fail the length check below.
  auto look = [](GameObject& root) {
    std::pair<vec4, std::string> l;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      for (Transform* k : t->children()) stack.push_back(k);
      if (t->gameObject().name().rfind("Hair_", 0) == 0 && t->gameObject().activeSelf())
        l.second += t->gameObject().name();
      if (auto* r = t->gameObject().getComponent<MeshRenderer>())
        for (const Material& m : r->materials)
          if (m.name == "Skin") l.first = m.color;
    }
    return l;
  };
  // The skin colour is folded into one number, x + 10y, because the set needs keys it can order
  // and a vector has no order.
  std::set<std::pair<float, std::string>> seen;
  for (const auto& f : c->Fielders) {
    const auto l = look(f->gameObject());
    EXPECT_EQ(l.second.size(), std::string("Hair_0").size()) << "one style shown: " << l.second;
    seen.insert({l.first.x + l.first.y * 10, l.second});
  }
  EXPECT_GE(seen.size(), 3u);
  GameObject& first = c->Fielders[0]->gameObject();
  c->dressPlayer(&first, 0, 2);
  const auto again = look(first);
  c->dressPlayer(&first, 0, 2);
  EXPECT_EQ(look(first), again);
  // Without the body's looks nothing changes.
  NodeExtras& extras = *first.transform().findDeep("Body")->gameObject().getComponent<NodeExtras>();
  extras.json = "{}";
  c->dressPlayer(&first, 3, 7);
  EXPECT_EQ(look(first), again);
  // Nor with damaged looks: a style count that is text, colours that are not three numbers.
  extras.json = R"({"hairStyles": "three", "skinTones": [[["a", 0, 0]]], "hairColours": [[1, 2]]})";
  c->dressPlayer(&first, 0, 2);
  EXPECT_EQ(look(first), again);
}

// Each player wears his own name and number: the batsmen and the bowler those the match has
// in, the strike followed at the next delivery, and nobody on the field twice.
TEST_F(InGameTest, EveryPlayerWearsHisOwnNameOnHisBack) {
  using namespace crease;
  launch();
  openersAndBowler(true);
  // Returns the live material of the first ShirtName found, not a copy, so the caller reads the
  // offset and texture as they are now; null when the model has none.
  auto shirtName = [](GameObject& root) -> const Material* {
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      for (Transform* k : t->children()) stack.push_back(k);
      if (auto* r = t->gameObject().getComponent<MeshRenderer>())
        for (const Material& m : r->materials)
          if (m.name == "ShirtName") return &m;
    }
    return nullptr;
  };
  // The cell the offset picks, in the model's grid of four by three.
  auto cell = [&](GameObject& root) {
    const Material* m = shirtName(root);
    if (!m) {
      ADD_FAILURE() << root.name() << " has no name on his back";
      // ASSERT macros need a function that returns void, so the failure is added by hand and -1,
      // which is no cell, is returned.
      return -1;
    }
    EXPECT_TRUE(m->texture) << root.name();
    // Rows count down from the top with negative y offsets: an offset of (0.5, -2/3) gives column
    // 2 and row -2, so 2 + 2 * 4 = 10. Rounding takes up the error of thirds held as floats.
    return int(std::lround(m->textureOffset.x * 4)) - int(std::lround(m->textureOffset.y * 3)) * 4;
  };
  MatchRecord& r = c->record();
  c->ActivateBatsMen();  // the striker in the batting side's kit
  GameObject& striker = BatsmanScript::SharedInstance()->gameObject();
  GameObject& runner = Runner::SharedInstance()->gameObject();
  EXPECT_EQ(cell(striker), 0);
  EXPECT_EQ(cell(runner), 1);
  // The set starts with the bowler and the keeper, so a fielder wearing either one's name is
  // caught by insert() below.
  std::set<int> field{cell(BowlerScript::SharedInstance()->gameObject()),
                      cell(WicketKeeper::SharedInstance()->gameObject())};
  EXPECT_EQ(field.count(10), 1u) << "the bowler in is the tenth";
  for (const auto& f : c->Fielders) {
    // The twin wears the bowler's own cell, so he is checked apart and kept out of the set, where
    // he would count as a duplicate.
    if (f->isBowlerTwin) {
      EXPECT_EQ(cell(f->gameObject()), 10);
      continue;
    }
    const int at = cell(f->gameObject());
    // Eleven players take cells 0 to 10, so the twelfth cell of the grid must not appear.
    EXPECT_TRUE(at >= 0 && at < 11) << at;
    EXPECT_TRUE(field.insert(at).second) << "two fielders wear " << at;
  }
  r.StrikeChange();
  // The strike is changed in the record first, and resetPlayers() then dresses the two men from
  // it, so their cells swap.
  c->resetPlayers();
  EXPECT_EQ(cell(striker), 1);
  EXPECT_EQ(cell(runner), 0);
  // The batting side's names: the player's own side is in.
  const Material* names = shirtName(striker);
  ASSERT_TRUE(names);
  EXPECT_EQ(names->texture, c->playerNames);
  EXPECT_NE(c->playerNames, c->opponentNames);
}

// A script's `until` builds only the sections on its path: every field of the whole dump must
// come out the same that way, at moments across a delivery (a section declared too narrow for
// what its provider writes shows here as a field missing).
TEST_F(InGameTest, EveryFieldOfTheDumpReadsTheSameFromItsOwnPath) {
  // The flag is static and outlives the controller, so it is set before the launch and put back at
  // the end for the tests that follow.
  InGamecontroller::autoplay = true;
  launch();
  std::vector<std::string> paths;
  // Collects the dotted path of each leaf. Arrays and empty objects count as leaves, so they are
  // compared as a whole. It is a std::function because a lambda cannot call itself by name.
  const std::function<void(const nlohmann::json&, const std::string&)> leaves = [&](const nlohmann::json& j,
                                                                                  const std::string& at) {
    if (!j.is_object() || j.empty()) {
      paths.push_back(at);
      return;
    }
    for (const auto& [key, value] : j.items()) leaves(value, at.empty() ? key : at + "." + key);
  };
  int checked = 0;
  std::set<std::string> seen;
  for (int moment = 0; moment < 8; ++moment) {
    wait(4);
    const nlohmann::json whole = engine->dump.build();
    paths.clear();
    leaves(whole, "");
    for (const std::string& path : paths) {
      const nlohmann::json* expected = crease::StateDump::lookup(whole, path);
      if (!expected) continue;  // a key with dots that a shorter one hides: not a path a script can read
      // The partial dump is built at the same moment as the whole one, with no frame between them,
      // so a difference comes from the path and not from the match moving on.
      const nlohmann::json part = engine->dump.build(path);
      const nlohmann::json* got = crease::StateDump::lookup(part, path);
      ASSERT_NE(got, nullptr) << path << " in state " << enumName(c->currentState);
      EXPECT_EQ(*got, *expected) << path;
      seen.insert(path);
      ++checked;
    }
  }
  // An average of more than a hundred fields per moment is required, so the test cannot pass on a
  // dump that came out nearly empty.
  EXPECT_GT(checked, 8 * 100);
  for (const char* path : {"ingame.ball.phase", "ingame.deliveries", "ingame.hud.shown", "matches", "frontend.state"})
    EXPECT_TRUE(seen.count(path)) << path;
  InGamecontroller::autoplay = false;
}

// The stumps are kept from delivery to delivery: standing them up puts every part back in its
// first pose (as a fresh copy stands), and they break again as the first time.
TEST_F(InGameTest, BrokenStumpsStandUpAgainAsTheyWereBuilt) {
  launch();
  // The raw pointer is kept to show later that renewStumps() reuses this object.
  crease::GameObject* set = c->stumps.get();
  ASSERT_NE(set, nullptr);
  Stumps* stumps = set->getComponent<Stumps>();
  ASSERT_NE(stumps, nullptr);
  struct Part {
    crease::Transform* t;
    crease::vec3 position;
    crease::quat rotation;
  };
  std::vector<Part> parts;
  // Notes the local pose of the parts below the root at any depth. This has to run before a clip
  // plays, as these poses are what the later checks compare with.
  const std::function<void(crease::Transform&)> keep = [&](crease::Transform& t) {
    for (crease::Transform* child : t.children()) {
      parts.push_back({child, child->localPosition(), child->localRotation()});
      keep(*child);
    }
  };
  keep(set->transform());
  ASSERT_GT(parts.size(), 3u);
  // Gives the largest departure of any part from its first pose, as a distance or as 1 - |dot| of
  // the rotations. The absolute value is needed because q and -q are the same rotation; a quarter
  // turn gives about 0.29 and no turn gives 0.
  auto moved = [&] {
    float most = 0;
    for (const Part& p : parts)
      most = std::max({most, glm::length(p.t->localPosition() - p.position),
                       1 - std::abs(glm::dot(p.t->localRotation(), p.rotation))});
    return most;
  };
  // The second clip plays on the stumps renewed after the first, which shows that they can break
  // again.
  for (STUMPS_ANIMATION clip : {STUMPS_ANIMATION::FAST_BALL_1, STUMPS_ANIMATION::STUMPING_RIGHT_2}) {
    stumps->play(clip);
    wait(1);
    EXPECT_TRUE(stumps->isStumpHit);
    EXPECT_GT(moved(), 0.01f) << enumName(clip) << ": the wicket broke";
    c->renewStumps();
    // The frames let anything still driving the parts act before their poses are compared.
    frame(2);
    EXPECT_EQ(c->stumps.get(), set) << "the same set, not a new one";
    EXPECT_FALSE(stumps->isStumpHit);
    EXPECT_EQ(stumps->current, STUMPS_ANIMATION::NORMAL);
    EXPECT_LT(moved(), 1e-5f) << enumName(clip) << ": every part back in place";
  }
}
