#pragma once
// The front-end controller: one persistent object from the first scene to the end of the
// run. It owns the screens' handlers, the delayed screen changes and the time scale the
// front end sets; the profile, catalogues and standing join it as the front end grows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameState.h"
#include "frontend/StoreCatalogue.h"
#include "gui/ImageType.h"
#include "rules/PlayerDetails.h"
#include "platform/DumpSection.h"
#include "platform/OwnedHook.h"
#include "platform/World.h"

class LineUpMatch;
struct LineUpView;

class GameManager : public crease::Component {
 public:
  static GameManager* SharedInstance() { return crease::SharedInstance<GameManager>::get(); }
  // The instance that survives scene loads (a second copy destroys itself).
  static crease::Ref<GameManager> current;

  // Creation: multi-touch off, survive or step aside for the surviving copy, keep awake.
  void Awake() override;
  // Start-up, once per run: registers the screens and shows the main menu.
  void Start() override;
  void OnDestroy() override;

  // Sets the engine's time scale and remembers it; 0 freezes game time and delayed changes.
  void setTimeScale(float Value);
  // Clears stopAllCoroutine and changes the screen after `sec` seconds of game time.
  void setGameStateAfter(GAME_STATE state, float sec);
  // A delayed screen change, without clearing stopAllCoroutine.
  void StateDelay(GAME_STATE state, float sec);
  // Cancels every pending delayed change of the front end.
  void StopAllCoroutines();
  // Resets the (never moving) settings panel; run on every screen change.
  void setSettingParameters();

  // --autoplay between matches: every screen on the player's way through a tournament is
  // passed for him once it has been up kAutoplayDelay seconds of real time (the daily bonus
  // claimed, the tournament entered with the team shown, the standing continued, the match
  // launched with the overs and difficulty as they stand, the result skipped, the
  // not-qualified message closed), and the run quits at the next main menu once the
  // tournament is over. Class-wide, like the match's switch.
  static inline bool autoplay = false;
  static constexpr double kAutoplayDelay = 1.0;
  // True when autoplay presses the current screen's way on in this pass; each press starts
  // the wait again, so a popup over the same screen waits too. Never under an advert.
  bool autoplayPress();
  // The autoplayed tournament has ended (after the final or the not-qualified message).
  bool autoplayTournamentOver = false;

  // Fields the screens and the match read, under their own names.
  float TimeScale = 1;
  bool isLoading = false;
  bool stopAllCoroutine = false;
  bool selectBatsman = true;
  bool selectBowler = true;
  float setX = -723;
  int moveOut = -1;

  // The coin balance. The store's "TotalCoinsEarned" is its only copy, read here and nowhere
  // else; it changes only through updateTotalcoinsEarned (rewards) and chargeCoins (purchases).
  static int TotalCoinsEarned();
  // A purchase: when the balance holds `price` (0 or more), takes it, runs `bought` (which
  // records what was bought) and commits both at once, returning true; when it is short,
  // returns false with nothing changed or committed.
  static bool chargeCoins(int price, const std::function<void()>& bought);

  // Profile and settings, loaded at start-up and kept in step with their keys.
  int controlCount = 0;       // 0 swipe, 1 tap buttons
  bool isButtonMode = false;
  int soundCount = 1;
  int commentraryCount = 1;
  int replayCount = 1;  // 1: boundaries and wickets are replayed before the next ball
  // The next ball comes by itself a moment after the pitch view opens ("autoNextBall" 1), or
  // waits for the player's tap (0, the default).
  bool autoNextBall = false;
  int cameraCount = 0;
  int Total_Coins = 0, Total_Runs = 0, Match_Runs = 0, Total_PowerUp = 0;
  crease::vec4 NewMenuCoinColor{1, 0.8666667f, 0.13333334f, 1};
  bool isFunMode = false;
  bool isPlayingWeekly_Tournament = false;
  bool Help_batting_Tab = true;
  std::string DataPrefix;

  // The two links of the main menu: settings of the controller, never taken from input.
  std::string moreGamesUrl = "https://crease.example.org/more-games";
  std::string socialPageUrl = "https://crease.example.org/community";

