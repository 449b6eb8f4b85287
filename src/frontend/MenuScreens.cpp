// The menu screens: main menu, settings, help, about, the pause menu and the confirmation
// for leaving a match. Each draws its screen for one GUI pass.
#include "core/GameStateHandler.h"
#include "frontend/CoinsBox.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "sound/MySoundManager.h"

using namespace crease;

namespace {
// Writes only while the marker still reads 0, so a screen may call it on every pass and the store
// is written once.
void firstUse(const char* marker) {
  if (prefs().getInt(marker) == 0) prefs().setInt(marker, 1);
}

// A request, not a wait: PluginHandler may show the advert now, owe it or drop it, and the caller
// goes on with its state change either way.
void interstitial() {
  if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
}

// The coins come from PluginHandler::RewardUser, within this call when adverts are instant,
// otherwise after the five seconds are watched.
void rewarded() {
  if (PluginHandler* p = PluginHandler::instance()) p->ShowRewarded();
}

// The tag is resolved once, the object on every call, so a camera replaced by a scene load is not
// held on to.
GameObject* mainCamera() {
  static const TagId kMainCamera = TagId::of("MainCamera");
  return world().findWithTag(kMainCamera);
}

// setSoundMode runs on every pass, pressed or not, so whatever must override the master volume has
// to come after this call.
void soundToggle(float x, float y, float w, float h) {
  MySoundManager* m = MySoundManager::SharedInstance();
  if (!m) return;
  const bool on = ui::ToggleButton(x, y, w, h, ZT_BTN_SOUND_OFF, ZT_BTN_SOUND_ON, m->soundON);
  m->setSoundMode(on);
}

// Beside the sound's: the commentator alone on or off.
void commentaryToggle(float x, float y, float w, float h) {
  MySoundManager* m = MySoundManager::SharedInstance();
  if (!m) return;
  const bool on = ui::ToggleButton(x, y, w, h, ZT_BTN_COMMENTARY_OFF, ZT_BTN_COMMENTARY_ON, m->commentaryON);
  // Acts on a change only. commentraryCount holds 1 for on, the reverse of the "commentaryON" key
  // as setGameData reads it.
  if (on != m->commentaryON) {
    m->setCommentaryMode(on);
    if (GameManager* gm = GameManager::SharedInstance()) gm->commentraryCount = on ? 1 : 0;
  }
}

void background() { ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG); }
}  // namespace

void GameManager::MainMenu() {
  background();
  MySoundManager::playSound(SOUND_CLIP::MAIN_MENU, mainCamera(), true);
  isLoading = false;
  // StartSdk reads this marker to tell a first start, which gets 300 quiet seconds before an
  // interstitial instead of 180.
  firstUse("First_HomeScreen_Opened");

  if (ui::Button(525, 560, 71, 71, ZT_BTN_MM_FREECOINS_NORMAL, ZT_BTN_MM_FREECOINS_ACTIVE)) {
    rewarded();
    firstUse("first_free_coins");
  }
  drawCoinsBox(TotalCoinsEarned());
  const bool autoPress = autoplayPress();
  if (autoPress && autoplayTournamentOver) {
    Engine::get().services.quit();  // the autoplayed tournament is over: so is the run
    // Without the return the same press would go on to enter another tournament.
    return;
  }
  if (ui::Button(50, 160, 330, 330, ZT_BTN_TOURNAMENT_NORMAL, ZT_BTN_TOURNAMENT_ACTIVE) || autoPress) {
    interstitial();
    firstUse("First_Tournament");
    EnterTournament();
  }
  if (ui::Button(380, 225, 302, 129, ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE)) {
    interstitial();
    ClearStorePopups();
    GameStateHandler::SetCurrent_State_TO(STORE);
    firstUse("First_Store");
  }
  if (ui::Button(380, 355, 302, 128, ZT_BTN_MORE_GAMES_NORMAL, ZT_BTN_MORE_GAMES_ACTIVE)) {
    Engine::get().services.openUrl(moreGamesUrl);
    firstUse("First_MoreGames");
  }
  soundToggle(125, 560, 71, 71);
  commentaryToggle(50, 560, 71, 71);
  if (ui::Button(275, 560, 71, 71, ZT_BTN_HELP_NORMAL, ZT_BTN_HELP_ACTIVE)) {
    GameStateHandler::SetCurrent_State_TO(HELP);
    firstUse("First_Help");
  }
  if (ui::Button(200, 560, 71, 71, ZT_BTN_ABOUT_US_NORMAL, ZT_BTN_ABOUT_US_ACTIVE))
    GameStateHandler::SetCurrent_State_TO(ABOUT_US);
  if (ui::Button(350, 560, 71, 71, ZT_BTN_FB_NORMAL, ZT_BTN_FB_ACTIVE)) {
    Engine::get().services.openUrl(socialPageUrl);
    firstUse("First_facebook");
  }
  if (ui::Button(425, 560, 71, 71, ZT_BTN_SETTINGS_NORMAL, ZT_BTN_SETTINGS_ACTIVE)) {
    GameStateHandler::SetCurrent_State_TO(SETTINGS);
    interstitial();
    firstUse("First_Tap_Settings");
  }
}

