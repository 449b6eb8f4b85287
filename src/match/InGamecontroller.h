#pragma once
// InGamecontroller: the match scene's controller. It owns the match record, runs the
// in-match state machine (INGAME_STATES: which phase of the match is on) and sets up the
// scene: the ground and sky, the field layouts, the kits, the restart of the players before
// every delivery and the snapshot in the preference store.
//
// When things happen:
// - Start (the scene's first frame): the match settings are read, the ground built, the field
//   found, the record reset, and SHOW_ENTIRE_GROUND_VIEW entered. Scene data that is missing
//   or broken (no layouts, a layout short of spots, no fielders, a bad ground) is logged and
//   the match is left for the main menu, with coins and standing untouched.
// - UpdateState, once per GUI pass while the front end shows INGAME (from GameManager's InGame
//   handler): the store flushed, the current state's handler, the time-scale repair, then the
//   HUD, the batting controls, the banner and the effect.
// - setCurrentInGameStateTo, from this controller, the front end, the line-up screens, the
//   umpire and the actors: the state's entry actions run at once, nested when an entry sets
//   another state. An entry whose state has been left meanwhile stops there, so a finished
//   state can not act twice (the first innings ends once).
// - Timed transitions (setCurrentInGameStateAfter) count game time and are cancelled by
//   stopCoroutine / stopTimedTransitions.
// - OnDestroy: the full snapshot, while this is still the match's controller; OnApplicationQuit
//   writes it first, so the store committed at a quit (and the exit dump) already hold it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/Hud.h"
#include "match/MatchEvents.h"
#include "platform/ActorStateMachine.h"
#include "platform/Component.h"
#include "platform/World.h"
#include "rules/InGameStates.h"
#include "rules/MatchRecord.h"

class GameFrontEnd;
class Fielder;
class BatsmanScript;

namespace crease {
class GameObject;
class Texture;
}  // namespace crease

// The names of the states in value order, as the machine's rows are named.
inline constexpr auto kInGameStateNameList = enumNames<INGAME_STATES, enumCount<INGAME_STATES>>();

class InGamecontroller : public crease::Component {
 public:
  static InGamecontroller* SharedInstance() { return crease::SharedInstance<InGamecontroller>::get(); }
  using Machine = crease::ActorStateMachine<InGamecontroller, INGAME_STATES, enumCount<INGAME_STATES>>;

  // The computer plays the player's side too and passes every screen that waits for a tap
  // after about a second of game time (--autoplay). Class-wide: the screens read it.
  static inline bool autoplay = false;
  // With autoplay, the player's own innings batted by hand all the same (--own-batting): a
  // script's swipes and run presses, the rest of the match autoplayed.
  static inline bool ownBatting = false;
  static bool autoplayBats() { return autoplay && !ownBatting; }
  static constexpr float kAutoplayDelay = 1.0f;
  // With the setting on, the pitch view starts the next ball by itself after this long.
  static constexpr float kNextBallByItselfSeconds = 1.5f;

  InGamecontroller();
  ~InGamecontroller() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The teardown's snapshot at a quit, before the exit dump and the last commit.
  void OnApplicationQuit() override;

  MatchRecord& record() { return *record_; }
  const MatchRecord& record() const { return *record_; }
  GameFrontEnd& frontEnd() { return *frontEnd_; }

  // ---- The state machine.
  void setCurrentInGameStateTo(INGAME_STATES state);
  // stopCoroutine = false, then after `sec` seconds of game time, unless stopCoroutine was set
  // meanwhile, setCurrentInGameStateTo(state).
  void setCurrentInGameStateAfter(INGAME_STATES state, float sec);
  // stopCoroutine = true and every pending timed transition dropped.
  void stopTimedTransitions();
  // The per-pass driver.
  void UpdateState();
  INGAME_STATES currentState = INGAME_STATES::NONE;
  Machine machine;

