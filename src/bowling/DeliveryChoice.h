// DeliveryChoice: what the bowling side chose for one delivery, fixed when the bowler lets the
// ball go (BowlerScript::CreateBall) and handed to the ball, which keeps it for the delivery
// under way. The ball's flight, the computer's stroke and the match record read it; the set-up
// (BallIndicatorScript) keeps its own state for the next choice.
//
// noBall is the front-foot no-ball as it stood at the release. The live flag that the bowler,
// the keeper, the umpire and a wide call clear during the delivery stays on the set-up.
#pragma once

#include "platform/Math.h"
#include "rules/BowlerType.h"

struct DeliveryChoice {
  crease::vec3 target{0};  // where the cursor stood: the ball flies at it
  int length = 2;          // the length chosen (BALL_LENGTH_TYPES), good length when none was
  int speed = 0;           // the meter's speed unit
  int spin = 0;            // -1, 0 or 1: which way it turns off the pitch
  bool noBall = false;     // the front foot over the line
  BOWLER_TYPE bowler = BOWLER_TYPE::FAST_BOWLER;
};
