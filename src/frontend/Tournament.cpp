// The tournament's standing: groups and fixtures, the opponent of each round, the points
// table, the jumps to the semi-final and the progression after a match. The screens are in
// TournamentScreens.cpp.
#include "frontend/Tournament.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/Store.h"
#include "frontend/Teams.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

namespace {
// Cells can only grow by a few points in three matches; anything past this is a bad save.
constexpr int kMaxCell = 99;
// Three group wins at most, or the walkover's three, then a semi-final win.
constexpr int kMaxWins = 5;

// Row and column both stay below 4, so two bare digits cannot be misread: row 1, column 3 is
// "GroupTable13". The keys name cells in storage, so a change of format loses a saved table.
std::string cellKey(int r, int c) { return "GroupTable" + std::to_string(r) + std::to_string(c); }
// The runs and balls behind a position's net run rate, as the cells: row digit, column digit.
std::string rateKey(int r, int c) { return "GroupRunRate" + std::to_string(r) + std::to_string(c); }
// Two group matches' runs and balls fit well inside these; past them a save was edited.
constexpr int kMaxRuns = 9999, kMaxBalls = 999;

// A name in neither list also lands in Group_B, where groupPosition then gives -1. The callers
// pass names taken from kTeams, which are all in one of the two groups.
const std::array<std::string_view, 4>& groupOf(std::string_view team) {
  return groupPosition(Group_A, team) >= 0 ? Group_A : Group_B;
}
}  // namespace

// Exact, case-sensitive match. The -1 for a stranger must not be used as an index;
// setGroupTablePoints clamps positions for that reason.
int groupPosition(const std::array<std::string_view, 4>& group, std::string_view team) {
  for (size_t i = 0; i < group.size(); ++i)
    if (group[i] == team) return int(i);
  return -1;
}

NetRunRate netRunRate(const std::array<int, 4>& r) {
  const int64_t rf = r[RUNS_FOR], bf = r[BALLS_FACED], ra = r[RUNS_AGAINST], ba = r[BALLS_BOWLED];
  // Runs an over: six times runs a ball.
  if (bf > 0 && ba > 0) return {6 * (rf * ba - ra * bf), bf * ba};
  // With balls counted on one side only, the other rate is taken as zero, which also keeps the
  // denominator above zero. A team that has only bowled gets a negative rate.
  if (bf > 0) return {6 * rf, bf};
  if (ba > 0) return {-6 * ra, ba};
  return {};
}

// Cross-multiplying keeps the order only because both denominators are positive. With the cells
// held to kMaxRuns and kMaxBalls the products stay near 6e13, well inside 64 bits.
int compareNetRunRate(const NetRunRate& a, const NetRunRate& b) {
  const int64_t l = a.num * b.den, r = b.num * a.den;
  return l < r ? -1 : l > r ? 1 : 0;
}

std::string netRunRateText(const std::array<int, 4>& rates) {
  const NetRunRate n = netRunRate(rates);
  const int64_t a = n.num < 0 ? -n.num : n.num;
  // Adding half a denominator before the integer division does the rounding, and working on the
  // absolute value makes it symmetric. For 2160/1296: (2000 * 2160 + 1296) / 2592 = 1667, shown as
  // "+1.667".
  const int64_t thousandths = (2000 * a + n.den) / (2 * n.den);  // half away from zero
  // Tested after rounding, so a tiny negative rate shows as "0.000" and not "-0.000".
  if (thousandths == 0) return "0.000";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%lld.%03lld", n.num < 0 ? '-' : '+', static_cast<long long>(thousandths / 1000),
                static_cast<long long>(thousandths % 1000));
  return buf;
}

// The result maps place to group position: order[0] is the leader's position, not the place of
// position 0. Both arguments are indexed by group position and must describe the same group.
std::array<int, 4> standingOrder(const GroupCells& table, const GroupCells& rates) {
  std::array<int, 4> order{0, 1, 2, 3};
  // The sort has to be stable, since the comparison calls a full tie equal and the group's own
  // order must then survive.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int pa = table[size_t(a)][POINTS], pb = table[size_t(b)][POINTS];
    if (pa != pb) return pa > pb;
    return compareNetRunRate(netRunRate(rates[size_t(a)]), netRunRate(rates[size_t(b)])) > 0;
  });
  return order;
}

