// The tournament: opponents of every side and round, the points table, the progression
// through the rounds, the walkover, and a tampered standing.
#include "TournamentFixture.h"
#include "frontend/Teams.h"
#include "frontend/Tournament.h"

namespace {

using Tournament = TournamentTest;

// Group rounds: the fixture opponent's group position and the two members not playing.
struct GroupRound {
  // The name is turned into an index by teamIndexOf. Indices 0 to 3 are group A and 4 to 7 group
  // B, so a side's group position is its index modulo 4.
  const char* team;
  // Rounds count from 0 and the other three are positions 0 to 3 within the group, not team
  // indices. With the side's own position they make up the whole group: ENGLAND is 1 and its first
  // row holds 0, 3 and 2. The order of other1 and other2 matters, because the made-up results take
  // their draws in that order.
  int round, opponent, other1, other2;
};
// The rows agree with each other: INDIA meets position 2 in round 0, and SOUTH AFRICA, which is
// position 2, meets position 0. A changed fixture therefore needs both sides' rows changed, and
// the two sides left over in that round. The groups run through their pairs in different orders,
// so neither can be derived from the other by adding 4.
constexpr GroupRound kGroupRounds[] = {
    {"INDIA", 0, 2, 3, 1},        {"INDIA", 1, 3, 1, 2},        {"INDIA", 2, 1, 2, 3},
    {"PAKISTAN", 0, 3, 2, 0},     {"PAKISTAN", 1, 2, 0, 3},     {"PAKISTAN", 2, 0, 3, 2},
    {"SOUTH AFRICA", 0, 0, 1, 3}, {"SOUTH AFRICA", 1, 1, 3, 0}, {"SOUTH AFRICA", 2, 3, 0, 1},
    {"SRI LANKA", 0, 1, 0, 2},    {"SRI LANKA", 1, 0, 2, 1},    {"SRI LANKA", 2, 2, 1, 0},
    {"NEW ZEALAND", 0, 1, 2, 3},  {"NEW ZEALAND", 1, 2, 3, 1},  {"NEW ZEALAND", 2, 3, 1, 2},
    {"ENGLAND", 0, 0, 3, 2},      {"ENGLAND", 1, 3, 2, 0},      {"ENGLAND", 2, 2, 0, 3},
    {"AUSTRALIA", 0, 3, 0, 1},    {"AUSTRALIA", 1, 0, 1, 3},    {"AUSTRALIA", 2, 1, 3, 0},
    {"BANGLADESH", 0, 2, 1, 0},   {"BANGLADESH", 1, 1, 0, 2},   {"BANGLADESH", 2, 0, 2, 1},
};

// setTournamentParameters takes the team from the field and the round from the prefs, then fills
// in the opponent and the idle pair. One begin() serves all the rows, so each row sets everything
// it depends on.
TEST_F(Tournament, GroupOpponentsAndPositionsOfEverySide) {
  begin();
  for (const GroupRound& c : kGroupRounds) {
    const int team = teamIndexOf(c.team);
    const bool groupA = team < 4;
    gm->TournamentplayerTeamIndex = team;
    engine->prefs.setInt("playerTournamentRoundIndex", c.round);
    // A valid draw left over from a semi-final, planted so that the -1 expected below shows it was
    // cleared.
    engine->prefs.setInt("SemiFinalTeamIndex", 2);
    gm->setTournamentParameters();
    const std::string what = std::string(c.team) + " round " + std::to_string(c.round);
    EXPECT_EQ(gm->isPlayerInGroupA, groupA) << what;
    // The stored value runs opposite to the field: 0 stands for group A and 1 for group B.
    EXPECT_EQ(engine->prefs.getInt("isPlayerInGroupA"), groupA ? 0 : 1) << what;
    EXPECT_EQ(gm->playerTeamGroupIndex, team % 4) << what;
    EXPECT_EQ(gm->opponentTeamGroupindex, c.opponent) << what;
    // Group position plus the group's base: ENGLAND in round 0 has opponent 0, so team 4, NEW
    // ZEALAND.
    EXPECT_EQ(gm->TournamentOppenentTeamIndex, (groupA ? 0 : 4) + c.opponent) << what;
    EXPECT_EQ(engine->prefs.getInt("TournamentOppenentTeamIndex"), gm->TournamentOppenentTeamIndex) << what;
    EXPECT_EQ(gm->otherGroupTeam_1, c.other1) << what;
    EXPECT_EQ(gm->otherGroupTeam_2, c.other2) << what;
    EXPECT_EQ(engine->prefs.getInt("SemiFinalTeamIndex"), -1) << what;  // a group match clears the draws
    EXPECT_EQ(engine->prefs.getInt("FinalTeamIndex"), -1) << what;
    EXPECT_EQ(engine->prefs.getInt("GroundIndex"), 0) << what;
  }
}

// Knockout draws: the first picks the half of the other group, the second the member.
struct KnockoutDraw {
  // Draws lie in 0 to 99, and up to 50 means the lower choice. semi and final are positions in the
  // other group, where 0 and 1 form the first half and 2 and 3 the second.
  int first, second, semi, finalDraw, final;
};
// Traced for the first row: 10 picks the first half and 90 its upper member, so the semi-final is
// against position 1. The final must come from the second half, where 80 picks the upper member,
// position 3.
constexpr KnockoutDraw kKnockouts[] = {
    {10, 90, 1, 80, 3},  // first half, then the final from the second half
    {50, 50, 0, 51, 3},  // the edges: 50 is the first half and the lower member
    {51, 51, 3, 50, 0},
    {99, 0, 2, 99, 1},
};

// Round 3 is the semi-final and round 4 the final. The final depends on the stored semi-final
// draw, so the two rounds are set up in that order without clearing the prefs between them.
TEST_F(Tournament, KnockoutOpponentsComeFromTheOtherGroupAndTheFinalFromTheOtherHalf) {
  begin();
  for (int team = 0; team < 8; ++team)
    for (const KnockoutDraw& k : kKnockouts) {
      const int otherBase = team < 4 ? 4 : 0;
      gm->TournamentplayerTeamIndex = team;
      // -1 means not drawn yet. A valid value is kept rather than drawn again, so without this the
      // previous row's opponents would carry over.
      engine->prefs.setInt("SemiFinalTeamIndex", -1);
      engine->prefs.setInt("FinalTeamIndex", -1);
      engine->prefs.setInt("playerTournamentRoundIndex", 3);
      draws = {k.first, k.second};
      gm->setTournamentParameters();
      const std::string what = std::string(kTeams[size_t(team)].name) + " draws " + std::to_string(k.first);
      EXPECT_EQ(engine->prefs.getInt("SemiFinalTeamIndex"), k.semi) << what;
      EXPECT_EQ(gm->TournamentOppenentTeamIndex, otherBase + k.semi) << what;
      engine->prefs.setInt("playerTournamentRoundIndex", 4);
      // One draw is enough here, since the semi-final has already settled which half the finalist
      // comes from.
      draws = {k.finalDraw};
      gm->setTournamentParameters();
      EXPECT_EQ(engine->prefs.getInt("FinalTeamIndex"), k.final) << what;
      EXPECT_EQ(gm->TournamentOppenentTeamIndex, otherBase + k.final) << what;
      // Holds the expected rows to the rule itself: semi-finalist and finalist are never from the
      // same half.
      EXPECT_NE(k.semi < 2, k.final < 2) << what;
      // The final has used up its single draw.
      EXPECT_TRUE(draws.empty()) << what;
    }
}

// ENGLAND's first match is against NEW ZEALAND (position 0); BANGLADESH (3) and AUSTRALIA
// (2) get made-up results, in that order, from the two draws.
struct TableCase {
  // The name is printed when a check fails. In the names, "rivals" are the two group sides the
  // player does not meet in this round.
  const char* name;
  bool won, tied;
  std::deque<int> draws;
  // Rows are group positions, so row 1 is ENGLAND. The columns are won, lost, tied and points,
  // with two points for a win and one for a tie.
  std::array<std::array<int, 4>, 4> table;
};

// A rival wins its made-up match when the player leads it by two points and its draw is below 60.
// After a win, 59 gives BANGLADESH a win and 60 gives AUSTRALIA a loss. After a tie the player has
// one point, so even a draw of 0 leaves both rivals beaten.
TEST_F(Tournament, TheFirstMatchEntersThePointsTableWithTheMadeUpResults) {
  const TableCase cases[] = {
      {"won, rivals draw 59 and 60", true, false, {59, 60}, {{{0, 1, 0, 0}, {1, 0, 0, 2}, {0, 1, 0, 0}, {1, 0, 0, 2}}}},
      {"won, rivals draw 0 and 0", true, false, {0, 0}, {{{0, 1, 0, 0}, {1, 0, 0, 2}, {1, 0, 0, 2}, {1, 0, 0, 2}}}},
      {"tied: nobody is two points behind", false, true, {0, 0}, {{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}}}},
      {"lost", false, false, {0, 0}, {{{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}}},
  };
  for (const TableCase& c : cases) {
    begin();
    show(MAIN_MENU);
    gm->EnterTournament();
    ASSERT_EQ(GameStateHandler::currentState, SELECT_TEAM_TOUR) << c.name;
    // ENGLAND, group B position 1, the side the expected tables are written for.
    gm->TournamentplayerTeamIndex = 5;
    tap(872 + 35, 551 + 35);  // continue
    ASSERT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE) << c.name;
    // The draws must be in place before finishMatch, which leads to the made-up results.
    draws = c.draws;
    finishMatch(c.won, c.tied);
    skip();
    EXPECT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE) << c.name;
    EXPECT_EQ(gm->GroupTable, c.table) << c.name;
    // Each cell has its own pref, named by row and then column: GroupTable13 is the points of
    // position 3's column in row 1, which is 2 after ENGLAND's win.
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col)
        EXPECT_EQ(engine->prefs.getInt("GroupTable" + std::to_string(r) + std::to_string(col)),
                  c.table[size_t(r)][size_t(col)])
            << c.name;
    EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 1) << c.name;
    EXPECT_EQ(gm->TournamentOppenentTeamIndex, 7) << c.name;  // round 1: BANGLADESH
    // engine holds nothing after this, so every pref has to be read before it, and the next case
    // must start with begin().
    engine.reset();
  }
}

