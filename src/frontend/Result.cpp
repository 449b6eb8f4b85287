// The result screen: the picture, the margin, the coin lines and the way on.
#include <array>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "frontend/Tournament.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "sound/MySoundManager.h"

using namespace crease;

namespace {
// The screen's lines are composed into kept strings, so a pass does not allocate.
std::string& line(int i) {
  static std::array<std::string, 3> lines = [] {
    std::array<std::string, 3> l;
    for (auto& s : l) s.reserve(64);
    return l;
  }();
  return lines[size_t(i)];
}

// The margin of a decided match, in one case whoever won: by the wickets the chasing side
// had left, or by the runs it fell short of the first innings' total (the target is that
// total and one more).
const std::string& marginText(const GameManager& gm) {
  const int wickets = 10 - gm.WicketCount, runs = gm.TargetRuns - 1 - gm.CurrentMatchRuns;
  const bool byWickets = gm.isPlayerTeamWin == gm.isPlayerBatting;
  const int n = byWickets ? wickets : runs;
  std::string& s = line(0);
  s.assign("... By ");
  s += std::to_string(n);
  s += byWickets ? (n == 1 ? " Wicket" : " Wickets") : (n == 1 ? " Run" : " Runs");
  return s;
}

const std::string& coinLine(int i, const char* lead, int value) {
  std::string& s = line(i);
  s.assign(lead);
  s += std::to_string(value);
  return s;
}
}  // namespace

IMAGE_TYPE GameManager::resultPicture() const {
  return isMatchDraw ? ZT_TEX_MATCH_TIE : isPlayerTeamWin ? ZT_TEX_WIN : ZT_TEX_LOSE;
}

std::string GameManager::resultMargin() const {
  const bool final = isPlayingTournament && resultRound > SEMI_FINAL;
  return isMatchDraw || final ? std::string() : marginText(*this);
}

void GameManager::GameDecision() {
  // The result's own sound as the screen opens: the win, or the loss (a tie has none).
  if (resultSoundShownAt_ != GameStateHandler::stateChanges) {
    resultSoundShownAt_ = GameStateHandler::stateChanges;
    if (!isMatchDraw) MySoundManager::playSound(isPlayerTeamWin ? SOUND_CLIP::YOU_WIN : SOUND_CLIP::YOU_LOST,
                                                &gameObject(), false);
  }
  // The back key does nothing here; only the not-qualified message takes it, as its OK.
  if (!TournamentLoseFlag) ui::isBackKeyPressed = false;
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(158, 23, 643, 587, isMatchDraw ? ZT_TEX_MATCH_TIE : isPlayerTeamWin ? ZT_TEX_WIN : ZT_TEX_LOSE);
  const bool final = isPlayingTournament && resultRound > SEMI_FINAL;
  if (!isMatchDraw && !final) ui::Label(325, 565, 300, 55, marginText(*this), 30, vec4(1), TextAnchor::LowerCenter);
  ui::Label(60, 22, 350, 75, coinLine(1, "TOTAL COINS : ", TotalCoinsEarned()), 20, vec4(1), TextAnchor::UpperLeft);
  ui::Label(695, 22, 350, 75, coinLine(2, "COINS EARNED : ", CurrentCoinsEarned), 20, vec4(1), TextAnchor::UpperLeft);
  if (TournamentLoseFlag) {
    Tournament_Lose_PopUp();
    return;
  }
  if (!ui::Button(15, 551, 125, 60, ZT_BTN_SKIP_NORMAL, ZT_BTN_SKIP_ACTIVE) && !autoplayPress()) return;
  if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
  if (isBattingBowling && isPlayingTournament) {
    TournamentProgression();
    if (TournamentLoseFlag) Tournament_Lose_PopUp();
    return;
  }
  // Batting only, bowling only, a match outside the tournament, or a mode the save lost:
  // back to the menu rather than a screen with no way on.
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  world().loadScene("MainMenu");
}
