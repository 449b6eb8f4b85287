// A match record on a fresh preference store, with a recording front end: real line-ups, a
// real coin balance kept in the store, and every screen and state change written to a log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/MatchRecord.h"
#include "rules/MatchSnapshot.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace matchtest {

namespace fs = std::filesystem;

inline const char* screenName(FrontEndScreen s) {
  switch (s) {
    case FrontEndScreen::GAME_DECISION: return "GAME_DECISION";
    case FrontEndScreen::INNINGS_END: return "INNINGS_END";
    case FrontEndScreen::BOWLER_SELECT_SCREEN: return "BOWLER_SELECT_SCREEN";
  }
  return "?";
}

// Eleven players in roster order; bowlers at the tail, as in the game's rosters.
inline std::vector<Player_Details> lineUp(const std::string& side) {
  std::vector<Player_Details> team;
  for (int i = 0; i < 11; ++i) {
    Player_Details p;
    p.PlayerId = i;
    p.Name = side + " " + std::to_string(i);
    p.BatsmanTypeLabel = i % 3 == 1 ? "LH" : "RH";
    p.batsManType = i % 3 == 1 ? BATSMAN_TYPE::LH_BATSMAN : BATSMAN_TYPE::RH_BATSMAN;
    p.BowlerBowlingType = i >= 6 ? (i % 2 ? BOWLER_TYPE::SPIN_BOWLER : BOWLER_TYPE::FAST_BOWLER) : BOWLER_TYPE::NONE;
    p.BowlerBowlingTypeLabel = i >= 6 ? (i % 2 ? "Spin" : "Fast") : "No";
    team.push_back(p);
  }
  return team;
}

class FakeFrontEnd : public MatchFrontEnd {
 public:
  explicit FakeFrontEnd(crease::Prefs& prefs) : prefs(prefs) {}

  std::vector<Player_Details>& PlayerTeam() override { return playerTeam; }
  std::vector<Player_Details>& OpponentTeam() override { return opponentTeam; }
  int OverLimit() const override { return overLimit; }
  bool isPlayingTournament() const override { return tournament; }
  void setSelectBowler(bool v) override { selectBowler = v; }
  void setSelectBatsman(bool v) override { selectBatsman = v; }
  void setOverChange(bool v) override { OverChange = v; }
  void updateTotalcoinsEarned(int coins) override {
    prefs.setInt("TotalCoinsEarned", TotalCoinsEarned() + coins);
    calls.push_back("coins " + std::to_string(coins));
  }
  void copyMatchOutcome(const MatchOutcome& o) override {
    const std::optional<int> wickets = o.WicketCount ? o.WicketCount : outcome.WicketCount;
    const std::optional<int> coins = o.CurrentCoinsEarned ? o.CurrentCoinsEarned : outcome.CurrentCoinsEarned;
    outcome = o;
    outcome.WicketCount = wickets;
    outcome.CurrentCoinsEarned = coins;
  }
  void countDecidedMatch() override { calls.push_back("counted"); }
  void refreshButtonMode() override { ++buttonModeRefreshes; }
  void SetCurrent_State_TO(FrontEndScreen s) override {
    calls.push_back(std::string("screen ") + screenName(s));
    if (s == FrontEndScreen::BOWLER_SELECT_SCREEN) setCurrentInGameStateTo(INGAME_STATES::BOWLER_SELECT_SCREEN);
  }
  void cancelDelayedStateChanges() override { calls.push_back("cancel delayed"); }
  void showInterstitial() override { calls.push_back("advert"); }
  INGAME_STATES currentInGameState() const override { return inGame; }
  void setCurrentInGameStateTo(INGAME_STATES s) override {
    inGame = s;
    calls.push_back(std::string("match ") + std::string(enumName(s)));
    if (onState) onState(s);
  }
  void clearScreenEffect() override { calls.push_back("clear effect"); }
  void dressForNewInnings() override { calls.push_back("dress"); }

