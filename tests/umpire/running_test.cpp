// Running between the wickets on the real scene: the crease volumes count the runs at the far
// line, the strike flips with every run started, a cancel turns the leg round, a fifth run is
// refused, runs over the rope or after an out do not count, and the two running speeds.
#include <gtest/gtest.h>

#include <cmath>

#include "umpire/UmpireScene.h"

namespace umpiretest {
namespace {

using S = BATSMAN_STATES;

class RunningTest : public UmpireScene {
 protected:
  void SetUp() override {
    UmpireScene::SetUp();
    stance(true);
  }
  float z() const { return bat->transform().position().z; }
};

TEST_F(RunningTest, OneRunChangesTheStrikeAndTwoKeepIt) {
  struct Row {
    int runs;
    bool strikeChanges;
  };
  for (Row r : {Row{1, true}, Row{2, false}, Row{3, true}}) {
    SCOPED_TRACE(r.runs);
    SetUp();
    const int before = record().CurrentMatchRuns;
    for (int i = 0; i < r.runs; ++i) ASSERT_TRUE(runOne()) << "run " << i + 1;
    EXPECT_EQ(record().RunningRuns, r.runs);
    EXPECT_EQ(record().CurrentMatchRuns, before + r.runs);
    EXPECT_EQ(record().BatsmanObject()->BatsmanRuns, r.runs);
    EXPECT_EQ(record().isStrikeChanged, r.strikeChanges);
    EXPECT_TRUE(bat->insideCrease);
    EXPECT_TRUE(controller->toggleRunButton);  // the take-run button is back
    // He ends past the line at the end he ran to; the non-striker mirrors him.
    EXPECT_EQ(z() < 0, r.runs % 2 == 1);
    EXPECT_NEAR(runner->transform().position().z, -z(), 1e-3);
  }
}

TEST_F(RunningTest, AFifthRunIsRefused) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(runOne());
  const float at = z();
  bat->setCurrentStateTo(S::RUN);
  frame(20);
  EXPECT_TRUE(bat->machine.is(S::RUNNER_STAND));
  EXPECT_EQ(z(), at);
  EXPECT_EQ(record().RunningRuns, 4);
}

TEST_F(RunningTest, RunsOverTheRopeOrAfterAnOutDoNotCount) {
  struct Row {
    const char* name;
    bool overTheRope, out;
  };
  for (Row r : {Row{"rope", true, false}, Row{"out", false, true}}) {
    SCOPED_TRACE(r.name);
    SetUp();
    ball->isHitToBoundaryLine = r.overTheRope;
    record().isBatsManOut = r.out;
    ASSERT_TRUE(runOne());
    EXPECT_EQ(record().RunningRuns, 0);
    EXPECT_EQ(record().CurrentMatchRuns, 0);
    EXPECT_TRUE(bat->insideCrease);
  }
}

TEST_F(RunningTest, ACancelledRunScoresNothingAndLeavesTheStrike) {
  bat->setCurrentStateTo(S::RUN);
  frame(15);  // well out of his ground
  EXPECT_FALSE(bat->insideCrease);
  bat->setCurrentStateTo(S::CANCEL_RUN);
  EXPECT_TRUE(bat->machine.is(S::CANCEL_RUN));
  ASSERT_TRUE(until([&] { return bat->machine.is(S::RUNNER_STAND); }));
  EXPECT_EQ(record().RunningRuns, 0);
  EXPECT_FALSE(record().isStrikeChanged);
  EXPECT_TRUE(bat->insideCrease);
  EXPECT_GT(z(), 0);  // back where he started
}

TEST_F(RunningTest, ACancelIsRefusedUnlessHeIsOutOfHisGroundRunning) {
  bat->setCurrentStateTo(S::CANCEL_RUN);  // standing in his crease
  EXPECT_TRUE(bat->machine.is(S::IDLE_TAP));
  EXPECT_EQ(bat->currentState, S::CANCEL_RUN);  // the state alone changes
  frame(5);
  EXPECT_FALSE(bat->inRun());
}

TEST_F(RunningTest, TakeRunWhileGroundingTheBatSetsOffBackAtOnce) {
  bat->setCurrentStateTo(S::RUN);
  ASSERT_TRUE(until([&] { return bat->machine.is(S::CREASE_BAT) && bat->insideCrease; }));
  EXPECT_EQ(record().RunningRuns, 1);
  const float at = z();
  bat->setCurrentStateTo(S::RUN);
  EXPECT_TRUE(bat->machine.is(S::RUN));
  frame(5);
  EXPECT_GT(z(), at);  // heading back to the keeper's end
  EXPECT_FALSE(record().isStrikeChanged);  // two runs started
}

TEST_F(RunningTest, ThePlayerRunsAtFortyFiveAndTheComputerAtThirtyFive) {
  for (bool player : {true, false}) {
    SCOPED_TRACE(player ? "player" : "computer");
    SetUp();
    stance(player);
    bat->setCurrentStateTo(S::RUN);
    frame(1);
    const float from = z();
    frame(10);  // 0.2 s
    EXPECT_NEAR(from - z(), (player ? 45.0f : 35.0f) * 0.2f, 0.05f);
  }
}

TEST_F(RunningTest, TheComputerRunsWhileTheBallAllowsUpToFour) {
  stance(false);
  bat->setCurrentStateTo(S::SKIP_SHOT);  // he has played the ball: no longer idle in his stance
  controller->setCurrentInGameStateTo(INGAME_STATES::READY_TO_PLAY);
  driver->fn = [this] { controller->machine.run(); };
  controller->AIRunDecision = true;
  ASSERT_TRUE(until([&] { return record().RunningRuns == 4 && bat->machine.is(S::RUNNER_STAND); }, 12));
  frame(30);
  EXPECT_EQ(record().RunningRuns, 4);
  EXPECT_FALSE(bat->inRun());
  // Off again only while the ball says so: it stops where he stands.
  SetUp();
  stance(false);
  bat->setCurrentStateTo(S::SKIP_SHOT);  // he has played the ball: no longer idle in his stance
  controller->setCurrentInGameStateTo(INGAME_STATES::READY_TO_PLAY);
  driver->fn = [this] { controller->machine.run(); };
  controller->AIRunDecision = true;
  frame(3);
  controller->AIRunDecision = false;
  ASSERT_TRUE(until([&] { return bat->machine.is(S::RUNNER_STAND); }));
  frame(30);
  EXPECT_EQ(record().RunningRuns, 1);
}

// Not every computer run is safe: after a run it may turn for another with the ball already
// picked up, and at hard it may set off for a quick single a moment after playing the ball.
// Each is drawn once a delivery, never with the ball dead in the keeper's gloves.
TEST_F(RunningTest, TheComputerNowAndThenSetsOffForARunTheBallDoesNotAllow) {
  struct Case {
    const char* name;
    int difficulty;
    bool ranOne;       // one safe run completed before the ball was picked up
    bool atKeeper;     // the ball is with the keeper
    std::vector<int> draws;
    int runsStarted;   // runs he set off for after the ball was held or played
  };
  const Case cases[] = {
      {"a misjudged second run", 0, true, false, {0}, 1},
      {"the safe choice drawn", 0, true, false, {99}, 0},
      {"drawn once: a later low draw changes nothing", 1, true, false, {99, 0, 0}, 0},
      {"the ball with the keeper", 2, true, true, {0}, 0},
      {"a quick single at hard", 2, false, false, {0}, 1},
      {"no quick single at easy", 0, false, false, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    stance(false);
    record().Difficulty = c.difficulty;
    size_t next = 0;
    controller->draw = [&] { return next < c.draws.size() ? c.draws[next++] : 99; };
    bat->setCurrentStateTo(S::SKIP_SHOT);  // he has played the ball
    ball->isHitToBat = true;
    controller->setCurrentInGameStateTo(INGAME_STATES::READY_TO_PLAY);
    driver->fn = [this] { controller->machine.run(); };
    int before = 0;
    if (c.ranOne) {
      controller->AIRunDecision = true;
      frame(3);
      controller->AIRunDecision = false;
      ball->isBallInFielderHand = true;  // picked up while he runs the first
      ball->isBallAtWicketKeeper = c.atKeeper;
      before = 1;
    }
    frame(400);  // 8 s: every leg he set off on is run in by then
    EXPECT_FALSE(bat->inRun());
    EXPECT_EQ(record().RunningRuns, before + c.runsStarted);
  }
}

}  // namespace
}  // namespace umpiretest
