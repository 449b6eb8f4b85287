#pragma once
// The tournament's fixed data: two groups of four and each side's three group fixtures.
// A side's position in its group list is its group position (0 to 3).
#include <array>
#include <string_view>

#include "platform/EnumName.h"

// One row per value: X(name, value).
#define CREASE_TOURNAMENT_ROUNDS(X) \
  X(KNOCK_OUT_ROUND1,   0) \
  X(KNOCK_OUT_ROUND2,   1) \
  X(KNOCK_OUT_ROUND3,   2) \
  X(SEMI_FINAL,         3) \
  X(FINAL,              4)

enum TOURNAMENT { CREASE_TOURNAMENT_ROUNDS(CREASE_ENUMERATOR) };
CREASE_ENUM_NAMES(enum TOURNAMENT, CREASE_TOURNAMENT_ROUNDS);
static_assert(enumCount<enum TOURNAMENT> == 5, "five rounds");

#define CREASE_GROUP_TABLE_COLUMNS(X) X(WIN, 0) X(LOST, 1) X(TIED, 2) X(POINTS, 3)
CREASE_ENUM(GROUP_TABLE, CREASE_GROUP_TABLE_COLUMNS);
static_assert(enumCount<GROUP_TABLE> == 4, "four columns");

inline constexpr std::array<std::string_view, 4> Group_A = {"INDIA", "PAKISTAN", "SOUTH AFRICA", "SRI LANKA"};
inline constexpr std::array<std::string_view, 4> Group_B = {"NEW ZEALAND", "ENGLAND", "AUSTRALIA", "BANGLADESH"};

// Opponents of rounds 0, 1 and 2, then three grounds nothing plays at (every tournament
// match is at ground 0).
struct Fixture {
  std::string_view team;
  std::string_view matches;
};
inline constexpr std::array<Fixture, 8> Matches = {{
    {"INDIA", "SOUTH AFRICA#SRI LANKA#PAKISTAN#SWALEC#BRIT OVAL#EDGBASTON"},
    {"PAKISTAN", "SRI LANKA#SOUTH AFRICA#INDIA#BRIT OVAL#EDGBASTON#EDGBASTON"},
    {"SOUTH AFRICA", "INDIA#PAKISTAN#SRI LANKA#SWALEC#EDGBASTON#SWALEC"},
    {"SRI LANKA", "PAKISTAN#INDIA#SOUTH AFRICA#BRIT OVAL#BRIT OVAL#SWALEC"},
    {"NEW ZEALAND", "ENGLAND#AUSTRALIA#BANGLADESH#EDGBASTON#EDGBASTON#BRIT OVAL"},
    {"ENGLAND", "NEW ZEALAND#BANGLADESH#AUSTRALIA#EDGBASTON#BRIT OVAL#SWALEC"},
    {"AUSTRALIA", "BANGLADESH#NEW ZEALAND#ENGLAND#SWALEC#EDGBASTON#SWALEC"},
    {"BANGLADESH", "AUSTRALIA#ENGLAND#NEW ZEALAND#SWALEC#BRIT OVAL#BRIT OVAL"},
}};

// The group position of `team` in `group`, or -1.
int groupPosition(const std::array<std::string_view, 4>& group, std::string_view team);
// The team index (position in kTeams) of a side's name, or -1.
int teamIndexOf(std::string_view name);
