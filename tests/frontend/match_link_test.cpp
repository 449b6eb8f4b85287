// The match record through the real front end: line-ups, coins, the result fields and the
// screens it opens.
#include "frontcore/FrontEndFixture.h"
#include "frontend/Teams.h"
#include "match/GameFrontEnd.h"
#include "rules/MatchRecord.h"

namespace {

// Runs a match record against the real front end and game manager, and checks what the end of an
// over and the end of a match leave in both. begin() must come first: it starts the engine, writes
// the match choices into the prefs, builds the record on the link and those prefs, and leaves
// bowler 10 ready to bowl to batsmen 0 and 1. The tests then drive the record and read the outcome
// from the state handler, the manager and the prefs.
class MatchLink : public FrontEndTest {
 protected:
  void begin(int overs, bool playerBatsFirst) {
    start();
    gm = GameManager::SharedInstance();
    gm->PlayerTeam = GetTeamInfo(0);
    gm->OpponentTeam = GetTeamInfo(5);
    gm->OverLimit = 1;
    engine->prefs.setInt("TotalOversToPlay", overs);
    engine->prefs.setInt("isPlayerBatting", playerBatsFirst ? 1 : 0);
    engine->prefs.setInt("isBattingBowling", 1);
    engine->prefs.setInt("DifficultyIndex", 1);
    record = std::make_unique<MatchRecord>(link, engine->prefs);
    record->loadMatchSettings();
    record->loadWicketTotals();
    record->resetGameStartVariables();
    record->installBatsmen(0, 1);
    record->startOver(10);
    link.setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    GameStateHandler::SetCurrent_State_TO(INGAME);
  }
  // Members go in reverse order, so the record, which was handed this link, is destroyed before
  // it.
  GameFrontEnd link;
  std::unique_ptr<MatchRecord> record;
  GameManager* gm = nullptr;
};

TEST_F(MatchLink, AnOverEndOpensTheBowlerScreenAndTheMatchFollows) {
  begin(3, true);
  std::vector<GAME_STATE> matchMoves;
  GameStateHandler::onLineupScreen.set(gm->ownerId(), [&](GAME_STATE s) { matchMoves.push_back(s); });
  gm->StateDelay(STORE, 5);  // pending before the over end: cancelled by it
  for (int ball = 0; ball < 6; ++ball) {
    record->deliveryReleased(false, false);
    record->ballFirstTouched();
  }
  record->setOverDetails();
  EXPECT_EQ(GameStateHandler::currentState, BOWLER_SELECT_SCREEN);
  // One entry only: the screen is announced once, and no STORE slips in.
  EXPECT_EQ(matchMoves, std::vector<GAME_STATE>{BOWLER_SELECT_SCREEN});
  EXPECT_TRUE(gm->OverChange);
  EXPECT_TRUE(gm->selectBowler);
  EXPECT_FALSE(gm->OpponentTeam[10].isBowlerAvailable);  // his one over is bowled
  // The computer's bowler comes on after 4 s; the cancelled change (due at 5 s) never lands.
  frame(400);
  EXPECT_EQ(GameStateHandler::currentState, INGAME);
}

TEST_F(MatchLink, AWinningChasePaysItsCoinsAndShowsTheResult) {
  begin(20, false);
  record->CurrentMatchRuns = 120;
  link.setCurrentInGameStateTo(INGAME_STATES::INNING_END);
  record->SetInningEndVariables();
  record->installBatsmen(0, 1);
  record->startOver(10);
  link.setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
  const int before = gm->TotalCoinsEarned();
  // Reaches the target of 120 + 1 after 19.3 of 20 overs, so the chase is won on runs with three
  // balls left.
  record->CurrentMatchRuns = 121;
  record->NoOfOversDone = 19;
  record->goodBallCnt = 3;
  record->BallsTypeList.assign(3, BALL_TYPE::GOOD_BALL);
  // Flushes earlier writes first, so the commit counted below is the result's alone.
  ASSERT_TRUE(engine->prefs.save());
  const uint64_t commits = engine->prefs.commits();
  record->CheckGameStatus();
  EXPECT_EQ(engine->prefs.commits(), commits + 1);  // the coins and the decision, as one
  EXPECT_EQ(GameStateHandler::currentState, GAME_DECISION);
  EXPECT_EQ(link.currentInGameState(), INGAME_STATES::MATCH_END);
  EXPECT_TRUE(gm->isPlayerTeamWin);
  EXPECT_FALSE(gm->isMatchDraw);
  EXPECT_EQ(gm->CurrentMatchRuns, 121);
  EXPECT_EQ(gm->TargetRuns, 121);
  EXPECT_EQ(gm->CurrentCoinsEarned, 175);
  EXPECT_EQ(gm->TotalCoinsEarned(), before + 175);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), before + 175);
  // A second store opened on the same file sees what was committed, not the engine's values in
  // memory.
  crease::Prefs disk;
  ASSERT_TRUE(disk.open((dir / "data" / "prefs.sqlite").string()));
  EXPECT_EQ(disk.getInt("TotalCoinsEarned"), before + 175);
}

}  // namespace
