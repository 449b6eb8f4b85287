#pragma once
// The one enumeration idiom. Each enumeration is written once, as a row macro
// X(NAME, value) in value order; the enumerators and the table of names both come from it:
//
//   #define CREASE_BALL_TYPES(X) X(GOOD_BALL, 0) X(NO_BALL, 1) X(WIDE_BALL, 2)
//   CREASE_ENUM_CLASS(BALL_TYPE, CREASE_BALL_TYPES);   (CREASE_ENUM for a plain enum)
//   static_assert(enumCount<BALL_TYPE> == 3);
//
// CREASE_ENUM_NAMES checks at compile time that the rows rise in value order and that no name
// repeats; each header asserts its own count. The names are then read with enumName(value)
// (an empty view for a number that names nothing, such as a stored value out of range) and
// enumFromName<E>(text). Values may keep gaps (IMAGE_TYPE does); a table without gaps is
// read by index, one with gaps by a binary search.
//
// Header-only on the standard library, so the content generator shares these tables.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

struct EnumRow {
  int value;
  std::string_view name;
};

// Specialised for each enumeration by CREASE_ENUM_NAMES: `rows`, in value order.
template <class E>
struct EnumRows;

#define CREASE_ENUMERATOR(name, value) name = value,
#define CREASE_ENUM_ROW(name, value) EnumRow{value, #name},
#define CREASE_ENUM_NAMES(E, ROWS)                                                         \
  template <>                                                                              \
  struct EnumRows<E> {                                                                     \
    static constexpr std::array rows = {ROWS(CREASE_ENUM_ROW)};                            \
  };                                                                                       \
  static_assert(enumRowsWellFormed(EnumRows<E>::rows), #E ": rows must rise in value order " \
                                                         "with unique names")

// The enumeration and its names in one line; an enumeration that needs more (a namespace, an
// elaborated name) writes its enumerators with CREASE_ENUMERATOR and then CREASE_ENUM_NAMES.
#define CREASE_ENUM_CLASS(E, ROWS)                \
  enum class E : int { ROWS(CREASE_ENUMERATOR) }; \
  CREASE_ENUM_NAMES(E, ROWS)
#define CREASE_ENUM(E, ROWS)                \
  enum E : int { ROWS(CREASE_ENUMERATOR) }; \
  CREASE_ENUM_NAMES(E, ROWS)

template <size_t N>
constexpr bool enumRowsWellFormed(const std::array<EnumRow, N>& rows) {
  for (size_t i = 1; i < N; ++i)
    if (rows[i].value <= rows[i - 1].value) return false;
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j)
      if (rows[i].name == rows[j].name) return false;
  return true;
}

// Every row of E, in value order.
template <class E>
inline constexpr const auto& kEnumRows = EnumRows<E>::rows;
// How many values E names.
template <class E>
inline constexpr int enumCount = static_cast<int>(EnumRows<E>::rows.size());
// One past the largest value: a table indexed by value needs this many slots.
template <class E>
inline constexpr int enumEnd = EnumRows<E>::rows.back().value + 1;
// The rows start at 0 and keep no gaps, so a value is also its row's position.
template <class E>
inline constexpr bool kEnumDense = EnumRows<E>::rows.front().value == 0 && enumEnd<E> == enumCount<E>;

// The value of row i.
template <class E>
constexpr E enumAt(size_t i) {
  return static_cast<E>(kEnumRows<E>[i].value);
}

// The name of a value, or an empty view for a number that names nothing.
template <class E>
constexpr std::string_view enumName(E value) {
  const auto& rows = kEnumRows<E>;
  const int v = static_cast<int>(value);
  if constexpr (kEnumDense<E>) {
    return v >= 0 && v < enumCount<E> ? rows[size_t(v)].name : std::string_view{};
  } else {
    size_t lo = 0, hi = rows.size();
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (rows[mid].value < v) lo = mid + 1;
      else hi = mid;
    }
    return lo < rows.size() && rows[lo].value == v ? rows[lo].name : std::string_view{};
  }
}

// The value with this exact name, if there is one.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  for (const EnumRow& row : kEnumRows<E>)
    if (row.name == name) return static_cast<E>(row.value);
  return std::nullopt;
}

// The names of the first n values, in value order (the clip lists that the states index).
template <class E, size_t N>
constexpr std::array<std::string_view, N> enumNames() {
  std::array<std::string_view, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = kEnumRows<E>[i].name;
  return out;
}
