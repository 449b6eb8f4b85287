// The automation contract, end to end: flags, scripts, the state dump, exit statuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Prefs.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Outcome = test::GameRun;

// Runs real binaries as child processes and judges them from outside, by exit status, error text
// and the JSON state dump. Each test gets an empty directory for its scripts, data and dumps. The
// game binary is used for the contract itself and the probe binary where touches, steps or draws
// have to be counted. Tests that must act while the child runs, or choose its flags freely, call
// startGame and waitGame themselves.
class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name, so that tests running in parallel do not share a directory.
    dir = fs::temp_directory_path() / ("crease-harness-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name; an old store or dump would
    // change the results.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string script(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes with this statement, so the child finds the complete script.
    std::ofstream(p) << text;
    return p.string();
  }

  // Runs a binary headless on a data dir (the test's own unless given), dumping at exit.
  Outcome run(const char* binary, std::vector<std::string> args, const std::string& dataDir = "") {
    // With no data dir given, runs in the same test share one store, which the prefs test uses to
    // read values back in a second run.
    args.insert(args.begin(), {"--headless", "--data-dir", dataDir.empty() ? (dir / "data").string() : dataDir});
    return test::runGame(binary, args, dir);
  }
  fs::path dir;
};

TEST_F(HarnessTest, TheGameRunsHeadlessForSomeFramesAndDumpsItsState) {
  Outcome r = run(CREASE_BINARY, {"--frames", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.dump["frame"], 10);
  EXPECT_EQ(r.dump["scene"], "MainMenu");
  EXPECT_EQ(r.dump["time"]["scale"], 1.0);
  // A frame of 1/60 s is kept in whole microseconds: ten frames of 16667 give 0.166670 s against
  // 0.1666667 s, a gap of about 3e-6 that the tolerance of 1e-5 covers.
  EXPECT_NEAR(r.dump["time"]["game"].get<double>(), 10.0 / 60.0, 1e-5);  // whole microseconds a frame
  for (const char* field : {"frontend", "ingame", "coins", "prefs"}) EXPECT_TRUE(r.dump.contains(field)) << field;
  EXPECT_TRUE(r.dump["frontend"].contains("state"));
  EXPECT_TRUE(r.dump["frontend"].contains("previous"));
  EXPECT_TRUE(fs::exists(dir / "data" / "crease.log"));
}

TEST_F(HarnessTest, PrefsSeededByAScriptAreInTheDumpAndInTheStore) {
  // The three prefs cover a whole number, a fraction and a quoted string with escaped quotes. The
  // until line then waits for the value to show up in the state before the dump is written.
  const std::string s = script("seed.txt",
                               "pref TotalCoins 1000\n"
                               "pref cameraFov 0.25\n"
                               "pref PlayerName \"Sam \\\"Ace\\\" Roy\"\n"
                               "until prefs.TotalCoins 1000 1\n"
                               "dump " + (dir / "mid.json").string() + "\n");
  Outcome r = run(CREASE_BINARY, {"--script", s});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.dump["prefs"]["TotalCoins"], 1000);
  EXPECT_EQ(r.dump["prefs"]["cameraFov"], 0.25);
  EXPECT_EQ(r.dump["prefs"]["PlayerName"], "Sam \"Ace\" Roy");
  // Shows that the script's own dump was written, separately from the one at exit.
  EXPECT_TRUE(fs::exists(dir / "mid.json"));
  // A second run on the same data dir reads them back from disk.
  Outcome again = run(CREASE_BINARY, {"--frames", "1"});
  EXPECT_EQ(again.dump["prefs"]["TotalCoins"], 1000);
}

