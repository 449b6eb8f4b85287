// The match snapshot in the preference store: every key and format, read back from disk,
// and a crash between two snapshots.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "MatchFixture.h"
#include "rules/LineUpRecord.h"

namespace matchtest {
namespace {

// Plays short stretches of a match, saves them through the snapshot writers and compares what is
// stored with figures worked out by hand. playPosition brings a match to one fixed point and
// positionKeys lists what must be stored for it, so a change to the play has to be matched in the
// list. Tests of what is committed open a second store on the same file; the others read back
// through the store they wrote to. The line-up tests at the end need no store and check the text
// of a single record.
class Snapshot : public MatchTest {
 protected:
  // Over 1: five dots and a wicket. Over 2 so far: a dot, a wide, a four.
  static void playPosition(Match& t) {
    t.startMatch(5, true);
    t.dots(5);
    t.dot();
    t.record.bowled();
    // The wicket fell on the sixth ball, so the over has to be closed, a batsman brought in and
    // the strike changed before the second over can start.
    t.record.setOverDetails();
    t.record.installBatsmen(2);
    t.record.StrikeChange();
    t.record.startOver(9);
    t.pitchView();
    t.dot();
    t.pitchView();
    bool noBall = false;
    t.record.deliveryReleased(false, false);
    t.record.wideBall(noBall);
    t.pitchView();
    t.dot();
    t.record.boundary(4);
    t.pitchView();
    // Called after the last ball, so that the figures it derives take in the four.
    t.record.CalculateRequiredRunRate();
  }

