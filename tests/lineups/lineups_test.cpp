// The line-up screens: picks by taps and by the computer, what can not be chosen, where each
// screen leads, the back key, autoplay.
#include "lineups/LineUpFixture.h"

namespace {

using S = INGAME_STATES;

TEST_F(LineUpTest, OpeningTapsAlternateStrikerAndNonStriker) {
  struct Step {
    int row;  // -1: no tap, the first pass
    int striker, runner;
  };
  const Step steps[] = {
      {-1, 0, 1},  // the first two are chosen
      {1, 0, 1},   // the non-striker can not be named striker
      {4, 4, 1},   // first tap: striker
      {6, 4, 6},   // second: non-striker
      {2, 2, 6},   // third: striker again
      {2, 2, 6},   // the striker can not be named non-striker
      {0, 2, 0},
  };
  begin(true);
  show(START_BATSMAN_SELECT_SCREEN);
  for (const Step& s : steps) {
    if (s.row >= 0) tapRow(s.row);
    EXPECT_EQ(gm->BatsManIndex, s.striker) << "after a tap on row " << s.row;
    EXPECT_EQ(gm->RunnerIndex, s.runner) << "after a tap on row " << s.row;
  }
  EXPECT_EQ(drawnAt(ZT_TEX_SCOREBOARD_PLAYER_SELECTED), std::vector<float>{rowTop(2) + 1});
  EXPECT_EQ(drawnAt(ZT_TEX_SCOREBOARD_PLAYER_NONSTRIKER_SELECTED), std::vector<float>{rowTop(0) + 1});
  EXPECT_TRUE(hasText("STRIKER"));
  EXPECT_TRUE(hasText("NON STRIKER"));
  EXPECT_TRUE(match->log.empty()) << "nothing is installed before continue";

  gm->StateDelay(BOWLER_SELECT_SCREEN, 0.5f);  // pending: continue cancels it
  tapContinue();
  EXPECT_EQ(match->log, std::vector<std::string>{"batsmen 2"});
  EXPECT_EQ(record->strikerId(), 2);
  EXPECT_EQ(record->runnerId(), 0);
  EXPECT_EQ(states, std::vector<S>{S::BATSMAN_ENTERING_GROUND});
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  EXPECT_TRUE(gm->selectBatsman);
  seconds(1);
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
}

// The computer's side picks on the first pass and moves on after its delay; its pick never
// falls on a player who can not be chosen.
TEST_F(LineUpTest, TheComputerPicksAtOnceAndMovesOnAfterItsDelay) {
  struct Case {
    const char* name;
    GAME_STATE screen;
    bool playerBatting, overChange;
    double delay;
    GAME_STATE next;
  };
  const Case cases[] = {
      {"openers", START_BATSMAN_SELECT_SCREEN, false, false, 1.2, INGAME},
      {"new batsman", BATSMAN_SELECT_SCREEN, false, false, 4, INGAME},
      {"new batsman at an over end", BATSMAN_SELECT_SCREEN, false, true, 4, BOWLER_SELECT_SCREEN},
      {"bowler", BOWLER_SELECT_SCREEN, true, false, 4, INGAME},
  };
  for (const Case& c : cases) {
    for (uint64_t seed : {1, 7, 42}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      begin(c.playerBatting);
      engine->random.reseed(seed);
      if (c.screen == BATSMAN_SELECT_SCREEN) {
        record->installBatsmen(0, 1);
        for (int out : {0, 2, 3, 4}) wicket(out);  // four down, 1 at the crease: 5 to 10 may come in
      }
      if (c.screen == BOWLER_SELECT_SCREEN)
        for (int spent : {6, 8, 9}) gm->OpponentTeam[size_t(spent)].isBowlerAvailable = false;
      gm->OverChange = c.overChange;
      match->log.clear();
      show(c.screen);
      ASSERT_EQ(match->log.size(), 1u);
      if (c.screen == START_BATSMAN_SELECT_SCREEN) {
        EXPECT_EQ(match->log[0], "batsmen 0");
        EXPECT_EQ(record->runnerId(), 1);
      } else if (c.screen == BATSMAN_SELECT_SCREEN) {
        EXPECT_GE(gm->BatsManIndex, 5);
        EXPECT_EQ(match->log[0], "batsmen " + std::to_string(gm->BatsManIndex));
      } else {
        EXPECT_TRUE(gm->BowlerIndex == 7 || gm->BowlerIndex == 10) << gm->BowlerIndex;
        EXPECT_EQ(record->bowlerId(), gm->BowlerIndex);
      }
      seconds(c.delay - 0.1);
      EXPECT_EQ(GameStateHandler::currentState, c.screen);
      tapRow(10);  // the player's taps do not choose for the computer
      EXPECT_EQ(match->log.size(), 1u);
      seconds(0.2);
      EXPECT_EQ(GameStateHandler::currentState, c.next);
    }
  }
}

TEST_F(LineUpTest, TheComputersContinueMovesOnAtOnce) {
  begin(false);
  show(START_BATSMAN_SELECT_SCREEN);
  tapContinue();
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  EXPECT_EQ(states, std::vector<S>{S::SHOW_PITCH});  // as the delayed change would have it
  seconds(2);
  EXPECT_EQ(states.size(), 1u) << "the cancelled delay never fires";
  EXPECT_EQ(match->log, std::vector<std::string>{"batsmen 0"});
}

// Rows that can not be chosen are covered, and a tap on one changes nothing.
TEST_F(LineUpTest, UnavailableRowsAreCoveredAndCanNotBeChosen) {
  struct Case {
    const char* name;
    GAME_STATE screen;
    bool playerBatting;
    std::vector<int> coveredRows;
    int firstChoice;  // the first pass's pick
    int tapCovered, tapFree, chosen;
  };
  const Case cases[] = {
      // Openers 0 and 1; 0 out; 2 out: 1 and 3 at the crease... rows 0..3 covered.
      {"new batsman", BATSMAN_SELECT_SCREEN, true, {0, 1, 2, 3}, 4, 2, 8, 8},
      // Bowlers are rows 6..10 in roster order, listed from the card's first row.
      {"bowler at his limit", BOWLER_SELECT_SCREEN, false, {0, 2}, 7, 2, 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin(c.playerBatting, 5);  // two overs a bowler
    if (c.screen == BATSMAN_SELECT_SCREEN) {
      record->installBatsmen(0, 1);
      wicket(0);
      wicket(2);
      record->installBatsmen(3);
    } else {
      for (int spent : {6, 8}) {
        for (int over = 0; over < 2; ++over) {
          record->startOver(spent);
          for (int ball = 0; ball < 6; ++ball) record->deliveryReleased(false, false);
          record->setOverDetails();
        }
      }
      ASSERT_FALSE(gm->PlayerTeam[6].isBowlerAvailable);
      ASSERT_TRUE(gm->PlayerTeam[7].isBowlerAvailable);
    }
    show(c.screen);
    std::vector<float> covered;
    for (int row : c.coveredRows) covered.push_back(rowTop(row) - 1);
    EXPECT_EQ(drawnAt(ZT_TEX_SCOREBOARD_PLAYER_NOT_AVAILABLE), covered);
    const int& index = c.screen == BOWLER_SELECT_SCREEN ? gm->BowlerIndex : gm->BatsManIndex;
    EXPECT_EQ(index, c.firstChoice);
    tapRow(c.tapCovered);
    EXPECT_EQ(index, c.firstChoice);
    tapRow(c.tapFree);
    EXPECT_EQ(index, c.chosen);
    if (c.screen == BATSMAN_SELECT_SCREEN) {
      EXPECT_TRUE(hasText("Bowled out"));
      EXPECT_TRUE(hasText("Not out"));
    }
  }
}

// The last man sent off with his wicket never booked (nine down, all eleven in): nobody can
// come in, so the innings ends there, never a new ball with him still at the crease.
TEST_F(LineUpTest, WithNobodyLeftToComeInTheInningsEndsShortOfTenWickets) {
  struct Case {
    const char* name;
    bool playerBatting, chase;
    GAME_STATE screen;
    S inGame;
  };
  const Case cases[] = {
      {"first innings, the computer batting", false, false, INNINGS_END, S::INNING_END},
      {"first innings, the player batting", true, false, INNINGS_END, S::INNING_END},
      {"the computer's chase, short of the target", false, true, GAME_DECISION, S::MATCH_END},
      {"the player's chase, short of the target", true, true, GAME_DECISION, S::MATCH_END},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin(c.chase ? !c.playerBatting : c.playerBatting);
    if (c.chase) {
      record->CurrentMatchRuns = 50;
      record->SetInningEndVariables();
      ASSERT_EQ(record->isPlayerBatting, c.playerBatting);
    }
    record->installBatsmen(0, 1);
    for (int out : {0, 2, 3, 4, 5, 6, 7, 8, 9}) wicket(out);
    record->installBatsmen(10);
    record->deliveryReleased(false, false);
    record->isBatsManOut = true;  // sent off, the wicket not counted
    link.setCurrentInGameStateTo(S::BATSMAN_EXIT_GROUND);
    match->log.clear();
    states.clear();
    show(BATSMAN_SELECT_SCREEN);
    seconds(5);
    EXPECT_EQ(GameStateHandler::currentState, c.screen);
    EXPECT_EQ(states, (std::vector<S>{S::BATSMAN_SELECT_SCREEN, c.inGame})) << "and no new ball";
    EXPECT_TRUE(match->log.empty()) << "nobody is installed";
    EXPECT_EQ(record->WicketCount, 9);
    EXPECT_TRUE(record->allOut());
    if (c.chase) EXPECT_EQ(record->isPlayerTeamWin, !c.playerBatting) << "the side that ran out of batsmen lost";
  }
}

// A wicket with the over's last ball: the new batsman first, then the bowler, then the pitch.
TEST_F(LineUpTest, AWicketOnTheLastBallOfAnOverLeadsToTheBowlerScreen) {
  for (bool playerBatting : {true, false}) {
    SCOPED_TRACE(playerBatting ? "player batting" : "computer batting");
    begin(playerBatting);
    record->installBatsmen(0, 1);
    record->startOver(8);
    link.setCurrentInGameStateTo(S::READY_TO_PLAY);
    for (int ball = 0; ball < 6; ++ball) record->deliveryReleased(false, false);
    record->bowled();
    link.setCurrentInGameStateTo(S::BATSMAN_EXIT_GROUND);
    record->setOverDetails();  // as the batsman leaves
    ASSERT_TRUE(gm->OverChange);
    ASSERT_NE(GameStateHandler::currentState, BOWLER_SELECT_SCREEN) << "the striker is out: no bowler yet";
    show(BATSMAN_SELECT_SCREEN);
    states.clear();
    if (playerBatting) {
      tapRow(5);
      tapContinue();
      EXPECT_EQ(record->strikerId(), 5);
    } else {
      seconds(4.1);
    }
    EXPECT_EQ(GameStateHandler::currentState, BOWLER_SELECT_SCREEN);
    EXPECT_EQ(states, (std::vector<S>{S::SHOW_PITCH, S::BOWLER_SELECT_SCREEN}));
    frame();
    EXPECT_FALSE(gm->selectBowler) << "the bowler screen made its pick";
  }
}

TEST_F(LineUpTest, ThePlayersBowlerIsInstalledAndPlayGoesToThePitch) {
  begin(false);
  show(BOWLER_SELECT_SCREEN);
  EXPECT_TRUE(hasText("SELECT BOWLER"));
  EXPECT_TRUE(hasText("Home 6  (Fast)"));
  EXPECT_FALSE(hasText("Home 5  (No)")) << "only bowlers are listed";
  tapRow(3);  // the fourth bowler: roster position 9
  tapContinue();
  EXPECT_EQ(match->log, std::vector<std::string>{"bowler 9"});
  EXPECT_EQ(record->bowlerId(), 9);
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
  EXPECT_EQ(states.back(), S::SHOW_PITCH);
  EXPECT_TRUE(gm->selectBowler);
}

TEST_F(LineUpTest, TheBackKeyDoesNothingOnTheLineUpScreens) {
  for (GAME_STATE screen : {START_BATSMAN_SELECT_SCREEN, BATSMAN_SELECT_SCREEN, BOWLER_SELECT_SCREEN, INNINGS_END}) {
    SCOPED_TRACE(enumName(screen));
    begin(true);
    show(screen);
    back();
    frame();
    EXPECT_EQ(GameStateHandler::currentState, screen);
    EXPECT_FALSE(ui::isBackKeyPressed);
    EXPECT_EQ(engine->time.timeScale(), 1.0f);
  }
}

// With --autoplay the player's side picks as the computer's does and continues after about
// a second of game time.
TEST_F(LineUpTest, AutoplayPassesThePlayersScreensAfterASecond) {
  struct Case {
    GAME_STATE screen;
    bool playerBatting;
    GAME_STATE next;
  };
  const Case cases[] = {
      {START_BATSMAN_SELECT_SCREEN, true, INGAME},
      {BATSMAN_SELECT_SCREEN, true, INGAME},
      {BOWLER_SELECT_SCREEN, false, INGAME},
      {INNINGS_END, true, START_BATSMAN_SELECT_SCREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.screen));
    begin(c.playerBatting);
    match->autoplayOn = true;
    if (c.screen == BATSMAN_SELECT_SCREEN) {
      record->installBatsmen(0, 1);
      wicket(0);
    }
    // The match's entry of the opening screen, as the innings change sets it.
    link.onInGameState = [](INGAME_STATES s) {
      if (s == S::START_BATSMAN_SELECT_SCREEN) GameStateHandler::SetCurrent_State_TO(START_BATSMAN_SELECT_SCREEN);
    };
    show(c.screen);
    seconds(0.9);
    EXPECT_EQ(GameStateHandler::currentState, c.screen);
    seconds(0.2);
    EXPECT_EQ(GameStateHandler::currentState, c.next);
  }
}

// Outside a match (a screen opened for review) the screens show the line-ups and the stored
// figures, and touch no match.
TEST_F(LineUpTest, OutsideAMatchTheStoredFiguresAreShown) {
  begin(true);
  match->inMatch = false;
  gm->PlayerTeam.clear();  // no line-up yet: the side's roster stands in
  for (auto [key, value] : {std::pair{"TotalGameExtras", 7}, {"NoOfOversDone", 3}, {"goodBallCnt", 4},
                            {"CurrentMatchRuns", 41}})
    engine->prefs.setInt(key, value);
  show(START_BATSMAN_SELECT_SCREEN);
  EXPECT_TRUE(hasText("EXTRAS : 7"));
  EXPECT_TRUE(hasText("OVERS : 3.4"));
  EXPECT_TRUE(hasText("RUNS : 41"));
  ASSERT_EQ(gm->PlayerTeam.size(), 11u);
  EXPECT_TRUE(hasText(gm->PlayerTeam[0].Name + " (" + gm->PlayerTeam[0].BatsmanTypeLabel + ")"));
  tapContinue();
  EXPECT_TRUE(match->log.empty());
  EXPECT_TRUE(states.empty());
}

}  // namespace
