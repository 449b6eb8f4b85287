#pragma once
// Timed and repeating continuations ("after a given number of seconds, do a given thing").
// Each has an owner; cancelling the owner, or destroying the scene object or component that
// owns it, drops it before it can fire. They count game time unless asked for the real clock,
// so a time scale of 0 holds them.
// Making, running and cancelling them allocates nothing once the task list has grown and a
// name has been seen: the callables are held in place (Callback) and names are kept once.
#include <cstdint>
#include <functional>  // kept for the includers that came to rely on it
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"

namespace crease {

using OwnerId = uint64_t;  // scene objects and components hand out theirs; see newOwnerId()
using TaskId = uint64_t;

enum class Clock { Game, Real };
enum class Repeat { Continue, Stop };

class Scheduler {
 public:
  // Fires once, `seconds` from now (0 means the next time continuations run, never at once).
  TaskId after(OwnerId owner, double seconds, Callback<void()> fn, std::string_view name = {},
               Clock clock = Clock::Game);
  // Fires after `first`, then every `interval` until fn returns Repeat::Stop. The next
  // due time is counted from the last due time, so the remainder is kept.
  TaskId every(OwnerId owner, double first, double interval, Callback<Repeat()> fn,
               std::string_view name = {}, Clock clock = Clock::Game);

  void cancel(OwnerId owner);
  void cancel(OwnerId owner, std::string_view name);
  void cancelTask(TaskId task);
  bool pending(OwnerId owner, std::string_view name) const;
  size_t pendingCount() const;

  // Engine side: fire every task that fell due by these clocks, in due order (ties in the
  // order they were made). A task made while running waits for the next run.
  void run(int64_t gameNowUs, int64_t realNowUs);
  void clear();

  static OwnerId newOwnerId();

 private:
  struct Task {
    TaskId id;
    OwnerId owner;
    uint32_t name;  // in names_; 0 is no name
    Clock clock;
    int64_t dueUs;
    int64_t intervalUs;  // 0 for a one-shot
    Callback<void()> once;
    Callback<Repeat()> repeating;
    bool cancelled = false;
  };
  TaskId add(Task task, double delaySeconds);
  int64_t now(Clock c) const { return c == Clock::Game ? gameNowUs_ : realNowUs_; }
  uint32_t nameId(std::string_view name);               // kept on first sight
  uint32_t knownName(std::string_view name) const;      // 0 for a name never given (and for none)
  Task* findTask(TaskId id);

  std::vector<Task> tasks_;
  std::map<std::string, uint32_t, std::less<>> names_;
  TaskId nextId_ = 1;
  int64_t gameNowUs_ = 0, realNowUs_ = 0;
  bool running_ = false;
};

}  // namespace crease
