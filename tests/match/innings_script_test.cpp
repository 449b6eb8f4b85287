// Whole innings played from event scripts, checked against scorecards made by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "MatchFixture.h"

namespace matchtest {
namespace {

// Reports each delivery of a script as the actors and the umpire would, one token a
// delivery, then runs the pitch view. Tokens:
//   "."  a dot        "1" "2" "3" "r4"  runs by running     "4" "6"  a boundary
//   "2+4"  two run, then the ball reaches the rope           "wd"  a wide
//   "nb" "nb1" "nb4"  a front-foot no-ball (left, a run, a four), then the free hit
//   "hnb"  a height no-ball           "b"  bowled            "c" "1c"  caught (after a run)
//   "ro0" .. "ro3"  run out going for the next run after that many
// New batsmen come in roster order; bowlers come from `bowlers` in turn at each over end.
class Scorer {
 public:
  Scorer(Match& m, std::vector<int> bowlers) : m_(m), r_(m.record), fe_(m.fe), bowlers_(std::move(bowlers)) {}

  void play(const std::string& script) {
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
      SCOPED_TRACE("delivery '" + token + "'");
      if (over()) {
        ADD_FAILURE() << "the innings is over";
        return;
      }
      delivery(token);
    }
  }
  bool over() const {
    return fe_.inGame == INGAME_STATES::INNING_END || fe_.inGame == INGAME_STATES::MATCH_END;
  }

 private:
  void delivery(std::string t) {
    fe_.inGame = INGAME_STATES::START_BOWLING;
    r_.bowlerStartsRun();
    bool isNoBall = t.rfind("nb", 0) == 0;
    if (isNoBall) t.erase(0, 2);
    fe_.inGame = INGAME_STATES::READY_TO_PLAY;
    r_.deliveryReleased(isNoBall, false);
    r_.ballFirstTouched();

    bool out = false;
    int boundary = 0;
    if (t == "wd") {
      signal();
      r_.wideBall(isNoBall);
      Save_UmpireRuns(r_, m_.prefs);
    } else if (t == "hnb") {
      signal();
      r_.noBallSignal(true);
      Save_UmpireRuns(r_, m_.prefs);
    } else if (t == "b") {
      r_.bowled();
      out = true;
    } else if (!t.empty() && t.back() == 'c') {
      runs(t.size() > 1 ? std::stoi(t) : 0);
      r_.caught();
      out = true;
    } else if (t.rfind("ro", 0) == 0) {
      const int completed = std::stoi(t.substr(2));
      runs(completed);
      m_.record.isStrikeChanged = !m_.record.isStrikeChanged;  // they set off again
      r_.runOut((completed + 1) % 2 == 0);  // the striker is going back to the keeper's end
      out = true;
    } else if (t == "4" || t == "6") {
      boundary = std::stoi(t);
    } else if (t.size() == 3 && t[1] == '+') {
      runs(t[0] - '0');
      boundary = t[2] - '0';
    } else if (t == "r4") {
      runs(4);
    } else if (t != "." && !t.empty()) {
      runs(std::stoi(t));
    }

    if (isNoBall) {  // NO_BALL, then the boundary if there was one, then FREE_HIT
      signal();
      r_.noBallSignal(false);
      Save_UmpireRuns(r_, m_.prefs);
    }
    if (boundary) {
      signal();
      r_.boundary(boundary);
      Save_UmpireRuns(r_, m_.prefs);
    }
    if (isNoBall) r_.freeHitSignal();
    if (out) wicket();
    if (!over()) pitchView();
  }

  void runs(int n) {
    for (int i = 0; i < n; ++i) m_.run();
  }
  void signal() { fe_.inGame = INGAME_STATES::UMPIRE_DECISION; }

  void wicket() {
    signal();
    SaveIngameMatchPrefs(r_);  // the OUT signal
    r_.CheckGameStatus();      // when it completes
    if (over()) return;
    fe_.inGame = INGAME_STATES::BATSMAN_EXIT_GROUND;
    r_.setOverDetails();
    auto& side = r_.battingSide();
    for (const Player_Details& p : side) {
      if (!p.isAvailable) continue;
      r_.installBatsmen(p.PlayerId);
      break;
    }
    if (r_.isStrikeChanged) r_.StrikeChange();
    if (fe_.OverChange) nextBowler();
  }

