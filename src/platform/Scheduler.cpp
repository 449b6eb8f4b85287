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

uint32_t Scheduler::nameId(std::string_view name) {
  if (name.empty()) return 0;
  if (auto it = names_.find(name); it != names_.end()) return it->second;
  const uint32_t id = uint32_t(names_.size()) + 1;
  names_.emplace(std::string(name), id);
  return id;
}

uint32_t Scheduler::knownName(std::string_view name) const {
  if (name.empty()) return 0;
  auto it = names_.find(name);
  return it == names_.end() ? 0 : it->second;
}

Scheduler::Task* Scheduler::findTask(TaskId id) {
  for (Task& t : tasks_)
    if (t.id == id) return &t;
  return nullptr;
}

TaskId Scheduler::add(Task task, double delaySeconds) {
  task.id = nextId_++;
  task.dueUs = now(task.clock) + toMicros(delaySeconds);
  if (tasks_.capacity() == 0) tasks_.reserve(64);
  tasks_.push_back(std::move(task));
  return tasks_.back().id;
}

TaskId Scheduler::after(OwnerId owner, double seconds, Callback<void()> fn, std::string_view name,
                        Clock clock) {
  Task t{};
  t.owner = owner;
  t.name = nameId(name);
  t.clock = clock;
  t.once = std::move(fn);
  return add(std::move(t), seconds);
}

TaskId Scheduler::every(OwnerId owner, double first, double interval, Callback<Repeat()> fn,
                        std::string_view name, Clock clock) {
  Task t{};
  t.owner = owner;
  t.name = nameId(name);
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
  const uint32_t id = knownName(name);
  if (!id && !name.empty()) return;  // never given: nothing has it
  for (auto& t : tasks_)
    if (t.owner == owner && t.name == id) t.cancelled = true;
}

void Scheduler::cancelTask(TaskId task) {
  for (auto& t : tasks_)
    if (t.id == task) t.cancelled = true;
}

bool Scheduler::pending(OwnerId owner, std::string_view name) const {
  const uint32_t id = knownName(name);
  if (!id && !name.empty()) return false;
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Task& t) { return !t.cancelled && t.owner == owner && t.name == id; });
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
      // Out of the list while it runs (the list may grow), then back unless it stopped.
      Callback<Repeat()> fn = std::move(t.repeating);
      const Repeat r = fn();
      Task* again = findTask(id);
      if (r == Repeat::Stop) again->cancelled = true;
      else again->repeating = std::move(fn);
    }
  }
  std::erase_if(tasks_, [](const Task& t) { return t.cancelled; });
  running_ = false;
}

void Scheduler::clear() { tasks_.clear(); }

}  // namespace crease
