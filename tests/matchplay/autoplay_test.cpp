// Whole matches played by --autoplay in the real game, headless: every delivery ends in the
// pitch view or a wicket's walk-off within a bounded time, every match reaches its result,
// a ball over the rope is the umpire's four or six and scores as he signalled it,
// every struck ball comes back to the keeper (by the fielders or the bowler), is dead in a
// fielder's hands with both batsmen home, or crosses the rope (off the bat or the pads), and
// over the seeds batsmen are bowled, caught and run out.
// tools/soak.sh runs the same checks over many seeds and longer matches
// (CREASE_SOAK_SEEDS=FIRST-LAST, CREASE_SOAK_OVERS=N; CREASE_SOAK_KEEP=1 keeps each match's dumps).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "MatchRun.h"

namespace matchplay {
namespace {

// A delivery, from the release to the moment the match moves on: a long chase, four runs,
// a throw and the umpire's signals fit well inside it.
constexpr double kDeliveryBound = 45;

struct Game {
  uint64_t seed;
  int difficulty;  // 0 easy (a stroke now and then misses), 2 hard (every stroke connects)
};

struct Plan {
  std::vector<Game> games;
  int overs = 3;
};

Plan plan() {
  // Matches that between them see a batsman bowled, caught and run out after a throw.
  Plan p{{{1, 0}, {3, 0}, {13, 2}}, 3};
  int difficulty = 2;
  if (const char* d = std::getenv("CREASE_SOAK_DIFFICULTY")) difficulty = std::clamp(std::atoi(d), 0, 2);
  if (const char* s = std::getenv("CREASE_SOAK_SEEDS")) {
    unsigned long a = 0, b = 0;
    if (std::sscanf(s, "%lu-%lu", &a, &b) == 2 && a <= b && b - a < 100000) {
      p.games.clear();
      for (unsigned long i = a; i <= b; ++i) p.games.push_back({i, difficulty});
    }
  }
  if (const char* o = std::getenv("CREASE_SOAK_OVERS")) p.overs = std::atoi(o);
  return p;
}

// Off the bat or off his pads, the ball comes back (or is dead in a fielder's hands with the
// batsmen home, the throw not waited for; or over the rope, or a wicket fell, or
// a catch or the stumps off a no-ball or a free hit were given not out: the ball dead there).
bool struckBallReturned(const nlohmann::json& d) {
  const nlohmann::json& f = d["fielding"];
  const nlohmann::json& u = d["umpire"];
  const bool notOut = f["thrown"] == false && (std::find(u.begin(), u.end(), "NODDING") != u.end() ||
                                               std::find(u.begin(), u.end(), "NO_BALL") != u.end());
  return f["keeper"] == true || f["dead"] == true || f["rope"] == true || d["wicket"] == true || notOut;
}

TEST(AutoplayedMatches, EveryDeliveryEndsInTimeEveryStruckBallComesBackAndEveryMatchReachesItsResult) {
  const Plan p = plan();
  std::map<std::string, int> dismissals;
  int struck = 0, stumpings = 0, runOuts = 0, boundaries = 0, deadBeforeTheKeeper = 0;
  for (const auto [seed, difficulty] : p.games) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(p.overs) + " overs, difficulty " +
                 std::to_string(difficulty));
    const fs::path dir = workDir("auto-" + std::to_string(seed));
    const Match m = playMatch(dir, seed, p.overs, 400, difficulty);
    // The script outlives the match: its last wait for a ball finds no match scene left.
    EXPECT_NE(m.run.err.find("ingame.ball.phase is absent"), std::string::npos) << m.run.err;
    ASSERT_TRUE(m.run.dump.is_object()) << m.run.err;
    EXPECT_EQ(m.run.dump["frontend"]["state"], "GAME_DECISION");
    EXPECT_EQ(m.run.dump["scene"], "MainMenu");
    ASSERT_TRUE(m.deliveries.is_array());
    EXPECT_GE(m.deliveries.size(), 12u);
    for (size_t i = 0; i < m.deliveries.size(); ++i) {
      const nlohmann::json& d = m.deliveries[i];
      SCOPED_TRACE(d.dump());
      const double length = d["released"].get<double>();
      EXPECT_LE(d["ended"].get<double>() - length, kDeliveryBound);
      const std::string end = d["ended_in"];
      // The pitch view or the walk-off; the innings' last wicket goes straight to its end.
      EXPECT_TRUE(end == "SHOW_PITCH" || end == "BATSMAN_EXIT_GROUND" ||
                  ((end == "INNING_END" || end == "MATCH_END") && d["wicket"] == true));
      if (d["fielding"]["rope"] == true && d["wicket"] == false) {
        // Over the rope: the umpire's four or six, and the runs as he signalled them.
        ++boundaries;
        const nlohmann::json& u = d["umpire"];
        const bool six = std::find(u.begin(), u.end(), "SIX") != u.end();
        const bool four = std::find(u.begin(), u.end(), "FOUR") != u.end();
        EXPECT_TRUE(six != four);
        EXPECT_EQ(d["runs"], six ? 6 : 4);
      }
      if (d["fielding"]["struck"] == true || d["fielding"]["body"] == true) {
        ++struck;
        EXPECT_TRUE(struckBallReturned(d));
      }
      if (d["fielding"]["dead"] == true) {
        // Dead only in a fielder's hands, with nothing out and nothing over the rope: the
        // pitch view next, the runs those run before it.
        EXPECT_TRUE(d["fielding"]["fielded"] == true);
        EXPECT_FALSE(d["wicket"] == true || d["fielding"]["rope"] == true);
        EXPECT_EQ(d["ended_in"], "SHOW_PITCH");
        EXPECT_TRUE(d["umpire"].empty() || d["type"] == "NO_BALL");
        if (d["fielding"]["keeper"] == false) ++deadBeforeTheKeeper;
      }
      if (d["wicket"] == true) {
        ++dismissals[d["how_out"].get<std::string>()];
        if (d["how_out"] == "Run out") {
          ++(d["fielding"]["thrown"] == true ? runOuts : stumpings);
        }
      }
    }
    // The delivery under way when the match was last sampled began no longer ago than the bound.
    for (const nlohmann::json& s : m.samples) {
      if (s["ingame"].is_object() && s["ingame"]["delivery_released"].is_number()) {
        EXPECT_LE(s["time"]["game"].get<double>() - s["ingame"]["delivery_released"].get<double>(), kDeliveryBound);
      }
    }
    {
      // The match's wickets in order, a letter each (Bowled, Caught, Run out, Stumped), for
      // picking seeds.
      std::string fell;
      for (const nlohmann::json& d : m.deliveries)
        if (d["wicket"] == true)
          fell += d["how_out"] == "Run out" ? (d["fielding"]["thrown"] == true ? 'R' : 'S')
                                            : d["how_out"] == "Bowled out" ? 'B' : 'C';
      std::printf("seed %lu: %s\n", static_cast<unsigned long>(seed), fell.c_str());
    }
    if (!std::getenv("CREASE_SOAK_KEEP")) fs::remove_all(dir);  // kept: the dumps, for a failing seed
  }
  std::string seen;
  for (auto& [how, n] : dismissals) seen += how + " " + std::to_string(n) + "; ";
  seen += "stumped " + std::to_string(stumpings) + ", run out after a throw " + std::to_string(runOuts);
  std::printf("dismissals: %s\n", seen.c_str());
  SCOPED_TRACE(seen);
  EXPECT_GT(struck, 0);
  EXPECT_GT(boundaries, 0);
  // The throw in is not waited for once the ball is dead: the next ball comes first.
  EXPECT_GT(deadBeforeTheKeeper, 0);
  if (!std::getenv("CREASE_SOAK_SEEDS")) {
    EXPECT_GT(dismissals["Bowled out"], 0);
  }
  // Catches and run-outs over the run's seeds (tools/soak.sh adds them up over all its ranges
  // instead). Stumpings are counted, not looked for: one needs the player's quick single or
  // leg bye with the ball gone through to the keeper, and batsmen who play at every ball
  // rarely leave one to him (the keeper's stumping is the fielding scene's test).
  if (!std::getenv("CREASE_SOAK_SEEDS")) {
    EXPECT_GT(dismissals["Caught out"], 0);
    EXPECT_GT(runOuts, 0);
  }
}

