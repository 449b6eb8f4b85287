// The preference store on disk: defaults, round trips, crash safety, corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/LogCapture.h"

using namespace crease;
namespace fs = std::filesystem;

namespace {

// Runs the preference store against a real SQLite file: setters change values in memory, save()
// commits them, and a second Prefs opened on the same path shows what reached the disk. The
// fixture gives each test a wiped folder of its own, and path names a store file that does not
// exist until something creates it. Tests of damaged or foreign stores put that file there before
// open(), through writeRaw or a plain stream. A store that is corrupt or refuses commits is moved
// aside and a fresh one takes its place, while one that is merely locked stays where it is.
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
  // Builds the store file by hand, as another program or a damaged one might have left it.
  void writeRaw(const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test is marked failed but runs
    // on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocates the message, so SQLite must free it; a null err is fine here.
    sqlite3_free(err);
    sqlite3_close(db);
  }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsTest, AbsentKeysReadAsTheirDefaults) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_EQ(p.getInt("TotalCoins", 1000), 1000);
  EXPECT_EQ(p.getFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(p.getString("Name", "Crease"), "Crease");
  // Asking with a default does not store that default: the key is still absent after the reads
  // above.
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
    // Removed only after a save, so the row is already on disk and the second commit has to delete
    // it.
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

TEST_F(PrefsTest, ATextWrittenAgainIsWhatTheStoreKeeps) {
  // Longer, shorter, the same, empty: each written over the last one in place.
  const char* values[] = {"0,1", "0,1,W,4,0,6,N,1,2,0,0,1,W", "6", "6", "", "1,1"};
  Prefs p;
  ASSERT_TRUE(p.open(path));
  for (const char* v : values) {
    p.setString("over", v);
    EXPECT_EQ(p.getString("over"), v);
    ASSERT_TRUE(p.save());
    // A second store, opened while the first is still open, sees what was committed and not what p
    // holds in memory.
    Prefs disk;
    ASSERT_TRUE(disk.open(path));
    // The default "absent" tells a stored empty text from a missing key.
    EXPECT_EQ(disk.getString("over", "absent"), v);
  }
  p.setInt("over", 3);  // another kind over a text
  EXPECT_EQ(p.getInt("over"), 3);
}

TEST_F(PrefsTest, KindsConvertBetweenNumbersButNotFromText) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  p.setInt("i", 3);
  p.setFloat("f", 2.75f);
  p.setString("s", "abc");
  EXPECT_EQ(p.getFloat("i"), 3.0f);
  // The fraction is cut off, not rounded: 2.75 gives 2, where rounding would give 3.
  EXPECT_EQ(p.getInt("f"), 2);
  EXPECT_EQ(p.getInt("s", 9), 9);
  EXPECT_EQ(p.getString("i", "d"), "d");
  p.setFloat("f", std::numeric_limits<float>::quiet_NaN());  // refused
  EXPECT_EQ(p.getFloat("f"), 2.75f);
  // A decimal no int can hold (a damaged or hand-edited store) reads as the default.
  for (float big : {1e34f, -1.83e34f, 2147483648.0f, -2147483904.0f, std::numeric_limits<float>::max()}) {
    // Casting a float outside int's range is undefined in C++, so the range has to be checked
    // first. 2147483648 is one past the largest int, and -2147483904 is the next float below the
    // smallest.
    p.setFloat("f", big);
    EXPECT_EQ(p.getInt("f", 7), 7) << big;
  }
  // The smallest int is exactly a float and must pass, so the lower bound is inclusive. The
  // largest int has no exact float and would round up to 2147483648, which is refused above.
  p.setFloat("f", -2147483648.0f);
  EXPECT_EQ(p.getInt("f", 7), std::numeric_limits<int>::min());
}

TEST_F(PrefsTest, SaveWithNothingChangedWritesNothing) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  p.setInt("a", 1);
  ASSERT_TRUE(p.save());
  EXPECT_FALSE(p.dirty());
  p.setInt("a", 1);  // the same value is no change
  EXPECT_FALSE(p.dirty());
  // In write-ahead mode a commit goes to the -wal file first, so an unchanged size shows that the
  // hundred saves added nothing. Measure while p is open: closing the last connection normally
  // removes that file.
  const auto walSize = fs::file_size(path + "-wal");
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(p.save());
  EXPECT_EQ(fs::file_size(path + "-wal"), walSize);
}

