// The daily bonus: the first claim, the day-advance rule, the screen's back key.
#include <climits>
#include <ctime>

#include "frontcore/FrontEndFixture.h"
#include "support/LogCapture.h"

namespace {

using Bonus = FrontEndTest;

TEST_F(Bonus, TheFirstClaimPays200AndShowsTheMainMenu) {
  // The last argument keeps start() from writing a returning player's values, so the first frame
  // opens the bonus screen.
  start(960, 640, {}, true);
  ASSERT_EQ(GameStateHandler::currentState, DAILY_BONUS);
  // The sums are a corner of the claim button plus an offset that puts the tap inside it.
  tap(652 + 47, 387 + 25);
  crease::Prefs& p = engine->prefs;
  // 200 of these coins are the bonus, so a new player begins with 1000.
  EXPECT_EQ(p.getInt("TotalCoinsEarned"), 1200);
  EXPECT_EQ(p.getInt("GameFirstStart"), 2);
  EXPECT_EQ(p.getInt("BonusClaimed"), 1);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
}

TEST_F(Bonus, LeavingWithoutClaimingOffersDayOneAgain) {
  start(960, 640, {}, true);
  // Quitting and then dropping the engine stands for closing the game. The store stays on disk in
  // the test's folder, and the second start() reads it untouched because fresh is true again.
  engine->world.applicationQuit();
  engine.reset();
  start(960, 640, {}, true);
  EXPECT_EQ(GameStateHandler::currentState, DAILY_BONUS);
  // The ladder position counts from 0, so 0 is day one.
  EXPECT_EQ(engine->prefs.getInt("TempCurrentDate"), 0);
}

TEST_F(Bonus, BackDoesNothingOnTheBonusScreen) {
  start(960, 640, {}, true);
  back();
  EXPECT_EQ(GameStateHandler::currentState, DAILY_BONUS);
  // The press has to be consumed as well as ignored. Left pending, it would keep ordinary buttons
  // from answering.
  EXPECT_FALSE(ui::isBackKeyPressed);
  EXPECT_FALSE(driver().store_popup_exit);
}

// While the period runs nothing changes. Once it has ended, a claimed day moves on by one and an
// unclaimed day is offered again, as long as no more than one whole period has passed since the
// end. One second beyond that starts again at 0. The value -1 left by day seven needs no special
// case, since -1 + 1 = 0.
TEST_F(Bonus, TheDayAdvanceRule) {
  struct Case {
    const char* name;
    int day, claimed;
    int64_t endFromNow;  // seconds, end of the period relative to now
    int dayAfter;
    bool shown;
  };
  const int64_t D = 24 * 3600;
  const Case cases[] = {
      {"period still running", 2, 1, 10, 2, false},
      {"ended a moment ago, claimed", 2, 1, 0, 3, true},
      {"ended within a period, claimed", 2, 1, -D + 1, 3, true},
      {"exactly one period past", 2, 1, -D, 3, true},
      {"ended, not claimed", 2, 0, -5, 2, true},
      {"a whole period missed", 4, 1, -D - 1, 0, true},
      {"after day 7 was claimed", -1, 1, -5, 0, true},
  };
  start();
  GameManager* gm = GameManager::SharedInstance();
  for (const Case& c : cases) {
    // Each case starts from the main menu, otherwise a bonus screen left by the case before would
    // count as shown.
    GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
    engine->prefs.setInt("TempCurrentDate", c.day);
    engine->prefs.setInt("BonusClaimed", c.claimed);
    gm->unbiasedTimerEndTimestamp = int64_t(engine->services.unbiasedNow()) + c.endFromNow;
    gm->CheckTimeDuration();
    EXPECT_EQ(engine->prefs.getInt("TempCurrentDate"), c.dayAfter) << c.name;
    EXPECT_EQ(GameStateHandler::currentState == DAILY_BONUS, c.shown) << c.name;
    // Showing the screen clears the claimed mark, so the offered day can be claimed.
    if (c.shown) {
      EXPECT_EQ(engine->prefs.getInt("BonusClaimed"), 0) << c.name;
    }
  }
}

TEST_F(Bonus, ComingBackTheNextDayOffersDayTwo) {
  start(960, 640, {}, true);
  GameManager::SharedInstance()->ClaimDailyBonus();
  engine->world.applicationQuit();
  // The end time is copied out before the reset, because the GameManager is destroyed with its
  // engine.
  const int64_t end = GameManager::SharedInstance()->unbiasedTimerEndTimestamp;
  engine.reset();
  // The next run starts an hour after the period ended.
  crease::EngineConfig c;
  (void)c;
  start(960, 640, [&] {}, true);
  // The clock is moved only after startup, so the stored end is put back and the check is called
  // by hand. With 3600 s since the end, within one period, and day one claimed, the position goes
  // from 0 to 1.
  engine->services.setUnbiasedStart(double(end + 3600));
  GameManager::SharedInstance()->unbiasedTimerEndTimestamp = end;
  GameManager::SharedInstance()->CheckTimeDuration();
  EXPECT_EQ(GameStateHandler::currentState, DAILY_BONUS);
  EXPECT_EQ(engine->prefs.getInt("TempCurrentDate"), 1);
  tap(652 + 47, 387 + 25);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 1200 + 400);
}

