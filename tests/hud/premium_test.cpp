// The premium items in a match: each acts as its row in the store says, in the innings the
// player bats; a player without them plays the plain match.
#include "match/MatchFixture.h"

namespace {

using namespace matchtest;

class Premium : public MatchTest {
 protected:
  void own(const char* key) { prefs.setInt(key, 1); }
  // The innings has ended (the first: its card; the second: the decision).
  bool inningsOver() const {
    return m.fe.inGame == INGAME_STATES::INNING_END || m.fe.inGame == INGAME_STATES::MATCH_END;
  }
  // A wicket, then the next batsman in as the controller would bring him.
  void wicket() {
    m.dot();
    m.record.bowled();
    m.record.CheckGameStatus();
    if (inningsOver()) return;
    for (const Player_Details& p : m.record.battingSide())
      if (p.isAvailable) {
        m.record.installBatsmen(p.PlayerId);
        break;
      }
    m.record.isBatsManOut = false;
  }
  // Overs of dots, each ended at the pitch view.
  void overs(int n) {
    for (int i = 0; i < n && !inningsOver(); ++i) {
      m.dots(6);
      if (!inningsOver()) m.record.startOver(10 - i % 2);
    }
  }
};

TEST_F(Premium, WithoutThemTheMatchIsThePlainOne) {
  m.startMatch(3, true);
  EXPECT_FALSE(m.record.premium.any());
  EXPECT_EQ(m.record.CurrentMatchRuns, 0);
  EXPECT_EQ(m.record.TotalGameExtras, 0);
  EXPECT_EQ(m.record.inningsOvers(), 3);
  EXPECT_EQ(m.record.allOutWickets(), 10);
  for (int i = 0; i < 9; ++i) wicket();
  EXPECT_FALSE(inningsOver());
  wicket();
  EXPECT_TRUE(inningsOver()) << "ten wickets end the innings";
}

TEST_F(Premium, TenRunsOpenEachInningsThePlayerBatsAsExtras) {
  own("ADD_TEN_RUNS");
  m.startMatch(3, true);
  EXPECT_EQ(m.record.CurrentMatchRuns, 10);
  EXPECT_EQ(m.record.TotalGameExtras, 10) << "on the scorecard as extras";
  m.dots(6);
  EXPECT_EQ(m.bowling(10).BowlerRuns, 0) << "the bowler is not charged for them";
  EXPECT_EQ(m.bowling(10).Maidens, 1);
  // Once an innings: a new batsman after a wicket adds nothing.
  m.record.installBatsmen(2);
  EXPECT_EQ(m.record.CurrentMatchRuns, 10);

  // The innings the player bowls has none; his chase has them again.
  Match bowlingFirst(prefs);
  bowlingFirst.startMatch(3, false);
  EXPECT_EQ(bowlingFirst.record.CurrentMatchRuns, 0);
  Match chase(prefs);
  chase.startChase(3, true, 40);
  EXPECT_EQ(chase.record.TargetRuns, 41);
  EXPECT_EQ(chase.record.CurrentMatchRuns, 10);
  EXPECT_EQ(chase.record.TotalGameExtras, 10);
}

TEST_F(Premium, OneMoreOverInTheInningsThePlayerBats) {
  own("ADD_ONE_OVER");
  m.startMatch(3, true);
  EXPECT_EQ(m.record.inningsOvers(), 4);
  m.record.CalculateRequiredRunRate();
  EXPECT_EQ(m.record.ballsRemaining, 24);
  overs(3);
  EXPECT_FALSE(inningsOver());
  overs(1);
  EXPECT_TRUE(inningsOver());
  EXPECT_EQ(m.record.NoOfOversDone, 4);

  Match bowling(prefs);
  bowling.startMatch(3, false);
  EXPECT_EQ(bowling.record.inningsOvers(), 3);
}

TEST_F(Premium, OneMoreWicketBeforeThePlayersInningsEnds) {
  own("ADD_ONE_PLAYER_BAT");
  m.startMatch(3, true);
  EXPECT_EQ(m.record.allOutWickets(), 11);
  for (int i = 0; i < 10; ++i) wicket();
  EXPECT_FALSE(inningsOver()) << "the tenth wicket leaves one more to fall";
  EXPECT_EQ(m.record.WicketCount, 10);
  EXPECT_NE(m.record.BatsmanObject(), nullptr) << "the first man out comes in again";
  EXPECT_EQ(m.record.strikerId(), 0);
  wicket();
  EXPECT_TRUE(inningsOver());

  Match bowling(prefs);
  bowling.startMatch(3, false);
  EXPECT_EQ(bowling.record.allOutWickets(), 10);
}

TEST_F(Premium, TheTossItemIsReadFromItsKey) {
  m.startMatch(3, true);
  EXPECT_FALSE(m.record.premium.winToss);
  own("PLAYER_WIN_TOSS");
  m.record.loadMatchSettings();
  EXPECT_TRUE(m.record.premium.winToss);
}

}  // namespace
