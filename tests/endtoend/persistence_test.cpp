// A tournament killed (SIGKILL) paused in the middle of an over, and started
// again on the same data: the profile, the coins and the standing are as they were when the
// match began, the match snapshot in the store is whole and is a moment the match passed
// through, and the tournament resumes at the interrupted round, replays that match from its
// start and runs to its end by its rules.
#include <signal.h>

#include "TournamentChecks.h"
#include "Tournaments.h"
#include "support/MatchLaunch.h"
#include "platform/Prefs.h"

#include <cmath>
#include <variant>

namespace endtoend {
namespace {

using Persistence = Runs;

// The keys of the profile and the standing, which nothing in a match changes before its end.
constexpr const char* kStanding[] = {
    "TotalCoinsEarned", "GameFirstStart", "BonusClaimed", "TempCurrentDate", "unbiasedTimer",
    "TournamentplayerTeamIndex", "isPlayerInGroupA", "playerTournamentRoundIndex", "playerTournamentWinCount",
    "SemiFinalTeamIndex", "FinalTeamIndex", "ShowTournamentTeamSelectScreen", "controlCount", "soundON",
    "cameraCount", "PowerUp", "Total_PowerUp", "isFunMode", "First_Match_Start"};

// A stored key, or null when the store has none.
json key(const json& prefs, const std::string& k) { return prefs.contains(k) ? prefs[k] : json(); }

bool waitForFile(const fs::path& p, pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(p)) return true;
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) return false;  // it ended before
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST_F(Persistence, AKillMidOverLeavesProfileCoinsAndStandingWholeAndTheTournamentResumes) {
  // Round 0 played, then round 1 into its second over; the match paused there (time held,
  // so nothing moves between the dump and the kill, however loaded the machine).
  const fs::path dir = dirOf("run");
  const std::string first = tournamentScript({.teamSteps = 5, .difficulty = 2}) +
                            "until tournament.round 1 3600\nuntil ingame.balls 8 3600\n"
                            "until ingame.state READY_TO_PLAY 120\nuntil ingame.hud.shown true 5\nback\n"
                            "until frontend.state PAUSE_MENU 2\nframes 2\ndump " + (dir / "mid.json").string() +
                            "\n" + kPlayOn;
  const pid_t pid = start("run", first, 31);
  ASSERT_TRUE(waitForFile(dir / "mid.json", pid, 240)) << "the match did not reach its second over";
  ::kill(pid, SIGKILL);
  test::GameRun killed = wait("run", pid);
  ASSERT_TRUE(killed.signalled);
  std::ifstream in(dir / "mid.json");
  const json mid = json::parse(in, nullptr, false);
  ASSERT_TRUE(mid.is_object());
  ASSERT_EQ(mid["matches"].size(), 1u);
  ASSERT_EQ(mid["ingame"]["innings"], 1);

  // Started again: first the store as the next start reads it, then the rest of the tournament.
  const pid_t again = start("run", "frames 2\ndump " + (dir / "restart.json").string() + "\n" + kPlayOn, 32);
  test::GameRun r = wait("run", again);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in2(dir / "restart.json");
  const json restart = json::parse(in2, nullptr, false);
  ASSERT_TRUE(restart.is_object());
  const json& before = mid["prefs"];
  const json& after = restart["prefs"];
  for (const char* k : kStanding) {
    EXPECT_TRUE(before.contains(k)) << k;
    EXPECT_EQ(key(after, k), key(before, k)) << k;
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const std::string k = "GroupTable" + std::to_string(i) + std::to_string(j);
      EXPECT_EQ(key(after, k), key(before, k)) << k;
    }
  EXPECT_EQ(restart["coins"], mid["coins"]);
  EXPECT_EQ(restart["tournament"]["GroupTable"], mid["tournament"]["GroupTable"]);
  EXPECT_EQ(restart["tournament"]["teamIndex"], 5);
  // Bowled wickets by the player's side may have been stored after the dump, never lost (the
  // key is written with the first of them).
  EXPECT_GE(after.value("TotalWicketCount", 0), before.value("TotalWicketCount", 0));

  // The snapshot is whole: every SET twin agrees, the over's bookings agree with its counts,
  // and it is the match as it stood at the dump or later.
  for (const char* k : {"isPlayerBatting", "TotalOversToPlay", "CurrentMatchRuns", "TargetRuns", "WicketCount",
                        "TotalGameExtras", "NoOfOversDone", "goodBallCnt", "NoOfBallsThrown", "OverExtras"}) {
    EXPECT_TRUE(after.contains(k)) << k;
    EXPECT_EQ(key(after, std::string(k) + "SET"), key(after, k)) << k;
  }
  const int count = after["BallsTypeList.Count"];
  int good = 0;
  for (int i = 0; i < count; ++i) {
    const json t = key(after, "BallsTypeList.ToString()" + std::to_string(i));
    ASSERT_TRUE(t.is_number()) << "entry " << i << " of " << count;
    good += t == 0;
  }
  EXPECT_EQ(good, after["goodBallCnt"]);
  EXPECT_EQ(count - good, after["OverExtras"]);
  EXPECT_EQ(after["TotalOversToPlay"], 3);
  // The kill found the match as the dump saw it, paused.
  ASSERT_EQ(mid["frontend"]["state"], "PAUSE_MENU");
  EXPECT_EQ(after["inningChange"], 0);
  EXPECT_EQ(6 * after["NoOfOversDone"].get<int>() + good, mid["ingame"]["balls"].get<int>());
  EXPECT_EQ(after["CurrentMatchRuns"], mid["ingame"]["runs"]);
  EXPECT_EQ(after["WicketCount"], mid["ingame"]["wickets"]);

  // The interrupted round is played again from its start, and the tournament holds together
  // across the kill: round 0 from the first run, the rest from the second.
  const json& resumed = r.dump["matches"];
  ASSERT_GE(resumed.size(), 2u);
  EXPECT_EQ(resumed[0]["round"], 1);
  EXPECT_EQ(resumed[0]["result"]["coins_before"], mid["coins"]);
  const json& d0 = resumed[0]["deliveries"][0];
  EXPECT_EQ(d0["innings"], 1);
  EXPECT_EQ(d0["over"], 1);
  EXPECT_EQ(d0["ball"], 1);
  json whole = mid["matches"];
  for (const json& m : resumed) whole.push_back(m);
  const Faults cards = checkMatches(whole);
  EXPECT_TRUE(cards.empty()) << lines(cards);
  const Faults course = checkTournament(whole, r.dump);
  EXPECT_TRUE(course.empty()) << lines(course);
}

// A decided match killed on its result screen counts as if its skip had been pressed: the
// next start finds it paid once and the standing moved on, never the round to play again.
TEST_F(Persistence, AMatchKilledOnItsResultScreenIsPaidAndCountedOnce) {
  const std::string toResult = test::tournamentMatchLaunch(3) + "until frontend.state GAME_DECISION 3600\n";
  auto args = [&](const fs::path& d, const std::string& script) {
    std::ofstream(d / "script.txt") << script;
    return std::vector<std::string>{"--headless", "--data-dir", (d / "data").string(), "--assets", CREASE_ASSETS,
                                    "--script", (d / "script.txt").string(), "--ads", "off", "--seed", "7",
                                    "--clock", "1798761600", "--autoplay-match"};
  };
  const fs::path skipped = dirOf("skipped"), killed = dirOf("killed");
  // The player's way: the skip, then the points table.
  test::GameRun s = test::runGame(CREASE_BINARY, args(skipped, toResult + "frames 2\ntap 77 581\n"
                                                              "until frontend.state GROUP_POINTS_TABLE 5\nquit\n"),
                                  skipped);
  ASSERT_EQ(s.status, 0) << s.err;
  ASSERT_EQ(s.dump["matches"].size(), 1u);

  const pid_t pid = test::startGame(
      CREASE_BINARY, args(killed, toResult + "dump " + (killed / "result.json").string() + "\n" + kPlayOn), killed);
  ASSERT_TRUE(waitForFile(killed / "result.json", pid, 240)) << "the match did not reach its result";
  ::kill(pid, SIGKILL);
  ASSERT_TRUE(test::waitGame(pid, killed).signalled);
  test::GameRun again = test::runGame(CREASE_BINARY, args(killed, "frames 2\nquit\n"), killed);
  ASSERT_EQ(again.status, 0) << again.err;

  const json& want = s.dump["prefs"];
  const json& got = again.dump["prefs"];
  for (const char* k : {"TotalCoinsEarned", "playerTournamentRoundIndex", "playerTournamentWinCount",
                        "ShowTournamentTeamSelectScreen", "TournamentOppenentTeamIndex"})
    EXPECT_EQ(key(got, k), key(want, k)) << k;
  EXPECT_EQ(key(got, "playerTournamentRoundIndex"), 1);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const std::string k = "GroupTable" + std::to_string(i) + std::to_string(j);
      EXPECT_EQ(key(got, k), key(want, k)) << k;
    }
  EXPECT_EQ(again.dump["coins"], s.dump["matches"][0]["result"]["coins_after"]);
}

