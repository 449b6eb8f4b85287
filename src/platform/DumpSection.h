#pragma once
// The one way a component adds its section to the state dump.
#include <cstdint>
#include <string>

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

  // `section`: the path everything the provider writes lies under (StateDump); none, for a
  // provider that writes in several places and so runs for every path.
  void set(uint64_t owner, std::string section, StateDump::Provider provider) {
    drop();
    also(owner, std::move(section), std::move(provider));
  }
  void set(uint64_t owner, StateDump::Provider provider) { set(owner, {}, std::move(provider)); }
  // Another section of the same holder, dropped with it.
  void also(uint64_t owner, std::string section, StateDump::Provider provider) {
    owner_ = owner;
    Engine::get().dump.addProvider(owner, std::move(section), std::move(provider));
  }
  void drop() {
    if (owner_ && Engine::exists()) Engine::get().dump.removeProviders(owner_);
    owner_ = 0;
  }

 private:
  uint64_t owner_ = 0;
};

}  // namespace crease
