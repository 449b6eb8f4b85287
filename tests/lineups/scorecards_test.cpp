// The innings-end card's figures and rankings, and the pause menu's scorecard.
#include "lineups/LineUpFixture.h"

#include "gui/ImageTextures.h"

namespace {

using S = INGAME_STATES;

// The rate is runs times six over balls, so 26 in 18 gives 8.67 and reads 8.7. With no balls there
// is nothing to divide by, and the text must be 0.0.
TEST(LineUpFigures, RatesHaveOneDecimalRoundedHalfUp) {
  struct Case {
    int runs, balls;
    const char* text;
  };
  const Case cases[] = {
      {120, 120, "6.0"}, {121, 120, "6.1"},  // 6.05: half up, where floats fall either way
      {26, 18, "8.7"},   {1, 7, "0.9"},    {20, 7, "17.1"},
      {0, 6, "0.0"},     {5, 0, "0.0"},    {250, 60, "25.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(perOverText(c.runs, c.balls), c.text) << c.runs << " in " << c.balls;
}

// The figure after the point counts balls, not tenths: 2.3 is two overs and three balls. With no
// balls in the over under way, the point is dropped too.
TEST(LineUpFigures, ABowlersOversShowTheBallsOfHisOver) {
  struct Case {
    float overs;
    int balls;
    const char* text;
  };
  const Case cases[] = {{0, 0, "0"}, {2, 0, "2"}, {2, 3, "2.3"}, {3, 5, "3.5"}};
  for (const Case& c : cases) {
    Player_Details p;
    p.OverCount = c.overs;
    p.goodBallsThrown = c.balls;
    EXPECT_EQ(bowlerOversText(p), c.text);
  }
}

// Adds a shortcut that writes the innings totals straight into the record, without playing any
// deliveries. Call it after begin(), which replaces the record, and before the card is shown.
class ScoreCards : public LineUpTest {
 protected:
  // The first innings as it stands: the player's side batting.
  void innings(int runs, int wickets, int overs, int balls) {
    record->CurrentMatchRuns = runs;
    record->WicketCount = wickets;
    record->NoOfOversDone = overs;
    record->goodBallCnt = balls;
    record->TotalGameExtras = 9;
  }
};

// The innings' rate divides by the balls bowled, while the required rate spreads the target over
// the match's full length. In the last case 25 runs in 2.5 overs is 25 * 6 / 17 = 8.8, but 26 to
// win from three overs is 26 * 6 / 18 = 8.7.
TEST_F(ScoreCards, TheInningsEndCardsFigures) {
  struct Case {
    int total, runs, wickets, overs, balls;
    const char* score;
    const char* rate;
    const char* need;
    const char* required;
  };
  const Case cases[] = {
      {20, 120, 4, 20, 0, "  SOUTH AFRICA  120/4 of  20.0  overs", "R/R :  6.0", "AUSTRALIA Need 121 Runs to Win",
       "Required R/R : 6.1"},
      // All out early: the rate of the overs bowled.
      {20, 120, 10, 12, 0, "  SOUTH AFRICA  120/10 of  12.0  overs", "R/R :  10.0", "AUSTRALIA Need 121 Runs to Win",
       "Required R/R : 6.1"},
      {3, 25, 10, 2, 5, "  SOUTH AFRICA  25/10 of  2.5  overs", "R/R :  8.8", "AUSTRALIA Need 26 Runs to Win",
       "Required R/R : 8.7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    begin(true, c.total);
    innings(c.runs, c.wickets, c.overs, c.balls);
    show(INNINGS_END);
    EXPECT_TRUE(hasText(std::to_string(c.total) + " Overs Match At BRIT OVAL"));
    // hasText compares whole strings, so the leading and double spaces in the expected score
    // count.
    EXPECT_TRUE(hasText(c.score));
    EXPECT_TRUE(hasText(c.rate));
    EXPECT_TRUE(hasText(c.need));
    EXPECT_TRUE(hasText(c.required));
  }
}

// Batting ranks by runs and bowling by wickets. Away 6 comes third with no wickets because he is
// the first of the remaining bowlers in the line-up.
TEST_F(ScoreCards, TheInningsEndRanksTheBestThreeAndContinueChangesInnings) {
  begin(true);
  const int runs[11] = {12, 40, 3, 40, 0, 61, 7, 0, 0, 0, 0};
  for (int i = 0; i < 11; ++i) gm->PlayerTeam[size_t(i)].BatsmanRuns = runs[i];
  gm->PlayerTeam[5].BallsPlayed = 38;
  gm->OpponentTeam[8].Wickets = 3;
  gm->OpponentTeam[10].Wickets = 1;
  gm->OpponentTeam[2].Wickets = 5;  // not a bowler: not ranked
  innings(163, 7, 20, 0);
  show(INNINGS_END);
  // The names are copied out now because continue empties both sorted lists.
  std::vector<std::string> batsmen, bowlers;
  for (const Player_Details& p : gm->playerSortedBattingTeamList) batsmen.push_back(p.Name);
  for (const Player_Details& p : gm->playerSortedBowlingTeamList) bowlers.push_back(p.Name);
  // Only the first three places are compared. A list shorter than three would be padded with empty
  // names and fail the comparison.
  batsmen.resize(3);
  bowlers.resize(3);
  // Equal scores keep their order in the line-up.
  EXPECT_EQ(batsmen, (std::vector<std::string>{"Home 5", "Home 1", "Home 3"}));
  EXPECT_EQ(bowlers, (std::vector<std::string>{"Away 8", "Away 10", "Away 6"}));
  // Runs, then balls faced in brackets.
  EXPECT_TRUE(hasText("61(38)"));
  EXPECT_FALSE(hasText("Home 0")) << "fourth best: not shown";

  back();  // nothing: the card waits for continue
  EXPECT_EQ(GameStateHandler::currentState, INNINGS_END);
  tapContinue();
  EXPECT_TRUE(gm->playerSortedBattingTeamList.empty());
  EXPECT_TRUE(gm->playerSortedBowlingTeamList.empty());
  EXPECT_TRUE(record->inningChange);
  // One more than the 163 scored.
  EXPECT_EQ(record->TargetRuns, 164);
  EXPECT_EQ(engine->prefs.getInt("isPlayerBatting"), 0);
  EXPECT_EQ(states.back(), S::START_BATSMAN_SELECT_SCREEN);
}

TEST_F(ScoreCards, TheInningsEndCardListsTheBowlersWhoBowledWithTheirFiguresAtTheMatchsGround) {
  struct Case {
    int ground;
    const char* venue;
  };
  // The tournament plays at the first ground; a ground outside the list is named as the first.
  for (const Case c : {Case{0, "BRIT OVAL"}, Case{2, "SWALEC"}, Case{7, "BRIT OVAL"}}) {
    SCOPED_TRACE(c.venue);
    begin(true, 5);
    // Set after begin(), which builds a new record and loads its settings.
    record->GroundIndex = c.ground;
    struct Figures {
      int player;
      float overs;
      int balls, maidens, runs, wickets;
    };
    // Bowlers 6 to 10; 9 never bowled, 10 bowled only a wide.
    const Figures bowled[] = {{6, 2, 0, 1, 9, 1}, {7, 1, 3, 0, 14, 2}, {8, 2, 0, 0, 21, 0}, {10, 0, 0, 0, 1, 0}};
    for (const Figures& b : bowled) {
      Player_Details& p = gm->OpponentTeam[size_t(b.player)];
      p.OverCount = b.overs;
      p.goodBallsThrown = b.balls;
      p.Maidens = b.maidens;
      p.BowlerRuns = b.runs;
      p.Wickets = b.wickets;
    }
    innings(45, 3, 5, 0);
    show(INNINGS_END);
    EXPECT_TRUE(hasText("5 Overs Match At " + std::string(c.venue)));
    std::vector<std::vector<std::string>> rows;
    // Rows are read from the view so that order and columns can be checked; the texts looked up
    // further down show that the figures are also drawn.
    for (const LineUpView::Row& r : gm->lineUpView->bowlers)
      rows.push_back({r.name, r.figures[0], r.figures[1], r.figures[2], r.figures[3]});
    // Most wickets first; equal wickets keep the line-up's order.
    const std::vector<std::vector<std::string>> want = {{"Away 7", "1.3", "0", "14", "2"},
                                                        {"Away 6", "2", "1", "9", "1"},
                                                        {"Away 8", "2", "0", "21", "0"},
                                                        {"Away 10", "0", "0", "1", "0"}};
    EXPECT_EQ(rows, want);
    EXPECT_FALSE(hasText("Away 9")) << "a bowler who did not bowl is not listed";
    for (const char* shown : {"1.3", "14", "21", "O", "M", "R", "W"}) EXPECT_TRUE(hasText(shown)) << shown;
  }
}

TEST_F(ScoreCards, EveryBowlerWhoBowledHasARowOnTheCardHoweverMany) {
  for (int bowled : {3, 6, 7, 10}) {
    SCOPED_TRACE(std::to_string(bowled) + " bowlers");
    begin(true, 20);
    for (int i = 0; i < 11; ++i) {
      Player_Details& p = gm->OpponentTeam[size_t(i)];
      // Overwrites the types for the whole side, since side() makes bowlers of the last five only
      // and these cases need up to ten.
      p.BowlerBowlingType = i < bowled ? BOWLER_TYPE::FAST_BOWLER : BOWLER_TYPE::NONE;
      p.OverCount = i < bowled ? 2 : 0;
      p.BowlerRuns = i < bowled ? 10 + i : 0;
    }
    innings(150, 6, 20, 0);
    show(INNINGS_END);
    EXPECT_EQ(gm->lineUpView->bowlers.size(), size_t(bowled));
    for (int i = 0; i < bowled; ++i) EXPECT_TRUE(hasText("Away " + std::to_string(i))) << i;
    // The bowlers' strips, right of the batsmen's: one a bowler, apart, inside the card.
    const crease::Texture* strip = ImageTextures::getTexture(ZT_TEX_ENDINNGS_PLAYER_STRIP).get();
    // Drawn rects are in screen pixels. This scales them to the 640-high layout, so the limits
    // below hold at any screen height.
    const float toVirtual = 640.0f / float(engine->screenHeight());
    std::vector<crease::Rect> rows;
    for (const auto& d : drawList())
      if (d.kind == crease::GuiDrawItem::Kind::Texture && strip && d.texture == strip && d.rect.x * toVirtual > 480)
        rows.push_back(
            {d.rect.x * toVirtual, d.rect.y * toVirtual, d.rect.width * toVirtual, d.rect.height * toVirtual});
    // Stops here on a wrong count, which includes a strip picture that failed to load, as then no
    // rows are collected.
    ASSERT_EQ(rows.size(), size_t(bowled));
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_LE(rows[i].y + rows[i].height, 526.5f) << i;  // above the card's frame
      // Relies on the strips being drawn from the top down: each must start at or below the bottom
      // of the one before.
      if (i > 0) EXPECT_GE(rows[i].y, rows[i - 1].y + rows[i - 1].height) << i;
    }
  }
}

TEST_F(ScoreCards, TheScorecardShowsElevenRowsOnEachTabAndBackReturnsToThePause) {
  // Counts players whose bare name is drawn as a text of its own, which tells whose side the open
  // tab lists.
  auto namesShown = [this](const std::vector<Player_Details>& team) {
    int n = 0;
    for (const Player_Details& p : team) n += hasText(p.Name);
    return n;
  };
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "back button");
    begin(false);  // the computer bats
    record->installBatsmen(0, 1);
    wicket(0);
    // Must follow wicket(), whose delivery and dismissal change the same counters; the totals set
    // here are the ones the card shows.
    innings(57, 2, 8, 3);
    gm->PlayerTeam[7].OverCount = 2;
    gm->PlayerTeam[7].goodBallsThrown = 3;
    // Passing through the pause menu first makes it the state that back returns to.
    GameStateHandler::SetCurrent_State_TO(PAUSE_MENU);
    show(SCORE_BOARD);
    EXPECT_EQ(gm->TempBattingTeam.size(), 11u);
    EXPECT_EQ(namesShown(gm->OpponentTeam), 11);
    EXPECT_TRUE(hasText("Bowled out"));
    EXPECT_TRUE(hasText("AUSTRALIA"));
    EXPECT_TRUE(hasText("EXTRAS : 9"));
    // Overs and balls bowled, with the match's length in brackets.
    EXPECT_TRUE(hasText("OVERS : 8.3(20)"));
    EXPECT_TRUE(hasText("57/2"));

    // The same spot switches the tabs both ways; the frame after the tap draws the new tab before
    // its texts are read.
    tap(765 + 82, 572 + 27);  // the bowling tab
    frame();
    EXPECT_FALSE(gm->battingScoreBoard);
    EXPECT_EQ(namesShown(gm->PlayerTeam), 11);
    EXPECT_EQ(namesShown(gm->OpponentTeam), 0);
    EXPECT_TRUE(hasText("SOUTH AFRICA"));
    EXPECT_TRUE(hasText("2.3"));
    tap(765 + 82, 572 + 27);  // and back to the batting
    frame();
    EXPECT_TRUE(gm->battingScoreBoard);

    if (byKey) back();
    else tap(15 + 35, 551 + 36);
    EXPECT_EQ(GameStateHandler::currentState, PAUSE_MENU);
    // The key press must be used up by the scorecard, not left set for the pause menu.
    EXPECT_FALSE(ui::isBackKeyPressed);
    // Leaving by either route also empties the two lists the card was drawn from.
    EXPECT_TRUE(gm->TempBattingTeam.empty());
    EXPECT_TRUE(gm->TempBowlingTeam.empty());
  }
}

}  // namespace
