// The in-match state machine: one row per state, the state change with its entry actions,
// the timed transitions, the per-pass driver and the per-pass handlers.
#include <algorithm>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/WicketKeeper.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "frontend/Teams.h"
#include "gui/ui.h"
#include "match/Banners.h"
#include "match/GameFrontEnd.h"
#include "match/InGameLayout.h"
#include "match/InGamecontroller.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "sound/MySoundManager.h"

using namespace crease;

namespace {

using S = INGAME_STATES;
using C = InGamecontroller;

// The side's captain: his place in the squad, where the roster marks him " (c)".
int captainOf(int team) {
  if (team < 0 || team >= int(kTeams.size())) return 0;
  const std::vector<std::string_view> roster = splitHash(kTeams[size_t(team)].roster);
  for (size_t i = 0; i < roster.size(); ++i)
    if (roster[i].find(" (c)") != std::string_view::npos) return int(i);
  return 0;
}

// Row i holds state i, so a state's numeric value is also its place in the table. The handler
// starts as null, and a state that is given none below, such as UMPIRE_DECISION, keeps it.
constexpr C::Machine::Table kRows = [] {
  C::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {S(i), nullptr, ClipStart::None, 1.0f, 0.2f};
  return t;
}();

}  // namespace

// Handlers are private; the table is filled here, where they are visible.
const C::Machine::Table& InGamecontroller::rows() {
  static constexpr Machine::Table table = [] {
    Machine::Table t = kRows;
    auto set = [&t](S s, Machine::Row::Handler h) { t[size_t(s)].handler = h; };
    set(S::SAVEDATA_GAMEMODE, &C::SaveData_GameModeState);
    set(S::SHOW_ENTIRE_GROUND_VIEW, &C::showEntireGroundView);
    set(S::SHOW_PITCH, &C::showPitch);
    set(S::TOSS_SCREEN, &C::TossScreen);
    set(S::TOSS_RESULT, &C::TossResult);
    set(S::SET_GAMEPLAY, &C::setGamePlay);
    set(S::SET_BALL_CURSOR, &C::setBallCursor);
    set(S::SET_BOWLING_SPEED, &C::setBowlingSpeed);
    set(S::SET_SPIN_DIR, &C::setSpinDirection);
    set(S::READY_TO_PLAY, &C::readyToPlay);
    set(S::UMPIRE_DECISION, &C::umpireDecision);
    set(S::START_BOWLING, &C::startBowling);
    set(S::BATSMAN_EXIT_GROUND, &C::ExitGround);
    set(S::BATSMAN_ENTERING_GROUND, &C::EnteringGroundState);
    set(S::BOWLER_RETURN_BACK, &C::bowlerReturnBack);
    set(S::BOWLER_SELECT_SCREEN, &C::bowlerSelectScreen);
    set(S::BATSMAN_SELECT_SCREEN, &C::batsmanSelectScreen);
    set(S::START_BATSMAN_SELECT_SCREEN, &C::startBatsMenSelectScreen);
    set(S::INNING_END, &C::inningEnd);
    set(S::MATCH_END, &C::matchEnd);
    set(S::TUTORIAL_BATTING, &C::battingTutorial);
    set(S::TUTORIAL_BOWLING, &C::bowlingTutorial);
    return t;
  }();
  static_assert(tableInValueOrder(table));
  return table;
}

namespace {

GameManager* front() { return GameManager::SharedInstance(); }

// The scale goes through the GameManager when there is one, and straight to the engine's clock
// only when there is none.
void setTimeScale(float v) {
  if (GameManager* gm = front()) gm->setTimeScale(v);
  else engine().time.setTimeScale(v);
}

bool cameraAnimating() { return MatchEvents::cameraAnimating().value_or(false); }
bool replayShowing() { return MatchEvents::replayShowing().value_or(false); }

void interstitial() {
  if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
}

// A pending back-key press, taken.
bool backKey() {
  // Reading clears the flag, so one press acts once. In a test such as `pressed || backKey()` a
  // button press leaves the flag unread, which is why callers also clear it when they move on.
  const bool pending = ui::isBackKeyPressed;
  ui::isBackKeyPressed = false;
  return pending;
}

bool skip(const Rect& at = ingame::kSkip) {
  return ui::Button(at.x, at.y, at.width, at.height, ZT_BTN_SKIP_NORMAL, ZT_BTN_SKIP_ACTIVE);
}

}  // namespace

// ---- The state change.

void InGamecontroller::setCurrentInGameStateTo(INGAME_STATES state) {
  // A value outside the enum is logged and dropped before anything is touched: the state, the
  // serial and the entry time all stay as they were.
  const int i = static_cast<int>(state);
  if (i < 0 || i >= enumCount<INGAME_STATES>) {
    log::warn("match: no in-match state %d", i);
    return;
  }
  currentState = state;
  // Counts every entry, even into the same state again. An entry action keeps the value it started
  // with and, after a call that may change the state, uses left() to learn whether it has been
  // overtaken.
  ++entrySerial_;
  // The game time of entry, which the handlers pass to autoplayDue as the start of their wait.
  screenSinceUs_ = engine().time.gameMicros();
  // TARGET_SCREEN changes the state alone: the handler that ran goes on.
  if (state != S::TARGET_SCREEN) machine.setCurrentStateTo(state);
  else StateLog::record({"ingame", int(machine.current()), i, engine().time.gameMicros(), engine().time.frameCount()});
  // Runs last, when the state, serial and machine already agree, because an entry action may
  // itself call setCurrentInGameStateTo. That inner change then completes before this call
  // returns.
  enter(state);
}

