#pragma once
// The preference store: ints, floats and strings under string keys, kept in memory and
// committed to SQLite (WAL, synchronous NORMAL) by save(). save() writes only the keys
// changed since the last save, in one transaction, and costs nothing when none changed,
// so the match may flush every GUI pass. A crash at any moment leaves the last commit.
// A store that can not be opened or is corrupt is moved aside with a log line and a
// fresh one is started: absent keys read as their defaults. So is one that opens but
// refuses a commit for what it holds (a stray constraint or trigger): the fresh one gets
// every value in memory. A row that can not be read is skipped with a log line; a number
// that does not fit its kind is read as the store gives it, logged once.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace crease {

using PrefValue = std::variant<int, float, std::string>;

class Prefs {
 public:
  Prefs() = default;
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Opens (or makes) the store file; false only when even a fresh store can not be made,
  // in which case values live in memory for this run.
  bool open(const std::string& path);
  void close();
  const std::string& path() const { return path_; }

  // A number stored as the other numeric kind is converted; a string read as a number
  // (or the reverse) gives the default, with a log line once per key.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  bool has(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);  // non-finite values are refused
  void setString(std::string_view key, std::string_view value);
  void remove(std::string_view key);
  void removeAll();

  // Commits the changed keys; true when they are on disk (or nothing had changed). Inside
  // a Transaction it only asks for the commit, which the outermost one makes as it ends.
  bool save();
  bool dirty() const { return pending_ > 0 || cleared_; }

  // Holds every save of an operation back and commits once when it ends, so an operation
  // that pays or charges is on disk whole or not at all: a kill can never land between
  // the coins and what says they were paid. Nests; the outermost one commits.
  class Transaction {
   public:
    explicit Transaction(Prefs& prefs) : prefs_(prefs) { ++prefs_.held_; }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Prefs& prefs_;
  };

  // Transactions committed to the file since it was opened (for the log and for tests).
  uint64_t commits() const { return commits_; }
  // Called after every commit that reached the file: a browser copies the file on to the
  // page's lasting storage from here.
  void setCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

  const std::map<std::string, PrefValue, std::less<>>& all() const { return values_; }
  // Where a corrupt store was moved, if it was (for the log and for tests).
  const std::string& movedAside() const { return movedAside_; }

 private:
  bool openFile();
  void readRow(sqlite3_stmt* read);
  bool prepare();
  void moveAside(const char* why);
  int commitDirty();
  bool rebuild(int code);
  void set(std::string_view key, PrefValue value);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::string path_, movedAside_;
  std::map<std::string, PrefValue, std::less<>> values_;
  // Every key changed since the store opened, with what its next commit does to it. Entries
  // stay once committed, so setting a key again (the match's snapshot, each delivery) does not
  // allocate.
  enum class Change : uint8_t { None, Set, Removed };
  void mark(std::string_view key, Change change);
  std::map<std::string, Change, std::less<>> dirty_;
  int pending_ = 0;  // entries of dirty_ that are not None
  bool cleared_ = false;
  int held_ = 0;  // open Transactions
  uint64_t commits_ = 0;
  std::function<void()> commitHook_;
};

}  // namespace crease
