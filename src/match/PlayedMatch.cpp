// The decided match, as the front end keeps it for the rest of the run: what was played
// (sides, overs, difficulty, the round), the toss, both innings' scorecards, every delivery,
// the result with its margin and coins, and the tournament standing it was played for. It
// is written once, at the match end, so nothing of it costs a frame.
#include <algorithm>

#include "frontend/GameManager.h"
#include "frontend/PlayedMatches.h"
#include "frontend/Teams.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

using namespace crease;

namespace {
nlohmann::json teamName(int index) {
  return index >= 0 && size_t(index) < kTeams.size() ? nlohmann::json(std::string(kTeams[size_t(index)].name))
                                                     : nlohmann::json(nullptr);
}
}  // namespace

void InGamecontroller::logPlayedMatch() {
  GameManager* gm = GameManager::SharedInstance();
  PlayedMatches* played = PlayedMatches::SharedInstance();
  if (!gm || !played || !record_) return;
  MatchRecord& r = *record_;
  Prefs& p = engine().prefs;
  nlohmann::json m;
  m["player_team"] = teamName(gm->playerTeamIndex);
  m["opponent_team"] = teamName(gm->opponentTeamIndex);
  m["tournament"] = gm->isPlayingTournament;
  // The standing as the decision found it; a match ended without one (a test's) reads the store.
  const nlohmann::json& standing = gm->standingPlayedFor;
  m["round"] = standing.is_object() ? standing["round"] : nlohmann::json(p.getInt("playerTournamentRoundIndex"));
  m["overs"] = r.TotalOversToPlay;
  m["overs_per_bowler"] = gm->OverLimit;
  m["difficulty"] = p.getInt("DifficultyIndex");
  m["toss"] = {{"player_won", playerWinToss}, {"opponent_chose_bat", opponentSelectToBat}};
  // Two innings: the one now on is the second, so the first was batted by the other side.
  m["player_batted_first"] = r.inningChange ? !r.isPlayerBatting : r.isPlayerBatting;
  nlohmann::json cards = scorecard_;
  cards[r.inningChange ? 1 : 0] = currentInningsCard();
  m["innings"] = cards;
  m["deliveries"] = deliveriesJson();
  m["result"] = {{"player_won", r.isPlayerTeamWin}, {"tie", r.isMatchDraw}, {"player_batting", r.isPlayerBatting},
                 {"runs", r.CurrentMatchRuns}, {"target", r.TargetRuns}, {"wickets", r.WicketCount},
                 {"overs_done", r.NoOfOversDone}, {"run_rate", r.RunRate}, {"coins_earned", r.CurrentCoinsEarned},
                 {"coins_before", played->coinsAtMatchStart}, {"coins_after", gm->TotalCoinsEarned()},
                 {"picture", enumName(gm->resultPicture())}, {"margin", gm->resultMargin()}};
  if (standing.is_object()) m["standing"] = standing;
  m["frame"] = engine().time.frameCount();
  // From the scene's start to the decision, as the player's clock runs (pauses included).
  m["seconds"] = double(engine().time.realMicros() - matchStartUs_) * 1e-6;
  played->matches.push_back(std::move(m));
  // The ball-by-ball record (half a megabyte for 20 overs) is kept for the last tournament's
  // worth of matches only; older matches keep their cards and result.
  constexpr size_t kMatchesWithDeliveries = 5;
  nlohmann::json& list = played->matches;
  if (list.size() > kMatchesWithDeliveries) {
    nlohmann::json& old = list[list.size() - kMatchesWithDeliveries - 1];
    if (old.contains("deliveries")) {
      old["deliveries_dropped"] = old["deliveries"].size();
      old.erase("deliveries");
    }
  }
}
