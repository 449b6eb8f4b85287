// The real game, headless: a tournament match where the player bowls a delivery by hand (the
// cursor dragged to a good length, the quick tap, the meter, the spin) and one where the
// computer bowls to the player; each ball pitches on its target, comes back (the keeper's, or
// dead in a fielder's hands) and is recorded. Offscreen, the same delivery is pictured in the run-up and at the bounce.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/MatchLaunch.h"

namespace fs = std::filesystem;

namespace {

class DeliveryGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crease-delivery-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  test::GameRun play(const std::string& rest, std::vector<std::string> extra = {}) {
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << kToMatch << rest;
    std::vector<std::string> args = {"--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS, "--script",
                                     script, "--ads", "off", "--seed", "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runGame(CREASE_BINARY, args, dir);
  }
  static nlohmann::json read(const fs::path& p) {
    std::ifstream f(p);
    return nlohmann::json::parse(f, nullptr, false);
  }
  static float distanceXZ(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
  }

  // A returning player, no tutorials, a tournament match with Pakistan; seed 3 wins the toss.
  const std::string kToMatch =
      test::tournamentMatchLaunch(10, "pref showBowlingTutorial -1\npref showBattingtutorial -1\n") +
      "until scene InGame 3\nuntil frontend.isLoading false 3\n"
      "until ingame.state SHOW_ENTIRE_GROUND_VIEW 1\nframes 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\n"
      "frames 2\ntap 77 581\nuntil ingame.state TOSS_RESULT 10\nframes 2\n";
  // From the toss (bat or bowl) through both line-up screens to the first target.
  static std::string toFirstBall(bool bat) {
    return std::string(bat ? "tap 350 403\n" : "tap 607 403\n") +
           "until ingame.state START_BATSMAN_SELECT_SCREEN 2\nframes 5\ntap 907 586\n"
           "until frontend.state BOWLER_SELECT_SCREEN 30\nframes 5\ntap 907 586\n"
           "until ingame.state SHOW_PITCH 20\nframes 20\ntap 820 515\n";
  }
  // The player's set-up: the cursor dragged up the pitch and off side to its limits (wherever
  // the computer's draw put it), then back down to a good length on the off stump's line, where
  // the ball from the bowler's hand runs on to the keeper's gloves, and held, a quick tap to confirm,
  // the meter stopped, the arrow frozen straight.
  static constexpr const char* kPlayerSetUp =
      "until ingame.state SET_BALL_CURSOR 5\nframes 2\ndump {dir}/start.json\n"
      "press 480 300\nframes 2\nmove 100 60\nframes 20\nrelease 100 60\nframes 3\n"
      "press 480 300\nframes 2\nmove 519 354\nframes 20\nrelease 519 354\nframes 3\n"
      "tap 480 420\nuntil ingame.state SET_BOWLING_SPEED 1\nframes 40\n"
      "tap 400 300\nuntil ingame.state SET_SPIN_DIR 1\nframes 85\n"
      "tap 400 300\nuntil ingame.state START_BOWLING 1\ndump {dir}/setup.json\n";
  static std::string withDir(std::string s, const fs::path& d) {
    for (size_t at; (at = s.find("{dir}")) != std::string::npos;) s.replace(at, 5, d.string());
    return s;
  }

  fs::path dir;
};

TEST_F(DeliveryGame, ThePlayerBowlsABallByHandToAGoodLength) {
  test::GameRun o = play(toFirstBall(false) + withDir(kPlayerSetUp, dir) +
                             "until ingame.bowler_state RUNCYCLE 2\n"
                             "until ingame.ball.pitched true 6\ndump " + (dir / "bounce.json").string() + "\n"
                             "until ingame.state SHOW_PITCH 15\nframes 2\n",
                         {"--headless"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json start = read(dir / "start.json"), setup = read(dir / "setup.json");
  ASSERT_EQ(start["ingame"]["player_batting"], false);
  // The drags took the cursor to a good length whatever its start; the tap confirmed that.
  EXPECT_NE(setup["ingame"]["setup"]["cursor"][2], start["ingame"]["setup"]["cursor"][2]);
  EXPECT_EQ(setup["ingame"]["setup"]["length"], 2);
  EXPECT_EQ(setup["ingame"]["setup"]["spin"], 0);
  const float needle = setup["ingame"]["setup"]["needle"];
  EXPECT_EQ(setup["ingame"]["setup"]["no_ball"], needle < 0.14f);
  const nlohmann::json bounce = read(dir / "bounce.json")["ingame"]["ball"];
  EXPECT_EQ(bounce["length"], "GOOD_LENGTH");
  EXPECT_LT(distanceXZ(bounce["pitch_point"], setup["ingame"]["setup"]["cursor"]), 1.0f);
  EXPECT_EQ(bounce["speed"], int(150 - needle * 40));  // this ball's own meter
  const auto& deliveries = o.dump["ingame"]["deliveries"];
  ASSERT_EQ(deliveries.size(), 1u);
  // Seed 3's batsman drives it: fielded and thrown in, it is dead with both batsmen home
  // before the throw lands; left alone it would be the keeper's.
  const nlohmann::json& f = deliveries[0]["fielding"];
  EXPECT_TRUE(f["keeper"] == true || (f["thrown"] == true && f["dead"] == true)) << f.dump();
  EXPECT_EQ(deliveries[0]["type"], needle < 0.14f ? "NO_BALL" : "GOOD_BALL");
  EXPECT_EQ(o.dump["ingame"]["bowler_state"], "IDLE");  // back at his mark for the next ball
}

TEST_F(DeliveryGame, TheComputerBowlsToThePlayerTheSameWay) {
  test::GameRun o = play(toFirstBall(true) +
                             "until ingame.state START_BOWLING 5\ndump " + (dir / "setup.json").string() + "\n"
                             "until ingame.ball.pitched true 8\ndump " + (dir / "bounce.json").string() + "\n"
                             "until ingame.state SHOW_PITCH 20\nframes 2\n",
                         {"--headless"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json setup = read(dir / "setup.json")["ingame"];
  EXPECT_EQ(setup["player_batting"], true);
  EXPECT_EQ(setup["setup"]["no_ball"], false);  // the computer's needle never goes below 0.4
  EXPECT_GE(setup["setup"]["needle"].get<float>(), 0.4f);
  const nlohmann::json bounce = read(dir / "bounce.json")["ingame"]["ball"];
  EXPECT_LT(distanceXZ(bounce["pitch_point"], bounce["target"]), 1.0f);
  EXPECT_EQ(bounce["spin"], setup["setup"]["spin"]);
  ASSERT_EQ(o.dump["ingame"]["deliveries"].size(), 1u);
}

TEST_F(DeliveryGame, OffscreenPicturesOfTheRunUpAndTheBounce) {
  const char* keep = std::getenv("CREASE_SHOT_DIR");
  const fs::path shots = keep ? fs::path(keep) : dir;
  test::GameRun o = play(toFirstBall(false) + withDir(kPlayerSetUp, dir) +
                             "until ingame.bowler_state RUNCYCLE 2\nframes 45\nscreenshot " +
                             (shots / "game-runup.png").string() + "\n"
                             "until ingame.ball.pitched true 6\nscreenshot " + (shots / "game-bounce.png").string() +
                             "\n",
                         {"--offscreen", "--shots-only"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::file_size(shots / "game-runup.png") > 10000);
  EXPECT_TRUE(fs::file_size(shots / "game-bounce.png") > 10000);
}

}  // namespace
