/*
 * A static table holds one owner and callback per listener kind, and raise calls those whose owner
 * is still a component of the current world.
 */
#include "match/MatchEvents.h"

#include "platform/World.h"

std::array<MatchEvents::Slot, enumCount<MATCH_LISTENER>> MatchEvents::slots_;

void MatchEvents::listen(MATCH_LISTENER who, uint64_t owner, Listener fn) {
  const size_t i = size_t(who);
  if (i >= slots_.size()) return;
  slots_[i].owner = owner;
  slots_[i].fn = std::move(fn);
}

void MatchEvents::forget(uint64_t owner) {
  // Matching by owner spares a slot that another owner has since taken over.
  for (Slot& s : slots_)
    if (s.owner == owner) {
      s.owner = 0;
      s.fn.reset();
    }
}

bool MatchEvents::listening(MATCH_LISTENER who) {
  const size_t i = size_t(who);
  return i < slots_.size() && slots_[i].owner != 0 && slots_[i].fn &&
         crease::World::current().component(slots_[i].owner) != nullptr;
}

void MatchEvents::raise(const MatchEvent& event) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (listening(MATCH_LISTENER(i))) slots_[i].fn(event);
}

void MatchEvents::reset() {
  cameraAnimating.reset();
  drawAnnouncement.reset();
  for (Slot& s : slots_) {
    s.owner = 0;
    s.fn.reset();
  }
}
