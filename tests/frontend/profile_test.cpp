// The profile on first launch and after, bad stored values, the teams.
#include "frontcore/FrontEndFixture.h"
#include "frontend/Teams.h"

namespace {

using Profile = FrontEndTest;

// Checks what the profile holds after a first launch, a restart and a start on bad stored data,
// then how coins are added and charged, and last the team tables. The profile tests run a full
// engine and compare three views of the same values: the prefs, GameManager and, for commits, a
// second Prefs opened on the file. The team tests need no engine and read the static tables
// directly.
TEST_F(Profile, AFreshInstallStartsWith1000CoinsAndTheDailyBonus) {
  start(960, 640, {}, /*fresh=*/true);
  crease::Prefs& p = engine->prefs;
  EXPECT_EQ(p.getInt("TotalCoinsEarned"), 1000);
  EXPECT_EQ(GameManager::SharedInstance()->TotalCoinsEarned(), 1000);
  // The default of -1 tells a stored 0 from a missing key, which would otherwise read the same.
  EXPECT_EQ(p.getInt("controlCount", -1), 0);
  EXPECT_EQ(p.getInt("cameraCount"), 1);
  EXPECT_EQ(p.getInt("GroundIndex", -1), 0);
  EXPECT_EQ(p.getInt("GameFirstStart"), 1);
  EXPECT_EQ(p.getInt("TempCurrentDate"), 0);
  EXPECT_EQ(p.getString("Bat0"), "true");
  EXPECT_EQ(GameStateHandler::currentState, DAILY_BONUS);
  EXPECT_EQ(GameStateHandler::previousState, MAIN_MENU);
}

TEST_F(Profile, ASecondRunResetsNothing) {
  start(960, 640, {}, true);
  GameManager::SharedInstance()->ClaimDailyBonus();
  // Both values differ from what a first launch writes (0 and 1000), so a second set-up of the
  // profile would show.
  engine->prefs.setInt("controlCount", 1);
  engine->prefs.setInt("TotalCoinsEarned", 345);
  // The engine is destroyed here without the quit hook, so the changes are saved explicitly.
  engine->prefs.save();
  engine.reset();
  // The fresh flag does not empty the data directory: this start finds the 345 coins saved above.
  start(960, 640, {}, true);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 345);
  EXPECT_EQ(engine->prefs.getInt("controlCount"), 1);
  EXPECT_TRUE(GameManager::SharedInstance()->isButtonMode);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);  // the claimed bonus is not offered again
}

TEST_F(Profile, UpdateTotalCoinsCommitsTheBalance) {
  start();
  GameManager* gm = GameManager::SharedInstance();
  const int before = gm->TotalCoinsEarned();
  gm->updateTotalcoinsEarned(200);
  EXPECT_EQ(gm->TotalCoinsEarned(), before + 200);
  crease::Prefs again;
  again.open((dir / "data" / "prefs.sqlite").string());  // committed, not just set
  EXPECT_EQ(again.getInt("TotalCoinsEarned"), before + 200);
}

// The balance has one copy, the store's: a write to the key (as a script's `pref` line makes)
// is what the dump shows and what a reward and a charge start from.
TEST_F(Profile, TheBalanceIsTheStoresKeyForEveryReaderAndChange) {
  start();
  GameManager* gm = GameManager::SharedInstance();
  engine->prefs.setInt("TotalCoinsEarned", 777);
  EXPECT_EQ(gm->TotalCoinsEarned(), 777);
  const nlohmann::json dump = engine->dump.build();
  // The dump gives the balance in two places, and both must follow a write that went straight to
  // the prefs.
  EXPECT_EQ(dump["coins"], 777);
  EXPECT_EQ(dump["frontend"]["TotalCoinsEarned"], 777);
  gm->updateTotalcoinsEarned(100);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 877);

  // Counts runs of the purchase callback: the refused charge must not call it, the accepted one
  // calls it once.
  int boughtRuns = 0;
  EXPECT_FALSE(GameManager::chargeCoins(878, [&] { ++boughtRuns; }));  // one short: nothing bought
  EXPECT_EQ(gm->TotalCoinsEarned(), 877);
  // A price equal to the whole balance is accepted: 877 - 877 leaves 0.
  EXPECT_TRUE(GameManager::chargeCoins(877, [&] { ++boughtRuns; }));
  EXPECT_EQ(boughtRuns, 1);
  EXPECT_EQ(gm->TotalCoinsEarned(), 0);
  crease::Prefs again;
  again.open((dir / "data" / "prefs.sqlite").string());  // the charge is committed
  EXPECT_EQ(again.getInt("TotalCoinsEarned"), 0);
}

