// The same seed and script give the same match, headless: the same ball-by-ball record and
// the same final dump, byte for byte. Another seed gives another match.
#include "TournamentChecks.h"
#include "Tournaments.h"

namespace endtoend {
namespace {

using Determinism = Runs;

TEST_F(Determinism, TheSameSeedReplaysAMatchAndAnotherSeedPlaysAnother) {
  const std::string script = tournamentScript({.difficulty = 1}) + "until frontend.state GAME_DECISION 7200\nframes 2\n";
  const pid_t a = start("a", script, 21), b = start("b", script, 21), c = start("c", script, 22);
  test::GameRun ra = wait("a", a), rb = wait("b", b), rc = wait("c", c);
  ASSERT_EQ(ra.status, 0) << ra.err;
  ASSERT_EQ(rb.status, 0) << rb.err;
  ASSERT_EQ(rc.status, 0) << rc.err;
  ASSERT_EQ(ra.dump["matches"].size(), 1u);
  const json& da = ra.dump["matches"][0]["deliveries"];
  EXPECT_GT(da.size(), 18u);
  EXPECT_EQ(da, rb.dump["matches"][0]["deliveries"]);
  EXPECT_EQ(ra.dump["frame"], rb.dump["frame"]);
  EXPECT_EQ(ra.dump.dump(), rb.dump.dump());
  ASSERT_EQ(rc.dump["matches"].size(), 1u);
  EXPECT_NE(da, rc.dump["matches"][0]["deliveries"]);
  EXPECT_NE(ra.dump["frame"], rc.dump["frame"]);
}

}  // namespace
}  // namespace endtoend
