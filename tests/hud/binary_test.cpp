// The real game, headless, with --autoplay: the player bowls a whole innings and the computer
// bats it by its table, playing strokes and scoring runs; the HUD is in the dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/MatchLaunch.h"

namespace fs = std::filesystem;

namespace {

// A returning player into a tournament match, then the match played by the computer.
const std::string kLaunch = test::tournamentMatchLaunch(10);

TEST(HudBinary, TheComputerBatsAWholeInningsTheComputerBowledForThePlayer) {
  const fs::path dir = fs::temp_directory_path() / ("crease-hud-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = (dir / "script.txt").string();
  // Seed 2: the player loses the toss and bowls first.
  std::ofstream(script) << kLaunch << "until ingame.state READY_TO_PLAY 90\ndump " << (dir / "first.json").string()
                        << "\nuntil ingame.innings 2 1500\nframes 2\n";
  test::GameRun r = test::runGame(CREASE_BINARY,
                                  {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                   "--script", script, "--ads", "off", "--seed", "2", "--autoplay"},
                                  dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream firstFile(dir / "first.json");
  const nlohmann::json first = nlohmann::json::parse(firstFile, nullptr, false);
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["ingame"]["player_batting"], false) << "the player bowls the first innings";
  EXPECT_EQ(first["ingame"]["hud"]["shown"], true);
  EXPECT_TRUE(first["ingame"]["hud"]["info"].get<std::string>().find("won the Toss & elected to") != std::string::npos);

  const auto& g = r.dump["ingame"];
  const auto& card = g["scorecard"][0];
  ASSERT_TRUE(card.is_object());
  EXPECT_GT(card["total"].get<int>() - card["extras"].get<int>(), 0) << "runs off the computer's bat";
  const auto& ai = g["ai_stroke"];
  EXPECT_GT(ai["strokes"].get<int>(), 10) << "strokes from the table through the innings";
  EXPECT_FALSE(ai["for_player"].get<bool>());
  int scoring = 0;
  for (const auto& d : g["deliveries"])
    if (d["innings"] == 1 && d["runs"].get<int>() > 0) ++scoring;
  EXPECT_GT(scoring, 0);
  fs::remove_all(dir);
}

}  // namespace
