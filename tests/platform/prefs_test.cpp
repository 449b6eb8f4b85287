// The preference store on disk: defaults, round trips, crash safety, corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace crease;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setQuiet(true);
    dir = fs::temp_directory_path() / ("crease-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.sqlite").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsTest, AbsentKeysReadAsTheirDefaults) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_EQ(p.getInt("TotalCoins", 1000), 1000);
  EXPECT_EQ(p.getFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(p.getString("Name", "Crease"), "Crease");
  EXPECT_FALSE(p.has("TotalCoins"));
}

TEST_F(PrefsTest, ValuesSurviveAReopen) {
  {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    p.setInt("TotalCoins", 1200);
    p.setInt("Negative", -7);
    p.setFloat("unbiasedTimer", 0.1f);
    p.setString("PlayerName", "O'Neil \"Ace\" — ünïcode");
    p.setString("Empty", "");
    p.setInt("Removed", 1);
    ASSERT_TRUE(p.save());
    p.remove("Removed");
    ASSERT_TRUE(p.save());
  }
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_EQ(p.getInt("TotalCoins"), 1200);
  EXPECT_EQ(p.getInt("Negative"), -7);
  EXPECT_EQ(p.getFloat("unbiasedTimer"), 0.1f);  // bit for bit
  EXPECT_EQ(p.getString("PlayerName"), "O'Neil \"Ace\" — ünïcode");
  EXPECT_TRUE(p.has("Empty"));
  EXPECT_FALSE(p.has("Removed"));
}

TEST_F(PrefsTest, KindsConvertBetweenNumbersButNotFromText) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  p.setInt("i", 3);
  p.setFloat("f", 2.75f);
  p.setString("s", "abc");
  EXPECT_EQ(p.getFloat("i"), 3.0f);
  EXPECT_EQ(p.getInt("f"), 2);
  EXPECT_EQ(p.getInt("s", 9), 9);
  EXPECT_EQ(p.getString("i", "d"), "d");
  p.setFloat("f", std::numeric_limits<float>::quiet_NaN());  // refused
  EXPECT_EQ(p.getFloat("f"), 2.75f);
}

TEST_F(PrefsTest, SaveWithNothingChangedWritesNothing) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  p.setInt("a", 1);
  ASSERT_TRUE(p.save());
  EXPECT_FALSE(p.dirty());
  p.setInt("a", 1);  // the same value is no change
  EXPECT_FALSE(p.dirty());
  const auto walSize = fs::file_size(path + "-wal");
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(p.save());
  EXPECT_EQ(fs::file_size(path + "-wal"), walSize);
}

TEST_F(PrefsTest, ACommitSurvivesAKillRightAfterSaveReturns) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs p;
    if (!p.open(path)) ::_exit(3);
    p.setInt("TotalCoins", 1450);
    p.setString("TournamentStage", "semi");
    if (!p.save()) ::_exit(4);
    p.setInt("TotalCoins", 9999);  // set, never saved: must not appear
    ::kill(::getpid(), SIGKILL);
    ::_exit(5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_EQ(p.getInt("TotalCoins"), 1450);
  EXPECT_EQ(p.getString("TournamentStage"), "semi");
  EXPECT_TRUE(p.movedAside().empty());
}

TEST_F(PrefsTest, ACorruptStoreIsMovedAsideAndAFreshOneStarts) {
  const std::string garbage[] = {
      std::string("this is not a database, just words in a file\n"),
      std::string("SQLite format 3\0", 16) + std::string(4000, '\x5a'),  // a header, then noise
  };
  for (const std::string& bytes : garbage) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(path, std::ios::binary) << bytes;
    Prefs p;
    EXPECT_TRUE(p.open(path));
    EXPECT_FALSE(p.movedAside().empty());
    EXPECT_TRUE(fs::exists(p.movedAside()));  // kept for whoever wants to look
    EXPECT_EQ(p.getInt("TotalCoins", 1000), 1000);
    p.setInt("TotalCoins", 5);
    EXPECT_TRUE(p.save());
    Prefs again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInt("TotalCoins"), 5);
  }
}

TEST_F(PrefsTest, AStoreThatCanNotBeMadeKeepsValuesInMemory) {
  Prefs p;
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(p.open((dir / "file" / "prefs.sqlite").string()));  // parent is a file
  p.setInt("a", 2);
  EXPECT_EQ(p.getInt("a"), 2);
  EXPECT_FALSE(p.save());
}

TEST_F(PrefsTest, RemoveAllClearsTheStoreOnSave) {
  {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    p.setInt("a", 1);
    p.setInt("b", 2);
    ASSERT_TRUE(p.save());
    p.removeAll();
    p.setInt("c", 3);
    ASSERT_TRUE(p.save());
  }
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_FALSE(p.has("a"));
  EXPECT_EQ(p.getInt("c"), 3);
}

}  // namespace
