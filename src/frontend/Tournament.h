#pragma once
// The tournament's fixed data: two groups of four and each side's three group fixtures.
// A side's position in its group list is its group position (0 to 3).
#include <array>
#include <cstdint>
#include <string>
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

// ---- The points table's order and net run rate.

// The figures behind a group position's net run rate, the columns of GroupRunRate.
enum GROUP_RUN_RATE { RUNS_FOR = 0, BALLS_FACED = 1, RUNS_AGAINST = 2, BALLS_BOWLED = 3 };
using GroupCells = std::array<std::array<int, 4>, 4>;

// A net run rate as an exact fraction: runs an over scored less runs an over conceded
// (num / den, den > 0); 0 while no ball has been counted.
struct NetRunRate {
  int64_t num = 0, den = 1;
};
NetRunRate netRunRate(const std::array<int, 4>& rates);
// Exact, so two equal rates tie however their runs and balls were made.
int compareNetRunRate(const NetRunRate& a, const NetRunRate& b);
// "+0.512", "-1.250", "0.000": three decimals, rounded half away from zero.
std::string netRunRateText(const std::array<int, 4>& rates);
// The group positions in the table's order: most points first, then the better net run
// rate; a full tie keeps the group's order.
std::array<int, 4> standingOrder(const GroupCells& table, const GroupCells& rates);
// A made-up result's runs and balls for a group member the player did not meet: an innings
// of `balls` each way around seven an over, won or lost by a margin read from `draw` (the
// draw that made the result), so the table's rates stay consistent with its results.
void addMadeUpRunRate(std::array<int, 4>& rates, bool won, int draw, int balls);

// The points table's rows and columns on the screen, as its art (ZT_TEX_TOURNAMENT_GROUP,
// drawn at x 55, y 120) lays them out: W, L, T, PTS and NRR.
inline constexpr float kTableRowTop = 207, kTableRowStep = 72, kTableRowHeight = 67;
struct TableColumn {
  float x, width;
};
inline constexpr std::array<TableColumn, 5> kTableColumns = {{{385, 80}, {465, 80}, {545, 80}, {625, 90}, {715, 168}}};