// Each side's rate is runs times 6 over balls: 150 off 120 balls is 7.5, 140 off 120 is 7.0, hence
// +0.500. A side with no balls counts as 0 instead of dividing by zero, as in {0, 0, 45, 30}. A
// result that rounds to zero carries no sign.
TEST(PointsTable, TheNetRunRateIsRunsAnOverScoredLessConcededToThreeDecimals) {
  struct Case {
    std::array<int, 4> rates;  // runs for, balls faced, runs against, balls bowled
    const char* text;
  };
  // The small rates pin the rounding: one run more in 12000 balls is 6/12000 = 0.0005 an over,
  // shown as +0.001, while one in 13000 is about 0.00046 and shows as 0.000.
  const Case cases[] = {
      {{150, 120, 140, 120}, "+0.500"},  {{140, 120, 150, 120}, "-0.500"},
      {{0, 0, 0, 0}, "0.000"},           {{119, 120, 120, 120}, "-0.050"},
      {{27, 18, 26, 18}, "+0.333"},      {{26, 18, 27, 18}, "-0.333"},
      // A chase won in 14.2 overs against a side all out in 12 that counts its 20.
      {{121, 86, 120, 120}, "+2.442"},   {{60, 60, 0, 0}, "+6.000"},
      {{0, 0, 45, 30}, "-9.000"},        {{2001, 2000, 2000, 2000}, "+0.003"},
      // 0.0005 an over rounds away from zero; a thousandth less rounds to nothing.
      {{12001, 12000, 12000, 12000}, "+0.001"}, {{13001, 13000, 13000, 13000}, "0.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(netRunRateText(c.rates), c.text) << c.rates[0] << "/" << c.rates[1];
}

// standingOrder returns group positions from best to worst, not a rank for each position: {2, 1,
// 3, 0} puts position 2 on top and position 0 last.
TEST(PointsTable, TheOrderIsPointsThenNetRunRateAndAFullTieKeepsTheGroupsOrder) {
  struct Case {
    const char* name;
    std::array<int, 4> points;
    GroupCells rates;
    std::array<int, 4> order;
  };
  // A side that has not played has a rate of exactly zero, which ranks above a negative rate and
  // below a positive one.
  const std::array<int, 4> none{0, 0, 0, 0};
  // In the second row position 0 has a rate of +10 but no points, so it comes last. Positions 1
  // and 3 are level on points and rate and stay in group order behind position 2.
  const Case cases[] = {
      {"no match yet: the group's order", {0, 0, 0, 0}, {{none, none, none, none}}, {0, 1, 2, 3}},
      {"points first, whatever the rate", {0, 2, 4, 2}, {{{300, 120, 100, 120}, none, none, none}}, {2, 1, 3, 0}},
      {"level on points: the better rate", {2, 2, 0, 0},
       {{{130, 120, 140, 120}, {150, 120, 120, 120}, {100, 120, 90, 120}, {90, 120, 100, 120}}}, {1, 0, 2, 3}},
      // +1.000 each, by different runs and balls: a tie, kept in the group's order.
      {"level on points and rate", {2, 2, 2, 2},
       {{{70, 60, 60, 60}, {140, 120, 120, 120}, {7, 6, 6, 6}, {35, 30, 30, 30}}}, {0, 1, 2, 3}},
      {"a negative rate below none", {0, 0, 0, 0}, {{{100, 120, 110, 120}, none, {110, 120, 100, 120}, none}},
       {2, 1, 3, 0}},
  };
  for (const Case& c : cases) {
    GroupCells table{};
    // Points are the one column filled in, so the order cannot come from wins or losses.
    for (size_t i = 0; i < 4; ++i) table[i][POINTS] = c.points[i];
    EXPECT_EQ(standingOrder(table, c.rates), c.order) << c.name;
  }
}

// The test follows the figures all the way: from the match fields into GroupRunRate, from there
// into the prefs, and then onto the drawn table.
TEST_F(Tournament, AGroupMatchEntersEachSidesRunsAndBallsAndTheTableShowsThemInOrder) {
  struct Case {
    const char* name;
    bool won, chased;
    // runs and chaseBalls belong to the second innings, whichever side batted in it. The target is
    // the first innings' total plus one.
    int runs, target, chaseBalls;
  };
  // ENGLAND (position 1) meets NEW ZEALAND (0) in a 20-over match; the others are 3 and 2.
  const Case cases[] = {
      {"chased 151 in 17.3 overs", true, true, 151, 151, 105},
      {"defended 150, all out for 120", true, false, 120, 151, 120},
      {"all out for 99 chasing 151", false, true, 99, 151, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin();
    show(MAIN_MENU);
    gm->EnterTournament();
    gm->TournamentplayerTeamIndex = 5;
    tap(872 + 35, 551 + 35);
    draws = {10, 90};  // the first rival wins only when the player leads it by two
    // At the end of the match the side batting is the one that chased, so this flag decides whose
    // innings is whose.
    gm->isPlayerBatting = c.chased;
    gm->CurrentMatchRuns = c.runs;
    gm->TargetRuns = c.target;
    gm->firstInningsBalls = 120;
    gm->chaseBalls = c.chaseBalls;
    finishMatch(c.won);
    // The first innings' total is not passed on its own but comes back from the target: 151 means
    // 150 were scored.
    const int first = c.target - 1;
    // Runs for, balls faced, runs against, balls bowled. The first case gives {151, 105, 150,
    // 120}, 17.3 overs being 17 * 6 + 3 = 105 balls; the second gives {150, 120, 120, 120}.
    const std::array<int, 4> player = c.chased ? std::array<int, 4>{c.runs, c.chaseBalls, first, 120}
                                               : std::array<int, 4>{first, 120, c.runs, c.chaseBalls};
    // The same match seen from the other side: its runs for are the player's runs against, and the
    // balls swap likewise.
    const std::array<int, 4> opponent{player[2], player[3], player[0], player[1]};
    EXPECT_EQ(gm->GroupRunRate[1], player);
    EXPECT_EQ(gm->GroupRunRate[0], opponent);
    // The made-up results: a full innings each way, the winner ahead on runs.
    for (int rival : {3, 2}) {
      // The invented scores must agree with the invented result, or a side could be shown a win
      // while its rate counts a defeat.
      const auto& r = gm->GroupRunRate[size_t(rival)];
      EXPECT_EQ(r[BALLS_FACED], 120);
      EXPECT_EQ(r[BALLS_BOWLED], 120);
      EXPECT_EQ(r[RUNS_FOR] > r[RUNS_AGAINST], gm->GroupTable[size_t(rival)][WIN] == 1) << rival;
    }
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col)
        EXPECT_EQ(engine->prefs.getInt("GroupRunRate" + std::to_string(r) + std::to_string(col)),
                  gm->GroupRunRate[size_t(r)][size_t(col)]);
    // On the table: the rows in the standing's order, each with its rate.
    skip();
    ASSERT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE);
    // The texts are read from a drawn frame, so one has to pass after the table opens.
    frame();
    std::vector<std::string> shown, want;
    // Rates are picked out by their form: a sign in front, or exactly 0.000. An empty text is no
    // problem, since t[0] of an empty std::string is a null character.
    for (const std::string& t : texts())
      if (t == "0.000" || t[0] == '+' || t[0] == '-') shown.push_back(t);
    // Built from the cells the game now holds, so a rate drawn in the wrong row fails as well as a
    // wrong rate.
    for (int pos : standingOrder(gm->GroupTable, gm->GroupRunRate))
      want.push_back(netRunRateText(gm->GroupRunRate[size_t(pos)]));
    EXPECT_EQ(shown, want);
    engine.reset();
  }
}

// Both runs lose the second match, so the third decides: two wins lead to round 3 and a drawn
// opponent, one win to the message and a cleared tournament.
TEST_F(Tournament, TwoGroupWinsReachTheSemiFinalAndOneDoesNot) {
  begin();
  playGroupStage({true, false, true});
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  EXPECT_EQ(gm->playerTournamentRoundIndex, 3);
  EXPECT_EQ(gm->playerTournamentWinCount, 2);
  EXPECT_EQ(engine->prefs.getInt("SemiFinalTeamIndex") >= 0, true);
  // The third match is not entered in the table: the player's row shows two matches.
  EXPECT_EQ(gm->GroupTable[0][WIN] + gm->GroupTable[0][LOST], 2);
  engine.reset();

  begin();
  playGroupStage({true, false, false});
  EXPECT_EQ(GameStateHandler::currentState, GAME_DECISION);
  EXPECT_TRUE(gm->TournamentLoseFlag);
  frame();
  EXPECT_TRUE(hasText("You are not qualified for next round"));
  // No skip button is drawn with the message, so its OK is the button that leads on.
  EXPECT_EQ(drawnCount(ZT_BTN_SKIP_NORMAL), 0);
  // Counted before the tap, so that the one extra load proves the menu came through a scene load
  // and not just a change of state.
  const uint64_t loads = engine->world.sceneLoads();
  tap(425 + 60, 350 + 33);  // OK
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  EXPECT_FALSE(gm->TournamentLoseFlag);
  EXPECT_EQ(engine->world.sceneLoads(), loads + 1);
  EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 0);
  EXPECT_EQ(engine->prefs.getInt("ShowTournamentTeamSelectScreen"), 0);
}

