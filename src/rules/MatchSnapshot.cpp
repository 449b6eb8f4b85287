#include "rules/MatchSnapshot.h"

#include <cstdio>

#include "rules/LineUpRecord.h"
#include "rules/MatchRecord.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

// Writes keys under a prefix; the ...Pair writers also write the key's SET twin.
class KeyWriter {
 public:
  KeyWriter(crease::Prefs& prefs, std::string_view prefix) : prefs_(prefs), prefixLength_(prefix.size()) {
    key_.assign(prefix);
  }

  void number(std::string_view name, int value) { prefs_.setInt(key(name), value); }
  void flag(std::string_view name, bool value) { number(name, value ? 1 : 0); }
  void real(std::string_view name, float value) { prefs_.setFloat(key(name), value); }
  void text(std::string_view name, std::string_view value) { prefs_.setString(key(name), value); }
  void numberPair(std::string_view name, int value) {
    number(name, value);
    prefs_.setInt(key(name, "SET"), value);
  }
  void realPair(std::string_view name, float value) {
    real(name, value);
    prefs_.setFloat(key(name, "SET"), value);
  }
  // The name followed by a whole number ("BallsTypeList.ToString()3").
  void numbered(std::string_view name, int n, int value) {
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", n);
    prefs_.setInt(key(name, std::string_view(digits, size_t(length))), value);
  }
  // The numbered key made where it is missing, its value left to the count that governs it.
  void readyNumbered(std::string_view name, int n) {
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", n);
    const std::string& k = key(name, std::string_view(digits, size_t(length)));
    if (!prefs_.has(k)) prefs_.setInt(k, 0);
  }
  int read(std::string_view name) { return prefs_.getInt(key(name)); }

 private:
  // Built in one buffer that keeps its capacity, so a snapshot written again allocates nothing.
  const std::string& key(std::string_view name, std::string_view suffix = {}) {
    key_.resize(prefixLength_);
    key_.append(name);
    key_.append(suffix);
    return key_;
  }
  crease::Prefs& prefs_;
  // One buffer for every writer (the game thread's): it keeps its capacity between snapshots.
  static inline std::string key_;
  size_t prefixLength_;
};

// Over-ball keys made ahead of the over that needs them.
constexpr int kBallKeysReady = 12;

void writeLineUp(KeyWriter& keys, const char* side, const char* countKey, const std::vector<Player_Details>* lineUp) {
  if (!lineUp) return;
  for (const Player_Details& player : *lineUp) keys.text(side + std::to_string(player.PlayerId), lineUpRecord(player));
  keys.number(countKey, int(lineUp->size()));
}

}  // namespace

std::string activeMatchPrefix(const crease::Prefs& prefs) { return prefs.getString("DataPrefix"); }

void writeSnapshotKeys(const MatchRecord& r, crease::Prefs& prefs) {
  KeyWriter keys(prefs, activeMatchPrefix(prefs));
  keys.flag("isPlayerBattingSET", r.isPlayerBatting);
  keys.numberPair("TotalOversToPlay", r.TotalOversToPlay);
  keys.numberPair("CurrentMatchRuns", r.CurrentMatchRuns);
  keys.numberPair("TargetRuns", r.TargetRuns);
  keys.numberPair("WicketCount", r.WicketCount);
  keys.number("TotalWicketCountSET", r.WicketCount);
  keys.numberPair("TotalGameExtras", r.TotalGameExtras);
  keys.numberPair("NoOfOversDone", r.NoOfOversDone);
  keys.numberPair("goodBallCnt", r.goodBallCnt);
  keys.numberPair("NoOfBallsThrown", r.NoOfBallsThrown);
  keys.flag("inningChange", r.inningChange);
  // Counted from the over's bookings, not taken from the record: a signal books an extra
  // before the next over check recounts it, and the stored over must count what it holds.
  int overExtras = 0;
  for (BALL_TYPE type : r.BallsTypeList) overExtras += countsTowardsOver(type) ? 0 : 1;
  keys.numberPair("OverExtras", overExtras);
  keys.realPair("RunRate", r.RunRate);
  keys.number("runsRequireToWin", r.runsRequireToWin);
  keys.number("ballsRemaining", r.ballsRemaining);
  // Entries past the count keep whatever an earlier, longer over left there; the count says
  // how many belong to this over.
  for (size_t i = 0; i < r.BallsTypeList.size(); ++i)
    keys.numbered("BallsTypeList.ToString()", int(i), static_cast<int>(r.BallsTypeList[i]));
  keys.number("BallsTypeList.Count", int(r.BallsTypeList.size()));
  // The keys of a long over (wides and no-balls added) made by the first snapshot, so a
  // seventh or eighth ball's first write in play finds its key.
  for (int i = int(r.BallsTypeList.size()); i < kBallKeysReady; ++i) keys.readyNumbered("BallsTypeList.ToString()", i);
  keys.flag("isBattingOnlySET", r.isBattingOnly);
  keys.flag("isBowlingOnlySET", r.isBowlingOnly);
  keys.flag("isBattingBowlingSET", r.isBattingBowling);
}

void SaveIngameMatchPrefs(MatchRecord& record) {
  if (record.bowlerSet()) record.setOverDetails();
  writeSnapshotKeys(record, record.prefs());
  // One commit for the whole snapshot: a crash before the next one finds this one whole.
  if (!record.prefs().save() && crease::log::firstTime("match-snapshot-commit"))
    crease::log::warn("match: the snapshot could not be committed; it goes with the next save");
}

void Save_UmpireRuns(const MatchRecord& r, crease::Prefs& prefs) {
  // The whole snapshot, not only the umpire's figures: written apart, the runs and their twin
  // or the over's counts and its bookings could be committed at different moments.
  writeSnapshotKeys(r, prefs);
  if (!prefs.save() && crease::log::firstTime("match-snapshot-commit"))
    crease::log::warn("match: the snapshot could not be committed; it goes with the next save");
}

void writeFrontEndMatchKeys(crease::Prefs& prefs, std::string_view prefix, const FrontEndMatchSave& save) {
  KeyWriter keys(prefs, prefix);
  keys.number("playerTeamIndexSET", save.playerTeamIndex);
  keys.number("opponentTeamIndexSET", save.opponentTeamIndex);
  keys.number("GroundIndexSET", save.GroundIndex);
  keys.number("DifficultyIndexSET", save.DifficultyIndex);
  keys.number("BatsmanIndexSET", save.BatsManIndex);
  keys.number("RunnerIndexSET", save.RunnerIndex);
  keys.number("BowlerIndexSET", save.BowlerIndex);
  writeLineUp(keys, "player", "PlayerCount", save.PlayerTeam);
  writeLineUp(keys, "opponent", "OpponentCount", save.OpponentTeam);
  keys.flag("OverChange", save.OverChange);
}

void writeSceneChangeKeys(crease::Prefs& prefs, std::string_view prefix) {
  KeyWriter keys(prefs, prefix);
  keys.number("isShowGameSaveDataPopup", 1);
  for (const char* name : {"isBattingOnly", "isBowlingOnly", "isBattingBowling", "isPlayerBatting"})
    keys.number(std::string(name) + "SET", keys.read(name));
}

void writeSceneStartKeys(crease::Prefs& prefs, std::string_view prefix) {
  KeyWriter keys(prefs, prefix);
  keys.number("CoinsAdded", 0);
}
