/*
 * Forwards the match's reads and writes to the GameManager singleton, which front looks up again
 * on each call instead of keeping a pointer. Without a GameManager the reads give defaults and the
 * writes do nothing. Screen changes and interstitials do not go through front: they use
 * GameStateHandler and PluginHandler directly.
 */
#include "match/GameFrontEnd.h"

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
GameManager* front() {
  GameManager* gm = GameManager::SharedInstance();
  // firstTime keeps this to one log entry however often the adapter is called.
  if (!gm && crease::log::firstTime("match-without-front-end"))
    crease::log::error("a match runs without the front-end controller");
  return gm;
}
}  // namespace

std::vector<Player_Details>& GameFrontEnd::PlayerTeam() {
  GameManager* gm = front();
  // The return type is a reference, so the fallback must be an object that outlives the call; both
  // line-ups share the member none_.
  return gm ? gm->PlayerTeam : none_;
}

std::vector<Player_Details>& GameFrontEnd::OpponentTeam() {
  GameManager* gm = front();
  return gm ? gm->OpponentTeam : none_;
}

int GameFrontEnd::OverLimit() const {
  GameManager* gm = front();
  return gm ? gm->OverLimit : 1;
}

bool GameFrontEnd::isPlayingTournament() const {
  GameManager* gm = front();
  return gm && gm->isPlayingTournament;
}

void GameFrontEnd::setSelectBowler(bool value) {
  if (GameManager* gm = front()) gm->selectBowler = value;
}

void GameFrontEnd::setSelectBatsman(bool value) {
  if (GameManager* gm = front()) gm->selectBatsman = value;
}

void GameFrontEnd::setOverChange(bool value) {
  if (GameManager* gm = front()) gm->OverChange = value;
}

void GameFrontEnd::updateTotalcoinsEarned(int coinsEarned) {
  if (GameManager* gm = front()) gm->updateTotalcoinsEarned(coinsEarned);
}

void GameFrontEnd::copyMatchOutcome(const MatchOutcome& o) {
  GameManager* gm = front();
  if (!gm) return;
  gm->isMatchDraw = o.isMatchDraw;
  gm->isPlayerTeamWin = o.isPlayerTeamWin;
  gm->isPlayerBatting = o.isPlayerBatting;
  gm->isBattingOnly = o.isBattingOnly;
  gm->isBowlingOnly = o.isBowlingOnly;
  gm->isBattingBowling = o.isBattingBowling;
  gm->CurrentMatchRuns = o.CurrentMatchRuns;
  gm->TargetRuns = o.TargetRuns;
  // WicketCount and CurrentCoinsEarned are copied only when the outcome carries them, otherwise
  // the controller keeps its own values. The test is for presence, so a carried 0 is still copied.
  if (o.WicketCount) gm->WicketCount = *o.WicketCount;
  if (o.CurrentCoinsEarned) gm->CurrentCoinsEarned = *o.CurrentCoinsEarned;
  gm->firstInningsBalls = o.firstInningsBalls;
  gm->chaseBalls = o.chaseBalls;
}

void GameFrontEnd::countDecidedMatch() {
  if (GameManager* gm = front()) gm->TournamentMatchDecided();
}

void GameFrontEnd::refreshButtonMode() {
  // Any stored controlCount other than 0 means button mode.
  if (GameManager* gm = front()) gm->isButtonMode = crease::prefs().getInt("controlCount") != 0;
}

void GameFrontEnd::SetCurrent_State_TO(FrontEndScreen screen) {
  // The cast carries the number over unchanged, so the values of FrontEndScreen must stay equal to
  // those of GAME_STATE.
  GameStateHandler::SetCurrent_State_TO(static_cast<GAME_STATE>(screen));
}

void GameFrontEnd::cancelDelayedStateChanges() {
  if (GameManager* gm = front()) {
    gm->stopAllCoroutine = true;
    gm->StopAllCoroutines();
  }
}

void GameFrontEnd::showInterstitial() {
  if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
}
