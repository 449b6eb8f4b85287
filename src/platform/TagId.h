#pragma once
// Tags as small numbers. A tag's text is interned once, when a scene object is given it (the
// scene data, a model's node extras) or when a component caches the tags it compares; frame
// code then compares TagIds, which is one integer compare:
//   static const TagId kBall = TagId::of("Ball");   // once: a static, or a member set in Awake
//   if (other.compareTag(kBall)) ...                // per contact, per frame
// Texts stay interned for the run (the tags are a small set fixed by the scene data), so an id
// kept in a static stays valid across scene loads. Game thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crease {

class TagId {
 public:
  // "Untagged", the tag of every object until it is given another.
  constexpr TagId() = default;
  // The id of a text, interned on its first use. For scene building and for caching.
  static TagId of(std::string_view text);
  // The id of a text interned already; empty when nothing was ever given that tag.
  static std::optional<TagId> find(std::string_view text);

  const std::string& text() const;
  constexpr uint32_t value() const { return value_; }
  friend constexpr bool operator==(const TagId&, const TagId&) = default;

 private:
  explicit constexpr TagId(uint32_t value) : value_(value) {}
  uint32_t value_ = 0;
};

}  // namespace crease
