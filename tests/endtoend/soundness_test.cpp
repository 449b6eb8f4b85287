// Whole autoplayed tournaments of 3 overs, one at each difficulty and with sides of both
// groups: every innings' card adds up and replays from its deliveries, every result, margin
// and coin amount follows from the cards, and the tournament's course (opponents, the points
// table, who goes on, the reset at its end) follows its rules. Between them the runs see the
// toss won and lost and the player's side batting first and second.
#include "TournamentChecks.h"
#include "Tournaments.h"

#include <algorithm>
#include <cstdlib>

namespace endtoend {
namespace {

using Soundness = Runs;

TEST_F(Soundness, AutoplayedTournamentsKeepTheRules) {
  const Choice choices[] = {
      {.seed = 11, .teamSteps = 0, .overIndex = 0, .difficulty = 0},
      {.seed = 12, .teamSteps = 5, .overIndex = 0, .difficulty = 1},
      {.seed = 13, .teamSteps = 2, .overIndex = 0, .difficulty = 2},
  };
  std::vector<pid_t> pids;
  for (const Choice& c : choices)
    pids.push_back(start("seed" + std::to_string(c.seed), tournamentScript(c) + kPlayOn, c.seed));
  bool tossWon = false, tossLost = false, batFirst = false, bowlFirst = false;
  for (size_t k = 0; k < pids.size(); ++k) {
    const Choice& c = choices[k];
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    test::GameRun r = wait("seed" + std::to_string(c.seed), pids[k]);
    ASSERT_EQ(r.status, 0) << r.err;
    const json& matches = r.dump["matches"];
    ASSERT_TRUE(matches.is_array() && matches.size() >= 3) << r.dump["matches"].dump();
    for (const json& m : matches) {
      EXPECT_EQ(m["overs"], 3);
      EXPECT_EQ(m["difficulty"], c.difficulty);
      (m["toss"]["player_won"] == true ? tossWon : tossLost) = true;
      (m["player_batted_first"] == true ? batFirst : bowlFirst) = true;
    }
    const Faults cards = checkMatches(matches);
    EXPECT_TRUE(cards.empty()) << cards.size() << " faults:\n" << lines(cards);
    const Faults course = checkTournament(matches, r.dump);
    EXPECT_TRUE(course.empty()) << lines(course);
    // The balance is the first start's, the daily bonus and the wins.
    int coins = 1000 + 200;
    for (const json& m : matches) {
      EXPECT_EQ(m["result"]["coins_before"], coins);
      coins = m["result"]["coins_after"];
    }
    EXPECT_EQ(r.dump["coins"], coins);
    EXPECT_EQ(r.dump["prefs"]["TotalCoinsEarned"], coins);
  }
  EXPECT_TRUE(tossWon && tossLost) << "the seeds no longer see both toss outcomes: choose others";
  EXPECT_TRUE(batFirst && bowlFirst) << "the seeds no longer see both sides bat first: choose others";
}

}  // namespace
}  // namespace endtoend

namespace endtoend {
namespace {

// The long run, for tools/tournament-soak.sh (not in ctest): CREASE_SOAK_SEEDS tournaments
// from CREASE_SOAK_FIRST_SEED on, CREASE_SOAK_OVER_INDEX (0..3) overs, the difficulty and the
// side going round, CREASE_SOAK_PARALLEL at once.
int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

TEST_F(Soundness, DISABLED_Soak) {
  const int seeds = envInt("CREASE_SOAK_SEEDS", 8), first = envInt("CREASE_SOAK_FIRST_SEED", 100);
  const int overIndex = std::clamp(envInt("CREASE_SOAK_OVER_INDEX", 3), 0, 3);
  const int parallel = std::max(1, envInt("CREASE_SOAK_PARALLEL", 2));
  int matchesPlayed = 0;
  for (int k0 = 0; k0 < seeds; k0 += parallel) {
    std::vector<std::pair<Choice, pid_t>> runs;
    for (int k = k0; k < std::min(seeds, k0 + parallel); ++k) {
      const Choice c{.seed = first + k, .teamSteps = k % 8, .overIndex = overIndex, .difficulty = k % 3};
      runs.push_back({c, start("seed" + std::to_string(c.seed), tournamentScript(c) + kPlayOn, c.seed)});
    }
    for (auto& [c, pid] : runs) {
      SCOPED_TRACE("seed " + std::to_string(c.seed));
      test::GameRun r = wait("seed" + std::to_string(c.seed), pid);
      ASSERT_EQ(r.status, 0) << r.err;
      const json& matches = r.dump["matches"];
      matchesPlayed += int(matches.size());
      const Faults cards = checkMatches(matches);
      EXPECT_TRUE(cards.empty()) << lines(cards);
      const Faults course = checkTournament(matches, r.dump);
      EXPECT_TRUE(course.empty()) << lines(course);
    }
  }
  std::printf("%d tournaments, %d matches checked\n", seeds, matchesPlayed);
}

}  // namespace
}  // namespace endtoend
