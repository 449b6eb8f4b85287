// The line-up screens: the opening batsmen, the new batsman after a wicket and the bowler of
// the next over. The side that chooses is the player's (taps on the rows, then continue) or
// the computer's (a pick on the first pass, then a delayed screen change).
#include "frontend/LineUpScreens.h"

#include <algorithm>
#include <cmath>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/Teams.h"
#include "gui/ui.h"
#include "frontend/LineUpScreenParts.h"
#include "rules/MatchRecord.h"
#include "rules/MatchSnapshot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace crease;

// ---- Figures and texts shared with the scorecards

InningsFigures inningsFigures(const MatchRecord* record, const Prefs& prefs) {
  const std::string prefix = activeMatchPrefix(prefs);
  InningsFigures f;
  f.isPlayerBatting = prefs.getInt(prefix + "isPlayerBatting") != 0;
  if (record) {
    f.TotalOversToPlay = record->TotalOversToPlay;
    f.NoOfOversDone = record->NoOfOversDone;
    f.goodBallCnt = record->goodBallCnt;
    f.CurrentMatchRuns = record->CurrentMatchRuns;
    f.WicketCount = record->WicketCount;
    f.TotalGameExtras = record->TotalGameExtras;
    f.GroundIndex = record->GroundIndex;
    return f;
  }
  f.TotalOversToPlay = prefs.getInt(prefix + "TotalOversToPlay");
  f.NoOfOversDone = prefs.getInt(prefix + "NoOfOversDone");
  f.goodBallCnt = prefs.getInt(prefix + "goodBallCnt");
  f.CurrentMatchRuns = prefs.getInt(prefix + "CurrentMatchRuns");
  f.WicketCount = prefs.getInt(prefix + "WicketCount");
  f.TotalGameExtras = prefs.getInt(prefix + "TotalGameExtras");
  f.GroundIndex = prefs.getInt(prefix + "GroundIndex");
  return f;
}

