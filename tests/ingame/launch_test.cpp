// The real game, headless, scripted from the main menu into a tournament match: the fly-over
// with the loading overlay gone, the skip to the toss, both outcomes of the toss, and a run
// with --autoplay that repeats itself for one seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/MatchLaunch.h"
#include "support/MatchLaunch.h"

namespace fs = std::filesystem;

namespace {

class MatchLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crease-launch-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  test::GameRun play(const std::string& rest, std::vector<std::string> extra = {}) {
    fs::remove_all(dir / "data");
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << kLaunch << rest;
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                      "--script", script, "--ads", "off"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runGame(CREASE_BINARY, args, dir);
  }

  // A returning player starts a tournament with Pakistan: 10 overs, hard. The overlay must be
  // gone within three seconds of the launch.
  const std::string kLaunch = test::tournamentMatchLaunch(10) +
                              "until scene InGame 3\nuntil frontend.isLoading false 3\n"
                              "until ingame.state SHOW_ENTIRE_GROUND_VIEW 1\n";
  static constexpr const char* kToToss = "frames 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\n";
  static constexpr const char* kToResult = "frames 2\ntap 77 581\nuntil ingame.state TOSS_RESULT 10\nframes 2\n";

  fs::path dir;
};

TEST_F(MatchLaunch, ALaunchReachesTheFlyOverAndTheSkipGoesToTheToss) {
  test::GameRun o = play(std::string(kToToss) + "frames 2\n", {"--seed", "3"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["ingame"]["state"], "TOSS_SCREEN");
  EXPECT_EQ(o.dump["frontend"]["isLoading"], false);
  EXPECT_EQ(o.dump["ingame"]["innings"], 1);
  EXPECT_EQ(o.dump["ingame"]["runs"], 0);
}

TEST_F(MatchLaunch, TheTossGoesEitherWayByTheSeed) {
  test::GameRun won = play(std::string(kToToss) + kToResult, {"--seed", "3"});
  ASSERT_EQ(won.status, 0) << won.err;
  EXPECT_EQ(won.dump["ingame"]["playerWinToss"], true);
  // The opponent's choice is shown and the opening batsmen follow by themselves.
  test::GameRun lost = play(std::string(kToToss) + kToResult + "dump " + (dir / "result.json").string() +
                            "\nuntil frontend.state START_BATSMAN_SELECT_SCREEN 5\n",
                            {"--seed", "2"});
  ASSERT_EQ(lost.status, 0) << lost.err;
  EXPECT_EQ(lost.dump["ingame"]["playerWinToss"], false);
  EXPECT_EQ(lost.dump["ingame"]["state"], "START_BATSMAN_SELECT_SCREEN");
}

TEST_F(MatchLaunch, AutoplayPassesTheScreensAndRepeatsItselfForASeed) {
  const std::string rest = "until ingame.state START_BATSMAN_SELECT_SCREEN 12\nframes 2\n";
  test::GameRun a = play(rest, {"--seed", "5", "--autoplay"});
  ASSERT_EQ(a.status, 0) << a.err;
  test::GameRun b = play(rest, {"--seed", "5", "--autoplay"});
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.dump["ingame"], b.dump["ingame"]);
  EXPECT_EQ(a.dump["frame"], b.dump["frame"]);
  EXPECT_EQ(a.dump["prefs"]["isPlayerBatting"], b.dump["prefs"]["isPlayerBatting"]);
}

}  // namespace
