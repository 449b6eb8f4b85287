// The umpire's decisions on the real scene: what each signal does to the score and where the
// match goes when it has finished, the no-ball and free-hit chains, the powers, and the
// innings end's cancel of a decision still to come.
#include <gtest/gtest.h>

#include "rules/MatchSnapshot.h"
#include "platform/Prefs.h"
#include "umpire/UmpireScene.h"

namespace umpiretest {
namespace {

using D = UMPIRE_DECISION;
using G = INGAME_STATES;

class UmpireTest : public UmpireScene {
 protected:
  // A delivery released and faced, as the bowler and the ball book it.
  void released(bool frontFootNoBall) {
    indicator->isNoBall = frontFootNoBall;
    record().deliveryReleased(frontFootNoBall, false);
    record().ballFirstTouched();
    inState(G::READY_TO_PLAY);
  }
  // Runs the signals out until the match leaves the decision state.
  bool signalled(double limit = 15) {
    return until([&] { return controller->currentState != G::UMPIRE_DECISION; }, limit);
  }
  Player_Details& striker() { return *record().BatsmanObject(); }
};

// Each decision: the score it adds, and the state the match moves on to once it is over.
TEST_F(UmpireTest, EachDecisionScoresByTheRulesAndMovesTheMatchOn) {
  struct Row {
    const char* name;
    D decision;
    int runsRun;     // completed by running before the signal
    int runs;        // the innings' score after it
    G next;          // where the match goes when the signal has finished
    bool exitGround;
  };
  const Row rows[] = {
      {"four after two run", D::FOUR, 2, 4, G::SHOW_PITCH, false},
      {"six", D::SIX, 0, 6, G::SHOW_PITCH, false},
      {"wide", D::WIDE, 0, 1, G::SHOW_PITCH, false},
      {"not out", D::NODDING, 1, 1, G::SHOW_PITCH, false},
      {"out", D::OUT, 0, 0, G::BATSMAN_EXIT_GROUND, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    build(1);
    changes.clear();
    StateLog::install(&changes);  // the build cleared the class-wide records
    runner = &character("Runner", "Runner", at("RunPosition 3"), 0)->addComponent<Runner>();
    frame();
    prepare();
    released(false);
    for (int i = 0; i < r.runsRun; ++i) record().RunComplete();
    if (r.decision == D::OUT) record().bowled();
    umpire->setUmpireDecisionTo(r.decision);
    EXPECT_EQ(controller->currentState, G::UMPIRE_DECISION);
    EXPECT_EQ(record().CurrentMatchRuns, r.runs);
    ASSERT_TRUE(signalled());
    EXPECT_EQ(controller->currentState, r.next);
    EXPECT_EQ(entered(G::BOWLER_RETURN_BACK), !r.exitGround);
    // The umpire score update wrote the score where the snapshot keeps it.
    if (r.decision != D::NODDING && r.decision != D::OUT)
      EXPECT_EQ(engine->prefs.getInt("CurrentMatchRunsSET"), r.runs);
  }
}

TEST_F(UmpireTest, ASixOffAFrontFootNoBallScoresOnePlusSixThenAFreeHit) {
  released(true);
  EXPECT_EQ(record().CurrentMatchRuns, 1);  // the no-ball's run, at release
  // What the ball does at the rope on a no-ball.
  umpire->showSixDecision = true;
  umpire->setUmpireDecisionTo(D::NO_BALL);
  ASSERT_TRUE(signalled());
  EXPECT_EQ(record().CurrentMatchRuns, 7);
  EXPECT_EQ(striker().Sixes, 1);
  EXPECT_EQ(striker().BallsPlayed, 0);  // a no-ball is no ball faced
  EXPECT_TRUE(record().isFreeHit);
  const std::vector<D> want = {D::NO_BALL, D::SIX, D::FREE_HIT, D::IDLE};
  std::vector<D> got = signals();
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(std::vector<D>(got.begin(), got.begin() + 4), want);
  // Back in the pitch view the no-ball is not called a second time.
  frame(300);
  int noBalls = 0;
  for (D d : signals()) noBalls += d == D::NO_BALL;
  EXPECT_EQ(noBalls, 1);
}

TEST_F(UmpireTest, ACaughtAppealOnAFreeHitIsNotOutAndTheFreeHitIsNotCalledAgain) {
  record().freeHitSignal();
  record().bowlerStartsRun();  // the free hit is being bowled
  released(false);
  umpire->setUmpireDecisionTo(D::NODDING);
  ASSERT_TRUE(signalled());
  EXPECT_EQ(controller->currentState, G::SHOW_PITCH);
  for (D d : signals()) EXPECT_NE(d, D::FREE_HIT);
  EXPECT_EQ(record().WicketCount, 0);
  EXPECT_FALSE(record().isFreeHit);  // used up: the next pitch view ended it
}

TEST_F(UmpireTest, TheStumpsHitUnderTheBattingUmpirePowerAreANoBallThenAFreeHit) {
  record().use_Power_BatMadUmpire = true;
  released(false);
  fling({0.0f, 1.0f, 26.0f}, {0, 0, 40});
  ASSERT_TRUE(until([&] { return controller->currentState == G::UMPIRE_DECISION; }, 1));
  EXPECT_EQ(umpire->pendingDecision(), D::NO_BALL);
  seconds(1.0);
  EXPECT_EQ(umpire->currentDecision, D::IDLE);  // 1.2 s after the hit, not before
  seconds(0.4);
  EXPECT_EQ(umpire->currentDecision, D::NO_BALL);
  ASSERT_TRUE(signalled());
  EXPECT_EQ(record().WicketCount, 0);
  EXPECT_FALSE(record().isBatsManOut);
  EXPECT_TRUE(record().isFreeHit);
}

TEST_F(UmpireTest, TheInningsEndCancelsADecisionStillToCome) {
  released(false);
  umpire->setUmpireDecisionAfter(D::FOUR, 1.0f);
  EXPECT_EQ(controller->currentState, G::UMPIRE_DECISION);
  controller->setCurrentInGameStateTo(G::INNING_END);
  EXPECT_EQ(umpire->pendingDecision(), D::NONE);
  seconds(3);
  EXPECT_EQ(umpire->currentDecision, D::IDLE);
  EXPECT_EQ(record().CurrentMatchRuns, 0);
  for (D d : signals()) EXPECT_NE(d, D::FOUR);
}

TEST_F(UmpireTest, AnOutOnAFrontFootNoBallShowsTheFreeHitBeforeTheBatsmanWalks) {
  released(true);
  umpire->setUmpireDecisionAfter(D::OUT, 0.5f);
  EXPECT_TRUE(record().isBatsManOut);  // marked at once
  ASSERT_TRUE(signalled());
  EXPECT_EQ(controller->currentState, G::BATSMAN_EXIT_GROUND);
  std::vector<D> got = signals();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[got.size() - 2], D::OUT);
  EXPECT_EQ(got.back(), D::FREE_HIT);
  EXPECT_TRUE(record().isFreeHit);  // the new batsman faces it
}

TEST_F(UmpireTest, WithTheTapButtonsTheHudStaysWhileTheUmpireSignals) {
  for (bool buttons : {false, true}) {
    gm->isButtonMode = buttons;
    controller->isDisplayHud = true;
    released(false);
    umpire->setUmpireDecisionTo(D::WIDE);
    EXPECT_EQ(controller->isDisplayHud, buttons);
    ASSERT_TRUE(signalled());
  }
}

}  // namespace
}  // namespace umpiretest