TEST_F(Tournament, TheNotQualifiedMessageTakesTheBackKeyAsItsOk) {
  begin();
  playGroupStage({false, false, false});
  ASSERT_TRUE(gm->TournamentLoseFlag);
  back();
  EXPECT_FALSE(gm->TournamentLoseFlag);
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
}

TEST_F(Tournament, ADrawnSemiFinalOpponentStaysAfterLeavingAndComingBack) {
  begin();
  playGroupStage({true, true});
  // Three matches: the third win takes the side on.
  draws = {70, 20};  // second half, lower member: position 2
  // The third group match makes up no results for the rivals, so both draws are left for the
  // semi-final opponent.
  finishMatch(true);
  skip();
  ASSERT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  ASSERT_EQ(engine->prefs.getInt("SemiFinalTeamIndex"), 2);
  // Kept for comparison, because leaving and coming back runs the set-up again.
  const int opponent = gm->TournamentOppenentTeamIndex;
  tap(15 + 35, 551 + 36);  // back from the set-up of a knockout match: the menu scene
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  draws = {10, 10};  // would give position 0 if drawn again
  gm->EnterTournament();
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  // Coming back to a tournament in progress asks whether to go on with the same side.
  EXPECT_TRUE(gm->Tournament_PopUp_Flag);
  frame();
  tap(323 + 62, 411 + 27);  // yes, the same side
  EXPECT_FALSE(gm->Tournament_PopUp_Flag);
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  EXPECT_EQ(gm->TournamentOppenentTeamIndex, opponent);
  EXPECT_EQ(engine->prefs.getInt("SemiFinalTeamIndex"), 2);
}

