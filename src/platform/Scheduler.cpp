#include "platform/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Log.h"

namespace crease {
namespace {
int64_t toMicros(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return int64_t(std::llround(std::min(seconds, 1e9) * 1e6));
}
constexpr int64_t kMinIntervalUs = 1000;  // a zero interval would spin the catch-up loop
}  // namespace

OwnerId Scheduler::newOwnerId() {
  // Never reused, so a stale owner can not cancel or be mistaken for a new one.
  static std::atomic<OwnerId> next{1};
  return next++;
}

TaskId Scheduler::add(Task task, double delaySeconds) {
  task.id = nextId_++;
  task.dueUs = now(task.clock) + toMicros(delaySeconds);
  tasks_.push_back(std::move(task));
  return tasks_.back().id;
}

TaskId Scheduler::after(OwnerId owner, double seconds, std::function<void()> fn, std::string_view name,
                        Clock clock) {
  Task t{};
  t.owner = owner;
  t.name = name;
  t.clock = clock;
  t.once = std::move(fn);
  return add(std::move(t), seconds);
}

TaskId Scheduler::every(OwnerId owner, double first, double interval, std::function<Repeat()> fn,
                        std::string_view name, Clock clock) {
  Task t{};
  t.owner = owner;
  t.name = name;
  t.clock = clock;
  t.intervalUs = std::max(kMinIntervalUs, toMicros(interval));
  t.repeating = std::move(fn);
  return add(std::move(t), first);
}

void Scheduler::cancel(OwnerId owner) {
  for (auto& t : tasks_)
    if (t.owner == owner) t.cancelled = true;
}

void Scheduler::cancel(OwnerId owner, std::string_view name) {
  for (auto& t : tasks_)
    if (t.owner == owner && t.name == name) t.cancelled = true;
}

void Scheduler::cancelTask(TaskId task) {
  for (auto& t : tasks_)
    if (t.id == task) t.cancelled = true;
}

bool Scheduler::pending(OwnerId owner, std::string_view name) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Task& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

size_t Scheduler::pendingCount() const {
  return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.cancelled; }));
}

void Scheduler::run(int64_t gameNowUs, int64_t realNowUs) {
  gameNowUs_ = gameNowUs;
  realNowUs_ = realNowUs;
  if (running_) return;  // a continuation that drives the loop must not re-enter it
  running_ = true;
  const TaskId madeBefore = nextId_;
  for (;;) {
    // The earliest due task among those made before this run; ties go to the older one.
    size_t best = tasks_.size();
    for (size_t i = 0; i < tasks_.size(); ++i) {
      const Task& t = tasks_[i];
      if (t.cancelled || t.id >= madeBefore || t.dueUs > now(t.clock)) continue;
      if (best == tasks_.size() || t.dueUs < tasks_[best].dueUs ||
          (t.dueUs == tasks_[best].dueUs && t.id < tasks_[best].id))
        best = i;
    }
    if (best == tasks_.size()) break;
    Task& t = tasks_[best];
    if (t.intervalUs == 0) {
      t.cancelled = true;
      auto fn = std::move(t.once);
      fn();  // may add tasks: `t` is not used after this
    } else {
      t.dueUs += t.intervalUs;
      const TaskId id = t.id;
      auto fn = t.repeating;  // copy: the task list may grow while it runs
      if (fn() == Repeat::Stop) cancelTask(id);
    }
  }
  std::erase_if(tasks_, [](const Task& t) { return t.cancelled; });
  running_ = false;
}

void Scheduler::clear() { tasks_.clear(); }

}  // namespace crease
