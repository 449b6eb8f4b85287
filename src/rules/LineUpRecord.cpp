#include "rules/LineUpRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Distinct names on purpose: an overload set would send a string literal to the bool one.
struct Joiner {
  std::string out;
  bool first = true;
  void text(std::string_view field) {
    if (!first) out += '-';
    first = false;
    out += field;
  }
  void number(int value) { text(std::to_string(value)); }
  void flag(bool value) { text(value ? "True" : "False"); }
  void real(float value) { text(shortestFloatText(value)); }
};

}  // namespace

std::string shortestFloatText(float value) {
  if (!std::isfinite(value)) return "0";  // the rules make no such figure; keep the record readable
  char buf[32];
#ifdef __cpp_lib_to_chars
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
#else
  // A standard library without float to_chars (the browser build's): the fewest digits that
  // read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
#endif
}

std::string lineUpRecord(const Player_Details& p) {
  Joiner j;
  j.out.reserve(112 + p.Name.size());
  j.text(enumName(p.batsManType));
  j.number(p.PlayerId);
  j.number(p.BatsmanRuns);
  j.number(p.Centuries);
  j.number(p.Half_Centuries);
  j.number(p.Fours);
  j.number(p.Sixes);
  j.number(p.BallsPlayed);
  j.flag(p.isOut);
  j.flag(p.isAvailable);
  j.text(p.Name);
  j.text(p.outStatus);
  j.text(p.BatsmanTypeLabel);
  j.text(p.Run_Rate);
  j.flag(p.isRightHanded_Batsman);
  j.text(enumName(p.BowlerBowlingType));
  j.text(p.BowlerBowlingTypeLabel);
  j.number(p.Wickets);
  j.number(p.Maidens);
  j.number(p.BowlerExtras);
  j.number(p.BowlerRuns);
  j.number(p.goodBallsThrown);
  j.real(p.Overs);
  j.real(p.Bowler_average);
  j.real(p.OverCount);
  j.flag(p.isBowlerAvailable);
  return std::move(j.out);
}
