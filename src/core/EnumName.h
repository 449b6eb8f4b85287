#pragma once
// The name of an enumeration value from its table of names in value order; an empty view
// for a number that names nothing (a stored or scripted value out of range).
#include <array>
#include <string_view>

template <class E, size_t N>
constexpr std::string_view enumName(const std::array<std::string_view, N>& names, E value) {
  const auto i = static_cast<long long>(value);
  return i >= 0 && i < static_cast<long long>(N) ? names[size_t(i)] : std::string_view{};
}
