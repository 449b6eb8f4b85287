// The front-end registry and frame loop: screen changes, the back key, the exit confirmation.
#include "FrontEndFixture.h"

namespace {

using Registry = FrontEndTest;

// The main menu becomes current within start() itself, with no frame() call needed before the
// checks.
TEST_F(Registry, StartUpShowsTheMainMenuWithEveryScreenRegistered) {
  start();
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  for (GAME_STATE s : {PRIVACY_POLICY, LOADING, MAIN_MENU, ABOUT_US, HELP, INGAME, PAUSE_MENU, SCORE_BOARD, STORE,
                       SELECT_TEAM_TOUR, GROUP_POINTS_TABLE, INNINGS_END, PAUSE_TO_MAIN_MENU, GAME_DECISION,
                       START_BATSMAN_SELECT_SCREEN, BATSMAN_SELECT_SCREEN, BOWLER_SELECT_SCREEN, POPUP_CONFIRMATION,
                       POPUP_SUCCESS, TOUR_TEAMS_MATCH, SETTINGS, DAILY_BONUS, SELECT_TEAM, OTHER_SELECTION, PLAY_MODE})
    EXPECT_TRUE(GameStateHandler::States.count(s)) << enumName(s);
  // These states have no handler after start-up, so being current does not mean being drawn.
  // CREDITS is among them, which is why other tests use it as an empty screen or register their
  // own handler on it: with the first registration winning, a state that already had a handler
  // would ignore theirs.
  for (GAME_STATE s : {SPLASH_SCREEN, TOURNAMENT, CREDITS, GAMECENTER, OTHER_SELECTIONTOUR, GAME_WIN, GAME_LOSE,
                       GAMEDATASAVE_POPUP, SURE_QUIT_POPUP})
    EXPECT_FALSE(GameStateHandler::States.count(s)) << enumName(s);
}

// The callback given to start() runs before the controller registers its screens, so the test's
// handler takes MAIN_MENU. The count of 4 is one pass made inside start() plus the three of
// frame(3).
TEST_F(Registry, TheFirstRegistrationWinsAndAStateWithoutHandlerCanBeCurrent) {
  int mine = 0;
  start(960, 640, [&] { GameStateHandler::RegisterStates(MAIN_MENU, [&] { ++mine; }); });
  frame(3);
  EXPECT_EQ(mine, 4);  // the controller's own registration came later and was ignored
  GameStateHandler::SetCurrent_State_TO(CREDITS);
  // Moving to a state without a handler must empty _currentState rather than leave the old one in
  // place. Otherwise the frame below would run the main menu's handler again and mine would reach
  // 5.
  EXPECT_FALSE(GameStateHandler::_currentState);
  frame();
  EXPECT_EQ(mine, 4);
}

// Each row gives the state asked for and the current and previous states expected after it. The
// second row asks for SETTINGS while SETTINGS is current, so the previous state becomes SETTINGS
// too: a repeated change is not skipped, and the MAIN_MENU recorded before it is lost.
TEST_F(Registry, EveryChangeRecordsThePreviousStateEvenForTheSameState) {
  start();
  struct Step {
    GAME_STATE to, current, previous;
  };
  const Step steps[] = {{SETTINGS, SETTINGS, MAIN_MENU}, {SETTINGS, SETTINGS, SETTINGS}, {STORE, STORE, SETTINGS}};
  GameManager* gm = GameManager::SharedInstance();
  for (const Step& s : steps) {
    // Both fields are spoiled before each step, so the values checked below can only come from
    // this change and not from an earlier one.
    gm->moveOut = 1;
    gm->setX = 0;
    GameStateHandler::SetCurrent_State_TO(s.to);
    EXPECT_EQ(GameStateHandler::currentState, s.current);
    EXPECT_EQ(GameStateHandler::previousState, s.previous);
    EXPECT_EQ(gm->moveOut, -1);  // the settings panel is reset on every change
    EXPECT_EQ(gm->setX, -724);
  }
}

// Opening the confirmation sets the time scale to 0 and consumes the key, so no screen sees the
// press as still pending. Closing it has to undo all of that: the popup flag, the press count and
// the time scale, or the game would stay frozen.
TEST_F(Registry, BackOnTheMainMenuOpensTheExitConfirmationAndASecondBackClosesIt) {
  start();
  back();
  EXPECT_TRUE(driver().store_popup_exit);
  EXPECT_EQ(engine->time.timeScale(), 0.0f);
  EXPECT_FALSE(ui::isBackKeyPressed);
  back();
  EXPECT_FALSE(driver().store_popup_exit);
  EXPECT_EQ(driver().backkeypresscount, 0);
  EXPECT_EQ(engine->time.timeScale(), 1.0f);
}

TEST_F(Registry, NoClosesTheConfirmationAndYesQuits) {
  start();
  back();
  // Taps are given as a button's corner plus an offset into it, here (576, 454) on the 960 x 640
  // screen.
  tap(514 + 62, 427 + 27);  // no
  EXPECT_FALSE(driver().store_popup_exit);
  EXPECT_EQ(engine->time.timeScale(), 1.0f);
  EXPECT_FALSE(engine->services.quitRequested());
  // The confirmation has to be opened again because "no" closed it. This also shows that a closed
  // confirmation leaves the back key working.
  back();
  tap(323 + 62, 427 + 27);  // yes
  EXPECT_TRUE(engine->services.quitRequested());
}

TEST_F(Registry, TheMainMenuIsDrawnButInertUnderTheConfirmation) {
  int drawn = 0, clicks = 0;
  // The counting handler must be registered in this callback. Registered after start() it would
  // come second to the controller's and be ignored.
  start(960, 640, [&] {
    GameStateHandler::RegisterStates(MAIN_MENU, [&] {
      ++drawn;
      if (ui::Button(100, 100, 200, 80, ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE)) ++clicks;
    });
  });
  tap(150, 130);
  EXPECT_EQ(clicks, 1);
  back();
  // The handler still runs under the confirmation, so drawn has to grow, while the same tap that
  // counted before must leave clicks at 1. Both checks are needed, since a menu that was not drawn
  // at all would also give no click.
  const int before = drawn;
  tap(150, 130);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(drawn, before);
}

// On these screens the press is swallowed at once: the flag is cleared, time runs on and no
// confirmation opens. A flag left set would stay pending and keep ordinary buttons from answering.
TEST_F(Registry, BackIsIgnoredOnHelpSettingsAndLoading) {
  start();
  for (GAME_STATE s : {HELP, SETTINGS, LOADING}) {
    GameStateHandler::SetCurrent_State_TO(s);
    back();
    EXPECT_FALSE(ui::isBackKeyPressed) << enumName(s);
    EXPECT_EQ(engine->time.timeScale(), 1.0f) << enumName(s);
    EXPECT_FALSE(driver().store_popup_exit);
  }
}

// Outside the main menu and the ignoring screens, the press stays pending and time stands still
// until a screen consumes it. CREDITS has no handler, so both effects are still there to be
// checked.
TEST_F(Registry, BackOnAnotherScreenFreezesTimeAndWaitsForThatScreen) {
  start();
  GameStateHandler::SetCurrent_State_TO(CREDITS);  // no screen to consume it
  back();
  EXPECT_TRUE(ui::isBackKeyPressed);
  EXPECT_EQ(engine->time.timeScale(), 0.0f);
}

TEST_F(Registry, DelayedChangesCountGameTimeAndAreDroppedOnTheResultScreen) {
  start();
  GameManager* gm = GameManager::SharedInstance();
  gm->setGameStateAfter(STORE, 0.5f);
  gm->setTimeScale(0);
  // Sixty frames are one second, twice the delay, yet nothing changes because the time scale is 0.
  // With the scale back at 1, the 0.5 s take 30 frames, and the 31st leaves room for the change to
  // land.
  frame(60);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);  // frozen with the time scale
  gm->setTimeScale(1);
  frame(31);
  EXPECT_EQ(GameStateHandler::currentState, STORE);

