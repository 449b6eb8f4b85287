#pragma once
// Whole tournaments of the real game, headless with --autoplay: each run gets a data
// directory of its own, a script that makes the player's few choices (the side, the overs
// and the difficulty on the first match's set-up) and then lets the computer play on until
// the game quits at the tournament's end. Several runs go at once, as separate processes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"

namespace endtoend {

namespace fs = std::filesystem;

struct Choice {
  int seed = 1;
  int teamSteps = 0;   // right-arrow presses on the team choice (0: INDIA, 5: ENGLAND)
  int overIndex = 0;   // 0..3: 3, 5, 10, 20 overs
  int difficulty = 0;  // 0..2
};

// The player's part: everything else --autoplay does.
inline std::string tournamentScript(const Choice& c) {
  static constexpr int overX[4] = {495, 590, 495, 590}, overY[4] = {440, 440, 510, 510};
  std::string s = "until frontend.state SELECT_TEAM_TOUR 30\nframes 1\n";
  for (int i = 0; i < c.teamSteps; ++i) s += "tap 700 336\n";
  s += "until frontend.state TOUR_TEAMS_MATCH 30\nframes 1\n";
  s += "tap " + std::to_string(overX[c.overIndex]) + " " + std::to_string(overY[c.overIndex]) + "\n";
  s += "tap 772 " + std::to_string(430 + 45 * c.difficulty) + "\n";
  return s;
}

// Plays on until the game quits by itself.
inline constexpr const char* kPlayOn = "frames 2147483647\n";

class Runs : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("crease-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(base);
  }

  fs::path dirOf(const std::string& name) {
    fs::path d = base / name;
    fs::create_directories(d);
    return d;
  }

  // Starts one run in `name`'s directory (its data in name/data); does not wait.
  pid_t start(const std::string& name, const std::string& script, int seed, std::vector<std::string> extra = {}) {
    const fs::path d = dirOf(name);
    std::ofstream(d / "script.txt") << script;
    fs::remove(d / "dump.json");
    std::vector<std::string> args = {"--headless", "--data-dir", (d / "data").string(), "--assets", CREASE_ASSETS,
                                      "--script", (d / "script.txt").string(), "--ads", "off", "--autoplay",
                                      "--clock", "1798761600", "--seed", std::to_string(seed),
                                      "--dump-state", (d / "dump.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::startGame(CREASE_BINARY, args, d);
  }
  test::GameRun wait(const std::string& name, pid_t pid) { return test::waitGame(pid, base / name); }

  fs::path base;
};

}  // namespace endtoend