// Adds to the cells, so the figures build up over the rounds. Draw 30 with 30 balls: par is 35,
// base 35 + 8 - 5 = 38, margin 3 + 7 = 10, so a winner gets 38 for and 28 against, and a loser the
// reverse.
void addMadeUpRunRate(std::array<int, 4>& rates, bool won, int draw, int balls) {
  // A match with no balls counted leaves the rates alone, as setGroupTablePoints does for the two
  // sides that played.
  if (balls <= 0) return;
  const int d = std::clamp(draw, 0, 99);
  const int par = balls * 7 / 6;
  // The margin is capped at base so that the losing total cannot fall below zero in a very short
  // innings.
  const int base = std::max(par + d % 11 - 5, 0), margin = std::min(3 + d * 7 % 29, base);
  rates[RUNS_FOR] += won ? base : base - margin;
  rates[RUNS_AGAINST] += won ? base - margin : base;
  rates[BALLS_FACED] += balls;
  rates[BALLS_BOWLED] += balls;
}

int teamIndexOf(std::string_view name) {
  for (size_t i = 0; i < kTeams.size(); ++i)
    if (kTeams[i].name == name) return int(i);
  return -1;
}

namespace {
// A draw supplied by the GameManager takes precedence over the random generator and is clamped to
// 0..99. Each call asks afresh, so the number and order of calls decide which draw serves which
// choice.
int draw100() {
  GameManager* gm = GameManager::SharedInstance();
  if (gm) {
    if (const std::optional<int> d = gm->tournamentDraw()) return std::clamp(*d, 0, 99);
  }
  return Engine::get().random.range(0, 100);
}

// A drawn knockout opponent is a group position or -1 (not drawn yet); anything else is
// a bad save, drawn again.
int knockoutKey(const char* key) {
  // A key that was never written reads as -1, the same as one that was reset. A bad value is
  // overwritten with -1, so the next read finds a plain undrawn opponent and does not log again.
  const int v = prefs().getInt(key, -1);
  if (v >= -1 && v <= 3) return v;
  log::warn("\"%s\" held %d, not a group position; drawn again", key, v);
  prefs().setInt(key, -1);
  return -1;
}

// The standing as stored may have been edited by hand: numbers the screens cannot show or
// the rounds cannot use are brought back in range, with a line in the log. A bad round is
// handled where the rounds are read.
void checkStanding(GameManager& gm) {
  // Each repair goes to both the cell in memory and its stored key; otherwise the bad number would
  // return at the next load.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      int& cell = gm.GroupTable[size_t(r)][size_t(c)];
      if (cell >= 0 && cell <= kMaxCell) continue;
      const int fixed = std::clamp(cell, 0, kMaxCell);
      log::warn("points table cell %d,%d held %d; set to %d", r, c, cell, fixed);
      cell = fixed;
      prefs().setInt(cellKey(r, c), fixed);
    }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      int& cell = gm.GroupRunRate[size_t(r)][size_t(c)];
      // Runs and balls have different ceilings, so the limit is chosen by column. These bounds are
      // also what keeps the products in compareNetRunRate small.
      const int most = c == RUNS_FOR || c == RUNS_AGAINST ? kMaxRuns : kMaxBalls;
      if (cell >= 0 && cell <= most) continue;
      const int fixed = std::clamp(cell, 0, most);
      log::warn("points table run rate figure %d,%d held %d; set to %d", r, c, cell, fixed);
      cell = fixed;
      prefs().setInt(rateKey(r, c), fixed);
    }
  // The win count is checked in storage, because updateTournamentWinCount and the qualifying test
  // in TournamentMatchDecided read it from there.
  const int wins = prefs().getInt("playerTournamentWinCount");
  if (wins < 0 || wins > kMaxWins) {
    const int fixed = std::clamp(wins, 0, kMaxWins);
    log::warn("\"playerTournamentWinCount\" held %d; set to %d", wins, fixed);
    prefs().setInt("playerTournamentWinCount", fixed);
    gm.playerTournamentWinCount = fixed;
  }
  // Only the member is repaired here; setTournamentParameters writes it to storage just after its
  // call. The check must come before the index is used on kTeams.
  if (gm.TournamentplayerTeamIndex < 0 || gm.TournamentplayerTeamIndex >= int(kTeams.size())) {
    log::warn("tournament team index %d is not a side; using 0", gm.TournamentplayerTeamIndex);
    gm.TournamentplayerTeamIndex = 0;
  }
}

