// The ends of things: innings ends, the change of innings, the match decision and its coins,
// and the reset at match start.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "StepTable.h"

namespace matchtest {
namespace {

using Calls = std::vector<std::string>;

// Checks when an innings or a match ends, and what is then reset, recorded and paid. Tests either
// play balls through Match or write the record's counters directly to reach a borderline score,
// then run the over check, CheckGameStatus or SetInningEndVariables. Results are read from the
// record, the preference store and the front end's call log. take() empties that log, so a
// comparison sees only what was logged since the previous take, and moving one changes what is
// tested. The table tests build a new Match for each row on one shared store, so stored values
// carry over unless a row sets them again.
class InningsRules : public MatchTest {};

// Plays 18 dots, so no wicket or target can end the innings and only the over count does. The
// first over shows the usual change of bowler, for contrast with the last.
TEST_F(InningsRules, TheFirstInningsEndsWithItsLastOver) {
  m.startMatch(3, true);
  m.dots(6);
  EXPECT_EQ(fe.take(), (Calls{"cancel delayed", "screen BOWLER_SELECT_SCREEN", "match BOWLER_SELECT_SCREEN", "advert"}));
  record.startOver(9);
  m.dots(6);
  fe.take();
  record.startOver(8);
  // Stops one ball short, at 2.5 overs, to show that nothing is logged before the over is
  // complete. The sixth ball is then played by hand.
  m.dots(5);
  EXPECT_TRUE(fe.take().empty());
  m.dot();
  m.pitchView();
  EXPECT_EQ(fe.take(), (Calls{"clear effect", "screen INNINGS_END", "match INNING_END", "advert"}))
      << "no bowler screen after the last over";
  EXPECT_EQ(record.NoOfOversDone, 3);
}

// The over check can be entered again from inside itself: fe.onState runs within
// setCurrentInGameStateTo, before the outer check has returned. The second pass must not count the
// over, the maiden or the advert twice.
TEST_F(InningsRules, TheInningsEndStateMayRunTheOverCheckAgain) {
  m.startMatch(3, true);
  fe.onState = [&](INGAME_STATES s) {
    if (s == INGAME_STATES::INNING_END) record.setOverDetails();  // as its entry does
  };
  m.dots(6);
  record.startOver(9);
  m.dots(6);
  record.startOver(8);
  m.dots(6);
  EXPECT_EQ(fe.inGame, INGAME_STATES::INNING_END);
  EXPECT_EQ(record.NoOfOversDone, 3);
  EXPECT_EQ(m.bowling(8).Maidens, 1);
  EXPECT_EQ(m.bowling(8).OverCount, 1.0f);
  // The log has not been taken since startMatch, so it still holds the adverts of all three overs.
  int adverts = 0;
  for (const std::string& call : fe.take()) adverts += call == "advert";
  EXPECT_EQ(adverts, 3) << "one an over";
}

// A wicket falls on each ball, so the innings lasts ten of its 120 balls and only the wickets can
// end it.
TEST_F(InningsRules, TheFirstInningsEndsAtTheTenthWicket) {
  m.startMatch(20, true);
  for (int wicket = 1; wicket <= 10; ++wicket) {
    SCOPED_TRACE(testing::Message() << "wicket " << wicket);
    m.dot();
    record.bowled();
    fe.inGame = INGAME_STATES::UMPIRE_DECISION;
    SaveIngameMatchPrefs(record);
    // Drops whatever the wicket and the save logged, so that calls holds the work of
    // CheckGameStatus alone.
    fe.take();
    record.CheckGameStatus();  // when the OUT signal completes
    const Calls calls = fe.take();
    if (wicket < 10) {
      EXPECT_TRUE(calls.empty());
      // Players 0 and 1 opened, so the first wicket brings in 2 and the ninth brings in 10, the
      // last of the eleven.
      record.installBatsmen(wicket + 1);
      if (fe.OverChange) record.startOver(wicket % 2 ? 9 : 10);
      m.pitchView();
    } else {
      // There is no advert here, unlike at the end of an over: the tenth wicket falls four balls
      // into the second over.
      EXPECT_EQ(calls, (Calls{"clear effect", "screen INNINGS_END", "match INNING_END"}));
    }
  }
  EXPECT_EQ(record.WicketCount, 10);
  // Ten legal balls make one whole over and four balls, and only whole overs are counted.
  EXPECT_EQ(record.NoOfOversDone, 1);
}

TEST_F(InningsRules, TheChaseEndsTheMomentTheTargetIsReached) {
  m.startChase(20, true, 120);
  EXPECT_EQ(record.TargetRuns, 121);
  // Four short of the target, so the boundary below lands exactly on 121.
  record.CurrentMatchRuns = 117;
  m.dots(2);
  m.dot();
  record.boundary(4);
  record.CheckGameStatus();  // the umpire's idle signal after the four
  // The store is fresh and no difficulty was set, which pays as easy. 121 off three balls is far
  // above ten an over, so the win earns the top easy amount, 125.
  EXPECT_EQ(fe.take(), (Calls{"coins 125", "counted", "screen GAME_DECISION", "match MATCH_END"}));
  EXPECT_TRUE(record.MatchEnd);
  EXPECT_TRUE(record.isPlayerTeamWin);
}

// The sixth ball both completes the over and takes the score from 7 to the target of 11. The
// decision must come first: the advert for the over still follows it, but no bowler is asked for.
TEST_F(InningsRules, ChaseCompletedWithTheLastBallOfAnOverOpensNoBowlerScreen) {
  m.startChase(5, true, 10);
  record.CurrentMatchRuns = 7;
  m.dots(5);
  m.dot();
  record.boundary(4);
  m.pitchView();
  EXPECT_EQ(fe.take(), (Calls{"coins 125", "counted", "screen GAME_DECISION", "match MATCH_END", "advert"}));
  EXPECT_FALSE(fe.selectBowler);
}

// The target is 121, so a chase that finishes on 120 ties, a lower one loses, and 121 wins without
// waiting for the overs. The same scores are tried with the player defending, where win and loss
// swap. Ties and defeats pay nothing.
TEST_F(InningsRules, FirstInningsOf120) {
  struct Case {
    const char* name;
    bool playerChases;
    int runs, overs, goodBalls, wickets;
    bool win, tie;
    // Paid at medium by the rate of the second innings, even when the player defended. For
    // example, 119 in 20 overs is 5.95 an over and 100 off 91 balls is about 6.6, both in the 175
    // band.
    int coins;
  };
  const Case cases[] = {
      {"chasing, 120 when the overs run out ties", true, 120, 20, 0, 4, false, true, 0},
      {"chasing, 119 loses", true, 119, 20, 0, 4, false, false, 0},
      {"chasing, 121 wins at once", true, 121, 19, 3, 4, true, false, 175},
      {"chasing, all out for 120 ties", true, 120, 17, 2, 10, false, true, 0},
      {"chasing, all out for 119 loses", true, 119, 17, 2, 10, false, false, 0},
      {"defending, 120 at the end ties and pays nothing", false, 120, 20, 0, 4, false, true, 0},
      {"defending, 119 at the end wins", false, 119, 20, 0, 4, true, false, 175},
      {"defending, 121 loses", false, 121, 19, 3, 4, false, false, 0},
      {"defending, all out for 120 ties and pays nothing", false, 120, 17, 2, 10, false, true, 0},
      {"defending, all out for 100 wins", false, 100, 15, 1, 10, true, false, 175},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Winning rows add to the stored balance, so it is put back to 1000 before each row.
    prefs.setInt("TotalCoinsEarned", 1000);
    prefs.setInt("DifficultyIndex", 1);
    Match t(prefs);
    t.startChase(20, c.playerChases, 120);
    t.record.CurrentMatchRuns = c.runs;
    t.record.NoOfOversDone = c.overs;
    t.record.WicketCount = c.wickets;
    // The list holds the balls of the current over and goodBallCnt is a count taken from it, so
    // both are set to agree; otherwise a recount would change the overs bowled.
    t.record.BallsTypeList.assign(c.goodBalls, BALL_TYPE::GOOD_BALL);
    t.record.goodBallCnt = c.goodBalls;
    t.record.CheckGameStatus();

    Calls expected = {"counted", "screen GAME_DECISION", "match MATCH_END"};
    if (c.coins) expected.insert(expected.begin(), "coins " + std::to_string(c.coins));
    EXPECT_EQ(t.fe.take(), expected);
    EXPECT_EQ(t.record.isPlayerTeamWin, c.win);
    EXPECT_EQ(t.record.isMatchDraw, c.tie);
    EXPECT_EQ(t.record.CurrentCoinsEarned, c.coins);
    EXPECT_EQ(t.fe.TotalCoinsEarned(), 1000 + c.coins);
    EXPECT_EQ(prefs.getInt("TotalCoinsEarned"), 1000 + c.coins);

    const MatchOutcome& o = t.fe.outcome;
    EXPECT_EQ(o.isPlayerTeamWin, c.win);
    EXPECT_EQ(o.isMatchDraw, c.tie);
    // The sides have already swapped, so the player is batting exactly when he is the one chasing.
    EXPECT_EQ(o.isPlayerBatting, c.playerChases);
    EXPECT_TRUE(o.isBattingBowling);
    EXPECT_FALSE(o.isBattingOnly || o.isBowlingOnly);
    EXPECT_EQ(o.CurrentMatchRuns, c.runs);
    EXPECT_EQ(o.TargetRuns, 121);
    EXPECT_EQ(o.WicketCount, c.wickets);
    EXPECT_EQ(o.CurrentCoinsEarned, c.coins);

    t.record.CheckGameDecision();  // a second decision is refused
    EXPECT_TRUE(t.fe.take().empty());
    EXPECT_EQ(t.fe.TotalCoinsEarned(), 1000 + c.coins);
  }
}

// Sits just inside the limits: 21 runs short, ten overs left and one wicket standing. None of the
// three endings applies, so the check must log nothing.
TEST_F(InningsRules, AChaseStillOnIsNotDecided) {
  m.startChase(20, true, 120);
  record.CurrentMatchRuns = 100;
  record.NoOfOversDone = 10;
  record.WicketCount = 9;
  record.CheckGameStatus();
  EXPECT_TRUE(fe.take().empty());
  EXPECT_FALSE(record.MatchEnd);
}

// Each difficulty has three amounts: one for up to 5.0 an over, one for above that up to and
// including 10.0, and one for anything faster. Balls of an unfinished over count as sixths, so 17
// off 3.2 overs is 17 / 20 * 6 = 5.1 and 5 off three balls is 10.0.
TEST_F(InningsRules, WinCoinsByDifficultyAndRunRate) {
  struct Case {
    int difficulty;
    int runs, overs, goodBalls;  // the winning side's innings
    int coins;
  };
  const Case cases[] = {
      {1, 30, 6, 0, 150},  // exactly 5.0 an over
      {1, 17, 3, 2, 175},  // 5.1
      {1, 5, 0, 3, 175},   // exactly 10.0, mid-over
      {1, 60, 6, 0, 175},  // exactly 10.0, at an over end
      {1, 11, 1, 0, 200},  // 11.0
      {0, 30, 6, 0, 75},
      {0, 17, 3, 2, 100},
      {0, 11, 1, 0, 125},
      {2, 30, 6, 0, 300},
      {2, 17, 3, 2, 350},
      {2, 11, 1, 0, 400},
      {7, 30, 6, 0, 300},   // out of range: logged, paid as hard
      {-1, 11, 1, 0, 125},  // and as easy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", " << c.runs << " off "
                                    << c.overs * 6 + c.goodBalls);
    prefs.setInt("DifficultyIndex", c.difficulty);
    Match t(prefs);
    // The target is one more than the first innings, so passing runs - 1 makes the row's score
    // exactly enough to win.
    t.startChase(20, true, c.runs - 1);
    t.record.CurrentMatchRuns = c.runs;
    t.record.NoOfOversDone = c.overs;
    t.record.BallsTypeList.assign(c.goodBalls, BALL_TYPE::GOOD_BALL);
    t.record.goodBallCnt = c.goodBalls;
    t.record.CheckGameStatus();
    EXPECT_EQ(t.record.CurrentCoinsEarned, c.coins);
  }
}

TEST_F(InningsRules, ExactlyFiveAnOverIsReachedInPlayAtAnOverEnd) {
  // Five an over needs a whole number of overs, so it is only ever the rate at an over end.
  prefs.setInt("DifficultyIndex", 1);
  m.startChase(20, true, 9);  // target 10
  for (int ball = 1; ball <= 12; ++ball) {
    m.dot();
    // Each over yields a four and a single, five runs. After eleven balls the score is 9, one
    // short, so the match cannot end before the twelfth ball completes the over at 10 off 12.
    if (ball == 3 || ball == 9) record.boundary(4);
    if (ball == 6 || ball == 12) m.run();
    m.pitchView();
    // True only after the first over. After the second the match is decided and no new bowler is
    // due.
    if (fe.inGame == INGAME_STATES::BOWLER_SELECT_SCREEN) record.startOver(9);
  }
  EXPECT_EQ(record.CurrentMatchRuns, 10);
  EXPECT_EQ(record.RunRate, 5.0f);
  EXPECT_TRUE(record.isPlayerTeamWin);
  EXPECT_EQ(record.CurrentCoinsEarned, 150);
}

// Leaves something in every kind of state the change must clear: runs, extras, balls, a fallen
// wicket and a power in use.
TEST_F(InningsRules, TheChangeOfInnings) {
  m.startMatch(5, true);
  m.dot();
  record.boundary(4);
  m.pitchView();
  bool noBall = true;
  record.deliveryReleased(noBall, false);
  // One delivery is both a no-ball and a wide. With the earlier four, the target of 8 below means
  // a total of 7, so this delivery is worth three.
  record.wideBall(noBall);
  m.dot();
  record.bowled();
  record.use_Power_FireBall = true;
  fe.inGame = INGAME_STATES::INNING_END;
  fe.take();

  record.SetInningEndVariables();
  EXPECT_TRUE(record.inningChange);
  EXPECT_FALSE(record.isPlayerBatting);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.getInt("isPlayerBatting", -1), 0);
  EXPECT_EQ(record.TargetRuns, 8);
  // The step does nothing; it borrows the table's comparison to check all the counters at once. A
  // striker of -1 means that no batsman is in.
  runSteps(record, {{"the counters of the new innings", [] {}, {0, 0, 0, 0, 0, 0, -1, 0, 0}}});
  EXPECT_TRUE(record.BallsTypeList.empty());
  EXPECT_EQ(record.RunRate, 0.0f);
  EXPECT_EQ(record.OverExtras, 0);
  EXPECT_FALSE(record.bowlerSet());
  EXPECT_EQ(record.RunnerObject(), nullptr);
  EXPECT_FALSE(record.isBatsManOut);
  EXPECT_FALSE(record.use_Power_FireBall);
  EXPECT_TRUE(fe.selectBatsman);
  EXPECT_EQ(fe.take(), (Calls{"dress", "match START_BATSMAN_SELECT_SCREEN"}));
  // Compares addresses, so the record must hand out the front end's own list and not a copy of it.
  EXPECT_EQ(&record.battingSide(), &fe.opponentTeam);

