// MatchRecord: the score of the innings in progress and the rules that turn the events of a
// delivery into score changes, over ends, the change of innings and the result. It is the
// match record of the in-match controller (InGamecontroller owns one), kept free of the
// scene so the rules can be driven and proven on their own.
//
// Actors report events by calling the operations below; the record changes its counters and
// the line-up figures, writes the keys that belong to the event, and reaches the front end
// and the state machine only through MatchFrontEnd. All calls come from the game thread, in
// the order the events happen.
//
// Who is at the crease and who bowls is held here as PlayerIds into the two line-ups (no
// pointers: a line-up is a vector). The striker actor's running count and flags and the
// bowler's figure at the start of his over are held here too, so the rules and the actors
// share one copy of each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/BallType.h"
#include "rules/FrontEndLink.h"
#include "rules/PlayerDetails.h"

namespace crease {
class Prefs;
}

class MatchRecord {
 public:
  static constexpr int kBallsPerOver = 6;
  static constexpr int kAllOutWickets = 10;  // the innings ends when WicketCount exceeds 9

  MatchRecord(MatchFrontEnd& frontEnd, crease::Prefs& prefs);
  MatchRecord(const MatchRecord&) = delete;
  MatchRecord& operator=(const MatchRecord&) = delete;

  // ---- Match settings, read from the store at scene start.

  // DataPrefix, then the format flags, isPlayerBatting, TotalOversToPlay and GroundIndex from
  // their prefixed keys, and the difficulty. A number of overs below 1 is logged and read as 3.
  // Read once: play reads the settings from here, never from the store.
  void loadMatchSettings();
  // TotalWicketCount, and TournamentWicketCount in a tournament.
  void loadWicketTotals();

  // ---- Premium items: bought once in the store (their keys stay 1), they act in every match
  // started after the purchase. Read with the match settings; a player without them plays the
  // plain match.
  struct Premium {
    bool winToss = false;     // "PLAYER_WIN_TOSS": the player wins every toss
    bool tenRuns = false;     // "ADD_TEN_RUNS": ten extras to start each innings the player bats
    bool oneOver = false;     // "ADD_ONE_OVER": one more over in each innings the player bats
    bool oneWicket = false;   // "ADD_ONE_PLAYER_BAT": one more wicket before his innings ends
    bool any() const { return winToss || tenRuns || oneOver || oneWicket; }
  } premium;
  static constexpr int kPremiumRuns = 10;
  void loadPremium();
  // The overs and the wickets that end this innings: one more of each in the player's innings
  // with the premium item bought.
  int inningsOvers() const;
  int allOutWickets() const;
  bool allOut() const { return WicketCount >= allOutWickets() || noBatsmanLeft_; }
  // The striker is out and nobody is left to come in, short of the wickets that end the
  // innings (a batsman sent off whose wicket was not booked): the innings ends all the same.
  void noBatsmanLeftToComeIn();

  // Match start: the players released, the striker not out, every counter 0, the outcome
  // copied to the front end, the front end's button mode refreshed. The in-match controller
  // sets its own showPlayerSelectScreenAtStart beside it.
  void resetGameStartVariables();

  // ---- Who plays. Ids are positions in the batting and bowling sides' lists.

  // The chosen batsmen come in (the new one after a wicket, or both openers): the striker
  // not out, both marked "Not out" and no longer available. runnerId -1 keeps the
  // non-striker (a new batsman after a wicket). A pending strike change is not applied here;
  // the striker actor applies it with StrikeChange().
  void installBatsmen(int strikerId, int runnerId = -1);
  // The batsmen swap roles before the next delivery (after odd runs, at an over end).
  void StrikeChange();
  // The start of an over: this bowler is set and the over's opening figures are taken.
  void startOver(int bowlerId);
  // The bowler, striker and non-striker records let go (innings change, match start).
  void releasePlayers();

  std::vector<Player_Details>& battingSide();
  std::vector<Player_Details>& bowlingSide();
  Player_Details* BatsmanObject();  // nullptr while none is set
  Player_Details* RunnerObject();
  Player_Details* BowlerObject();
  bool bowlerSet() const { return bowlerId_ >= 0; }
  int strikerId() const { return strikerId_; }
  int runnerId() const { return runnerId_; }
  int bowlerId() const { return bowlerId_; }

  // ---- Events of a delivery, in the order they can happen.

  // The bowler starts his run-up: a free hit now being bowled ends at the next pitch view.
  void bowlerStartsRun();
  // The ball leaves the hand. A front-foot no-ball (isNoBall) that is not already a height
  // no-ball is booked with its extra run and the snapshot is saved; anything else is booked
  // as a GOOD_BALL, which the umpire may re-book.
  void deliveryReleased(bool isNoBall, bool ShoulderNoBall);
  // Told after every release is booked (the ball-by-ball record of the match).
  std::function<void()> onDeliveryReleased;
  // The delivered ball first touches anything: the striker has faced it.
  void ballFirstTouched();
  // A wide, a no-ball, or the free-hit signal after a decision on a no-ball gives the faced
  // delivery back (never below 0).
  void takeBackFacedDelivery();
  // A run completed by the batsmen. The crease decides whether it counts (the ball not over
  // the boundary, the striker not out); the record adds it.
  void RunComplete();
  // The umpire's FOUR or SIX: the runs run on this ball are replaced by the boundary.
  void boundary(int runs);
  // The umpire's WIDE: the delivery is re-booked as a wide with one extra, plus one more if
  // it was also a front-foot no-ball (whose flag is then cleared). Gives the faced ball back.
  void wideBall(bool& isNoBall);
  // The umpire's NO_BALL signal. A height no-ball re-books the delivery and adds its extra
  // here (a front-foot one was added at release). The striker is "Not out" and the faced
  // ball given back. True when a free hit follows (front-foot no-balls only).
  bool noBallSignal(bool ShoulderNoBall);
  // The umpire's FREE_HIT signal: the next delivery is a free hit.
  void freeHitSignal();
  // Entering the pitch view: the free hit that has been bowled is over.
  void endFreeHitIfBowled();