bool roundValid(int r) { return r >= KNOCK_OUT_ROUND1 && r <= FINAL; }
}  // namespace

// Derives everything about the coming match from the stored round and the chosen side. Call it
// after any change to the round, the win count or the side; it overwrites the group positions of
// the match before.
void GameManager::setTournamentParameters() {
  Prefs& p = prefs();
  checkStanding(*this);
  // The round must be loaded before GetTournamentOpponentTeam runs, because that method reads the
  // member and not the stored value.
  playerTournamentRoundIndex = p.getInt("playerTournamentRoundIndex");
  playerTournamentWinCount = p.getInt("playerTournamentWinCount");
  p.setInt("TournamentplayerTeamIndex", TournamentplayerTeamIndex);
  const std::string_view name = kTeams[size_t(TournamentplayerTeamIndex)].name;
  isPlayerInGroupA = groupPosition(Group_A, name) >= 0;
  // The stored flag is the reverse of the member: 0 means group A and 1 means group B.
  p.setInt("isPlayerInGroupA", isPlayerInGroupA ? 0 : 1);
  playerTeamGroupIndex = groupPosition(groupOf(name), name);
  // This call also sets TourGroundIndex, so it has to come before the ground is stored.
  TournamentOppenentTeamIndex = GetTournamentOpponentTeam(std::string(name));
  p.setInt(DataPrefix + "GroundIndex", TourGroundIndex);
  p.setInt("TournamentOppenentTeamIndex", TournamentOppenentTeamIndex);
}

