// The real game binary through the automation contract: first launch, the daily bonus, the
// main menu's exit confirmation, free coins, settings across a restart, and a screenshot.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Outcome = test::GameRun;

// Starts the built game as a separate process, feeds it a script and checks its exit status, its
// final dump and, in one test, a screenshot. Each test has its own temporary directory, which
// holds the script and the game's data. Calls to play() within a test share that data, so a second
// call acts as a restart of the same installation. A script that begins with kClaim gets past the
// first launch's bonus screen before it does anything else.
class FrontFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side apart; the directory is still
    // emptied first, in case an earlier run left one of the same name.
    dir = fs::temp_directory_path() / ("crease-flow-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The real game on the test's data dir with the built assets, running `scriptText`.
  Outcome play(const std::string& scriptText, std::vector<std::string> extra = {}, const char* mode = "--headless") {
    const std::string script = (dir / "script.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(script) << scriptText;
    std::vector<std::string> args = {mode, "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                     "--script", script};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runGame(CREASE_BINARY, args, dir);
  }
  fs::path dir;
};

// The tap at 699, 412 is the claim button. Waiting for MAIN_MENU afterwards keeps the next script
// lines from tapping while the bonus screen is still up.
constexpr const char* kClaim = "until frontend.state DAILY_BONUS 2\ntap 699 412\nuntil frontend.state MAIN_MENU 2\n";

TEST_F(FrontFlow, AFreshInstallClaimsTheDailyBonusAndLandsOnTheMainMenu) {
  Outcome o = play(std::string(kClaim) + "until coins 1200 1\nframes 2\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["prefs"]["TotalCoinsEarned"], 1200);
  EXPECT_EQ(o.dump["prefs"]["GameFirstStart"], 2);
  EXPECT_EQ(o.dump["frontend"]["previous"], "DAILY_BONUS");
}

// The device clock set back two days for one start, then right again: no bonus is paid and
// the ladder stays; the next day's bonus comes when real time reaches it.
TEST_F(FrontFlow, AClockSetBackForOneStartNeitherPaysNorBreaksTheLadder) {
  auto at = [&](const char* clock, const std::string& script) { return play(script, {"--clock", clock}); };
  Outcome claimed = at("1798761600", std::string(kClaim) + "frames 2\n");
  ASSERT_EQ(claimed.status, 0) << claimed.err;
  ASSERT_EQ(claimed.dump["coins"], 1200);
  Outcome back = at("1798588800", "frames 5\n");
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.dump["frontend"]["state"], "MAIN_MENU");
  Outcome right = at("1798761660", "frames 5\n");
  ASSERT_EQ(right.status, 0) << right.err;
  EXPECT_EQ(right.dump["coins"], 1200);
  EXPECT_EQ(right.dump["frontend"]["state"], "MAIN_MENU");
  EXPECT_EQ(right.dump["prefs"]["TempCurrentDate"], 0);
  Outcome nextDay = at("1798848060", "until frontend.state DAILY_BONUS 2\ntap 699 412\nuntil frontend.state MAIN_MENU 2\n"
                                     "frames 2\n");
  ASSERT_EQ(nextDay.status, 0) << nextDay.err;
  EXPECT_EQ(nextDay.dump["coins"], 1600);  // day 2
}

TEST_F(FrontFlow, BackOnTheMainMenuAsksAndYesQuits) {
  // The extra dump is taken while the question is open, because the final dump only shows the
  // state after the answer. It must still say MAIN_MENU: the question is a popup flag and not a
  // screen of its own.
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
  // 1000 to start with, 200 from the bonus and 100 for the video make 1300.
  Outcome o = play(std::string(kClaim) + "frames 1\ntap 560 595\nuntil coins 1300 1\n", {"--ads", "instant"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["prefs"]["TotalCoinsEarned"], 1300);
}

TEST_F(FrontFlow, SettingsChosenSurviveARestart) {
  // 460, 595 opens the settings, 483, 342 picks the tap buttons and 50, 587 goes back.
  Outcome first = play(std::string(kClaim) +
                       "frames 1\ntap 460 595\nuntil frontend.state SETTINGS 1\nframes 1\ntap 483 342\nframes 1\n"
                       "tap 50 587\nuntil frontend.state MAIN_MENU 1\n",
                       {"--ads", "off"});
  ASSERT_EQ(first.status, 0) << first.err;
  // No claim this time: the bonus was taken in the first run, so the game must come up on the main
  // menu.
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
  // Asking for 4 channels fixes the pixel size at 4 bytes whatever the file holds, which at()
  // relies on.
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  // At this size one pixel is one virtual unit, so the points below can be given in screen
  // coordinates.
  ASSERT_EQ(w, 960);
  ASSERT_EQ(h, 640);
  auto at = [&](int x, int y) {
    const unsigned char* p = px + (y * w + x) * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto frame = at(480, 360), yes = at(340, 470), no = at(530, 470);
  // The colours are judged by the gaps between channels more than by exact values, so small
  // changes of shade do not fail the test.
  EXPECT_LT(frame[0], 60);  // navy panel
  EXPECT_GT(frame[2], frame[0]);
  EXPECT_GT(yes[1], yes[0] + 40);  // green
  EXPECT_GT(no[0], no[1] + 60);    // red
  stbi_image_free(px);
}

}  // namespace
