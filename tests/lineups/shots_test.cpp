// The five screens as the real game draws them offscreen at 960 x 640, each over a match in
// progress: line-ups with figures and the stored score. CREASE_SHOT_DIR keeps the pictures.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/GameManager.h"
#include "frontend/Teams.h"
#include "scenes/Game.h"

namespace fs = std::filesystem;

namespace {

// Both sides part-way through an innings, before the screen's first pass.
void dressLineUps(GameManager& gm) {
  // The indexes and the rosters loaded below must name the same teams.
  gm.playerTeamIndex = 3;
  gm.opponentTeamIndex = 5;
  gm.PlayerTeam = GetTeamInfo(3);
  gm.OpponentTeam = GetTeamInfo(5);
  for (std::vector<Player_Details>* team : {&gm.PlayerTeam, &gm.OpponentTeam}) {
    struct Innings { int runs, balls, fours, sixes; const char* status; };
    // One row for each kind of status the card can print here; both sides get the same four, so
    // the batting tab has figures whichever side bats.
    const Innings innings[] = {{34, 28, 4, 1, "Caught out"}, {52, 40, 5, 2, "Not out"}, {12, 15, 1, 0, "Bowled out"},
                               {7, 9, 1, 0, "Run out"}};
    for (size_t i = 0; i < 4; ++i) {
      Player_Details& p = (*team)[i];
      p.BatsmanRuns = innings[i].runs;
      p.BallsPlayed = innings[i].balls;
      p.Fours = innings[i].fours;
      p.Sixes = innings[i].sixes;
      p.outStatus = innings[i].status;
      p.isOut = p.outStatus != "Not out";
      // All four have already been in, the not-out one included, so none is offered for selection
      // again.
      p.isAvailable = false;
    }
    // Counts bowlers only: the skip below comes before the increment, so the figures do not depend
    // on where the bowlers stand in the roster.
    int n = 0;
    for (Player_Details& p : *team) {
      if (p.BowlerBowlingType == BOWLER_TYPE::NONE) continue;
      // Bowlers 0 to 4 get 1, 4, 3, 1 and 2 overs. The second is lifted to 4 so that one of them
      // has used up the limit.
      const int overs = n == 1 ? 4 : n % 3 + 1;
      p.OverCount = float(overs);
      // Gives the third bowler a part over, 3.2, to draw the form with a point.
      p.goodBallsThrown = n == 2 ? 2 : 0;
      p.BowlerRuns = overs * 7 + n;
      p.Maidens = n == 3 ? 1 : 0;
      p.Wickets = (n * 2) % 3;
      // With a limit of 4 only the second bowler is ruled out, so the bowler screen shows both
      // kinds of row.
      p.isBowlerAvailable = overs < gm.OverLimit;
      ++n;
    }
  }
}

class MatchInProgress : public crease::Component {
 public:
  void Update() override {
    GameManager* gm = GameManager::SharedInstance();
    // Until the game manager exists this tries again on the next pass; after that it dresses the
    // line-ups once, so what the screen changes later is not overwritten.
    if (!gm || done_) return;
    // Set before dressing, which compares each bowler's overs with it.
    gm->OverLimit = 4;
    dressLineUps(*gm);
    done_ = true;
  }

 private:
  bool done_ = false;
};

TEST(LineUpShot, EachScreenDrawsOverAMatchInProgress) {
  struct Case {
    const char* name;
    const char* screen;
    bool playerBatting;
    int overs, balls, runs, wickets;
    const char* script;  // after the screen is up
  };
  // The tap in the last case is the same point the scorecard test uses for its tab button, 765 +
  // 82 and 572 + 27.
  const Case cases[] = {
      {"lineup_openers", "START_BATSMAN_SELECT_SCREEN", true, 0, 0, 0, 0, "tap 468 268\nframes 2\n"},
      {"lineup_new_batsman", "BATSMAN_SELECT_SCREEN", true, 14, 2, 118, 3, "tap 468 298\nframes 2\n"},
      {"lineup_bowler", "BOWLER_SELECT_SCREEN", false, 14, 0, 118, 3, "tap 468 268\nframes 2\n"},
      {"innings_end", "INNINGS_END", true, 20, 0, 163, 7, ""},
      {"scorecard_batting", "SCORE_BOARD", true, 14, 2, 118, 3, ""},
      {"scorecard_bowling", "SCORE_BOARD", true, 14, 2, 118, 3, "tap 847 599\nframes 2\n"},
  };
  const fs::path dir = fs::temp_directory_path() / ("crease-lineupshot-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    // Starting from an empty directory keeps one case's stored preferences out of the next, and a
    // picture left from before cannot stand in for one that was not drawn.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string shot = (dir / (std::string(c.name) + ".png")).string();
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the child process opens it. The preferences come ahead of the first frames, so the
    // screen starts from the stored score.
    std::ofstream(dir / "script.txt") << "pref GameFirstStart 2\npref unbiasedTimer \"99999999999\"\npref FirstLaunch 1\n"
                                      << "pref isPlayerBatting " << c.playerBatting << "\npref TotalOversToPlay 20\n"
                                      << "pref NoOfOversDone " << c.overs << "\npref goodBallCnt " << c.balls
                                      << "\npref CurrentMatchRuns " << c.runs << "\npref WicketCount " << c.wickets
                                      << "\npref TotalGameExtras " << (c.runs ? 6 : 0) << "\nframes 3\n"
                                      << c.script << "frames 2\nscreenshot " << shot << "\n";
    const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
    std::vector<std::string> args = {"crease",  "--offscreen", "--assets", CREASE_ASSETS, "--data-dir", data,
                                     "--ads",   "off",         "--clock",  "1798761600",  "--script",   script,
                                     "--screen", c.screen};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before the run
    // ends.
    for (auto& a : args) argv.push_back(a.data());
    // Each run in a process of its own, as the game runs: the class-wide records (the
    // cached font and pictures) belong to the engine that loaded them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      crease::App app;
      game::configure(app);
      // The game's own start is kept and called first; the component that dresses the line-ups is
      // then added to the world it has set up. The child leaves through _exit, so it runs neither
      // the remaining tests nor the parent's exit handlers.
      auto start = app.onStart;
      app.onStart = [&](crease::Engine& e, const crease::AppOptions& o) {
        start(e, o);
        e.world.create("Match in progress").addComponent<MatchInProgress>();
      };
      ::_exit(app.run(int(argv.size()), argv.data()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal fails here as well as one that returns an error.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
    int w, h, n;
    // The 4 asks for RGBA pixels whatever the file holds; n receives the file's own channel count.
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << c.name;
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
    stbi_image_free(px);
    // Copied now because the next case wipes the directory. The target directory must already
    // exist, or copy_file throws.
    if (const char* keep = std::getenv("CREASE_SHOT_DIR"))
      fs::copy_file(shot, fs::path(keep) / fs::path(shot).filename(), fs::copy_options::overwrite_existing);
  }
  fs::remove_all(dir);
}

}  // namespace
