#pragma once
// The computer's batting: it never reads the ball's path, only the delivery the player set up.
// The stroke comes from one row per length class and spin (-2 .. 2), written for a
// right-hander (larger x is towards his leg side): within a row the entry of the highest
// threshold the cursor's x reaches is played. A left-hander sees x and the spin negated.
// Some entries split on one draw r (0 .. 99): the first stroke when r <= rMax, else the other.
#include <array>
#include <cstddef>

#include "batting/BatsmanStates.h"
#include "bowling/DeliveryRules.h"
#include "rules/BatsmanType.h"

namespace aibatting {

// From `from` on (or above it, for `above`); the row's first entry covers every x below the
// second's threshold. rMax -1: no draw, `stroke` always.
struct Entry {
  float from;
  bool above;
  BATSMAN_STATES stroke;
  int rMax;
  BATSMAN_STATES otherwise;
};

inline constexpr std::size_t kMaxEntries = 10;

struct Row {
  BALL_LENGTH_TYPES length;
  int spin;
  std::size_t count;
  std::array<Entry, kMaxEntries> entries;
};

namespace detail {
using S = BATSMAN_STATES;
inline constexpr float kLowest = -1e30f;
constexpr Entry low(S s) { return {kLowest, false, s, -1, s}; }
constexpr Entry low(S s, int rMax, S other) { return {kLowest, false, s, rMax, other}; }
constexpr Entry at(float v, S s) { return {v, false, s, -1, s}; }
constexpr Entry at(float v, S s, int rMax, S other) { return {v, false, s, rMax, other}; }
constexpr Entry above(float v, S s) { return {v, true, s, -1, s}; }

template <typename... E>
constexpr Row row(BALL_LENGTH_TYPES l, int spin, E... e) {
  static_assert(sizeof...(E) <= kMaxEntries);
  return Row{l, spin, sizeof...(E), {e...}};
}
}  // namespace detail

// clang-format off
inline constexpr std::array<Row, 25> kDecisionTable = [] {
  using namespace detail;
  using L = BALL_LENGTH_TYPES;
  constexpr S SKIP = S::SKIP_SHOT, COVER = S::COVER_DRIVE, SQ = S::SQUARE_CUT, OFF = S::OFF_DRIVE, LATE = S::LATE_CUT,
              BIG = S::BIG_SHOT, PULL = S::PULL, HOOK = S::HOOK, BYE = S::BYE_AREA, GLANCE = S::LEG_GLANCE,
              STRAIGHT = S::STRAIGHT_DRIVE, ON = S::ON_DRIVE, SQB = S::SQUARE_CUT_BOUNCE, LATEB = S::LATE_CUT_BOUNCE,
              PULLB = S::PULL_BOUNCE, HOOKB = S::HOOK_BOUNCE, GLANCEB = S::LEG_GLANCE_BOUNCE;
  return std::array<Row, 25>{{
    row(L::YORKER, -2, low(SKIP), at(-4, COVER, 50, SQ), at(-2.5f, OFF, 50, LATE), at(0.4f, BIG), at(1.5f, PULL), at(2.8f, HOOK), at(3.5f, BYE, 30, GLANCE)),
    row(L::YORKER, -1, low(SKIP), at(-4, COVER, 35, SQ), at(-2.1f, OFF, 35, LATE), at(0.1f, BIG), at(1, PULL), at(2.2f, HOOK), at(3, BYE, 50, GLANCE)),
    row(L::YORKER,  0, low(SQ), at(-3, LATE), at(-2.4f, COVER), at(-1.5f, OFF), at(-0.6f, STRAIGHT), at(-0.1f, ON), at(0.6f, BIG), at(1.5f, PULL), at(2.4f, HOOK), at(3, BYE, 50, GLANCE)),
    row(L::YORKER,  1, low(COVER, 25, SQ), at(-3, OFF, 25, LATE), at(-2.7f, COVER), at(-1.8f, OFF), at(-0.8f, STRAIGHT), at(-0.3f, ON), at(0.8f, BIG), at(1.7f, PULL), at(2.6f, HOOK), at(3.2f, BYE, 35, GLANCE)),
    row(L::YORKER,  2, low(COVER, 40, SQ), at(-4, OFF, 40, LATE), at(-3.2f, COVER), at(-1.8f, OFF), at(-1.2f, STRAIGHT), at(-0.1f, ON), at(0.4f, BIG), at(1.7f, PULL), at(2.6f, HOOK), at(3.2f, BYE, 25, GLANCE)),

    row(L::FULL_PITCHED, -2, low(SKIP), at(-4, COVER, 30, SQ), at(-2.5f, OFF, 30, LATE), at(0.4f, BIG), at(1.5f, PULL), at(2.8f, HOOK), at(3.5f, BYE, 30, GLANCE)),
    row(L::FULL_PITCHED, -1, low(SKIP), at(-4, COVER, 30, SQ), at(-2.1f, OFF, 30, LATE), at(0.1f, BIG), at(1, PULL), at(2.2f, HOOK), at(3, BYE, 30, GLANCE)),
    row(L::FULL_PITCHED,  0, low(SQ), at(-3, LATE), at(-2.4f, COVER), at(-1.5f, OFF), at(-0.6f, STRAIGHT), at(-0.1f, ON), at(0.6f, BIG), at(1.5f, PULL), at(2.4f, HOOK), at(3, BYE, 50, GLANCE)),
    row(L::FULL_PITCHED,  1, low(SQ), at(-3, LATE), at(-2.7f, COVER), at(-1.8f, OFF), at(-0.8f, STRAIGHT), at(-0.3f, ON), at(0.8f, BIG), at(1.7f, PULL), at(2.6f, HOOK), at(3.2f, BYE, 50, GLANCE)),
    row(L::FULL_PITCHED,  2, low(SQ), at(-4, LATE), at(-3.2f, COVER), at(-1.8f, OFF), at(-1.2f, STRAIGHT), at(-0.1f, ON), at(0.4f, BIG), at(1.7f, PULL), at(2.6f, HOOK), at(3.2f, BYE, 30, GLANCE)),

    row(L::GOOD_LENGTH, -2, low(SKIP), at(-4, SQ), at(-2.5f, LATE), at(0.4f, BIG), at(1.5f, PULL), at(2.8f, HOOK), at(3.5f, BYE, 30, GLANCE)),
    row(L::GOOD_LENGTH, -1, low(SKIP), at(-4, SQ), at(-2.1f, LATE), at(0.1f, BIG), at(1, PULL), at(2.2f, HOOK), at(3, BYE, 50, GLANCE)),
    row(L::GOOD_LENGTH,  0, low(SQ), at(-3, LATE), at(-2.4f, COVER), at(-1.5f, OFF), at(-0.6f, STRAIGHT), at(-0.1f, ON), at(0.6f, BIG), at(1.5f, PULL), at(2.4f, HOOK), at(3, BYE, 40, GLANCE)),
    row(L::GOOD_LENGTH,  1, low(SQ), at(-3, LATE), at(-2.7f, COVER), at(-1.8f, OFF), at(-0.8f, STRAIGHT), at(-0.3f, ON), at(0.8f, BIG), at(1.7f, PULL), at(2.6f, HOOK), at(3.2f, BYE, 40, GLANCE)),
    row(L::GOOD_LENGTH,  2, low(SQ), at(-4, LATE), at(-3.2f, COVER), at(-1.8f, OFF), at(-1.2f, STRAIGHT), at(-0.1f, ON), at(0.4f, BIG), at(1.7f, PULL), at(2.6f, HOOK), at(3.2f, BYE, 30, GLANCE)),

    row(L::SHORT_PITCHED, -2, low(SKIP), at(-3.8f, SQB), at(0.2f, LATEB), at(1.4f, BIG), at(1.8f, HOOK), at(3.5f, BYE)),
    row(L::SHORT_PITCHED, -1, low(SKIP), at(-3.8f, SQB), at(0.2f, LATEB), at(1.4f, BIG), at(1.8f, HOOK), above(2.2f, PULL)),
    row(L::SHORT_PITCHED,  0, low(SKIP), at(-3.8f, SQB), at(-1.2f, COVER), at(0.2f, ON), at(1.4f, BIG), at(1.8f, GLANCE), above(3, PULL)),
    row(L::SHORT_PITCHED,  1, low(SKIP), at(-4, SQB), at(-3.5f, LATEB), at(-3, COVER), at(0.2f, STRAIGHT), at(1, BIG), at(1.8f, HOOK), above(3, PULL)),
    row(L::SHORT_PITCHED,  2, low(SKIP), at(-4, SQB), at(-3.5f, COVER), at(-3, OFF), at(-2, ON), at(0, BIG), at(1, HOOK), above(2, PULL)),

    row(L::BOUNCER, -2, low(SKIP), at(-4, SKIP, 20, SQB), at(-0.3f, SKIP, 20, LATEB), at(1.7f, SKIP, 20, PULLB), at(2.5f, SKIP, 20, HOOKB), at(3.5f, SKIP, 20, GLANCEB)),
    row(L::BOUNCER, -1, low(SKIP), at(-4, SKIP, 20, SQB), at(-0.5f, SKIP, 20, LATEB), at(1.2f, SKIP, 20, PULLB), at(2.2f, SKIP, 20, HOOKB), at(3.4f, GLANCEB, 30, SKIP)),
    row(L::BOUNCER,  0, low(SKIP), at(-4, SKIP, 20, SQB), at(-1.5f, SKIP, 20, LATEB), at(-0.6f, SKIP, 20, PULLB), at(2, SKIP, 20, HOOKB), at(3.2f, GLANCEB, 30, SKIP)),
    row(L::BOUNCER,  1, low(SKIP), at(-4, SKIP, 20, SQB), at(-3.2f, SKIP, 20, LATEB), at(-1.8f, SKIP, 20, PULLB), at(2.3f, SKIP, 20, HOOKB), at(3.2f, GLANCEB, 30, SKIP)),
    row(L::BOUNCER,  2, low(SKIP), at(-4, SKIP, 20, SQB), at(-3.8f, SKIP, 20, LATEB), at(-2.1f, SKIP, 20, PULLB), at(0.4f, SKIP, 20, HOOKB), at(3, GLANCEB, 30, SKIP)),
  }};
}();
// clang-format on

// The index of a length class and spin's row, or the table's size for a combination outside it
// (an index, so the check below stays a constant expression under the sanitizers' null checks).
constexpr std::size_t rowIndex(BALL_LENGTH_TYPES length, int spin) {
  for (std::size_t i = 0; i < kDecisionTable.size(); ++i)
    if (kDecisionTable[i].length == length && kDecisionTable[i].spin == spin) return i;
  return kDecisionTable.size();
}

// The row of a length class and spin, or null for a combination outside the table.
constexpr const Row* rowFor(BALL_LENGTH_TYPES length, int spin) {
  const std::size_t i = rowIndex(length, spin);
  return i < kDecisionTable.size() ? &kDecisionTable[i] : nullptr;
}

// The entry x falls in within a row.
constexpr const Entry& entryFor(const Row& row, float x) {
  std::size_t pick = 0;
  for (std::size_t i = 1; i < row.count; ++i) {
    const Entry& e = row.entries[i];
    if (e.above ? x > e.from : x >= e.from) pick = i;
  }
  return row.entries[pick];
}

// A delivery as the computer reads it, already turned to a right-hander's view.
struct Reading {
  BALL_LENGTH_TYPES length;
  int spin;
  float x;
};
// A left-hander sees the line and the spin mirrored.
constexpr Reading readDelivery(BALL_LENGTH_TYPES length, int spin, float cursorX, BATSMAN_TYPE hand) {
  const bool left = hand == BATSMAN_TYPE::LH_BATSMAN;
  return {length, left ? -spin : spin, left ? -cursorX : cursorX};
}

// The entry this reading plays, or null when the table has no row for it (no stroke).
constexpr const Entry* entryFor(const Reading& d) {
  const Row* r = rowFor(d.length, d.spin);
  return r ? &entryFor(*r, d.x) : nullptr;
}

// The entry's stroke for the draw r (unused by an entry without a split).
constexpr BATSMAN_STATES strokeOf(const Entry& e, int r) { return e.rMax < 0 || r <= e.rMax ? e.stroke : e.otherwise; }

// The computer connects by difficulty: easy r < 93, medium r < 96, hard always; any other
// difficulty never.
constexpr bool connects(int difficulty, int r) {
  switch (difficulty) {
    case 0: return r < 93;
    case 1: return r < 96;
    case 2: return true;
    default: return false;
  }
}

// The computer lofts its stroke on a draw r (0 .. 99) by difficulty: medium r <= 25, easy and
// hard r <= 20 (the hard computer's harder hitting carries more of its lofts over the rope);
// any other difficulty never.
constexpr bool lofts(int difficulty, int r) {
  switch (difficulty) {
    case 0: return r <= 20;
    case 1: return r <= 25;
    case 2: return r <= 20;
    default: return false;
  }
}

// --autoplay, batting for the player with the computer's power, lofts as the computer does
// but at hard only r <= 11: at hard's power one stroke in five lofted put a ball over the
// rope every 5 balls; one in eight, every 6 or 7.
constexpr bool autoplayLofts(int difficulty, int r) { return difficulty == 2 ? r <= 11 : lofts(difficulty, r); }

// The autoplay's lofts go 10 to 25 degrees up, whatever the stroke: driven over the infield
// to bounce before the rope, so its fours outnumber its sixes (pitch, above 270 upwards).
inline constexpr float kAutoplayLoftPitchMin = 335, kAutoplayLoftPitchMax = 350;

static_assert([] {
  for (const Row& r : kDecisionTable) {
    if (r.count < 2) return false;
    for (std::size_t i = 2; i < r.count; ++i)
      if (!(r.entries[i].from > r.entries[i - 1].from)) return false;
  }
  return true;
}(), "each row's thresholds rise");
static_assert([] {
  for (int l = 0; l < 5; ++l)
    for (int s = -2; s <= 2; ++s)
      if (rowIndex(BALL_LENGTH_TYPES(l), s) == kDecisionTable.size()) return false;
  return true;
}(), "a row for every length and spin");

}  // namespace aibatting
