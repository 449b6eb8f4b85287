// The player's own stroke met or missed by its moment: graded when the ball reaches the bat
// (or goes past it), and what the grade makes of the contact (StrokeTiming.h).
#include <algorithm>
#include <cmath>
#include <utility>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "bowling/BallIndicatorScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

using namespace crease;

namespace {
constexpr float kStumpsLine = 1.5f;  // a ball's line within this of middle stump is at the stumps
constexpr double kGradeShownSeconds = 1.6;
constexpr float kPastHim = 1.5f;  // units behind his stance: the ball has gone by

bool goodBall(const DeliveryChoice& d) {
  const bool length = d.length == int(BALL_LENGTH_TYPES::YORKER) || d.length == int(BALL_LENGTH_TYPES::GOOD_LENGTH);
  return length && std::abs(d.target.x) <= kStumpsLine;
}
}  // namespace

bool BatsmanScript::timeContact(BallScript& ball) {
  if (beaten_) return false;
  if (!timedStroke_) return true;
  timedStroke_ = false;
  const double now = engine().time.time();
  ball.gradeTimingAt(timingMarkAt(ball.perfectTimingZ(), float(now - strokeStartedAt_)));
  Random& random = engine().random;
  const int r = random.range(0, 100);
  const float spread = random.range(-1.0f, 1.0f);
  timing = timeStroke(ball.shotAccuracyType, goodBall(ball.bowled), r, spread);
  lastStroke.grade = int(ball.shotAccuracyType);
  gradeShownUntil_ = now + kGradeShownSeconds;
  if (timing.contact == TimedContact::MISSED) {
    beaten_ = true;  // the ball goes on past the bat
    disableShotCollidersOnIdle();
    return false;
  }
  if (shotDirection.y > kLoftRises) {
    timing.power = std::min(timing.power, kLoftedPowerMost);
    if (timing.contact == TimedContact::CLEAN && random.range(0, 100) < kLoftedSkiedPercent) {
      timing.contact = TimedContact::SKIED;
      timing.power = kSkiedPower;
    }
  }
  const float a = random.range(-1.0f, 1.0f), b = random.range(-1.0f, 1.0f);
  shotDirection = timedDirection(shotDirection, timing, batsManType == BATSMAN_TYPE::RH_BATSMAN, a, b);
  lastStroke.direction = shotDirection;
  return true;
}

// A stroke that never reached the ball: graded as it goes by (or at once, when he played
// after it had passed), so the player sees how early or late he was.
void BatsmanScript::watchForMiss() {
  BallScript* ball = BallScript::SharedInstance();
  if (!timedStroke_ || !ball) return;
  const float z = ball->transform().position().z;
  const float lastZ = std::exchange(lastBallZ_, z);
  const float past = z - transform().position().z;
  const bool gone = past > kPastHim || ball->isHitToBody || ball->isBallAtWicketKeeper || ball->ishitToStump;
  if (!gone) return;
  timedStroke_ = false;
  // When it passed the bat: back from where it is now at its pace over the last step.
  const float dt = engine().time.fixedDeltaTime();
  const float pace = dt > 0 ? (z - lastZ) / dt : 0;
  const StrokeRow* row = strokeRow(currentState);
  const GameObject* o = row ? shotColliders[size_t(row->collider)].get() : nullptr;
  const float batZ = o ? o->transform().position().z : transform().position().z;
  const double now = engine().time.time();
  double passed = pace > 1 ? now - double(std::max(0.0f, z - batZ) / pace) : now;
  if (startBallZ_ > batZ) passed = strokeStartedAt_ - 1;  // it had gone by before he played
  ball->gradeTimingAt(timingMarkAt(ball->perfectTimingZ(), float(passed - strokeStartedAt_)));
  timing = TimedStroke{};
  timing.contact = TimedContact::MISSED;
  lastStroke.grade = int(ball->shotAccuracyType);
  gradeShownUntil_ = now + kGradeShownSeconds;
}

bool BatsmanScript::strokeColliderOn() const {
  const StrokeRow* row = strokeRow(currentState);
  const GameObject* o = row ? shotColliders[size_t(row->collider)].get() : nullptr;
  const Collider* c = o ? o->getComponent<Collider>() : nullptr;
  return c && c->enabled();
}