// Returns a team index, but has side effects too: it sets the ground, in a group round it sets the
// three other group positions, and in a knockout round it draws and stores an opponent if there is
// none yet.
int GameManager::GetTournamentOpponentTeam(const std::string& Player) {
  Prefs& p = prefs();
  const int r = playerTournamentRoundIndex;
  TourGroundIndex = 0;
  if (r >= KNOCK_OUT_ROUND1 && r <= KNOCK_OUT_ROUND3) {
    const auto fixture = std::find_if(Matches.begin(), Matches.end(), [&](const Fixture& f) { return f.team == Player; });
    if (fixture == Matches.end()) {
      log::warn("\"%s\" has no fixtures; playing %s", Player.c_str(), std::string(kTeams[0].name).c_str());
      return 0;
    }
    const auto entries = splitHash(fixture->matches);
    const auto& group = groupOf(Player);
    // The two members not in this round's match, in fixture order after it.
    constexpr int others[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    // The round number indexes the fixture entries directly. INDIA in round 1 meets SRI LANKA
    // (position 3); others[1] is {2, 0}, which leaves PAKISTAN (1) and SOUTH AFRICA (2).
    opponentTeamGroupindex = groupPosition(group, entries[size_t(r)]);
    otherGroupTeam_1 = groupPosition(group, entries[size_t(others[r][0])]);
    otherGroupTeam_2 = groupPosition(group, entries[size_t(others[r][1])]);
    // Both knockout draws are cleared during the group stage, so the semi-final cannot inherit an
    // opponent from an earlier tournament.
    p.setInt("SemiFinalTeamIndex", -1);
    p.setInt("FinalTeamIndex", -1);
    return teamIndexOf(entries[size_t(r)]);
  }
  // Knockout opponents come from the group the player is not in, so the stored positions index
  // that list.
  const auto& otherGroup = groupPosition(Group_A, Player) >= 0 ? Group_B : Group_A;
  if (r == SEMI_FINAL) {
    // The opponent is drawn once and stored, so coming back to the screen shows the same side. The
    // first draw picks a half of the group, and a second one inside the select method picks the
    // side.
    if (knockoutKey("SemiFinalTeamIndex") == -1) {
      if (draw100() <= 50) selectFromPart1();
      else selectFromPart2();
    }
    return teamIndexOf(otherGroup[size_t(knockoutKey("SemiFinalTeamIndex"))]);
  }
  if (r == FINAL) {
    if (knockoutKey("FinalTeamIndex") == -1) {
      // The finalist comes from the half that did not supply the semi-final opponent, so the
      // player cannot meet the same side twice: after position 1, the final is against 2 or 3. An
      // undrawn semi-final (-1) counts as the lower half.
      if (knockoutKey("SemiFinalTeamIndex") < 2) selectFromFinalPart2();
      else SelectFromFinalPart1();
    }
    return teamIndexOf(otherGroup[size_t(knockoutKey("FinalTeamIndex"))]);
  }
  // A round no tournament has: start again, and play the first group match rather than
  // whichever side happens to be first in the list.
  log::warn("tournament round %d does not exist; the tournament starts again", r);
  // The reset sets the round member to 0, so the call below takes the group branch and the
  // recursion ends after one step.
  resetTournament();
  return GetTournamentOpponentTeam(Player);
}

// A draw of 50 gives the first of the pair and 51 the second. The other three select methods split
// at the same point.
void GameManager::selectFromPart1() { prefs().setInt("SemiFinalTeamIndex", draw100() > 50 ? 1 : 0); }
void GameManager::selectFromPart2() { prefs().setInt("SemiFinalTeamIndex", draw100() > 50 ? 3 : 2); }
void GameManager::SelectFromFinalPart1() { prefs().setInt("FinalTeamIndex", draw100() > 50 ? 1 : 0); }
void GameManager::selectFromFinalPart2() { prefs().setInt("FinalTeamIndex", draw100() > 50 ? 3 : 2); }

// Puts storage and members back to the first round together. The member TournamentplayerTeamIndex
// is left as it is, although its stored copy becomes 0; SelectTeamTour relies on this to keep the
// side just chosen.
void GameManager::resetTournament() {
  Prefs& p = prefs();
  p.setInt("TournamentplayerTeamIndex", 0);
  p.setInt("ShowTournamentTeamSelectScreen", 0);
  p.setInt("playerTournamentRoundIndex", 0);
  p.setInt("SemiFinalTeamIndex", -1);
  p.setInt("FinalTeamIndex", -1);
  p.setInt("playerTournamentWinCount", 0);
  playerTournamentRoundIndex = 0;
  playerTournamentWinCount = 0;
  ResetGroupsPointTable();
}

// Three wins stand for a full group stage. The power-up stays owned here and is locked when
// Tour_Teams_Match starts the match. The caller must run setTournamentParameters afterwards to get
// the semi-final opponent.
void GameManager::setJumpToSemiFinal_From_Menu() {
  playerTournamentWinCount = 3;
  playerTournamentRoundIndex = SEMI_FINAL;
  prefs().setInt("playerTournamentWinCount", 3);
  prefs().setInt("playerTournamentRoundIndex", SEMI_FINAL);
}

void GameManager::setJumpToSemiFinal_from_MatchEnd() {
  prefs().setInt("ShowTournamentTeamSelectScreen", 1);
  playerTournamentWinCount = 3;
  // One round short of the semi-final on purpose: TournamentMatchDecided goes on to treat it as a
  // finished third round with three wins, and its own step forward lands on SEMI_FINAL.
  playerTournamentRoundIndex = KNOCK_OUT_ROUND3;
  prefs().setInt("playerTournamentWinCount", 3);
  prefs().setInt("playerTournamentRoundIndex", KNOCK_OUT_ROUND3);
  if (Store* s = Store::SharedInstance()) s->Lock(JUMP_TO_SEMIFINAL);
}

void GameManager::updateTournamentRoundIndex() {
  // Counts on from the stored round, not from the member, so the two agree afterwards even if they
  // had drifted apart.
  playerTournamentRoundIndex = prefs().getInt("playerTournamentRoundIndex") + 1;
  prefs().setInt("playerTournamentRoundIndex", playerTournamentRoundIndex);
}

void GameManager::updateTournamentWinCount() {
  playerTournamentWinCount = prefs().getInt("playerTournamentWinCount") + 1;
  prefs().setInt("playerTournamentWinCount", playerTournamentWinCount);
}

// Needs the group positions of the match just played, so it must run before
// setTournamentParameters replaces them with those of the next round.
void GameManager::setGroupTablePoints() {
  auto row = [this](int pos) -> std::array<int, 4>& { return GroupTable[size_t(std::clamp(pos, 0, 3))]; };
  std::array<int, 4>& P = row(playerTeamGroupIndex);
  std::array<int, 4>& O = row(opponentTeamGroupindex);
  if (isMatchDraw) {
    P[TIED] += 1, O[TIED] += 1, P[POINTS] += 1, O[POINTS] += 1;
  } else if (isPlayerTeamWin) {
    P[WIN] += 1, P[POINTS] += 2, O[LOST] += 1;
  } else {
    P[LOST] += 1, O[WIN] += 1, O[POINTS] += 2;
  }
  // The match's runs and balls for both sides' net run rates: the first innings made one
  // short of the target.
  auto rates = [this](int pos) -> std::array<int, 4>& { return GroupRunRate[size_t(std::clamp(pos, 0, 3))]; };
  // Without balls in the first innings there is no rate to record, though the points above still
  // count.
  if (firstInningsBalls > 0) {
    // A target of 51 means the first innings made 50. If the player chased it with 51 off 20 balls
    // after 50 off 30, the player's row gains 51, 20, 50 and 30, and the opponent's gains 50, 30,
    // 51 and 20.
    const int first = std::max(TargetRuns - 1, 0), chase = CurrentMatchRuns;
    const bool playerChased = isPlayerBatting;
    std::array<int, 4>& PR = rates(playerTeamGroupIndex);
    std::array<int, 4>& OR = rates(opponentTeamGroupindex);
    PR[RUNS_FOR] += playerChased ? chase : first, PR[BALLS_FACED] += playerChased ? chaseBalls : firstInningsBalls;
    PR[RUNS_AGAINST] += playerChased ? first : chase, PR[BALLS_BOWLED] += playerChased ? firstInningsBalls : chaseBalls;
    OR[RUNS_FOR] += playerChased ? first : chase, OR[BALLS_FACED] += playerChased ? firstInningsBalls : chaseBalls;
    OR[RUNS_AGAINST] += playerChased ? chase : first, OR[BALLS_BOWLED] += playerChased ? chaseBalls : firstInningsBalls;
  }
  // The rivals' made-up results: a win only while the player leads by two points or more.
  for (int x : {otherGroupTeam_1, otherGroupTeam_2}) {
    std::array<int, 4>& X = row(x);
    const int d = draw100();
    // The player's points already include this match. With the player on 2 and a rival on 0, a
    // draw of 45 is a win for the rival; with both on 2 it is a loss. A made-up win can therefore
    // bring a rival level with the player but not ahead.
    const bool won = d < 60 && P[POINTS] >= X[POINTS] + 2;
    if (won) X[WIN] += 1, X[POINTS] += 2;
    else X[LOST] += 1;
    addMadeUpRunRate(rates(x), won, d, firstInningsBalls);
  }
  saveGroupTable();
}

void GameManager::ResetGroupsPointTable() {
  for (auto& r : GroupTable) r.fill(0);
  for (auto& r : GroupRunRate) r.fill(0);
}

void GameManager::saveGroupTable() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      prefs().setInt(cellKey(r, c), GroupTable[size_t(r)][size_t(c)]);
      prefs().setInt(rateKey(r, c), GroupRunRate[size_t(r)][size_t(c)]);
    }
}