std::string perOverText(int runs, int balls) {
  if (balls <= 0 || runs < 0) return "0.0";
  // Tenths of a run per over, rounded half up: runs x 60 / balls, in integers.
  const long long tenths = (2LL * 60 * runs + balls) / (2LL * balls);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string bowlerOversText(const Player_Details& bowler) {
  const long overs = std::lround(bowler.OverCount);
  if (bowler.goodBallsThrown <= 0) return std::to_string(overs);
  return std::to_string(overs) + "." + std::to_string(bowler.goodBallsThrown);
}

bool hasBowled(const Player_Details& bowler) {
  return bowler.BowlerBowlingType != BOWLER_TYPE::NONE &&
         (bowler.OverCount > 0 || bowler.goodBallsThrown > 0 || bowler.BowlerRuns > 0 || bowler.Wickets > 0);
}

std::string_view groundName(int groundIndex) {
  if (groundIndex < 0 || groundIndex >= int(kGrounds.size())) groundIndex = 0;
  return kGrounds[size_t(groundIndex)];
}

// ---- Parts of every line-up screen

namespace lineup {

const std::string kNoText;

namespace {
// No match given: the screens draw the line-ups for review.
class NoLineUpMatch final : public LineUpMatch {
 public:
  MatchRecord* record() override { return nullptr; }
  void setCurrentInGameStateTo(INGAME_STATES) override {}
  void setBatsManDetailsObject() override {}
  void SetBowlerDetailsObject() override {}
  bool autoplay() const override { return GameManager::autoplay; }
};
}  // namespace

LineUpMatch& match(GameManager& gm) {
  if (!gm.lineUpMatch) gm.lineUpMatch = std::make_shared<NoLineUpMatch>();
  lineUpsForReview(gm, *gm.lineUpMatch);
  return *gm.lineUpMatch;
}

std::vector<Player_Details>& side(GameManager& gm, bool playerSide) {
  return playerSide ? gm.PlayerTeam : gm.OpponentTeam;
}

LineUpView& visit(GameManager& gm, bool& fresh) {
  if (!gm.lineUpView) gm.lineUpView = std::make_shared<LineUpView>();
  LineUpView& v = *gm.lineUpView;
  fresh = v.visit != GameStateHandler::stateChanges;
  if (fresh) {
    v.visit = GameStateHandler::stateChanges;
    v.rows.clear();
    v.bowlers.clear();
    v.autoContinueAt = -1;
  }
  return v;
}

void lineUpsForReview(GameManager& gm, LineUpMatch& m) {
  if (m.record()) return;
  for (bool player : {true, false}) {
    std::vector<Player_Details>& team = side(gm, player);
    if (!team.empty()) continue;
    log::info("line-up: no %s line-up outside a match; showing the side's roster", player ? "player's" : "opponent's");
    team = GetTeamInfo(teamIndex(gm, player));
  }
}

int teamIndex(const GameManager& gm, bool playerSide) {
  const int i = playerSide ? gm.playerTeamIndex : gm.opponentTeamIndex;
  return std::clamp(i, 0, int(kTeams.size()) - 1);
}


void footerTexts(LineUpView& v, const InningsFigures& f) {
  v.footer[0] = "EXTRAS : " + std::to_string(f.TotalGameExtras);
  v.footer[1] = "OVERS : " + std::to_string(f.NoOfOversDone) + "." + std::to_string(f.goodBallCnt);
  v.footer[2] = "RUNS : " + std::to_string(f.CurrentMatchRuns);
}

void pickAfterAutoplayPause(LineUpView& v) {
  v.autoContinueAt = Engine::get().time.time() + kAutoplayPause;
}

bool autoplayDue(const LineUpView& v) {
  return v.autoContinueAt >= 0 && Engine::get().time.time() >= v.autoContinueAt;
}

int pickAmong(const std::vector<int>& ids) {
  return ids[size_t(Engine::get().random.range(0, int(ids.size())))];
}

}  // namespace lineup

using namespace lineup;

namespace {

// The choosing side's card: background, flag, name from the strip, header, footer.
void drawCard(const LineUpView& v, int team, IMAGE_TYPE header) {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(56, 87, 848, 429, ZT_TEX_SCOREBOARD_BG);
  ui::DrawTexture(2, 12, 88, 67, IMAGE_TYPE(team));
  ui::BeginGroup(97, 37, 214, 24);
  ui::DrawTexture(0, -24.0f * float(team), 214, 192, ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN);
  ui::EndGroup();
  ui::DrawTexture(415, 40, 128, 16, header);
  ui::Label(99, 474, 280, 32, v.footer[0], 25);
  ui::Label(402, 474, 280, 32, v.footer[1], 25);
  ui::Label(712, 474, 180, 32, v.footer[2], 25);
}

bool continuePressed() { return ui::Button(872, 551, 71, 71, ZT_BTN_CONTINUE_NORMAL, ZT_BTN_CONTINUE_ACTIVE); }

float rowTop(const GameManager& gm, size_t row) { return float(gm.y) + 30.0f * float(row); }

// One row: its art, the highlight on it, and the cover when it can not be chosen.
void drawRow(float top, IMAGE_TYPE lines, IMAGE_TYPE highlight, bool unavailable) {
  ui::DrawTexture(68, top, 817, 29, lines);
  if (highlight != IMAGE_TYPE(-1)) ui::DrawTexture(70, top + 1, 812, 27, highlight);
  if (unavailable) ui::DrawTexture(69, top - 1, 815, 31, ZT_TEX_SCOREBOARD_PLAYER_NOT_AVAILABLE);
}

constexpr IMAGE_TYPE kNoHighlight = IMAGE_TYPE(-1);

// The invisible hot area over a row.
bool rowTapped(float top) { return ui::Button(68, top, 817, 29, kNoText, GUIStyle::none()); }

void batsmanTitles() {
  ui::Label(275, 88, 200, 40, "BATSMAN", 30);
  ui::Label(659, 88, 110, 40, "RUNS", 30);
  ui::Label(774, 88, 110, 40, "BALLS", 30);
}

// The batting side's rows, as the visit finds them.
void buildBattingRows(LineUpView& v, const std::vector<Player_Details>& team, bool opening) {
  const size_t n = std::min(team.size(), size_t(LineUpView::kRows));
  v.rows.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Player_Details& p = team[i];
    LineUpView::Row& r = v.rows[i];
    r.id = int(i);
    r.name = p.Name + " (" + p.BatsmanTypeLabel + ")";
    r.unavailable = !opening && !p.isAvailable;
    r.status = !r.unavailable ? std::string() : p.isOut ? p.outStatus : std::string("Not out");
    r.figures[0] = opening ? "0" : std::to_string(p.BatsmanRuns);
    r.figures[1] = opening ? "0" : std::to_string(p.BallsPlayed);
  }
}

// The bowlers of the side, in roster order.
void buildBowlerRows(LineUpView& v, const std::vector<Player_Details>& team) {
  v.rows.clear();
  for (size_t i = 0; i < team.size() && v.rows.size() < size_t(LineUpView::kRows); ++i) {
    const Player_Details& p = team[i];
    if (p.BowlerBowlingType == BOWLER_TYPE::NONE) continue;
    LineUpView::Row& r = v.rows.emplace_back();
    r.id = int(i);
    r.name = p.Name + "  (" + p.BowlerBowlingTypeLabel + ")";
    r.unavailable = !p.isBowlerAvailable;
    r.figures[0] = std::to_string(std::lround(p.OverCount));
    r.figures[1] = std::to_string(p.Maidens);
    r.figures[2] = std::to_string(p.BowlerRuns);
    r.figures[3] = std::to_string(p.Wickets);
  }
}

bool available(const std::vector<Player_Details>& team, int id) {
  return id >= 0 && size_t(id) < team.size() && team[size_t(id)].isAvailable;
}

// A line-up screen's pass: the match, the innings as it stands and the visit's view, its rows
// made by `build` (from the innings' figures) with the footer on the visit's first pass.
struct ScreenPass {
  LineUpMatch& m;
  const InningsFigures f;
  LineUpView& v;
};

template <class Build>
ScreenPass openScreen(GameManager& gm, Build&& build) {
  ui::isBackKeyPressed = false;
  LineUpMatch& m = match(gm);
  const InningsFigures f = inningsFigures(m.record(), prefs());
  bool fresh = false;
  LineUpView& v = visit(gm, fresh);
  if (fresh) {
    build(v, f);
    footerTexts(v, f);
  }
  return {m, f, v};
}

}  // namespace

