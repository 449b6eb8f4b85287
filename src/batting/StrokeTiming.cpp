/*
 * Turns a timing grade and random draws into the contact, power and direction of a stroke.
 * timingSteps picks the row of kTimingRows and timingSide the sign of the line error; timeStroke
 * combines them and timedDirection bends the aimed vector by the result. The caller supplies the
 * draws, so equal input gives an equal stroke.
 */
#include "batting/StrokeTiming.h"

#include <algorithm>
#include <cmath>

using namespace crease;

float timingMarkAt(float perfectMarkZ, float leadSeconds) {
  // A lead of 0.25 s is 0.10 s early, which puts the mark 2.5 units below perfectMarkZ.
  return perfectMarkZ - (leadSeconds - kBestLead) * kMarkPerSecond;
}

int timingSteps(SHOT_ACCURACY grade) {
  switch (grade) {
    case SHOT_ACCURACY::PERFECT: return 0;
    case SHOT_ACCURACY::GOOD_LEFT:
    case SHOT_ACCURACY::GOOD_RIGHT: return 1;
    case SHOT_ACCURACY::EARLY:
    case SHOT_ACCURACY::LATE: return 2;
    case SHOT_ACCURACY::VERY_EARLY:
    case SHOT_ACCURACY::VERY_LATE: return 3;
    default: return 1;
  }
}

int timingSide(SHOT_ACCURACY grade) {
  switch (grade) {
    case SHOT_ACCURACY::VERY_EARLY:
    case SHOT_ACCURACY::EARLY:
    case SHOT_ACCURACY::GOOD_LEFT: return 1;
    case SHOT_ACCURACY::GOOD_RIGHT:
    case SHOT_ACCURACY::LATE:
    case SHOT_ACCURACY::VERY_LATE: return -1;
    default: return 0;
  }
}

TimedStroke timeStroke(SHOT_ACCURACY grade, bool goodBall, int r, float spread) {
  const TimingRow& row = kTimingRows[timingSteps(grade)];
  TimedStroke t;
  const int miss = goodBall ? row.missGoodBall : row.missOther;
  // One draw is cut into consecutive bands: EARLY against a good ball misses on 0 to 29, is edged
  // on 30 to 51, skied on 52 to 65 and clean from 66.
  if (r < miss) t.contact = TimedContact::MISSED;
  else if (r < miss + row.edged) t.contact = TimedContact::EDGED;
  else if (r < miss + row.edged + row.skied) t.contact = TimedContact::SKIED;
  t.power = t.contact == TimedContact::EDGED ? kEdgePower : t.contact == TimedContact::SKIED ? kSkiedPower : row.power;
  // The factor runs from 0.5 to 1, so spread never changes the side: EARLY goes 7 to 14 degrees to
  // leg.
  t.lineError = float(timingSide(grade)) * row.line * (0.75f + 0.25f * std::clamp(spread, -1.0f, 1.0f));
  return t;
}

vec3 timedDirection(vec3 aimed, const TimedStroke& t, bool rightHanded, float a, float b) {
  const float kDeg = 3.14159265358979f / 180.0f;
  float heading = std::atan2(aimed.x, aimed.z) / kDeg;  // 0 towards the keeper, 180 past the bowler
  float lift = std::asin(std::clamp(aimed.y, -1.0f, 1.0f)) / kDeg;
  // A right-hander's leg side is +x: a smaller heading from straight back (180) towards 90.
  const float leg = rightHanded ? -1.0f : 1.0f;
  switch (t.contact) {
    case TimedContact::EDGED:
      // An edge discards the aimed heading and counts from 0: a = 0.5 gives 15 degrees, b = 0 a
      // lift of 12.
      heading = kEdgeFine * std::clamp(a, -1.0f, 1.0f);
      lift = kEdgeLift + kEdgeLiftMore * 0.5f * (1 + std::clamp(b, -1.0f, 1.0f));
      break;
    case TimedContact::SKIED:
      heading += leg * t.lineError;
      lift = kSkiedLift + kSkiedLiftMore * 0.5f * (1 + std::clamp(b, -1.0f, 1.0f));
      break;
    default: heading += leg * t.lineError; break;
  }
  const float h = heading * kDeg, e = lift * kDeg;
  return {std::cos(e) * std::sin(h), std::sin(e), std::cos(e) * std::cos(h)};
}
