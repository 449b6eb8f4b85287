// The match between deliveries as a player meets it: the next ball on any tap that no button
// takes, or by itself with the setting; the umpire's signal, the walk-off and the walk-in each
// giving way to a tap; and an advert that never costs a ball.
#include "InGameFixture.h"
#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "match/Umpire.h"

namespace {

using S = INGAME_STATES;
using D = UMPIRE_DECISION;

class BetweenBalls : public InGameTest {
 protected:
  // A match the player bats in, at its pitch view past the first ten passes.
  void pitchView() {
    launch();
    engine->prefs.setInt("showBattingtutorial", -1);
    engine->prefs.setInt("showBowlingTutorial", -1);
    c->showBattingtutorial = c->showBowlingTutorial = false;
    openersAndBowler(true);
    c->setCurrentInGameStateTo(S::SHOW_PITCH);
    frame(12);
    ASSERT_EQ(c->currentState, S::SHOW_PITCH);
  }
  // The house adverts on, past a new player's quiet minutes.
  void advertsOn() {
    PluginHandler::adsMode = crease::AdsMode::On;
    passMinutes(10);
  }
  void passMinutes(double m) { engine->services.setUnbiasedStart(engine->services.unbiasedNow() + m * 60); }
  static constexpr float kField[2] = {480, 300};  // open grass: no control there
};

TEST_F(BetweenBalls, TheNextBallStartsOnAnyTapThatNoButtonTakes) {
  struct Case {
    const char* where;
    float x, y;
    bool starts;
  };
  const Case cases[] = {
      {"the tap-to-play picture", 781 + 90, 475 + 40, true},
      {"open grass", kField[0], kField[1], true},
      {"the free-coins button", 871 + 35, 375 + 35, false},
  };
  for (const Case& k : cases) {
    pitchView();
    tap(k.x, k.y);
    EXPECT_EQ(c->currentState != S::SHOW_PITCH, k.starts) << k.where;
    EXPECT_EQ(GameStateHandler::currentState, INGAME) << k.where;
  }
}

TEST_F(BetweenBalls, WithTheSettingTheNextBallComesByItselfAfterAMoment) {
  for (const bool byItself : {false, true}) {
    pitchView();
    gm->autoNextBall = byItself;
    wait(InGamecontroller::kNextBallByItselfSeconds - 0.5);
    EXPECT_EQ(c->currentState, S::SHOW_PITCH) << "not before its moment";
    wait(1.5);
    EXPECT_EQ(c->currentState != S::SHOW_PITCH, byItself) << (byItself ? "by itself" : "waits for a tap");
  }
}

// A signal ends on a tap and the match goes on at once; untouched it runs its clip (2 s at
// 0.8 speed, the not-out 1.6 s) and the stance after it holds nothing up.
TEST_F(BetweenBalls, TheUmpiresSignalGivesWayToATapAndHisStanceHoldsNothing) {
  struct Case {
    D decision;
    bool tapped;
    double backBy;  // seconds from the signal to the next pitch view
  };
  const Case cases[] = {
      {D::WIDE, true, 0.5},
      {D::WIDE, false, 2.5 + 0.5},
      {D::NODDING, true, 0.5},
  };
  for (const Case& k : cases) {
    pitchView();
    Umpire* u = Umpire::SharedInstance();
    ASSERT_NE(u, nullptr);
    u->setUmpireDecisionTo(k.decision);
    ASSERT_EQ(c->currentState, S::UMPIRE_DECISION);
    frame(6);
    if (k.tapped) tap(kField[0], kField[1]);
    if (!k.tapped) {
      wait(1.5);
      EXPECT_EQ(c->currentState, S::UMPIRE_DECISION) << enumName(k.decision) << ": the signal plays on untouched";
    }
    wait(k.backBy - (k.tapped ? 0.0 : 1.5));
    EXPECT_EQ(c->currentState, S::SHOW_PITCH) << enumName(k.decision) << (k.tapped ? " tapped" : " untouched");
  }
}

// A decision still held back (the umpire waits for the ball to land) comes at once on a tap,
// and a second tap ends its signal.
TEST_F(BetweenBalls, ATapBringsAHeldBackSignalForward) {
  pitchView();
  Umpire* u = Umpire::SharedInstance();
  u->setUmpireDecisionAfter(D::WIDE, 3.0f);
  frame(3);
  ASSERT_EQ(u->currentDecision, D::IDLE);
  tap(kField[0], kField[1]);
  EXPECT_EQ(u->currentDecision, D::WIDE);
  EXPECT_EQ(u->pendingDecision(), D::NONE);
  frame(6);
  tap(kField[0], kField[1]);
  wait(0.5);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  wait(3.0);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH) << "the held-back call does not come again";
}

// The ball at rest, its delivery's end due in 1.3 s: a tap ends it now, by the same checks.
TEST_F(BetweenBalls, ATapBringsADeadBallsEndNow) {
  for (const bool tapped : {false, true}) {
    pitchView();
    c->setCurrentInGameStateTo(S::READY_TO_PLAY);
    if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->insideCrease = true;
    BallScript* ball = BallScript::SharedInstance();
    ball->setInGameState(1.3f, S::BOWLER_RETURN_BACK);
    frame(3);
    if (tapped) tap(kField[0], kField[1]);
    frame(2);
    EXPECT_EQ(c->currentState == S::SHOW_PITCH, tapped) << (tapped ? "tapped" : "untouched");
    wait(1.3);
    EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  }
}