// ---- The opening batsmen

void GameManager::StartBatsmanSelectScreen() {
  const ScreenPass pass = openScreen(
      *this, [&](LineUpView& v, const InningsFigures& f) { buildBattingRows(v, side(*this, f.isPlayerBatting), true); });
  LineUpMatch& m = pass.m;
  const InningsFigures& f = pass.f;
  LineUpView& v = pass.v;
  std::vector<Player_Details>& team = side(*this, f.isPlayerBatting);
  const bool playerPicks = f.isPlayerBatting;
  if (selectBatsman) {
    selectBatsman = false;
    selectOpener = true;  // the player's first tap names the striker
    BatsManIndex = 0;
    RunnerIndex = 1;
    if (team.size() < 2) log::warn("line-up: %zu players to open the batting", team.size());
    if (!playerPicks) {
      if (m.record()) m.setBatsManDetailsObject();
      setGameStateAfter(INGAME, kOpenersDelay);
    } else if (m.autoplay()) {
      pickAfterAutoplayPause(v);
    }
  }

  drawCard(v, teamIndex(*this, f.isPlayerBatting), ZT_TEX_SCOREBOARD_BATTING_TEXT_BATTINGSCREEN);
  batsmanTitles();
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const LineUpView::Row& r = v.rows[i];
    const float top = rowTop(*this, i);
    const bool striker = r.id == BatsManIndex, runner = r.id == RunnerIndex;
    if (striker) BatsMan_Selected_plate_y = int(top);
    if (runner) Runner_Selected_plate_y = int(top);
    drawRow(top, ZT_TEX_SCOREBOARD_BATTING_LINES,
            striker  ? ZT_TEX_SCOREBOARD_PLAYER_SELECTED
            : runner ? ZT_TEX_SCOREBOARD_PLAYER_NONSTRIKER_SELECTED
                     : kNoHighlight,
            false);
    ui::Label(84, top + 1, 420, 29, r.name, 24);
    if (striker) ui::Label(530, top + 3, 115, 26, "STRIKER", 21, vec4(1), TextAnchor::UpperCenter);
    if (runner) ui::Label(512, top + 3, 150, 26, "NON STRIKER", 21, vec4(1), TextAnchor::UpperCenter);
    ui::Label(707, top + 1, 80, 29, r.figures[0], 24);
    ui::Label(821, top + 1, 60, 29, r.figures[1], 24);
    if (!playerPicks || !rowTapped(top) || !available(team, r.id)) continue;
    // Taps alternate: the striker, then the non-striker, then the striker again.
    if (selectOpener && r.id != RunnerIndex) {
      BatsManIndex = r.id;
      selectOpener = false;
    } else if (!selectOpener && r.id != BatsManIndex) {
      RunnerIndex = r.id;
      selectOpener = true;
    }
  }

  if (!continuePressed() && !(playerPicks && autoplayDue(v))) return;
  if (!playerPicks) {
    // The computer's pick is made: move on now as its delayed change would.
    StopAllCoroutines();
    StateDelayDue(INGAME);
    return;
  }
  selectBatsman = true;
  if (m.record()) m.setBatsManDetailsObject();
  StopAllCoroutines();
  if (m.record()) m.setCurrentInGameStateTo(INGAME_STATES::BATSMAN_ENTERING_GROUND);
  GameStateHandler::SetCurrent_State_TO(INGAME);
}