// Starts directly in round 4 with a stored semi-final opponent and no finalist, so the set-up has
// to draw one. Win or loss, skip() leads to the menu and clears the progress.
TEST_F(Tournament, TheFinalWonOrLostEndsTheTournament) {
  for (bool won : {true, false}) {
    begin({{"playerTournamentRoundIndex", 4}, {"ShowTournamentTeamSelectScreen", 1}, {"SemiFinalTeamIndex", 0},
           {"FinalTeamIndex", -1}, {"playerTournamentWinCount", 4}});
    gm->setTournamentParameters();
    finishMatch(won);
    // Batting with no wicket down is a position in which a margin could be worded, so its absence
    // means that the final leaves it out.
    gm->WicketCount = 0;
    gm->isPlayerBatting = true;
    frame();
    // rfind with position 0 matches at the start alone, which makes this a test for the "... "
    // prefix.
    for (const std::string& t : texts()) EXPECT_NE(t.rfind("... ", 0), 0u) << won << ": no margin in the final, " << t;
    const uint64_t loads = engine->world.sceneLoads();
    skip();
    EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU) << won;
    EXPECT_EQ(engine->world.sceneLoads(), loads + 1) << won;
    EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 0) << won;
    EXPECT_EQ(engine->prefs.getInt("ShowTournamentTeamSelectScreen"), 0) << won;
    engine.reset();
  }
}