  void pitchView() {
    fe_.inGame = INGAME_STATES::SHOW_PITCH;
    r_.CalculateRequiredRunRate();
    r_.endFreeHitIfBowled();
    r_.setOverDetails();
    if (over()) return;  // the over check ended the innings; its screens take over
    if (r_.isStrikeChanged && !r_.isBatsManOut) r_.StrikeChange();
    SaveIngameMatchPrefs(r_);
    r_.CheckGameStatus();
    r_.RunningRuns = 0;
    if (fe_.inGame == INGAME_STATES::BOWLER_SELECT_SCREEN) nextBowler();
  }

  void nextBowler() {
    ASSERT_LT(next_, bowlers_.size()) << "the script ran out of bowlers";
    const int id = bowlers_[next_++];
    EXPECT_TRUE(r_.bowlingSide().at(id).isBowlerAvailable) << "bowler " << id << " has bowled his overs";
    r_.startOver(id);
    fe_.inGame = INGAME_STATES::SHOW_PITCH;
  }

  Match& m_;
  MatchRecord& r_;
  FakeFrontEnd& fe_;
  std::vector<int> bowlers_;
  size_t next_ = 0;
};

struct BatsmanLine {
  int id, runs, balls;
  const char* how;  // outStatus; "" for did not bat
  int fours = 0, sixes = 0;
};
struct BowlerLine {
  int id;
  float overs;
  int maidens, runs, wickets, extras;
};
struct Scorecard {
  int total, wickets, extras, overs;
  std::vector<BatsmanLine> batting;
  std::vector<BowlerLine> bowling;
};

void expectCard(MatchRecord& r, const Scorecard& card) {
  EXPECT_EQ(r.CurrentMatchRuns, card.total) << "total";
  EXPECT_EQ(r.WicketCount, card.wickets) << "wickets";
  EXPECT_EQ(r.TotalGameExtras, card.extras) << "extras";
  EXPECT_EQ(r.NoOfOversDone, card.overs) << "overs";
  int batted = 0;
  for (const BatsmanLine& line : card.batting) {
    const Player_Details& p = r.battingSide().at(line.id);
    SCOPED_TRACE(p.Name);
    EXPECT_EQ(p.BatsmanRuns, line.runs);
    EXPECT_EQ(p.BallsPlayed, line.balls);
    EXPECT_EQ(p.outStatus, line.how);
    EXPECT_EQ(p.isOut, std::string(line.how) != "Not out");
    EXPECT_EQ(p.Fours, line.fours);
    EXPECT_EQ(p.Sixes, line.sixes);
    batted += p.BatsmanRuns;
  }
  EXPECT_EQ(batted + card.extras, card.total) << "the card adds up";
  for (const Player_Details& p : r.battingSide())
    if (p.PlayerId >= int(card.batting.size())) {
      EXPECT_TRUE(p.isAvailable) << p.Name << " did not bat";
    }
  for (const BowlerLine& line : card.bowling) {
    const Player_Details& p = r.bowlingSide().at(line.id);
    SCOPED_TRACE(p.Name);
    EXPECT_EQ(p.OverCount, line.overs);
    EXPECT_EQ(p.Maidens, line.maidens);
    EXPECT_EQ(p.BowlerRuns, line.runs);
    EXPECT_EQ(p.Wickets, line.wickets);
    EXPECT_EQ(p.BowlerExtras, line.extras);
  }
}

class WholeInnings : public MatchTest {};

TEST_F(WholeInnings, AThreeOverMatchPlayedBallByBall) {
  prefs.setInt("DifficultyIndex", 1);
  prefs.setInt("TotalCoinsEarned", 1000);
  prefs.setInt("TotalWicketCount", 20);
  Match t(prefs);
  t.startMatch(3, true, 10);

  // First innings: the player bats; the rival's 10, 9 and 8 bowl an over each.
  Scorer first(t, {9, 8});
  first.play("1 . 4 2 wd 6 3");          // over 1: 17, the last three keep the striker on strike
  first.play("nb 1 b 1c 2 ro1 4");       // over 2: a free hit, bowled, caught after a run, run out
  first.play(". . hnb 2+4 . . 1");       // over 3: a height no-ball, two then four is four
  EXPECT_TRUE(first.over());
  EXPECT_EQ(t.fe.take().back(), "advert");
  expectCard(t.record, {32, 3, 3, 3,
                        {{0, 1, 2, "Bowled out"},
                         {1, 19, 8, "Run out", 1, 1},
                         {2, 0, 1, "Caught out"},
                         {3, 5, 6, "Not out", 1},
                         {4, 4, 1, "Not out", 1}},
                        {{10, 1, 0, 17, 0, 1}, {9, 1, 0, 9, 2, 1}, {8, 1, 0, 6, 0, 1}}});
  EXPECT_EQ(prefs.getInt("TotalWicketCount"), 20) << "the player was batting";

  // The change of innings: the rival chases 33 against the player's 10, 9 and 8.
  t.record.SetInningEndVariables();
  EXPECT_EQ(t.record.TargetRuns, 33);
  t.record.installBatsmen(0, 1);
  t.record.startOver(10);
  t.fe.inGame = INGAME_STATES::SHOW_PITCH;
  t.fe.take();

  Scorer second(t, {9, 8});
  second.play(". . . . . .");            // over 1: a maiden
  second.play("6 b wd nb4 1 . . ro0");   // over 2: bowled, a four off a no-ball, run out at the other end
  second.play("4 . r4 c . 1");           // over 3: 22 in all, 10 short
  EXPECT_TRUE(second.over());
  expectCard(t.record, {22, 3, 2, 3,
                        {{0, 8, 13, "Caught out", 1},
                         {1, 6, 2, "Bowled out", 0, 1},
                         {2, 5, 1, "Run out", 1},
                         {3, 0, 0, "Not out"},
                         {4, 1, 2, "Not out"}},
                        {{10, 1, 1, 0, 0, 0}, {9, 1, 0, 13, 1, 2}, {8, 1, 0, 9, 1, 0}}});

  EXPECT_TRUE(t.record.isPlayerTeamWin);
  EXPECT_FALSE(t.record.isMatchDraw);
  EXPECT_EQ(t.record.CurrentCoinsEarned, 175) << "22 off 18 balls, medium";
  EXPECT_EQ(prefs.getInt("TotalCoinsEarned"), 1175);
  EXPECT_EQ(prefs.getInt("TotalWicketCount"), 21) << "one bowled wicket by the player's bowlers";
  EXPECT_EQ(t.fe.outcome.TargetRuns, 33);
  EXPECT_EQ(t.fe.outcome.WicketCount, 3);
  const std::vector<std::string> calls = t.fe.take();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
            (std::vector<std::string>{"coins 175", "counted", "screen GAME_DECISION", "match MATCH_END", "advert"}));

