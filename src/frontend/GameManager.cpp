/*
 * Sets up the controller that outlives scene loads and drives the front end's screens. Awake
 * settles which controller survives, adds its companion components and installs the hooks; Start
 * then registers the screen handlers and picks the first screen. Later screen changes can be
 * delayed through the scheduler and end in StateDelayDue, which decides whether they still apply.
 * The daily bonus end must be read in Awake, before Start looks at the flags that reading may set.
 */
#include "frontend/GameManager.h"

#include "core/GameStateHandler.h"
#include "core/UIManager.h"
#include "frontend/PlayedMatches.h"
#include "frontend/PluginHandler.h"
#include "gui/FrontEndHooks.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

Ref<GameManager> GameManager::current;

void GameManager::Awake() {
  Engine& e = Engine::get();
  e.input.setMultiTouchEnabled(false);
  if (GameManager* other = current.get(); other && other != this) {
    // The scene brought a second controller along: the first one keeps everything.
    world().destroy(gameObject());
    // Returning before surviving_ is set makes Start and OnDestroy do nothing for the duplicate,
    // so it registers no screens and leaves current alone.
    return;
  }
  surviving_ = true;
  current = this;
  // Detached first, so the controller no longer depends on a parent that goes away with its scene.
  if (gameObject().transform().parent()) gameObject().transform().setParent(nullptr, true);
  world().dontDestroyOnLoad(gameObject());
  // A companion already placed on the object is kept; adding a second UIManager would run the
  // screen handler twice in every GUI pass.
  if (!gameObject().getComponent<UIManager>()) gameObject().addComponent<UIManager>();
  if (!gameObject().getComponent<PluginHandler>()) gameObject().addComponent<PluginHandler>();
  if (!gameObject().getComponent<PlayedMatches>()) gameObject().addComponent<PlayedMatches>();
  installFrontEndHooks();
  e.services.setKeepAwake(true);
  // With no stored end, or a stored 0, this also sets GameFirstStart to 1, which Start tests to
  // open the bonus at day index 0.
  readDailyBonusEnd();
  addStore();
  // The front end's fields and the root's coins: no one section, so these run for every path.
  dump_.set(ownerId(), [this](nlohmann::json& root) {
    nlohmann::json& f = root["frontend"];
    f["state"] = enumName(GameStateHandler::currentState);
    f["previous"] = enumName(GameStateHandler::previousState);
    f["TimeScale"] = TimeScale;
    f["isLoading"] = isLoading;
    f["stopAllCoroutine"] = stopAllCoroutine;
    f["selectBatsman"] = selectBatsman;
    f["selectBowler"] = selectBowler;
    f["setX"] = setX;
    f["moveOut"] = moveOut;
    f["TotalCoinsEarned"] = TotalCoinsEarned();
    root["coins"] = TotalCoinsEarned();
  });
  dump_.also(ownerId(), "tournament", [this](nlohmann::json& root) { dumpTournament(root); });
  dump_.also(ownerId(), "store", [this](nlohmann::json& root) { dumpStore(root); });
}

// Through these hooks UIManager can ask about loading and set the time scale without knowing this
// class. Each is registered under this component's owner id.
void GameManager::installFrontEndHooks() {
  const OwnerId me = ownerId();
  FrontEndHooks::soundSource.set(me, [this] { return &gameObject(); });
  FrontEndHooks::isLoading.set(me, [this] { return isLoading; });
  FrontEndHooks::setTimeScale.set(me, [this](float v) { setTimeScale(v); });
  FrontEndHooks::beforeScreenChange.set(me, [this] { setSettingParameters(); });
}

void GameManager::Start() {
  if (!surviving_) return;
  Engine& e = Engine::get();
  if (!e.services.reachable() && prefs().getInt("First_Launch_User_Offline") == 0)
    prefs().setInt("First_Launch_User_Offline", 1);
  setGameData();
  // Handlers go in before the first screen change, which looks up the one for MAIN_MENU.
  RegisterScreens();
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  // ClaimDailyBonus sets the flag to 2, so until a first claim each start comes back here with the
  // ladder at its first day.
  if (prefs().getInt("GameFirstStart") == 1) {
    prefs().setInt("TempCurrentDate", 0);
    GameStateHandler::SetCurrent_State_TO(DAILY_BONUS);
  }
  // The day-advance rule: a player back after a period gets the next day's bonus.
  CheckTimeDuration();
  NewMenuCoinColor = {1, 0.8666667f, 0.13333334f, 1};
  if (PluginHandler* p = PluginHandler::instance()) p->StartSdk();
  prefs().save();
}

void GameManager::OnDestroy() {
  if (!surviving_) return;
  dump_.drop();
  if (current.get() == this) current = Ref<GameManager>();
}

