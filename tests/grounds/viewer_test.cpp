// The ground viewer through the real binary: each way of asking for a view, and the asks it
// cannot meet, which it says and survives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary as a child process and judges it by its exit status, its error output and
// the picture it saves. Each test gets its own data directory, named from the process id and the
// test name and removed afterwards. The view helper puts a test's arguments after a common set
// that limits the run to three frames, so the process ends by itself.
class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crease-viewer-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  test::GameRun view(std::vector<std::string> args, const char* mode = "--headless") {
    std::vector<std::string> all = {mode, "--data-dir", dir.string(), "--assets", CREASE_ASSETS, "--ads", "off", "--frames", "3"};
    all.insert(all.end(), args.begin(), args.end());
    return test::runGame(CREASE_BINARY, all, dir);
  }
  fs::path dir;
};

TEST_F(Viewer, ShowsWhatIsAskedOrSaysWhyNot) {
  struct Case {
    std::vector<std::string> args;
    const char* complaint;  // nullptr: none expected
  };
  // Grounds can be asked for by name or by index, and both forms have a failing row.
  const Case cases[] = {
      {{"--viewer", "BRIT OVAL"}, nullptr},
      {{"--viewer", "EDGBASTON", "--camera", "EntireGroundViewCamera", "--clip-time", "5"}, nullptr},
      {{"--viewer", "2", "--camera", "StadiumCamera 3", "--wire"}, nullptr},
      {{"--viewer", "1", "--camera", "TossCamera"}, nullptr},
      {{"--viewer", "0", "--camera", "Main Camera", "--clip", "SpinBowlerFlyAlong"}, nullptr},
      {{"--viewer", "NOWHERE"}, "viewer: no ground NOWHERE"},
      {{"--viewer", "7"}, "viewer: no ground 7"},
      {{"--viewer", "0", "--camera", "Nope"}, "viewer: no camera Nope"},
      {{"--viewer", "0", "--camera", "TossCamera", "--clip", "Nope"}, "has no clip Nope"},
      {{"--viewer", "0", "--camera", "Main Camera", "--clip", "Nope"}, "has no clip Nope"},
  };
  for (const Case& c : cases) {
    const test::GameRun r = view(c.args);
    const std::string what = c.args.back();
    // A request that cannot be met still exits with 0; only the error text tells the two outcomes
    // apart.
    EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
    // Rows without a complaint must print no "viewer:" message at all, so an unexpected one fails
    // too.
    if (c.complaint)
      EXPECT_NE(r.err.find(c.complaint), std::string::npos) << what << "\n" << r.err;
    else
      EXPECT_EQ(r.err.find("viewer:"), std::string::npos) << what << "\n" << r.err;
  }
}

TEST_F(Viewer, DrawsAGroundOffscreen) {
  const fs::path shot = dir / "ground.png";
  const test::GameRun r = view({"--size", "960x640", "--viewer", "1", "--screenshot", shot.string()}, "--offscreen");
  // Status 2 is taken to mean that no offscreen context is available, so the test is skipped
  // rather than failed.
  if (r.status == 2) GTEST_SKIP() << "no offscreen GL here";
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(shot));
  // A picture of a ground, not an empty frame: a flat colour compresses to almost nothing.
  EXPECT_GT(fs::file_size(shot), 20000u);
}

}  // namespace