  SaveIngameMatchPrefs(t.record);  // the scene's teardown
  EXPECT_EQ(prefs.getInt("CurrentMatchRuns"), 22);
  EXPECT_EQ(prefs.getInt("inningChange"), 1);
  EXPECT_EQ(prefs.getInt("NoOfOversDone"), 3);
}

TEST_F(WholeInnings, AChaseWonWithBallsToSpare) {
  prefs.setInt("DifficultyIndex", 2);
  Match t(prefs);
  t.fe.overLimit = 2;
  t.startChase(5, true, 40, 10);  // the player needs 41
  Scorer chase(t, {9, 10, 9, 8});
  chase.play("1 1 4 . 6 2");          // 14
  chase.play("4 4 c wd 1 6 .");       // 30 for 1
  chase.play("2 . 4 6");              // 42: won off the fourth ball of the third over
  EXPECT_TRUE(chase.over());
  expectCard(t.record, {42, 1, 1, 2,
                        {{0, 19, 7, "Not out", 1, 2},
                         {1, 9, 4, "Caught out", 2},
                         {2, 13, 5, "Not out", 1, 1}},
                        {{10, 1, 0, 26, 0, 0}, {9, 1, 0, 16, 1, 1}}});
  EXPECT_EQ(t.record.bowlingSide().at(10).goodBallsThrown, 4) << "shown as 1.4 overs";
  EXPECT_TRUE(t.record.isPlayerTeamWin);
  EXPECT_EQ(t.record.CurrentCoinsEarned, 400) << "42 off 16 balls, hard";
}

}  // namespace
}  // namespace matchtest