  // Match set-up.
  int playerTeamIndex = 3, opponentTeamIndex = 4;
  std::vector<Player_Details> PlayerTeam, OpponentTeam;
  int BatsManIndex = 2, RunnerIndex = 0, BowlerIndex = 0;
  bool OverChange = false;
  bool selectOpener = true;
  int OverLimit = 2;

  // The line-up and scorecard screens (frontend/LineUpScreens.h).
  int y = 147;  // the top of the first row
  int BatsMan_Selected_plate_y = 147, Runner_Selected_plate_y = 177, Bowler_Selected_plate_y = 147;
  std::vector<int> Player_Available;  // scratch: the ids a pick may fall on
  bool battingScoreBoard = true;      // the scorecard shows its batting tab
  // The scorecard's copies of both sides, and the innings-end rankings: from the screen's
  // first pass until it is left.
  std::vector<Player_Details> TempBattingTeam, TempBowlingTeam;
  std::vector<Player_Details> playerSortedBattingTeamList, playerSortedBowlingTeamList;
  // The match as the screens reach it (the match scene's, unless a test sets its own), and
  // what the current visit shows.
  std::shared_ptr<LineUpMatch> lineUpMatch;
  std::shared_ptr<LineUpView> lineUpView;

  // The outcome of the last match, as the match decided it (the result screen reads it).
  bool isMatchDraw = false, isPlayerTeamWin = false, isPlayerBatting = false;
  bool isBattingOnly = false, isBowlingOnly = false, isBattingBowling = true;
  int CurrentMatchRuns = 0, TargetRuns = 0, WicketCount = 0, CurrentCoinsEarned = 0;

  // Tournament standing (the tournament screens use it).
  int TournamentplayerTeamIndex = 0, playerTournamentRoundIndex = 0, playerTournamentWinCount = 0;
  bool isPlayerInGroupA = true;
  bool isPlayingTournament = false;
  std::array<std::array<int, 4>, 4> GroupTable{};
  // The runs and balls behind each group position's net run rate (GROUP_RUN_RATE columns).
  std::array<std::array<int, 4>, 4> GroupRunRate{};
  // The decided match's balls, for the table: the first innings' and the chase's.
  int firstInningsBalls = 0, chaseBalls = 0;

  // Daily bonus.
  static constexpr std::array<const char*, 7> Days = {"DAY 1", "DAY 2", "DAY 3", "DAY 4", "DAY 5", "DAY 6", "DAY 7"};
  static constexpr std::array<int, 7> DailyCoins = {200, 400, 600, 800, 1000, 1200, 1400};
  int64_t timerValue = 24 * 60 * 60;     // one bonus period, in seconds: a setting
  int64_t unbiasedTimerEndTimestamp = 0; // the end of the current period, epoch seconds

  // Start-up initialisation of the profile and catalogues.
  void setGameData();
  // Adds a reward to the balance and commits it.
  void updateTotalcoinsEarned(int coinsEarned);
  void SaveInGameData();
  void SaveData();
  // The save that precedes every scene change.
  void OnApplicationKill();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Saves and loads a scene (the match: "InGame").
  void LoadLevel(const std::string& LevelName);

  // The daily bonus.
  int64_t ReadTimestamp(const std::string& key, int64_t defaultValue);
  void WriteTimestamp(const std::string& key, int64_t time);
  void CheckTimeDuration();
  void ClaimDailyBonus();

  // The screens. Each draws its screen for one GUI pass; those of later screens are empty
  // until they are built.
  void DailyBonus();
  void PrivacyPolicy();
  void Loading();
  void MainMenu();
  void AboutUs();
  void help();
  void InGame();
  void PauseMenu();
  void ScoreBoard();
  void store();
  void SelectTeamTour();
  void GroupsPointTable();
  void GameDecision();
  // What the result screen shows of the last match: its picture, and its margin line (empty
  // when none is drawn: a tie, or the final).
  IMAGE_TYPE resultPicture() const;
  std::string resultMargin() const;
  void InningsEnd();
  void Pause_Main_Menu();
  void StartBatsmanSelectScreen();
  void BatsmanSelectScreen();
  void BowlerSelectScreen();
  void PopUp_Confirmation();
  void PopUP_Success();
  void Tour_Teams_Match();
  void settings();
  void SelectTeam();
  void OtherSelectionGameMode();
  void Playmode();

