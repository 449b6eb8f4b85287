#pragma once
// A callback that a scene object installs on something that outlives it (a class-wide record,
// the surviving front-end controller, a lower layer's seam). Like a continuation it carries
// its owner: once the owner (a scene object or component) is gone from the current world the
// hook is skipped and dropped, so a scene load never leaves a call into a destroyed object.
//
// Calls are made on the game thread by whoever holds the hook; an owner destroyed this frame
// still answers until the end-of-frame removal, as every handle does.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/Scheduler.h"
#include "platform/World.h"

namespace crease {

template <class Sig>
class OwnedHook;

template <class R, class... A>
class OwnedHook<R(A...)> {
 public:
  OwnedHook() = default;

  void set(OwnerId owner, std::function<R(A...)> fn) {
    owner_ = owner;
    fn_ = std::move(fn);
  }
  void reset() {
    owner_ = 0;
    fn_ = nullptr;
  }

  // Installed and its owner still alive; drops the hook when the owner has gone.
  bool live() {
    if (!fn_) return false;
    if (!World::current().alive(owner_)) {
      reset();
      return false;
    }
    return true;
  }
  explicit operator bool() { return live(); }
  OwnerId owner() const { return owner_; }

  // Calls the hook when it is live: nothing (void) or std::nullopt when it is not.
  auto operator()(A... args) {
    if constexpr (std::is_void_v<R>) {
      if (live()) fn_(std::forward<A>(args)...);
    } else {
      return live() ? std::optional<R>(fn_(std::forward<A>(args)...)) : std::optional<R>{};
    }
  }

 private:
  OwnerId owner_ = 0;
  std::function<R(A...)> fn_;
};

}  // namespace crease
