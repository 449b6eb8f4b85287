// The result screen as the real game draws it offscreen, once per outcome, with the outcome
// set as a match sets it. CREASE_SHOT_DIR keeps the pictures for review.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/GameManager.h"
#include "platform/Engine.h"
#include "scenes/Game.h"

namespace fs = std::filesystem;

namespace {

// Plays the match's part: the outcome fields, every frame until the test ends.
class Outcome : public crease::Component {
 public:
  Outcome(bool won, bool tied, bool notQualified) : won_(won), tied_(tied), notQualified_(notQualified) {}
  void Update() override {
    GameManager* gm = GameManager::SharedInstance();
    if (!gm) return;
    gm->isPlayerTeamWin = won_;
    gm->isMatchDraw = tied_;
    gm->isPlayerBatting = true;
    gm->TargetRuns = 120;
    gm->CurrentMatchRuns = won_ ? 121 : 100;
    gm->WicketCount = won_ ? 4 : 10;
    gm->CurrentCoinsEarned = won_ ? 250 : 0;
    crease::prefs().setInt("TotalCoinsEarned", 1250);  // the balance lives in the store
    gm->TournamentLoseFlag = notQualified_;
  }

 private:
  bool won_, tied_, notQualified_;
};

std::array<int, 3> pixel(const unsigned char* px, int w, int x, int y) {
  const unsigned char* p = px + (y * w + x) * 4;
  return {p[0], p[1], p[2]};
}

TEST(ResultShot, EachOutcomeDrawsItsOwnPicture) {
  struct Case {
    const char* name;
    bool won, tied, notQualified;
  };
  const Case cases[] = {{"result_win", true, false, false},
                        {"result_loss", false, false, false},
                        {"result_tie", false, true, false},
                        {"result_not_qualified", false, false, true}};
  const fs::path dir = fs::temp_directory_path() / ("crease-resultshot-" + std::to_string(::getpid()));
  std::vector<std::array<int, 3>> centres;
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string shot = (dir / (std::string(c.name) + ".png")).string();
    std::ofstream(dir / "script.txt") << "pref GameFirstStart 2\npref unbiasedTimer \"99999999999\"\n"
                                         "pref FirstLaunch 1\nframes 4\nscreenshot " << shot << "\n";
    const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
    std::vector<std::string> args = {"crease",  "--offscreen", "--assets", CREASE_ASSETS, "--data-dir", data,
                                     "--ads",   "off",         "--clock",  "1798761600",  "--script",   script,
                                     "--screen", "GAME_DECISION"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Each run in a process of its own, as the game runs: the class-wide records (the
    // cached font and pictures) belong to the engine that loaded them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      crease::App app;
      game::configure(app);
      auto start = app.onStart;
      app.onStart = [&](crease::Engine& e, const crease::AppOptions& o) {
        start(e, o);
        e.world.create("Outcome").addComponent<Outcome>(c.won, c.tied, c.notQualified);
      };
      ::_exit(app.run(int(argv.size()), argv.data()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
    int w, h, n;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << c.name;
    centres.push_back(pixel(px, w, 480, 330));
    stbi_image_free(px);
    if (const char* keep = std::getenv("CREASE_SHOT_DIR")) fs::copy_file(shot, fs::path(keep) / fs::path(shot).filename(),
                                                                          fs::copy_options::overwrite_existing);
  }
  fs::remove_all(dir);
  // Three pictures, not one picture three times.
  EXPECT_NE(centres[0], centres[1]);
  EXPECT_NE(centres[1], centres[2]);
  EXPECT_NE(centres[0], centres[2]);
}

}  // namespace
