// How each event of a delivery changes the counters: extras, runs, boundaries, wickets and
// the free hit, as step-by-step tables.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "StepTable.h"

namespace matchtest {
namespace {

using B = BALL_TYPE;

// Each test starts in a new match of three overs with the player batting, openers 0 and 1 in,
// player 0 on strike and player 10 of the other side bowling. The tables read the counters after
// each event, and the count of good balls moves only when the pitch view recounts it.
class DeliveryRules : public MatchTest {
 protected:
  void SetUp() override { m.startMatch(3, true); }
  bool isNoBall = false;  // the delivery set-up's front-foot flag
};

// The release books one run and one extra for the no-ball. The wide call then adds two runs but a
// single extra, and takes back the ball the striker had faced, which gives 3 runs and 2 extras.
TEST_F(DeliveryRules, AFrontFootNoBallCalledWideAddsThreeRunsInAll) {
  runSteps(record, {
      //                                                                       runs ext thr good ov wk  s r b
      {"a front-foot no-ball is released", [&] { isNoBall = true; record.deliveryReleased(isNoBall, false); }, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"it passes the striker", [&] { record.ballFirstTouched(); },                                               {1, 1, 1, 0, 0, 0, 0, 0, 1}},
      {"the umpire calls it wide", [&] { record.wideBall(isNoBall); },                                            {3, 2, 1, 0, 0, 0, 0, 0, 0}},
      {"back in the pitch view", [&] { m.pitchView(); },                                                          {3, 2, 1, 0, 0, 0, 0, 0, 0}},
  });
  // wideBall takes the flag by reference and resets it.
  EXPECT_FALSE(isNoBall) << "the wide call clears the no-ball, so no free hit follows";
  // The wide replaces the no-ball's entry instead of adding a second one, so one delivery stays
  // one entry.
  EXPECT_EQ(record.BallsTypeList, (std::vector<B>{B::WIDE_BALL}));
  EXPECT_EQ(record.OverExtras, 1);
  EXPECT_EQ(m.bowling(10).BowlerExtras, 2);
  EXPECT_EQ(m.bowling(10).BowlerRuns, 3);
}

// The over ends on legal balls, not on balls thrown. After the wide, thrown is 6 but good stays 5,
// so the over check lets a seventh ball be bowled. That one makes six legal balls: both counts go
// back to 0, the over is added, and player 1 has the strike.
TEST_F(DeliveryRules, AWideInTheSixthLegalPlaceDoesNotEndTheOver) {
  runSteps(record, {
      //                                                                   runs ext thr good ov wk  s r b
      {"five legal dots", [&] { m.dots(5); },                                 {0, 0, 5, 5, 0, 0, 0, 0, 5}},
      {"the sixth ball is released", [&] { m.dot(); },                       {0, 0, 6, 5, 0, 0, 0, 0, 6}},
      {"and called wide", [&] { record.wideBall(isNoBall); },                {1, 1, 6, 5, 0, 0, 0, 0, 5}},
      {"the over check still counts five", [&] { m.pitchView(); },           {1, 1, 6, 5, 0, 0, 0, 0, 5}},
      {"the real sixth ball", [&] { m.dot(); },                              {1, 1, 7, 5, 0, 0, 0, 0, 6}},
      {"ends the over at the pitch view", [&] { m.pitchView(); },            {1, 1, 0, 0, 1, 0, 1, 0, 0}},
  });
  EXPECT_TRUE(record.BallsTypeList.empty());
  EXPECT_EQ(m.bowling(10).OverCount, 1.0f);
}

// A boundary brings the delivery up to its full value instead of adding to the runs already
// completed: after two runs, boundary(4) adds the two still missing. The two runs flipped the
// pending swap twice, so the strike stays with player 0.
TEST_F(DeliveryRules, RunningTwoThenAFourScoresFourNotSix) {
  runSteps(record, {
      //                                                         runs ext thr good ov wk  s r b
      {"the striker plays", [&] { m.dot(); },                       {0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"one run", [&] { m.run(); },                                 {1, 0, 1, 0, 0, 0, 0, 1, 1}},
      {"two runs", [&] { m.run(); },                                {2, 0, 1, 0, 0, 0, 0, 2, 1}},
      {"the ball reaches the rope", [&] { record.boundary(4); },   {4, 0, 1, 0, 0, 0, 0, 4, 1}},
      {"pitch view: no change of strike", [&] { m.pitchView(); },   {4, 0, 1, 1, 0, 0, 0, 4, 1}},
  });
  EXPECT_EQ(m.batting(0).Fours, 1);
  EXPECT_EQ(record.RunningRuns, 0);
}

// One completed run leaves a swap pending, and boundary(6) has to cancel it. Otherwise the pitch
// view would hand the strike to player 1, and the last row would show striker 1.
TEST_F(DeliveryRules, ASixAfterOneRunScoresSixAndKeepsTheStrike) {
  runSteps(record, {
      //                                                         runs ext thr good ov wk  s r b
      {"the striker plays", [&] { m.dot(); },                       {0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"one run, the swap now pending", [&] { m.run(); },           {1, 0, 1, 0, 0, 0, 0, 1, 1}},
      {"it clears the rope", [&] { record.boundary(6); },          {6, 0, 1, 0, 0, 0, 0, 6, 1}},
      {"pitch view", [&] { m.pitchView(); },                        {6, 0, 1, 1, 0, 0, 0, 6, 1}},
  });
  EXPECT_EQ(m.batting(0).Sixes, 1);
}

// Only the runs of the ball that was caught are taken back, from the innings and the striker
// alike: 5 returns to 4, and the earlier four stands. The ball still counts as faced. Good remains
// 1 because no pitch view has followed the catch.
TEST_F(DeliveryRules, ACatchAfterOneRunLeavesTheScoreAsItWas) {
  runSteps(record, {
      //                                                              runs ext thr good ov wk  s r b
      {"an earlier four", [&] { m.dot(); record.boundary(4); m.pitchView(); }, {4, 0, 1, 1, 0, 0, 0, 4, 1}},
      {"the next ball is hit in the air", [&] { m.dot(); },               {4, 0, 2, 1, 0, 0, 0, 4, 2}},
      {"they complete a run", [&] { m.run(); },                           {5, 0, 2, 1, 0, 0, 0, 5, 2}},
      {"the catch is held", [&] { record.caught(); },                     {4, 0, 2, 1, 0, 1, 0, 4, 2}},
  });
  EXPECT_TRUE(m.batting(0).isOut);
  EXPECT_EQ(m.batting(0).outStatus, "Caught out");
  EXPECT_EQ(m.bowling(10).Wickets, 1);
  EXPECT_TRUE(record.isBatsManOut);
}

// Completed runs stand up to two; with three completed, one comes off, so 3 becomes 2 for both the
// innings and player 0. The argument of runOut picks the victim: true is the striker, false the
// non-striker, however many runs were completed.
TEST_F(DeliveryRules, ARunOutTakesBackOneRunOnlyAfterThreeCompleted) {
  struct Case {
    const char* name;
    int completed;
    bool strikerAtKeeperEnd;
    int runsAfter;       // the innings score, starting from 0
    int strikerRuns;     // player 0 scored every run
    int dismissed;       // whose wicket it was
  };
  const Case cases[] = {
      {"after 1, the striker short of the keeper's end", 1, true, 1, 1, 0},
      {"after 2, the non-striker short of it", 2, false, 2, 2, 1},
      {"after 3, the striker", 3, true, 2, 2, 0},
      {"after 3, the non-striker", 3, false, 2, 2, 1},
      {"going for the first, the non-striker", 0, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A match of its own for each case, so the wicket and runs of one do not reach the next.
    Match t(prefs);
    t.startMatch(3, true);
    t.dot();
    for (int i = 0; i < c.completed; ++i) t.run();
    t.record.runOut(c.strikerAtKeeperEnd);
    EXPECT_EQ(t.record.CurrentMatchRuns, c.runsAfter);
    EXPECT_EQ(t.batting(0).BatsmanRuns, c.strikerRuns);
    EXPECT_EQ(t.record.WicketCount, 1);
    // When the non-striker is out, his record is moved to the striker's place, so code that
    // replaces the dismissed batsman can look there in either case.
    EXPECT_EQ(t.record.strikerId(), c.dismissed) << "the striker's record is the dismissed one";
    EXPECT_TRUE(t.batting(c.dismissed).isOut);
    EXPECT_EQ(t.batting(c.dismissed).outStatus, "Run out");
    // The openers are players 0 and 1, so 1 - dismissed is the partner.
    EXPECT_FALSE(t.batting(1 - c.dismissed).isOut);
    EXPECT_EQ(t.bowling(10).Wickets, 0) << "a run out is not the bowler's";
  }
}

TEST_F(DeliveryRules, AFreeHitFollowsAFrontFootNoBallForExactlyOneDelivery) {
  auto freeHit = [&] { return record.isFreeHit; };
  // The no-ball: run-up, release, the striker plays it, the umpire's signals.
  record.bowlerStartsRun();
  isNoBall = true;
  record.deliveryReleased(isNoBall, false);
  record.ballFirstTouched();
  // The result says whether a free hit follows. The signal also takes back the faced ball that
  // ballFirstTouched counted.
  EXPECT_TRUE(record.noBallSignal(false)) << "a front-foot no-ball is followed by a free hit";
  EXPECT_EQ(m.batting(0).outStatus, "Not out");
  EXPECT_EQ(m.batting(0).BallsPlayed, 0) << "the no-ball is no ball faced";
  record.freeHitSignal();
  isNoBall = false;
  // The pitch view runs the check that ends a free hit, but here the free hit has only been
  // signalled and not yet bowled, so it must survive this pass.
  m.pitchView();
  EXPECT_TRUE(freeHit()) << "the next delivery is the free hit";

  record.bowlerStartsRun();
  EXPECT_TRUE(freeHit()) << "still a free hit while it is bowled";
  // Once the free hit has been bowled, the same check in the next pitch view ends it.
  m.dot();
  m.pitchView();
  EXPECT_FALSE(freeHit()) << "over once it has been bowled";

  record.bowlerStartsRun();
  m.dot();
  m.pitchView();
  EXPECT_FALSE(freeHit());
  // The single run is the no-ball's own; the free hit and the ball after it were dots. Those two
  // are also the only legal balls, hence a good count of 2.
  EXPECT_EQ(record.CurrentMatchRuns, 1);
  EXPECT_EQ(record.goodBallCnt, 2);
}

// At release the ball looks fair and is booked as such, so the signal has to correct it: a run and
// an extra are added, the faced ball is taken back, and the good ball's entry becomes a no-ball.
// The thrown count stays at 1.
TEST_F(DeliveryRules, AHeightNoBallIsBookedAtTheSignalWithoutAFreeHit) {
  runSteps(record, {
      //                                                                    runs ext thr good ov wk  s r b
      {"a fair-looking ball is released", [&] { m.dot(); },                   {0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"the keeper jumps for it: no-ball", [&] { EXPECT_FALSE(record.noBallSignal(true)); }, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"pitch view", [&] { m.pitchView(); },                                  {1, 1, 1, 0, 0, 0, 0, 0, 0}},
  });
  EXPECT_EQ(record.BallsTypeList, (std::vector<B>{B::NO_BALL}));
  EXPECT_EQ(record.OverExtras, 1);
  EXPECT_FALSE(record.isFreeHit);

  // A front-foot no-ball that the keeper also takes high is booked once, at release.
  Match t(prefs);
  t.startMatch(3, true);
  t.record.deliveryReleased(true, true);  // the height call came first: booked as fair
  EXPECT_EQ(t.record.BallsTypeList, (std::vector<B>{B::GOOD_BALL}));
  EXPECT_EQ(t.record.CurrentMatchRuns, 0);
}

TEST_F(DeliveryRules, BowledCountsForTheBowlerAndTheStoredTotalsWhenThePlayerBowls) {
  struct Case {
    const char* name;
    bool playerBats;
    bool tournament;
    int total, tournamentTotal;  // stored after one bowled wicket, from 7 and 3
  };
  const Case cases[] = {
      {"player bowling in a tournament", false, true, 8, 4},
      {"player bowling, no tournament", false, false, 8, 3},
      {"player batting", true, true, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both totals are set again in each pass, because a case with the player bowling raises them
    // in the store, and before startMatch, which loads them into the record.
    prefs.setInt("TotalWicketCount", 7);
    prefs.setInt("TournamentWicketCount", 3);
    Match t(prefs);
    t.fe.tournament = c.tournament;
    t.startMatch(3, c.playerBats);
    t.dot();
    t.record.bowled();
    EXPECT_EQ(t.batting(0).outStatus, "Bowled out");
    // The bowler is credited in each case, also when he is the computer's; only the stored totals
    // depend on the player bowling.
    EXPECT_EQ(t.bowling(10).Wickets, 1);
    EXPECT_EQ(prefs.getInt("TotalWicketCount"), c.total);
    EXPECT_EQ(prefs.getInt("TournamentWicketCount"), c.tournamentTotal);
    EXPECT_EQ(t.record.TotalWicketCount, c.total);
    // The record's own tournament count is compared only in a tournament, while the stored one is
    // checked in each case.
    if (c.tournament) {
      EXPECT_EQ(t.record.TournamentWicketCount, c.tournamentTotal);
    }
  }
  // A caught wicket is no bowled one.
  Match t(prefs);
  t.startMatch(3, false);
  t.dot();
  t.record.caught();
  // The 7 is what the last case above left in the store: with the player batting, nothing was
  // added. A new case at the end of the table that raises the total would change this number.
  EXPECT_EQ(prefs.getInt("TotalWicketCount"), 7);
}

TEST_F(DeliveryRules, TheOutFlagGoesUnderTheMatchPrefixOnlyInAGroupMatch) {
  struct Case {
    const char* name;
    int groupNormal;
    const char* prefix;
    const char* key;
  };
  // In a group match the key is the stored prefix followed by the name, and an empty prefix leaves
  // the plain name. Otherwise it is W and the name, and the stored prefix T2 is ignored.
  const Case cases[] = {
      {"group match", 1, "", "isBatsManOutSET"},
      {"group match under a prefix", 1, "T2", "T2isBatsManOutSET"},
      {"otherwise the weekly key", 0, "T2", "WisBatsManOutSET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the keys of the case before. Together with the default of -1 below, a flag that was
    // never written cannot pass for a 0 or a 1.
    prefs.removeAll();
    prefs.setInt("GroupNormal", c.groupNormal);
    prefs.setString("DataPrefix", c.prefix);
    Match t(prefs);
    t.startMatch(3, true);
    t.dot();
    t.record.bowled();
    EXPECT_EQ(prefs.getInt(c.key, -1), 1);
    t.record.CurrentMatchRuns = 50;
    // The innings is closed from the INNING_END state, as startChase in the fixture does it.
    t.fe.inGame = INGAME_STATES::INNING_END;
    t.record.SetInningEndVariables();
    EXPECT_EQ(prefs.getInt(c.key, -1), 0) << "a new innings clears it";
  }
}

// The first dismissal of a delivery stands: the catch after the bowled wicket changes neither the
// count, the status nor the bowler's figures.
TEST_F(DeliveryRules, OneWicketADelivery) {
  m.dot();
  record.bowled();
  record.caught();  // a second appeal on the same ball
  EXPECT_EQ(record.WicketCount, 1);
  EXPECT_EQ(m.batting(0).outStatus, "Bowled out");
  EXPECT_EQ(m.bowling(10).Wickets, 1);

  // Player 2 takes the place of the dismissed opener. The release inside the next dot opens the
  // way for another wicket, so the count reaches 2.
  record.installBatsmen(2);
  m.dot();  // the next delivery may take a wicket again
  record.caught();
  EXPECT_EQ(record.WicketCount, 2);
}

// A wide normally takes back one faced ball, but ballFirstTouched was not called here, so the
// count is still 0 and has to stay there. The run for the wide is added all the same.
TEST_F(DeliveryRules, AWideOrNoBallNeverTakesTheFacedCountBelowZero) {
  record.deliveryReleased(false, false);  // the ball touched nothing the striker owns
  record.wideBall(isNoBall);
  EXPECT_EQ(m.batting(0).BallsPlayed, 0);
  EXPECT_EQ(record.CurrentMatchRuns, 1);
}

}  // namespace
}  // namespace matchtest
