// The profile: first launch, the balance, the settings keys and the saves around pauses,
// quits and scene changes.
#include <algorithm>
#include <cassert>

#include "frontend/GameManager.h"
#include "frontend/Teams.h"
#include "rules/MatchSnapshot.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

namespace {
constexpr const char* kCoinsKey = "TotalCoinsEarned";
// The ceiling is applied when setGameData reads the balance; it leaves about 1.1 billion below the
// limit of int for coins added after that.
constexpr int kFirstLaunchCoins = 1000, kMostCoins = 1'000'000'000;

// A stored number outside what the game can use is read as the nearest value it can, and
// written back so the store is sound again.
int readClamped(const char* key, int lo, int hi, int def = 0) {
  // A missing key gives def. With the range -1..6 a stored 9 is logged, written back and returned
  // as 6.
  const int v = prefs().getInt(key, def);
  if (v >= lo && v <= hi) return v;
  const int fixed = std::clamp(v, lo, hi);
  log::warn("\"%s\" held %d, outside %d..%d; read as %d", key, v, lo, hi, fixed);
  prefs().setInt(key, fixed);
  return fixed;
}
}  // namespace

void GameManager::setGameData() {
  Prefs& p = prefs();
  if (p.getInt("FirstLaunch") == 0) {
    p.setInt("TempCurrentDate", -1);
    p.setInt(kCoinsKey, kFirstLaunchCoins);  // a new profile's opening balance
    p.setInt("FirstLaunch", 1);
  }
  if (p.getInt("FirstTime") == 0) {
    // Not the balance: this key feeds Total_Coins, while TotalCoinsEarned reads kCoinsKey.
    p.setInt("Initial_coin", 1000);
    p.setString("Bat0", "true");
    p.setString("Bat1", "false");
    p.setString("Bat2", "false");
    p.setInt("FirstTime", 1);
    p.setInt("QCoinsAdded", 0);
    p.setInt("TCoinsAdded", 0);
    p.setInt("HCoinsAdded", 0);
  }
  BatsManIndex = 2;
  selectOpener = true;
  BowlerIndex = 0;
  p.setInt("GroundIndex", 0);
  loadPointsTable();
  TournamentplayerTeamIndex = readClamped("TournamentplayerTeamIndex", 0, int(kTeams.size()) - 1);
  playerTournamentRoundIndex = p.getInt("playerTournamentRoundIndex");
  playerTournamentWinCount = p.getInt("playerTournamentWinCount");
  isPlayerInGroupA = p.getInt("isPlayerInGroupA") == 0;
  // Called for the repair alone; the balance is read from the store each time it is needed.
  readClamped(kCoinsKey, 0, kMostCoins);
  readClamped("TempCurrentDate", -1, 6);
  if (!p.has("controlCount")) p.setInt("controlCount", 0);
  // Stored from 1, used from 0: a missing key becomes 1 and gives cameraCount 0, a stored 3 gives
  // 2.
  if (p.getInt("cameraCount") < 1) p.setInt("cameraCount", 1);
  cameraCount = p.getInt("cameraCount") - 1;
  controlCount = p.getInt("controlCount");
  isButtonMode = controlCount != 0;
  // These three keys hold 0 for on, so a new profile, where they are missing, starts with sound,
  // commentary and replays on.
  soundCount = p.getInt("soundON") == 0 ? 1 : 0;
  commentraryCount = p.getInt("commentaryON") == 0 ? 1 : 0;
  replayCount = p.getInt("replaysON") == 0 ? 1 : 0;
  autoNextBall = p.getInt("autoNextBall") == 1;
  Total_Coins = p.getInt("Initial_coin");
  Total_Runs = p.getInt("Total_Runs");
  Match_Runs = p.getInt("Match_Runs");
  p.save();
}

int GameManager::TotalCoinsEarned() { return prefs().getInt(kCoinsKey); }

void GameManager::updateTotalcoinsEarned(int coinsEarned) {
  Prefs::Transaction paying(prefs());
  const int balance = TotalCoinsEarned() + coinsEarned;
  SaveInGameData();
  prefs().setInt(kCoinsKey, balance);
  prefs().save();
}