  // Calls since the last look, then forgotten.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  crease::Prefs& prefs;
  std::vector<Player_Details> playerTeam = lineUp("Crease");
  std::vector<Player_Details> opponentTeam = lineUp("Rival");
  int overLimit = 1;
  bool tournament = true;
  bool selectBowler = false, selectBatsman = false, OverChange = false;
  // The balance, as the real front end keeps it: in the store only.
  int TotalCoinsEarned() const { return prefs.getInt("TotalCoinsEarned"); }
  MatchOutcome outcome;
  int buttonModeRefreshes = 0;
  INGAME_STATES inGame = INGAME_STATES::SHOW_PITCH;
  std::vector<std::string> calls;
  std::function<void(INGAME_STATES)> onState;  // a state's entry actions, when a test needs them
};

inline fs::path freshDir() {
  static int n = 0;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() /
                 ("crease-match-" + std::to_string(::getpid()) + "-" + info->name() + "-" + std::to_string(n++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline crease::EngineConfig configFor(const fs::path& dir) {
  crease::EngineConfig c;
  c.dataDir = dir;
  return c;
}

// One match: a recording front end and the record it serves, on a given store.
struct Match {
  explicit Match(crease::Prefs& prefs) : fe(prefs), record(fe, prefs), prefs(prefs) {}

  // A new match of `overs` overs a side, the player batting first or not, openers 0 and 1
  // in and the bowling side's player `bowler` starting the first over.
  void startMatch(int overs, bool playerBatsFirst, int bowler = 10) {
    const std::string prefix = prefs.getString("DataPrefix");
    prefs.setInt(prefix + "TotalOversToPlay", overs);
    prefs.setInt(prefix + "isPlayerBatting", playerBatsFirst ? 1 : 0);
    prefs.setInt(prefix + "isBattingBowling", 1);
    record.loadMatchSettings();
    record.loadWicketTotals();
    record.resetGameStartVariables();
    record.installBatsmen(0, 1);
    record.startOver(bowler);
    fe.take();
  }

  // The second innings after a first of `firstInningsRuns`: openers in, `bowler` starting.
  void startChase(int overs, bool playerChases, int firstInningsRuns, int bowler = 10) {
    startMatch(overs, !playerChases);
    record.CurrentMatchRuns = firstInningsRuns;
    fe.inGame = INGAME_STATES::INNING_END;
    record.SetInningEndVariables();
    record.installBatsmen(0, 1);
    record.startOver(bowler);
    fe.inGame = INGAME_STATES::SHOW_PITCH;
    fe.take();
  }

  // One legal delivery the striker leaves alone: released, faced, nothing scored.
  void dot() {
    record.deliveryReleased(false, false);
    record.ballFirstTouched();
  }
  // A run: the batsmen set off (the pending swap flips) and complete it.
  void run() {
    record.isStrikeChanged = !record.isStrikeChanged;
    record.RunComplete();
  }
  // The pitch view's share of the rules: the over check, then the strike change as the
  // batsmen are restarted, and the striker's running count back to 0 in his stance.
  void pitchView() {
    fe.inGame = INGAME_STATES::SHOW_PITCH;
    record.endFreeHitIfBowled();
    record.setOverDetails();
    if (record.isStrikeChanged && !record.isBatsManOut) record.StrikeChange();
    record.RunningRuns = 0;
  }
  // Legal dots with a pitch view after each.
  void dots(int n) {
    for (int i = 0; i < n; ++i) {
      dot();
      pitchView();
    }
  }

  Player_Details& batting(int id) { return record.battingSide().at(id); }
  Player_Details& bowling(int id) { return record.bowlingSide().at(id); }

  FakeFrontEnd fe;
  MatchRecord record;
  crease::Prefs& prefs;
};

class MatchTest : public ::testing::Test {
 protected:
  MatchTest() { crease::log::setQuiet(true); }

  // First member, so the store is closed before its directory goes.
  struct TempDir {
    fs::path path = freshDir();
    ~TempDir() { fs::remove_all(path); }
  } tmp;
  const fs::path& dir = tmp.path;
  crease::Engine engine{configFor(dir)};
  crease::Prefs& prefs = engine.prefs;
  Match m{engine.prefs};
  FakeFrontEnd& fe = m.fe;
  MatchRecord& record = m.record;
};

}  // namespace matchtest
