#pragma once
// The engine's log: levels, to stderr and to crease.log in the data directory.
#include <string_view>

namespace crease::log {

enum class Level { Debug, Info, Warn, Error };

// Opens (appends to) the log file; before this, lines go to stderr only.
void openFile(const char* path);
void closeFile();
void setMinLevel(Level level);  // stderr only; the file keeps everything from Info up
void setQuiet(bool quiet);      // tests silence stderr without losing the file

void write(Level level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

#define CREASE_LOG_FN(name, lvl)                                               \
  template <typename... A>                                                     \
  inline void name(const char* fmt, A... args) {                              \
    if constexpr (sizeof...(A) == 0) write(lvl, "%s", fmt);                    \
    else write(lvl, fmt, args...);                                             \
  }
CREASE_LOG_FN(debug, Level::Debug)
CREASE_LOG_FN(info, Level::Info)
CREASE_LOG_FN(warn, Level::Warn)
CREASE_LOG_FN(error, Level::Error)
#undef CREASE_LOG_FN

// True the first time a key is seen: "logs once" for bad data met every frame.
bool firstTime(std::string_view key);
void resetOnce();

}  // namespace crease::log
