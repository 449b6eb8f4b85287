#pragma once
// The real game, headless, through a tournament launch into a match played by
// --autoplay-match (the result screen then stays, where --autoplay would go on with the
// tournament): the script, the state sampled after every delivery, and the match's record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/MatchLaunch.h"

namespace matchplay {

namespace fs = std::filesystem;

// A returning player starts a tournament match (Pakistan, hard unless another difficulty is
// given) of `overs` (3, 5, 10 or 20).
inline std::string launch(int overs, int difficulty = 2) { return test::tournamentMatchLaunch(overs, "", difficulty); }

// A match to its end: every ball the player faces is swiped at as it is bowled, in turn in
// eight directions, and the state is dumped once each ball has pitched. The script runs out
// once the match has left its scene (its last `until` then times out): `sampled` says how
// many dumps were written.
struct Match {
  test::GameRun run;
  std::vector<nlohmann::json> samples;  // the dumps taken in the match, in order
  nlohmann::json deliveries;            // the record as last seen in the match
};

inline Match playMatch(const fs::path& dir, uint64_t seed, int overs, int maxDeliveries = 400, int difficulty = 2) {
  static constexpr const char* kSwipes[] = {"700 320 300 320", "480 150 480 550", "300 320 700 320",
                                            "480 550 480 150", "650 200 350 450", "350 200 650 450",
                                            "300 450 650 200", "650 450 350 200"};
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream s(dir / "script.txt");
  s << launch(overs, difficulty);
  for (int i = 0; i < maxDeliveries; ++i)
    s << "until ingame.ball.phase 1 300\nswipe " << kSwipes[(i * 5 + seed) % 8] << " 0.03\n"
      << "until ingame.ball.phase -1 60\ndump " << (dir / ("d" + std::to_string(i) + ".json")).string() << "\n";
  s.close();
  Match m;
  m.run = test::runGame(CREASE_BINARY,
                        {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS, "--script",
                         (dir / "script.txt").string(), "--ads", "off", "--seed", std::to_string(seed), "--autoplay-match"},
                        dir);
  for (int i = 0; i < maxDeliveries; ++i) {
    std::ifstream f(dir / ("d" + std::to_string(i) + ".json"));
    if (!f) break;
    m.samples.push_back(nlohmann::json::parse(f, nullptr, false));
    const nlohmann::json& g = m.samples.back()["ingame"];
    if (g.is_object() && g["deliveries"].is_array()) m.deliveries = g["deliveries"];
  }
  return m;
}

inline fs::path workDir(const std::string& name) {
  return fs::temp_directory_path() / ("crease-matchplay-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace matchplay
