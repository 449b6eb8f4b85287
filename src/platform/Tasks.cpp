/*
 * Runs queued work on a small pool, or in line where the build has no threads. The pool and a
 * caller of runOrWait() may both reach for the same task; claim() lets one of them through, and
 * only that one calls run(). The pool is made on first use and starts its threads at the first
 * push.
 */
#include "platform/Tasks.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#include "platform/Threads.h"

namespace crease {

bool Task::claim() {
  int queued = kQueued;
  return state_.compare_exchange_strong(queued, kRunning, std::memory_order_acq_rel);
}

void Task::run() {
  work_();
  // Frees what the work captured before the task counts as done.
  work_ = nullptr;
  // Stored under the mutex, so a waiter can not miss the wake-up between its check and its sleep.
  std::lock_guard lock(mutex_);
  state_.store(kDone, std::memory_order_release);
  finished_.notify_all();
}

void Task::runOrWait() {
  if (done()) return;
  if (claim()) {
    run();
    return;
  }
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return state_.load(std::memory_order_acquire) == kDone; });
}

namespace {

class Pool {
 public:
  // 8 hardware threads give 7, cut to 4; an unknown count of 0 gives -1, raised to 2.
  Pool() : count_(std::clamp(int(std::thread::hardware_concurrency()) - 1, 2, 4)) {}
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void push(std::shared_ptr<Task> task) {
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty())
        for (int i = 0; i < count_; ++i) threads_.emplace_back([this] { work(); });
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
  }
  int count() const { return count_; }

 private:
  void work() {
    for (;;) {
      std::shared_ptr<Task> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      // Fails when runOrWait() got there first; the queue's handle is then just dropped.
      if (task->claim()) task->run();
    }
  }

  const int count_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Task>> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

std::shared_ptr<Task> Tasks::start(std::function<void()> work) {
  auto task = std::make_shared<Task>(std::move(work));
  if constexpr (!kHasThreads) {
    if (task->claim()) task->run();
    return task;
  }
  pool().push(task);
  return task;
}

int Tasks::workerCount() { return kHasThreads ? pool().count() : 0; }

}  // namespace crease