TEST_F(Bonus, ClaimingDaySevenPays1400AndStartsTheLadderAgain) {
  start();
  engine->prefs.setInt("TempCurrentDate", 6);
  GameStateHandler::SetCurrent_State_TO(DAILY_BONUS);
  // The payment is measured as a difference, so the test does not depend on the coins a returning
  // player holds.
  const int before = engine->prefs.getInt("TotalCoinsEarned");
  tap(652 + 47, 387 + 25);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), before + 1400);
  // -1 and not 0, because the next advance adds one and must land on day one.
  EXPECT_EQ(engine->prefs.getInt("TempCurrentDate"), -1);
}

// An end more than one period ahead comes from a clock that went back: it stays, so the bonus
// waits for real time. Only an end no clock can reach is brought back to one period; an end
// long past breaks the ladder.
TEST_F(Bonus, StoredEndTimesBeyondOnePeriodWaitOrAreMendedWithoutOverflow) {
  const int64_t D = 24 * 3600;
  // The cases need a time before any engine exists, so they are built from the system clock.
  const int64_t wall = int64_t(std::time(nullptr));
  struct Case {
    const char* name;
    std::string stored;
    bool clamped;
    int dayAfterPeriod;  // "TempCurrentDate" once the (clamped) end has passed, day 3 claimed before
  };
  const Case cases[] = {
      {"INT64_MAX", std::to_string(INT64_MAX), true, 3},
      {"ten periods ahead", std::to_string(wall + 10 * D), false, 3},
      {"half a period ahead", std::to_string(wall + D / 2), false, 3},
      {"INT64_MIN", std::to_string(INT64_MIN), false, 0},
      {"three periods ago", std::to_string(wall - 3 * D), false, 0},
  };
  for (const Case& c : cases) {
    // The engine goes first, so that its store is no longer in use when the data folder is
    // deleted. Each case then begins with an empty one.
    engine.reset();
    fs::remove_all(dir / "data");
    {
      crease::Prefs p;
      p.open((dir / "data" / "prefs.sqlite").string());
      p.setString("unbiasedTimer", c.stored);
      p.setInt("FirstLaunch", 1);  // a returning player
      // start() fills in its own end time only when this key is absent, so setting it here is what
      // keeps the stored value under test.
      p.setInt("GameFirstStart", 2);
      p.setInt("TempCurrentDate", 2);
      p.setInt("BonusClaimed", 1);
      p.save();
    }
    // The capture must exist before start(), since the message about a mended end is logged during
    // startup.
    crease::test::LogCapture log;
    start();
    GameManager* gm = GameManager::SharedInstance();
    const int64_t now = int64_t(engine->services.unbiasedNow());
    if (c.clamped) {
      // One second of slack on either side covers time passing between the mending and this
      // reading of the clock, as well as rounding to whole seconds.
      EXPECT_LE(gm->unbiasedTimerEndTimestamp, now + D + 1) << c.name;
      EXPECT_GE(gm->unbiasedTimerEndTimestamp, now + D - 1) << c.name;
      EXPECT_NE(log.text().find("past any time the clock tells"), std::string::npos) << c.name;
    } else {
      // An end ten periods ahead is kept to the second, and so are the two ends in the past, which
      // are left for the day-advance rule to handle.
      EXPECT_EQ(std::to_string(gm->unbiasedTimerEndTimestamp), c.stored) << c.name;
    }
    // The day-advance rule a period later (the clock moved on past the end).
    if (gm->unbiasedTimerEndTimestamp > now)
      engine->services.setUnbiasedStart(double(gm->unbiasedTimerEndTimestamp + 60));
    gm->CheckTimeDuration();
    EXPECT_EQ(GameStateHandler::currentState, DAILY_BONUS) << c.name;
    // For ends in the future the clock now stands 60 s past them, so the claimed position 2
    // becomes 3. The ends in the past are more than one period old, which gives 0, and INT64_MIN
    // has to get there without overflowing the subtraction.
    EXPECT_EQ(engine->prefs.getInt("TempCurrentDate"), c.dayAfterPeriod) << c.name;
  }
}

}  // namespace
