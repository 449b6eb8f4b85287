// The result screen: its picture, margin and coin lines, and the back key.
#include "TournamentFixture.h"
#include "platform/audio/AudioSource.h"

namespace {

using Result = TournamentTest;

// One finished match and what its result screen must show. The target is one more than the first
// innings made, so a chase that falls short loses by target - 1 - runs, and a successful one wins
// by 10 - wickets.
struct MarginCase {
  const char* name;
  bool won, tied, batting;
  int runs, target, wickets;
  IMAGE_TYPE picture;
  const char* margin;  // nullptr: no margin line
  const char* sound;   // the clip the screen opens with ("": none)
};

TEST_F(Result, PictureAndMarginOfEachOutcome) {
  const MarginCase cases[] = {
      {"chased 120 with 4 down", true, false, true, 120, 120, 4, ZT_TEX_WIN, "... By 6 Wickets", "YOU_WIN"},
      // Short of the first innings' 119 by 19, in the same case as every other margin.
      {"all out for 100 chasing 120", false, false, true, 100, 120, 10, ZT_TEX_LOSE, "... By 19 Runs", "YOU_LOST"},
      {"defended 149, they made 140", true, false, false, 140, 150, 10, ZT_TEX_WIN, "... By 9 Runs", "YOU_WIN"},
      {"they fell one short", true, false, false, 148, 150, 10, ZT_TEX_WIN, "... By 1 Run", "YOU_WIN"},
      {"chased with the last pair", true, false, true, 150, 150, 9, ZT_TEX_WIN, "... By 1 Wicket", "YOU_WIN"},
      {"they chased with 3 down", false, false, false, 151, 150, 3, ZT_TEX_LOSE, "... By 7 Wickets", "YOU_LOST"},
      {"tied", false, true, true, 149, 150, 9, ZT_TEX_MATCH_TIE, nullptr, ""},
  };
  // What the front end's own source plays, from a stop before each outcome.
  auto sounding = [&] {
    // No source, nothing playing and no clip all give an empty string, which is what the tie
    // expects.
    auto* s = gm->gameObject().getComponent<crease::AudioSource>();
    return s && s->isPlaying() && s->clip() ? s->clip()->name() : std::string();
  };
  for (const MarginCase& c : cases) {
    begin();  // each a group match: the final shows no margin
    gm->isPlayerBatting = c.batting;
    gm->CurrentMatchRuns = c.runs;
    gm->TargetRuns = c.target;
    gm->WicketCount = c.wickets;
    // Both amounts are shown as they stand: a screen that added the 375 to the balance again would
    // read 1750.
    engine->prefs.setInt("TotalCoinsEarned", 1375);
    gm->CurrentCoinsEarned = 375;
    // A clip still playing from the menu would be taken for the result's own, and would fail the
    // tie, which expects silence.
    if (auto* s = gm->gameObject().getComponent<crease::AudioSource>()) s->Stop();
    finishMatch(c.won, c.tied);
    frame();
    if (*c.sound) {
      EXPECT_NE(sounding().find(c.sound), std::string::npos) << c.name << ": " << sounding();
    } else {
      EXPECT_EQ(sounding(), "") << c.name;
    }
    EXPECT_EQ(drawnCount(c.picture), 1) << c.name;
    const auto all = texts();
    int margins = 0;
    // rfind at position 0 matches only a prefix, so this counts every text that begins like a
    // margin, whatever its wording; one drawn for a tie is caught too.
    for (const auto& t : all) margins += t.rfind("... ", 0) == 0;
    EXPECT_EQ(margins, c.margin ? 1 : 0) << c.name;
    if (c.margin) {
      EXPECT_TRUE(hasText(c.margin)) << c.name;
    }
    EXPECT_TRUE(hasText("TOTAL COINS : 1375")) << c.name;
    EXPECT_TRUE(hasText("COINS EARNED : 375")) << c.name;
  }
}

TEST_F(Result, TheBackKeyChangesNothingAndOnlySkipLeads) {
  begin();
  finishMatch(true);
  back();
  frame();
  EXPECT_EQ(GameStateHandler::currentState, GAME_DECISION);
  EXPECT_FALSE(ui::isBackKeyPressed);
}

TEST_F(Result, SkipOutsideTheTournamentReturnsToTheMenuScene) {
  struct Case {
    bool battingOnly, bowlingOnly, both, tournament;
  };
  // The last row has the tournament flag without any mode flag, and must still lead to the menu.
  const Case cases[] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, false},
                        {false, false, false, true}};
  begin();
  for (const Case& c : cases) {
    show(GAME_DECISION);
    gm->isBattingOnly = c.battingOnly;
    gm->isBowlingOnly = c.bowlingOnly;
    gm->isBattingBowling = c.both;
    gm->isPlayingTournament = c.tournament;
    frame();
    // Read after the frame, so the difference below comes from the skip alone.
    const uint64_t loads = engine->world.sceneLoads();
    skip();
    EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
    EXPECT_EQ(engine->world.sceneLoads(), loads + 1);
  }
}

}  // namespace
