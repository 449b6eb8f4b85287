// Offscreen pictures of the fielding in the real game: a throw in flight to the keeper and a
// catch, each with the state dumped at the same frame (CREASE_SHOTS_DIR keeps them; by default
// a temporary folder). The seeds are ones whose ball is thrown in, or caught, early on.
#include <cstdlib>
#include <iterator>
#include <map>

#include "MatchRun.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/gltf/ModelAsset.h"

namespace matchplay {
namespace {

fs::path shotsDir() {
  const char* env = std::getenv("CREASE_SHOTS_DIR");
  fs::path d = env ? fs::path(env) : fs::temp_directory_path() / "crease-matchplay-shots";
  fs::create_directories(d);
  return d;
}

test::GameRun offscreen(const fs::path& dir, uint64_t seed, const std::string& script, bool autoplay) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args = {"--offscreen", "--shots-only", "--size", "960x640", "--data-dir", (dir / "data").string(),
                                   "--assets", CREASE_ASSETS, "--script", (dir / "script.txt").string(), "--ads",
                                   "off", "--seed", std::to_string(seed)};
  if (autoplay) args.push_back("--autoplay");
  return test::runGame(CREASE_BINARY, args, dir);
}

nlohmann::json load(const fs::path& p) {
  std::ifstream f(p);
  return f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
}

// The player's cover drive off seed 13's first ball, swiped as it arrives, is picked up in the
// field and thrown in:
// the frames of the throw, each with its dump; at least one has the ball high on its way.
TEST(FieldingPictures, AThrowInFlightToTheKeeper) {
  const fs::path dir = workDir("throw"), shots = shotsDir();
  std::string s = launch(3);
  s.insert(s.find("frames 3\n"), "pref showBattingtutorial -1\npref showBowlingTutorial -1\n");
  s += "until ingame.state SHOW_ENTIRE_GROUND_VIEW 5\nframes 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\n"
       "frames 2\ntap 77 581\nuntil ingame.state TOSS_RESULT 10\nframes 2\ntap 350 403\n"
       "until frontend.state START_BATSMAN_SELECT_SCREEN 3\nframes 5\ntap 907 586\nframes 5\ntap 77 581\n"
       "until frontend.state BOWLER_SELECT_SCREEN 30\nframes 5\nuntil ingame.state SHOW_PITCH 20\nwait 1\n"
       "tap 870 515\nuntil ingame.state READY_TO_PLAY 20\nuntil ingame.ball.phase 1 10\n"
       "frames 14\nswipe 700 320 300 320 0.03\nuntil ingame.ball.struck true 3\nuntil ingame.ball.thrown_in true 10\n";
  for (int i = 0; i < 5; ++i)
    s += "frames 3\ndump " + (dir / ("t" + std::to_string(i) + ".json")).string() + "\nscreenshot " +
         (shots / ("throw_" + std::to_string(i) + ".png")).string() + "\n";
  test::GameRun r = offscreen(dir, 13, s, false);
  ASSERT_EQ(r.status, 0) << r.err;
  int high = 0;
  for (int i = 0; i < 5; ++i) {
    const nlohmann::json d = load(dir / ("t" + std::to_string(i) + ".json"));
    EXPECT_EQ(d["ingame"]["ball"]["thrown_in"], true);
    if (d["ingame"]["ball"]["position"][1].get<float>() > 3) ++high;
    EXPECT_GT(fs::file_size(shots / ("throw_" + std::to_string(i) + ".png")), 20000u);  // a picture, not a blank
  }
  EXPECT_GT(high, 0) << "the ball in the air on its way to the keeper";
  fs::remove_all(dir);
}

// Autoplayed, seed 7: the second ball a fielder takes is a catch.
TEST(FieldingPictures, ACatch) {
  const fs::path dir = workDir("catch"), shots = shotsDir();
  std::string s = launch(3);
  for (int i = 0; i < 2; ++i)
    s += "until ingame.ball.in_fielder_hand true 300\nframes 12\ndump " +
         (dir / ("t" + std::to_string(i) + ".json")).string() + "\nscreenshot " +
         (shots / ("catch_" + std::to_string(i) + ".png")).string() + "\nuntil ingame.ball.in_fielder_hand false 60\n";
  test::GameRun r = offscreen(dir, 7, s, true);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json d = load(dir / "t1.json");
  bool catching = false;
  for (const nlohmann::json& f : d["ingame"]["fielders"]["list"]) catching |= f["state"] == "CATCH_BOWLER";
  EXPECT_TRUE(catching);
  EXPECT_GT(fs::file_size(shots / "catch_1.png"), 20000u);
  fs::remove_all(dir);
}

// --shots-only runs the frames undrawn and draws the ones a screenshot reads (the script's and
// the exit's): the same pictures as drawing every frame. The fly-over of a match just launched
// (the ground, the stadium, the GUI over them) moves from frame to frame, so a frame drawn too
// early or too late differs all over. Drawing every frame, the skip button's art is now and
// then uploaded before its half-size copy is ready (a race of the decoding workers, there
// before this mode): a few hundred pixels of one corner are let differ.
TEST(FieldingPictures, OnlyTheShotsDrawnGiveTheSamePictures) {
  const fs::path dir = workDir("shots-only");
  std::string s = launch(3) + "frames 20\n";
  for (int i = 0; i < 2; ++i) s += "screenshot " + (dir / ("shot" + std::to_string(i) + ".png")).string() + "\nframes 9\n";
  std::map<std::string, crease::ImageData> pictures[2];
  for (int only = 0; only < 2; ++only) {
    const fs::path run = dir / (only ? "only" : "every");
    fs::remove_all(run);
    fs::create_directories(run);
    std::ofstream(run / "script.txt") << s;
    std::vector<std::string> args = {"--offscreen", "--size", "960x640", "--data-dir", (run / "data").string(),
                                     "--assets", CREASE_ASSETS, "--script", (run / "script.txt").string(),
                                     "--ads", "off", "--seed", "3", "--screenshot", (dir / "exit.png").string()};
    if (only) args.push_back("--shots-only");
    const test::GameRun r = test::runGame(CREASE_BINARY, args, run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["ingame"]["state"], "SHOW_ENTIRE_GROUND_VIEW");
    for (const char* name : {"shot0.png", "shot1.png", "exit.png"}) {
      std::ifstream f(dir / name, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(f)), {});
      ASSERT_TRUE(crease::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                      pictures[only][name]))
          << name;
    }
  }
  auto differing = [](const crease::ImageData& a, const crease::ImageData& b) {
    if (a.width != b.width || a.height != b.height) return size_t(-1);
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
      n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
  };
  for (const auto& [name, picture] : pictures[0]) EXPECT_LE(differing(picture, pictures[1][name]), 2000u) << name;
  EXPECT_GT(differing(pictures[0]["shot0.png"], pictures[0]["shot1.png"]), 20000u) << "the fly-over moves";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace matchplay