bool GameManager::chargeCoins(int price, const std::function<void()>& bought) {
  assert(price >= 0 && "a price is never negative: rewards go through updateTotalcoinsEarned");
  const int balance = TotalCoinsEarned();
  // The whole price must be there: 500 coins buy something at 500 and leave 0. A refusal changes
  // nothing and does not call bought.
  if (price < 0 || balance < price) return false;
  Prefs::Transaction charging(prefs());
  prefs().setInt(kCoinsKey, balance - price);
  // Runs inside the transaction, so what it stores belongs with the price taken.
  if (bought) bought();
  return true;
}

void GameManager::SaveInGameData() {
  Prefs& p = prefs();
  // Read back first, so a figure the member has missed is not overwritten; the other totals go
  // from member to store.
  Total_Runs = p.getInt("Total_Runs");
  p.setInt("Initial_coin", Total_Coins);
  p.setInt("Total_PowerUp", Total_PowerUp);
  p.setInt("Total_Runs", Total_Runs);
  SaveData();
}

void GameManager::SaveData() {
  Prefs& p = prefs();
  // The SET keys copy the members, with 1 for on: with the sound on, "soundON" is 0 and
  // "soundONSET" is 1. setGameData reads the former.
  p.setInt("soundONSET", soundCount);
  p.setInt("cameraCountSET", cameraCount);
  p.setInt("controlCountSET", controlCount);
  p.setInt("commentaryONSET", commentraryCount);
  p.setInt("replaysONSET", replayCount);
  p.setInt("autoNextBallSET", autoNextBall ? 1 : 0);
  p.setInt("Initial_coin", Total_Coins);
  p.setInt("PowerUp", Total_PowerUp);
  p.setInt("Total_Runs", Total_Runs);
  p.setInt("isFunMode", isFunMode ? 1 : 0);
  p.setInt("WisPlayingWeekly_TournamentSET", 0);
  FrontEndMatchSave save;
  save.playerTeamIndex = playerTeamIndex;
  save.opponentTeamIndex = opponentTeamIndex;
  // Ground and difficulty are taken from the store, the other choices from the members.
  save.GroundIndex = p.getInt("GroundIndex");
  save.DifficultyIndex = p.getInt("DifficultyIndex");
  save.BatsManIndex = BatsManIndex;
  save.RunnerIndex = RunnerIndex;
  save.BowlerIndex = BowlerIndex;
  save.OverChange = OverChange;
  save.PlayerTeam = &PlayerTeam;
  save.OpponentTeam = &OpponentTeam;
  writeFrontEndMatchKeys(p, DataPrefix, save);
}

void GameManager::OnApplicationPause(bool paused) {
  // A controller that is not the surviving one must not write its own timer over the stored one.
  if (!surviving_) return;
  if (paused) {
    WriteTimestamp("unbiasedTimer", unbiasedTimerEndTimestamp);
    prefs().save();
  } else {
    readDailyBonusEnd();
    CheckTimeDuration();
  }
}

void GameManager::OnApplicationQuit() {
  if (!surviving_) return;
  WriteTimestamp("unbiasedTimer", unbiasedTimerEndTimestamp);
  writePointsTable();
  prefs().save();
}

void GameManager::OnApplicationKill() {
  Prefs& p = prefs();
  writePointsTable();
  p.save();
  // The marks are only raised here; outside a tournament they stay as stored.
  if (isPlayingTournament) {
    p.setInt("TisShowGameSaveDataPopup", 1);
    p.setInt("isPlayingTournamentSET", 1);
    p.setInt("GroupNormal", 1);
  }
  SaveData();
  writeSceneChangeKeys(p, DataPrefix);
  p.save();
}

void GameManager::loadPointsTable() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // Row 2, column 3 is "GroupTable23". One digit each keeps the keys distinct; with indices
      // past 9, row 1 column 10 and row 11 column 0 would share one.
      const std::string key = "GroupTable" + std::to_string(r) + std::to_string(c);
      GroupTable[size_t(r)][size_t(c)] = prefs().getInt(key);
      GroupRunRate[size_t(r)][size_t(c)] = prefs().getInt("GroupRunRate" + std::to_string(r) + std::to_string(c));
    }
}

// Has to spell the keys exactly as loadPointsTable does, or a saved standing reads back as 0.
void GameManager::writePointsTable() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      prefs().setInt("GroupTable" + std::to_string(r) + std::to_string(c), GroupTable[size_t(r)][size_t(c)]);
      prefs().setInt("GroupRunRate" + std::to_string(r) + std::to_string(c), GroupRunRate[size_t(r)][size_t(c)]);
    }
}