TEST_F(HarnessTest, FailingScriptsExitOneNamingTheLine) {
  // Pairs a script with the start of the error it must give, including the number of the faulty
  // line.
  struct Case {
    const char* text;
    const char* says;
    bool ran;  // a script that does not parse never starts the game
  };
  // Only the trailing part makes the line too long, so the limit counts the whole line and not
  // just the command. The string needs a name because the table keeps a pointer into it.
  const std::string longLine = "frames 1 #" + std::string(5000, '-') + "\n";
  // Several numbers sit just where a narrower type would go wrong: 4294967306 is 2^32 + 10 and
  // would wrap to 10 in 32 bits, and 2147483648 is one above the largest accepted count.
  const Case cases[] = {
      {"frames 1\nuntil frame 100000 0.5\n", "script.txt:2: until: frame is ", true},
      {"frames 1\n\nfly 3\n", "script.txt:3: unknown command 'fly'", false},
      {"screenshot shot.png\n", "script.txt:1: screenshot: screenshots need --offscreen", true},
      // Every number is checked against its command's range before the game starts.
      {"pref Big 99999999999\n", "script.txt:1: 99999999999 is out of range (a stored whole number fits 32 bits)",
       false},
      {"frames 1\nframes 4294967306\n", "script.txt:2: 4294967306 is out of range (0 to 2147483647)", false},
      {"frames 2147483648\n", "script.txt:1: 2147483648 is out of range (0 to 2147483647)", false},
      {"frames 123456789012345678901234567890\n", "script.txt:1: 123456789012345678901234567890 is out of range",
       false},
      {"until prefs.x 123456789012345678901234567890 1\n",
       "script.txt:1: 123456789012345678901234567890 is out of range (beyond 64 bits)", false},
      {"pref F 1e39\n", "script.txt:1: 1e39 is out of range", false},
      {"tap 1e30 5\n", "script.txt:1: 1e30 is out of range", false},
      {"wait 100000\n", "script.txt:1: 100000 is out of range (0 to 86400)", false},
      {"swipe 1 2 3 4 -1\n", "script.txt:1: -1 is out of range (0 to 86400)", false},
      {"frames 0x10\n", "script.txt:1: frames takes a whole number", false},
      {"tap nan 5\n", "script.txt:1: 'nan' is not a number", false},
      {longLine.c_str(), "script.txt:1: line longer than 4096 characters", false},
  };
  for (const Case& c : cases) {
    Outcome r = run(CREASE_BINARY, {"--script", script("script.txt", c.text)});
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Dump and start go together: a script refused while parsing leaves no dump, and one that
    // fails while running leaves one.
    EXPECT_EQ(r.dump.is_null(), !c.ran) << "a failed run writes its dump too";
  }
}