  GameStateHandler::SetCurrent_State_TO(GAME_DECISION);
  // A delay of 0.1 s is 6 frames, so ten would be enough for the change if the result screen let
  // it through.
  gm->StateDelay(GROUP_POINTS_TABLE, 0.1f);
  frame(10);
  EXPECT_EQ(GameStateHandler::currentState, GAME_DECISION);

  gm->StateDelay(STORE, 0.1f);
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  // The cancel comes before any frame has run, so the pending change to STORE gets no chance to
  // fire over the main menu.
  gm->StopAllCoroutines();
  frame(10);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
}

TEST_F(Registry, ADelayedChangeToTheMainMenuReloadsTheSceneAndKeepsTheController) {
  start();
  GameManager* gm = GameManager::SharedInstance();
  // Leaving the main menu first makes the later arrival there visible; starting from it, the state
  // check would prove nothing.
  GameStateHandler::SetCurrent_State_TO(STORE);
  gm->StateDelay(MAIN_MENU, 0.1f);
  gm->StateDelay(SETTINGS, 5.0f);  // cancelled with the reload
  const uint64_t loads = engine->world.sceneLoads();
  frame(10);
  EXPECT_EQ(engine->world.sceneLoads(), loads + 1);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  EXPECT_EQ(GameManager::SharedInstance(), gm);  // the scene's new copy stepped aside
  EXPECT_EQ(engine->world.findComponents<GameManager>(true).size(), 1u);
  EXPECT_TRUE(gm->stopAllCoroutine);
  // 400 frames are more than six seconds, past the 5 s of the change to SETTINGS. If the reload
  // had not cancelled it, the state would be SETTINGS by now.
  frame(400);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
}

