// The real game offscreen at 960 x 640, the computer playing both sides: at each moment of a
// delivery the camera's subject (the batsman in the pitch view, the bowler in his run-up, the
// ball struck and chased, the umpire signalling) is drawn inside the picture, by the active
// camera's own projection as the dump reports it; and the dismissed batsman's banner and the
// duck show together.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/MatchLaunch.h"

namespace fs = std::filesystem;

namespace {

const std::string kLaunch = test::tournamentMatchLaunch(10);

struct Moment {
  const char* name;
  const char* wait;  // script lines up to the moment
  const char* mode, *subject;
};

nlohmann::json load(const fs::path& p) {
  std::ifstream f(p);
  return nlohmann::json::parse(f, nullptr, false);
}

// Runs one match with a screenshot and a dump at each moment, in order.
void play(const char* seed, const std::vector<Moment>& moments, const fs::path& dir,
          const std::string& launch = kLaunch) {
  std::ofstream s(dir / "script.txt");
  s << launch;
  for (const Moment& m : moments)
    s << m.wait << "screenshot " << (dir / (std::string(m.name) + ".png")).string() << "\ndump "
      << (dir / (std::string(m.name) + ".json")).string() << "\n";
  s.close();
  test::GameRun r = test::runGame(CREASE_BINARY,
                                  {"--offscreen", "--shots-only", "--size", "960x640", "--data-dir", (dir / "data").string(), "--assets",
                                   CREASE_ASSETS, "--script", (dir / "script.txt").string(), "--ads", "off", "--seed",
                                   seed, "--autoplay", "--clock", "1798761600"},
                                  dir);
  ASSERT_EQ(r.status, 0) << r.err;
}

class DeliveryMoments : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crease-moments-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void check(const std::vector<Moment>& moments) {
    for (const Moment& m : moments) {
      ASSERT_TRUE(fs::exists(dir / (std::string(m.name) + ".png"))) << m.name;
      const nlohmann::json d = load(dir / (std::string(m.name) + ".json"));
      const nlohmann::json& c = d["ingame"]["camera"];
      EXPECT_EQ(c["mode"], m.mode) << m.name;
      EXPECT_EQ(c["subject"], m.subject) << m.name;
      EXPECT_EQ(c["subject_in_frame"], true) << m.name << " at " << c["subject_px"].dump() << " by " << c["active"];
    }
  }
  fs::path dir;
};

TEST_F(DeliveryMoments, TheBatsmanTheBowlerAndTheBallAreInFrame) {
  const std::vector<Moment> moments = {
      {"pitch_view", "until ingame.state SHOW_PITCH 90\nwait 1\n", "SHOW_PITCH", "batsman"},
      {"runup", "until ingame.camera.mode FOLLOW_BOWLER 60\nwait 1.2\n", "FOLLOW_BOWLER", "bowler"},
      {"struck", "until ingame.camera.mode SMOOTH_FOLLOW_BALL 30\nwait 0.3\n", "SMOOTH_FOLLOW_BALL", "ball"},
      {"stadium", "until ingame.camera.mode SWITCH_TO_NEAREST_STADIUM_CAMERA 300\nwait 0.1\n",
       "SWITCH_TO_NEAREST_STADIUM_CAMERA", "ball"},
  };
  play("3", moments, dir);
  check(moments);
}

TEST_F(DeliveryMoments, TheUmpireSignalsAndTheBannerRisesWithTheDuck) {
  // At easy, where a stroke now and then misses, seed 2: the first ball of the match beats
  // the bat and hits the stumps.
  const std::vector<Moment> moments = {
      {"umpire", "until ingame.camera.mode SHOW_UMPIRE_DECISION 120\nwait 0.6\n", "SHOW_UMPIRE_DECISION", "umpire"},
      {"walk_off", "until ingame.effect.effect DUCK_ANIMATION 30\nwait 0.7\n", "EXIT_GROUND_CAMERA", "batsman"},
  };
  play("2", moments, dir, test::tournamentMatchLaunch(10, "", 0));
  check(moments);
  const nlohmann::json d = load(dir / "walk_off.json");
  const nlohmann::json& b = d["ingame"]["banner"];
  EXPECT_EQ(b["banner"], "BANNER_BATSMAN_DETAILS");
  EXPECT_GT(b["offset"].get<float>(), 30);
  ASSERT_TRUE(b["lines"].is_array());
  EXPECT_EQ(b["lines"][1], "Bowled out   0(1)");
  EXPECT_EQ(d["ingame"]["effect"]["show"], true);
  EXPECT_GT(d["ingame"]["effect"]["duck_x"].get<float>(), 40);
}

}  // namespace

