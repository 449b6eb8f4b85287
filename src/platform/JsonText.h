#pragma once
// JSON read from files (skins, scene data, grounds, model extras): parsed without exceptions,
// and refused past a nesting depth far beyond any asset of ours, so a hostile file can not
// run the parser, or a reader that recurses over the result, out of stack or time.
#include <string_view>

#include <nlohmann/json.hpp>

namespace crease {

constexpr int kMaxJsonDepth = 64;

// False when arrays and objects nest deeper than `maxDepth` (brackets inside strings do not count).
bool jsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// The value, or a discarded one (`is_discarded()`) for text that is not JSON or nests too deep.
nlohmann::json parseJsonText(std::string_view text);

}  // namespace crease
