// The real game binary through the automation contract: first launch, the daily bonus, the
// main menu's exit confirmation, free coins, settings across a restart, and a screenshot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

extern char** environ;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Outcome {
  int status = -1;
  std::string err;
  json dump;
};

class FrontFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crease-flow-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome play(const std::string& scriptText, std::vector<std::string> extra = {}, const char* mode = "--headless") {
    const std::string script = (dir / "script.txt").string(), dump = (dir / "dump.json").string(),
                      err = (dir / "stderr.txt").string();
    std::ofstream(script) << scriptText;
    fs::remove(dump);
    std::vector<std::string> args = {CREASE_BINARY, mode,        "--data-dir", (dir / "data").string(),
                                     "--assets",    CREASE_ASSETS, "--script", script,
                                     "--dump-state", dump};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome o;
    pid_t pid;
    if (posix_spawn(&pid, CREASE_BINARY, &fa, nullptr, argv.data(), environ) == 0) {
      int st = 0;
      waitpid(pid, &st, 0);
      o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    std::stringstream ss;
    ss << std::ifstream(err).rdbuf();
    o.err = ss.str();
    if (std::ifstream d(dump); d) o.dump = json::parse(d, nullptr, false);
    return o;
  }
  fs::path dir;
};

constexpr const char* kClaim = "until frontend.state DAILY_BONUS 2\ntap 699 412\nuntil frontend.state MAIN_MENU 2\n";

TEST_F(FrontFlow, AFreshInstallClaimsTheDailyBonusAndLandsOnTheMainMenu) {
  Outcome o = play(std::string(kClaim) + "until coins 1200 1\nframes 2\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["prefs"]["TotalCoinsEarned"], 1200);
  EXPECT_EQ(o.dump["prefs"]["GameFirstStart"], 2);
  EXPECT_EQ(o.dump["frontend"]["previous"], "DAILY_BONUS");
}

TEST_F(FrontFlow, BackOnTheMainMenuAsksAndYesQuits) {
  Outcome o = play(std::string(kClaim) +
                   "frames 2\nback\nuntil frontend.store_popup_exit true 1\nuntil time.scale 0 1\n"
                   "dump " + (dir / "asked.json").string() + "\ntap 385 454\nframes 600\n");
  ASSERT_EQ(o.status, 0) << o.err;
  std::ifstream asked(dir / "asked.json");
  const json a = json::parse(asked);
  EXPECT_EQ(a["frontend"]["state"], "MAIN_MENU");
  EXPECT_LT(o.dump["frame"].get<int>(), 300);  // quit by the yes button, not by the script's end
}

TEST_F(FrontFlow, FreeCoinsWithInstantAdvertsPay100) {
  Outcome o = play(std::string(kClaim) + "frames 1\ntap 560 595\nuntil coins 1300 1\n", {"--ads", "instant"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["prefs"]["TotalCoinsEarned"], 1300);
}

TEST_F(FrontFlow, SettingsChosenSurviveARestart) {
  Outcome first = play(std::string(kClaim) +
                       "frames 1\ntap 460 595\nuntil frontend.state SETTINGS 1\nframes 1\ntap 483 342\nframes 1\n"
                       "tap 50 587\nuntil frontend.state MAIN_MENU 1\n",
                       {"--ads", "off"});
  ASSERT_EQ(first.status, 0) << first.err;
  Outcome second = play("frames 3\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.dump["prefs"]["controlCount"], 1);
  EXPECT_EQ(second.dump["frontend"]["state"], "MAIN_MENU");
}

// What must be where on the exit confirmation: the navy frame, a green yes, a red no.
TEST_F(FrontFlow, TheExitConfirmationScreenshotShowsItsFrameAndButtons) {
  const std::string shot = (dir / "exit.png").string();
  Outcome o = play(std::string(kClaim) + "frames 2\nback\nframes 2\nscreenshot " + shot + "\n", {}, "--offscreen");
  ASSERT_EQ(o.status, 0) << o.err;
  int w, h, n;
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 960);
  ASSERT_EQ(h, 640);
  auto at = [&](int x, int y) {
    const unsigned char* p = px + (y * w + x) * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto frame = at(480, 360), yes = at(340, 470), no = at(530, 470);
  EXPECT_LT(frame[0], 60);  // navy panel
  EXPECT_GT(frame[2], frame[0]);
  EXPECT_GT(yes[1], yes[0] + 40);  // green
  EXPECT_GT(no[0], no[1] + 60);    // red
  stbi_image_free(px);
}

}  // namespace