  // The total is 0 by now, so a change that ran again would set the target to 1 and swap the sides
  // back.
  record.SetInningEndVariables();  // a second change is refused
  EXPECT_EQ(record.TargetRuns, 8);
  EXPECT_TRUE(fe.take().empty());
}

// Fills the record with leftovers of an earlier match, then resets it. The record's own out flag
// is cleared in both rows, but the stored isBatsManOutSET goes to 0 only when GroupNormal is 1.
TEST_F(InningsRules, TheResetAtMatchStart) {
  struct Case {
    int groupNormal;
    int outFlagAfter;  // from 1
  };
  for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
    SCOPED_TRACE(testing::Message() << "GroupNormal " << c.groupNormal);
    prefs.setInt("GroupNormal", c.groupNormal);
    prefs.setInt("isBatsManOutSET", 1);
    Match t(prefs);
    t.fe.outcome.WicketCount = 6;  // the last match's, kept until a decision
    t.record.CurrentMatchRuns = 80;
    t.record.TargetRuns = 90;
    t.record.WicketCount = 3;
    t.record.TotalGameExtras = t.record.OverExtras = t.record.NoOfOversDone = 2;
    t.record.NoOfBallsThrown = t.record.goodBallCnt = 4;
    t.record.RunRate = 7.5f;
    t.record.BallsTypeList.assign(4, BALL_TYPE::GOOD_BALL);
    t.record.isBatsManOut = true;
    t.record.isPlayerBatting = true;
    t.record.isBattingBowling = true;
    t.record.installBatsmen(3, 4);

    t.record.resetGameStartVariables();
    runSteps(t.record, {{"reset", [] {}, {0, 0, 0, 0, 0, 0, -1, 0, 0}}});
    EXPECT_EQ(t.record.TargetRuns, 0);
    EXPECT_EQ(t.record.RunRate, 0.0f);
    EXPECT_EQ(t.record.OverExtras, 0);
    EXPECT_TRUE(t.record.BallsTypeList.empty());
    EXPECT_FALSE(t.record.isBatsManOut);
    EXPECT_EQ(prefs.getInt("isBatsManOutSET"), c.outFlagAfter);
    EXPECT_EQ(t.fe.outcome.CurrentMatchRuns, 0);
    EXPECT_TRUE(t.fe.outcome.isPlayerBatting);
    EXPECT_TRUE(t.fe.outcome.isBattingBowling);
    // The fake front end keeps its old wicket count when the outcome it is given has none, so 6
    // surviving shows that the reset sends no wicket count.
    EXPECT_EQ(t.fe.outcome.WicketCount, 6);
    EXPECT_EQ(t.fe.buttonModeRefreshes, 1);
  }
}

