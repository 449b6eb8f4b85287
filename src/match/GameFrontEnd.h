#pragma once
// The match's seam to the real front end: the line-ups, coins, result fields and screens of
// the front-end controller, and an in-match state that the match's state machine takes over
// (until then it keeps the state, so the rules read back what they set).
#include <functional>

#include "match/FrontEndLink.h"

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
  void refreshButtonMode() override;
  void SetCurrent_State_TO(FrontEndScreen screen) override;
  void cancelDelayedStateChanges() override;
  void showInterstitial() override;

  INGAME_STATES currentInGameState() const override { return onReadInGameState ? onReadInGameState() : state_; }
  void setCurrentInGameStateTo(INGAME_STATES state) override;
  void clearScreenEffect() override {
    if (onClearScreenEffect) onClearScreenEffect();
  }
  void dressForNewInnings() override {
    if (onDressForNewInnings) onDressForNewInnings();
  }

  // The state machine's entry actions, the effects and the scene's dressing, when they exist.
  std::function<void(INGAME_STATES)> onInGameState;
  // The machine's current state, once the controller runs one.
  std::function<INGAME_STATES()> onReadInGameState;
  std::function<void()> onClearScreenEffect;
  std::function<void()> onDressForNewInnings;

 private:
  INGAME_STATES state_{};
  std::vector<Player_Details> none_;  // the line-ups when no front end runs (never in a match)
};