// A player's plan of bowling every ball short on middle: at every difficulty the computer
// plays at it (its stroke chosen before the ball pitches) and scores off it.
TEST(AutoplayedMatches, TheComputerPlaysAndScoresOffShortBallsOnMiddle) {
  for (int difficulty : {0, 2}) {
    SCOPED_TRACE("difficulty " + std::to_string(difficulty));
    const fs::path dir = workDir("short-" + std::to_string(difficulty));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << test::tournamentMatchLaunch(3, "", difficulty)
                                      << "until frontend.state GAME_DECISION 3600\nframes 2\n";
    test::GameRun r = test::runGame(CREASE_BINARY,
                                    {"--headless", "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                     "--script", (dir / "script.txt").string(), "--ads", "off", "--seed", "5",
                                     "--autoplay-match", "--autoplay-bowl-plan", "SHORT_PITCHED"},
                                    dir);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dump["matches"].size(), 1u);
    const nlohmann::json& m = r.dump["matches"][0];
    int balls = 0, left = 0, runs = 0;
    for (const nlohmann::json& d : m["deliveries"]) {
      if (d["player_batting"] == true) continue;
      ++balls;
      EXPECT_EQ(d["length"], "SHORT_PITCHED");
      EXPECT_NEAR(d["line"].get<double>(), 0, 1e-3);
      left += d["stroke"].is_null();
      runs += d["runs"].get<int>() + d["extras"].get<int>();
    }
    ASSERT_GE(balls, 6);
    EXPECT_LT(left * 10, balls) << left << " of " << balls << " left alone";
    EXPECT_GT(runs, balls / 2) << runs << " off " << balls;
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace matchplay
