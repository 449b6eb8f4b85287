// The match's small types: a new player's record, the scorecard orders, the state names.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/BallType.h"
#include "rules/InGameStates.h"
#include "rules/PlayerDetails.h"

namespace {

// Pins down the plain values the match code builds on: what a freshly constructed player holds,
// how the two comparison functions order a scorecard, and which name or meaning each enum value
// has. The tests share no state and can run in any order.
TEST(PlayerDetailsTest, ANewRecordIsAvailableRightHandedAndNoBowler) {
  const Player_Details p;
  EXPECT_TRUE(p.isAvailable);
  EXPECT_TRUE(p.isRightHanded_Batsman);
  EXPECT_TRUE(p.isBowlerAvailable);
  EXPECT_EQ(p.BowlerBowlingType, BOWLER_TYPE::NONE);
  EXPECT_EQ(p.batsManType, BATSMAN_TYPE::RH_BATSMAN);
  EXPECT_FALSE(p.isOut);
  EXPECT_TRUE(p.Name.empty() && p.outStatus.empty() && p.BatsmanTypeLabel.empty() && p.Run_Rate.empty() &&
              p.BowlerBowlingTypeLabel.empty());
  EXPECT_EQ(p.PlayerId + p.BatsmanRuns + p.Centuries + p.Half_Centuries + p.Fours + p.Sixes + p.BallsPlayed +
                p.Wickets + p.Maidens + p.BowlerExtras + p.BowlerRuns + p.goodBallsThrown,
            0);
  EXPECT_EQ(p.Overs + p.Bowler_average + p.OverCount, 0.0f);
}

TEST(PlayerDetailsTest, ScorecardsSortBestFirstAndKeepRosterOrderAmongEquals) {
  std::vector<Player_Details> team(5);
  // Both lists hold ties on purpose: players 1 and 4 have 40 runs and players 0 and 2 have 12,
  // while players 1 and 3 have 2 wickets and players 0 and 4 none.
  const int runs[] = {12, 40, 12, 0, 40};
  const int wickets[] = {0, 2, 3, 2, 0};
  for (int i = 0; i < 5; ++i) {
    team[i].PlayerId = i;
    team[i].BatsmanRuns = runs[i];
    team[i].Wickets = wickets[i];
  }
  auto order = [&](auto compare) {
    std::vector<Player_Details> sorted = team;
    // The comparisons do not break ties themselves; the stable sort keeps equal players in roster
    // order, which a plain sort would not promise.
    std::stable_sort(sorted.begin(), sorted.end(), compare);
    std::vector<int> ids;
    for (const Player_Details& p : sorted) ids.push_back(p.PlayerId);
    return ids;
  };
  EXPECT_EQ(order(CompareByRuns), (std::vector<int>{1, 4, 0, 2, 3}));
  EXPECT_EQ(order(CompareByWickets), (std::vector<int>{2, 1, 3, 0, 4}));
  // The standard sorts require this: a comparison that held both ways for equal players would make
  // their behaviour undefined.
  EXPECT_FALSE(CompareByRuns(team[1], team[4]));  // equal is not "before": a strict order
  EXPECT_FALSE(CompareByRuns(team[4], team[1]));
}

TEST(MatchEnumsTest, NamesFollowTheValues) {
  struct Case {
    INGAME_STATES state;
    std::string_view name;
  };
  const Case cases[] = {
      {INGAME_STATES::SAVEDATA_GAMEMODE, "SAVEDATA_GAMEMODE"},
      {INGAME_STATES::SHOW_PITCH, "SHOW_PITCH"},
      {INGAME_STATES::BOWLER_RETURN_BACK, "BOWLER_RETURN_BACK"},
      {INGAME_STATES::BOWLER_SELECT_SCREEN, "BOWLER_SELECT_SCREEN"},
      {INGAME_STATES::INNING_END, "INNING_END"},
      {INGAME_STATES::MATCH_END, "MATCH_END"},
      {INGAME_STATES::NONE, "NONE"},
  };
  for (const Case& c : cases) EXPECT_EQ(enumName(c.state), c.name);
  // Fixes the numbers as well as the names, so inserting a state earlier in the list fails here.
  EXPECT_EQ(static_cast<int>(INGAME_STATES::START_BATSMAN_SELECT_SCREEN), 20);
  EXPECT_EQ(static_cast<int>(INGAME_STATES::MATCH_END), 22);
  // A number outside the enum, above or below, gives an empty name.
  EXPECT_TRUE(enumName(static_cast<INGAME_STATES>(26)).empty());
  EXPECT_TRUE(enumName(static_cast<INGAME_STATES>(-1)).empty());

  EXPECT_TRUE(countsTowardsOver(BALL_TYPE::GOOD_BALL));
  // No-balls and wides are bowled again, so neither brings the over nearer its sixth ball.
  EXPECT_FALSE(countsTowardsOver(BALL_TYPE::NO_BALL));
  EXPECT_FALSE(countsTowardsOver(BALL_TYPE::WIDE_BALL));
  EXPECT_EQ(enumName(BOWLER_TYPE::MEDIUM_FAST_BOWLER), "MEDIUM_FAST_BOWLER");
  EXPECT_EQ(enumName(BATSMAN_TYPE::LH_BATSMAN), "LH_BATSMAN");
  EXPECT_TRUE(enumName(static_cast<BOWLER_TYPE>(5)).empty());
}

}  // namespace
