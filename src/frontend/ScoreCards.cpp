// The innings-end card, between the innings, and the scorecard of the pause menu.
#include <algorithm>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "gui/ui.h"
#include "frontend/LineUpScreenParts.h"
#include "rules/MatchRecord.h"
#include "platform/Engine.h"

using namespace crease;
using namespace lineup;

namespace {

void interstitial() {
  if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
}

std::string teamName(int team) { return std::string(kTeams[size_t(team)].name); }

// The bowlers of a side, in roster order.
std::vector<Player_Details> bowlersOf(const std::vector<Player_Details>& team) {
  std::vector<Player_Details> out;
  for (const Player_Details& p : team)
    if (p.BowlerBowlingType != BOWLER_TYPE::NONE) out.push_back(p);
  return out;
}

// ---- The innings-end card

constexpr int kRanked = 3;          // the best three batsmen are shown
constexpr float kStripStep = 34.5f;  // the strips' rows: 0, 34.5, 69...
// Inside a strip: the name up to the divider of the strip's art, the figures after it.
constexpr float kStripDivider = 200, kStripWidth = 344;
constexpr float kBowlersAt = 390;    // the bowlers' column in the card's group
constexpr float kBowlerFigureAt = kBowlersAt + kStripDivider + 2, kBowlerFigureWidth = 35;
// The card's rows start at y 326 and end above its frame at 526. Up to five bowlers stand level with
// the batsmen; more (a long match shares its overs among up to ten) start a row higher, above
// the batsmen's, and close up, smaller, so that every one who bowled is listed.
constexpr float kRowsTop = 326, kCardFoot = 526, kManyBowlersTop = 296;
struct BowlerRows {
  float top, step, height;
  int fontSize;
};
BowlerRows bowlerRows(size_t n) {
  if (n <= 5) return {kRowsTop, kStripStep, 29, 18};
  const float step = std::min(kStripStep, (kCardFoot - kManyBowlersTop) / float(n));
  const float height = std::min(29.0f, step - 3);
  return {kManyBowlersTop, step, height, std::min(18, int(height * 0.72f))};
}

void buildInningsEnd(GameManager& gm, LineUpView& v, const InningsFigures& f) {
  const int batting = teamIndex(gm, f.isPlayerBatting), bowling = teamIndex(gm, !f.isPlayerBatting);
  // Kept from the first pass until the card is left; stable, so equals keep roster order.
  gm.playerSortedBattingTeamList = side(gm, f.isPlayerBatting);
  std::stable_sort(gm.playerSortedBattingTeamList.begin(), gm.playerSortedBattingTeamList.end(), CompareByRuns);
  gm.playerSortedBowlingTeamList = bowlersOf(side(gm, !f.isPlayerBatting));
  std::stable_sort(gm.playerSortedBowlingTeamList.begin(), gm.playerSortedBowlingTeamList.end(), CompareByWickets);

  const std::string runs = std::to_string(f.CurrentMatchRuns), target = std::to_string(f.CurrentMatchRuns + 1);
  v.lines[0] = std::to_string(f.TotalOversToPlay) + " Overs Match At " + std::string(groundName(f.GroundIndex));
  v.lines[1] = "  " + teamName(batting) + "  " + runs + "/" + std::to_string(f.WicketCount) + " of  " +
               std::to_string(f.NoOfOversDone) + "." + std::to_string(f.goodBallCnt) + "  overs";
  // Runs per over bowled: an innings all out early has the rate it scored at, and one that
  // ran its overs the rate over all of them.
  v.lines[2] = "R/R :  " + perOverText(f.CurrentMatchRuns, f.balls());
  v.lines[3] = teamName(bowling) + " Need " + target + " Runs to Win";
  v.lines[4] = "Required R/R : " + perOverText(f.CurrentMatchRuns + 1, f.TotalOversToPlay * 6);

  for (int i = 0; i < kRanked && i < int(gm.playerSortedBattingTeamList.size()); ++i) {
    const Player_Details& p = gm.playerSortedBattingTeamList[size_t(i)];
    LineUpView::Row& r = v.rows.emplace_back();
    r.id = p.PlayerId;
    r.name = p.Name;
    r.figures[0] = std::to_string(p.BatsmanRuns) + "(" + std::to_string(p.BallsPlayed) + ")";
  }
  // The bowlers who bowled, most wickets first, each with his overs, maidens, runs, wickets.
  for (const Player_Details& p : gm.playerSortedBowlingTeamList) {
    if (!hasBowled(p)) continue;
    LineUpView::Row& r = v.bowlers.emplace_back();
    r.id = p.PlayerId;
    r.name = p.Name;
    r.figures = {bowlerOversText(p), std::to_string(p.Maidens), std::to_string(p.BowlerRuns),
                 std::to_string(p.Wickets)};
  }
}

// ---- The scorecard

void scorecardRows(std::vector<LineUpView::Row>& rows, const std::vector<Player_Details>& team, bool batting) {
  const size_t n = std::min(team.size(), size_t(LineUpView::kRows));
  rows.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Player_Details& p = team[i];
    LineUpView::Row& r = rows[i];
    r.id = p.PlayerId;
    r.name = p.Name;
    if (batting) {
      r.status = p.outStatus;
      r.figures = {std::to_string(p.BatsmanRuns), std::to_string(p.BallsPlayed), {}, {}};
    } else {
      r.figures = {bowlerOversText(p), std::to_string(p.Maidens), std::to_string(p.BowlerRuns),
                   std::to_string(p.Wickets)};
    }
  }
}