TEST_F(BetweenBalls, TheWalkOffAndTheWalkInGiveWayToATap) {
  struct Case {
    S walk;
    GAME_STATE next;
  };
  for (const Case& k : {Case{S::BATSMAN_EXIT_GROUND, BATSMAN_SELECT_SCREEN}, Case{S::BATSMAN_ENTERING_GROUND, BOWLER_SELECT_SCREEN}}) {
    pitchView();
    c->setCurrentInGameStateTo(k.walk);
    frame(3);
    ASSERT_EQ(GameStateHandler::currentState, INGAME) << enumName(k.walk);
    tap(kField[0], kField[1]);
    EXPECT_EQ(GameStateHandler::currentState, k.next) << enumName(k.walk);
  }
}

// The opponent won the toss: its choice shows for 4 s, or until a tap, and the opening
// batsmen's screen comes once, not again when the 4 s are up.
TEST_F(BetweenBalls, TheOpponentsTossChoiceGivesWayToATap) {
  launch();
  drawsAre({60, 40});  // the opponent wins and bats
  c->setCurrentInGameStateTo(S::TOSS_SCREEN);
  c->setCurrentInGameStateTo(S::TOSS_RESULT);
  ASSERT_FALSE(c->playerWinToss);
  frame(3);
  tap(kField[0], kField[1]);
  EXPECT_EQ(c->currentState, S::START_BATSMAN_SELECT_SCREEN);
  EXPECT_EQ(GameStateHandler::currentState, START_BATSMAN_SELECT_SCREEN);
  wait(4.5);
  EXPECT_EQ(timesEntered(S::START_BATSMAN_SELECT_SCREEN), 1);
}

// The fault: the match read the raw touch under the advert, so TAP TO PLAY went through it and
// a ball was bowled and fielded unseen behind it. Now the match stands still under it, and
// neither the taps under it nor the one that closes it start a ball.
TEST_F(BetweenBalls, AnAdvertOverThePitchViewHoldsTheMatchAndItsTaps) {
  pitchView();
  advertsOn();
  PluginHandler* p = PluginHandler::instance();
  p->ShowInterstitial();  // as at an over's end
  ASSERT_EQ(p->showing(), PluginHandler::Showing::Interstitial);
  frame();
  const int64_t gameTime = engine->time.gameMicros();
  const int passes = c->waittoTap;
  tap(781 + 90, 475 + 40);  // TAP TO PLAY, under the advert
  tap(kField[0], kField[1]);
  wait(1);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH);
  EXPECT_EQ(engine->time.gameMicros(), gameTime) << "the match's time stands still";
  EXPECT_EQ(c->waittoTap, passes) << "its handlers do not run";
  wait(PluginHandler::kInterstitialSeconds);
  tap(770 + 27, 95 + 27);  // the advert's close button
  EXPECT_EQ(p->showing(), PluginHandler::Showing::None);
  frame(3);
  EXPECT_EQ(c->currentState, S::SHOW_PITCH) << "the closing tap goes no further";
  EXPECT_GT(engine->time.gameMicros(), gameTime);
  tap(kField[0], kField[1]);
  EXPECT_NE(c->currentState, S::SHOW_PITCH) << "the next tap is the player's";
}

// Asked for while a ball is live, an interstitial waits until it is dead; the spacing between
// adverts still decides whether it shows then.
TEST_F(BetweenBalls, NoInterstitialOpensWhileABallIsLive) {
  for (const bool spacingDue : {true, false}) {
    pitchView();
    advertsOn();
    PluginHandler* p = PluginHandler::instance();
    if (!spacingDue) {
      p->ShowRewarded();  // a video just watched restarts the spacing
      wait(PluginHandler::kRewardedSeconds + 0.2);
      ASSERT_EQ(p->showing(), PluginHandler::Showing::None);
    }
    const int shown = p->interstitialsShown();
    for (S live : {S::START_BOWLING, S::READY_TO_PLAY, S::UMPIRE_DECISION}) {
      c->setCurrentInGameStateTo(live);
      p->ShowInterstitial();
      frame(3);
      EXPECT_EQ(p->showing(), PluginHandler::Showing::None) << enumName(live);
      EXPECT_TRUE(p->interstitialOwed()) << enumName(live);
    }
    c->setCurrentInGameStateTo(S::BOWLER_RETURN_BACK);  // the ball dead: back to the pitch view
    frame(2);
    EXPECT_EQ(c->currentState, S::SHOW_PITCH);
    EXPECT_FALSE(p->interstitialOwed());
    EXPECT_EQ(p->showing() == PluginHandler::Showing::Interstitial, spacingDue) << spacingDue;
    EXPECT_EQ(p->interstitialsShown(), shown + (spacingDue ? 1 : 0));
  }
}

}  // namespace