// Clears stopCoroutine first, so that an earlier stop does not block the new transition. The flag
// is tested again when the time is up.
void InGamecontroller::setCurrentInGameStateAfter(INGAME_STATES state, float sec) {
  stopCoroutine = false;
  engine().scheduler.after(ownerId(), sec, [this, state] {
    if (!stopCoroutine) setCurrentInGameStateTo(state);
  }, "setCurrentInGameStateAfter");
}

// The pending call is cancelled by its owner and name, and the flag also holds back one that still
// fires. The flag stays set until the next setCurrentInGameStateAfter.
void InGamecontroller::stopTimedTransitions() {
  stopCoroutine = true;
  engine().scheduler.cancel(ownerId(), "setCurrentInGameStateAfter");
}

// The work done once per change of state, as against the table's handlers, which run on each pass.
// Several of these actions change the state again before they return.
void InGamecontroller::enter(INGAME_STATES state) {
  switch (state) {
    case S::SHOW_ENTIRE_GROUND_VIEW: enterGroundView(); break;
    case S::SHOW_PITCH: enterShowPitch(); break;
    case S::TOSS_SCREEN: enterTossScreen(); break;
    case S::TOSS_RESULT: enterTossResult(); break;
    case S::SET_GAMEPLAY: enterSetGamePlay(); break;
    case S::SET_SPIN_DIR: enterSetSpinDir(); break;
    case S::START_BOWLING: enterStartBowling(); break;
    case S::UMPIRE_DECISION: takeRunDecision = false; break;
    case S::BATSMAN_EXIT_GROUND: enterBatsmanExitGround(); break;
    case S::BATSMAN_ENTERING_GROUND: enterBatsmanEnteringGround(); break;
    case S::BOWLER_RETURN_BACK: enterBowlerReturnBack(); break;
    case S::START_BATSMAN_SELECT_SCREEN: enterStartBatsmanSelectScreen(); break;
    case S::INNING_END: enterInningEnd(); break;
    case S::MATCH_END: enterMatchEnd(); break;
    case S::TUTORIAL_BATTING: enterTutorial(true); break;
    case S::TUTORIAL_BOWLING: enterTutorial(false); break;
    default: break;  // handler only, or a state no transition enters
  }
}

void InGamecontroller::crowdMusic() {
  MySoundManager::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &gameObject(), true);
}

// ---- Entry actions.

void InGamecontroller::enterGroundView() {
  if (engine().time.timeScale() != 1) setTimeScale(1);
  setTeamTextures();
  tell(MATCH_EVENT::GROUND_SHOWN);
  crowdMusic();
  isDisplayHud = false;
}

void InGamecontroller::enterShowPitch() {
  uint32_t serial = entrySerial_;
  MatchRecord& r = *record_;
  trackDelivery();
  closeDelivery();  // the last delivery is over
  waittoTap = 0;
  renewStumps();
  isLaftButtonClicked = takeRunDecision = isLaftShot = false;
  isDisplayHud = isEnableFieldingSelection = true;
  if (BallIndicatorScript* b = BallIndicatorScript::SharedInstance()) b->initCursorPos();
  r.CalculateRequiredRunRate();
  BallScript* ball = BallScript::SharedInstance();
  BowlerScript* bowler = BowlerScript::SharedInstance();
  // No release pending (the bowler's stride has not begun one) and the ball in free flight.
  if (ball && bowler && !bowler->releaseBall && ball->isWaiting()) ball->resetBallVariables();
  r.endFreeHitIfBowled();
  if (r.bowlerSet()) {
    r.setOverDetails();
    if (left(serial)) return;  // the over check ended the innings or opened the bowler screen
  }
  // A front-foot no-ball is signalled now, before the players are restarted: the restart may
  // change the strike, and the faced ball goes back to the batsman who faced it.
  if (frontFootNoBallDue()) {
    lastDeliveryNoBall_ = false;
    tell(MATCH_EVENT::FREE_HIT_NEXT);
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    serial = entrySerial_;  // the signal's own state; the pitch view's set-up goes on under it
  }
  resetPlayers();
  SaveIngameMatchPrefs();
  if (left(serial)) return;
  r.CheckGameStatus();
  if (left(serial)) return;
  r.switchOffPowerUps();
  crowdMusic();
  if (BatsmanScript* s = BatsmanScript::SharedInstance(); s && s->currentState != BATSMAN_STATES::IDLE_STAND)
    s->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  if (currentState != S::SHOW_PITCH) return;
  // The ball before this one is over for the player: the next can be started now.
  if (awaitingReady_ < deliveries_.size()) deliveries_[awaitingReady_].readyUs = engine().time.gameMicros();
  awaitingReady_ = SIZE_MAX;
  tell(MATCH_EVENT::PITCH_SHOWN);
}

void InGamecontroller::enterTossScreen() {
  setTimeScale(1);
  if (GameObject* stadium = world().findWithTag("Stadium", true)) stadium->transform().setPosition({-704.0104f, 0, 0});
  // The umpire tosses the coin; the captains watch.
  auto figure = [&](const char* path, std::string_view clip) -> GameObject* {
    GameObject* o = world().instantiate(path);
    if (!o) return nullptr;
    if (auto* a = o->getComponent<Animation>(); a && a->hasClip(clip)) a->Play(clip);
    return o;
  };
  TossUmpireObject = figure("Toss/Toss - Umpire", "TOSS");
  TossPlayerCaptain = figure("Toss/Toss - Player_Captain", "WATCH");
  TossOpponentCaptain = figure("Toss/Toss -Opponent_Captain", "WATCH");
  if (!world().find("Coin", true)) world().instantiate("Toss/Coin");
  setTeamTextures();
  // The captains in their sides' kits.
  dressObject(TossPlayerCaptain.get(), playerKit, playerProps, playerProps, playerNames);
  dressObject(TossOpponentCaptain.get(), opponentKit, opponentProps, opponentProps, opponentNames);
  if (GameManager* gm = GameManager::SharedInstance()) {
    dressPlayer(TossPlayerCaptain.get(), gm->playerTeamIndex, captainOf(gm->playerTeamIndex));
    dressPlayer(TossOpponentCaptain.get(), gm->opponentTeamIndex, captainOf(gm->opponentTeamIndex));
  }
  tell(MATCH_EVENT::TOSS);
  crowdMusic();
}

