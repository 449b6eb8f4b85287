#pragma once
// Whether this build runs threads of its own. A browser build has none (threads there need
// cross-origin isolation, which a plain static host does not give): work meant for a worker
// is done on the spot, on the one thread.
namespace crease {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace crease