// The walkover moves the side to round 3 with three wins as soon as the team is confirmed, but its
// pref stays at 1 until the match is launched. Leaving before the launch therefore does not cost
// the player the walkover.
TEST_F(Tournament, TheWalkoverGoesStraightToTheSemiFinalAndIsUsedUpAtLaunch) {
  begin({{"WALKOVER TO SEMIs", 1}});
  show(MAIN_MENU);
  gm->EnterTournament();
  gm->TournamentplayerTeamIndex = 0;
  frame();
  tap(872 + 35, 551 + 35);
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  EXPECT_EQ(gm->playerTournamentRoundIndex, 3);
  EXPECT_EQ(engine->prefs.getInt("playerTournamentWinCount"), 3);
  EXPECT_EQ(engine->prefs.getInt("WALKOVER TO SEMIs"), 1);  // not yet: only a launch uses it
  EXPECT_GE(gm->TournamentOppenentTeamIndex, 4);            // INDIA meets a group B side
  tap(555 + 35, 475 + 35);  // 20 overs
  tap(700 + 72, 452 + 23);  // medium
  tap(872 + 35, 551 + 35);  // continue: the match
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  EXPECT_EQ(engine->prefs.getInt("WALKOVER TO SEMIs"), 0);
  EXPECT_EQ(engine->prefs.getInt("TotalOversToPlay"), 20);
  // A fifth of the 20 overs.
  EXPECT_EQ(gm->OverLimit, 4);
  EXPECT_EQ(engine->prefs.getInt("DifficultyIndex"), 1);
  EXPECT_EQ(engine->prefs.getInt("ShowTournamentTeamSelectScreen"), 1);
  EXPECT_EQ(engine->prefs.getInt("isBattingBowling"), 1);
  EXPECT_EQ(engine->prefs.getInt("First_Match_Start"), 1);
  EXPECT_EQ(gm->opponentTeamIndex, gm->TournamentOppenentTeamIndex);
  EXPECT_EQ(gm->PlayerTeam.size(), 11u);
  frame();
  EXPECT_EQ(engine->world.sceneName(), "InGame");
}