  // ---- Set-up and the players.
  void resetGameStartVariables();
  void setTeamTextures();
  void ActivateBatsMen();
  // A player's own skin tone, hair and hair style, from his side's looks on the model, and his
  // name and number on his back; player is his place in the squad.
  void dressPlayer(crease::GameObject* root, int team, int player);
  // Everyone on the field dressed as the player he is: the batsmen and the bowler the match's
  // own, the keeper one of the side who does not bowl, the fielders the rest.
  void dressPlayers();
  // The scene for the new batting side at the change of innings (the rules' dressForNewInnings).
  void dressForNewInnings();
  void spawnFielders();
  void resetPlayers();
  void SaveIngameMatchPrefs();
  // The fielder nearest the ball chases it (run by the ball every physics step).
  void ActivateNearFielder();
  // The time scale back to 1 when the front end recorded 1 but the engine holds 0.
  void repairTimeScale();

  // Notes for the ball-by-ball record of the delivery under way (nothing between deliveries):
  // what the bowler chose as he let go, the striker's stroke (a BATSMAN_STATES value), the
  // first run called.
  void noteDeliveryChoice(int length, float line, int speed);
  void noteStroke(int stroke, bool lofted);
  void noteRunCalled();

  // ---- Fields under the game's names.
  bool stopCoroutine = false;
  bool showPlayerSelectScreenAtStart = true;
  bool isDisplayHud = false;
  bool showBowlingTutorial = false;
  bool showBattingtutorial = false;
  bool playerWinToss = false;
  bool opponentSelectToBat = false;
  int waittoTap = 0;
  bool isEnableFieldingSelection = false;
  bool showSideSelectionBtn = false;
  bool takeRunDecision = false;
  // --autoplay's quick single the moment the ball is played, drawn once a delivery: off the
  // pads (a leg bye) about every other time, off the bat now and then.
  static constexpr int kAutoplayLegByePercent = 50;
  static constexpr int kAutoplayQuickSinglePercent = 8;
  bool autoplayStealDrawn_ = false;
  int64_t autoplayStealAtUs_ = -1;  // game time of a drawn quick single, -1 for none
  // The computer's runs are not all safe: after a run it now and then turns for another with
  // the ball already picked up (a misjudged run), and at hard it sets off for a quick single
  // to a ring fielder a moment after playing the ball. A good throw can run it out. Each is
  // drawn at most once a delivery.
  // Rare on purpose: the computer runs slowly, so nearly every one of them is a run out.
  static constexpr int kMisjudgedRunPercent = 1;
  static constexpr int kComputerQuickSinglePercent = 1;  // hard only
  bool misjudgedRunDrawn_ = false;
  bool quickSingleDrawn_ = false;
  int64_t riskyRunAtUs_ = -1;  // game time the drawn risky run starts, -1 for none
  bool computerRiskyRunDue(const BatsmanScript& s);
  bool isLaftShot = false;
  bool isLaftButtonClicked = false;
  bool showLaftButton = false;
  bool toggleRunButton = false;
  bool AIRunDecision = false;
  bool isLeftSideBowler = false;
  bool isSelectPowerUp = false;
  bool isTournament = false;

  int FieldingIndex = 0;
  int FielderIndexPrev = -1;
  std::vector<crease::Ref<crease::GameObject>> FieldingPositions;  // the 20 layouts, by number
  std::vector<crease::Ref<Fielder>> Fielders;
  static constexpr std::array<std::string_view, 10> FieldingType = {
      "Normal 1", "Normal 2", "Normal 3", "Open 1", "Open 2", "Open 3", "Open 4", "Defend 1", "Defend 2", "Defend 3"};
  static constexpr std::array<std::string_view, 8> CountryNames = {"IND", "PAK", "SA", "SL", "NZ", "ENG", "AUS", "BAN"};
  static constexpr int kLayoutCount = 20;

  int GroundIndex = 0;

