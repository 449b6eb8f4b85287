#pragma once
// The state dump: one JSON object that tests and scripts read ("frontend.state", "prefs.X").
// The engine writes its own fields; game modules add theirs through providers. Fields are
// only ever added, never renamed.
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
  void addProvider(uint64_t owner, Provider provider);
  void removeProviders(uint64_t owner);
  void setEngineFields(Provider provider) { engine_ = std::move(provider); }

  nlohmann::json build() const;
  // Whole or not at all (written aside, then renamed); false, with a log line, when it can not be.
  bool writeFile(const std::string& path) const;
  // A value as JSON text. Keys and texts come from the store as they were written, so bytes
  // that are not UTF-8 show as U+FFFD here; the store keeps them as they are.
  static std::string text(const nlohmann::json& value, int indent = -1);

  // A field by dotted path; a key that itself holds dots is matched whole first.
  static const nlohmann::json* lookup(const nlohmann::json& root, std::string_view path);

 private:
  Provider engine_;
  std::vector<std::pair<uint64_t, Provider>> providers_;
};

}  // namespace crease
