// The striker's and the non-striker's clips. The batsman faces +z in his own space with the
// bowler on his left (-x): his off side is in front of him (+z), his leg side behind (-z) and
// the keeper on his right (+x). The game turns him to heading 270 at the crease.
#include <cmath>

#include "batting/BatsmanStates.h"
#include "batting/Runner.h"
#include "characters/Clips.h"

namespace assetgen::chars {

using crease::WrapMode;

namespace {

constexpr float A = kAnkle;

struct V {
  float x, y, z;
  operator vec3() const { return {x, y, z}; }
};

// One stroke, as the three poses that make it: the stride, the contact and the finish. The
// contact is where the sweet spot meets the ball, at the stroke's animationLength.
struct StrokeRow {
  BATSMAN_STATES stroke;
  float seconds;          // clip length at speed 1
  V frontFoot, backFoot;  // ankles at contact
  float frontYaw;
  V hips;                 // pelvis at contact
  float hipsYaw;
  V spine;                // bend, twist, lean at contact
  V contact, dir, face;   // the bat at contact: sweet spot, handle-to-toe direction, face normal
  V finishTop, finishDir; // the bat at the end of the follow-through
};

// clang-format off
constexpr StrokeRow kStrokes[] = {
  {BATSMAN_STATES::HOOK,              1.1f, {-0.5f, A, 0.25f}, {0.65f, A, -0.35f}, -30, {0.1f, 2.6f, -0.05f}, -60, {-5, -35, 0},  {-0.5f, 4.6f, -1.1f},  {0.1f, 0.0f, -1},     {-1, 0.2f, 0},      {-0.4f, 4.3f, -0.4f}, {0.7f, -0.3f, 0.6f}},
  {BATSMAN_STATES::LEG_GLANCE,        1.0f, {-1.1f, A, 0.0f},  {0.55f, A, 0.05f},  -20, {-0.4f, 2.35f, 0.0f}, -30, {20, -15, 0},  {-0.9f, 1.2f, -0.45f}, {0.05f, -1, -0.1f},   {-0.6f, 0, -0.8f},  {-0.2f, 3.1f, -0.2f}, {0.4f, -0.8f, -0.4f}},
  {BATSMAN_STATES::BYE_AREA,          1.0f, {-0.9f, A, 0.2f},  {0.1f, A, 0.55f},   -10, {-0.3f, 2.15f, 0.2f}, -20, {30, -20, 0},  {-0.5f, 0.9f, -0.7f},  {0.6f, -0.5f, -0.6f}, {-0.5f, 0.2f, 0.4f}, {0.2f, 2.5f, 0.1f},   {0.8f, -0.3f, -0.5f}},
  {BATSMAN_STATES::LATE_CUT,          1.1f, {-0.5f, A, 0.2f},  {0.5f, A, 0.7f},     10, {0.2f, 2.45f, 0.3f},   35, {20, 35, 0},   {0.75f, 1.6f, 1.6f},   {0.3f, -0.55f, 0.78f},{0.6f, 0.3f, 0.4f},  {0.3f, 2.5f, 0.2f},   {0.7f, -0.5f, 0.4f}},
  {BATSMAN_STATES::SQUARE_CUT,        1.1f, {-0.6f, A, 0.3f},  {0.25f, A, 0.85f},   10, {0.0f, 2.5f, 0.35f},   20, {15, 20, 0},   {-0.3f, 2.5f, 2.0f},   {-0.45f, -0.35f, 0.82f}, {0.2f, 0.3f, 0.9f}, {-0.5f, 3.6f, 0.3f}, {-0.3f, -0.7f, -0.6f}},
  {BATSMAN_STATES::COVER_DRIVE,       1.2f, {-1.4f, A, 0.9f},  {0.55f, A, 0.05f},   10, {-0.6f, 2.3f, 0.35f}, -20, {25, -10, 0},  {-1.5f, 0.9f, 1.25f},  {-0.3f, -1, 0.25f},   {-0.7f, 0, 0.7f},   {-0.1f, 4.5f, 0.5f},  {0.3f, 0.85f, -0.3f}},
  {BATSMAN_STATES::OFF_DRIVE,         1.2f, {-1.5f, A, 0.55f}, {0.55f, A, 0.05f},  -10, {-0.65f, 2.3f, 0.2f}, -25, {25, -12, 0},  {-1.75f, 0.9f, 0.9f},  {-0.35f, -1, 0.1f},   {-0.85f, 0, 0.5f},  {-0.2f, 4.6f, 0.4f},  {0.3f, 0.9f, -0.2f}},
  {BATSMAN_STATES::STRAIGHT_DRIVE,    1.2f, {-1.6f, A, 0.15f}, {0.55f, A, 0.05f},  -30, {-0.7f, 2.3f, 0.05f}, -35, {25, -15, 0},  {-1.85f, 0.9f, 0.45f}, {-0.35f, -1, -0.05f}, {-1, 0, 0.1f},      {-0.3f, 4.6f, 0.3f},  {0.3f, 0.9f, 0.2f}},
  {BATSMAN_STATES::ON_DRIVE,          1.2f, {-1.5f, A, -0.1f}, {0.55f, A, 0.05f},  -40, {-0.65f, 2.3f, -0.05f}, -45, {25, -20, 0}, {-1.6f, 0.9f, -0.25f}, {-0.3f, -1, -0.15f},  {-0.8f, 0, -0.55f}, {-0.4f, 4.6f, -0.2f}, {0.2f, 0.9f, 0.35f}},
  {BATSMAN_STATES::BIG_SHOT,          1.3f, {-1.6f, A, -0.3f}, {0.6f, A, 0.1f},    -40, {-0.7f, 2.35f, -0.1f}, -50, {15, -30, 0},  {-1.7f, 1.5f, -0.6f},  {-0.4f, -0.85f, -0.4f}, {-0.9f, 0.3f, -0.3f}, {-0.2f, 4.8f, 0.2f}, {0.5f, 0.7f, 0.5f}},
  {BATSMAN_STATES::PULL,              1.1f, {-0.7f, A, -0.2f}, {0.7f, A, 0.0f},    -40, {0.0f, 2.55f, 0.0f},  -55, {5, -35, 0},   {-0.9f, 3.4f, -1.0f},  {-0.2f, -0.15f, -1},  {-1, 0.1f, 0.1f},   {-0.4f, 4.1f, -0.4f}, {0.7f, -0.4f, 0.6f}},
  {BATSMAN_STATES::HOOK_BOUNCE,       1.0f, {-0.45f, A, 0.25f}, {0.6f, A, -0.3f},  -30, {0.15f, 2.75f, 0.0f}, -60, {-8, -35, 0},  {-0.3f, 5.3f, -0.9f},  {0.1f, 0.15f, -1},    {-1, 0.3f, 0},      {-0.3f, 4.6f, -0.3f}, {0.7f, -0.2f, 0.6f}},
  {BATSMAN_STATES::PULL_BOUNCE,       1.0f, {-0.6f, A, -0.2f}, {0.7f, A, 0.0f},    -40, {0.0f, 2.7f, 0.0f},  -55, {0, -35, 0},   {-0.7f, 4.4f, -1.0f},  {-0.1f, 0.0f, -1},    {-1, 0.1f, 0},      {-0.4f, 4.3f, -0.4f}, {0.7f, -0.3f, 0.6f}},
  {BATSMAN_STATES::LEG_GLANCE_BOUNCE, 1.0f, {-0.7f, A, 0.1f},  {0.6f, A, 0.05f},   -20, {-0.1f, 2.75f, 0.0f}, -30, {0, -20, 0},   {-0.7f, 3.3f, -0.35f}, {0.0f, -1, -0.15f},   {-0.6f, 0, -0.8f},  {-0.1f, 4.8f, -0.1f}, {0.4f, -0.8f, -0.4f}},
  {BATSMAN_STATES::SQUARE_CUT_BOUNCE, 1.0f, {-0.5f, A, 0.3f},  {0.3f, A, 0.8f},     10, {0.0f, 2.7f, 0.3f},    20, {0, 20, 0},    {-0.3f, 4.2f, 1.7f},   {-0.4f, 0.2f, 0.9f},  {0.1f, 0.7f, 0.4f}, {-0.5f, 4.6f, 0.2f},  {-0.5f, 0.6f, -0.6f}},
  {BATSMAN_STATES::LATE_CUT_BOUNCE,   1.0f, {-0.5f, A, 0.2f},  {0.5f, A, 0.7f},     10, {0.2f, 2.7f, 0.3f},    35, {0, 35, 0},    {0.6f, 3.8f, 1.5f},    {0.3f, 0.1f, 0.95f},  {0.6f, 0.6f, -0.2f}, {0.4f, 3.2f, 0.4f},  {0.8f, -0.4f, 0.3f}},
};
// clang-format on

float contactTime(BATSMAN_STATES s) {
  for (const StrokeTiming& t : kStrokeTimings)
    if (t.stroke == s) return t.animationLength;
  return 0.5f;
}

Pose withBat(Pose p, vec3 top, vec3 dir, vec3 face) {
  p.bat = true;
  p.batTop = top;
  p.batDir = dir;
  p.batFace = face;
  return p;
}

// The bat raised behind the back shoulder as the bowler lets go.
Pose backlift() {
  Pose p = batsmanStance();
  p.hips = {0.05f, 2.5f, -0.05f};
  return withBat(p, {0.45f, 4.2f, 0.35f}, {0.45f, 0.85f, 0.1f}, {0.2f, 0.2f, 1});
}

Pose contactPose(const StrokeRow& r) {
  Pose p = batsmanStance();
  p.footL = r.frontFoot;
  p.footR = r.backFoot;
  p.yawL = r.frontYaw;
  p.yawR = 20;
  p.pitchR = r.backFoot.x > 0.4f ? 25.0f : 0.0f;
  p.hips = r.hips;
  p.hipsRot = {0, r.hipsYaw, 0};
  p.spine = r.spine;
  p.head = {15, -40 - r.hipsYaw * 0.5f, 0};  // eyes on the ball, towards the bowler
  return withBat(p, batTopFor(r.contact, r.dir), r.dir, r.face);
}

Pose finishPose(const StrokeRow& r) {
  Pose p = contactPose(r);
  p.spine = p.spine + vec3(-5, r.spine.y * 0.4f, 0);
  p.hipsRot.y += r.hipsYaw < 0 ? -15.0f : 15.0f;
  return withBat(p, r.finishTop, r.finishDir, {0, 0, -1});
}

ClipPlan strokeClip(const StrokeRow& r) {
  const float tc = contactTime(r.stroke) * r.seconds;
  ClipPlan c;
  c.name = std::string(enumName(r.stroke));
  c.wrap = WrapMode::Once;
  Pose mid = backlift();
  // The stride starts during the backlift: the front foot is off the ground and on its way.
  mid.footL = vec3(r.frontFoot) * 0.5f + batsmanStance().footL * 0.5f + vec3(0, 0.35f, 0);
  c.keys = {
      {0, batsmanStance()},
      {tc * 0.45f, mid, Ease::InOut},
      {tc, contactPose(r), Ease::In},  // the bat accelerates into the ball
      {tc + (r.seconds - tc) * 0.7f, finishPose(r), Ease::Out},
      {r.seconds, finishPose(r), Ease::InOut},
  };
  return c;
}

ClipPlan returnClip(const StrokeRow& r, BATSMAN_STATES recovery) {
  ClipPlan c;
  c.name = std::string(enumName(recovery));
  // Back through a relaxed bat-down pose, not straight through the body.
  Pose down = batsmanStance();
  down.hips.y += 0.15f;
  down = withBat(down, {0.2f, 3.2f, 0.8f}, {0.1f, -1, 0.4f}, {-1, 0, 0});
  c.keys = {{0, finishPose(r)}, {0.45f, down}, {0.8f, batsmanStance()}};
  return c;
}

// Standing easy between deliveries: bat grounded in front, both hands on the handle.
Pose standEasy(float sway) {
  Pose p;
  p.hips = {sway * 0.08f, kHipHeight - 0.05f, 0};
  p.footL = {-0.45f, A, 0.05f};
  p.footR = {0.45f, A, -0.05f};
  p.yawL = -15;
  p.yawR = 15;
  p.head = {0, -40 + sway * 30, 0};
  p.elbowL = {-1, 0, -0.3f};
  p.elbowR = {1, 0, -0.3f};
  return withBat(p, {0.05f, 3.25f, 0.75f}, {0.05f, -1, 0.12f}, {0, 0, 1});
}

Pose run(float phase) {
  Pose p = stride(phase, 2.4f, 0.15f, 1.0f, 14);
  p.head = {5, 0, 0};
  return p;
}

// Between the wickets the player's batsmen run faster than the computer's on the same clip,
// played at its own speed: its planted foot keeps pace with the speed between the two, so
// neither slides by more than an eighth.
std::vector<Key> runKeys() {
  return runKeysFor(0.5f * (Runner::kPlayerRunSpeed + Runner::kComputerRunSpeed), 1, 14);
}


ClipPlan walkClip(const std::string& name, WrapMode wrap, float seconds, int cycles, float lean, float headDown) {
  ClipPlan c;
  c.name = name;
  c.wrap = wrap;
  c.keys = strideKeys(seconds, cycles, 1.5f, 0.05f, 0.5f, lean, [headDown](Pose& p, float) { p.head = {headDown, 0, 0}; });
  return c;
}

// A loop that holds a pose with a slow sway.
ClipPlan swayLoop(const std::string& name, float seconds, const std::function<Pose(float)>& at) {
  ClipPlan c;
  c.name = name;
  c.wrap = WrapMode::Loop;
  for (int i = 0; i <= 4; ++i) c.keys.push_back({seconds * float(i) / 4, at(std::sin(float(i) * 1.5707963f))});
  return c;
}

// Clips both batsmen play: running, turning back, grounding the bat, standing, backing up and
// walking on.
void addRunningClips(std::vector<ClipPlan>& out) {
  out.push_back(bodyClip("RUN", runKeys(), WrapMode::Loop));

  ClipPlan cancel = bodyClip("CANCEL_RUN", {});
  Pose plant = run(0.0f);
  plant.hips = {0, 2.35f, -0.4f};
  plant.spine = {-15, 0, 0};
  plant.footL = {-0.4f, A, 1.2f};
  plant.footR = {0.4f, A, -0.6f};
  plant.handL = {-1.1f, 0.0f, 0.5f};  // arm out: "no!"
  Pose turn = plant;
  turn.hipsRot = {0, -150, 0};
  turn.spine = {10, -20, 0};
  turn.footL = {-0.3f, A, 0.2f};
  turn.footR = {0.5f, A, -0.8f};
  turn.yawL = -150;
  turn.yawR = -120;
  turn.head = {0, -20, 0};
  cancel.keys = {{0, run(0.25f)}, {0.3f, plant, Ease::Out}, {0.7f, turn}, {0.9f, turn}};
  out.push_back(cancel);

  // Stretching the bat over the line: a long lunge with the toe of the bat slid along the turf.
  ClipPlan crease = bodyClip("CREASE_BAT", {});
  Pose reachOut;
  reachOut.hips = {0.1f, 1.8f, 0.9f};
  reachOut.spine = {45, 0, 0};
  reachOut.head = {-20, 0, 0};
  reachOut.footL = {-0.4f, A, 2.1f};
  reachOut.footR = {0.45f, A + 0.2f, -1.1f};
  reachOut.pitchR = 50;
  reachOut.handL = {-0.6f, -1.2f, 0.6f};
  reachOut = withBat(reachOut, {0.35f, 1.9f, 2.2f}, {0.05f, -0.5f, 1}, {0, 1, 0});
  Pose up = reachOut;
  up.hips = {0.05f, 2.6f, 0.6f};
  up.spine = {15, 0, 0};
  up.footR = {0.45f, A, 0.0f};
  up.pitchR = 0;
  up = withBat(up, {0.4f, 3.2f, 1.0f}, {0.1f, -1, 0.5f}, {0, 0, 1});
  crease.keys = {{0, run(0.5f)}, {0.3f, reachOut, Ease::Out}, {0.55f, reachOut}, {0.9f, up}};
  out.push_back(crease);

  out.push_back(swayLoop("RUNNER_STAND", 3.0f, [](float s) {
    Pose p;
    p.hips.x = s * 0.06f;
    p.head = {0, s * 25, 0};
    p.handL = {-0.6f, -0.5f, 0.3f};
    p.handR = {0.7f, -0.6f, 0.3f};
    return p;
  }));

  // Backing up: a few walking strides out of the crease as the bowler lets go.
  out.push_back(walkClip("RUNNER_RUNUP", WrapMode::Once, 1.3f, 1, 8, 10));

  ClipPlan in1 = walkClip("BATSMAN_ENTER_GROUND_TYPE_1", WrapMode::Once, 4.4f, 4, 4, 0);
  out.push_back(in1);
  // The second walk-on swings the bat round to loosen the shoulders.
  ClipPlan in2 = bodyClip("BATSMAN_ENTER_GROUND_TYPE_2", {});
  in2.keys = strideKeys(4.4f, 4, 1.5f, 0.05f, 0.5f, 4, [](Pose& p, float u) {
    const float a = u * 4 * 6.2831853f;
    if (u > 0.25f && u < 0.75f) {
      p.handR = {0.9f + 0.5f * std::cos(a), 0.4f + 0.9f * std::sin(a), 0.6f};
      p.elbowR = {1, 0.5f, -0.2f};
    }
  });
  out.push_back(in2);
}

}  // namespace

Pose batsmanStance() {
  Pose p;
  p.hips = {0.05f, 2.45f, -0.05f};
  p.hipsRot = {0, -10, 0};
  p.spine = {22, -8, 0};
  p.head = {5, -70, 0};  // eyes on the bowler
  p.footL = {-0.6f, A, 0.15f};
  p.footR = {0.55f, A, 0.05f};
  p.yawL = -10;
  p.yawR = 10;
  // Elbows out, down and back: never along an arm through the whole swing, so the elbows
  // never flip from one side of the arm to the other mid-stroke.
  p.elbowL = {-0.6f, -0.8f, -0.3f};
  p.elbowR = {0.6f, -0.8f, -0.3f};
  return withBat(p, {0.0f, 2.95f, 0.5f}, {0.15f, -1, 0.1f}, {-1, 0, 0});
}

std::vector<ClipPlan> batsmanClips() {
  std::vector<ClipPlan> out;
  for (const StrokeRow& r : kStrokes) {
    out.push_back(strokeClip(r));
    for (const StrokeTiming& t : kStrokeTimings)
      if (t.stroke == r.stroke) out.push_back(returnClip(r, t.recovery));
  }

  // Waiting: the bat taps twice behind the back toe, then settles.
  ClipPlan tap = bodyClip("IDLE_TAP", {}, WrapMode::Loop);
  Pose lift = batsmanStance();
  lift.batTop += vec3(0.05f, 0.25f, 0.05f);
  lift.batDir = {0.25f, -1, 0.05f};
  tap.keys = {{0, batsmanStance()}, {0.3f, lift}, {0.5f, batsmanStance(), Ease::In}, {0.8f, lift},
              {1.0f, batsmanStance(), Ease::In}, {1.6f, batsmanStance()}};
  out.push_back(tap);

  out.push_back(swayLoop("IDLE_STAND", 3.2f, standEasy));

  ClipPlan settle = bodyClip("IDLE_STAND_TO_TAP", {});
  settle.keys = {{0, standEasy(0)}, {0.5f, blendPose(standEasy(0), batsmanStance(), 0.6f)}, {0.9f, batsmanStance()}};
  out.push_back(settle);

  // Leaving the ball: the bat lifted high out of the line, then brought down.
  ClipPlan leave = bodyClip("SKIP_SHOT", {});
  Pose high = batsmanStance();
  high.hips = {0.15f, 2.6f, -0.1f};
  high.spine = {5, 10, 0};
  high.head = {10, -60, 0};
  high.footR = {0.6f, A, -0.3f};
  high = withBat(high, {0.3f, 4.9f, -0.1f}, {0.3f, 0.9f, 0.2f}, {0, 0, 1});
  leave.keys = {{0, batsmanStance()}, {0.35f, high, Ease::Out}, {0.9f, high}, {1.3f, standEasy(0)}};
  out.push_back(leave);

  addRunningClips(out);

  // Out: the head drops, the bat tucked under the arm, a shake of the head.
  ClipPlan sad = bodyClip("DISSAPOINTMENT", {});
  Pose slump = standEasy(0);
  slump.spine = {18, 0, 0};
  slump.head = {35, 0, 0};
  slump.bat = false;
  slump.handL = {-0.35f, 1.6f, 0.45f};  // glove to the helmet
  slump.elbowL = {-1, 0.5f, 0.3f};
  Pose shake1 = slump, shake2 = slump;
  shake1.head = {35, -25, 0};
  shake2.head = {35, 25, 0};
  Pose hang = slump;
  hang.handL = {-0.7f, -0.6f, 0.2f};
  sad.keys = {{0, batsmanStance()}, {0.5f, slump}, {0.9f, shake1}, {1.3f, shake2}, {1.7f, shake1}, {2.4f, hang}};
  out.push_back(sad);

  out.push_back(walkClip("EXIT_GROUND", WrapMode::Loop, 1.1f, 1, 10, 25));
  return out;
}

std::vector<ClipPlan> runnerClips() {
  std::vector<ClipPlan> out;
  addRunningClips(out);
  return out;
}

}  // namespace assetgen::chars
