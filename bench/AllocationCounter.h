#pragma once
// Counts every allocation of the benchmark's process, so a benchmark can show that its loop
// makes none. Include it in exactly one file of a benchmark binary (each bench is its own).
// To find where allocations come from, a benchmark sets gTraceAllocations around a frame it
// watches: the call stacks of that frame's allocations are kept, and printTracedAllocations
// writes them to stderr (backtrace_symbols_fd form; resolve the offsets with
// addr2line -f -C -e BINARY), or dropTracedAllocations forgets them.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gAllocations{0};
inline std::atomic<bool> gTraceAllocations{false};

struct TracedAllocations {
  static constexpr int kMax = 64, kDepth = 20;
  void* frames[kMax][kDepth];
  int depth[kMax];
  int count = 0;
};
inline TracedAllocations gTraced;

inline void traceAllocation() {
  static thread_local bool inside = false;  // backtrace itself may allocate once
  if (inside || gTraced.count == TracedAllocations::kMax) return;
  inside = true;
  const int i = gTraced.count++;
  gTraced.depth[i] = backtrace(gTraced.frames[i], TracedAllocations::kDepth);
  inside = false;
}

inline void dropTracedAllocations() { gTraced.count = 0; }

inline void printTracedAllocations() {
  static const char kMark[] = "-- allocation\n";
  for (int i = 0; i < gTraced.count; ++i) {
    (void)!write(2, kMark, sizeof kMark - 1);
    backtrace_symbols_fd(gTraced.frames[i] + 1, gTraced.depth[i] - 1, 2);
  }
  gTraced.count = 0;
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