  // Dismissals, as given by the umpire's side. Each marks the batsman out, counts the
  // wicket and stores the out flag; the umpire then signals OUT. One wicket per delivery:
  // a second booking before the next release is refused with a log line.
  void bowled();
  void caught();
  // The keeper broke the wicket at his end. When the striker is not the one heading for it
  // (strikerAtKeeperEnd false) the strike changes first, so the striker's record is always
  // the dismissed one. False when refused: nobody is out and nothing changed.
  bool runOut(bool strikerAtKeeperEnd);
  // A wicket has been booked since the last release: a later one is refused.
  bool wicketFellThisDelivery() const { return wicketThisDelivery_; }
  // Bowled wickets taken by the player's bowlers, stored and counted (player bowling only).
  void updateTournamentWicketCount();
  void updateTotalWicketCount();

  // ---- The controller's rules.

  // The over check: recounts the over from BallsTypeList, ends it at the sixth legal
  // delivery (bowler figures, maiden, strike, bowler selection, innings status, advert) and
  // updates RunRate. Runs only while a bowler is set.
  void setOverDetails();
  // runsRequireToWin and ballsRemaining, for the pitch view.
  void CalculateRequiredRunRate();
  // The change of innings, when the innings-end card is left.
  void SetInningEndVariables();
  // Ends the first innings or decides the match when its end has come.
  void CheckGameStatus();
  // Decides the match once (MatchEnd guards a second decision) and opens the result.
  void CheckGameDecision();
  // Credits the coins of a win by difficulty and run rate.
  void calculateCoinsEarned();

  // The key that records an out striker: prefixed "isBatsManOutSET" when "GroupNormal" is 1,
  // else the weekly key "WisBatsManOutSET".
  std::string batsManOutKey() const;

  MatchFrontEnd& frontEnd() { return frontEnd_; }
  crease::Prefs& prefs() { return prefs_; }
  const crease::Prefs& prefs() const { return prefs_; }

  // ---- The record, under the game's names.

  bool isBattingBowling = false;  // both sides bat once: the format the front end starts
  bool isBattingOnly = false;
  bool isBowlingOnly = false;
  bool isPlayerBatting = false;   // the player's side bats in this innings
  int TotalOversToPlay = 0;
  int GroundIndex = 0;            // the ground of this match
  int Difficulty = 0;             // the computer's skill: 0 easy, 1 medium, 2 hard
  int NoOfOversDone = 0;
  int goodBallCnt = 0;            // legal deliveries of the over, as last recounted
  int NoOfBallsThrown = 0;        // deliveries of the over, legal or not
  std::vector<BALL_TYPE> BallsTypeList;  // this over's deliveries in bowling order
  int OverExtras = 0;
  int TotalGameExtras = 0;
  int CurrentMatchRuns = 0;
  int WicketCount = 0;
  int TargetRuns = 0;             // 0 in the first innings
  int RunsAtStartOfOver = 0;
  float RunRate = 0;
  int runsRequireToWin = 0;
  int ballsRemaining = 0;
  bool inningChange = false;      // the second innings is on
  bool MatchEnd = false;
  bool isFreeHit = false;
  bool isResetFreeHitFlag = false;
  bool isPlayerTeamWin = false;
  bool isMatchDraw = false;
  int CurrentCoinsEarned = 0;
  int TournamentWicketCount = 0;
  int TotalWicketCount = 0;
  std::string DataPrefix;         // the active match prefix, read once at scene start

  // Store power-ups, each for one delivery.
  bool use_Power_SpringBat = false;
  bool use_Power_VampireBatsMan = false;
  bool use_Power_BatMadUmpire = false;
  bool use_Power_FireBall = false;
  bool use_Power_SpeedBall = false;
  bool use_Power_BallMadUmpire = false;
  void switchOffPowerUps();

  // The striker actor's: runs completed on this delivery, the pending swap of roles, out.
  int RunningRuns = 0;
  bool isStrikeChanged = false;
  bool isBatsManOut = false;
  // The bowler's conceded runs when his over began.
  int bowlerRunsAtStartOfOver = 0;

 private:
  MatchOutcome outcome() const;
  void clearInningsCounters();
  Player_Details* find(std::vector<Player_Details>& side, int id, const char* role);
  int checkedId(std::vector<Player_Details>& side, int id, const char* role);
  bool wicketRefused(const char* kind);
  void bookWicket(Player_Details& batsman, const char* outStatus);
  void endOver(Player_Details& bowler);
  void updateRunRate();
  void recountOverFigures();
  void rebookLastDelivery(BALL_TYPE type);

  MatchFrontEnd& frontEnd_;
  crease::Prefs& prefs_;
  int strikerId_ = -1;
  int runnerId_ = -1;
  int bowlerId_ = -1;
  bool wicketThisDelivery_ = false;
  bool noBatsmanLeft_ = false;
  bool premiumRunsAdded_ = false;  // this innings' ten premium extras are on the score
};