// An empty list plays no group match. The match is lost on purpose, so reaching round 3 with three
// wins is owed to the walkover alone. Here the pref is cleared at once, without waiting for a
// launch.
TEST_F(Tournament, AWalkoverOwnedAtAGroupMatchEndTakesEffectThere) {
  begin();
  playGroupStage({});
  engine->prefs.setInt("WALKOVER TO SEMIs", 1);
  finishMatch(false);
  skip();
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  EXPECT_EQ(gm->playerTournamentRoundIndex, 3);
  EXPECT_EQ(gm->playerTournamentWinCount, 3);
  EXPECT_EQ(engine->prefs.getInt("WALKOVER TO SEMIs"), 0);
}

TEST_F(Tournament, TeamChoiceWrapsAndBackEndsTheTournament) {
  // A round other than 0, so that the reset made by the back key can be seen.
  begin({{"playerTournamentRoundIndex", 2}});
  show(SELECT_TEAM_TOUR);
  gm->TournamentplayerTeamIndex = 0;
  // One step back from team 0 wraps to 7, and the other arrow wraps from 7 to 0.
  tap(236 + 24, 310 + 26);
  EXPECT_EQ(gm->TournamentplayerTeamIndex, 7);
  tap(676 + 24, 310 + 26);
  EXPECT_EQ(gm->TournamentplayerTeamIndex, 0);
  tap(676 + 24, 310 + 26);
  EXPECT_EQ(gm->TournamentplayerTeamIndex, 1);
  frame();
  EXPECT_TRUE(hasText("PAKISTAN")) << ::testing::PrintToString(texts());
  back();
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  EXPECT_FALSE(gm->isPlayingTournament);
  EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 0);
  EXPECT_EQ(gm->TournamentplayerTeamIndex, 1);  // the field keeps the choice
}

