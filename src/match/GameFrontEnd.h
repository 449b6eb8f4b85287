#pragma once
// The match's seam to the real front end: the line-ups, coins, result fields and screens of
// the front-end controller, and an in-match state that the match's state machine takes over
// (until then it keeps the state, so the rules read back what they set).
#include "platform/OwnedHook.h"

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

  INGAME_STATES currentInGameState() const override {
    return const_cast<GameFrontEnd*>(this)->onReadInGameState().value_or(state_);
  }
  void setCurrentInGameStateTo(INGAME_STATES state) override;
  void clearScreenEffect() override {
    onClearScreenEffect();
  }
  void dressForNewInnings() override {
    onDressForNewInnings();
  }

  // The state machine's entry actions, the effects and the scene's dressing, when they exist;
  // each installed with its owner and dropped when the owner goes.
  crease::OwnedHook<void(INGAME_STATES)> onInGameState;
  // The machine's current state, once the controller runs one.
  crease::OwnedHook<INGAME_STATES()> onReadInGameState;
  crease::OwnedHook<void()> onClearScreenEffect;
  crease::OwnedHook<void()> onDressForNewInnings;

 private:
  INGAME_STATES state_{};
  std::vector<Player_Details> none_;  // the line-ups when no front end runs (never in a match)
};
