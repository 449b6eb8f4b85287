// The real game, headless, with --autoplay: the computer plays both sides, bowled batsmen are
// given out by the umpire and walk off, and the dump carries the umpire and the running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/MatchLaunch.h"

namespace fs = std::filesystem;

namespace {

// A returning player into a tournament match at easy, where a stroke now and then misses,
// then the match played by the computer.
const std::string kLaunch = test::tournamentMatchLaunch(10, "", 0);

TEST(UmpireBinary, ABowledBatsmanIsGivenOutAndWalksOff) {
  const fs::path dir = fs::temp_directory_path() / ("crease-umpire-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = (dir / "script.txt").string();
  // Seed 2: the first ball of the match beats the bat and hits the stumps.
  std::ofstream(script) << kLaunch << "until ingame.state READY_TO_PLAY 90\n"
                        << "until ingame.umpire.pending OUT 10\n"
                        << "until ingame.umpire.decision OUT 3\n"
                        << "until ingame.state BATSMAN_EXIT_GROUND 5\nframes 2\n";
  test::GameRun r = test::runGame(CREASE_BINARY,
                                  {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                   "--script", script, "--ads", "off", "--seed", "2", "--autoplay"},
                                  dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto& g = r.dump["ingame"];
  EXPECT_EQ(g["wickets"], 1);
  EXPECT_EQ(g["umpire"]["decision"], "OUT");
  EXPECT_TRUE(g["running"].is_object());
  EXPECT_EQ(g["running"]["runs"], 0);
  EXPECT_EQ(g["running"]["striker_state"], "EXIT_GROUND");
  fs::remove_all(dir);
}

// The back key while the umpire signals (the HUD hidden, so no pause to open) is dropped:
// game time runs on, the signal ends and the match goes on to the batsman's exit.
TEST(UmpireBinary, TheBackKeyWhileTheUmpireSignalsDoesNotHoldTheMatch) {
  const fs::path dir = fs::temp_directory_path() / ("crease-umpire-back-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << kLaunch << "until ingame.state UMPIRE_DECISION 3600\nuntil ingame.hud.shown false 5\nback\nframes 2\n"
                        << "dump " << (dir / "pressed.json").string() << "\n"
                        << "until ingame.state BATSMAN_EXIT_GROUND 30\nframes 2\n";
  test::GameRun r = test::runGame(CREASE_BINARY,
                                  {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                   "--script", script, "--ads", "off", "--seed", "2", "--autoplay"},
                                  dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir / "pressed.json");
  const nlohmann::json pressed = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(pressed.is_object());
  EXPECT_EQ(pressed["time"]["scale"], 1);
  EXPECT_EQ(pressed["frontend"]["isBackKeyPressed"], false);
  EXPECT_EQ(pressed["frontend"]["state"], "INGAME");
  EXPECT_EQ(r.dump["frontend"]["state"], "INGAME");
  fs::remove_all(dir);
}

}  // namespace