TEST_F(Tournament, BackFromThePointsTableDependsOnWhetherATournamentIsOn) {
  begin();
  show(MAIN_MENU);
  gm->EnterTournament();
  tap(872 + 35, 551 + 35);
  ASSERT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE);
  back();  // before the first match: the team choice
  EXPECT_EQ(GameStateHandler::currentState, SELECT_TEAM_TOUR);

  // This pref marks a tournament as under way. With it set, entering opens the points table with
  // the question instead of the team choice, and back leads to the menu.
  engine->prefs.setInt("ShowTournamentTeamSelectScreen", 1);
  show(MAIN_MENU);
  gm->EnterTournament();
  ASSERT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE);
  ASSERT_TRUE(gm->Tournament_PopUp_Flag);
  frame();
  EXPECT_TRUE(hasText("Do you want to continue with same team?"));
  const uint64_t loads = engine->world.sceneLoads();
  back();  // acts as the table's back even under the question
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  EXPECT_EQ(engine->world.sceneLoads(), loads + 1);
}

TEST_F(Tournament, NoToTheQuestionOffersTheTeamChoiceAgain) {
  begin({{"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", 1}});
  show(MAIN_MENU);
  gm->EnterTournament();
  frame();
  // The "no" button. It clears the mark of a tournament under way, so the next entry begins with
  // the team choice.
  tap(524 + 62, 411 + 27);
  EXPECT_EQ(GameStateHandler::currentState, SELECT_TEAM_TOUR);
  EXPECT_EQ(engine->prefs.getInt("ShowTournamentTeamSelectScreen"), 0);
  EXPECT_FALSE(gm->Tournament_PopUp_Flag);
}

TEST_F(Tournament, TheSetUpUnderTheQuestionTakesNoTaps) {
  begin({{"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", 3}, {"SemiFinalTeamIndex", 1}});
  show(MAIN_MENU);
  gm->EnterTournament();
  ASSERT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  frame();
  // Both taps would change something without the question on top: this one the overs, the next one
  // the screen. The set-up has to ignore them while the flag is up.
  tap(555 + 35, 475 + 35);  // the 20-overs button, under the question's frame
  EXPECT_EQ(gm->OverIndex, 0);
  tap(872 + 35, 551 + 35);  // continue, under it too
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
}

// Values are mended at two points: the team index when the prefs are read at start-up, and the
// round, wins and cells when the tournament is entered. Round 7 cannot be clamped to anything
// sensible, so everything starts again.
TEST_F(Tournament, ATamperedStandingIsMendedWithoutLeavingThePlayerStuck) {
  begin({{"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", 7}, {"TournamentplayerTeamIndex", -3},
         {"GroupTable00", -4}, {"GroupTable13", 2000000000}, {"playerTournamentWinCount", -9}});
  EXPECT_EQ(gm->TournamentplayerTeamIndex, 0);  // read back into range at start-up
  show(MAIN_MENU);
  gm->EnterTournament();
  // A round no tournament has starts the tournament again: the team choice.
  EXPECT_EQ(GameStateHandler::currentState, SELECT_TEAM_TOUR);
  EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 0);
  EXPECT_EQ(engine->prefs.getInt("playerTournamentWinCount"), 0);
  for (const auto& row : gm->GroupTable)
    for (int cell : row) EXPECT_EQ(cell, 0);
  tap(872 + 35, 551 + 35);
  EXPECT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE);
  EXPECT_EQ(gm->TournamentOppenentTeamIndex, 2);  // INDIA's first match
}

