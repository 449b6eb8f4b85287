// The over check, bowler quotas, maidens, the strike at an over end and the target figures.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "StepTable.h"

namespace matchtest {
namespace {

using Calls = std::vector<std::string>;

// Bowls short spells and checks what the over check does to the record, the bowler's figures and
// the front end's log. The helpers differ in one way that matters: dots(n) finishes its
// deliveries, so a sixth legal ball closes the over, while dot() leaves the ball open for runs or
// a wicket until pitchView() or setOverDetails() runs. That is why a test that needs something to
// happen on the last ball bowls dots(5) and then dot(). Bowler 10 opens unless startMatch is given
// another.
class OverRules : public MatchTest {};

TEST_F(OverRules, AnOverEndsAtTheSixthLegalBallAndOpensTheBowlerScreen) {
  m.startMatch(3, true);
  m.dots(5);
  EXPECT_TRUE(fe.take().empty());
  m.dot();
  record.RunComplete();  // a run off the last ball, conceded by the bowler
  m.pitchView();
  EXPECT_EQ(fe.take(), (Calls{"cancel delayed", "screen BOWLER_SELECT_SCREEN", "match BOWLER_SELECT_SCREEN", "advert"}));
  EXPECT_TRUE(fe.selectBowler);
  EXPECT_TRUE(fe.OverChange);
  const Player_Details& bowler = m.bowling(10);
  EXPECT_EQ(bowler.OverCount, 1.0f);
  // The six balls turn into one whole over, so the part-over count returns to 0 as OverCount goes
  // up.
  EXPECT_EQ(bowler.goodBallsThrown, 0);
  EXPECT_EQ(bowler.BowlerRuns, 1);
  EXPECT_EQ(bowler.Maidens, 0);
  EXPECT_EQ(record.NoOfOversDone, 1);
  EXPECT_FLOAT_EQ(record.RunRate, 1.0f);

  record.startOver(9);
  EXPECT_FALSE(fe.OverChange) << "the next over's bowler clears it";
  EXPECT_EQ(record.RunsAtStartOfOver, 1);
}

TEST_F(OverRules, TheOverWaitsWhileTheBowlerWalksBack) {
  m.startMatch(3, true);
  m.dots(5);
  m.dot();
  // In this state the check still counts the sixth ball, for the record and for the bowler, but
  // does not close the over. The later pitch view closes it once.
  fe.inGame = INGAME_STATES::BOWLER_RETURN_BACK;
  record.setOverDetails();
  EXPECT_EQ(record.NoOfOversDone, 0);
  EXPECT_EQ(record.goodBallCnt, 6);
  EXPECT_EQ(m.bowling(10).goodBallsThrown, 6);
  m.pitchView();
  EXPECT_EQ(record.NoOfOversDone, 1);
}

TEST_F(OverRules, NoBowlerScreenWhenTheStrikerIsOutOnTheLastBall) {
  m.startMatch(3, true);
  m.dots(5);
  m.dot();
  record.bowled();
  fe.inGame = INGAME_STATES::UMPIRE_DECISION;
  record.setOverDetails();  // the OUT signal's snapshot runs the over check
  // The missing bowler screen calls are the point: a new batsman has to be chosen first, and
  // OverChange carries the pending change of bowler past that screen.
  EXPECT_EQ(fe.take(), (Calls{"advert"}));
  EXPECT_TRUE(fe.OverChange) << "the new-batsman screen goes on to the bowler screen";
  EXPECT_EQ(record.NoOfOversDone, 1);
}

TEST_F(OverRules, ABowlerRetiresWhenHeReachesTheQuotaOfTheOvers) {
  struct Case {
    int overs;
    int overLimit;
  };
  const Case cases[] = {{3, 1}, {5, 2}, {10, 3}, {20, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.overs << " overs, " << c.overLimit << " a bowler");
    Match t(prefs);
    // The quota comes from the front end and is not worked out from the overs. Bowler 7 bowls each
    // over in turn, so with a limit of 4 he stays available after overs 1 to 3 and is retired
    // after the fourth.
    t.fe.overLimit = c.overLimit;
    t.startMatch(c.overs, true, 7);
    for (int over = 1; over <= c.overLimit; ++over) {
      t.dots(6);
      EXPECT_EQ(t.bowling(7).OverCount, float(over));
      EXPECT_EQ(t.bowling(7).isBowlerAvailable, over < c.overLimit) << "after over " << over;
      EXPECT_TRUE(t.fe.selectBowler);
      t.record.startOver(7);
    }
    EXPECT_EQ(t.bowling(8).isBowlerAvailable, true);
  }
}

TEST_F(OverRules, AMaidenIsAnOverWithoutARunConcededAndAWideIsARun) {
  m.startMatch(5, true);
  runSteps(record, {
      //                                                                        runs ext thr good ov wk  s r b
      {"six dots from the first bowler", [&] { m.dots(6); },                       {0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {"the second bowler starts with a wide", [&] {
         record.startOver(9);
         bool noBall = false;
         record.deliveryReleased(false, false);
         record.wideBall(noBall);
         m.pitchView();
       },                                                                           {1, 1, 1, 0, 1, 0, 1, 0, 0}},
      {"and bowls six dots", [&] { m.dots(6); },                                   {1, 1, 0, 0, 2, 0, 0, 0, 6}},
      {"a wicket maiden from the third", [&] {
         record.startOver(8);
         m.dots(5);
         m.dot();
         // The wicket must be recorded before the check closes the over, so that it counts in this
         // over. It does not spoil the maiden, since no run was conceded.
         record.bowled();
         record.setOverDetails();
       },                                                                           {1, 1, 0, 0, 3, 1, 0, 0, 12}},
  });
  EXPECT_EQ(m.bowling(10).Maidens, 1);
  // Bowler 9 bowled six dots as well, but his wide cost a run.
  EXPECT_EQ(m.bowling(9).Maidens, 0);
  EXPECT_EQ(m.bowling(9).BowlerRuns, 1);
  EXPECT_EQ(m.bowling(8).Maidens, 1);
  EXPECT_EQ(m.bowling(8).Wickets, 1);
}

TEST_F(OverRules, TheStrikeAtAnOverEndGoesToTheBatsmanAtTheBowlersEnd) {
  struct Case {
    const char* lastBall;
    int runs;     // run off the sixth ball
    bool four;
    int facesNext;
  };
  // The change of ends swaps the strike, and so does an odd number of runs. After a single,
  // batsman 1 is on strike and the over end brings back 0. The four cancels the single run before
  // it, so that row ends like a dot, with 1 facing.
  const Case cases[] = {
      {"a dot", 0, false, 1},
      {"a single: he keeps the strike", 1, false, 0},
      {"two", 2, false, 1},
      {"three", 3, false, 0},
      {"a four after a single", 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastBall);
    Match t(prefs);
    t.startMatch(3, true);
    t.dots(5);
    t.dot();
    for (int i = 0; i < c.runs; ++i) t.run();
    if (c.four) t.record.boundary(4);
    t.pitchView();
    EXPECT_EQ(t.record.NoOfOversDone, 1);
    EXPECT_EQ(t.record.strikerId(), c.facesNext);
    EXPECT_EQ(t.record.runnerId(), 1 - c.facesNext);
  }
}

TEST_F(OverRules, RunRateIsCurrentAfterEveryCheckIncludingAnOverEnd) {
  m.startMatch(5, true);
  runSteps(record, {
      //                                                                runs ext thr good ov wk  s r b
      {"a four", [&] { m.dot(); record.boundary(4); m.pitchView(); },     {4, 0, 1, 1, 0, 0, 0, 4, 1}},
  });
  // 4 runs off 1 ball is 24 an over, and after four more dots 4 off 5 balls is 4.8.
  EXPECT_FLOAT_EQ(record.RunRate, 24.0f);
  m.dots(4);
  EXPECT_FLOAT_EQ(record.RunRate, 4.8f);
  m.dot();
  record.boundary(6);
  m.pitchView();  // ten off the over
  EXPECT_EQ(record.NoOfOversDone, 1);
  EXPECT_FLOAT_EQ(record.RunRate, 10.0f) << "not the rate of five balls before";
  record.startOver(9);
  bool noBall = false;
  record.deliveryReleased(false, false);
  record.wideBall(noBall);
  m.pitchView();
  // 11 runs off the same 6 legal balls.
  EXPECT_FLOAT_EQ(record.RunRate, 11.0f) << "a wide adds a run but no ball";
}

TEST_F(OverRules, TargetFigures) {
  m.startChase(5, true, 40);
  m.dots(3);
  m.dot();
  record.boundary(6);
  m.pitchView();
  record.CalculateRequiredRunRate();
  // The target is 41, so a six leaves 35 to get, and 4 legal balls of the 30 leave 26. Two more
  // dots complete the over and leave 24.
  EXPECT_EQ(record.runsRequireToWin, 35);
  EXPECT_EQ(record.ballsRemaining, 26);
  m.dots(2);
  record.startOver(9);
  record.CalculateRequiredRunRate();
  EXPECT_EQ(record.ballsRemaining, 24);
}

TEST_F(OverRules, NothingWithoutABowler) {
  m.startMatch(3, true);
  record.releasePlayers();
  // Six good balls would normally close an over, so only the missing bowler can be what stops the
  // check.
  record.BallsTypeList.assign(6, BALL_TYPE::GOOD_BALL);
  record.setOverDetails();
  EXPECT_EQ(record.NoOfOversDone, 0);
  EXPECT_TRUE(fe.take().empty());
}

}  // namespace
}  // namespace matchtest
