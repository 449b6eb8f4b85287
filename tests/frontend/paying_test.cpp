// Every operation that pays or charges reaches the disk in one commit, so a kill at any
// moment leaves it either undone or done whole: never the coins without what says they
// were paid (the bonus claimed, the item owned).
#include <functional>

#include "frontcore/FrontEndFixture.h"
#include "frontend/PluginHandler.h"
#include "frontend/Store.h"

namespace {

class Paying : public FrontEndTest {
 protected:
  // What the file holds, read as the next run would.
  crease::Prefs& disk() {
    onDisk = std::make_unique<crease::Prefs>();
    EXPECT_TRUE(onDisk->open((dir / "data" / "prefs.sqlite").string()));
    return *onDisk;
  }
  std::unique_ptr<crease::Prefs> onDisk;
};

TEST_F(Paying, EachOperationIsOneCommitWithAllItsKeys) {
  struct Case {
    const char* name;
    bool freshInstall;
    std::function<void()> run;
    std::function<void(crease::Prefs&)> check;
  };
  const Case cases[] = {
      {"the daily bonus claim", true, [this] { tap(652 + 47, 387 + 25); },
       [](crease::Prefs& d) {
         EXPECT_EQ(d.getInt("TotalCoinsEarned"), 1200);
         EXPECT_EQ(d.getInt("BonusClaimed"), 1);
         EXPECT_EQ(d.getInt("GameFirstStart"), 2);
         // The next end time with them: without it the next start finds no end and pays day 1 again.
         EXPECT_EQ(d.getString("unbiasedTimer"),
                   std::to_string(GameManager::SharedInstance()->unbiasedTimerEndTimestamp));
       }},
      {"a purchase", false, [] { GameManager::SharedInstance()->PurchasePowerUp(storecat::SPRING_BAT); },
       [](crease::Prefs& d) {
         EXPECT_EQ(d.getInt("TotalCoinsEarned"), 2000 - 1500);
         EXPECT_EQ(d.getInt("SPRING BAT"), 1);
       }},
      {"a premium purchase", false, [] { GameManager::SharedInstance()->PurchasePremium(2); },
       [](crease::Prefs& d) {
         EXPECT_EQ(d.getInt("TotalCoinsEarned"), 2000 - 1000);
         EXPECT_EQ(d.getInt("ADD_TEN_RUNS"), 1);
         EXPECT_EQ(d.getInt("isPremiumPowerUp"), 1);
         EXPECT_TRUE(d.has("Add_Ten_Runs_Activate"));
       }},
      {"a rewarded video's reward", false, [] { PluginHandler::instance()->RewardUser(); },
       [](crease::Prefs& d) { EXPECT_EQ(d.getInt("TotalCoinsEarned"), 2000 + 100); }},
  };
  for (const Case& c : cases) {
    engine.reset();
    fs::remove_all(dir / "data");
    if (!c.freshInstall) {
      crease::Prefs p;
      p.open((dir / "data" / "prefs.sqlite").string());
      p.setInt("FirstLaunch", 1);
      p.setInt("TotalCoinsEarned", 2000);
      p.save();
    }
    start(960, 640, {}, c.freshInstall);
    if (c.freshInstall) {
      ASSERT_EQ(GameStateHandler::currentState, DAILY_BONUS) << c.name;
    }
    ASSERT_TRUE(engine->prefs.save());
    const uint64_t before = engine->prefs.commits();
    c.run();
    EXPECT_EQ(engine->prefs.commits(), before + 1) << c.name;
    EXPECT_FALSE(engine->prefs.dirty()) << c.name;
    SCOPED_TRACE(c.name);
    c.check(disk());
  }
}

}  // namespace