  // The match's part of a delayed change to a line-up screen (its line-up states). It carries
  // the object that installed it and is dropped when that object goes (platform/OwnedHook.h).
  crease::OwnedHook<void(GAME_STATE)> onLineupDue;
  // The match, while one runs: its HUD is up, and its per-pass driver (the INGAME handler).
  crease::OwnedHook<bool()> matchHudShown;
  crease::OwnedHook<void()> matchPass;

  // Tournament (Tournament.cpp). The standing beyond the fields above.
  int playerTeamGroupIndex = 0, TournamentOppenentTeamIndex = 0, opponentTeamGroupindex = 0;
  int otherGroupTeam_1 = 0, otherGroupTeam_2 = 0;
  bool Tournament_PopUp_Flag = false, TournamentLoseFlag = false;
  int TourGroundIndex = 0;
  int OverIndex = 0, DifficultyIndex = 0;
  static constexpr std::array<int, 4> overs = {3, 5, 10, 20};
  static constexpr std::array<int, 4> OversLimit = {1, 2, 3, 4};
  // The tournament's draws, uniform in [0, 100); the engine's random source when empty.
  // Tests set a recorded sequence.
  crease::OwnedHook<int()> tournamentDraw;

  void setTournamentParameters();
  int GetTournamentOpponentTeam(const std::string& Player);
  void selectFromPart1();
  void selectFromPart2();
  void SelectFromFinalPart1();
  void selectFromFinalPart2();
  void resetTournament();
  void setJumpToSemiFinal_From_Menu();
  void setJumpToSemiFinal_from_MatchEnd();
  void updateTournamentRoundIndex();
  void updateTournamentWinCount();
  void setGroupTablePoints();
  void ResetGroupsPointTable();
  void saveGroupTable();
  void getGroupTableData();
  // The main menu's tournament button: the team choice, or the question whether to go on.
  void EnterTournament();
  // A decided tournament match counts at once, in the decision's own commit: the win count,
  // the points table and the round, or the end of the tournament. The result screen's skip
  // then only leads on to where the standing points.
  void TournamentMatchDecided();
  void TournamentProgression();
  enum class TournamentNext { NONE, POINTS_TABLE, NEXT_MATCH, NOT_QUALIFIED, OVER };
  TournamentNext tournamentNext = TournamentNext::NONE;
  // The round the shown result was played in, and the standing it was played for, taken
  // before the decision moved the standing on (the result screen and the played match's
  // record read them).
  int resultRound = 0;
  nlohmann::json standingPlayedFor;
  void Tournament_PopUp();
  void Tournament_Lose_PopUp();

  // Store screen state and the premium items (Store.cpp).
  bool Store_PremiumPurchase = true, Store_Batting_Tab = false, Store_Bowling_Tab = false;
  storecat::STORE currentSelectedStore = SPRING_BAT;
  bool store_popup_success = false, store_popup_insufficient_coins = false;
  bool isPowerUp_PlayerWinToss_ReadyToUse = false, isPowerUp_AddTenRuns_Ready = false;
  bool isPowerUp_AddOneOver_Ready = false, isPowerUp_AddOnePlayerToBat_Ready = false;

  void PurchasePowerUp(int i);
  // Row 1 to 4 of the premium tab.
  void PurchasePremium(int row);
  void PopUp_Insufficient_Coins();
  void ClearStorePopups();

  // Adds the store object. Run once by the surviving controller's Awake.
  void addStore();
  // The toolkit's and the frame loop's way to this controller (gui/FrontEndHooks.h).
  void installFrontEndHooks();

 private:
  void RegisterScreens();
  // The dump's "tournament" and "store" sections (Tournament.cpp).
  void dumpTournament(nlohmann::json& root);
  void dumpStore(nlohmann::json& root);
  crease::DumpSection dump_;
  void readDailyBonusEnd();
  void writePointsTable();
  void loadPointsTable();
  void StateDelayDue(GAME_STATE state);
  bool surviving_ = false;
  uint64_t autoplaySeenChanges_ = ~uint64_t(0);
  int64_t autoplaySinceUs_ = 0;
  uint64_t resultSoundShownAt_ = UINT64_MAX;  // the state change whose result screen sounded
};
