// The same seed and the same inputs give the same delivery: the computer's choices, the
// run-up, the release and every step of the ball's flight, compared between two runs.
#include <vector>

#include "DeliveryScene.h"

namespace deliverytest {
namespace {

class Determinism : public DeliveryScene {
 protected:
  struct Run {
    std::vector<vec3> ball;
    std::vector<StateChange> changes;
    int length = -1, spin = 0;
    vec3 target{0};
  };

  Run deliver(uint64_t seed) {
    Run run;
    build(seed);
    StateLog::install(&run.changes);  // the build cleared the class-wide records
    record().isPlayerBatting = true;  // the computer bowls
    seconds(1.1);
    inState(INGAME_STATES::SET_BALL_CURSOR);
    indicator->setBallCursor();
    indicator->setBowlingSpeed();
    indicator->SetSpinDirection();
    run.length = indicator->ballLenghtType;
    run.spin = indicator->ballSpinDirection;
    run.target = cursor->transform().position();
    bowler->StartBowler();
    bowler->setCurrentStateTo(BOWLER_STATES::IDLE_TO_RUN_POSE);
    for (int i = 0; i < 300; ++i) {
      frame();
      run.ball.push_back(ballObject->transform().position());
    }
    StateLog::reset();
    return run;
  }
};

TEST_F(Determinism, SameSeedSameBallFrameByFrame) {
  const Run a = deliver(42), b = deliver(42);
  ASSERT_EQ(a.ball.size(), b.ball.size());
  EXPECT_EQ(a.length, b.length);
  EXPECT_EQ(a.spin, b.spin);
  EXPECT_EQ(a.target, b.target);
  for (size_t i = 0; i < a.ball.size(); ++i) ASSERT_EQ(a.ball[i], b.ball[i]) << "frame " << i;
  EXPECT_EQ(StateLog::hash(a.changes), StateLog::hash(b.changes));
  // The ball did fly: released, pitched and on past the bowler's crease.
  EXPECT_GT(a.ball.back().z, 0);
  // Another seed makes other choices somewhere (a guard against a test that compares nothing).
  const Run c = deliver(7);
  EXPECT_TRUE(c.target != a.target || c.length != a.length);
}

}  // namespace
}  // namespace deliverytest
