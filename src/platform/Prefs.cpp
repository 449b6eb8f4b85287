#include "platform/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/Log.h"

namespace crease {
namespace fs = std::filesystem;

namespace {
// These match the order of PrefValue's alternatives, since commitDirty() stores the variant's
// index as the kind. Reordering either would misread existing files.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// A commit refused for what the store is (a constraint, a trigger, a read-only or broken
// file), as opposed to a moment's lock or a full disk: only the first kind is worth moving
// the store aside for, since a fresh one would refuse nothing.
bool refusesWrites(int code) {
  // The low byte of an extended code is its primary code: 1811, a trigger's refusal, gives 19,
  // SQLITE_CONSTRAINT.
  switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

const char* typeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "a whole number";
    case SQLITE_FLOAT: return "a decimal number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "bytes";
    default: return "nothing";
  }
}

void logCoercion(const std::string& key, const char* held, const std::string& readAs) {
  if (log::firstTime("prefs-coerced:" + key))
    log::warn("prefs: '%s' holds %s, not an int of its kind; read as %s", key.c_str(), held, readAs.c_str());
}

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  log::error("prefs: %s: %s", sql, err ? err : "?");
  sqlite3_free(err);
  return false;
}
}  // namespace

Prefs::~Prefs() { close(); }

void Prefs::close() {
  // Statements go first, because sqlite3_close refuses while any is left. Finalizing null does
  // nothing, so closing twice is harmless; values_ and dirty_ are kept.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Prefs::open(const std::string& path) {
  close();
  path_ = path;
  values_.clear();
  dirty_.clear();
  pending_ = 0;
  cleared_ = false;
  commits_ = 0;
  movedAside_.clear();
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (openFile()) return true;
  moveAside("could not be read");
  if (openFile()) return true;
  log::error("prefs: no store at %s; settings live in memory for this run", path.c_str());
  close();
  return false;
}

// Opens the file and reads every value; false (and nothing kept) when it is not a sound store.
bool Prefs::openFile() {
  // SQLite usually hands back a connection even when opening fails, so close() must still release
  // it.
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    close();
    return false;
  }
  // Waits up to two seconds for another connection's lock before reporting busy.
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_stmt* check = nullptr;
  // A sound file answers with the single row "ok"; otherwise the first row describes a problem.
  bool sound = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  sound = sound && exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=NORMAL") &&
          exec(db_,
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
               "value NOT NULL)");
  sqlite3_stmt* read = nullptr;
  sound = sound && sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &read, nullptr) == SQLITE_OK;
  if (sound) {
    int rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) readRow(read);
    // Ending on anything but SQLITE_DONE means the read broke off, so a partly read store is
    // rejected whole.
    sound = rc == SQLITE_DONE;
  }
  sqlite3_finalize(read);
  if (!sound || !prepare()) {
    values_.clear();
    close();
    return false;
  }
  return true;
}

// One row of the table. A row that can not be read is skipped with a log line: one bad
// row costs one setting, not the whole store.
void Prefs::readRow(sqlite3_stmt* read) {
  const unsigned char* k = sqlite3_column_type(read, 0) == SQLITE_NULL ? nullptr : sqlite3_column_text(read, 0);
  if (!k) {
    log::warn("prefs: a row with no key skipped");
    return;
  }
  const std::string key(reinterpret_cast<const char*>(k), size_t(sqlite3_column_bytes(read, 0)));
  const int kind = sqlite3_column_type(read, 1) == SQLITE_INTEGER ? sqlite3_column_int(read, 1) : -1;
  // Taken before the value is fetched, because a converting fetch leaves the column's type
  // undefined.
  const int type = sqlite3_column_type(read, 2);
  if (type == SQLITE_NULL && kind >= kInt && kind <= kString) {
    log::warn("prefs: key '%s' has no value; skipped", key.c_str());
    return;
  }
  switch (kind) {
    case kInt: {
      // Read as the store converts it, as the game always has, but never silently.
      const sqlite3_int64 wide = sqlite3_column_int64(read, 2);
      // Keeps the low 32 bits: 4294967297 is read as 1, and the comparison with `wide` below
      // catches it.
      const int v = int(wide);
      if (type != SQLITE_INTEGER) logCoercion(key, typeName(type), std::to_string(v));
      else if (wide != v) logCoercion(key, (std::to_string(wide) + ", beyond an int,").c_str(), std::to_string(v));
      values_[key] = v;
      break;
    }
    case kFloat: {
      const double d = sqlite3_column_double(read, 2);
      // A whole number under a float key converts without a log line; text or bytes get one.
      if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) logCoercion(key, typeName(type), std::to_string(float(d)));
      // Checked before narrowing: 1e39 fits a double but not a float, so the key stays absent and
      // reads as its default.
      if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
        log::warn("prefs: key '%s' holds %g, beyond a float; skipped", key.c_str(), d);
        return;
      }
      values_[key] = float(d);
      break;
    }
    case kString: {
      const unsigned char* t = sqlite3_column_text(read, 2);
      // The byte count is passed along, so text with a zero byte inside is kept whole.
      values_[key] = t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(read, 2))) : "";
      break;
    }
    default: log::warn("prefs: key '%s' of unknown kind ignored", key.c_str());
  }
}

bool Prefs::prepare() {
  return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                            &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK;
}