void buildScoreBoard(GameManager& gm, LineUpView& v, const InningsFigures& f) {
  gm.TempBattingTeam = side(gm, f.isPlayerBatting);
  gm.TempBowlingTeam = side(gm, !f.isPlayerBatting);
  scorecardRows(v.rows, gm.TempBattingTeam, true);
  scorecardRows(v.bowlers, gm.TempBowlingTeam, false);
  v.footer[0] = "EXTRAS : " + std::to_string(f.TotalGameExtras);
  v.footer[1] = "OVERS : " + std::to_string(f.NoOfOversDone) + "." + std::to_string(f.goodBallCnt) + "(" +
                std::to_string(f.TotalOversToPlay) + ")";
  v.footer[2] = std::to_string(f.CurrentMatchRuns) + "/" + std::to_string(f.WicketCount);
  v.lines[0] = teamName(teamIndex(gm, f.isPlayerBatting));
  v.lines[1] = teamName(teamIndex(gm, !f.isPlayerBatting));
}

// Rows of the scorecard: below the column titles, clear of the totals band.
constexpr float kCardRowTop = 146, kCardRowStep = 28.5f;

}  // namespace

void GameManager::InningsEnd() {
  // Nothing here answers the back key: the card waits for continue.
  ui::isBackKeyPressed = false;
  LineUpMatch& m = match(*this);
  const InningsFigures f = inningsFigures(m.record(), prefs());
  bool fresh = false;
  LineUpView& v = visit(*this, fresh);
  if (fresh) {
    buildInningsEnd(*this, v, f);
    if (m.autoplay()) pickAfterAutoplayPause(v);
  }

  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(0, 21, 347, 93, ZT_TEX_ENDINNINGS_TOP_BAR);
  ui::DrawTexture(0, 114, 960, 424, ZT_TEX_SCOREBOARD_BG);
  ui::DrawTexture(0, 114, 960, 42, ZT_TEX_SCOREBOARD_HEADER_BG);
  ui::DrawTexture(14, 39, 88, 67, IMAGE_TYPE(teamIndex(*this, true)));
  ui::Label(146, 43, 60, 40, "vs", 30);
  ui::DrawTexture(213, 40, 88, 67, IMAGE_TYPE(teamIndex(*this, false)));
  ui::Label(350, 110, 400, 40, "END OF INNINGS", 29);
  ui::DrawTexture(0, 166, 604, 57, ZT_TEX_SCOREBOARD_TEAM_BG);
  ui::Label(30, 174, 900, 34, v.lines[0], 23);
  ui::Label(86, 241, 800, 32, v.lines[1], 22);
  ui::Label(100, 286, 240, 28, v.lines[2], 18);
  // Column titles over the figures, each centred on its column (the card's group is at x 101).
  const BowlerRows b = bowlerRows(v.bowlers.size());
  ui::Label(101 + kStripDivider, kRowsTop - 28, kStripWidth - kStripDivider, 28, "R(B)", 18, vec4(1),
            TextAnchor::UpperCenter);
  static constexpr const char* kBowlerTitles[4] = {"O", "M", "R", "W"};
  for (int k = 0; k < 4; ++k)
    ui::Label(101 + kBowlerFigureAt + kBowlerFigureWidth * float(k), b.top - 28, kBowlerFigureWidth, 28,
              kBowlerTitles[k], 18, vec4(1), TextAnchor::UpperCenter);

  constexpr float kNameRoom = kStripDivider - 18 - 6;
  ui::BeginGroup(101, kRowsTop, 750, kCardFoot - kRowsTop);
  for (int i = 0; i < kRanked; ++i)
    ui::DrawTexture(0, kStripStep * float(i), kStripWidth, 29, ZT_TEX_ENDINNGS_PLAYER_STRIP);
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const float top = kStripStep * float(i);
    const LineUpView::Row& r = v.rows[i];
    ui::Label(18, top, kNameRoom, 29, r.name, ui::FittingFontSize(r.name, 18, kNameRoom), vec4(1),
              TextAnchor::MiddleLeft);
    ui::Label(kStripDivider, top, kStripWidth - kStripDivider, 29, r.figures[0], 18, vec4(1), TextAnchor::MiddleCenter);
  }
  ui::EndGroup();
  ui::BeginGroup(101 + kBowlersAt, b.top, kStripWidth, kCardFoot - b.top);
  for (size_t i = 0; i < v.bowlers.size(); ++i) {
    const float top = b.step * float(i);
    const LineUpView::Row& r = v.bowlers[i];
    ui::DrawTexture(0, top, kStripWidth, b.height, ZT_TEX_ENDINNGS_PLAYER_STRIP);
    ui::Label(18, top, kNameRoom, b.height, r.name, ui::FittingFontSize(r.name, b.fontSize, kNameRoom), vec4(1),
              TextAnchor::MiddleLeft);
    for (size_t k = 0; k < 4; ++k)
      ui::Label(kBowlerFigureAt - kBowlersAt + kBowlerFigureWidth * float(k), top, kBowlerFigureWidth, b.height,
                r.figures[k], b.fontSize, vec4(1), TextAnchor::MiddleCenter);
  }
  ui::EndGroup();
  ui::Label(102, 442, 700, 30, v.lines[3], 20);
  ui::Label(101, 477, 500, 28, v.lines[4], 18);

  if (!ui::Button(872, 551, 71, 71, ZT_BTN_CONTINUE_NORMAL, ZT_BTN_CONTINUE_ACTIVE) && !autoplayDue(v)) return;
  interstitial();
  ui::isBackKeyPressed = false;
  v.autoContinueAt = -1;
  playerSortedBattingTeamList.clear();
  playerSortedBowlingTeamList.clear();
  // The second innings: the record changes sides and opens the opening batsmen's screen.
  if (MatchRecord* record = m.record()) record->SetInningEndVariables();
}

