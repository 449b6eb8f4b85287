#pragma once
// The match's seam to the real front end: the line-ups, coins, result fields and screens of
// the front-end controller. The in-match half here only keeps the state, so the rules read
// back what they set; the in-match controller's own adapter runs its state machine and the
// scene in its place (InGamecontroller.cpp).
#include "rules/FrontEndLink.h"

class GameFrontEnd : public MatchFrontEnd {
 public:
  std::vector<Player_Details>& PlayerTeam() override;
  std::vector<Player_Details>& OpponentTeam() override;
  int OverLimit() const override;
  bool isPlayingTournament() const override;
  void setSelectBowler(bool value) override;
  void setSelectBatsman(bool value) override;
  void setOverChange(bool value) override;
  void updateTotalcoinsEarned(int coinsEarned) override;
  void copyMatchOutcome(const MatchOutcome& outcome) override;
  void countDecidedMatch() override;
  void refreshButtonMode() override;
  void SetCurrent_State_TO(FrontEndScreen screen) override;
  void cancelDelayedStateChanges() override;
  void showInterstitial() override;

  INGAME_STATES currentInGameState() const override { return state_; }
  void setCurrentInGameStateTo(INGAME_STATES state) override { state_ = state; }
  void clearScreenEffect() override {}
  void dressForNewInnings() override {}

 private:
  INGAME_STATES state_{};
  std::vector<Player_Details> none_;  // the line-ups when no front end runs (never in a match)
};