void InGamecontroller::enterTossResult() {
  setTimeScale(1);
  for (const Ref<GameObject>& f : {TossUmpireObject, TossPlayerCaptain, TossOpponentCaptain})
    if (GameObject* o = f.get())
      if (auto* a = o->getComponent<Animation>()) a->Stop();
  Prefs& p = prefs();
  const std::string prefix = p.getString("DataPrefix");
  GameManager* gm = front();
  // The premium toss item, bought before this match, wins every toss.
  const bool powerUp = record_->premium.winToss;
  // With the premium item no draw is made. Otherwise a draw below 60 wins: 59 wins the toss and 60
  // loses it.
  playerWinToss = powerUp || drawPercent() < 60;
  if (!playerWinToss) {
    // A draw below 40 makes the opponent bowl. For example, 25 gives opponentSelectToBat false and
    // stores isPlayerBatting as 1, while 40 gives true and stores 0.
    opponentSelectToBat = !(drawPercent() < 40);
    p.setInt(prefix + "isPlayerBatting", opponentSelectToBat ? 0 : 1);
  }
  // After a lost toss this reads back the value just stored. After a won toss it is only the value
  // from before, and TossResult overwrites it with the player's choice.
  record_->isPlayerBatting = p.getInt(prefix + "isPlayerBatting") != 0;
  if (!playerWinToss) {
    if (gm) gm->selectBatsman = true;
    showPlayerSelectScreenAtStart = true;
    // A lost toss offers no buttons, so the result screen has to leave by itself, after 4 seconds.
    // A won toss waits in TossResult for a choice.
    setCurrentInGameStateAfter(S::START_BATSMAN_SELECT_SCREEN, 4);
  }
  crowdMusic();
}

void InGamecontroller::enterSetGamePlay() {
  isLaftShot = isLaftButtonClicked = false;
  if (record_->isPlayerBatting) {
    showSideSelectionBtn = false;
    // When the player bats, the computer picks the bowler's side: draws below 81 give the left.
    // When the player bowls, the button is shown instead and the side is left as it is.
    isLeftSideBowler = drawPercent() < 81;
    if (Runner* r = Runner::SharedInstance()) r->spawnRunner();
  } else {
    showSideSelectionBtn = true;
  }
  // A batsman already in IDLE_TAP is left alone, so that his move into the stance is not started
  // over.
  if (BatsmanScript* s = BatsmanScript::SharedInstance(); s && s->currentState != BATSMAN_STATES::IDLE_TAP)
    s->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND_TO_TAP);
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->setCurrentStateTo(WICKET_KEEPER_STATES::GET_READY);
  crowdMusic();
}

// The side button opened by enterSetGamePlay and the field chooser opened by enterShowPitch both
// close here, so side and field are settled before the spin is chosen.
void InGamecontroller::enterSetSpinDir() { showSideSelectionBtn = isEnableFieldingSelection = false; }

void InGamecontroller::enterStartBowling() {
  if (BowlerScript* b = BowlerScript::SharedInstance()) b->setCurrentStateTo(BOWLER_STATES::IDLE_TO_RUN_POSE);
  isEnableFieldingSelection = false;
  if (GameManager* gm = front()) gm->setSettingParameters();
  crowdMusic();
}

// Calls CheckGameStatus only when the overs are used up, the side is all out or the target is
// reached. The target counts only in the second innings: with TargetRuns 151, a score of 151 ends
// the chase and 150 does not.
void InGamecontroller::inningsStatusIfDone(bool clearMatchEnd) {
  MatchRecord& r = *record_;
  const bool chased = r.inningChange && r.CurrentMatchRuns >= r.TargetRuns;
  if (r.NoOfOversDone >= r.inningsOvers() || r.allOut() || chased) {
    // Lowered only for a completed chase, and before the check, so that CheckGameStatus starts
    // with MatchEnd false.
    if (chased && clearMatchEnd) r.MatchEnd = false;
    r.CheckGameStatus();
  }
}

void InGamecontroller::enterBatsmanExitGround() {
  const uint32_t serial = entrySerial_;
  if (BallScript* b = BallScript::SharedInstance()) b->setBallVelocitToZero();
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->setCurrentStateTo(BATSMAN_STATES::EXIT_GROUND);
  tell(MATCH_EVENT::BATSMAN_WALKS_OFF);
  isDisplayHud = false;
  trackDelivery();
  closeDelivery();
  if (record_->bowlerSet()) {
    record_->setOverDetails();
    if (left(serial)) return;
  }
  const Player_Details* out = record_->BatsmanObject();
  MatchEvent shown{MATCH_EVENT::BATSMAN_OUT_SHOWN, &gameObject()};
  shown.duck = out && out->BatsmanRuns == 0;
  MatchEvents::raise(shown);
  if (GameManager* gm = front()) gm->setGameStateAfter(BATSMAN_SELECT_SCREEN, 5);
  inningsStatusIfDone(true);
  if (left(serial)) return;
  crowdMusic();
}

