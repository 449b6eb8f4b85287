/*
 * Formats a line on the caller's stack, then takes one mutex to send it to stderr and, when one is
 * open, to the log file. The two outputs filter separately: the quiet flag and minimum level
 * govern stderr alone. The same mutex guards the set of keys behind firstTime().
 */
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_set>

namespace crease::log {
namespace {
std::mutex gMutex;  // the mixer thread may log too
FILE* gFile = nullptr;
Level gMin = Level::Info;
bool gQuiet = false;
std::unordered_set<std::string> gOnce;

const char* tag(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void openFile(const char* path) {
  std::lock_guard lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = std::fopen(path, "a");
}

void closeFile() {
  std::lock_guard lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
}

void setMinLevel(Level level) { gMin = level; }
void setQuiet(bool quiet) { gQuiet = quiet; }

void write(Level level, const char* fmt, ...) {
  // A longer message is cut to 2047 characters and the terminator.
  char line[2048];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  std::lock_guard lock(gMutex);
  if (!gQuiet && level >= gMin) std::fprintf(stderr, "crease %s: %s\n", tag(level), line);
  if (gFile && level >= Level::Info) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(gFile, "%s %s: %s\n", stamp, tag(level), line);
    // Flushed line by line, so lines already logged outlive a crash of the process.
    std::fflush(gFile);
  }
}

bool firstTime(std::string_view key) {
  std::lock_guard lock(gMutex);
  // emplace reports true only when the key was not yet in the set.
  return gOnce.emplace(key).second;
}

void resetOnce() {
  std::lock_guard lock(gMutex);
  gOnce.clear();
}

}  // namespace crease::log
