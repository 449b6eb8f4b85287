// Player_Details: one player of a line-up, with his batting and bowling figures for the
// match. A line-up is a std::vector of these in roster order, and a player's PlayerId is his
// position in it. The fields keep this order: the line-up record of the match snapshot
// writes them one after another (LineUpRecord.h).
//
// Construction values are those a new line-up starts from: available to bat and to bowl,
// right-handed, not a bowler, empty texts, every figure 0.
#pragma once

#include <string>

#include "rules/BatsmanType.h"
#include "rules/BowlerType.h"

struct Player_Details {
  BATSMAN_TYPE batsManType = BATSMAN_TYPE::RH_BATSMAN;
  int PlayerId = 0;
  int BatsmanRuns = 0;
  int Centuries = 0;       // roster data; a match does not change it
  int Half_Centuries = 0;  // roster data
  int Fours = 0;
  int Sixes = 0;
  int BallsPlayed = 0;     // deliveries faced; wides and no-balls are taken back
  bool isOut = false;
  bool isAvailable = true;  // may still come in to bat
  std::string Name;
  std::string outStatus;    // "Not out" while batting, then "Bowled out", "Caught out", "Run out"
  std::string BatsmanTypeLabel;
  std::string Run_Rate;     // roster label
  bool isRightHanded_Batsman = true;
  BOWLER_TYPE BowlerBowlingType = BOWLER_TYPE::NONE;
  std::string BowlerBowlingTypeLabel;
  int Wickets = 0;          // bowled and caught only; run outs are nobody's
  int Maidens = 0;
  int BowlerExtras = 0;     // wides and no-balls bowled
  int BowlerRuns = 0;       // conceded, extras included
  int goodBallsThrown = 0;  // legal deliveries of his current over
  float Overs = 0;          // roster data
  float Bowler_average = 0; // roster data
  float OverCount = 0;      // completed overs; shown as OverCount + 0.1 x goodBallsThrown
  bool isBowlerAvailable = true;  // false once he has bowled his quota
};

// Scorecard orders, best first. Both are strict orders for std::stable_sort, which keeps
// roster order among equals so a scorecard never shuffles between two passes.
inline bool CompareByRuns(const Player_Details& player1, const Player_Details& player2) {
  return player2.BatsmanRuns < player1.BatsmanRuns;
}
inline bool CompareByWickets(const Player_Details& player1, const Player_Details& player2) {
  return player2.Wickets < player1.Wickets;
}