void GameManager::settings() {
  // Dropped on every pass, so the back key does not leave this screen, and no press stays pending
  // for the next screen that reads the flag.
  ui::isBackKeyPressed = false;
  background();
  ui::DrawTexture(175, 80, 605, 469, ZT_TEX_COMMON_FRAME_BG);
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_SETTINGS_TEXT);
  const int c = prefs().getInt("controlCount");
  ui::DrawTexture(355, 210, 256, 64, c == 0 ? ZT_TEX_SETTINGS_SWIPE_ACTIVE : ZT_TEX_SETTINGS_SWIPE_NORMAL);
  ui::DrawTexture(355, 310, 256, 64, c != 0 ? ZT_TEX_SETTINGS_TAPTOPLAY_ACTIVE : ZT_TEX_SETTINGS_TAPTOPLAY_NORMAL);
  if (ui::Button(355, 210, 256, 64, std::string(""), GuiStyle::none())) {
    // Member and key change together, but isButtonMode follows only when the back button is
    // pressed.
    controlCount = 0;
    prefs().setInt("controlCount", 0);
  }
  if (ui::Button(355, 310, 256, 64, std::string(""), GuiStyle::none())) {
    controlCount = 1;
    prefs().setInt("controlCount", 1);
  }
  // Between balls: replays of boundaries and wickets (stored as the sound switches are, 0 on
  // and 1 off) and the next ball by itself, each on and off with each press.
  ui::Label(305, 172, 356, 30, "BATTING CONTROLS", 20, vec4(0.8f, 0.85f, 0.95f, 1), TextAnchor::MiddleCenter);
  ui::Label(305, 384, 356, 30, "BETWEEN BALLS", 20, vec4(0.8f, 0.85f, 0.95f, 1), TextAnchor::MiddleCenter);
  static const std::string kReplaysOn = "REPLAYS  ON", kReplaysOff = "REPLAYS  OFF";
  ui::DrawTexture(211, 420, 256, 64, ZT_TEX_TRANSPERANCY);
  ui::Label(211, 420, 256, 64, replayCount != 0 ? kReplaysOn : kReplaysOff, 28,
            replayCount != 0 ? NewMenuCoinColor : vec4(0.75f, 0.75f, 0.75f, 1), TextAnchor::MiddleCenter);
  if (ui::Button(211, 420, 256, 64, std::string(""), GuiStyle::none())) {
    // The member has 1 for on, the key 0: switching replays off leaves replayCount 0 and stores 1,
    // which setGameData reads back as 0.
    replayCount = replayCount != 0 ? 0 : 1;
    prefs().setInt("replaysON", replayCount != 0 ? 0 : 1);
  }
  ui::DrawTexture(493, 420, 256, 64, autoNextBall ? ZT_TEX_SETTINGS_NEXT_BALL_ACTIVE : ZT_TEX_SETTINGS_NEXT_BALL_NORMAL);
  if (ui::Button(493, 420, 256, 64, std::string(""), GuiStyle::none())) {
    autoNextBall = !autoNextBall;
    // Stored as it reads, 1 for on, so a profile without the key starts with this off while
    // replays start on.
    prefs().setInt("autoNextBall", autoNextBall ? 1 : 0);
  }
  if (ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE)) {
    // The same rule as in setGameData. Both the main menu and the pause menu open this screen, and
    // previousState leads back to whichever it was.
    isButtonMode = controlCount != 0;
    prefs().setInt("controlCount", controlCount);
    prefs().save();
    GameStateHandler::SetCurrent_State_TO(GameStateHandler::previousState);
  }
}