  // What the scene assembly gives the match of the scene data: the ground list (empty when
  // the data is missing), the stadium of a ground and the sky of a ground index.
  struct SceneServices {
    std::vector<std::string> grounds;
    std::function<crease::GameObject*(const std::string& ground)> buildStadium;
    std::function<bool(int groundIndex)> applySky;
    // Models the match cannot be played with, each with what is wrong ("file (item)").
    std::vector<std::string> unusable;
  };
  SceneServices scene;
  // The ground's name, or empty for an index outside the list.
  std::string groundName() const;
  crease::Ref<crease::GameObject> stumps;  // the batsman's stumps in the scene
  crease::Ref<crease::GameObject> TossUmpireObject, TossPlayerCaptain, TossOpponentCaptain;

  // The kits: each side's kit and props pictures, as the last setTeamTextures found them.
  std::shared_ptr<crease::Texture> playerKit, playerProps, opponentKit, opponentProps;
  std::shared_ptr<crease::Texture> playerNames, opponentNames;  // the names and numbers on their backs

  // The last delivery was a front-foot no-ball whose signal is due back in the pitch view.
  bool frontFootNoBallDue() const;
  // The batsman's stumps stood up again (each delivery, a not-out appeal); placed from their
  // template the first time.
  void renewStumps();

  // Random draws 0..99 (the toss, the bowling side); the engine's source unless a test sets one.
  std::function<int()> draw;
  int drawPercent();

  // Seconds of game time the current screen has waited for a tap (autoplay passes it).
  bool autoplayDue(double sinceUs) const;
  // A ball is under way on screen, from the run-up until the next pitch view: no advert opens
  // over it (one asked for waits until the ball is dead). A paused match is not live.
  bool deliveryLive() const;

  // ---- HUD (Hud.cpp), from the per-pass driver while isDisplayHud is set.
  // The loft's charge: once per delivery in which the toggle is turned on, 100 coins when the
  // balance holds them (nothing otherwise).
  void DisplayCoins();
  // The HUD in its order (match/Hud.h).
  void DisplayHUD();
  // The owned power-ups of the side the player plays, right to left; a press counts only while
  // isSelectPowerUp (the bowler's first run-up step to his delivery stride), one per delivery.
  void displayStorePowersBtn();
  // The power's flag for this delivery (when the store has it unlocked), then used up.
  void enableStorePower(int storeId);
  // ingame.hud of the state dump.
  void dumpHud(nlohmann::json& out) const;

 private:
  // The machine's rows, one per state in value order.
  static const Machine::Table& rows();

  // What the record notes of one delivery, open or closed.
  struct DeliveryNotes {
    int innings = 1, over = 0, ball = 0;
    int bowler = -1, striker = -1;
    BALL_TYPE type = BALL_TYPE::GOOD_BALL;
    int runs = 0, extras = 0;
    bool wicket = false;
    std::string howOut;
    int64_t releasedUs = 0;  // game time of the release, for a delivery's length in the record
    int64_t runUpUs = -1;    // game time the bowler set off, -1 when no run-up was seen
    // What the bowler chose (the length class, the cursor's line across the pitch, the speed)
    // and what the batsmen did with it: the stroke entered, the first run called, and when a
    // fielder or the keeper first had the ball; -1 for never.
    int length = -1, speed = 0;
    float line = 0;
    int stroke = -1;  // a BATSMAN_STATES value, -1 for none
    bool lofted = false;
    int64_t runCalledUs = -1, gatheredUs = -1;
    // What became of the ball, as told by the match's events and noted pass by pass: off the
    // bat, off his body, over the rope, in a fielder's hands, thrown in, in the keeper's gloves,
    // dead in a fielder's hands with the batsmen home (the delivery over before the throw lands).
    bool struck = false, body = false, rope = false, fielded = false, thrown = false, keeper = false, dead = false;
    uint32_t signals = 0;  // the umpire's decisions seen, one bit each
  };
  // One delivery of the ball-by-ball record, from its release until the next one (`over`
  // counted from 0 here).
  struct OpenDelivery : DeliveryNotes {
    bool open = false;
    int index = 0;
    int runs0 = 0, extras0 = 0, wickets0 = 0;
  };
  // Where the ball stands, as its events tell it: the record never reads the ball itself.
  struct BallSeen {
    bool struck = false, padded = false, pastRope = false, fielded = false, thrown = false, inGloves = false,
         dead = false;
  };
  void hearBall(const MatchEvent& e);
  UMPIRE_DECISION umpireDecision_ = UMPIRE_DECISION::IDLE;  // what the umpire last gave
  int64_t runUpUs_ = -1;  // game time the bowler last set off
  // A delivery of the record as it closed (`over` counted from 1): plain values, so the
  // delivery's end does not allocate (the rows are reserved with the scene); JSON only when the
  // record is read.
  struct DeliveryRow : DeliveryNotes {
    bool playerBowled = false;  // whose side the bowler and the striker are read from
    int64_t endedUs = 0;
    int64_t readyUs = -1;  // the pitch view of the next ball opened (-1 until then, and for an innings' last)
    INGAME_STATES endedIn = INGAME_STATES::NONE;
  };
  void deliveryReleased();
  void trackDelivery();
  void closeDelivery();
  // The ball-by-ball record as the dump and the played match give it.
  nlohmann::json deliveriesJson();
  // The decided match, whole, into the front end's record of played matches (PlayedMatch.cpp).
  void logPlayedMatch();