void InGamecontroller::enterBatsmanEnteringGround() {
  setTimeScale(1);
  if (GameObject* stadium = world().findWithTag("Stadium", true)) stadium->transform().setPosition({0, 0, 0});
  for (const Ref<GameObject>& f : {TossUmpireObject, TossPlayerCaptain, TossOpponentCaptain})
    if (GameObject* o = f.get()) world().destroy(*o);
  if (GameObject* coin = world().find("Coin", true)) world().destroy(*coin);
  record_->releasePlayers();
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->autoStart = false;
  if (BowlerScript* b = BowlerScript::SharedInstance()) b->autoStart = false;
  setTeamTextures();
  ActivateBatsMen();
  tell(MATCH_EVENT::NEXT_BATSMAN_ENTERS);
  showPlayerSelectScreenAtStart = false;
  isDisplayHud = false;
}

void InGamecontroller::enterBowlerReturnBack() {
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->insideCrease = true;
  spawnFielders();
  tell(MATCH_EVENT::CLEAR_ALL);
  stopTimedTransitions();
  const uint32_t before = entrySerial_;
  setCurrentInGameStateTo(S::SHOW_PITCH);
  // Only while the pitch view this entry opened is still on.
  if (entrySerial_ != before + 1) return;
  const uint32_t serial = entrySerial_;
  if (record_->bowlerSet()) {
    record_->setOverDetails();
    if (left(serial)) return;
  }
  if (Runner* r = Runner::SharedInstance()) r->StartRunner();
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->StartBatsMan();
}

void InGamecontroller::enterStartBatsmanSelectScreen() {
  for (const Ref<GameObject>& f : {TossUmpireObject, TossPlayerCaptain, TossOpponentCaptain})
    if (GameObject* o = f.get()) world().destroy(*o);
  if (GameObject* coin = world().find("Coin", true)) world().destroy(*coin);
  if (GameManager* gm = front()) gm->selectBatsman = true;
  showPlayerSelectScreenAtStart = true;
  GameStateHandler::SetCurrent_State_TO(START_BATSMAN_SELECT_SCREEN);
}

void InGamecontroller::enterInningEnd() {
  const uint32_t serial = entrySerial_;
  if (record_->bowlerSet()) {
    record_->setOverDetails();
    if (left(serial)) return;
  }
  trackDelivery();
  closeDelivery();
  awaitingReady_ = SIZE_MAX;  // the innings' last ball: the next is another innings'
  scorecard_[0] = currentInningsCard();  // the first innings as it ended
  stopTimedTransitions();
  if (GameManager* gm = front()) {
    gm->stopAllCoroutine = true;
    gm->StopAllCoroutines();
  }
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  tell(MATCH_EVENT::CLEAR_ANNOUNCEMENTS);
  if (Umpire* u = Umpire::SharedInstance()) {
    u->stopDecisions();
    u->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
  }
}

void InGamecontroller::enterMatchEnd() {
  trackDelivery();
  closeDelivery();
  logPlayedMatch();
  if (GameManager* gm = front()) {
    gm->OverChange = false;
    gm->stopAllCoroutine = true;
    gm->StopAllCoroutines();
  }
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  tell(MATCH_EVENT::CLEAR_ANNOUNCEMENTS);
  world().loadScene("MainMenu");
}

void InGamecontroller::enterTutorial(bool batting) {
  // The stored -1 and the cleared member go together. showPitch tests the member, so on the return
  // to SHOW_PITCH it goes on to play and does not open the tutorial again.
  prefs().setInt(batting ? "showBattingtutorial" : "showBowlingTutorial", -1);
  (batting ? showBattingtutorial : showBowlingTutorial) = false;
  isDisplayHud = false;
  stopTimedTransitions();
  // The cursor's children are shown for the bowling tutorial and hidden for the batting one.
  if (BallIndicatorScript* b = BallIndicatorScript::SharedInstance())
    if (GameObject* cursor = b->BallCursorTrans.get())
      for (Transform* t : cursor->transform().children()) t->gameObject().setActive(!batting);
  // Freezes the game under the tutorial picture. The tutorial handlers set the scale back to 1
  // before they return to the pitch view.
  setTimeScale(0);
}

// ---- The per-pass driver.

void InGamecontroller::UpdateState() {
  prefs().save();
  machine.run();
  repairTimeScale();
  trackDelivery();
  if (isDisplayHud) {
    DisplayCoins();
    DisplayHUD();
    if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->BatsManOnGUI();
  }
  if (Banners* b = Banners::SharedInstance(); b && b->showBanner) b->BannersGUI();
  MatchEvents::drawAnnouncement();  // over the HUD and the banner
}

// ---- Per-pass handlers.

void InGamecontroller::showEntireGroundView() {
  const bool pressed = ui::Button(5, 551, 70, 70, ZT_BTN_INGAME_SKIP_NORMAL, ZT_BTN_INGAME_SKIP_ACTIVE);
  if (pressed || backKey() || autoplayDue(double(screenSinceUs_))) {
    ui::isBackKeyPressed = false;
    setCurrentInGameStateTo(S::TOSS_SCREEN);
  }
}

void InGamecontroller::TossScreen() {
  ui::isBackKeyPressed = false;
  tell(MATCH_EVENT::CLEAR_ANNOUNCEMENTS);
  GameObject* u = TossUmpireObject.get();
  Animation* a = u ? u->getComponent<Animation>() : nullptr;
  const bool finished = !a || !a->IsPlaying();
  if (finished || skip() || autoplayDue(double(screenSinceUs_))) {
    interstitial();
    setCurrentInGameStateTo(S::TOSS_RESULT);
  }
}