void GameManager::ScoreBoard() {
  LineUpMatch& m = match(*this);
  const InningsFigures f = inningsFigures(m.record(), prefs());
  bool fresh = false;
  LineUpView& v = visit(*this, fresh);
  if (fresh) {
    buildScoreBoard(*this, v, f);
    battingScoreBoard = true;  // a scorecard opens on the batting
  }

  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(329, 23, 301, 31, ZT_TEX_SCOREBOARD_TEXT);
  ui::DrawTexture(56, 87, 848, 429, ZT_TEX_SCOREBOARD_BG_NEW);
  const bool batting = battingScoreBoard;
  ui::DrawTexture(10, 66, 106, 60, IMAGE_TYPE(teamIndex(*this, batting == f.isPlayerBatting)));
  ui::Label(118, 88, 300, 30, batting ? v.lines[0] : v.lines[1], 25, vec4(1), TextAnchor::MiddleLeft);
  if (batting) {
    ui::DrawTexture(765, 95, 118, 20, ZT_TEX_SCOREBOARD_BATTING_TEXT);
    ui::Label(83, 117, 200, 28, "PLAYER", 21);
    ui::Label(685, 117, 100, 28, "RUNS", 21);
    ui::Label(799, 117, 100, 28, "BALLS", 21);
    for (size_t i = 0; i < v.rows.size(); ++i) {
      const LineUpView::Row& r = v.rows[i];
      const float top = kCardRowTop + kCardRowStep * float(i);
      ui::Label(83, top, 330, 29, r.name, 24);
      ui::Label(419, top, 260, 29, r.status, 24);
      ui::Label(714, top, 80, 29, r.figures[0], 24);
      ui::Label(834, top, 60, 29, r.figures[1], 24);
    }
  } else {
    ui::DrawTexture(765, 95, 118, 20, ZT_TEX_SCOREBOARD_BOWLING_TEXT);
    ui::Label(83, 117, 200, 28, "PLAYER", 21);
    ui::Label(481, 117, 40, 28, "O", 21);
    ui::Label(599, 117, 40, 28, "M", 21);
    ui::Label(716, 117, 40, 28, "R", 21);
    ui::Label(829, 117, 40, 28, "W", 21);
    for (size_t i = 0; i < v.bowlers.size(); ++i) {
      const LineUpView::Row& r = v.bowlers[i];
      const float top = kCardRowTop + kCardRowStep * float(i);
      ui::Label(82, top, 380, 29, r.name, 24);
      ui::Label(483, top, 80, 29, r.figures[0], 24);
      ui::Label(601, top, 60, 29, r.figures[1], 24);
      ui::Label(717, top, 60, 29, r.figures[2], 24);
      ui::Label(832, top, 60, 29, r.figures[3], 24);
    }
  }
  ui::Label(95, 476, 300, 30, v.footer[0], 20);
  ui::Label(487, 476, 250, 30, v.footer[1], 20);
  ui::Label(746, 471, 150, 40, v.footer[2], 28);

  if (batting) {
    if (ui::Button(765, 572, 164, 55, ZT_BTN_ACHIEVEMENT_BOWLING_NORMAL, ZT_BTN_ACHIEVEMENT_BOWLING_ACTIVE))
      battingScoreBoard = false;
  } else if (ui::Button(765, 572, 164, 55, ZT_BTN_ACHIEVEMENT_BATTING_NORMAL, ZT_BTN_ACHIEVEMENT_BATTING_ACTIVE)) {
    interstitial();
    battingScoreBoard = true;
  }
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    TempBattingTeam.clear();
    TempBowlingTeam.clear();
    GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
  }
}