TEST_F(Registry, LineUpScreensMoveTheMatchAlong) {
  start();
  std::vector<std::string> log;
  GameManager* gm = GameManager::SharedInstance();
  // Both hooks write to one log, so the order of the calls can be checked as well as their number.
  GameStateHandler::onLineupScreen.set(gm->ownerId(), [&](GAME_STATE s) { log.push_back("match:" + std::string(enumName(s))); });
  gm->onLineupDue.set(gm->ownerId(), [&](GAME_STATE) { log.push_back("match:SHOW_PITCH"); });
  GameStateHandler::SetCurrent_State_TO(BOWLER_SELECT_SCREEN);
  EXPECT_EQ(log, (std::vector<std::string>{"match:BOWLER_SELECT_SCREEN"}));
  log.clear();
  GameStateHandler::SetCurrent_State_TO(INGAME);
  // Cleared so that a true value afterwards can only have been set by the delayed change.
  gm->selectBatsman = gm->selectBowler = false;
  gm->StateDelay(BATSMAN_SELECT_SCREEN, 0.1f);
  frame(10);
  // The delayed route calls onLineupDue before it changes the state, while the direct change above
  // logged the screen alone. Code hooked to both can rely on that order.
  EXPECT_EQ(log, (std::vector<std::string>{"match:SHOW_PITCH", "match:BATSMAN_SELECT_SCREEN"}));
  // The delay set both flags; the batsman screen then took its pick on its first pass.
  EXPECT_TRUE(gm->selectBowler);
  EXPECT_FALSE(gm->selectBatsman);
  EXPECT_EQ(GameStateHandler::currentState, BATSMAN_SELECT_SCREEN);
}

TEST_F(Registry, TheLoadingOverlayDrawsOverEverything) {
  start();
  GameStateHandler::SetCurrent_State_TO(LOADING);
  GameManager::SharedInstance()->isLoading = true;
  frame();
  // The last two pictures of the pass are the overlay's, at their places on the screen.
  const auto& draws = engine->system<crease::RenderSystem>()->gui().drawList();
  // The indexing below counts back from the end, and size() is unsigned: with fewer than two
  // items, size() - 2 would wrap to a huge index.
  ASSERT_GE(draws.size(), 2u);
  const auto& bg = draws[draws.size() - 2];
  const auto& strip = draws.back();
  EXPECT_EQ(bg.texture, ImageTextures::getTexture(ZT_TEX_COMMON_BG).get());
  EXPECT_EQ(bg.rect, crease::Rect(0, 0, 960, 640));
  EXPECT_EQ(strip.texture, ImageTextures::getTexture(ZT_TEX_LOADING_SCREEN).get());
  EXPECT_EQ(strip.rect, crease::Rect(0, 480, 960, 57));
}

}  // namespace

// A hook installed by a scene object is skipped, and dropped, once that object is gone: a
// scene load never leaves a call into a destroyed controller behind.
TEST_F(Registry, AHookIsDroppedWithItsOwner) {
  start();
  std::vector<GAME_STATE> heard;
  crease::GameObject& controller = engine->world.create("InGame controller");
  GameStateHandler::onLineupScreen.set(controller.ownerId(), [&](GAME_STATE s) { heard.push_back(s); });
  GameStateHandler::SetCurrent_State_TO(BOWLER_SELECT_SCREEN);
  EXPECT_EQ(heard, std::vector<GAME_STATE>{BOWLER_SELECT_SCREEN});

  engine->world.destroy(controller);
  frame();  // the destroy lands at the end of the frame
  // This state reaches the hook while its owner lives, as the line-up test shows. An unchanged
  // list therefore means the hook was not called, not that the state was one it ignores.
  GameStateHandler::SetCurrent_State_TO(BATSMAN_SELECT_SCREEN);
  EXPECT_EQ(heard, std::vector<GAME_STATE>{BOWLER_SELECT_SCREEN});
  EXPECT_FALSE(GameStateHandler::onLineupScreen.live());
  EXPECT_EQ(GameStateHandler::onLineupScreen.owner(), 0u);  // dropped, not just skipped
}