TEST_F(PrefsTest, ACommitSurvivesAKillRightAfterSaveReturns) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must not fall back into the test runner, where TearDown would delete the folder the
  // parent is about to read. It therefore leaves by _exit or the kill, which also skip the
  // destructor of p. Codes 3 and 4 tell a failed open from a failed save.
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
  // Waiting first means the child's file handles and locks are gone before the parent opens the
  // store.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_EQ(p.getInt("TotalCoins"), 1450);
  EXPECT_EQ(p.getString("TournamentStage"), "semi");
  // What a killed process leaves beside the store must not be taken for corruption.
  EXPECT_TRUE(p.movedAside().empty());
}

// Two corrupt stores in one second: the second move aside keeps the first one's copy.
TEST_F(PrefsTest, ASecondMoveAsideInTheSameSecondKeepsTheFirst) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string first, second;
  for (const char* words : {"the first broken store\n", "the second broken store\n"}) {
    // The unnamed stream closes at the end of this statement, so the words are in the file before
    // open() reads it. On the second turn they replace the fresh store the first turn left.
    std::ofstream(path, std::ios::binary) << words;
    Prefs p;
    ASSERT_TRUE(p.open(path));
    (first.empty() ? first : second) = p.movedAside();
  }
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  std::ifstream a(first), b(second);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "the first broken store\n");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "the second broken store\n");
}

TEST_F(PrefsTest, ACorruptStoreIsMovedAsideAndAFreshOneStarts) {
  // The length 16 is spelled out because the header's last byte is a NUL, at which a plain C
  // string would stop. The second file thus starts like a real database and only then goes wrong.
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
  // A regular file in the middle of the path stops even root, whom a folder without write
  // permission would not.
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
    // The order matters: the clear takes a and b, while c, set after it, must survive the same
    // commit.
    p.removeAll();
    p.setInt("c", 3);
    ASSERT_TRUE(p.save());
  }
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_FALSE(p.has("a"));
  EXPECT_EQ(p.getInt("c"), 3);
}

TEST_F(PrefsTest, RowsThatCanNotBeReadAreSkippedWithALogLine) {
  // A table made without our NOT NULLs can hold rows with no key, kind or value.
  writeRaw(
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);"
      "INSERT INTO prefs VALUES (NULL, 0, 5), ('good', 0, 7), ('noValue', 0, NULL), ('noKind', NULL, 3),"
      " ('text', 2, 'kept');");
  // Five rows go in and two come out, 'good' and 'text'. The capture starts before open() so that
  // lines logged while loading are caught.
  test::LogCapture log;
  Prefs p;
  ASSERT_TRUE(p.open(path));
  EXPECT_TRUE(p.movedAside().empty());  // the sound rows are the player's
  EXPECT_EQ(p.getInt("good"), 7);
  EXPECT_EQ(p.getString("text"), "kept");
  EXPECT_FALSE(p.has("noValue"));
  // SQLite reads a NULL as 0 when asked for an integer, and 0 is the kind the int rows carry, so a
  // missing kind needs a check of its own.
  EXPECT_FALSE(p.has("noKind"));
  EXPECT_EQ(p.all().size(), 2u);
  const std::string text = log.text();
  EXPECT_NE(text.find("a row with no key skipped"), std::string::npos) << text;
  EXPECT_NE(text.find("'noValue' has no value"), std::string::npos) << text;
  EXPECT_NE(text.find("'noKind' of unknown kind"), std::string::npos) << text;
}

TEST_F(PrefsTest, StoredIntsThatDoNotFitAreReadAsBeforeAndLoggedOnce) {
  writeRaw(
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
      "INSERT INTO prefs VALUES ('wide', 0, 4294967301), ('huge', 0, 1e30), ('words', 0, 'abc'), ('fine', 0, 12),"
      " ('half', 0, 2.5);");
  test::LogCapture log;
  // One capture spans both opens, so a line repeated by the second one would be counted below.
  for (int run = 0; run < 2; ++run) {
    Prefs p;
    ASSERT_TRUE(p.open(path));
    // 4294967301 is 2^32 + 5, which leaves 5.
    EXPECT_EQ(p.getInt("wide"), 5);  // the low 32 bits, as always
    EXPECT_EQ(p.getInt("words"), 0);
    EXPECT_EQ(p.getInt("half"), 2);
    EXPECT_TRUE(p.has("huge"));
    EXPECT_EQ(p.getInt("fine"), 12);
  }
  const std::string text = log.text();
  for (const char* key : {"'wide' holds 4294967301", "'huge' holds a decimal", "'words' holds text",
                          "'half' holds a decimal"}) {
    // The second search starts one past the first hit, so it finds only a repeat.
    const size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos) << key << "\n" << text;
    EXPECT_EQ(text.find(key, at + 1), std::string::npos) << key << " logged twice";
  }
  EXPECT_EQ(text.find("'fine'"), std::string::npos);
  // One line for each of the four odd rows over two opens, and none for 'fine'.
  EXPECT_EQ(log.lines(), 4) << text;
}

