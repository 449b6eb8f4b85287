#pragma once
// Counts every allocation of the benchmark's process, so a benchmark can show that its loop
// makes none. Include it in exactly one file of a benchmark binary (each bench is its own).
// To find where allocations come from, a benchmark sets gTraceAllocations around the frames it
// watches: each allocation then writes its call stack to stderr (backtrace_symbols_fd form;
// resolve the offsets with addr2line -f -C -e BINARY).
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gAllocations{0};
inline std::atomic<bool> gTraceAllocations{false};

inline void traceAllocation() {
  static thread_local bool inside = false;  // backtrace itself may allocate once
  if (inside) return;
  inside = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kMark[] = "-- allocation\n";
  (void)!write(2, kMark, sizeof kMark - 1);
  backtrace_symbols_fd(frames + 1, n - 1, 2);
  inside = false;
}

void* operator new(std::size_t size) {
  ++gAllocations;
  if (gTraceAllocations.load(std::memory_order_relaxed)) traceAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++gAllocations;
  if (gTraceAllocations.load(std::memory_order_relaxed)) traceAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The pairs are malloc and free underneath; the compiler cannot see that new above is ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
