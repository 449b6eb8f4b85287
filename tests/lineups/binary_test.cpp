// The line-up screens in the real game, headless and scripted from the main menu: the
// openers chosen by three taps walk in, the computer's bowler comes on, and the scorecard is
// reached from the pause menu and left again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

TEST(LineUpBinary, TappedOpenersWalkInAndTheScorecardReturnsToThePause) {
  const fs::path work = fs::temp_directory_path() / ("crease-lineup-binary-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path atPause = work / "pause.json";
  // Seed 1 makes the player win the toss (the tutorials already seen); India bats, roster order as in the team data.
  std::ofstream(work / "script.txt") << R"(pref GameFirstStart 2
pref unbiasedTimer "99999999999"
pref FirstLaunch 1
pref showBattingtutorial -1
pref showBowlingTutorial -1
frames 3
tap 215 325
frames 3
tap 907 586
frames 3
tap 914 594
frames 3
tap 907 586
until ingame.state SHOW_ENTIRE_GROUND_VIEW 10
frames 5
tap 40 586
until ingame.state TOSS_SCREEN 5
frames 5
tap 77 581
until ingame.state TOSS_RESULT 10
frames 3
tap 350 403
until frontend.state START_BATSMAN_SELECT_SCREEN 10
frames 3
# rows 3, 6, 2: striker, non-striker, striker again
tap 468 251
tap 468 341
tap 468 221
tap 907 586
until ingame.state BATSMAN_ENTERING_GROUND 5
until frontend.state BOWLER_SELECT_SCREEN 60
until ingame.state SHOW_PITCH 10
frames 5
tap 923 40
until frontend.state PAUSE_MENU 2
frames 2
tap 481 310
until frontend.state SCORE_BOARD 2
frames 2
tap 847 599
frames 2
tap 50 587
until frontend.state PAUSE_MENU 2
dump )" << atPause.string() << "\n";
  const test::GameRun run = test::runGame(
      CREASE_BINARY,
      {"--headless", "--assets", CREASE_ASSETS, "--data-dir", (work / "data").string(), "--ads", "off", "--clock",
       "1798761600", "--seed", "1", "--script", (work / "script.txt").string()},
      work);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(atPause);
  const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["frontend"]["previous"], "SCORE_BOARD");
  EXPECT_EQ(dump["ingame"]["player_batting"], true);
  EXPECT_EQ(dump["ingame"]["striker"], "V. Sastry (c)");
  EXPECT_EQ(dump["ingame"]["non_striker"], "M. Rawal");
  EXPECT_FALSE(dump["ingame"]["bowler"].get<std::string>().empty());
  fs::remove_all(work);
}

}  // namespace