// Status 2 sets a bad command line apart from a failing script, which ends with 1.
TEST_F(HarnessTest, BadCommandLinesExitTwo) {
  // Each value must be read to its end and checked for range, so "960x640junk" is refused despite
  // its valid beginning. Where "--frames 1" follows, it would keep the run short if the bad value
  // were accepted.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--frames", "-3"},
           {"--size", "960"},
           {"--size", "960x640junk", "--frames", "1"},
           {"--ads", "sometimes"},
           {"--dt", "0"},
           {"--nonsense"},
           {"--dt", "0.0000004", "--frames", "1"},  // under a microsecond the clock would never move
           {"--dt", "1e-7", "--frames", "1"},
           {"--frames", "4294967306"},
           {"--frames", "99999999999999999999"},
           {"--seed", "-1", "--frames", "1"},
           {"--seed", "99999999999999999999", "--frames", "1"},
           {"--clock", "1e300", "--frames", "1"}}) {
    Outcome r = run(CREASE_BINARY, args);
    // "--nonsense" comes without a value, so the second argument is read only if it exists.
    EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST_F(HarnessTest, ScriptsThatAreNoScriptsEndWithAClearError) {
  // /dev/zero never ends, so the reader has to stop at its limit of 1 MiB and can not wait for the
  // end of the file.
  Outcome zero = run(CREASE_BINARY, {"--script", "/dev/zero"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_NE(zero.err.find("/dev/zero: not a script (over 1048576 bytes)"), std::string::npos) << zero.err;
  EXPECT_TRUE(zero.dump.is_null());
  Outcome folder = run(CREASE_BINARY, {"--script", dir.string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find(dir.string() + ": a directory, not a script"), std::string::npos) << folder.err;
  EXPECT_TRUE(folder.dump.is_null());
}

TEST_F(HarnessTest, AnAskedForFileThatCanNotBeWrittenFailsTheRun) {
  // The parent folders do not exist, so opening a file at this path fails.
  const std::string nowhere = (dir / "no" / "such" / "place").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {"the state dump", {"--headless", "--frames", "2", "--dump-state", nowhere + ".json"},
       "can not write the state dump"},
      {"a screenshot", {"--offscreen", "--frames", "2", "--screenshot", nowhere + ".png"},
       "can not save the last frame"},
      {"a screenshot headless", {"--headless", "--frames", "2", "--screenshot", (dir / "s.png").string()},
       "screenshots need --offscreen"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    // Started directly because run() would put --headless in front, and the second case needs
    // --offscreen.
    Outcome r = test::waitGame(test::startGame(CREASE_BINARY, args, dir), dir);
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << "\n" << r.err;
  }
}

// A key or text that is not UTF-8 (another program wrote it, or a disk flipped a bit) is
// dumped with U+FFFD in its place; the store keeps the bytes as they were.
TEST_F(HarnessTest, BytesThatAreNotUtf8DoNotStopTheDump) {
  // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that "(" can not complete.
  const std::string key = "Name\xff", value = "Ro\xc3(y";
  {
    // The scope closes this store before the game opens the same file.
    crease::Prefs p;
    ASSERT_TRUE(p.open((dir / "data" / "prefs.sqlite").string()));
    p.setString(key, value);
    p.setString("Plain", "kept");
    ASSERT_TRUE(p.save());
  }
  const std::string mid = (dir / "mid.json").string();
  Outcome r = run(CREASE_BINARY, {"--script", script("d.txt", "frames 2\ndump " + mid + "\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(r.dump.is_object());
  EXPECT_EQ(r.dump["prefs"]["Plain"], "kept");
  // Each bad byte becomes ef bf bd, the UTF-8 form of U+FFFD. The "(" after c3 is a valid
  // character of its own and stays.
  EXPECT_EQ(r.dump["prefs"]["Name\xef\xbf\xbd"], "Ro\xef\xbf\xbd(y");
  std::ifstream in(mid);
  // Parsing without exceptions marks bad input as discarded, so a broken dump shows up as a failed
  // check.
  const json during = json::parse(in, nullptr, false);
  EXPECT_FALSE(during.is_discarded());
  crease::Prefs p;
  ASSERT_TRUE(p.open((dir / "data" / "prefs.sqlite").string()));
  // Looked up by the original bytes: the replacement belongs to the dump and must not find its way
  // into the store.
  EXPECT_EQ(p.getString(key), value);
}

// A signal ends the run as a quit does: the points table and the bonus end time, which
// only the quit writes, are in the store; the status says a signal stopped it.
TEST_F(HarnessTest, TermIntAndHupQuitThroughTheQuitPath) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    // A data dir per signal, because the timer saved by the first quit would already be in the
    // store for the second.
    const fs::path data = dir / ("data" + std::to_string(sig));
    const fs::path started = dir / "started.json";
    // Both files are shared by the three rounds. A started.json left from the last round would end
    // the wait below before the new process is running.
    fs::remove(started);
    fs::remove(dir / "dump.json");
    // The dump signals that the game is up, and the huge frame count keeps it busy until the
    // signal arrives.
    const std::string s = script("long.txt", "frames 5\ndump " + started.string() + "\nframes 100000000\n");
    const pid_t pid = test::startGame(CREASE_BINARY,
                                      {"--headless", "--data-dir", data.string(), "--script", s, "--dump-state",
                                       (dir / "dump.json").string()},
                                      dir);
    ASSERT_GT(pid, 0);
    // Waits up to 10 seconds, in 400 steps of 25 ms.
    for (int i = 0; i < 400 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(started)) << "the game did not start";
    std::ifstream in(started);
    const json before = json::parse(in, nullptr, false);
    EXPECT_FALSE(before["prefs"].contains("unbiasedTimer")) << "only the quit writes it";
    ::kill(pid, sig);
    Outcome r = test::waitGame(pid, dir);
    EXPECT_FALSE(r.signalled) << sig;
    // The process must catch the signal and exit by itself with the shell's convention of 128 plus
    // the number: 143 for SIGTERM, 130 for SIGINT and 129 for SIGHUP.
    EXPECT_EQ(r.status, 128 + sig) << r.err;
    EXPECT_TRUE(r.dump.is_object()) << "the dump at exit is written";
    crease::Prefs p;
    ASSERT_TRUE(p.open((data / "prefs.sqlite").string()));
    // The default "0" makes a missing key fail in the same way as an unset time.
    EXPECT_NE(p.getString("unbiasedTimer", "0"), "0") << sig;
    EXPECT_TRUE(p.has("GroupTable00")) << sig;
  }
}

TEST_F(HarnessTest, FramesCountAfterTheScript) {
  Outcome r = run(HARNESS_BINARY, {"--script", script("s.txt", "frames 5\n"), "--frames", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The script's 5 frames and the flag's 3 add up; the flag starts to count when the script is
  // done.
  EXPECT_EQ(r.dump["frame"], 8);
  // quit ends the run on the spot, so the 100 frames after it never run.
  Outcome quit = run(HARNESS_BINARY, {"--script", script("q.txt", "frames 4\nquit\nframes 100\n")});
  EXPECT_EQ(quit.dump["frame"], 4);
}

TEST_F(HarnessTest, TapsAndSwipesArriveAsTouchesInScreenPixels) {
  // Holds the window size, the script and what the probe must have seen by the end of the run.
  struct Case {
    const char* size;
    const char* text;
    int began, ended, minMoved;
    double x, y;  // pixels, origin bottom left
  };
  // Scripts give points on a 960x640 screen with y running down, and the probe sees pixels with y
  // running up: y = 40 arrives as 640 - 40 = 600. In a 1920x1080 window the centre (480, 320)
  // arrives as the centre (960, 540).
  const Case cases[] = {
      {"960x640", "tap 480 320\nframes 1\n", 1, 1, 0, 480, 320},
      {"1920x1080", "tap 480 320\nframes 1\n", 1, 1, 0, 960, 540},
      {"960x640", "tap 100 40\ntap 100 40\n", 2, 2, 0, 100, 600},
      {"960x640", "swipe 100 600 700 200 0.25\n", 1, 1, 10, 700, 440},
      {"960x640", "press 10 10\nmove 20 20\nmove 30 30\nrelease 30 30\n", 1, 1, 2, 30, 610},
  };
  for (const Case& c : cases) {
    Outcome r = run(HARNESS_BINARY, {"--size", c.size, "--script", script("t.txt", c.text)});
    ASSERT_EQ(r.status, 0) << r.err;
    const json& h = r.dump["harness"];
    EXPECT_EQ(h["began"], c.began) << c.text;
    EXPECT_EQ(h["ended"], c.ended) << c.text;
    // Only a minimum, because the number of moves depends on the frames a swipe spans: 0.25 s at
    // 60 frames a second is about 15, and 10 are enough.
    EXPECT_GE(h["moved"].get<int>(), c.minMoved) << c.text;
    // Two taps on the same spot still report a tap count of 1 each.
    EXPECT_EQ(h["lastTaps"], 1) << c.text;
    EXPECT_NEAR(h["x"].get<double>(), c.x, 0.01) << c.text;
    EXPECT_NEAR(h["y"].get<double>(), c.y, 0.01) << c.text;
  }
}

TEST_F(HarnessTest, BackPausesWhileTheGuiGoesOnAndUntilWaitsInRealTime) {
  // The probe answers the back key by setting the time scale to 0. The until and wait lines can
  // end only if they do not depend on the stopped game clock.
  Outcome r = run(HARNESS_BINARY, {"--script", script("b.txt",
                                                  "frames 10\n"
                                                  "back\n"
                                                  "until time.scale 0 1\n"
                                                  "wait 1\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  const json& h = r.dump["harness"];
  EXPECT_EQ(r.dump["time"]["scale"], 0.0);
  EXPECT_LT(h["fixedSteps"].get<int>(), 15);         // frozen after about 11 frames
  EXPECT_GT(h["guiPasses"].get<int>(), 60 + 10);      // the GUI kept going through the wait
}

TEST_F(HarnessTest, TheDumpIsWrittenWhenTheGameQuitsByItself) {
  // The probe reads this pref each frame and quits once the frame count reaches 7, long before the
  // script's 1000 frames are done.
  Outcome r = run(HARNESS_BINARY, {"--script", script("p.txt", "pref harness.quitAtFrame 7\nframes 1000\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.dump["frame"], 8);  // it quits during the eighth frame, which finishes
}

TEST_F(HarnessTest, AScriptOnAPipeRunsEachLineAsItComesAndTheGameWaitsForIt) {
  // A driver's pipe: the game runs what has come and then waits (the frame count holds
  // however long the driver thinks); a bad line ends the run as a bad script does, by line.
  const fs::path pipe = dir / "drive";
  // A named pipe, so the test can send lines while the game runs.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path dumpPath = dir / "dump.json";
  const pid_t pid = test::startGame(HARNESS_BINARY,
                                    {"--headless", "--data-dir", (dir / "data").string(), "--script", pipe.string(),
                                     "--dump-state", dumpPath.string()},
                                    dir);
  ASSERT_GT(pid, 0);
  // Opening a pipe for writing blocks until a reader opens it, so the game has to be started
  // first.
  std::ofstream drive(pipe);
  auto dumpAfter = [&](const std::string& lines, const char* name) {
    // Without the flush the lines could stay in this process's buffer while both sides wait for
    // each other.
    drive << lines << "dump " << (dir / name).string() << "\n" << std::flush;
    // Polls for up to 10 seconds, 2000 times 5 ms. If the file never comes, the result is a null
    // value.
    for (int i = 0; i < 2000 && !fs::exists(dir / name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream f(dir / name);
    return f ? json::parse(f, nullptr, false) : json();
  };
  const json a = dumpAfter("frames 5\n", "a.json");
  // Gives the game time in which it could wrongly run on; the next dump must still show frame 5.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const json b = dumpAfter("", "b.json");
  const json c = dumpAfter("frames 2\n", "c.json");
  drive << "bogus\n" << std::flush;
  drive.close();
  Outcome r = test::waitGame(pid, dir);
  EXPECT_EQ(a["frame"], 5);
  EXPECT_EQ(b["frame"], 5);
  EXPECT_EQ(c["frame"], 7);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(pipe.string() + ":6: unknown command 'bogus'"), std::string::npos) << r.err;
}

TEST_F(HarnessTest, OneSeedAndScriptGiveIdenticalDumps) {
  // Presses back twice, so the comparison covers a pause and the frames after it as well as
  // touches.
  const std::string s = script("d.txt", "tap 300 300\nswipe 10 10 900 600 0.5\nback\nframes 3\nback\nframes 30\n");
  // Each run has its own data dir, so no run starts with prefs saved by another.
  auto dumpOf = [&](const char* seed, const char* data) {
    Outcome r = run(HARNESS_BINARY, {"--seed", seed, "--script", s}, (dir / data).string());
    EXPECT_EQ(r.status, 0) << r.err;
    return r.dump;
  };
  const json a = dumpOf("42", "a"), b = dumpOf("42", "b"), c = dumpOf("43", "c");
  // Compares the whole text, so a value that differs from run to run, such as the data dir's path,
  // must not go into the dump.
  EXPECT_EQ(a.dump(), b.dump());
  // The probe folds a random number into draws at each fixed step, so another seed must show up
  // there even though the script is the same.
  EXPECT_NE(a["harness"]["draws"], c["harness"]["draws"]);
}

}  // namespace