void GameManager::help() {
  background();
  ui::DrawTexture(175, 80, 605, 469, ZT_TEX_COMMON_FRAME_BG);
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_HELP_TEXT);
  if (Help_batting_Tab) {
    ui::DrawTexture(192, 91, 196, 51, ZT_BTN_ACHIEVEMENT_BATTING_ACTIVE);
    ui::DrawTexture(391, 91, 196, 51, ZT_BTN_ACHIEVEMENT_BOWLING_NORMAL);
    if (ui::Button(391, 81, 196, 51, std::string(""), GuiStyle::none())) Help_batting_Tab = false;
  } else {
    ui::DrawTexture(192, 91, 196, 51, ZT_BTN_ACHIEVEMENT_BATTING_NORMAL);
    ui::DrawTexture(391, 91, 196, 51, ZT_BTN_ACHIEVEMENT_BOWLING_ACTIVE);
    if (ui::Button(212, 81, 196, 51, std::string(""), GuiStyle::none())) Help_batting_Tab = true;
  }
  // Reads the flag after the tab press, so the page changes at once and the tab pictures follow on
  // the next pass.
  ui::DrawTexture(217, 140, 514, 375, Help_batting_Tab ? ZT_TEX_HELP_BATTING_DETAILS : ZT_TEX_HELP_BOWLING_DETAILS);
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE) || pending) {
    // Used up here, so one press closes one screen and the one behind it does not act on it too.
    ui::isBackKeyPressed = false;
    GameStateHandler::SetCurrent_State_TO(GameStateHandler::previousState);
  }
}

void GameManager::AboutUs() {
  background();
  ui::DrawTexture(175, 80, 605, 469, ZT_TEX_COMMON_FRAME_BG);
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_ABOUTUS_TEXT);
  // One line: at size 25 the version does not fit its 165 units and wrapped onto two.
  static const std::string version = "Version: 1.0.6";
  ui::Label(386, 136, 165, 35, version, ui::FittingFontSize(version, 25, 165), vec4(1), TextAnchor::MiddleCenter);
  ui::Label(235, 148, 490, 240, "Crease\nA cricket tournament for your pocket.\n\n(c) 2026 Crease. All rights reserved.",
            22, vec4(1), TextAnchor::MiddleCenter);
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    setTimeScale(1);  // the frame loop froze time for the press
    GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  }
}