// ---- The new batsman

void GameManager::BatsmanSelectScreen() {
  const ScreenPass pass = openScreen(
      *this, [&](LineUpView& v, const InningsFigures& f) { buildBattingRows(v, side(*this, f.isPlayerBatting), false); });
  LineUpMatch& m = pass.m;
  const InningsFigures& f = pass.f;
  LineUpView& v = pass.v;
  std::vector<Player_Details>& team = side(*this, f.isPlayerBatting);
  const bool playerPicks = f.isPlayerBatting;
  // After a wicket on the over's last ball the next over's bowler is chosen before play.
  const GAME_STATE next = OverChange ? BOWLER_SELECT_SCREEN : INGAME;
  if (selectBatsman) {
    selectBatsman = false;
    Player_Available.clear();
    for (size_t i = 0; i < team.size(); ++i)
      if (team[i].isAvailable) Player_Available.push_back(int(i));
    if (Player_Available.empty()) {
      // Nobody can come in: the innings is over whatever the wickets say, never a new
      // delivery with the dismissed batsman still at the crease.
      log::warn("line-up: no batsman left to come in");
      StopAllCoroutines();
      if (MatchRecord* rec = m.record()) rec->noBatsmanLeftToComeIn();
      return;
    }
    BatsManIndex = playerPicks && !m.autoplay() ? Player_Available.front() : pickAmong(Player_Available);
    if (!playerPicks) {
      if (m.record()) m.setBatsManDetailsObject();
      setGameStateAfter(next, kPickDelay);
    }
    // --autoplay presses continue a moment in, as a brisk player does on either side's pick.
    if (m.autoplay()) pickAfterAutoplayPause(v);
  }

  drawCard(v, teamIndex(*this, f.isPlayerBatting), ZT_TEX_SCOREBOARD_BATTING_TEXT_BATTINGSCREEN);
  batsmanTitles();
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const LineUpView::Row& r = v.rows[i];
    const float top = rowTop(*this, i);
    const bool chosen = r.id == BatsManIndex && !r.unavailable;
    if (chosen) BatsMan_Selected_plate_y = int(top);
    drawRow(top, ZT_TEX_SCOREBOARD_BATTING_LINES, chosen ? ZT_TEX_SCOREBOARD_PLAYER_SELECTED : kNoHighlight,
            r.unavailable);
    ui::Label(99, top + 4, 320, 26, r.name, 18);
    if (r.unavailable) ui::Label(425, top + 4, 250, 26, r.status, 18);
    ui::Label(707, top + 4, 80, 26, r.figures[0], 18);
    ui::Label(812, top + 4, 60, 26, r.figures[1], 18);
    if (playerPicks && rowTapped(top) && available(team, r.id)) BatsManIndex = r.id;
  }

  if (!continuePressed() && !autoplayDue(v)) return;
  if (!playerPicks) {
    StopAllCoroutines();
    StateDelayDue(next);
    return;
  }
  selectBatsman = true;
  if (m.record() && available(team, BatsManIndex)) m.setBatsManDetailsObject();
  StopAllCoroutines();
  if (m.record()) m.setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
  GameStateHandler::SetCurrent_State_TO(next);
}