namespace {

// The real game headless, the computer playing both sides: the script's lines after the launch.
test::GameRun headless(const fs::path& dir, const char* seed, const std::string& lines, bool replays = true) {
  fs::remove_all(dir / "data");  // a fresh player each run
  std::ofstream s(dir / "script.txt");
  s << (replays ? "" : "pref replaysON 1\n") << kLaunch << lines;
  s.close();
  return test::runGame(CREASE_BINARY,
                       {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS, "--script",
                        (dir / "script.txt").string(), "--ads", "off", "--seed", seed, "--autoplay", "--clock",
                        "1798761600"},
                       dir);
}

// What the match has done: each delivery's outcome, without the times it took.
nlohmann::json outcomes(const nlohmann::json& dump) {
  nlohmann::json out = nlohmann::json::array();
  for (nlohmann::json d : dump["ingame"]["deliveries"]) {
    // Game-clock moments: a replay shown between balls moves every later one.
    for (const char* t : {"ended", "released", "run_up", "run_called", "gathered", "next_ready"}) d.erase(t);
    out.push_back(d);
  }
  return out;
}

TEST_F(DeliveryMoments, TheChaseKeepsTheBallAndTheNearestFielderInView) {
  struct Chase {
    const char* seed;
    int fielderShare;  // per cent of the chase's frames past its first 0.4 s
  };
  // Seeds whose first strokes are chased into the field and thrown in. Seed 4's runs past the
  // bowler fielding at his end, beside the chase's line: he drops out while it passes him.
  for (const auto& [seed, share] : {Chase{"3", 75}, Chase{"4", 50}, Chase{"8", 75}}) {
    std::string lines = "until ingame.camera.mode SMOOTH_FOLLOW_BALL 150\n";
    for (int i = 0; i < 24; ++i) lines += "wait 0.1\ndump " + (dir / ("c" + std::to_string(i) + ".json")).string() + "\n";
    const test::GameRun r = headless(dir, seed, lines);
    ASSERT_EQ(r.status, 0) << r.err;
    int chased = 0, fielderSeen = 0;
    for (int i = 0; i < 24; ++i) {
      const nlohmann::json c = load(dir / ("c" + std::to_string(i) + ".json"))["ingame"]["camera"];
      if (c["mode"] != "SMOOTH_FOLLOW_BALL") continue;
      EXPECT_EQ(c["subject_in_frame"], true) << "seed " << seed << ", " << (i + 1) * 0.1 << " s: the ball at "
                                             << c["subject_px"].dump();
      if (i < 4) continue;  // the turn from the run-up's view
      ++chased;
      fielderSeen += c["fielder_in_frame"] == true;
    }
    EXPECT_GE(fielderSeen * 100, chased * share) << "seed " << seed << ": the nearest fielder out of the picture too often";
  }
}

TEST_F(DeliveryMoments, ABoundaryOrAWicketIsReplayedBeforeTheNextBallAndATapSkipsIt) {
  const std::string r1 = (dir / "r1.json").string(), r2 = (dir / "r2.json").string();
  const test::GameRun r = headless(dir, "6",
                                   "until ingame.replay.showing true 600\nwait 0.5\ndump " + r1 +
                                       "\ntap 300 300\nframes 3\ndump " + r2 + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json shown = load(r1), after = load(r2);
  const nlohmann::json& rp = shown["ingame"]["replay"];
  EXPECT_NE(rp["due"], "NONE");
  EXPECT_EQ(rp["holds_next_ball"], true);
  EXPECT_GT(rp["length"].get<float>(), 1.0f);
  EXPECT_EQ(shown["ingame"]["state"], "SHOW_PITCH") << "the next ball waits";
  EXPECT_EQ(after["ingame"]["replay"]["showing"], false) << "the tap skips it";
  EXPECT_EQ(after["ingame"]["state"], "SHOW_PITCH") << "and the pitch view goes on";
  EXPECT_EQ(after["ingame"]["camera"]["mode"], "SHOW_PITCH");
  for (const char* k : {"runs", "wickets", "balls", "overs"}) EXPECT_EQ(after["ingame"][k], shown["ingame"][k]) << k;
  EXPECT_EQ(outcomes(after), outcomes(shown));
}

TEST_F(DeliveryMoments, TheSameMatchWithReplaysOnOrOff) {
  // Seed 2's first ball goes for four: with replays on it is shown, then the match plays on.
  const std::string end = "until ingame.balls 5 900\ndump " + (dir / "end.json").string() + "\n";
  ASSERT_EQ(headless(dir, "2", "until ingame.replay.showing true 600\n" + end).status, 0);
  const nlohmann::json on = load(dir / "end.json");
  const test::GameRun r = headless(dir, "2", end, false);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json off = load(dir / "end.json");
  EXPECT_EQ(off["ingame"]["replay"]["frames"], 0) << "replays off: nothing is recorded";
  ASSERT_GE(outcomes(on).size(), 5u);
  EXPECT_EQ(outcomes(on), outcomes(off)) << "a replay changed the match";
}

}  // namespace