  // Every key of the snapshot with the value the position above gives it.
  static std::vector<std::pair<std::string, int>> positionKeys() {
    // The wide's 1 and the four make 5 runs. Six good balls in the first over and two in the
    // second leave 5 * 6 - 8 = 22 balls, and with a target of 0 the runs still required are 0 - 5
    // = -5. The wide is thrown but not good, hence 3 balls thrown against 2 good ones, and it is
    // the 2 between the two 0 entries.
    return {
        {"isPlayerBattingSET", 1},
        {"TotalOversToPlay", 5},     {"TotalOversToPlaySET", 5},
        {"CurrentMatchRuns", 5},     {"CurrentMatchRunsSET", 5},
        {"TargetRuns", 0},           {"TargetRunsSET", 0},
        {"WicketCount", 1},          {"WicketCountSET", 1},      {"TotalWicketCountSET", 1},
        {"TotalGameExtras", 1},      {"TotalGameExtrasSET", 1},
        {"NoOfOversDone", 1},        {"NoOfOversDoneSET", 1},
        {"goodBallCnt", 2},          {"goodBallCntSET", 2},
        {"NoOfBallsThrown", 3},      {"NoOfBallsThrownSET", 3},
        {"inningChange", 0},
        {"OverExtras", 1},           {"OverExtrasSET", 1},
        {"runsRequireToWin", -5},    {"ballsRemaining", 22},
        {"BallsTypeList.ToString()0", 0},
        {"BallsTypeList.ToString()1", 2},
        {"BallsTypeList.ToString()2", 0},
        {"BallsTypeList.Count", 3},
        {"isBattingOnlySET", 0},     {"isBowlingOnlySET", 0},    {"isBattingBowlingSET", 1},
    };
  }
};

TEST_F(Snapshot, EveryKeyReadsBackFromDiskAsWritten) {
  for (const char* prefix : {"", "M9"}) {
    SCOPED_TRACE(testing::Message() << "prefix '" << prefix << "'");
    // Each pass starts from an emptied store, so keys left by the pass before cannot answer for
    // this one.
    prefs.removeAll();
    Match t(prefs);
    playPosition(t);
    prefs.setString("DataPrefix", prefix);  // the writer reads it afresh on every save
    SaveIngameMatchPrefs(t.record);

    // A second store on the same file shows what reached the disk, not what the first one holds in
    // memory.
    crease::Prefs disk;
    ASSERT_TRUE(disk.open((dir / "prefs.sqlite").string()));
    // Several keys are expected to be 0, so the fallback is -999, a value no key has: a missing
    // key then fails instead of passing as a zero.
    for (const auto& [name, value] : positionKeys())
      EXPECT_EQ(disk.getInt(std::string(prefix) + name, -999), value) << name;
    // 5 runs off 8 good balls, at six to the over, is 5 * 6 / 8 = 3.75, which a float holds
    // exactly, so plain equality will do.
    EXPECT_EQ(disk.getFloat(std::string(prefix) + "RunRate", -1), 3.75f);
    EXPECT_EQ(disk.getFloat(std::string(prefix) + "RunRateSET", -1), 3.75f);
    if (*prefix) {
      EXPECT_FALSE(disk.has("CurrentMatchRunsSET")) << "nothing under the bare names";
    }
  }
}

TEST_F(Snapshot, TheSnapshotRunsTheOverCheckFirst) {
  m.startMatch(5, true);
  m.dots(5);
  SaveIngameMatchPrefs(record);
  EXPECT_EQ(prefs.getInt("BallsTypeList.Count"), 5);
  m.dot();  // the sixth ball, not yet counted
  // This save finds six good balls, so it ends the over before writing: one over done and an empty
  // list, where the save before it wrote 5 entries.
  SaveIngameMatchPrefs(record);
  EXPECT_EQ(prefs.getInt("NoOfOversDone"), 1);
  EXPECT_EQ(prefs.getInt("BallsTypeList.Count"), 0);
  // The fallback of -1 proves the fifth entry is still stored. A reader must stop at Count,
  // because entries beyond it belong to an earlier over.
  EXPECT_EQ(prefs.getInt("BallsTypeList.ToString()4", -1), 0) << "earlier entries stay; the count rules";
}

TEST_F(Snapshot, ALongOversBallKeysAreMadeAheadAndKeepWhatAnEarlierOverLeft) {
  m.startMatch(5, true);
  prefs.setInt("BallsTypeList.ToString()7", int(BALL_TYPE::WIDE_BALL));  // a long earlier over's
  m.dots(2);
  SaveIngameMatchPrefs(record);
  crease::Prefs disk;
  ASSERT_TRUE(disk.open((dir / "prefs.sqlite").string()));
  EXPECT_EQ(disk.getInt("BallsTypeList.Count"), 2);
  // Two dots fill entries 0 and 1, so the keys made ahead are 2 to 11. Those not stored before
  // start at 0, while entry 7 keeps its wide: making keys ahead must not overwrite one that
  // exists.
  for (int i = 2; i < 12; ++i) {
    const std::string key = "BallsTypeList.ToString()" + std::to_string(i);
    ASSERT_TRUE(disk.has(key)) << key;
    EXPECT_EQ(disk.getInt(key, -1), i == 7 ? int(BALL_TYPE::WIDE_BALL) : 0) << key;
  }
  EXPECT_FALSE(disk.has("BallsTypeList.ToString()12"));
}

TEST_F(Snapshot, ReleasingAFrontFootNoBallSavesTheSnapshot) {
  m.startMatch(5, true);
  m.dot();
  m.pitchView();
  // No save is called in this test, so the release itself has to write the snapshot. The no-ball
  // adds its run and its booking at once: 1 run, and a second entry after the dot's.
  record.deliveryReleased(true, false);
  crease::Prefs disk;
  ASSERT_TRUE(disk.open((dir / "prefs.sqlite").string()));
  EXPECT_EQ(disk.getInt("CurrentMatchRuns"), 1);
  EXPECT_EQ(disk.getInt("BallsTypeList.Count"), 2);
  EXPECT_EQ(disk.getInt("BallsTypeList.ToString()1"), 1);
}

// The umpire's score update commits the whole snapshot: the runs with their twin, the over's
// counts with its bookings, as a kill right after it finds them on disk.
TEST_F(Snapshot, TheUmpireScoreUpdateCommitsTheWholeSnapshot) {
  Match t(prefs);
  playPosition(t);
  // Set after the play, so a key under this prefix can only come from the umpire's update below.
  prefs.setString("DataPrefix", "U");
  Save_UmpireRuns(t.record, prefs);
  crease::Prefs disk;
  ASSERT_TRUE(disk.open((dir / "prefs.sqlite").string()));
  for (const auto& [name, value] : positionKeys()) EXPECT_EQ(disk.getInt("U" + name, -999), value) << name;
}

// The umpire's signal for a wide comes before the next over check recounts the over: what it
// commits must still count the extra its bookings hold, as a kill right after it finds them.
TEST_F(Snapshot, TheUmpireUpdateAfterAWideCountsTheExtraWithItsBooking) {
  m.startMatch(5, true);
  m.dot();
  m.pitchView();
  bool noBall = false;
  record.deliveryReleased(false, false);
  record.wideBall(noBall);
  Save_UmpireRuns(record, prefs);
  crease::Prefs disk;
  ASSERT_TRUE(disk.open((dir / "prefs.sqlite").string()));
  EXPECT_EQ(disk.getInt("BallsTypeList.Count"), 2);
  EXPECT_EQ(disk.getInt("BallsTypeList.ToString()1"), int(BALL_TYPE::WIDE_BALL));
  EXPECT_EQ(disk.getInt("OverExtras", -1), 1);
  EXPECT_EQ(disk.getInt("OverExtrasSET", -1), 1);
}

// An over that had an extra ends with its bookings emptied and its extras with them, so the
// stored over never counts extras it has no entries for.
TEST_F(Snapshot, AnOverEndClearsTheOversExtrasWithItsBookings) {
  m.startMatch(5, true);
  bool noBall = false;
  m.pitchView();
  record.deliveryReleased(false, false);
  record.wideBall(noBall);
  // The wide does not count towards the over, so six dots must follow it: seven balls thrown, six
  // of them good. The save then ends the over.
  m.dots(5);
  m.dot();
  SaveIngameMatchPrefs(record);
  crease::Prefs disk;
  ASSERT_TRUE(disk.open((dir / "prefs.sqlite").string()));
  EXPECT_EQ(disk.getInt("NoOfOversDone"), 1);
  EXPECT_EQ(disk.getInt("BallsTypeList.Count"), 0);
  // With -1 as the fallback, a 0 here means the extras were written as zero, not that the key is
  // missing.
  EXPECT_EQ(disk.getInt("OverExtras", -1), 0);
  EXPECT_EQ(disk.getInt("OverExtrasSET", -1), 0);
}

TEST_F(Snapshot, ACrashBetweenTwoSnapshotsLeavesTheEarlierOneWhole) {
  const std::string path = (dir / "crash.sqlite").string();
  // The child opens the store only after the fork, and the parent opens the file only once the
  // child is dead, so no open store is shared between the two processes.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    crease::Prefs store;
    // _exit skips the test runner's own exit work, which belongs to the parent. Status 3 means the
    // store did not open, and 5 that the kill did not end the child.
    if (!store.open(path)) ::_exit(3);
    Match t(store);
    playPosition(t);
    SaveIngameMatchPrefs(t.record);  // the first snapshot, committed
    // Further play makes the second snapshot differ from the first; without it the comparison at
    // the end could not tell which one survived.
    t.pitchView();
    t.dot();
    t.run();
    t.record.CalculateRequiredRunRate();
    writeSnapshotKeys(t.record, store);  // the second, cut off before its commit
    ::kill(::getpid(), SIGKILL);
    ::_exit(5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only death by a signal shows that the child reached the kill; a normal exit means it stopped
  // early or outlived it.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

  crease::Prefs reference;  // the same play up to the first snapshot, in memory
  Match t(reference);
  playPosition(t);
  SaveIngameMatchPrefs(t.record);

  crease::Prefs disk;
  ASSERT_TRUE(disk.open(path));
  // Comparing whole stores also catches a stray key from the second snapshot, which a list of
  // expected keys would miss.
  EXPECT_EQ(disk.all(), reference.all());
  // A fixed figure as well, since two stores that were both empty would compare equal.
  EXPECT_EQ(disk.getInt("CurrentMatchRuns"), 5);
}

TEST_F(Snapshot, TheFrontEndSaveWritesTheSetUpAndOneRecordPerPlayer) {
  prefs.setString("DataPrefix", "F");
  fe.opponentTeam.resize(9);  // line-ups of different sizes
  FrontEndMatchSave save;
  // The seven indexes all differ, so a key filled from the wrong one shows up.
  save.playerTeamIndex = 3;
  save.opponentTeamIndex = 4;
  save.GroundIndex = 2;
  save.DifficultyIndex = 1;
  save.BatsManIndex = 5;
  save.RunnerIndex = 7;
  save.BowlerIndex = 9;
  save.OverChange = true;
  save.PlayerTeam = &fe.playerTeam;
  save.OpponentTeam = &fe.opponentTeam;
  writeFrontEndMatchKeys(prefs, "F", save);

  const std::pair<const char*, int> numbers[] = {
      {"FplayerTeamIndexSET", 3}, {"FopponentTeamIndexSET", 4}, {"FGroundIndexSET", 2}, {"FDifficultyIndexSET", 1},
      {"FBatsmanIndexSET", 5},    {"FRunnerIndexSET", 7},       {"FBowlerIndexSET", 9}, {"FOverChange", 1},
      {"FPlayerCount", 11},       {"FOpponentCount", 9},
  };
  for (const auto& [key, value] : numbers) EXPECT_EQ(prefs.getInt(key, -1), value) << key;
  // The key's number is matched to PlayerId here, so the fixture's ids must follow the line-up's
  // order.
  for (const Player_Details& p : fe.playerTeam)
    EXPECT_EQ(prefs.getString("Fplayer" + std::to_string(p.PlayerId)), lineUpRecord(p));
  // Nine opponents give records 0 to 8. A tenth would mean the player team's 11 had been used for
  // both line-ups.
  EXPECT_EQ(prefs.getString("Fopponent8"), lineUpRecord(fe.opponentTeam[8]));
  EXPECT_FALSE(prefs.has("Fopponent9"));
}

TEST_F(Snapshot, BeforeASceneChangeAndAtSceneStart) {
  const std::pair<const char*, int> stored[] = {
      {"PisBattingOnly", 0}, {"PisBowlingOnly", 0}, {"PisBattingBowling", 1}, {"PisPlayerBatting", 1},
      {"PisBattingOnlySET", 7}, {"PisBowlingOnlySET", 7}, {"PCoinsAdded", 5},
  };
  // The two SET keys start at 7, a value no flag takes, so the zeros expected later must have been
  // copied from the plain flags.
  for (const auto& [key, value] : stored) prefs.setInt(key, value);
  writeSceneChangeKeys(prefs, "P");
  EXPECT_EQ(prefs.getInt("PisShowGameSaveDataPopup"), 1);
  EXPECT_EQ(prefs.getInt("PisBattingOnlySET"), 0);
  EXPECT_EQ(prefs.getInt("PisBowlingOnlySET"), 0);
  EXPECT_EQ(prefs.getInt("PisBattingBowlingSET"), 1);
  EXPECT_EQ(prefs.getInt("PisPlayerBattingSET"), 1);
  writeSceneStartKeys(prefs, "P");
  EXPECT_EQ(prefs.getInt("PCoinsAdded", -1), 0);
}

TEST(LineUpRecordTest, TwentySixFieldsInOrderWithAHyphenatedName) {
  Player_Details p;
  p.PlayerId = 3;
  p.BatsmanRuns = 27;
  p.Centuries = 1;
  p.Half_Centuries = 4;
  p.Fours = 3;
  p.Sixes = 1;
  p.BallsPlayed = 19;
  p.isAvailable = false;
  p.Name = "K. Amber-Lyle (c)";
  p.outStatus = "Not out";
  p.BatsmanTypeLabel = "RH";
  p.BowlerBowlingType = BOWLER_TYPE::SPIN_BOWLER;
  p.BowlerBowlingTypeLabel = "Spin";
  p.Wickets = 2;
  p.Maidens = 1;
  p.BowlerExtras = 3;
  p.BowlerRuns = 24;
  p.goodBallsThrown = 4;
  p.Bowler_average = 27.25f;
  p.OverCount = 2;
  const std::string text = lineUpRecord(p);
  // The empty field after RH is Run_Rate, the one text not filled in above, and the 0 before 27.25
  // is Overs, also left alone.
  EXPECT_EQ(text,
            "RH_BATSMAN-3-27-1-4-3-1-19-False-False-K. Amber-Lyle (c)-Not out-RH--True-SPIN_BOWLER-Spin-2-1-3-24-4-0-"
            "27.25-2-True");
  int parts = 1;
  // Counting starts at 1 because n hyphens separate n + 1 parts: 25 separators and the one in the
  // name give 27.
  for (char c : text) parts += c == '-';
  EXPECT_EQ(parts, 27) << "no escaping: the name's hyphen makes a 27th part";

  Player_Details left;  // construction values, left-handed, out
  left.batsManType = BATSMAN_TYPE::LH_BATSMAN;
  left.isOut = true;
  left.isRightHanded_Batsman = false;
  left.isBowlerAvailable = false;
  left.Overs = 0.1f;
  // The five hyphens between True and False enclose four empty texts: name, out status, batsman
  // label and run rate. Empty fields keep their place, so later ones do not shift.
  EXPECT_EQ(lineUpRecord(left), "LH_BATSMAN-0-0-0-0-0-0-0-True-True-----False-NONE--0-0-0-0-0-0.1-0-0-False");
}

TEST(LineUpRecordTest, FloatsInTheShortestFormThatReadsBack) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"}, {2.0f, "2"}, {27.25f, "27.25"}, {0.1f, "0.1"}, {1.3f, "1.3"}, {33.333332f, "33.333332"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shortestFloatText(value), text);
  for (float value : {0.1f, 1.0f / 3.0f, 4.8f, 123456.79f, 1e-7f, 3.4028235e38f}) {
    const std::string text = shortestFloatText(value);
    const float back = std::strtof(text.c_str(), nullptr);
    // Compares the bits, so the text must bring back the very same float and not merely a close
    // one.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

}  // namespace
}  // namespace matchtest
