#include "platform/StateDump.h"

#include <fstream>

#include "platform/Log.h"

namespace crease {

void StateDump::addProvider(uint64_t owner, std::string section, Provider provider) {
  providers_.push_back({owner, std::move(section), std::move(provider)});
}

void StateDump::removeProviders(uint64_t owner) {
  std::erase_if(providers_, [owner](const Entry& e) { return e.owner == owner; });
}

nlohmann::json StateDump::build() const {
  nlohmann::json root = nlohmann::json::object();
  if (engine_) engine_(root);
  if (prefs_) prefs_(root);
  for (const Entry& e : providers_) e.provider(root);
  return root;
}

bool StateDump::onPath(std::string_view section, std::string_view path) {
  if (section.empty()) return true;
  // One is the other or lies under it, cut at a dot. A key that itself holds dots (a pref's
  // name) only ever lies under a section, so the prefix test still finds it.
  const std::string_view shorter = section.size() < path.size() ? section : path;
  const std::string_view longer = section.size() < path.size() ? path : section;
  return longer.substr(0, shorter.size()) == shorter && (longer.size() == shorter.size() || longer[shorter.size()] == '.');
}

nlohmann::json StateDump::build(std::string_view path) const {
  nlohmann::json root = nlohmann::json::object();
  if (engine_) engine_(root);
  if (prefs_ && onPath("prefs", path)) prefs_(root);
  for (const Entry& e : providers_)
    if (onPath(e.section, path)) e.provider(root);
  return root;
}

bool StateDump::writeFile(const std::string& path) const {
  const std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      log::error("can not write the state dump to %s", path.c_str());
      return false;
    }
    out << text(build(), 2) << '\n';
    if (!out) {
      log::error("can not write the state dump to %s", path.c_str());
      return false;
    }
  }
  // Whole or not at all: a reader never sees half a dump.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log::error("can not write the state dump to %s", path.c_str());
    return false;
  }
  return true;
}

std::string StateDump::text(const nlohmann::json& value, int indent) {
  // The default handler would throw on invalid UTF-8.
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* StateDump::lookup(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* node = &root;
  while (true) {
    if (!node->is_object()) return nullptr;
    if (auto it = node->find(std::string(path)); it != node->end()) return &*it;
    const size_t dot = path.find('.');
    if (dot == std::string_view::npos) return nullptr;
    // Longest key first, so "prefs.a.b" finds a key "a.b" under prefs.
    bool stepped = false;
    // With {"prefs":{"a.b":1}} and "prefs.a.b", the cut at 7 tries "prefs.a" and misses, the cut
    // at 5 steps into "prefs", and "a.b" then matches whole. A step is not undone if the rest
    // fails.
    for (size_t cut = path.rfind('.'); cut != std::string_view::npos && cut > 0; cut = path.rfind('.', cut - 1)) {
      if (auto it = node->find(std::string(path.substr(0, cut))); it != node->end()) {
        node = &*it;
        path = path.substr(cut + 1);
        stepped = true;
        break;
      }
      if (cut == 0) break;
    }
    if (!stepped) return nullptr;
  }
}

}  // namespace crease