// A quit at the innings break: the exit dump's prefs are the store as committed, the match's
// teardown snapshot included.
TEST_F(Persistence, TheExitDumpShowsTheStoreAsCommitted) {
  const fs::path d = dirOf("quit");
  std::ofstream(d / "script.txt") << test::tournamentMatchLaunch(3) << "until frontend.state INNINGS_END 3600\nquit\n";
  test::GameRun r = test::runGame(CREASE_BINARY,
                                  {"--headless", "--data-dir", (d / "data").string(), "--assets", CREASE_ASSETS,
                                   "--script", (d / "script.txt").string(), "--ads", "off", "--seed", "3",
                                   "--clock", "1798761600", "--autoplay-match"},
                                  d);
  ASSERT_EQ(r.status, 0) << r.err;
  crease::Prefs stored;
  ASSERT_TRUE(stored.open((d / "data" / "prefs.sqlite").string()));
  const json& dumped = r.dump["prefs"];
  std::vector<std::string> differ;
  for (const auto& [k, v] : stored.all()) {
    const json want = std::visit([](const auto& x) { return json(x); }, v);
    if (!dumped.contains(k) || (want.is_number_float() ? std::fabs(dumped[k].get<double>() - want.get<double>()) > 1e-4
                                                       : dumped[k] != want))
      differ.push_back(k);
  }
  EXPECT_TRUE(differ.empty()) << differ.size() << " keys differ, the first " << differ.front();
  EXPECT_EQ(dumped.size(), stored.all().size());
}

}  // namespace
}  // namespace endtoend
