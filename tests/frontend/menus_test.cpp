// The menu screens' buttons and back-key rules.
#include "frontcore/FrontEndFixture.h"
#include "frontend/PluginHandler.h"
#include "sound/MySoundManager.h"

namespace {

// No adverts in the way here: whether one shows is the facade's business (ads_test).
class Menus : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // Set after the base set-up and before a test calls start(), so the runs here begin with
    // adverts off.
    PluginHandler::adsMode = crease::AdsMode::Off;
  }
  void TearDown() override {
    // adsMode is static and outlives the fixture, so it is put back or later tests in this process
    // would run without adverts.
    PluginHandler::adsMode = crease::AdsMode::On;
    FrontEndTest::TearDown();
  }
};

TEST_F(Menus, MainMenuButtonsOpenTheirScreens) {
  // A tap point written as a button's left or top edge plus half its size, the screen it opens,
  // and the pref that must then read 1, or null where none is checked.
  struct Case {
    float x, y;
    GAME_STATE to;
    const char* marker;
  };
  const Case cases[] = {
      {275 + 35, 560 + 35, HELP, "First_Help"},
      {200 + 35, 560 + 35, ABOUT_US, nullptr},
      {425 + 35, 560 + 35, SETTINGS, "First_Tap_Settings"},
      {380 + 150, 225 + 64, STORE, "First_Store"},
  };
  start();
  for (const Case& c : cases) {
    // Each case starts from the main menu again, since the last tap left it; the frame lets the
    // menu come up before the tap.
    GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
    frame();
    tap(c.x, c.y);
    EXPECT_EQ(GameStateHandler::currentState, c.to) << enumName(c.to);
    if (c.marker) {
      EXPECT_EQ(engine->prefs.getInt(c.marker), 1) << c.marker;
    }
  }
  EXPECT_EQ(engine->prefs.getInt("First_HomeScreen_Opened"), 1);
}

TEST_F(Menus, TheLinksOpenTheConfiguredPagesOnly) {
  start();
  tap(380 + 150, 355 + 64);
  // Checked before the next tap, because only the last URL is kept.
  EXPECT_EQ(engine->services.lastOpenedUrl(), GameManager::SharedInstance()->moreGamesUrl);
  tap(350 + 35, 560 + 35);
  EXPECT_EQ(engine->services.lastOpenedUrl(), GameManager::SharedInstance()->socialPageUrl);
}

TEST_F(Menus, TheSoundToggleFlipsAndPersistsTheSwitch) {
  start();
  tap(125 + 35, 560 + 35);
  EXPECT_FALSE(MySoundManager::SharedInstance()->soundON);
  // The pref is the reverse of the flag: 1 is stored when the sound is off.
  EXPECT_EQ(engine->prefs.getInt("soundON"), 1);
  EXPECT_EQ(engine->system<crease::AudioMixer>()->listenerVolume(), 0.0f);
}

// Beside each sound toggle, the commentary's: the main menu's and the pause menu's. Turning it
// off leaves the sound on, and both are kept for the next start.
TEST_F(Menus, TheCommentaryToggleBesideTheSoundsFlipsAndPersistsItsOwnSwitch) {
  struct Case {
    GAME_STATE screen;
    float x, y;
  };
  // The second pass relies on the first having switched the commentary back on and saved it, or
  // its check of the default would fail.
  for (const Case& c : {Case{MAIN_MENU, 50 + 35, 560 + 35}, Case{PAUSE_MENU, 810 + 35, 20 + 36}}) {
    start();
    GameStateHandler::SetCurrent_State_TO(c.screen);
    frame();
    MySoundManager* m = MySoundManager::SharedInstance();
    ASSERT_TRUE(m->commentaryON) << enumName(c.screen) << ": on by default";
    tap(c.x, c.y);
    EXPECT_FALSE(m->commentaryON) << enumName(c.screen);
    EXPECT_TRUE(m->soundON) << enumName(c.screen);
    EXPECT_EQ(engine->prefs.getInt("commentaryON"), 1) << enumName(c.screen);
    EXPECT_EQ(GameManager::SharedInstance()->commentraryCount, 0) << enumName(c.screen);
    engine->prefs.save();
    engine.reset();
    start();  // the next run reads it as left
    EXPECT_FALSE(MySoundManager::SharedInstance()->commentaryON) << enumName(c.screen);
    // After a restart the game is on the main menu whichever screen the case began on, so that
    // menu's toggle is the one pressed.
    tap(50 + 35, 560 + 35);
    EXPECT_TRUE(MySoundManager::SharedInstance()->commentaryON) << enumName(c.screen);
    engine->prefs.save();
    engine.reset();
  }
}

// The next ball by itself: off until chosen, on and off again with each press, kept.
TEST_F(Menus, TheNextBallSettingTogglesAndIsKept) {
  start();
  GameManager* gm = GameManager::SharedInstance();
  EXPECT_FALSE(gm->autoNextBall);
  GameStateHandler::SetCurrent_State_TO(SETTINGS);
  frame();
  tap(493 + 128, 420 + 32);
  EXPECT_TRUE(gm->autoNextBall);
  EXPECT_EQ(engine->prefs.getInt("autoNextBall"), 1);
  EXPECT_EQ(engine->prefs.getInt("controlCount"), 0) << "the control choice is left alone";
  tap(15 + 35, 551 + 36);
  engine->prefs.save();
  engine.reset();
  start();
  // Fetched again for the new run rather than reusing the pointer from before the engine was
  // destroyed.
  gm = GameManager::SharedInstance();
  EXPECT_TRUE(gm->autoNextBall);
  GameStateHandler::SetCurrent_State_TO(SETTINGS);
  frame();
  tap(493 + 128, 420 + 32);
  EXPECT_FALSE(gm->autoNextBall);
  EXPECT_EQ(engine->prefs.getInt("autoNextBall"), 0);
}

