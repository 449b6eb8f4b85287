// The bowler's clips: the body clips for pace and spin, the four run-up paths (played on the
// bowler object, they carry him from his start mark to the crease and enter the delivery stride
// by an event) and the walk back. A right-arm bowler, facing +z, bowling with Hand_R.
#include <cmath>

#include "bowling/BowlerStates.h"
#include "characters/Clips.h"

namespace assetgen::chars {

using crease::WrapMode;

namespace {

constexpr float A = kAnkle;

struct Kind {
  bool spin;
  float release;      // seconds into the delivery clip
  float length;       // of the delivery clip
  float stride;       // run-cycle stride
  float contact;      // of the stride, each foot down
  float runSpeed;     // units per second at full pace along the run-up path
  float lean;
  // The run cycle's period: the planted foot goes back as fast as the path carries him.
  constexpr float cycle() const { return stride / (contact * runSpeed); }
};
constexpr Kind kPace{false, kPaceReleaseDelay, 1.4f, 2.6f, 0.3f, 19.0f, 12};
constexpr Kind kSpin{true, kSpinReleaseDelay, 1.3f, 1.8f, 0.4f, 9.0f, 8};

Pose ballInHands() {
  Pose p;
  p.handL = {-0.15f, 0.55f, 0.55f};
  p.handR = {0.15f, 0.55f, 0.55f};
  p.elbowL = {-1, -0.3f, 0};
  p.elbowR = {1, -0.3f, 0};
  return p;
}

ClipPlan delivery(const Kind& k) {
  const float s = k.spin ? 0.85f : 1.0f;  // the spinner's smaller bound and stride
  const float r = k.release;
  ClipPlan c;
  c.name = std::string(kBowlerClipNames[k.spin ? 8 : 3]);
  Pose gather = stride(0.5f, k.stride, 0.1f, 0.6f, k.lean);
  gather.handL = {-0.2f, 0.9f, 0.5f};
  gather.handR = {0.2f, 0.9f, 0.5f};

  Pose bound = gather;
  bound.hips = {0, kHipHeight + 0.5f * s, -0.6f * s};
  bound.footL = {-0.35f, 1.3f * s, 0.3f};
  bound.footR = {0.35f, 0.7f * s, -0.7f * s};
  bound.pitchL = 0;
  bound.pitchR = 30;
  bound.spine = {0, -10, 0};
  bound.handL = {-0.1f, 1.45f, 0.45f};
  bound.handR = {0.1f, 1.45f, 0.45f};

  // Back foot down, side-on: front arm high towards the batsman, bowling arm low behind.
  Pose coil;
  coil.hips = {0, 2.6f, -1.3f * s};
  coil.hipsRot = {0, -70, 0};
  coil.spine = {-10, -20, 0};
  coil.head = {0, 80, 0};
  coil.footR = {0.3f, A, -1.6f * s};
  coil.yawR = 80;
  coil.footL = {-0.4f, 0.9f, -0.5f};
  coil.pitchL = 10;
  coil.handL = {-1.5f, 2.3f, 0.2f};
  coil.handR = {1.0f, -0.2f, -0.4f};
  coil.elbowL = {0, -1, 0};
  coil.elbowR = {0, -1, -1};

  // Front foot down: the front arm pulls through, the bowling arm climbs behind.
  Pose land;
  land.hips = {0, 2.5f, -0.6f * s};
  land.hipsRot = {0, -40, 0};
  land.spine = {0, -20, 0};
  land.head = {0, 50, 0};
  land.footL = {-0.3f, A, 0.0f};
  land.yawL = -10;
  land.footR = {0.3f, A + 0.15f, -1.5f * s};
  land.yawR = 60;
  land.pitchR = 30;
  land.handL = {-1.2f, 0.4f, 0.6f};
  land.handR = {1.3f, 1.8f, -0.7f};
  land.elbowL = {-1, -1, 0};
  land.elbowR = {1, 0, -1};

  // Release: chest square on, the bowling arm straight up above the shoulder.
  Pose release;
  release.hips = {0, 2.55f, -0.2f * s};
  release.spine = {15, 10, k.spin ? -8.0f : -4.0f};
  release.head = {10, 0, 0};
  release.footL = {-0.3f, A, 0.0f};
  release.yawL = -5;
  release.footR = {0.3f, A + 0.4f, -1.2f * s};
  release.yawR = 40;
  release.pitchR = 45;
  release.handL = {-0.6f, -0.3f, 0.5f};
  release.handR = k.spin ? vec3(0.6f, 3.1f, 0.45f) : vec3(0.45f, 3.05f, 0.45f);
  release.elbowL = {-1, -1, 0};
  release.elbowR = {1, 0, -1};
  release.handRRot = k.spin ? 70.0f : 0.0f;  // the spinner's wrist turns over the ball

  // Follow-through: the arm across the body, bent over the front leg.
  Pose through = release;
  through.hips = {0, 2.3f, 0.3f};
  through.hipsRot = {0, 30, 0};
  through.spine = {45, 30, 0};
  through.footR = {0.3f, 0.9f, -0.2f};
  through.pitchR = 20;
  through.handR = {-0.6f, -0.1f, 1.0f};
  through.handL = {-0.9f, -0.6f, -0.5f};
  through.handRRot = 0;

  Pose end = standing();
  end.hips = {0, 2.6f, 1.0f * s};
  end.spine = {20, 10, 0};
  end.footL = {-0.35f, A, 0.1f};
  end.footR = {0.35f, A, 1.6f * s};
  end.handR = {0.6f, -0.4f, 0.6f};

  c.keys = {
      {0, gather},
      {r * 0.32f, bound, Ease::Out},
      {r * 0.61f, coil, Ease::In},
      {r * 0.81f, land, Ease::InOut},
      {r, release, Ease::In},  // the arm whips through to the release
      {r + (k.length - r) * 0.4f, through, Ease::Out},
      {k.length, end},
  };
  return c;
}

ClipPlan idle(const std::string& name) {
  ClipPlan c = bodyClip(name, {}, WrapMode::Loop);
  // Shining the ball on the trousers, then waiting with it in both hands.
  Pose wait = ballInHands();
  wait.head = {0, 0, 0};
  Pose shine = wait;
  shine.handR = {0.75f, -0.35f, 0.35f};
  shine.hipsRot = {0, 10, 0};
  Pose shine2 = shine;
  shine2.handR = {0.72f, -0.65f, 0.25f};
  c.keys = {{0, wait}, {0.6f, shine}, {0.9f, shine2}, {1.2f, shine}, {1.5f, shine2}, {2.1f, wait}, {3.0f, wait}};
  return c;
}

ClipPlan startRun(const std::string& name, const Kind& k) {
  Pose lean = stride(0.0f, k.stride * 0.5f, 0.0f, 0.5f, k.lean + 6);
  lean.handR = {0.3f, 0.4f, 0.5f};
  return bodyClip(name, {{0, ballInHands()}, {0.45f, lean}});
}

ClipPlan runCycle(const std::string& name, const Kind& k) {
  ClipPlan c = bodyClip(name, {}, WrapMode::Loop);
  c.keys = strideKeys(k.cycle(), 1, k.stride, 0.18f, 0.9f, k.lean, [](Pose& p, float) {
    p.handR = p.handR * 0.7f + vec3(0.1f, 0.3f, 0.2f);  // ball carried near the chest
  }, k.contact);
  return c;
}

ClipPlan settle(const std::string& name, const Kind& k) {
  // From the end of the delivery, three slowing strides down the pitch to a stop.
  ClipPlan c = bodyClip(name, {});
  c.keys = strideKeys(1.2f, 2, k.stride * 0.7f, 0.08f, 0.5f, 6, [](Pose& p, float u) {
    p.footL.z *= 1 - u;
    p.footR.z *= 1 - u;
    p.hips.y = kHipHeight - 0.1f * (1 - u);
  });
  return c;
}

ClipPlan walk(const std::string& name, float seconds, float headYaw) {
  ClipPlan c = bodyClip(name, {}, WrapMode::Loop);
  c.keys = strideKeys(seconds, 1, 1.5f, 0.05f, 0.5f, 4, [headYaw](Pose& p, float) { p.head = {0, headYaw, 0}; });
  return c;
}

// The run-up path from the start mark to the bowling crease. The delivery stride event fires
// when the bowler is one bound and stride short of the crease; the release comes
// kind.release later, with the bowler's front foot on the crease as the path ends.
ClipPlan runUp(const std::string& name, bool spin, float x) {
  const Kind& k = spin ? kSpin : kPace;
  const float distance = spin ? kSpinRunUp : kPaceRunUp;
  const float speed = k.runSpeed;
  const float accel = spin ? 0.5f : 0.6f;
  const float strideLeft = spin ? 3.0f : 6.0f;
  const float z0 = kBowlingCreaseZ - distance;
  const float tCruise = accel + (distance - 0.5f * speed * accel - strideLeft) / speed;
  ClipPlan c = bodyClip(name, {});
  auto at = [&](float t, float z) { c.path.push_back({t, vec3(x, 0, z)}); };
  at(0, z0);
  at(accel * 0.5f, z0 + 0.125f * speed * accel);
  at(accel, z0 + 0.5f * speed * accel);
  at(tCruise, kBowlingCreaseZ - strideLeft);
  // The bound, the back foot, the front foot: slowing onto the crease.
  at(tCruise + k.release * 0.61f, kBowlingCreaseZ - strideLeft * 0.2f);
  at(tCruise + k.release * 0.81f, kBowlingCreaseZ - strideLeft * 0.04f);
  at(tCruise + k.release, kBowlingCreaseZ);
  c.events.push_back({tCruise, std::string(kDeliveryStrideEvent), int(BOWLER_STATES::THROWBALL)});
  return c;
}

}  // namespace

std::vector<ClipPlan> bowlerClips() {
  std::vector<ClipPlan> out;
  out.push_back(idle("IDLE"));
  out.push_back(startRun("IDLE_TO_RUN_POSE", kPace));
  out.push_back(runCycle("RUNCYCLE", kPace));
  out.push_back(delivery(kPace));
  out.push_back(settle("BODY_SETTLEMENT_1", kPace));
  out.push_back(walk("WALKCYCLE", 1.1f, 0));  // also the spinner's idle
  out.push_back(startRun("SPIN_IDLE_TO_RUN_POSE", kSpin));
  out.push_back(runCycle("SPIN_RUNCYCLE", kSpin));
  out.push_back(delivery(kSpin));
  out.push_back(settle("SPIN_BODY_SETTLEMENT_1", kSpin));
  out.push_back(walk("SPIN_WALKCYCLE", 1.2f, 0));
  out.push_back(runUp("BOWLER_FAST_RUN", false, kLeftOfWicketX));
  out.push_back(runUp("BOWLER_SPIN_RUN", true, kLeftOfWicketX));
  out.push_back(runUp("BOWLER_FAST_RUN_RIGHT", false, kRightOfWicketX));
  out.push_back(runUp("BOWLER_SPIN_RUN_RIGHT", true, kRightOfWicketX));
  out.push_back(walk("BOWLER_RETURN_BACK", 1.2f, 30));  // a glance back down the pitch
  return out;
}

}  // namespace assetgen::chars