void InGamecontroller::TossResult() {
  ui::isBackKeyPressed = false;
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(206, 119, 547, 423, ZT_TEX_COMMON_FRAME_BG);
  if (!playerWinToss) {
    ui::DrawTexture(296, 215, 361, 77, ZT_TEX_TOSS_SCREEN_OPPONENT_WIN);
    ui::Label(390, 330, 261, 58, opponentSelectToBat ? "BATTING" : "BOWLING", 34, vec4(1));
    // The opponent's choice read, a tap goes on before its moment.
    if (ui::TappedOnNothing() || autoplayDue(double(screenSinceUs_))) {
      stopTimedTransitions();
      setCurrentInGameStateTo(S::START_BATSMAN_SELECT_SCREEN);
    }
    return;
  }
  ui::DrawTexture(260, 190, 445, 123, ZT_TEX_TOSS_CONGRATULATIONS);
  int choice = -1;
  if (ui::Button(252, 365, 197, 77, ZT_BTN_TOSS_BATTING_NORMAL, ZT_BTN_TOSS_BATTING_ACTIVE)) choice = 1;
  if (ui::Button(509, 365, 197, 77, ZT_BTN_TOSS_BOWLING_NORMAL, ZT_BTN_TOSS_BOWLING_ACTIVE)) choice = 0;
  // The computer chooses for the player as it does for itself.
  if (choice < 0 && autoplayDue(double(screenSinceUs_))) choice = drawPercent() < 40 ? 0 : 1;
  if (choice < 0) return;
  Prefs& p = prefs();
  p.setInt(p.getString("DataPrefix") + "isPlayerBatting", choice);
  record_->isPlayerBatting = choice == 1;
  setCurrentInGameStateTo(S::START_BATSMAN_SELECT_SCREEN);
}

void InGamecontroller::showPitch() {
  tell(MATCH_EVENT::CLEAR_ANNOUNCEMENTS);
  if (replayShowing()) return;  // the next ball waits for the replay, or its skip
  if (cameraAnimating()) {
    if (ui::Contains(0, 0, 960, 640)) setCurrentInGameStateTo(S::SET_GAMEPLAY);
    return;
  }
  const bool playerBats = record_->isPlayerBatting;
  if (showBowlingTutorial && !playerBats) {
    setCurrentInGameStateTo(S::TUTORIAL_BOWLING);
    return;
  }
  if (showBattingtutorial && playerBats) {
    setCurrentInGameStateTo(S::TUTORIAL_BATTING);
    return;
  }
  ++waittoTap;
  GameManager* gm = front();
  const bool settled = !gm || gm->moveOut == -1;
  // Any tap that no button took starts the ball, or, with the setting on, the ball comes by
  // itself a moment after the view opens.
  const bool tapped = ui::Contains(ingame::kTapToPlay) || ui::TappedOnNothing();
  const bool byItself = gm && gm->autoNextBall &&
                        double(engine().time.gameMicros() - screenSinceUs_) >= kNextBallByItselfSeconds * 1e6;
  if (waittoTap > 10 && settled && (tapped || byItself || autoplayDue(double(screenSinceUs_)))) {
    setCurrentInGameStateTo(S::SET_GAMEPLAY);
    if (playerBats) showLaftButton = true;
    if (gm) gm->SaveData();
    SaveIngameMatchPrefs();
    return;
  }
  if (ui::Button(871, 375, 71, 71, ZT_BTN_MM_FREECOINS_NORMAL, ZT_BTN_MM_FREECOINS_ACTIVE))
    if (PluginHandler* p = PluginHandler::instance()) p->ShowRewarded();
  ui::DrawTexture(ingame::kTapToPlay.x, ingame::kTapToPlay.y, ingame::kTapToPlay.width, ingame::kTapToPlay.height,
                  ZT_TEX_TAP_TO_PLAY);
}

// The set-up was done on entry, so the state ends at its handler's first pass.
void InGamecontroller::setGamePlay() { setCurrentInGameStateTo(S::SET_BALL_CURSOR); }

void InGamecontroller::setBallCursor() {
  if (BallIndicatorScript* b = BallIndicatorScript::SharedInstance()) b->setBallCursor();
}

bool InGamecontroller::computerRiskyRunDue(const BatsmanScript& s) {
  const BallScript* ball = BallScript::SharedInstance();
  if (!ball || AIRunDecision || !s.insideCrease || s.inRun() || record_->isBatsManOut) return false;
  // The ball dead, with the keeper or over the rope: no run to be had, safe or not.
  if (ball->isBallAtWicketKeeper || ball->isHitToBoundaryLine || ball->deliveryEndPending()) return false;
  const int64_t now = engine().time.gameMicros();
  if (!quickSingleDrawn_ && record_->Difficulty == 2 && ball->isHitToBat && record_->RunningRuns == 0 &&
      !ball->isBallInFielderHand && !ball->isBallThrownAtWeeketKeeper) {
    quickSingleDrawn_ = true;
    if (drawPercent() < kComputerQuickSinglePercent) riskyRunAtUs_ = now + 300'000;
  }
  // Another run called for as the ball is picked up or thrown in: he has run at least one and
  // stands in his ground at the far end.
  const bool fielded = ball->isBallInFielderHand || ball->isBallThrownAtWeeketKeeper;
  if (!misjudgedRunDrawn_ && fielded && record_->RunningRuns >= 1 && record_->RunningRuns < 4 &&
      s.isBatsmanAtCreaseEndLine) {
    misjudgedRunDrawn_ = true;
    if (drawPercent() < kMisjudgedRunPercent) riskyRunAtUs_ = now;
  }
  if (riskyRunAtUs_ < 0 || now < riskyRunAtUs_) return false;
  riskyRunAtUs_ = -1;
  return true;
}

