// The player bats in the real game, headless, the screens passed by taps: a swipe as the
// ball is bowled plays its stroke and the ball leaves the bat within the stroke's sector (a
// cover drive to the off side, an on drive to the leg side), two presses of take-run score
// two with the strike kept, each of the six buttons plays its stroke, and a front-foot
// no-ball the player bowls is followed by the free hit.
#include "MatchRun.h"

#include <cmath>

namespace matchplay {
namespace {

// The toss won (these seeds win it), the player's choice, the openers and the bowler chosen,
// the tap to play; no tutorial.
std::string toFirstBall(bool bat) {
  std::string s = launch(3);
  s.insert(s.find("frames 3\n"), "pref showBattingtutorial -1\npref showBowlingTutorial -1\n");
  return s +
         "until ingame.state SHOW_ENTIRE_GROUND_VIEW 5\nframes 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\n"
         "frames 2\ntap 77 581\nuntil ingame.state TOSS_RESULT 10\nframes 2\n" +
         (bat ? "tap 350 403\n" : "tap 607 403\n") +
         "until frontend.state START_BATSMAN_SELECT_SCREEN 3\nframes 5\ntap 907 586\n" +
         (bat ? "frames 5\ntap 77 581\n" : "") +
         "until frontend.state BOWLER_SELECT_SCREEN 30\nframes 5\n" + (bat ? "" : "tap 907 586\n") +
         "until ingame.state SHOW_PITCH 20\n" + (bat ? "wait 1\ntap 870 515\n" : "frames 20\ntap 820 515\n");
}

// From the release to the moment a batsman plays these first balls: the swipe ends as the ball
// arrives, a little before it reaches the bat.
const std::string kAsItArrives = "frames 14\n";

class PlayerBats : public ::testing::Test {
 protected:
  void SetUp() override { dir = workDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override { fs::remove_all(dir); }
  test::GameRun play(uint64_t seed, const std::string& script, std::vector<std::string> extra = {}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                     "--script", (dir / "script.txt").string(), "--ads", "off", "--seed",
                                     std::to_string(seed)};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runGame(CREASE_BINARY, args, dir);
  }
  nlohmann::json read(const char* name) {
    std::ifstream f(dir / name);
    return f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
  }
  std::string at(const char* name) { return (dir / name).string(); }
  fs::path dir;
};

// The swipe angle the ball's heading on the ground comes from (heading = 70 - angle).
float swipeAngleOf(const nlohmann::json& v) {
  const float heading = std::fmod(std::atan2(v[0].get<float>(), v[2].get<float>()) * 57.29578f + 360.0f, 360.0f);
  return std::fmod(70 - heading + 720.0f, 360.0f);
}

TEST_F(PlayerBats, ASwipeAsTheBallIsBowledPlaysItsStrokeAndTheBallLeavesWithinItsSector) {
  struct Case {
    uint64_t seed;  // a first ball the stroke meets
    const char* swipe;
    const char* stroke;
    float sector;  // the first swipe angle of the stroke's 32 degrees
    int side;      // the sign of x the ball goes to: the off side is -x for a right-hander
  } cases[] = {{13, "700 320 300 320", "COVER_DRIVE", 160, -1}, {19, "480 150 480 550", "ON_DRIVE", 256, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    test::GameRun r = play(c.seed, toFirstBall(true) + "until ingame.state READY_TO_PLAY 20\nuntil ingame.ball.phase 1 10\n" +
                                       kAsItArrives + "swipe " + c.swipe + " 0.03\nuntil ingame.ball.struck true 3\n"
                                                       "frames 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json& g = r.dump["ingame"];
    EXPECT_EQ(g["player_batting"], true);
    EXPECT_EQ(g["batsman"]["hand"], "RH_BATSMAN");
    EXPECT_EQ(g["batsman"]["stroke"], c.stroke);
    const nlohmann::json& v = g["ball"]["velocity"];
    ASSERT_GT(std::hypot(v[0].get<float>(), v[2].get<float>()), 20);
    EXPECT_GE(swipeAngleOf(v), c.sector - 1);
    EXPECT_LE(swipeAngleOf(v), c.sector + 32 + 1);
    EXPECT_GT(v[0].get<float>() * float(c.side), 5);  // the two drives go to opposite sides
  }
}

TEST_F(PlayerBats, TwoPressesOfTakeRunScoreTwoAndKeepTheStrike) {
  test::GameRun r = play(13, toFirstBall(true) +
                                 "until ingame.state READY_TO_PLAY 20\nuntil ingame.ball.phase 1 10\n" + kAsItArrives +
                                 "swipe 700 320 300 320 0.03\nuntil ingame.ball.struck true 3\n"
                                 "dump " + at("struck.json") + "\n"
                                 "tap 894 417\nuntil ingame.running.runs 1 10\n"
                                 "until ingame.running.take_run_button true 5\nframes 2\ntap 894 417\n"
                                 "until ingame.state SHOW_PITCH 40\nframes 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json before = read("struck.json")["ingame"];
  const nlohmann::json& g = r.dump["ingame"];
  EXPECT_EQ(g["runs"], before["runs"].get<int>() + 2);
  EXPECT_EQ(g["striker"], before["striker"]);
  EXPECT_EQ(g["non_striker"], before["non_striker"]);
  EXPECT_EQ(g["deliveries"][0]["runs"], 2);
  EXPECT_EQ(g["deliveries"][0]["ended_in"], "SHOW_PITCH");
}

// Button mode, the computer passing the screens: each button tapped as a ball is bowled.
TEST_F(PlayerBats, InButtonModeEachOfTheSixButtonsPlaysItsStroke) {
  struct Button {
    const char* tap;  // the picture's centre
    const char* right;
    const char* left;
  } buttons[] = {{"268 184", "LATE_CUT", "LEG_GLANCE"}, {"219 307", "OFF_DRIVE", "PULL"},
                 {"278 429", "OFF_DRIVE", "BIG_SHOT"},  {"659 184", "LEG_GLANCE", "LATE_CUT"},
                 {"708 307", "PULL", "OFF_DRIVE"},      {"649 429", "BIG_SHOT", "OFF_DRIVE"}};
  std::string s = launch(3);
  s.insert(s.find("frames 3\n"), "pref controlCount 1\n");
  for (int i = 0; i < 6; ++i)
    s += "until ingame.ball.phase 1 120\ntap " + std::string(buttons[i].tap) + "\nframes 2\ndump " +
         at(("b" + std::to_string(i) + ".json").c_str()) + "\nuntil ingame.ball.phase -1 30\n";
  test::GameRun r = play(4, s, {"--autoplay"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(buttons[i].tap);
    const nlohmann::json g = read(("b" + std::to_string(i) + ".json").c_str())["ingame"];
    ASSERT_EQ(g["player_batting"], true);  // seed 4: the player bats these six balls
    EXPECT_EQ(g["batsman"]["button_mode"], true);
    EXPECT_EQ(g["batsman"]["stroke"], g["batsman"]["hand"] == "RH_BATSMAN" ? buttons[i].right : buttons[i].left);
    EXPECT_GE(g["batsman"]["strokes"].get<int>(), 1);
  }
}

// The player bowls; the meter stopped low is a front-foot no-ball. The free-hit signal
// follows, and the next ball, from the pitch view, is the free hit.
TEST_F(PlayerBats, AFrontFootNoBallIsFollowedByAFreeHit) {
  test::GameRun r = play(3, toFirstBall(false) +
                                "until ingame.state SET_BALL_CURSOR 5\nframes 2\npress 480 300\nframes 2\n"
                                "move 520 495\nframes 20\nrelease 520 495\nframes 3\ntap 480 420\n"
                                "until ingame.state SET_BOWLING_SPEED 1\nframes 102\ntap 400 300\n"
                                "until ingame.state SET_SPIN_DIR 1\nframes 85\ntap 400 300\n"
                                "until ingame.state START_BOWLING 1\ndump " + at("setup.json") + "\n"
                                "until ingame.umpire.decision FREE_HIT 60\nuntil ingame.state SHOW_PITCH 20\n"
                                "frames 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("setup.json")["ingame"]["setup"]["no_ball"], true);
  const nlohmann::json& g = r.dump["ingame"];
  EXPECT_EQ(g["free_hit"], true);
  ASSERT_EQ(g["deliveries"].size(), 1u);
  EXPECT_EQ(g["deliveries"][0]["type"], "NO_BALL");
  EXPECT_EQ(g["deliveries"][0]["extras"], 1);
}

}  // namespace
}  // namespace matchplay