void Prefs::moveAside(const char* why) {
  close();
  if (!fs::exists(path_)) return;
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  // A second store moved aside in the same second keeps the first: a counter follows.
  std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
  for (int n = 2; fs::exists(aside) || fs::exists(aside + "-wal"); ++n)
    aside = path_ + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, aside, ec);
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path_ + side)) fs::rename(path_ + side, aside + side, ignored);
  }
  if (ec) {
    log::error("prefs: %s %s and could not be moved aside (%s)", path_.c_str(), why, ec.message().c_str());
    fs::remove(path_, ec);
  } else {
    log::error("prefs: %s %s; moved aside to %s, starting a fresh store", path_.c_str(), why, aside.c_str());
    movedAside_ = aside;
  }
}

int Prefs::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) {
    // Only a decimal an int can hold converts (the cast of any other is undefined).
    if (*f >= -2147483648.0f && *f < 2147483648.0f) return int(*f);
    if (log::firstTime(std::string("prefs-range:").append(key)))
      log::warn("prefs: '%.*s' holds %g, out of a whole number's range", int(key.size()), key.data(), double(*f));
    return def;
  }
  if (log::firstTime(std::string("prefs-kind:").append(key)))
    log::warn("prefs: '%.*s' holds text, read as a number", int(key.size()), key.data());
  return def;
}

float Prefs::getFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // Whole numbers beyond 2^24 may be rounded: 16777217 reads as 16777216.
  if (auto* i = std::get_if<int>(&it->second)) return float(*i);
  if (log::firstTime(std::string("prefs-kind:").append(key)))
    log::warn("prefs: '%.*s' holds text, read as a number", int(key.size()), key.data());
  return def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (log::firstTime(std::string("prefs-kind:").append(key)))
    log::warn("prefs: '%.*s' holds a number, read as text", int(key.size()), key.data());
  return std::string(def);
}

bool Prefs::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;  // unchanged: nothing to commit
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  mark(key, Change::Set);
}

void Prefs::mark(std::string_view key, Change change) {
  auto it = dirty_.find(key);
  if (it == dirty_.end()) {
    dirty_.emplace(std::string(key), change);
    ++pending_;
    return;
  }
  if (it->second == Change::None) ++pending_;
  it->second = change;
}

void Prefs::setInt(std::string_view key, int value) { set(key, value); }

void Prefs::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log::warn("prefs: non-finite value for '%.*s' refused", int(key.size()), key.data());
    return;
  }
  set(key, value);
}

void Prefs::setString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* held = std::get_if<std::string>(&it->second)) {
      if (*held == value) return;
      // Written in place: a value that grows by a ball an over keeps its storage.
      held->assign(value);
      mark(key, Change::Set);
      return;
    }
  set(key, std::string(value));
}

void Prefs::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  mark(key, Change::Removed);
}

void Prefs::removeAll() {
  values_.clear();
  dirty_.clear();
  pending_ = 0;
  cleared_ = true;
}

Prefs::Transaction::~Transaction() {
  // The count drops first, or save() would see a transaction still open and return early. With two
  // nested, the inner takes it from 2 to 1 and the outer from 1 to 0, which commits.
  if (--prefs_.held_ == 0) prefs_.save();
}

bool Prefs::save() {
  if (held_ > 0) return true;  // the outermost Transaction commits as it ends
  if (pending_ == 0 && !cleared_) return true;
  if (!db_) return false;
  const int code = commitDirty();
  if (code == SQLITE_OK) return true;
  // A busy or full store keeps its changes dirty for the next save; one that refuses them
  // would refuse them for ever, and nothing would be saved again.
  return refusesWrites(code) && rebuild(code);
}

// One transaction with every changed key; SQLITE_OK, or the code of what failed (the
// changes then stay dirty).
int Prefs::commitDirty() {
  int code = SQLITE_OK;
  auto run = [&](const char* sql) {
    if (code == SQLITE_OK && !exec(db_, sql)) code = sqlite3_extended_errcode(db_);
  };
  run("BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return code;
  if (cleared_) run("DELETE FROM prefs");
  for (auto& [key, change] : dirty_) {
    if (code != SQLITE_OK) break;
    if (change == Change::None) continue;
    const bool removed = change == Change::Removed;
    sqlite3_stmt* st = removed ? erase_ : upsert_;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (!removed) {
      const PrefValue& v = values_.find(key)->second;
      sqlite3_bind_int(st, 2, int(v.index()));
      if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int64(st, 3, *i);
      else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, *f);
      else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      code = sqlite3_extended_errcode(db_);
      log::error("prefs: writing '%s' failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(st);
  }
  run("COMMIT");
  if (code == SQLITE_OK) {
    for (auto& entry : dirty_) entry.second = Change::None;
    pending_ = 0;
    cleared_ = false;
    ++commits_;
    if (commitHook_) commitHook_();
    return SQLITE_OK;
  }
  exec(db_, "ROLLBACK");
  return code;
}

// The store refused a commit for what it is: it is moved aside like a corrupt one and a
// fresh store is written with every value in memory, which win over the file's.
bool Prefs::rebuild(int code) {
  log::error("prefs: %s refused a commit (%s)", path_.c_str(), sqlite3_errstr(code));
  auto kept = std::move(values_);
  values_.clear();
  moveAside("refuses every write");
  const bool opened = openFile();
  values_ = std::move(kept);
  dirty_.clear();
  pending_ = 0;
  cleared_ = true;
  for (const auto& entry : values_) mark(entry.first, Change::Set);
  if (opened && commitDirty() == SQLITE_OK) {
    log::info("prefs: a fresh store written with %zu values", values_.size());
    return true;
  }
  log::error("prefs: no store will take a commit at %s; settings live in memory for this run", path_.c_str());
  close();
  return false;
}

}  // namespace crease
