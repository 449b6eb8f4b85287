#include "platform/TagId.h"

#include <deque>
#include <map>

namespace crease {

namespace {
struct TagTable {
  std::deque<std::string> texts{"Untagged"};  // a deque: text() hands out references
  std::map<std::string, uint32_t, std::less<>> ids{{"Untagged", 0}};
};

// Built on first use, so ids interned by statics of any file are sound.
TagTable& table() {
  static TagTable t;
  return t;
}
}  // namespace

TagId TagId::of(std::string_view text) {
  TagTable& t = table();
  if (auto it = t.ids.find(text); it != t.ids.end()) return TagId(it->second);
  const auto id = uint32_t(t.texts.size());
  t.texts.emplace_back(text);
  t.ids.emplace(t.texts.back(), id);
  return TagId(id);
}

std::optional<TagId> TagId::find(std::string_view text) {
  const TagTable& t = table();
  if (auto it = t.ids.find(text); it != t.ids.end()) return TagId(it->second);
  return std::nullopt;
}

const std::string& TagId::text() const { return table().texts[value_]; }

}  // namespace crease