// The cells are loaded first and checked afterwards, so that checkStanding corrects what was
// really stored. A missing key goes through the same check.
void GameManager::getGroupTableData() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      GroupTable[size_t(r)][size_t(c)] = prefs().getInt(cellKey(r, c));
      GroupRunRate[size_t(r)][size_t(c)] = prefs().getInt(rateKey(r, c));
    }
  checkStanding(*this);
}

void GameManager::EnterTournament() {
  Prefs& p = prefs();
  isPlayingTournament = true;
  checkStanding(*this);
  // The round is checked before the flag below is read, because the reset clears that flag and so
  // sends the player to the team choice.
  if (const int r = p.getInt("playerTournamentRoundIndex"); !roundValid(r)) {
    log::warn("tournament round %d does not exist; the tournament starts again", r);
    resetTournament();
  }
  // Tour_Teams_Match sets this flag when a match starts, so it tells a tournament under way from
  // one with no side chosen.
  if (p.getInt("ShowTournamentTeamSelectScreen") != 0) {
    // A finalist keeps the final: the walkover only ever moves a player forward.
    if (Store::SharedInstance() && Store::SharedInstance()->isUnLock(JUMP_TO_SEMIFINAL) &&
        p.getInt("playerTournamentRoundIndex") < SEMI_FINAL)
      setJumpToSemiFinal_From_Menu();
    // Comes after the possible jump, so the opponent and the choice of screen below follow the new
    // round.
    setTournamentParameters();
    Tournament_PopUp_Flag = true;
    GameStateHandler::SetCurrent_State_TO(playerTournamentRoundIndex < SEMI_FINAL ? GROUP_POINTS_TABLE
                                                                                   : TOUR_TEAMS_MATCH);
  } else {
    Tournament_PopUp_Flag = false;
    GameStateHandler::SetCurrent_State_TO(SELECT_TEAM_TOUR);
  }
}