TEST_F(Menus, SettingsChooseTheControlsAndReturnWhereTheyCameFrom) {
  start();
  GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
  frame();
  tap(20 + 35, 15 + 35);  // the pause menu's settings button
  ASSERT_EQ(GameStateHandler::currentState, SETTINGS);
  tap(355 + 128, 310 + 32);  // tap buttons
  back();                    // ignored here
  EXPECT_EQ(GameStateHandler::currentState, SETTINGS);
  tap(15 + 35, 551 + 36);
  // The pause menu, not the main menu: settings goes back to the screen that opened it.
  EXPECT_EQ(GameStateHandler::currentState, PAUSE_MENU);
  EXPECT_TRUE(GameManager::SharedInstance()->isButtonMode);
  EXPECT_EQ(engine->prefs.getInt("controlCount"), 1);
}

TEST_F(Menus, BackKeyRulesOfEachScreen) {
  struct Case {
    GAME_STATE screen, previous, after;
    float scaleAfter;
  };
  const Case cases[] = {
      {HELP, MAIN_MENU, HELP, 1},                        // ignored by the frame loop
      {SETTINGS, MAIN_MENU, SETTINGS, 1},                // ignored, and dropped by the screen
      {ABOUT_US, MAIN_MENU, MAIN_MENU, 1},               // back to the menu
      {PAUSE_MENU, INGAME, INGAME, 1},                   // resumes play
      {PAUSE_TO_MAIN_MENU, PAUSE_MENU, PAUSE_MENU, 0},   // answers no
  };
  start();
  for (const Case& c : cases) {
    // Visits the previous screen first, so the screen under test is entered as in play and has
    // somewhere to go back to.
    GameStateHandler::SetCurrent_State_TO(c.previous);
    GameStateHandler::SetCurrent_State_TO(c.screen);
    // Time runs for the cases from the main menu and is stopped for the paused ones, so PAUSE_MENU
    // passes only if the back key takes the scale from 0 to 1.
    GameManager::SharedInstance()->setTimeScale(c.previous == MAIN_MENU ? 1.0f : 0.0f);
    frame();
    back();
    frame();
    EXPECT_EQ(GameStateHandler::currentState, c.after) << enumName(c.screen);
    if (c.screen != PAUSE_TO_MAIN_MENU) {
      EXPECT_EQ(engine->time.timeScale(), c.scaleAfter) << enumName(c.screen);
    }
    // The press must be used up even where it is ignored, or it could act on a later screen.
    EXPECT_FALSE(ui::isBackKeyPressed) << enumName(c.screen);
  }
}

TEST_F(Menus, ThePauseMenuHoldsTimeAndSoundUntilResumed) {
  // Both switch positions, because the pause silences the mixer either way and resuming must bring
  // back the player's choice, not simply full volume.
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    start();
    MySoundManager::SharedInstance()->setSoundMode(soundOn);
    crease::AudioMixer* mixer = engine->system<crease::AudioMixer>();
    GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
    frame(2);
    EXPECT_EQ(engine->time.timeScale(), 0.0f);
    EXPECT_TRUE(mixer->listenerPaused());
    EXPECT_EQ(mixer->listenerVolume(), 0.0f);  // the pause's own silence, whatever the switch
    tap(307 + 174, 140 + 30);                   // resume
    EXPECT_EQ(GameStateHandler::currentState, INGAME);
    EXPECT_EQ(engine->time.timeScale(), 1.0f);
    EXPECT_FALSE(mixer->listenerPaused());
    EXPECT_EQ(mixer->listenerVolume(), soundOn ? 1.0f : 0.0f);
    engine.reset();
  }
}

TEST_F(Menus, YesOnTheReturnConfirmationGoesBackToTheMainMenuScene) {
  start();
  GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
  frame();
  tap(307 + 174, 420 + 30);
  ASSERT_EQ(GameStateHandler::currentState, PAUSE_TO_MAIN_MENU);
  // At once: the yes button lies where the pause menu's button was a pass ago.
  const uint64_t loads = engine->world.sceneLoads();
  tap(323 + 62, 427 + 27);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  // A count one higher proves the scene was loaded again, not just the state changed.
  EXPECT_EQ(engine->world.sceneLoads(), loads + 1);
  // The pause had set the scale to 0; leaving for the menu must undo that just as resuming does.
  EXPECT_EQ(engine->time.timeScale(), 1.0f);
}

TEST_F(Menus, LoadLevelSavesAndLoadsTheMatchScene) {
  start();
  // An empty builder is enough: the test needs a scene of that name, not a match in it.
  engine->world.registerScene("InGame", [](crease::World&) {});
  GameManager* gm = GameManager::SharedInstance();
  gm->LoadLevel("InGame");
  // The flag is up at once, while the scene is checked only after the frame that follows.
  EXPECT_TRUE(gm->isLoading);
  frame();
  EXPECT_EQ(engine->world.sceneName(), "InGame");
  // The fallback differs from the expected value, so a key that was never written fails here.
  EXPECT_EQ(engine->prefs.getString("DataPrefix", "unset"), "");
  EXPECT_EQ(engine->prefs.getInt("isShowGameSaveDataPopup"), 1);
  EXPECT_FALSE(engine->prefs.dirty());  // committed before the scene went
}

}  // namespace
