// The house adverts behind the facade, and the reward for a watched video.
#include "frontcore/FrontEndFixture.h"
#include "frontend/PluginHandler.h"

namespace {

class Ads : public FrontEndTest {
 protected:
  void TearDown() override {
    // adsMode is static and outlives the engine. Without this reset, the Off or Instant set by one
    // test would carry over into the next.
    PluginHandler::adsMode = crease::AdsMode::On;
    FrontEndTest::TearDown();
  }
  // Read from the preferences, so the tests see the balance as stored and not a copy kept by a
  // screen.
  int coins() { return engine->prefs.getInt("TotalCoinsEarned"); }
  // Moves the unbiased clock on, as minutes of play would.
  void pass(double seconds) { engine->services.setUnbiasedStart(engine->services.unbiasedNow() + seconds); }
};

TEST_F(Ads, AVideoWatchedToTheEndPaysExactly100Once) {
  start();
  const int before = coins();
  tap(525 + 35, 560 + 35);  // free coins
  PluginHandler* p = PluginHandler::instance();
  ASSERT_EQ(p->showing(), PluginHandler::Showing::Rewarded);
  // The frames for the whole video at 60 a second, and five more so that rounding can not leave it
  // just short of its end.
  frame(int(PluginHandler::kRewardedSeconds * 60) + 5);
  EXPECT_EQ(p->showing(), PluginHandler::Showing::None);
  EXPECT_EQ(coins(), before + 100);
  // Another second checks that the finished video is not paid for again on later frames.
  frame(60);
  EXPECT_EQ(coins(), before + 100);
}

TEST_F(Ads, ClosingAVideoEarlyPaysNothing) {
  start();
  const int before = coins();
  tap(525 + 35, 560 + 35);
  frame(30);
  tap(770 + 27, 95 + 27);  // close
  EXPECT_EQ(PluginHandler::instance()->showing(), PluginHandler::Showing::None);
  // Run on after the close, so a reward that was still counting down would show up here.
  frame(400);
  EXPECT_EQ(coins(), before);
}

TEST_F(Ads, WhileAnAdvertShowsTheScreenUnderItDoesNotReact) {
  start();
  // This moves only the clock the adverts are timed by. No frames run, so the screens do not
  // advance.
  pass(PluginHandler::kFirstStartQuietSeconds);
  PluginHandler::instance()->ShowInterstitial();
  frame();
  tap(275 + 35, 560 + 35);  // the help button, under the advert
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  frame(int(PluginHandler::kInterstitialSeconds * 60));
  tap(770 + 27, 95 + 27);
  EXPECT_EQ(PluginHandler::instance()->showing(), PluginHandler::Showing::None);
  // The same tap as before the close now opens help, which shows that the advert had stopped it
  // and not a wrong position.
  tap(275 + 35, 560 + 35);
  EXPECT_EQ(GameStateHandler::currentState, HELP);
}

TEST_F(Ads, NoInterstitialOverTheDailyBonusOrAVideo) {
  start();
  pass(PluginHandler::kFirstStartQuietSeconds);
  PluginHandler* p = PluginHandler::instance();
  GameStateHandler::SetCurrent_State_TO(DAILY_BONUS);
  p->ShowInterstitial();
  EXPECT_EQ(p->showing(), PluginHandler::Showing::None);
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  p->ShowRewarded();
  // The second advert is refused outright and does not replace the video. The shown count stays 0,
  // so a refusal is not counted.
  p->ShowInterstitial();
  EXPECT_EQ(p->showing(), PluginHandler::Showing::Rewarded);
  EXPECT_EQ(p->interstitialsShown(), 0);
  // The cap holds the next one back for a while after the video, then lets it through.
  frame(int(PluginHandler::kRewardedSeconds * 60) + 5);
  p->ShowInterstitial();
  EXPECT_EQ(p->showing(), PluginHandler::Showing::None);
  // The end of the video also starts the spacing, so an interstitial is refused right after it
  // until the clock has moved on by the full interval.
  pass(PluginHandler::kInterstitialSpacingSeconds);
  p->ShowInterstitial();
  EXPECT_EQ(p->showing(), PluginHandler::Showing::Interstitial);
}

TEST_F(Ads, OffShowsNothingAndInstantCompletesAtOnce) {
  // Set before start(), so start-up already runs with adverts off.
  PluginHandler::adsMode = crease::AdsMode::Off;
  start();
  const int before = coins();
  tap(525 + 35, 560 + 35);
  EXPECT_EQ(PluginHandler::instance()->showing(), PluginHandler::Showing::None);
  EXPECT_EQ(coins(), before);
  // The mode can be changed while the game runs and is followed by the next tap. Off gives neither
  // a video nor coins, while Instant pays the 100 without playing one.
  PluginHandler::adsMode = crease::AdsMode::Instant;
  tap(525 + 35, 560 + 35);
  EXPECT_EQ(coins(), before + 100);
  tap(380 + 150, 225 + 64);  // the store works the same with no advert in the way
  EXPECT_EQ(GameStateHandler::currentState, STORE);
}

TEST_F(Ads, AnalyticsAreJsonLinesAndTheTokenIsNeverWritten) {
  start();
  PluginHandler::instance()->LogEvent();
  std::ifstream in(dir / "data" / "analytics.jsonl");
  std::string line;
  int lines = 0;
  bool sawTest = false;
  while (std::getline(in, line)) {
    ++lines;
    // With exceptions turned off, a bad line gives a discarded value, so the check below can
    // report the line itself.
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    EXPECT_EQ(j["user"], "googleUser");
    sawTest = sawTest || j["event"] == "TestEvent";
  }
  // One line is the TestEvent logged above, so at least one other event must have been written
  // too.
  EXPECT_GE(lines, 2);
  EXPECT_TRUE(sawTest);
  std::ifstream log(dir / "data" / "crease.log");
  std::stringstream ss;
  ss << log.rdbuf();
  EXPECT_EQ(ss.str().find("Token: "), std::string::npos);
}

}  // namespace