void GameManager::RegisterScreens() {
  // The order matters only in that the first registration of a state wins.
  const std::pair<GAME_STATE, void (GameManager::*)()> screens[] = {
      {PRIVACY_POLICY, &GameManager::PrivacyPolicy},
      {LOADING, &GameManager::Loading},
      {MAIN_MENU, &GameManager::MainMenu},
      {ABOUT_US, &GameManager::AboutUs},
      {HELP, &GameManager::help},
      {INGAME, &GameManager::InGame},
      {PAUSE_MENU, &GameManager::PauseMenu},
      {STORE, &GameManager::store},
      {SELECT_TEAM_TOUR, &GameManager::SelectTeamTour},
      {GROUP_POINTS_TABLE, &GameManager::GroupsPointTable},
      {PAUSE_TO_MAIN_MENU, &GameManager::Pause_Main_Menu},
      {GAME_DECISION, &GameManager::GameDecision},
      {POPUP_CONFIRMATION, &GameManager::PopUp_Confirmation},
      {POPUP_SUCCESS, &GameManager::PopUP_Success},
      {TOUR_TEAMS_MATCH, &GameManager::Tour_Teams_Match},
      {SETTINGS, &GameManager::settings},
      {DAILY_BONUS, &GameManager::DailyBonus},
      {SELECT_TEAM, &GameManager::SelectTeam},
      {OTHER_SELECTION, &GameManager::OtherSelectionGameMode},
      {PLAY_MODE, &GameManager::Playmode},
      {START_BATSMAN_SELECT_SCREEN, &GameManager::StartBatsmanSelectScreen},
      {BATSMAN_SELECT_SCREEN, &GameManager::BatsmanSelectScreen},
      {BOWLER_SELECT_SCREEN, &GameManager::BowlerSelectScreen},
      {INNINGS_END, &GameManager::InningsEnd},
      {SCORE_BOARD, &GameManager::ScoreBoard},
  };
  for (const auto& screen : screens)  // no structured binding: clang 14 can not capture one
    GameStateHandler::RegisterStates(screen.first, [this, handler = screen.second] { (this->*handler)(); });
}

// The field mirrors the engine's scale for the dump; a change made directly on the engine's clock
// would not show in it.
void GameManager::setTimeScale(float Value) {
  Engine::get().time.setTimeScale(Value);
  TimeScale = Value;
}

void GameManager::setGameStateAfter(GAME_STATE state, float sec) {
  // A finished return to the main menu leaves this flag true, and StateDelayDue would then drop
  // the new change. StateDelay called directly does not clear it.
  stopAllCoroutine = false;
  StateDelay(state, sec);
}

void GameManager::StateDelay(GAME_STATE state, float sec) {
  Engine::get().scheduler.after(ownerId(), sec, [this, state] { StateDelayDue(state); }, "StateDelay");
}

// Cancels by owner, so whatever else is scheduled under this id goes too, not just one delayed
// change.
void GameManager::StopAllCoroutines() { Engine::get().scheduler.cancel(ownerId()); }

void GameManager::StateDelayDue(GAME_STATE state) {
  if (state == GROUP_POINTS_TABLE) setTournamentParameters();
  const GAME_STATE now = GameStateHandler::currentState;
  auto lineup = [](GAME_STATE s) {
    return s == START_BATSMAN_SELECT_SCREEN || s == BATSMAN_SELECT_SCREEN || s == BOWLER_SELECT_SCREEN;
  };
  // Applies when entering or leaving a line-up screen: INGAME to BOWLER_SELECT_SCREEN sets both
  // flags and calls the hook before the screen changes. While loading, the flags are still set but
  // the hook is not called.
  if (onLineupDue.live() && (lineup(now) || lineup(state))) {
    selectBatsman = true;
    selectBowler = true;
    if (!isLoading) onLineupDue(state);
  }
  // A change that falls due on the result screen, or after a cancel, is dropped.
  if (now != GAME_DECISION && !stopAllCoroutine) GameStateHandler::SetCurrent_State_TO(state);
  if (state == MAIN_MENU) {
    stopAllCoroutine = true;
    world().loadScene("MainMenu");
    // The controller survives the scene load, so its pending changes would too, and could pull the
    // player off the main menu.
    StopAllCoroutines();
  }
}

void GameManager::setSettingParameters() {
  setX = -724;
  moveOut = -1;
}

// Reports a simulated press once the current screen has been up for kAutoplayDelay seconds. Real
// time is used, so it still works while the time scale is 0.
bool GameManager::autoplayPress() {
  if (!autoplay) return false;
  const int64_t now = Engine::get().time.realMicros();
  // The wait starts at the first poll after a state change, even if the same screen was set again.
  if (autoplaySeenChanges_ != GameStateHandler::stateChanges) {
    autoplaySeenChanges_ = GameStateHandler::stateChanges;
    autoplaySinceUs_ = now;
  }
  if (PluginHandler* p = PluginHandler::instance(); p && p->showing() != PluginHandler::Showing::None) {
    autoplaySinceUs_ = now;  // the advert first; the screen waits its second again after it
    return false;
  }
  if (double(now - autoplaySinceUs_) < kAutoplayDelay * 1e6) return false;
  // Restarting the wait spaces out presses on a screen that stays up, instead of pressing on every
  // later poll.
  autoplaySinceUs_ = now;
  return true;
}