void InGamecontroller::setBowlingSpeed() {
  if (BallIndicatorScript* b = BallIndicatorScript::SharedInstance()) b->setBowlingSpeed();
}

void InGamecontroller::setSpinDirection() {
  if (BallIndicatorScript* b = BallIndicatorScript::SharedInstance()) b->SetSpinDirection();
}

// Nothing to do per pass: enterStartBowling has already set the bowler running.
void InGamecontroller::startBowling() {}

void InGamecontroller::readyToPlay() {
  // The ball dead in the keeper's gloves or at rest: a tap brings the next ball now.
  if (BallScript* ball = BallScript::SharedInstance(); ball && ball->deliveryEndPending() && ui::TappedOnNothing()) {
    ball->endDeliveryNow();
    return;
  }
  BatsmanScript* s = BatsmanScript::SharedInstance();
  if (!s) return;
  // The computer's rule: while the ball says a run is safe, off again each time he stands
  // in his ground past the line. --autoplay presses the player's take-run button by it.
  const bool runDue = AIRunDecision && s->insideCrease && s->isBatsmanAtCreaseEndLine;
  if (!record_->isPlayerBatting) {
    if (runDue || computerRiskyRunDue(*s)) s->setCurrentStateTo(BATSMAN_STATES::RUN);
    return;
  }
  if (!takeRunDecision || record_->RunningRuns >= 4 || record_->use_Power_VampireBatsMan) return;
  // Cancel-run is offered only while a run is on; standing, the button is take-run.
  if (!toggleRunButton && !s->inRun()) toggleRunButton = true;
  if (autoplayBats()) {
    // A player sometimes sets off once he has played the ball, before anyone could call it
    // safe: a quick single off the bat now and then, a leg bye off the pads about every
    // other time, pressed a moment later (a player's reaction, 0.2 to 1.2 s), so that a
    // ball gone through to the keeper may see him stumped. --autoplay draws it once a ball.
    const int64_t now = engine().time.gameMicros();
    if (!autoplayStealDrawn_ && s->insideCrease && s->isBatsmanAtCreaseEndLine && !s->inRun()) {
      autoplayStealDrawn_ = true;
      const BallScript* ball = BallScript::SharedInstance();
      const bool pads = ball && ball->isHitToBody && !ball->isHitToBat;
      if (drawPercent() < (pads ? kAutoplayLegByePercent : kAutoplayQuickSinglePercent))
        autoplayStealAtUs_ = now + 200'000 + int64_t(drawPercent()) * 10'000;
    }
    const bool steal = autoplayStealAtUs_ >= 0 && now >= autoplayStealAtUs_ && s->insideCrease && !s->inRun();
    if (steal) autoplayStealAtUs_ = -1;
    if ((runDue || steal) && toggleRunButton) {
      s->setCurrentStateTo(BATSMAN_STATES::RUN);
      toggleRunButton = false;
    }
    return;
  }
  if (!toggleRunButton) {
    using ingame::kCancelRun;
    if (ui::Button(kCancelRun.x, kCancelRun.y, kCancelRun.width, kCancelRun.height, ZT_BTN_CANCEL_RUN_NORMAL,
                   ZT_BTN_CANCEL_ACTIVE)) {
      s->setCurrentStateTo(BATSMAN_STATES::CANCEL_RUN);
      toggleRunButton = true;
    }
  } else if (ui::Button(ingame::kTakeRun.x, ingame::kTakeRun.y, ingame::kTakeRun.width, ingame::kTakeRun.height,
                        ZT_BTN_TAKE_RUN_NORMAL, ZT_BTN_TAKE_RUN_ACTIVE)) {
    s->setCurrentStateTo(BATSMAN_STATES::RUN);
    toggleRunButton = false;
  }
}

void InGamecontroller::ExitGround() {
  ui::isBackKeyPressed = false;
  const bool pressed = skip();
  if (!pressed && !ui::TappedOnNothing() && !autoplayDue(double(screenSinceUs_))) return;
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  tell(MATCH_EVENT::CLEAR_BANNER);
  GameManager* gm = front();
  if (gm) {
    gm->selectBatsman = true;
    gm->stopAllCoroutine = true;
    gm->StopAllCoroutines();
  }
  const uint32_t serial = entrySerial_;
  GameStateHandler::SetCurrent_State_TO(BATSMAN_SELECT_SCREEN);
  if (left(serial) && currentState != S::BATSMAN_SELECT_SCREEN) return;
  if (gm && gm->OverChange) record_->CheckGameStatus();
  else inningsStatusIfDone(true);
}

void InGamecontroller::EnteringGroundState() {
  const bool pressed = skip();
  if (!pressed && !backKey() && !ui::TappedOnNothing() && !autoplayDue(double(screenSinceUs_))) return;
  tell(MATCH_EVENT::CLEAR_BANNER);
  GameManager* gm = front();
  if (gm) {
    gm->StopAllCoroutines();
    gm->selectBowler = true;
  }
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  if (Runner* r = Runner::SharedInstance()) r->StartRunner();
  GameStateHandler::SetCurrent_State_TO(BOWLER_SELECT_SCREEN);
  ui::isBackKeyPressed = false;
}

