// The match's five front-end screens, operations of GameManager: the opening batsmen
// (StartBatsmanSelectScreen), the new batsman (BatsmanSelectScreen) and the bowler
// (BowlerSelectScreen) in LineUpScreens.cpp; the innings-end card (InningsEnd) and the
// scorecard of the pause menu (ScoreBoard) in ScoreCards.cpp. This header holds what they share.
//
// The screens reach a running match only through LineUpMatch. Outside a match (a screen opened
// with --screen for review) it answers no record: the screens draw the line-ups and the stored
// figures, and leave the match's state alone.
//
// Everything runs in the GUI pass of the screen's front-end state, on the game thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/InGameStates.h"
#include "rules/PlayerDetails.h"

class MatchRecord;
namespace crease {
class Prefs;
}

// What the screens reach of the match.
class LineUpMatch {
 public:
  virtual ~LineUpMatch() = default;
  // The in-match controller's record; none outside a match.
  virtual MatchRecord* record() = 0;
  // The in-match state change with its entry actions. Only called while record() answers one.
  virtual void setCurrentInGameStateTo(INGAME_STATES state) = 0;
  // The striker takes the chosen batsmen's records (GameManager's BatsManIndex, and
  // RunnerIndex when an innings starts).
  virtual void setBatsManDetailsObject() = 0;
  // The bowler takes the chosen bowler's record (GameManager's BowlerIndex): the over starts.
  virtual void SetBowlerDetailsObject() = 0;
  // --autoplay: the player's side picks as the computer's does and continues by itself.
  virtual bool autoplay() const = 0;
};

// The front end may not name the match's code: the scene assembly gives the surviving
// front-end controller the real match (GameManager::lineUpMatch), a test's fixture its own.
// Until one is given the screens see no match.

// The figures of the innings in progress: the record's during a match, else the stored
// snapshot's under the active match prefix. The batting side is always the stored flag's.
struct InningsFigures {
  bool isPlayerBatting = false;
  int TotalOversToPlay = 0;
  int NoOfOversDone = 0;
  int goodBallCnt = 0;
  int CurrentMatchRuns = 0;
  int WicketCount = 0;
  int TotalGameExtras = 0;
  int GroundIndex = 0;  // where the match is played (kGrounds)
  int balls() const { return NoOfOversDone * 6 + goodBallCnt; }
};
InningsFigures inningsFigures(const MatchRecord* record, const crease::Prefs& prefs);

// Runs per six balls with one decimal, rounded half up in exact arithmetic ("6.0", "6.1" for
// 121 in 120 balls, where a float would land on either side of the half); "0.0" for no balls.
std::string perOverText(int runs, int balls);
// A bowler's overs as the scorecard shows them, OverCount + 0.1 x goodBallsThrown: "2", "2.3".
std::string bowlerOversText(const Player_Details& bowler);
// Whether a bowler has bowled in this innings: a ball, legal or not, to his name.
bool hasBowled(const Player_Details& bowler);
// The ground's name for the cards ("BRIT OVAL"); an index outside the list names the first.
std::string_view groundName(int groundIndex);

// What one visit of a screen shows, built on its first pass, so the passes after it draw
// without building a text: the figures do not change while a line-up screen is up (no
// delivery is in play) nor under the pause menu.
struct LineUpView {
  static constexpr int kRows = 11;

  struct Row {
    int id = 0;                // PlayerId
    bool unavailable = false;  // drawn covered, as the visit found it
    std::string name, status;  // status: how out, "Not out", or empty
    std::array<std::string, 4> figures;
  };

  uint64_t visit = UINT64_MAX;  // GameStateHandler::stateChanges when built
  std::vector<Row> rows;        // the line-up, the batting tab, or the innings-end batsmen
  std::vector<Row> bowlers;     // the scorecard's bowling tab, the innings-end bowlers
  std::array<std::string, 3> footer;
  std::array<std::string, 6> lines;  // the innings-end card's sentences
  double autoContinueAt = -1;   // game time at which autoplay continues; < 0: it does not
};