// Settles the standing as soon as the result is known and leaves only the next step in
// tournamentNext, which TournamentProgression carries out later. It must run once per match, since
// it adds points and moves the round on.
void GameManager::TournamentMatchDecided() {
  tournamentNext = TournamentNext::NONE;
  // Taken before anything changes, so the result screen's round and the snapshot describe the
  // match as it was played, not the one that follows.
  resultRound = prefs().getInt("playerTournamentRoundIndex");
  standingPlayedFor = {{"round", resultRound},
                       {"win_count", prefs().getInt("playerTournamentWinCount")},
                       {"group_a", isPlayerInGroupA},
                       {"player_position", playerTeamGroupIndex},
                       {"opponent_position", opponentTeamGroupindex},
                       {"others", {otherGroupTeam_1, otherGroupTeam_2}},
                       {"group_table", GroupTable}};
  if (!isBattingBowling || !isPlayingTournament) return;
  checkStanding(*this);
  const bool won = isPlayerTeamWin && !isMatchDraw;
  Store* s = Store::SharedInstance();
  // Either the walkover or the win is counted, not both: the jump sets the win count to 3 by
  // itself. A walkover also saves a player who has just lost a group match.
  if (s && s->isUnLock(JUMP_TO_SEMIFINAL) && prefs().getInt("playerTournamentRoundIndex") < SEMI_FINAL)
    setJumpToSemiFinal_from_MatchEnd();
  else if (won)
    updateTournamentWinCount();
  // Read again, because the jump may have moved the round to KNOCK_OUT_ROUND3.
  const int r = prefs().getInt("playerTournamentRoundIndex");
  playerTournamentRoundIndex = r;
  if (r < KNOCK_OUT_ROUND3) {
    // Points first, then the round, then the new parameters: the last step overwrites the opponent
    // and rival positions the points depend on.
    setGroupTablePoints();
    updateTournamentRoundIndex();
    setTournamentParameters();
    tournamentNext = TournamentNext::POINTS_TABLE;
  } else if ((r == KNOCK_OUT_ROUND3 && prefs().getInt("playerTournamentWinCount") > 1) ||
             (r == SEMI_FINAL && won)) {
    updateTournamentRoundIndex();
    setTournamentParameters();
    tournamentNext = TournamentNext::NEXT_MATCH;
  } else {
    // Out of the tournament, or the final played: it ends now, so closing the app on the
    // result screen cannot give the round back.
    tournamentNext = r < FINAL ? TournamentNext::NOT_QUALIFIED : TournamentNext::OVER;
    resetTournament();
  }
}

// Taking the step out and leaving NONE makes it work once; a second call ends in the warning and
// the menu. NOT_QUALIFIED only raises the flag for the message and stays in the current state.
void GameManager::TournamentProgression() {
  const TournamentNext next = std::exchange(tournamentNext, TournamentNext::NONE);
  switch (next) {
    case TournamentNext::POINTS_TABLE: GameStateHandler::SetCurrent_State_TO(GROUP_POINTS_TABLE); return;
    case TournamentNext::NEXT_MATCH: GameStateHandler::SetCurrent_State_TO(TOUR_TEAMS_MATCH); return;
    case TournamentNext::NOT_QUALIFIED: TournamentLoseFlag = true; return;
    case TournamentNext::OVER:
      if (autoplay) autoplayTournamentOver = true;
      break;
    case TournamentNext::NONE:
      log::warn("result screen: no decided tournament match to lead on from; back to the menu");
      break;
  }
  TournamentLoseFlag = false;
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  world().loadScene("MainMenu");
}