// The umpire's signal (and the announcement over it) gives way to a tap: the signal ends at
// once and its chain goes on (a free hit's own signal follows, as it would).
void InGamecontroller::umpireDecision() {
  Umpire* u = Umpire::SharedInstance();
  if (!u) return;
  // --autoplay taps a second into each signal, as a brisk player does.
  if (ui::TappedOnNothing() || (autoplay && u->signalSeconds() >= kAutoplayDelay)) u->skipSignal();
}

bool InGamecontroller::deliveryLive() const {
  switch (currentState) {
    case S::START_BOWLING:
    case S::READY_TO_PLAY:
    case S::UMPIRE_DECISION:
    case S::BOWLER_RETURN_BACK: return GameStateHandler::currentState == INGAME;
    default: return false;
  }
}

void InGamecontroller::bowlerReturnBack() {
  if (!skip()) return;
  tell(MATCH_EVENT::CLEAR_ALL);
  stopTimedTransitions();
  setCurrentInGameStateTo(S::SHOW_PITCH);
}

void InGamecontroller::bowlerSelectScreen() { ui::isBackKeyPressed = false; }

void InGamecontroller::startBatsMenSelectScreen() { ui::isBackKeyPressed = false; }

void InGamecontroller::battingTutorial() {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_TUTORIAL_BATTING);
  if (skip(ingame::kTutorialSkip) || backKey() || autoplay) {
    ui::isBackKeyPressed = false;
    setTimeScale(1);
    setCurrentInGameStateTo(S::SHOW_PITCH);
  }
}

void InGamecontroller::bowlingTutorial() {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_TUTORIAL_BOWLING);
  if (skip(ingame::kTutorialSkip) || backKey() || autoplay) {
    ui::isBackKeyPressed = false;
    setTimeScale(1);
    setCurrentInGameStateTo(S::SHOW_PITCH);
  }
}

// ---- The ball-by-ball record.

void InGamecontroller::deliveryReleased() {
  trackDelivery();
  closeDelivery();
  MatchRecord& r = *record_;
  OpenDelivery& d = delivery_;
  d = OpenDelivery{};
  d.open = true;
  autoplayStealDrawn_ = false;
  autoplayStealAtUs_ = -1;
  misjudgedRunDrawn_ = quickSingleDrawn_ = false;
  riskyRunAtUs_ = -1;
  d.innings = r.inningChange ? 2 : 1;
  d.over = r.NoOfOversDone;
  d.index = int(r.BallsTypeList.size()) - 1;
  d.ball = 1;
  for (int i = 0; i < d.index; ++i)
    if (r.BallsTypeList[size_t(i)] == BALL_TYPE::GOOD_BALL) ++d.ball;
  d.type = r.BallsTypeList.empty() ? BALL_TYPE::GOOD_BALL : r.BallsTypeList.back();
  // A front-foot no-ball has booked its extra at release; it belongs to this delivery.
  const int booked = d.type == BALL_TYPE::NO_BALL ? 1 : 0;
  d.runs0 = r.CurrentMatchRuns - booked;
  d.extras0 = r.TotalGameExtras - booked;
  d.wickets0 = r.WicketCount;
  d.bowler = r.bowlerId();
  d.striker = r.strikerId();
  d.releasedUs = engine().time.gameMicros();
  d.runUpUs = runUpUs_;
  runUpUs_ = -1;
  lastDeliveryNoBall_ = d.type == BALL_TYPE::NO_BALL;
  trackDelivery();
}

void InGamecontroller::hearBall(const MatchEvent& e) {
  BallSeen& b = ballSeen_;
  switch (e.kind) {
    case MATCH_EVENT::BALL_OFF_BAT:
      b.struck = true;
      b.padded = b.pastRope = false;  // met before its bounce, the last ball's rope is not this one's
      break;
    case MATCH_EVENT::PADDED: b.padded = true; break;
    case MATCH_EVENT::PITCHED: b.pastRope = false; break;
    case MATCH_EVENT::ROPE: b.pastRope = true; break;
    case MATCH_EVENT::FIELDED: b.fielded = true; break;
    case MATCH_EVENT::FIELDER_SET: b.fielded = false; break;
    case MATCH_EVENT::THROWN: b.thrown = true; break;
    case MATCH_EVENT::IN_GLOVES: b.inGloves = true; break;
    case MATCH_EVENT::BALL_DEAD: b.dead = true; break;
    case MATCH_EVENT::BALL_RESET: {  // readied for the next ball; its rope mark stays until it bounces
      const bool rope = b.pastRope;
      b = BallSeen{};
      b.pastRope = rope;
      break;
    }
    case MATCH_EVENT::DECISION_GIVEN: umpireDecision_ = e.decision; break;
    case MATCH_EVENT::RUN_UP: runUpUs_ = engine().time.gameMicros(); break;
    case MATCH_EVENT::GATHERED:
      if (delivery_.open && delivery_.gatheredUs < 0) delivery_.gatheredUs = engine().time.gameMicros();
      break;
    default: break;
  }
}

void InGamecontroller::noteDeliveryChoice(int length, float line, int speed) {
  if (!delivery_.open) return;
  delivery_.length = length;
  delivery_.line = line;
  delivery_.speed = speed;
}

void InGamecontroller::noteStroke(int stroke, bool lofted) {
  if (!delivery_.open || delivery_.stroke >= 0) return;
  delivery_.stroke = stroke;
  delivery_.lofted = lofted;
}

void InGamecontroller::noteRunCalled() {
  if (delivery_.open && delivery_.runCalledUs < 0) delivery_.runCalledUs = engine().time.gameMicros();
}

