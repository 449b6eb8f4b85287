// The fielders' and the keeper's clips. Each faces +z (towards the ball, or for the keeper
// down the pitch) with his right hand on +x; the moments the fielding rules scrub to or fire
// at (pick-up, release, catch, breaking the wicket) are key poses at those normalised times.
#include <cmath>

#include "bowling/Fielder.h"
#include "bowling/FielderStates.h"
#include "bowling/WicketKeeper.h"
#include "bowling/WicketKeeperStates.h"
#include "characters/Clips.h"

namespace assetgen::chars {

using crease::WrapMode;

namespace {

constexpr float A = kAnkle;

Pose ready(float crouch) {
  Pose p;
  p.hips = {0, kHipHeight - crouch, -0.1f * crouch};
  p.spine = {20 + 25 * crouch, 0, 0};
  p.footL = {-0.6f, A, 0.1f};
  p.footR = {0.6f, A, 0.1f};
  p.yawL = -15;
  p.yawR = 15;
  p.head = {-15 - 20 * crouch, 0, 0};
  p.handL = {-0.5f, -0.6f, 0.9f};
  p.handR = {0.5f, -0.6f, 0.9f};
  p.elbowL = {-1, 0, 0};
  p.elbowR = {1, 0, 0};
  return p;
}

// Both hands cupped together at a point in front (chest space), palms up.
Pose cupped(Pose p, vec3 at) {
  p.handL = at + vec3(-0.15f, 0, 0);
  p.handR = at + vec3(0.15f, 0, 0);
  p.handLRot = -60;
  p.handRRot = 60;
  p.elbowL = {-1, -0.5f, 0};
  p.elbowR = {1, -0.5f, 0};
  return p;
}

Pose armsUp(Pose p, float spread) {
  p.handL = {-0.7f - spread, 3.0f, 0.4f};
  p.handR = {0.7f + spread, 3.0f, 0.4f};
  p.elbowL = {-1, 0, 0};
  p.elbowR = {1, 0, 0};
  return p;
}

ClipPlan loop(const std::string& name, std::vector<Key> keys) { return bodyClip(name, std::move(keys), WrapMode::Loop); }
ClipPlan once(const std::string& name, std::vector<Key> keys) { return bodyClip(name, std::move(keys), WrapMode::Once); }

std::vector<Key> sway(float seconds, const Pose& base, float amount) {
  std::vector<Key> k;
  for (int i = 0; i <= 4; ++i) {
    Pose p = base;
    const float s = std::sin(float(i) * 1.5707963f);
    p.hips.x += s * 0.08f * amount;
    p.head.y += s * 20 * amount;
    k.push_back({seconds * float(i) / 4, p});
  }
  return k;
}

// A throw: bend to the ball, pick it up at `pick`, wind up and let go at `release` (normalised
// times of a clip of `seconds`); `overarm` throws from above the shoulder, otherwise under arm.
ClipPlan throwClip(const std::string& name, float seconds, float pick, float release, bool overarm, bool flat) {
  Pose bend = ready(0.9f);
  bend.spine = {70, 0, 0};
  bend.footL = {-0.5f, A, 0.6f};
  bend.footR = {0.5f, A, -0.5f};
  bend.handR = {0.3f, -1.4f, 1.2f};  // the right hand at the turf
  bend.handL = {-0.5f, -0.8f, 0.8f};
  bend.elbowR = {1, 0, -1};

  Pose wind;
  wind.hipsRot = {0, overarm ? 70.0f : 20.0f, 0};
  wind.spine = {overarm ? -10.0f : 30.0f, overarm ? 20.0f : 0.0f, 0};
  wind.footL = {-0.6f, A, 0.9f};
  wind.footR = {0.5f, A, -0.7f};
  wind.yawL = 40;
  wind.yawR = 80;
  wind.head = {0, overarm ? -70.0f : -20.0f, 0};
  wind.handL = overarm ? vec3(-1.6f, 1.6f, 0.3f) : vec3(-0.8f, 0.0f, 0.6f);
  wind.handR = overarm ? (flat ? vec3(1.6f, 1.0f, -0.6f) : vec3(1.4f, 1.9f, -0.8f)) : vec3(0.6f, -0.6f, -1.2f);
  wind.elbowR = {0.5f, -1, -1};

  Pose let;
  let.hips = {0, kHipHeight - 0.2f, 0.4f};
  let.hipsRot = {0, -10, 0};
  let.spine = {overarm ? 20.0f : 35.0f, -15, 0};
  let.footL = {-0.5f, A, 1.3f};
  let.footR = {0.5f, A + 0.3f, -0.9f};
  let.pitchR = 40;
  let.handR = overarm ? (flat ? vec3(0.9f, 1.9f, 1.4f) : vec3(0.6f, 2.4f, 1.3f)) : vec3(0.4f, 0.0f, 1.7f);
  let.handL = {-0.9f, -0.4f, -0.4f};
  let.elbowR = {1, -1, 0};

  Pose after = let;
  after.spine = {35, -25, 0};
  after.handR = {-0.3f, -0.6f, 1.0f};
  Pose pickedUp = bend;
  pickedUp.spine = {50, 0, 0};
  pickedUp.handR = {0.35f, -0.6f, 1.0f};
  return once(name, {{0, ready(0.3f)},
                     {pick * seconds, bend, Ease::Out},
                     {(pick + (release - pick) * 0.25f) * seconds, pickedUp},
                     {(pick + (release - pick) * 0.7f) * seconds, wind},
                     {release * seconds, let, Ease::In},
                     {(release + (1 - release) * 0.5f) * seconds, after, Ease::Out},
                     {seconds, standing()}});
}

Pose dive(float side, float t) {
  // Side -1 to his left (-x), +1 to his right; t 0 at take-off, 1 lying out full length.
  Pose p;
  p.hips = {side * 2.2f * t, kHipHeight - 1.9f * t, 0.1f};
  p.hipsRot = {0, 0, -side * 75 * t};
  p.spine = {10, 0, -side * 10 * t};
  p.footL = {-0.5f + side * 1.2f * t, A + 0.5f * t, 0};
  p.footR = {0.5f + side * 1.4f * t, A + 0.8f * t, 0};
  // Arms flung out over the head, which lying on his side points along the dive.
  p.handL = {-0.2f + side * 0.3f, 3.0f, 0.45f};
  p.handR = {0.2f + side * 0.3f, 3.0f, 0.45f};
  p.elbowL = {-1, 0, 0};
  p.elbowR = {1, 0, 0};
  return p;
}

ClipPlan diveClip(const std::string& name, float side, float seconds) {
  Pose load = ready(0.6f);
  load.hips.x = -side * 0.2f;
  Pose lie = dive(side, 1);
  Pose up = ready(0.3f);
  up.hips.x = side * 1.5f;
  up.footL.x += side * 1.5f;
  up.footR.x += side * 1.5f;
  return once(name, {{0, ready(0.3f)}, {0.15f * seconds, load}, {0.4f * seconds, lie, Ease::Out},
                     {0.7f * seconds, lie}, {seconds, up}});
}


// The chase and the keeper's run to the stumps, their planted feet going back as fast as the
// game carries them over the turf at the speed their clips are played.
std::vector<Key> chaseKeys() { return runKeysFor(fielding::kChaseRunSpeed, fielding::kChaseClipSpeed, 14); }
std::vector<Key> keeperRunKeys() { return runKeysFor(keeping::kRunSpeed, 1, 14); }
// The walk in: a long easy stride whose planted foot keeps pace with his walking speed.
std::vector<Key> walkKeys() {
  constexpr float length = 2.2f;
  return strideKeys(2 * length / fielding::kWalkSpeed, 1, length, 0.05f, 0.5f, 4);
}

// The keeper's squat behind the stumps, gloves together by the turf.
Pose squat() {
  Pose p;
  p.hips = {0, 1.45f, -0.3f};
  p.spine = {40, 0, 0};
  p.head = {-35, 0, 0};
  p.footL = {-0.75f, A, 0.1f};
  p.footR = {0.75f, A, 0.1f};
  p.yawL = -25;
  p.yawR = 25;
  p.pitchL = p.pitchR = 20;
  p.handL = {-0.2f, -0.5f, 1.1f};
  p.handR = {0.2f, -0.5f, 1.1f};
  p.handLRot = -70;
  p.handRRot = 70;
  p.elbowL = {-1, 0, 0};
  p.elbowR = {1, 0, 0};
  return p;
}

Pose gloves(Pose p, vec3 at) { return cupped(p, at); }

ClipPlan keeperCatch(const std::string& name, float side) {
  // The clip follows the ball to its very end: the gloves meet it at the last key.
  Pose rise = ready(0.5f);
  Pose take = ready(0.3f);
  take.hips.x = side * 0.8f;
  take.footL.x += side * 0.5f;
  take.footR.x += side * 0.7f;
  take.spine = {15, 0, -side * 15};
  take = gloves(take, {side * 1.3f, 0.6f, 0.9f});
  return once(name, {{0, squat()}, {0.4f, gloves(rise, {0, 0.3f, 1.0f})}, {1.0f, take, Ease::Out}});
}

ClipPlan stumping(const std::string& name, float side) {
  // Gather the throw on one side, sweep the gloves across into the stumps at kStumpBreakTime.
  // Quick hands: the bails are off about half a second after the take. Any slower and a
  // batsman who sets off as the keeper gathers (a single takes him about 1.2 s) is home first.
  const float seconds = 0.7f;
  Pose take = ready(0.3f);
  take.hips.x = side * 0.6f;
  take = gloves(take, {side * 1.2f, 0.8f, 0.9f});
  Pose strike = ready(0.7f);
  strike.hips = {0, kHipHeight - 0.8f, 0.6f};
  strike.spine = {55, 0, 0};
  strike.footL = {-0.6f, A, 0.9f};
  strike.footR = {0.6f, A, 0.2f};
  strike = gloves(strike, {0, -1.0f, 1.6f});
  Pose up = ready(0.2f);
  up = armsUp(up, 0.2f);
  return once(name, {{0, ready(0.4f)}, {0.3f * seconds, take, Ease::Out}, {kStumpBreakTime * seconds, strike, Ease::In},
                     {0.85f * seconds, strike}, {seconds, up}});
}

}  // namespace

std::vector<ClipPlan> fielderClips() {
  std::vector<ClipPlan> out(13);
  auto set = [&](FIELDER_STATES s, ClipPlan c) {
    c.name = std::string(enumName(s));
    out[size_t(s)] = std::move(c);
  };
  Pose easy = standing();
  easy.handL = {-0.35f, -0.2f, 0.45f};
  easy.handR = {0.35f, -0.2f, 0.45f};
  set(FIELDER_STATES::IDLE, loop("", sway(3.0f, easy, 1)));
  set(FIELDER_STATES::MOVE_TOWARDS_BALL, loop("", chaseKeys()));
  set(FIELDER_STATES::WALK, loop("", walkKeys()));
  // Walking in with the bowler, weight forward, bouncing on the toes.
  Pose set1 = ready(0.45f), set2 = ready(0.6f);
  set(FIELDER_STATES::WAIT_FOR_BALL_TO_COME_CLOSE, loop("", {{0, set1}, {0.5f, set2}, {1.0f, set1}}));
  set(FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER,
      throwClip("", 2.0f, kThrowPickUp, kThrowRelease, true, false));
  set(FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR,
      throwClip("", 1.6f, kThrowNearPickUp, kThrowNearRelease, true, true));
  set(FIELDER_STATES::UNDER_ARM_THROW, throwClip("", 1.5f, kUnderArmPickUp, kUnderArmRelease, false, false));

  {
    // The outfield catch: set under the ball, hands cupped at the chest when it arrives.
    const float s = 1.6f;
    Pose under = ready(0.3f);
    under.head = {-40, 0, 0};  // eyes on the ball up high
    Pose reach = cupped(under, {0, 1.9f, 0.7f});
    Pose take = cupped(ready(0.4f), {0, 0.9f, 0.6f});
    Pose hug = cupped(standing(), {0, 0.6f, 0.35f});
    set(FIELDER_STATES::CATCH_MID, once("", {{0, under}, {0.45f * s, reach}, {kCatchMidTime * s, take, Ease::InOut},
                                             {0.85f * s, hug}, {s, hug}}));
  }
  {
    // The bowler's return catch: the ball is on him at once.
    const float s = 1.2f;
    Pose take = cupped(ready(0.2f), {0, 1.1f, 0.8f});
    Pose hug = cupped(standing(), {0, 0.6f, 0.35f});
    set(FIELDER_STATES::CATCH_BOWLER,
        once("", {{0, cupped(ready(0.1f), {0, 1.3f, 1.0f})}, {kCatchBowlerTime * s, take, Ease::Out}, {0.6f * s, hug}, {s, hug}}));
  }
  {
    const float s = 1.4f;
    Pose crouch = ready(0.8f);
    Pose air = armsUp(standing(), -0.35f);
    air.hips.y += 1.3f;
    air.footL.y += 1.0f;
    air.footR.y += 1.1f;
    air.pitchL = air.pitchR = 40;
    Pose land = cupped(ready(0.6f), {0, 1.2f, 0.5f});
    set(FIELDER_STATES::CATCH_JUMP,
        once("", {{0, ready(0.3f)}, {0.2f * s, crouch}, {0.42f * s, air, Ease::Out}, {0.7f * s, land, Ease::In}, {s, standing()}}));
  }
  {
    // The appeal: arms flung up at the umpire, loudest at kAppealEffectTime.
    const float s = 1.8f;
    Pose shout = armsUp(standing(), 0.3f);
    shout.spine = {-15, 0, 0};
    shout.head = {-25, 0, 0};
    shout.footL.z = 0.5f;
    Pose point = shout;
    point.handL = {-0.7f, -0.4f, 0.3f};
    point.handR = {0.6f, 2.7f, 1.2f};
    set(FIELDER_STATES::APPEAL,
        once("", {{0, standing()}, {kAppealEffectTime * s, shout, Ease::Out}, {0.65f * s, point}, {s, standing()}}));
  }
  set(FIELDER_STATES::DIVE_LEFT, diveClip("", -1, 1.6f));
  set(FIELDER_STATES::DIVE_RIGHT, diveClip("", 1, 1.6f));
  return out;
}

std::vector<ClipPlan> keeperClips() {
  std::vector<ClipPlan> out(13);
  auto set = [&](WICKET_KEEPER_STATES s, ClipPlan c) {
    c.name = std::string(enumName(s));
    out[size_t(s)] = std::move(c);
  };
  Pose squat2 = squat();
  squat2.hips.y += 0.08f;
  set(WICKET_KEEPER_STATES::IDLE, loop("", {{0, squat()}, {1.2f, squat2}, {2.4f, squat()}}));
  set(WICKET_KEEPER_STATES::CATCH_RIGHT, keeperCatch("", 1));
  set(WICKET_KEEPER_STATES::CATCH_LEFT, keeperCatch("", -1));
  {
    ClipPlan r = diveClip("", 1, 1.4f), l = diveClip("", -1, 1.4f);
    r.keys.front().pose = squat();
    l.keys.front().pose = squat();
    set(WICKET_KEEPER_STATES::DIVE_RIGHT, r);
    set(WICKET_KEEPER_STATES::DIVE_LEFT, l);
  }
  set(WICKET_KEEPER_STATES::STUMP_RIGHT, stumping("", 1));
  set(WICKET_KEEPER_STATES::STUMP_LEFT, stumping("", -1));
  {
    // Scoop the ball off the turf and flick it at the stumps.
    Pose bend = ready(0.9f);
    bend.spine = {70, 0, 0};
    bend.handR = {0.3f, -1.4f, 1.2f};
    Pose flick = ready(0.4f);
    flick.handR = {0.3f, 0.3f, 1.7f};
    set(WICKET_KEEPER_STATES::PICK_THROWBALL, once("", {{0, ready(0.4f)}, {0.35f, bend}, {0.7f, flick, Ease::In}, {1.0f, ready(0.3f)}}));
  }
  // Rising out of the squat as the bowler lets go: half crouched, gloves open.
  set(WICKET_KEEPER_STATES::GET_READY,
      loop("", {{0, gloves(ready(0.6f), {0, 0.0f, 1.0f})}, {0.6f, gloves(ready(0.55f), {0, 0.05f, 1.0f})},
                {1.2f, gloves(ready(0.6f), {0, 0.0f, 1.0f})}}));
  {
    Pose shout = armsUp(standing(), 0.2f);
    shout.spine = {-15, 0, 0};
    shout.head = {-20, 0, 0};
    set(WICKET_KEEPER_STATES::APPEAL, once("", {{0, ready(0.4f)}, {0.5f, shout, Ease::Out}, {1.1f, shout}, {1.6f, standing()}}));
  }
  set(WICKET_KEEPER_STATES::SIT_TO_STAND, once("", {{0, squat()}, {0.8f, standing()}}));
  set(WICKET_KEEPER_STATES::RUN_TOWARDS_STUMP, loop("", keeperRunKeys()));
  {
    const float s = 1.2f;
    Pose air = armsUp(standing(), -0.3f);
    air.hips.y += 1.1f;
    air.footL.y += 0.9f;
    air.footR.y += 0.9f;
    air.pitchL = air.pitchR = 40;
    set(WICKET_KEEPER_STATES::CATCH_JUMP,
        once("", {{0, squat()}, {0.15f * s, ready(0.8f)}, {0.45f * s, air, Ease::Out}, {0.8f * s, gloves(ready(0.5f), {0, 1.0f, 0.6f}), Ease::In},
                  {s, ready(0.3f)}}));
  }
  return out;
}

}  // namespace assetgen::chars