TEST_F(InningsRules, SettingsAreReadUnderThePrefixAndBadOversPlayAsThree) {
  prefs.setString("DataPrefix", "M1");
  prefs.setInt("M1isBattingBowling", 1);
  prefs.setInt("M1isPlayerBatting", 1);
  prefs.setInt("M1TotalOversToPlay", 10);
  // A different value under the bare key, so reading without the prefix would give 5 and fail.
  prefs.setInt("TotalOversToPlay", 5);  // another match's, unprefixed
  record.loadMatchSettings();
  EXPECT_EQ(record.DataPrefix, "M1");
  EXPECT_TRUE(record.isBattingBowling);
  EXPECT_FALSE(record.isBattingOnly || record.isBowlingOnly);
  EXPECT_TRUE(record.isPlayerBatting);
  EXPECT_EQ(record.TotalOversToPlay, 10);

  prefs.setInt("M1TotalOversToPlay", 0);
  record.loadMatchSettings();
  EXPECT_EQ(record.TotalOversToPlay, 3);
}

// Roster ids run from 0 to 10. An id outside them empties the place instead of keeping the player
// who was there, and later events must cope with that.
TEST_F(InningsRules, AnUnknownPlayerIsLoggedAndLeftUnset) {
  m.startMatch(3, true);
  record.installBatsmen(42);
  EXPECT_EQ(record.BatsmanObject(), nullptr);
  m.dot();
  record.RunComplete();
  record.boundary(4);
  record.bowled();  // refused: nobody to dismiss
  // Only the boundary counts: with no striker the completed run adds nothing, while the four still
  // goes to the total.
  EXPECT_EQ(record.CurrentMatchRuns, 4);
  EXPECT_EQ(record.WicketCount, 0);
  // Bowler 10 was set by startMatch, so this also shows that a bad id does not leave the previous
  // bowler on.
  record.startOver(-3);
  EXPECT_FALSE(record.bowlerSet());
}

}  // namespace
}  // namespace matchtest