void InGamecontroller::trackDelivery() {
  OpenDelivery& d = delivery_;
  if (!d.open || !record_) return;
  MatchRecord& r = *record_;
  // Once the innings has moved on, the delivery keeps what it had. The over's list of ball
  // types starts again with the next over; the innings' totals (a catch off the over's last
  // ball is booked after the over has moved on) run on.
  if ((r.inningChange ? 2 : 1) != d.innings) return;
  if (r.NoOfOversDone == d.over && d.index >= 0 && size_t(d.index) < r.BallsTypeList.size())
    d.type = r.BallsTypeList[size_t(d.index)];
  d.extras = r.TotalGameExtras - d.extras0;
  d.runs = r.CurrentMatchRuns - d.runs0 - d.extras;
  const BallSeen& b = ballSeen_;
  d.struck |= b.struck;
  d.body |= b.padded && !b.struck;
  d.rope |= b.pastRope && (b.struck || b.padded);
  d.fielded |= b.fielded;
  d.thrown |= b.thrown;
  d.keeper |= b.inGloves;
  d.dead |= b.dead;
  // The decision that stands, from the umpire's last word (IDLE once he stands down).
  if (umpireDecision_ != UMPIRE_DECISION::IDLE)
    d.signals |= 1u << unsigned(umpireDecision_);
  if (r.WicketCount > d.wickets0 && !d.wicket) {
    d.wicket = true;
    if (const Player_Details* s = r.BatsmanObject()) d.howOut = s->outStatus;
  }
}

namespace {
// The umpire's signals of a delivery, in decision order.
nlohmann::json umpireSignals(uint32_t bits) {
  nlohmann::json out = nlohmann::json::array();
  // Bit i stands for decision value i, as set in trackDelivery. The mask has 32 bits, so the enum
  // must stay within 32 values.
  for (int i = 0; i < enumCount<UMPIRE_DECISION>; ++i)
    if (bits & (1u << unsigned(i))) out.push_back(enumName(UMPIRE_DECISION(i)));
  return out;
}
}  // namespace

void InGamecontroller::closeDelivery() {
  OpenDelivery& d = delivery_;
  if (!d.open) return;
  d.open = false;
  MatchRecord& r = *record_;
  // The innings may have changed since: the sides are read for the delivery's own innings.
  const bool sameInnings = (r.inningChange ? 2 : 1) == d.innings;
  DeliveryRow row;
  static_cast<DeliveryNotes&>(row) = d;
  row.over = d.over + 1;
  row.playerBowled = sameInnings ? !r.isPlayerBatting : r.isPlayerBatting;
  // When the match moved on, in game time, and to what.
  row.endedUs = engine().time.gameMicros();
  row.endedIn = currentState;
  deliveries_.push_back(std::move(row));
  awaitingReady_ = deliveries_.size() - 1;
}

nlohmann::json InGamecontroller::deliveriesJson() {
  nlohmann::json out = nlohmann::json::array();
  auto name = [](std::vector<Player_Details>& side, int id) {
    return id >= 0 && size_t(id) < side.size() ? nlohmann::json(side[size_t(id)].Name) : nlohmann::json(nullptr);
  };
  static constexpr const char* kTypes[] = {"GOOD_BALL", "NO_BALL", "WIDE_BALL"};
  auto seconds = [](int64_t us) { return us < 0 ? nlohmann::json(nullptr) : nlohmann::json(double(us) * 1e-6); };
  for (const DeliveryRow& d : deliveries_) {
    std::vector<Player_Details>& bowl = d.playerBowled ? frontEnd_->PlayerTeam() : frontEnd_->OpponentTeam();
    std::vector<Player_Details>& bat = d.playerBowled ? frontEnd_->OpponentTeam() : frontEnd_->PlayerTeam();
    out.push_back({{"innings", d.innings}, {"over", d.over}, {"ball", d.ball},
                   {"bowler", name(bowl, d.bowler)}, {"striker", name(bat, d.striker)},
                   {"type", kTypes[std::clamp(int(d.type), 0, 2)]}, {"runs", d.runs}, {"extras", d.extras},
                   {"wicket", d.wicket}, {"how_out", d.wicket ? nlohmann::json(d.howOut) : nlohmann::json(nullptr)},
                   {"released", double(d.releasedUs) * 1e-6},
                   {"ended", double(d.endedUs) * 1e-6},
                   {"ended_in", enumName(d.endedIn)},
                   {"fielding", {{"struck", d.struck}, {"body", d.body}, {"rope", d.rope}, {"fielded", d.fielded},
                                 {"thrown", d.thrown}, {"keeper", d.keeper}, {"dead", d.dead}}},
                   {"umpire", umpireSignals(d.signals)},
                   {"player_batting", !d.playerBowled},
                   {"run_up", seconds(d.runUpUs)},
                   {"next_ready", seconds(d.readyUs)},
                   {"length", d.length >= 0 && d.length < enumCount<BALL_LENGTH_TYPES>
                                  ? nlohmann::json(enumName(BALL_LENGTH_TYPES(d.length)))
                                  : nlohmann::json(nullptr)},
                   {"line", d.line},
                   {"speed", d.speed},
                   {"stroke", d.stroke >= 0 && d.stroke < enumCount<BATSMAN_STATES>
                                  ? nlohmann::json(enumName(BATSMAN_STATES(d.stroke)))
                                  : nlohmann::json(nullptr)},
                   {"lofted", d.lofted},
                   {"run_called", seconds(d.runCalledUs)},
                   {"gathered", seconds(d.gatheredUs)}});
  }
  return out;
}