  // Entry actions, by state. Each returns early once the machine has left its state.
  void enter(INGAME_STATES state);
  void enterGroundView();
  void enterShowPitch();
  void enterTossScreen();
  void enterTossResult();
  void enterSetGamePlay();
  void enterSetSpinDir();
  void enterStartBowling();
  void enterUmpireDecision();
  void enterBatsmanExitGround();
  void enterBatsmanEnteringGround();
  void enterBowlerReturnBack();
  void enterStartBatsmanSelectScreen();
  void enterInningEnd();
  void enterMatchEnd();
  void enterTutorial(bool batting);
  // True once the machine has moved on from the entry that took `serial`.
  bool left(uint32_t serial) const { return serial != entrySerial_; }

  // Per-pass handlers.
  void SaveData_GameModeState() {}
  void showEntireGroundView();
  void showPitch();
  void TossScreen();
  void TossResult();
  void setGamePlay();
  void setBallCursor();
  void setBowlingSpeed();
  void setSpinDirection();
  void readyToPlay();
  void umpireDecision();
  void startBowling();
  void ExitGround();
  void EnteringGroundState();
  void bowlerReturnBack();
  void bowlerSelectScreen();
  void batsmanSelectScreen() {}
  void startBatsMenSelectScreen();
  void inningEnd() {}
  void matchEnd() {}
  void battingTutorial();
  void bowlingTutorial();

  // Scene start.
  bool buildScene();
  void leaveBrokenMatch(const std::string& why);
  void crowdMusic();
  // A match moment told by the match itself.
  void tell(MATCH_EVENT kind) { MatchEvents::raise(kind, &gameObject()); }
  void inningsStatusIfDone(bool clearMatchEnd);
  void dressObject(crease::GameObject* root, const std::shared_ptr<crease::Texture>& kit,
                   const std::shared_ptr<crease::Texture>& props, const std::shared_ptr<crease::Texture>& helmet,
                   const std::shared_ptr<crease::Texture>& names = nullptr);
  void installDump();
  nlohmann::json currentInningsCard();
  void readTutorialFlags();

  std::unique_ptr<GameFrontEnd> frontEnd_;
  std::unique_ptr<MatchRecord> record_;
  crease::DumpSection dump_;
  uint32_t entrySerial_ = 0;  // bumped by every state change: an entry stops once it is stale
  bool broken_ = false;       // the scene could not be built: the match is being left
  bool lastDeliveryNoBall_ = false;
  int64_t screenSinceUs_ = 0;  // when the current state was entered (autoplay's wait)
  int64_t matchStartUs_ = 0;   // real time of the scene's start (the match's length in the record)
  size_t awaitingReady_ = SIZE_MAX;  // the record's row whose next pitch view has not opened yet
  OpenDelivery delivery_;
  BallSeen ballSeen_;
  hud::Texts hudTexts_;
  std::vector<DeliveryRow> deliveries_;
  nlohmann::json scorecard_ = nlohmann::json::array({nullptr, nullptr});
};
