// The match snapshot: the match in progress as keys of the preference store, each under
// the active match prefix (the string key "DataPrefix", empty in every front-end flow).
// Keys ending in "SET" carry the same value as their twin without the suffix. The snapshot
// is overwritten in place; a key keeps its last value after the match.
//
// Writers, and when they run:
//   SaveIngameMatchPrefs  the full snapshot: every pitch view, the tap to play, the release
//                         of a front-foot no-ball, every OUT signal, the scene's teardown.
//   Save_UmpireRuns       the umpire's score update, at every score change by a signal: the
//                         snapshot keys, committed (no over check).
//   writeFrontEndMatchKeys  the front end's save (its SaveData): line-ups and set-up.
//   writeSceneChangeKeys  the front end, before every scene change.
//   writeSceneStartKeys   the in-match controller, at scene start.
// The snapshot is always written whole and committed at once, so a crash before the next one
// leaves it whole; the other writers leave the commit to the match's per-pass flush.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/PlayerDetails.h"

namespace crease {
class Prefs;
}
class MatchRecord;

// The prefix the snapshot writers use, read afresh from "DataPrefix" on every save.
std::string activeMatchPrefix(const crease::Prefs& prefs);

// Runs the over check first when a bowler is set (it may end the over), then writes every
// snapshot key and commits.
void SaveIngameMatchPrefs(MatchRecord& record);
// The snapshot keys alone, uncommitted (SaveIngameMatchPrefs without the over check and the
// commit).
void writeSnapshotKeys(const MatchRecord& record, crease::Prefs& prefs);
// The umpire's score update: every snapshot key ("CurrentMatchRunsSET", "NoOfOversDone",
// "goodBallCnt", "NoOfBallsThrown" among them), committed.
void Save_UmpireRuns(const MatchRecord& record, crease::Prefs& prefs);

// What the front end's save writes of a match: the values are the front-end controller's.
struct FrontEndMatchSave {
  int playerTeamIndex = 0;
  int opponentTeamIndex = 0;
  int GroundIndex = 0;
  int DifficultyIndex = 0;
  int BatsManIndex = 0;
  int RunnerIndex = 0;
  int BowlerIndex = 0;
  bool OverChange = false;
  const std::vector<Player_Details>* PlayerTeam = nullptr;    // none: no records written
  const std::vector<Player_Details>* OpponentTeam = nullptr;
};
// The set-up copies, the line-up indices, "OverChange", one line-up record per player
// ("player" / "opponent" + PlayerId) and the two counts.
void writeFrontEndMatchKeys(crease::Prefs& prefs, std::string_view prefix, const FrontEndMatchSave& save);
// "isShowGameSaveDataPopup" = 1; the format flags and "isPlayerBatting" copied to their SET keys.
void writeSceneChangeKeys(crease::Prefs& prefs, std::string_view prefix);
// "CoinsAdded" = 0.
void writeSceneStartKeys(crease::Prefs& prefs, std::string_view prefix);