// ---- The bowler of the next over

void GameManager::BowlerSelectScreen() {
  // The bowling side picks: the player's when the computer bats.
  const ScreenPass pass =
      openScreen(*this, [&](LineUpView& v, const InningsFigures& f) { buildBowlerRows(v, side(*this, !f.isPlayerBatting)); });
  LineUpMatch& m = pass.m;
  LineUpView& v = pass.v;
  const bool playerPicks = !pass.f.isPlayerBatting;
  std::vector<Player_Details>& team = side(*this, playerPicks);
  if (selectBowler) {
    selectBowler = false;
    Player_Available.clear();
    for (const LineUpView::Row& r : v.rows)
      if (!r.unavailable) Player_Available.push_back(r.id);
    if (Player_Available.empty()) {
      // The rosters give every side enough bowlers for an innings at the limit; a line-up
      // that does not still gets its over bowled, by whoever bowls.
      log::warn("line-up: no bowler is free to bowl; any bowler may");
      for (const LineUpView::Row& r : v.rows) Player_Available.push_back(r.id);
      if (Player_Available.empty())
        for (size_t i = 0; i < team.size(); ++i) Player_Available.push_back(int(i));
    }
    if (!Player_Available.empty())
      BowlerIndex = playerPicks && !m.autoplay() ? Player_Available.front() : pickAmong(Player_Available);
    if (!playerPicks) {
      if (m.record() && !Player_Available.empty()) m.SetBowlerDetailsObject();
      setGameStateAfter(INGAME, kPickDelay);
    }
    if (m.autoplay()) pickAfterAutoplayPause(v);
  }

  drawCard(v, teamIndex(*this, playerPicks), ZT_TEX_SCOREBOARD_BOWLING_TEXT_BOWLERSCREEN);
  if (playerPicks) ui::Label(85, 91, 250, 30, "SELECT BOWLER", 20);
  ui::Label(454, 91, 100, 30, "OVERS", 20);
  ui::Label(558, 91, 120, 30, "MAIDENS", 20);
  ui::Label(690, 91, 100, 30, "RUNS", 20);
  ui::Label(796, 91, 100, 30, "WICKET", 20);
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const LineUpView::Row& r = v.rows[i];
    const float top = rowTop(*this, i);
    const bool chosen = r.id == BowlerIndex;
    if (chosen) Bowler_Selected_plate_y = int(top);
    drawRow(top, ZT_TEX_SCOREBOARD_BOWLING_LINES, chosen ? ZT_TEX_SCOREBOARD_PLAYER_SELECTED : kNoHighlight,
            r.unavailable);
    ui::Label(84, top + 1, 370, 29, r.name, 24);
    ui::Label(478, top + 1, 60, 29, r.figures[0], 24);
    ui::Label(594, top + 1, 60, 29, r.figures[1], 24);
    ui::Label(709, top + 1, 60, 29, r.figures[2], 24);
    ui::Label(823, top + 1, 60, 29, r.figures[3], 24);
    // A bowler is chosen while he is free to bowl (the visit's cover says who is not).
    if (playerPicks && rowTapped(top) && !r.unavailable) BowlerIndex = r.id;
  }

  if (!continuePressed() && !autoplayDue(v)) return;
  if (!playerPicks) {
    StopAllCoroutines();
    StateDelayDue(INGAME);
    return;
  }
  selectBowler = true;
  if (m.record()) m.SetBowlerDetailsObject();
  StopAllCoroutines();
  GameStateHandler::SetCurrent_State_TO(INGAME);
  if (m.record()) m.setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
}