// May be called repeatedly; a second Store on the same object would split the owned lists.
void GameManager::addStore() {
  if (!gameObject().getComponent<Store>()) gameObject().addComponent<Store>();
}

void GameManager::dumpTournament(nlohmann::json& root) {
  Prefs& p = prefs();
  nlohmann::json& t = root["tournament"];
  t["teamIndex"] = TournamentplayerTeamIndex;
  t["round"] = playerTournamentRoundIndex;
  t["winCount"] = playerTournamentWinCount;
  t["isPlayerInGroupA"] = isPlayerInGroupA;
  t["playerTeamGroupIndex"] = playerTeamGroupIndex;
  t["opponentTeamIndex"] = TournamentOppenentTeamIndex;
  t["opponentTeamGroupindex"] = opponentTeamGroupindex;
  t["otherGroupTeam_1"] = otherGroupTeam_1;
  t["otherGroupTeam_2"] = otherGroupTeam_2;
  // Read directly and not through knockoutKey, which would rewrite a bad value: a dump must not
  // change the state it reports.
  t["SemiFinalTeamIndex"] = p.getInt("SemiFinalTeamIndex", -1);
  t["FinalTeamIndex"] = p.getInt("FinalTeamIndex", -1);
  t["ShowTournamentTeamSelectScreen"] = p.getInt("ShowTournamentTeamSelectScreen");
  t["isPlayingTournament"] = isPlayingTournament;
  t["Tournament_PopUp_Flag"] = Tournament_PopUp_Flag;
  t["TournamentLoseFlag"] = TournamentLoseFlag;
  t["OverIndex"] = OverIndex;
  t["DifficultyIndex"] = DifficultyIndex;
  t["GroupTable"] = GroupTable;
  t["GroupRunRate"] = GroupRunRate;
  nlohmann::json order = nlohmann::json::array(), nrr = nlohmann::json::array();
  // The two arrays are indexed differently: standing_order lists positions by place, while
  // net_run_rate is listed by position. The leader's rate is net_run_rate[standing_order[0]].
  for (int pos : standingOrder(GroupTable, GroupRunRate)) order.push_back(pos);
  for (const auto& r : GroupRunRate) nrr.push_back(netRunRateText(r));
  t["standing_order"] = order;
  t["net_run_rate"] = nrr;
}

void GameManager::dumpStore(nlohmann::json& root) {
  Prefs& p = prefs();
  nlohmann::json& s = root["store"];
  s["tab"] = Store_PremiumPurchase ? "premium" : Store_Batting_Tab ? "batting" : "bowling";
  s["currentSelectedStore"] = int(currentSelectedStore);
  s["store_popup_success"] = store_popup_success;
  s["store_popup_insufficient_coins"] = store_popup_insufficient_coins;
  nlohmann::json owned = nlohmann::json::object();
  // Keyed by product name, so "FIRE BALL" in the output is the enum value SPEED_BALL. The batting
  // and bowling arrays below hold enum values instead.
  for (const char* name : StoreProducts) owned[name] = p.getInt(name);
  for (const PremiumItem& item : kPremiumItems) owned[item.key] = p.getInt(item.key);
  s["owned"] = owned;
  s["premiumFlags"] = {isPowerUp_PlayerWinToss_ReadyToUse, isPowerUp_AddTenRuns_Ready, isPowerUp_AddOneOver_Ready,
                       isPowerUp_AddOnePlayerToBat_Ready};
  if (Store* st = Store::SharedInstance()) {
    s["batting"] = nlohmann::json::array();
    s["bowling"] = nlohmann::json::array();
    for (Store::STORE id : st->StoreBattingUnLockList) s["batting"].push_back(int(id));
    for (Store::STORE id : st->StoreBowlingUnLockList) s["bowling"].push_back(int(id));
  }
}
