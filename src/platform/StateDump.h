#pragma once
// The state dump: one JSON object that tests and scripts read ("frontend.state", "prefs.X").
// The engine writes its own fields; game modules add theirs through providers. Fields are
// only ever added, never renamed.
//
// A provider may name the section it writes ("ingame.ball": everything it writes is under
// that path). A script's `until` reads one path every frame, so it builds only the sections on
// that path (build(path)): the whole match record is not copied out for one state's name.
// A provider without a section runs for every path.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace crease {

class StateDump {
 public:
  using Provider = std::function<void(nlohmann::json& root)>;
  // Providers run in the order added, after the engine's fields; removed by owner.
  void addProvider(uint64_t owner, Provider provider) { addProvider(owner, {}, std::move(provider)); }
  void addProvider(uint64_t owner, std::string section, Provider provider);
  void removeProviders(uint64_t owner);
  // The engine's own fields, before every provider; `prefs` fills the section "prefs".
  void setEngineFields(Provider fields, Provider prefs) {
    engine_ = std::move(fields);
    prefs_ = std::move(prefs);
  }

  nlohmann::json build() const;
  // The dump as far as `path` needs it: the same value there as build() has, other fields
  // may be missing.
  nlohmann::json build(std::string_view path) const;
  // Whole or not at all (written aside, then renamed); false, with a log line, when it can not be.
  bool writeFile(const std::string& path) const;
  // A value as JSON text. Keys and texts come from the store as they were written, so bytes
  // that are not UTF-8 show as U+FFFD here; the store keeps them as they are.
  static std::string text(const nlohmann::json& value, int indent = -1);

  // A field by dotted path; a key that itself holds dots is matched whole first.
  static const nlohmann::json* lookup(const nlohmann::json& root, std::string_view path);

 private:
  struct Entry {
    uint64_t owner;
    std::string section;
    Provider provider;
  };
  // Whether a provider of `section` writes anything at or under `path`, or on its way.
  static bool onPath(std::string_view section, std::string_view path);

  Provider engine_;
  Provider prefs_;
  std::vector<Entry> providers_;
};

}  // namespace crease