TEST_F(Profile, BadStoredValuesAreReadAsTheNearestSoundValue) {
  {
    // This block closes its Prefs before start() opens the same file.
    crease::Prefs p;
    p.open((dir / "data" / "prefs.sqlite").string());
    p.setInt("FirstLaunch", 1);
    p.setInt("FirstTime", 1);
    p.setInt("TempCurrentDate", 42);
    p.setInt("TotalCoinsEarned", -50);
    p.setString("unbiasedTimer", "not a time");
    p.setInt("TournamentplayerTeamIndex", 99);
    p.setInt("GameFirstStart", 2);
    p.save();
  }
  start(960, 640, {}, true);
  crease::Prefs& p = engine->prefs;
  EXPECT_EQ(p.getInt("TempCurrentDate"), 0);  // the unreadable time made the bonus due: day 1
  // The repaired values: -50 coins become 0, and team index 99 becomes 7, the last of the eight
  // sides. The index is corrected in the store as well as in the manager.
  EXPECT_EQ(p.getInt("TotalCoinsEarned"), 0);
  EXPECT_EQ(GameManager::SharedInstance()->TotalCoinsEarned(), 0);
  EXPECT_EQ(GameManager::SharedInstance()->TournamentplayerTeamIndex, 7);
  EXPECT_EQ(p.getInt("TournamentplayerTeamIndex"), 7);
  EXPECT_EQ(GameStateHandler::currentState, DAILY_BONUS);
  GameManager::SharedInstance()->ClaimDailyBonus();
  // The claim adds to the repaired balance: 0 + 200, not -50 + 200.
  EXPECT_EQ(p.getInt("TotalCoinsEarned"), 200);
  EXPECT_NE(p.getString("unbiasedTimer"), "not a time");
}

TEST(TeamsTest, GetTeamInfoBuildsAFreshLineUp) {
  std::vector<Player_Details> a = GetTeamInfo(0), b = GetTeamInfo(0);
  ASSERT_EQ(a.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(a[size_t(i)].PlayerId, i);
  EXPECT_EQ(a[0].batsManType, BATSMAN_TYPE::LH_BATSMAN);
  EXPECT_EQ(a[0].BatsmanTypeLabel, "LH");
  // A player who does not bowl carries the type NONE and the label "No", not an empty one.
  EXPECT_EQ(a[4].BowlerBowlingType, BOWLER_TYPE::NONE);
  EXPECT_EQ(a[4].BowlerBowlingTypeLabel, "No");
  EXPECT_EQ(a[2].BowlerBowlingType, BOWLER_TYPE::MEDIUM_FAST_BOWLER);
  a[0].BatsmanRuns = 50;
  EXPECT_EQ(b[0].BatsmanRuns, 0);  // two independent lists
  EXPECT_EQ(GetTeamInfo(99).front().Name, a.front().Name);  // a bad index falls back to the first side
}

TEST(TeamsTest, EverySideHasElevenPlayersAndItsCaptainWhereTheRosterSays) {
  // One entry per side in the order of kTeams. Positions count from 1, so the 0 of the fourth side
  // matches no player and that side must have no captain mark.
  const int captainAt[8] = {3, 1, 4, 0, 1, 1, 1, 3};  // 1-based; 0 for none
  for (size_t t = 0; t < kTeams.size(); ++t) {
    const auto names = splitHash(kTeams[t].roster);
    ASSERT_EQ(names.size(), 11u) << kTeams[t].name;
    // Hands and bowling kinds are separate lists beside the roster, so a list of another length
    // would no longer pair up with the eleven names.
    EXPECT_EQ(splitHash(kTeams[t].hands).size(), 11u);
    EXPECT_EQ(splitHash(kTeams[t].bowlingKinds).size(), 11u);
    int singleWord = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const bool captain = names[i].ends_with(" (c)");
      EXPECT_EQ(captain, int(i) + 1 == captainAt[t]) << kTeams[t].name << " " << names[i];
      // Adds 1 for a name without a space. The captain's mark brings a space of its own, so a
      // one-word captain would not be counted.
      singleWord += names[i].find(' ') == std::string_view::npos;
    }
    EXPECT_EQ(singleWord, 1) << kTeams[t].name;
  }
}

}  // namespace
