#pragma once
// The script lines that take a returning player from the main menu into a tournament match
// (Pakistan, the side after the first, at the set-up's hard difficulty unless another is
// given: 0 easy, 1 medium) of `overs` (3, 5, 10 or 20), up to the match scene's front-end
// state. `prefs` are more script lines, run before the first frame (tutorials off, say).
#include <algorithm>
#include <string>

namespace test {

inline std::string tournamentMatchLaunch(int overs, const std::string& prefs = "", int difficulty = 2) {
  const char* button = overs == 5 ? "590 440" : overs == 10 ? "495 510" : overs == 20 ? "590 510" : "495 440";
  const std::string level = "tap 772 " + std::to_string(430 + 45 * std::clamp(difficulty, 0, 2));
  return "pref GameFirstStart 2\npref unbiasedTimer \"99999999999\"\npref FirstLaunch 1\n" + prefs +
         "frames 3\n"
         "tap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\ntap 700 336\nframes 1\n"
         "tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\n"
         "tap 914 594\nuntil frontend.state TOUR_TEAMS_MATCH 2\nframes 1\ntap " +
         button + "\nframes 1\n" + level + "\nframes 1\ntap 907 586\nuntil frontend.state INGAME 2\n";
}

}  // namespace test
