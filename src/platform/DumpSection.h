#pragma once
// The one way a component adds its section to the state dump.
#include <cstdint>

#include "platform/Engine.h"
#include "platform/StateDump.h"

namespace crease {

// A state-dump section that lives as long as its holder (a member of the component): added
// when set, dropped when the holder goes.
class DumpSection {
 public:
  DumpSection() = default;
  DumpSection(const DumpSection&) = delete;
  DumpSection& operator=(const DumpSection&) = delete;
  ~DumpSection() { drop(); }

  void set(uint64_t owner, StateDump::Provider provider) {
    drop();
    owner_ = owner;
    Engine::get().dump.addProvider(owner, std::move(provider));
  }
  void drop() {
    if (owner_ && Engine::exists()) Engine::get().dump.removeProviders(owner_);
    owner_ = 0;
  }

 private:
  uint64_t owner_ = 0;
};

}  // namespace crease
