// The real game binary through the automation contract: from the main menu through the
// team choice, the points table and the match set-up to the match, and store purchases
// with and without the coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// Each test writes a script of taps and waits, runs the built game headless on it in a child
// process, and judges the run only by the exit status and the JSON state dump read back
// afterwards. SetUp gives every test an empty directory that holds the script, the game's data,
// its stderr and the dump, so play() must run after SetUp, and TearDown deletes it all.
// Preferences are seeded by `pref` lines at the head of the script.
class TournamentFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs going on at the same time out of each other's
    // directories; the remove_all below clears what an earlier process with the same id may have
    // left.
    dir = fs::temp_directory_path() / ("crease-tourflow-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  test::GameRun play(const std::string& scriptText) {
    const std::string script = (dir / "script.txt").string();
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the child starts.
    std::ofstream(script) << scriptText;
    return test::runGame(CREASE_BINARY,
                         {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS, "--script",
                          script, "--ads", "off"},
                         dir);
  }
  fs::path dir;
};

// A returning player who has had the day's bonus.
constexpr const char* kReturning =
    "pref GameFirstStart 2\npref unbiasedTimer \"99999999999\"\npref FirstLaunch 1\nframes 3\n";

TEST_F(TournamentFlow, FromTheMainMenuToTheMatchLaunch) {
  test::GameRun o = play(std::string(kReturning) +
                         "tap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\n"
                         "tap 700 336\nframes 1\n"            // PAKISTAN
                         "tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\n"
                         "tap 914 594\nuntil frontend.state TOUR_TEAMS_MATCH 2\nframes 1\n"
                         "tap 495 510\nframes 1\n"            // 10 overs
                         "tap 772 520\nframes 1\n"            // hard
                         "tap 907 586\nuntil frontend.state INGAME 2\nuntil scene InGame 5\nframes 2\n");
  // Stops here on a failed run, with the game's stderr as the message, because the dump is null
  // when none was written.
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["scene"], "InGame");
  EXPECT_EQ(o.dump["tournament"]["teamIndex"], 1);
  EXPECT_EQ(o.dump["tournament"]["opponentTeamIndex"], 3);  // PAKISTAN opens against SRI LANKA
  EXPECT_EQ(o.dump["tournament"]["isPlayingTournament"], true);
  const auto& p = o.dump["prefs"];
  EXPECT_EQ(p["TotalOversToPlay"], 10);
  EXPECT_EQ(p["DifficultyIndex"], 2);
  EXPECT_EQ(p["ShowTournamentTeamSelectScreen"], 1);
  EXPECT_EQ(p["isBattingBowling"], 1);
  EXPECT_EQ(p["isPlayerInGroupA"], 0);
  EXPECT_EQ(p["TournamentplayerTeamIndex"], 1);
  EXPECT_EQ(p["TournamentOppenentTeamIndex"], 3);
  EXPECT_EQ(p["First_Match_Start"], 1);
  EXPECT_EQ(p["First_Tournament"], 1);
}

// The first purchase takes the balance from 1500 to 0, so the second must fail. The tap at 485 383
// is the popup's OK button, and it has to close the first popup before another row can be bought.
TEST_F(TournamentFlow, AStorePurchaseWithEnoughCoinsAndOneWithout) {
  test::GameRun o = play(std::string(kReturning) +
                         "pref TotalCoinsEarned 1500\nframes 1\n"
                         "tap 530 289\nuntil frontend.state STORE 2\nframes 1\n"
                         "tap 359 155\nuntil store.tab batting 1\n"
                         "tap 719 240\nuntil store.store_popup_success true 1\n"   // SPRING BAT, exactly 1500
                         "tap 485 383\nuntil store.store_popup_success false 1\nframes 1\n"
                         "tap 719 312\nuntil store.store_popup_insufficient_coins true 1\n"  // VAMPIRE BATSMAN
                         "frames 1\n");
  ASSERT_EQ(o.status, 0) << o.err;
  const auto& p = o.dump["prefs"];
  EXPECT_EQ(p["SPRING BAT"], 1);
  EXPECT_EQ(p["TotalCoinsEarned"], 0);
  // `p` is const, and operator[] on a const json requires the key to exist, so contains() is asked
  // first: a refused item may have no key.
  EXPECT_FALSE(p.contains("VAMPIRE BATSMAN") && p["VAMPIRE BATSMAN"] == 1);
  EXPECT_EQ(o.dump["store"]["batting"], nlohmann::json::array({0}));
  EXPECT_EQ(o.dump["coins"], 0);
}

// Seeds a round, a team index and a table cell that are out of range, then goes through the team
// choice without tapping a team. The key GroupTable12 is row 1, column 2 of the dumped table, so
// -40 there must come back as 0, and the round must be 0 in the stored preferences as well as in
// memory.
TEST_F(TournamentFlow, ATamperedRoundStartsTheTournamentAgain) {
  test::GameRun o = play(std::string(kReturning) +
                         "pref ShowTournamentTeamSelectScreen 1\npref playerTournamentRoundIndex 7\n"
                         "pref TournamentplayerTeamIndex -3\npref GroupTable12 -40\nframes 1\n"
                         "tap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\n"
                         "tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["tournament"]["round"], 0);
  EXPECT_EQ(o.dump["tournament"]["GroupTable"][1][2], 0);
  EXPECT_EQ(o.dump["prefs"]["playerTournamentRoundIndex"], 0);
}

}  // namespace