TEST_F(PrefsTest, AStoreThatRefusesEveryCommitIsMovedAsideAndWrittenAfresh) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // Each table reads without trouble and fails only on writing: an insert that leaves extra
  // unfilled breaks its NOT NULL, the trigger aborts any insert, and the CHECK turns away keys
  // other than 'old'.
  const Case cases[] = {
      {"an extra NOT NULL column",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, extra NOT NULL);"
       "INSERT INTO prefs VALUES ('old', 0, 3, 1);"},
      {"a trigger",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
       "INSERT INTO prefs VALUES ('old', 0, 3);"
       "CREATE TRIGGER frozen BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'frozen'); END;"},
      {"a CHECK",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL,"
       " CHECK (key = 'old'));"
       "INSERT INTO prefs VALUES ('old', 0, 3);"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeRaw(c.sql);
    test::LogCapture log;
    {
      Prefs p;
      ASSERT_TRUE(p.open(path)) << c.name;
      EXPECT_TRUE(p.movedAside().empty()) << c.name;  // it opens and reads well
      EXPECT_EQ(p.getInt("old"), 3) << c.name;
      p.setInt("TotalCoins", 1200);
      // The save still succeeds: the refusal, the move aside and the writing of the fresh store
      // all happen within this one call.
      EXPECT_TRUE(p.save()) << c.name;
      EXPECT_FALSE(p.movedAside().empty()) << c.name;
      EXPECT_TRUE(fs::exists(p.movedAside())) << c.name;
      p.setInt("BonusClaimed", 1);  // and the fresh store goes on taking commits
      EXPECT_TRUE(p.save()) << c.name;
    }
    EXPECT_NE(log.text().find("refused a commit"), std::string::npos) << c.name << "\n" << log.text();
    Prefs again;
    ASSERT_TRUE(again.open(path)) << c.name;
    EXPECT_EQ(again.getInt("TotalCoins"), 1200) << c.name;
    EXPECT_EQ(again.getInt("BonusClaimed"), 1) << c.name;
    EXPECT_EQ(again.getInt("old"), 3) << c.name;  // what the old store held came along
  }
}

TEST_F(PrefsTest, ABusyStoreIsNotMovedAside) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  p.setInt("TotalCoins", 1200);
  ASSERT_TRUE(p.save());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without writing anything, so the save below meets a
  // sound store that is only locked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  p.setInt("TotalCoins", 1400);
  EXPECT_FALSE(p.save());  // after the store's own wait for the lock
  EXPECT_TRUE(p.movedAside().empty());
  EXPECT_TRUE(p.dirty());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing is set again here: 1400 stayed in memory as an unsaved change when the first save
  // failed.
  EXPECT_TRUE(p.save());  // the change went with the next save
  Prefs again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.getInt("TotalCoins"), 1400);
}

TEST_F(PrefsTest, ATransactionMakesOneCommitOfEverySaveInside) {
  Prefs p;
  ASSERT_TRUE(p.open(path));
  const uint64_t before = p.commits();
  {
    Prefs::Transaction paying(p);
    p.setInt("TotalCoinsEarned", 1200);
    // Inside a transaction a true from save() does not mean the value is on disk, as the commit
    // count and the second store show further down.
    EXPECT_TRUE(p.save());
    {
      // The end of the inner transaction commits nothing; the count is still the old one after it
      // closes.
      Prefs::Transaction inner(p);
      p.setInt("BonusClaimed", 1);
      EXPECT_TRUE(p.save());
    }
    p.setString("unbiasedTimer", "1700086400");
    EXPECT_TRUE(p.save());
    EXPECT_EQ(p.commits(), before);
    Prefs disk;  // what a kill here would leave: nothing of it
    ASSERT_TRUE(disk.open(path));
    EXPECT_FALSE(disk.has("TotalCoinsEarned"));
  }
  // The commit comes when the outer transaction goes out of scope, so three saves count as one and
  // both ints and the text arrive together.
  EXPECT_EQ(p.commits(), before + 1);
  EXPECT_FALSE(p.dirty());
  Prefs disk;
  ASSERT_TRUE(disk.open(path));
  EXPECT_EQ(disk.getInt("TotalCoinsEarned"), 1200);
  EXPECT_EQ(disk.getInt("BonusClaimed"), 1);
  EXPECT_EQ(disk.getString("unbiasedTimer"), "1700086400");
}

}  // namespace