void GameManager::PauseMenu() {
  // Set again on every pass, so the match stands still on coming back from settings, help or the
  // store, whatever they did to the time scale.
  setTimeScale(0);
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_PAUSE_TEXT);
  ui::DrawTexture(188, 90, 584, 473, ZT_TEX_PAUSE_BG_POP_UP);
  soundToggle(885, 20, 71, 72);
  commentaryToggle(810, 20, 71, 72);
  // After the toggle, which sets the master volume by the switch: the pause keeps it at 0.
  MySoundManager::PauseSound();
  if (ui::Button(20, 15, 71, 71, ZT_BTN_SETTINGS_NORMAL, ZT_BTN_SETTINGS_ACTIVE))
    GameStateHandler::SetCurrent_State_TO(SETTINGS);
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(307, 140, 348, 60, ZT_BTN_PAUSE_RESUME_NORMAL, ZT_BTN_PAUSE_RESUME_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    if (Engine::get().time.timeScale() == 0) setTimeScale(1);
    // PauseSound has already run in this pass, so the sound is brought back before the crowd clip
    // starts.
    MySoundManager::ResumeSound();
    GameStateHandler::SetCurrent_State_TO(INGAME);
    MySoundManager::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, MySoundManager::inMatchController.get(), true);
    // Ends the pass here, so no button below can replace INGAME with another state.
    return;
  }
  if (ui::Button(307, 210, 348, 60, ZT_BTN_PAUSE_HELP_NORMAL, ZT_BTN_PAUSE_HELP_ACTIVE))
    GameStateHandler::SetCurrent_State_TO(HELP);
  if (ui::Button(307, 280, 348, 60, ZT_BTN_PAUSE_SCOREBOARD_NORMAL, ZT_BTN_PAUSE_SCOREBOARD_ACTIVE)) {
    // If a delivery is under way the advert is only owed: the scoreboard opens now, and the advert
    // may follow once the ball is dead.
    interstitial();
    GameStateHandler::SetCurrent_State_TO(SCORE_BOARD);
  }
  if (ui::Button(307, 350, 348, 60, ZT_BTN_PAUSE_STORE_NORMAL, ZT_BTN_PAUSE_STORE_ACTIVE)) {
    interstitial();
    ClearStorePopups();
    GameStateHandler::SetCurrent_State_TO(STORE);
  }
  if (ui::Button(307, 420, 348, 60, ZT_BTN_PAUSE_MAIN_MENU_NORMAL, ZT_BTN_PAUSE_MAIN_MENU_ACTIVE)) {
    interstitial();
    GameStateHandler::SetCurrent_State_TO(PAUSE_TO_MAIN_MENU);
  }
  // The video counts on the real clock, so it runs out although the time scale is 0 here.
  if (ui::Button(307, 492, 348, 60, ZT_BTN_PAUSE_FREE_COINS_NORMAL, ZT_BTN_PAUSE_FREE_COINS_ACTIVE)) rewarded();
}

void GameManager::Pause_Main_Menu() {
  ui::DrawTexture(206, 119, 547, 423, ZT_TEX_COMMON_FRAME_BG);
  ui::DrawTexture(0, 33, 960, 56, ZT_TEX_QUITGAME_TEXT);
  if (isPlayingTournament)
    ui::Label(270, 199, 423, 250, "Your game progression will be lost. Do you want to quit the game?", 36, vec4(1),
              TextAnchor::UpperCenter);
  else
    ui::Label(245, 225, 479, 250, "Do you want to return to Main Menu ?", 36, vec4(1), TextAnchor::UpperCenter);
  if (ui::Button(323, 427, 124, 55, ZT_BTN_YES_NORMAL, ZT_BTN_YES_ACTIVE)) {
    // The pause stopped the clock, and the main menu would otherwise inherit a time scale of 0.
    if (Engine::get().time.timeScale() == 0) setTimeScale(1);
    MySoundManager::ResumeSound();
    interstitial();
    GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
    world().loadScene("MainMenu");
    return;
  }
  const bool pending = ui::isBackKeyPressed;
  // The back key answers no, so pressing it here does not give up the match.
  if (ui::Button(514, 427, 124, 55, ZT_BTN_NO_NORMAL, ZT_BTN_NO_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    GameStateHandler::SetCurrent_State_TO(GameStateHandler::previousState);
  }
}

// The order matters: the menu music is stopped on the camera that plays it, before the load can
// take that camera away; then the prefix is stored, the two save operations write the profile and
// the match keys, and the load comes last so the new scene finds them in the store. MainMenu
// clears isLoading.
void GameManager::LoadLevel(const std::string& LevelName) {
  MySoundManager::StopSound(SOUND_CLIP::MAIN_MENU, mainCamera());
  isLoading = true;
  prefs().setString("DataPrefix", DataPrefix);
  OnApplicationQuit();
  OnApplicationKill();
  world().loadScene(LevelName);
}

// Has no buttons, so this pass offers no way to leave while the scene loads.
void GameManager::Loading() {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(0, 480, 960, 57, ZT_TEX_LOADING_SCREEN);
}
