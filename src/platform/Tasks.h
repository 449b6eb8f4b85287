#pragma once
// A few worker threads for work the frame should not wait on in line: decoding pictures and
// sounds. A task runs on a worker, in the order given; whoever needs its result waits for it
// (or, when no worker has started it yet, runs it itself: see Task::runOrWait). Workers start
// on the first task and are joined at exit.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace crease {

class Task {
 public:
  explicit Task(std::function<void()> work) : work_(std::move(work)) {}
  // Runs the work here if no worker has taken it, else waits until the worker is done.
  void runOrWait();
  bool done() const { return state_.load(std::memory_order_acquire) == kDone; }

  // The worker's side: takes the task (queued to running, once) and runs it.
  bool claim();
  void run();

 private:
  static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
  std::function<void()> work_;
  std::atomic<int> state_{kQueued};
  std::mutex mutex_;
  std::condition_variable finished_;
};

class Tasks {
 public:
  // Queues the work on the workers; the answer is the handle to wait on.
  static std::shared_ptr<Task> start(std::function<void()> work);
  static int workerCount();
};

}  // namespace crease
