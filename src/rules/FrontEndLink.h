// MatchFrontEnd: everything the scoring rules reach outside the match record, in one narrow
// seam. The front-end controller holds the line-ups, the coins and the screens; the in-match
// controller holds the match's state machine and the scene. The record holds a reference to
// one MatchFrontEnd and calls nothing else, so tests drive the rules with a recording fake.
//
// Every call is made on the game thread, from inside a rule operation of MatchRecord. The
// record has finished its own changes before each call that moves the match on, so an
// implementation may call back into it (the innings-end state's entry runs the over check).
#pragma once

#include <optional>
#include <vector>

#include "rules/InGameStates.h"
#include "rules/PlayerDetails.h"

// The front-end screens the rules open, numbered as the front end's GAME_STATE, so an
// implementation passes them on with a cast.
#define CREASE_FRONT_END_SCREENS(X) X(GAME_DECISION, 17) X(INNINGS_END, 18) X(BOWLER_SELECT_SCREEN, 22)
CREASE_ENUM_CLASS(FrontEndScreen, CREASE_FRONT_END_SCREENS);
static_assert(enumCount<FrontEndScreen> == 3, "the rules open three screens");

// The outcome the result screen reads, copied into the front-end controller's fields of the
// same names. The reset at match start copies all but the last two, which only a decision
// reports; the front end keeps its own values of those when they are empty.
struct MatchOutcome {
  bool isMatchDraw = false;
  bool isPlayerTeamWin = false;
  bool isPlayerBatting = false;
  bool isBattingOnly = false;
  bool isBowlingOnly = false;
  bool isBattingBowling = false;
  int CurrentMatchRuns = 0;
  int TargetRuns = 0;
  std::optional<int> WicketCount;
  std::optional<int> CurrentCoinsEarned;
  // For the points table's net run rate, at the decision: the balls each innings counts as
  // faced (a side all out counts its full overs).
  int firstInningsBalls = 0, chaseBalls = 0;
};

class MatchFrontEnd {
 public:
  virtual ~MatchFrontEnd() = default;

  // ---- The front-end controller.

  // The two line-ups of the match, PlayerIds being positions. The batting side is
  // PlayerTeam while the player bats. The lists must not be replaced during a match.
  virtual std::vector<Player_Details>& PlayerTeam() = 0;
  virtual std::vector<Player_Details>& OpponentTeam() = 0;
  // The most overs one bowler may bowl in an innings (1, 2, 3 or 4 by the overs chosen).
  virtual int OverLimit() const = 0;
  // A tournament match is being played (bowled wickets also count for the tournament).
  virtual bool isPlayingTournament() const = 0;

  // The line-up screens must make a pick on their next pass. Set at an over end (bowler)
  // and at the change of innings (batsmen).
  virtual void setSelectBowler(bool value) = 0;
  virtual void setSelectBatsman(bool value) = 0;
  // Set at an over end; the next over's bowler clears it.
  virtual void setOverChange(bool value) = 0;

  // Adds a match reward to the coin balance and stores it (the front end's only way in).
  // Called once per match at most, from the match decision.
  virtual void updateTotalcoinsEarned(int coinsEarned) = 0;
  // Copies the outcome for the result screen: at the reset of the record and at the decision.
  virtual void copyMatchOutcome(const MatchOutcome& outcome) = 0;
  // The decided match counts for the tournament (its standing moves on), inside the
  // decision's commit with the coins: after the outcome is copied, once per match.
  virtual void countDecidedMatch() = 0;
  // The front end's isButtonMode follows its batting controls setting again (match start).
  virtual void refreshButtonMode() = 0;

  // Changes the front-end screen (SetCurrent_State_TO). As the front end's own rule has it,
  // opening BOWLER_SELECT_SCREEN also puts the match into its BOWLER_SELECT_SCREEN state,
  // so the rules make only the front-end call for it.
  virtual void SetCurrent_State_TO(FrontEndScreen screen) = 0;
  // Cancels the front end's pending delayed screen changes (stopAllCoroutine), so a change
  // started before an over end cannot land on the bowler screen.
  virtual void cancelDelayedStateChanges() = 0;
  // An interstitial advert at a break in play (an over end); the ads facade decides.
  virtual void showInterstitial() = 0;

  // ---- The in-match controller.

  // The match's current state, and the state change with its entry actions
  // (setCurrentInGameStateTo). The rules call it at the innings change (to
  // START_BATSMAN_SELECT_SCREEN), the innings end (INNING_END) and the match end (MATCH_END).
  virtual INGAME_STATES currentInGameState() const = 0;
  virtual void setCurrentInGameStateTo(INGAME_STATES state) = 0;
  // Clears any screen effect on show; called just before the first innings ends.
  virtual void clearScreenEffect() = 0;
  // Dresses the scene for the new batting side at the change of innings, after the record
  // has been reset for it and before the opening batsmen are chosen: isLeftSideBowler, both
  // kits and the batting side's model, the HUD hidden, the tutorial flags read again.
  virtual void dressForNewInnings() = 0;
};