// Here the round is valid, so the tournament goes on and each bad value is mended by itself. Table
// cells are held to 0 to 99 and run-rate cells to 0 to 9999.
TEST_F(Tournament, BadCellsAndDrawsInAGoingTournamentAreClamped) {
  begin({{"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", 3}, {"SemiFinalTeamIndex", 9},
         {"GroupTable00", -4}, {"GroupTable13", 2000000000}, {"TournamentplayerTeamIndex", 5},
         {"GroupRunRate21", -120}, {"GroupRunRate32", 77777}});
  // Used because 9 is no group position and counts as not drawn: 0 picks the first half and 99 its
  // upper member, giving position 1.
  draws = {0, 99};
  show(MAIN_MENU);
  gm->EnterTournament();
  EXPECT_EQ(GameStateHandler::currentState, TOUR_TEAMS_MATCH);
  EXPECT_EQ(gm->GroupTable[0][0], 0);
  EXPECT_EQ(gm->GroupTable[1][3], 99);
  // The clamped value is written back too, so the bad one does not return with the next load.
  EXPECT_EQ(engine->prefs.getInt("GroupTable13"), 99);
  EXPECT_EQ(gm->GroupRunRate[2][1], 0);
  EXPECT_EQ(gm->GroupRunRate[3][2], 9999);
  EXPECT_EQ(engine->prefs.getInt("GroupRunRate32"), 9999);
  EXPECT_EQ(engine->prefs.getInt("SemiFinalTeamIndex"), 1);  // drawn again
  EXPECT_EQ(gm->TournamentOppenentTeamIndex, 1);             // ENGLAND meets PAKISTAN
}

// The reset happens in the middle of the search for an opponent, which must then go on with round
// 0 and the chosen team. Falling back to team 0 would give opponent 2 instead of 4.
TEST_F(Tournament, ARoundOutOfRangeMetWhileLookingForAnOpponentResets) {
  begin();
  gm->TournamentplayerTeamIndex = 5;
  engine->prefs.setInt("playerTournamentRoundIndex", 7);
  engine->prefs.setInt("ShowTournamentTeamSelectScreen", 1);
  gm->setTournamentParameters();
  EXPECT_EQ(gm->playerTournamentRoundIndex, 0);
  EXPECT_EQ(engine->prefs.getInt("ShowTournamentTeamSelectScreen"), 0);
  EXPECT_EQ(gm->TournamentOppenentTeamIndex, 4);  // ENGLAND's first match, not INDIA
}

}  // namespace

namespace {

TEST_F(Tournament, AWalkoverOwnedWhenComingBackMovesAGroupSideOnButNeverAFinalist) {
  struct Case {
    // The round stored before coming back, then the round and wins expected after it. From round 1
    // the side moves up to round 3 with three wins, while a finalist keeps round 4 and four wins,
    // since the walkover would otherwise set it back.
    int round, round_after, wins_after;
    GAME_STATE screen;
  };
  const Case cases[] = {
      {1, 3, 3, TOUR_TEAMS_MATCH},
      {4, 4, 4, TOUR_TEAMS_MATCH},
  };
  for (const Case& c : cases) {
    // Both knockout opponents are already stored and valid, so neither case depends on a draw.
    begin({{"WALKOVER TO SEMIs", 1}, {"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", c.round},
           {"playerTournamentWinCount", c.round == 4 ? 4 : 1}, {"SemiFinalTeamIndex", 0}, {"FinalTeamIndex", 2}});
    show(MAIN_MENU);
    gm->EnterTournament();
    EXPECT_EQ(GameStateHandler::currentState, c.screen) << c.round;
    EXPECT_EQ(gm->playerTournamentRoundIndex, c.round_after) << c.round;
    EXPECT_EQ(gm->playerTournamentWinCount, c.wins_after) << c.round;
    EXPECT_TRUE(gm->Tournament_PopUp_Flag) << c.round;
  }
}

// EnterTournament is not called here, so the round and the opponent have to be loaded by the
// delayed state change itself. ENGLAND in round 2 meets position 2, team 4 + 2 = 6.
TEST_F(Tournament, ADelayedChangeToThePointsTableReloadsTheStanding) {
  begin({{"playerTournamentRoundIndex", 2}, {"TournamentplayerTeamIndex", 5}});
  gm->setGameStateAfter(GROUP_POINTS_TABLE, 0.1f);
  frame(12);
  EXPECT_EQ(GameStateHandler::currentState, GROUP_POINTS_TABLE);
  EXPECT_EQ(gm->playerTournamentRoundIndex, 2);
  EXPECT_EQ(gm->TournamentOppenentTeamIndex, 6);  // ENGLAND's third match: AUSTRALIA
}

}  // namespace
