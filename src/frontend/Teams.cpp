/*
 * Turns a side's row of "#"-separated text in kTeams into a line-up of player records, splitting
 * the three lists and joining their pieces by position.
 */
#include "frontend/Teams.h"

#include "platform/Log.h"

std::vector<std::string_view> splitHash(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // The piece is pushed before the end is tested, so "a##b" gives "a", "" and "b", and an empty
  // string gives one empty piece. The pieces are views into the caller's text and must not outlive
  // it.
  while (true) {
    const size_t hash = s.find('#', start);
    out.push_back(s.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
    if (hash == std::string_view::npos) return out;
    start = hash + 1;
  }
}

std::vector<Player_Details> GetTeamInfo(int TeamIndex) {
  if (TeamIndex < 0 || TeamIndex >= int(kTeams.size())) {
    crease::log::warn("team index %d is not a side; using %s", TeamIndex, std::string(kTeams[0].name).c_str());
    TeamIndex = 0;
  }
  const TeamData& t = kTeams[size_t(TeamIndex)];
  const auto names = splitHash(t.roster), hands = splitHash(t.hands), kinds = splitHash(t.bowlingKinds);
  std::vector<Player_Details> team;
  team.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    Player_Details p;
    p.PlayerId = int(i);
    p.Name = names[i];
    // The roster sets the line-up's length; a shorter list of hands or kinds falls back to a
    // default.
    p.BatsmanTypeLabel = i < hands.size() ? hands[i] : "RH";
    p.batsManType = p.BatsmanTypeLabel == "RH" ? BATSMAN_TYPE::RH_BATSMAN : BATSMAN_TYPE::LH_BATSMAN;
    p.BowlerBowlingTypeLabel = i < kinds.size() ? kinds[i] : "No";
    if (p.BowlerBowlingTypeLabel == "Fast") p.BowlerBowlingType = BOWLER_TYPE::FAST_BOWLER;
    else if (p.BowlerBowlingTypeLabel == "Medium Fast") p.BowlerBowlingType = BOWLER_TYPE::MEDIUM_FAST_BOWLER;
    else if (p.BowlerBowlingTypeLabel == "Spin") p.BowlerBowlingType = BOWLER_TYPE::SPIN_BOWLER;
    team.push_back(std::move(p));
  }
  return team;
}
