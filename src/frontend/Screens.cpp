// Screens that draw nothing by design (the privacy, team-choice, mode and play-mode states),
// and the match's own, which arrives with the match scene.
#include "frontend/GameManager.h"

#include "core/GameStateHandler.h"
#include "frontend/PluginHandler.h"
#include "gui/ui.h"
#include "platform/Engine.h"

void GameManager::PrivacyPolicy() {}
void GameManager::SelectTeam() {}
void GameManager::OtherSelectionGameMode() {}
void GameManager::Playmode() {}

// The match's own state machine runs from here, once per GUI pass while the match shows.
// With the HUD hidden (the umpire's signal, a replay, the scene still loading) there is no
// pause to open: a back press the match's own screen does not take is dropped, since left
// pending it would hold game time at 0 and the HUD needs game time to come back.
void GameManager::InGame() {
  if (!matchPass) {  // the scene is still loading
    ui::isBackKeyPressed = false;
    return;
  }
  // An advert over the match: the match stands still under it (its time, and its handlers,
  // which read raw touches), and goes on where it was once the advert has gone.
  if (PluginHandler* p = PluginHandler::instance(); p && p->showing() != PluginHandler::Showing::None) {
    if (crease::Engine::get().time.timeScale() != 0) setTimeScale(0);
    ui::isBackKeyPressed = false;
    return;
  }
  if (matchHudShown().value_or(false) &&
      (ui::Button(893, 10, 61, 60, ZT_BTN_PAUSE_NORMAL, ZT_BTN_PAUSE_ACTIVE) || ui::isBackKeyPressed)) {
    setTimeScale(0);
    GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
    // Asked once the match is paused: a paused ball is not a live one.
    if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
    ui::isBackKeyPressed = false;
    return;
  }
  if (crease::Engine::get().time.timeScale() == 0) setTimeScale(1);
  matchPass();
  ui::isBackKeyPressed = false;
}
