// The umpire's signals, one per decision, as an umpire makes them; and the toss: the umpire
// flicks the coin, the two captains watch it up and down.
#include <cmath>

#include "characters/Clips.h"
#include "rules/UmpireDecision.h"

namespace assetgen::chars {

using crease::WrapMode;

namespace {

Pose clasped() {
  Pose p;
  p.handL = {-0.12f, -0.35f, 0.5f};
  p.handR = {0.12f, -0.4f, 0.5f};
  p.elbowL = {-1, 0, -0.3f};
  p.elbowR = {1, 0, -0.3f};
  return p;
}

// A signal: from hands clasped into `hold`, held, then back.
ClipPlan signal(UMPIRE_DECISION d, const Pose& hold, float seconds = 2.0f) {
  return bodyClip(std::string(enumName(d)),
                  {{0, clasped()}, {0.35f, hold, Ease::Out}, {seconds - 0.5f, hold}, {seconds, clasped()}});
}

ClipPlan keyed(UMPIRE_DECISION d, std::vector<Key> keys) {
  return bodyClip(std::string(enumName(d)), std::move(keys));
}

Pose armUp(Pose p, bool right, vec3 at) {
  (right ? p.handR : p.handL) = at;
  (right ? p.elbowR : p.elbowL) = {right ? 1.0f : -1.0f, 0, 0};
  return p;
}

}  // namespace

std::vector<ClipPlan> umpireClips() {
  std::vector<ClipPlan> out;
  {
    Pose a = clasped(), b = clasped();
    b.hips.x = 0.06f;
    b.head = {0, 12, 0};
    out.push_back(bodyClip("IDLE", {{0, a}, {1.6f, b}, {3.2f, a}}, WrapMode::Loop));
  }
  // Six: both arms straight up above the head.
  {
    Pose six = clasped();
    six.handL = {-0.75f, 3.15f, 0.1f};
    six.handR = {0.75f, 3.15f, 0.1f};
    six.elbowL = {-1, 0, 0};
    six.elbowR = {1, 0, 0};
    out.push_back(signal(UMPIRE_DECISION::SIX, six, 2.2f));
  }
  // Out: the right index finger raised, arm up in front.
  {
    Pose p = armUp(clasped(), true, {0.55f, 2.7f, 1.0f});
    p.handL = {-0.75f, -0.5f, 0.15f};
    p.head = {-5, 0, 0};
    out.push_back(signal(UMPIRE_DECISION::OUT, p, 2.0f));
  }
  // No-ball: one arm held out level to the side.
  {
    Pose p = armUp(clasped(), true, {2.4f, 1.32f, 0.1f});
    p.handL = {-0.75f, -0.5f, 0.15f};
    out.push_back(signal(UMPIRE_DECISION::NO_BALL, p));
  }
  // Wide: both arms out level.
  {
    Pose p = armUp(armUp(clasped(), true, {2.45f, 1.3f, 0.1f}), false, {-2.45f, 1.3f, 0.1f});
    out.push_back(signal(UMPIRE_DECISION::WIDE, p));
  }
  // Bye: an open hand raised above the head.
  {
    Pose p = armUp(clasped(), true, {0.75f, 3.1f, 0.35f});
    p.handRRot = 90;  // palm to the scorers
    p.handL = {-0.75f, -0.5f, 0.15f};
    out.push_back(signal(UMPIRE_DECISION::BYE, p));
  }
  // Four: the arm waved to and fro across the chest.
  {
    Pose l = armUp(clasped(), true, {-0.7f, 1.0f, 1.2f}), r = armUp(clasped(), true, {1.6f, 1.0f, 1.0f});
    l.handL = r.handL = {-0.75f, -0.5f, 0.15f};
    out.push_back(keyed(UMPIRE_DECISION::FOUR, {{0, clasped()}, {0.3f, r}, {0.65f, l}, {1.0f, r}, {1.35f, l}, {1.7f, r}, {2.2f, clasped()}}));
  }
  // Not out: a shake of the head, hands still clasped.
  {
    Pose a = clasped(), b = clasped();
    a.head = {0, -25, 0};
    b.head = {0, 25, 0};
    out.push_back(keyed(UMPIRE_DECISION::NODDING, {{0, clasped()}, {0.3f, a}, {0.6f, b}, {0.9f, a}, {1.2f, b}, {1.6f, clasped()}}));
  }
  // Leg bye: the right knee raised and touched with the right hand.
  {
    Pose p = clasped();
    p.footR = {0.45f, 1.35f, 0.9f};
    p.pitchR = -10;
    p.handR = {0.45f, -0.2f, 1.0f};
    p.handL = {-0.75f, -0.5f, 0.15f};
    p.spine = {10, 0, 0};
    p.hips.x = -0.15f;
    out.push_back(signal(UMPIRE_DECISION::LEG_BYE, p));
  }
  // Third umpire: a television screen drawn in the air with both index fingers.
  {
    Pose top = clasped(), wide = clasped(), bottom = clasped(), closed = clasped();
    top.handL = {-0.1f, 1.7f, 1.3f};
    top.handR = {0.1f, 1.7f, 1.3f};
    wide.handL = {-0.9f, 1.7f, 1.2f};
    wide.handR = {0.9f, 1.7f, 1.2f};
    bottom.handL = {-0.9f, 0.8f, 1.2f};
    bottom.handR = {0.9f, 0.8f, 1.2f};
    closed.handL = {-0.1f, 0.8f, 1.3f};
    closed.handR = {0.1f, 0.8f, 1.3f};
    out.push_back(keyed(UMPIRE_DECISION::THIRD_UMPIRE,
                        {{0, clasped()}, {0.4f, top}, {0.8f, wide, Ease::Linear}, {1.2f, bottom, Ease::Linear},
                         {1.6f, closed, Ease::Linear}, {2.2f, clasped()}}));
  }
  // Power play: the arm circled in front of the chest.
  {
    std::vector<Key> k{{0, clasped()}};
    for (int i = 0; i <= 8; ++i) {
      const float a = float(i) * 0.785398f * 2;  // two turns
      Pose p = armUp(clasped(), true, {0.6f + 0.6f * std::cos(a), 1.2f + 0.6f * std::sin(a), 1.3f});
      k.push_back({0.35f + float(i) * 0.17f, p, Ease::Linear});
    }
    k.push_back({2.2f, clasped()});
    out.push_back(keyed(UMPIRE_DECISION::POWER_PLAY, k));
  }
  // Free hit: one arm raised and circled above the head.
  {
    std::vector<Key> k{{0, clasped()}};
    for (int i = 0; i <= 8; ++i) {
      const float a = float(i) * 0.785398f * 2;
      Pose p = armUp(clasped(), true, {0.6f + 0.45f * std::cos(a), 3.0f, 0.3f + 0.45f * std::sin(a)});
      p.handL = {-0.75f, -0.5f, 0.15f};
      k.push_back({0.35f + float(i) * 0.17f, p, Ease::Linear});
    }
    k.push_back({2.2f, clasped()});
    out.push_back(keyed(UMPIRE_DECISION::FREE_HIT, k));
  }
  // Keep the list in decision order, so entry n is decision n's signal.
  std::vector<ClipPlan> ordered;
  for (int d = 0; d < int(UMPIRE_DECISION::NONE); ++d)
    for (ClipPlan& c : out)
      if (c.name == enumName(UMPIRE_DECISION(d))) ordered.push_back(c);
  return ordered;
}

std::vector<ClipPlan> tossUmpireClips() {
  // The coin sits on the thumb at the chest, is flicked up, spins to a height and falls on the
  // turf in front; the umpire's head follows it.
  Pose hold = clasped();
  hold.handR = {0.3f, 0.6f, 0.7f};
  hold.head = {20, 0, 0};
  Pose flick = hold;
  flick.handR = {0.35f, 1.3f, 0.85f};
  flick.head = {-20, 0, 0};
  Pose up = flick;
  up.head = {-45, 0, 0};
  Pose down = clasped();
  down.head = {40, 0, 0};
  down.spine = {15, 0, 0};
  ClipPlan c = bodyClip("TOSS", {{0, hold}, {0.7f, hold}, {0.85f, flick, Ease::Out}, {1.5f, up}, {2.3f, down}, {3.2f, down}});
  c.propNode = "Coin";
  c.propPath = [](float t, vec3 wrist) {
    const vec3 inHand = wrist + vec3(0, 0.1f, 0.15f);
    if (t < 0.85f) return inHand;
    const vec3 start = vec3(0.35f, 4.4f, 0.9f) + vec3(0, 0.1f, 0.15f);
    const float s = t - 0.85f;
    const float y = start.y + 9.0f * s - 0.5f * 12.0f * s * s;  // a slow, floaty toss for the camera
    if (y <= 0.05f) return vec3(0.3f, 0.05f, 1.8f);
    return vec3(start.x, y, start.z + s * 0.6f);
  };
  return {c};
}

std::vector<ClipPlan> captainClips() {
  // Hands behind the back, eyes up with the coin and down to where it lands.
  Pose p = standing();
  p.handL = {-0.25f, -0.5f, -0.45f};
  p.handR = {0.25f, -0.5f, -0.45f};
  p.elbowL = {-1, 0, 0.3f};
  p.elbowR = {1, 0, 0.3f};
  Pose up = p, down = p;
  up.head = {-40, 0, 0};
  down.head = {30, 0, 0};
  return {bodyClip("WATCH", {{0, p}, {0.9f, p}, {1.5f, up}, {2.3f, down}, {3.2f, down}, {4.0f, p}}, WrapMode::Loop)};
}

}  // namespace assetgen::chars
