// The small match objects: the stumps with their eleven clips, the ball and its shadow, the
// timing marker, the target cursor, the swipe arrow and the toss coin; and every camera clip.
#include <cmath>

#include "Files.h"
#include "grounds/Grounds.h"
#include "platform/Math.h"

namespace assetgen::grounds {

namespace {

using crease::ClipData;
using crease::MaterialData;
using crease::ModelAsset;
using crease::NodeData;
using crease::quat;
using crease::Track;

int addNode(ModelAsset& m, std::string name, vec3 at, int parent, int mesh = -1, std::string extras = {}) {
  NodeData n;
  n.name = std::move(name);
  n.translation = at;
  n.mesh = mesh;
  n.extras = std::move(extras);
  m.nodes.push_back(std::move(n));
  const int i = int(m.nodes.size()) - 1;
  if (parent >= 0)
    m.nodes[size_t(parent)].children.push_back(i);
  else
    m.roots.push_back(i);
  return i;
}

int addMesh(ModelAsset& m, std::string name, crease::Primitive p) {
  m.meshes.push_back({std::move(name), {std::move(p)}});
  return int(m.meshes.size()) - 1;
}

MaterialData material(std::string name, vec4 color = vec4(1), bool unlit = false, bool blend = false) {
  MaterialData d;
  d.name = std::move(name);
  d.baseColor = color;
  d.unlit = unlit;
  d.blend = blend;
  return d;
}

bool save(const ModelAsset& m, const std::string& root, const std::string& path, std::string* why) {
  return writeFileAtomically(root + path, [&](const std::string& t) { return crease::writeGlb(m, t); }, why);
}

vec4 q4(quat q) { return {q.x, q.y, q.z, q.w}; }

void key(Track& t, float time, vec4 v) {
  t.times.push_back(time);
  t.values.push_back(v);
}

// The stumps, 1.4 times life size so they read from the broadcast camera, pivoting at their
// bases; the bails rest on top.
constexpr float kStumpHeight = 2.9f, kStumpGap = 0.42f;
constexpr const char* kStumpNodes[] = {"Stump_Off", "Stump_Middle", "Stump_Leg"};
constexpr const char* kBailNodes[] = {"Bail_Off", "Bail_Leg"};

// How one clip knocks the wicket about: which stumps go and which way, where the bails fly.
struct StumpsClip {
  const char* name;
  float lean[3];    // degrees each stump tips over about x (+: back, away from the bowler)
  float sideways;   // degrees about z: the keeper knocks them to the side
  vec3 bailFly;     // where the bails land, from where they sat
  float bailSpin;   // degrees they turn over on the way
};
constexpr StumpsClip kStumpsClips[] = {
    {"FAST_BALL_1", {55, 70, 20}, 0, {0.6f, -2.9f, 9.0f}, 540},
    {"FAST_BALL_2", {15, 75, 60}, 0, {-0.8f, -2.9f, 10.5f}, 620},
    {"SPIN_BALL_1", {35, 12, 0}, 0, {1.2f, -2.9f, 4.5f}, 360},
    {"SPIN_BALL_2", {0, 14, 38}, 0, {-1.4f, -2.9f, 4.0f}, 400},
    {"STUMPING_LEFT_1", {0, 0, 0}, -8, {-4.0f, -2.9f, 1.0f}, 300},
    {"STUMPING_LEFT_2", {4, 6, 0}, -18, {-5.5f, -2.9f, -0.5f}, 420},
    {"STUMPING_LEFT_3", {0, 3, 8}, -30, {-3.0f, -2.9f, 2.5f}, 250},
    {"STUMPING_RIGHT_1", {0, 0, 0}, 8, {4.0f, -2.9f, 1.0f}, 300},
    {"STUMPING_RIGHT_2", {0, 6, 4}, 18, {5.5f, -2.9f, -0.5f}, 420},
    {"STUMPING_RIGHT_3", {8, 3, 0}, 30, {3.0f, -2.9f, 2.5f}, 250},
    {"NORMAL", {0, 0, 0}, 0, {0, 0, 0}, 0},
};

ClipData stumpsClip(const StumpsClip& c, const std::vector<vec3>& bailRest) {
  ClipData clip;
  clip.name = c.name;
  const bool still = c.bailSpin == 0;
  constexpr float kLength = 1.2f;
  for (int s = 0; s < 3; ++s) {
    Track t;
    t.path = Track::Path::Rotation;
    t.node = 1 + s;
    const quat fallen = crease::fromEuler({c.lean[s], 0, c.sideways});
    key(t, 0, q4(quat(1, 0, 0, 0)));
    if (!still) {
      key(t, 0.18f, q4(glm::slerp(quat(1, 0, 0, 0), fallen, 0.85f)));
      key(t, 0.35f, q4(fallen));
    }
    key(t, kLength, q4(still ? quat(1, 0, 0, 0) : fallen));
    clip.tracks.push_back(std::move(t));
  }
  for (int b = 0; b < 2; ++b) {
    Track pos, rot;
    pos.path = Track::Path::Translation;
    rot.path = Track::Path::Rotation;
    pos.node = rot.node = 4 + b;
    const vec3 rest = bailRest[size_t(b)];
    const vec3 land = rest + c.bailFly * (b ? 1.15f : 1.0f);
    constexpr int kKeys = 8;
    for (int k = 0; k <= kKeys; ++k) {
      const float u = float(k) / kKeys, time = u * 0.8f;
      // A throw up and away: the arc peaks a couple of units above the wicket.
      const vec3 p = still ? rest : glm::mix(rest, land, u) + vec3(0, 4.0f * u * (1 - u) * 2.2f, 0);
      key(pos, time, vec4(p, 0));
      key(rot, time, q4(crease::fromEuler({c.bailSpin * u, c.bailSpin * 0.3f * u, 0})));
    }
    key(pos, kLength, vec4(still ? rest : land, 0));
    key(rot, kLength, q4(crease::fromEuler({c.bailSpin, c.bailSpin * 0.3f, 0})));
    clip.tracks.push_back(std::move(pos));
    clip.tracks.push_back(std::move(rot));
  }
  clip.length = kLength;
  return clip;
}

bool writeStumps(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "Stumps";
  m.materials = {material("Stumps", {0.96f, 0.93f, 0.84f, 1})};
  const int top = addNode(m, "Wicket", {0, 0, 0}, -1);
  MeshBuilder stump;
  stump.cylinder({0, 0, 0}, 0.1f, kStumpHeight, 8, {1, 1, 1, 1});
  const int stumpMesh = addMesh(m, "Stump", stump.take(0));
  for (int s = 0; s < 3; ++s) addNode(m, kStumpNodes[s], {float(s - 1) * kStumpGap, 0, 0}, top, stumpMesh, R"({"castShadows":true})");
  MeshBuilder bail;
  bail.box({0, 0, 0}, {kStumpGap * 0.96f, 0.1f, 0.1f}, {1, 1, 1, 1});
  const int bailMesh = addMesh(m, "Bail", bail.take(0));
  std::vector<vec3> rest;
  for (int b = 0; b < 2; ++b) {
    rest.push_back({(float(b) - 0.5f) * kStumpGap, kStumpHeight + 0.05f, 0});
    addNode(m, kBailNodes[b], rest.back(), top, bailMesh, R"({"castShadows":true})");
  }
  for (const StumpsClip& c : kStumpsClips) m.clips.push_back(stumpsClip(c, rest));
  return save(m, root, "Prefabs/Props/Stumps.glb", why);
}

// The ball at twice its size so it reads from 126 units: red with a white seam.
bool writeBall(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "Ball";
  m.materials = {material("Ball")};
  MeshBuilder b;
  constexpr float r = 0.2f;
  b.sphere({0, 0, 0}, r, 8, 14, {0.78f, 0.06f, 0.06f, 1});
  for (int i = 0; i < 14; ++i) {
    const float a0 = float(i) * 360.0f / 14, a1 = float(i + 1) * 360.0f / 14;
    const vec3 p0 = onOval(a0, r * 1.02f, {1, 1}, 0), p1 = onOval(a1, r * 1.02f, {1, 1}, 0);
    b.quad(p0 - vec3(0, 0.02f, 0), p1 - vec3(0, 0.02f, 0), p1 + vec3(0, 0.02f, 0), p0 + vec3(0, 0.02f, 0),
           glm::normalize((p0 + p1) * 0.5f), {0.97f, 0.97f, 0.95f, 1});
  }
  // The scene object carries the tag and the collider; the model is only its look.
  addNode(m, "BallBody", {0, 0, 0}, -1, addMesh(m, "Ball", b.take(0)), R"({"castShadows":true})");
  return save(m, root, "Prefabs/Props/Ball.glb", why);
}

// Flat discs for what lies on the pitch: the ball's shadow, the timing marker and the cursor.
bool writeDisc(const std::string& root, const std::string& name, float radius, float inner, vec4 color, bool unlit,
               std::string* why) {
  ModelAsset m;
  m.name = name;
  m.materials = {material(name, color, unlit, color.w < 1)};
  MeshBuilder d;
  d.ringSector(0, inner, radius, 0, 360, 24, {1, 1}, {1, 1, 1, 1});
  addNode(m, name + "Disc", {0, 0.07f, 0}, -1, addMesh(m, name, d.take(0)));
  return save(m, root, "Prefabs/Props/" + name + ".glb", why);
}

// The target cursor's ring: the scene object is the mark, this ring its first child, hidden
// once the ball lands.
bool writeCursor(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "BallCursor";
  m.materials = {material("Cursor", {1, 0.84f, 0.24f, 0.9f}, true, true)};
  MeshBuilder d;
  d.ringSector(0, 0.9f, 1.4f, 0, 360, 24, {1, 1}, {1, 1, 1, 1});
  d.ringSector(0, 0, 0.3f, 0, 360, 12, {1, 1}, {1, 1, 1, 1});
  addNode(m, "CursorSprite", {0, 0.08f, 0}, -1, addMesh(m, "Cursor", d.take(0)));
  return save(m, root, "Prefabs/Props/BallCursor.glb", why);
}

bool writeArrow(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "SwipeArrow";
  m.materials = {material("Arrow", {1, 1, 1, 0.8f}, true, true)};
  MeshBuilder a;
  a.quad({-0.3f, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 6}, {-0.3f, 0, 6}, {0, 1, 0}, {1, 1, 1, 1});
  a.triangle({-1.1f, 0, 6}, {1.1f, 0, 6}, {0, 0, 8}, {0, 1, 0}, {1, 1, 1, 1});
  addNode(m, "SwipeArrow", {0, 0.1f, 0}, -1, addMesh(m, "Arrow", a.take(0)));
  return save(m, root, "Prefabs/Props/SwipeArrow.glb", why);
}

// The swipe trail's head: a small glowing bead the game moves along a swipe, a few units in
// front of the camera.
bool writeSwipeTrail(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "SwipeTrail";
  m.materials = {material("SwipeTrail", {0.75f, 0.95f, 1, 0.85f}, true, true)};
  MeshBuilder b;
  b.sphere({0, 0, 0}, 0.09f, 6, 10, {1, 1, 1, 1});
  addNode(m, "SwipeTrailBead", {0, 0, 0}, -1, addMesh(m, "SwipeTrail", b.take(0)));
  return save(m, root, "Prefabs/Props/SwipeTrail.glb", why);
}

bool writeCoin(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "Coin";
  m.materials = {material("Coin", {1, 0.867f, 0.133f, 1})};
  MeshBuilder c;
  // Twice life size, like the ball, so it reads from the toss camera.
  c.cylinder({0, 0, 0}, 0.25f, 0.05f, 18, {1, 1, 1, 1});
  c.ringSector(0.051f, 0.19f, 0.25f, 0, 360, 18, {1, 1}, {0.75f, 0.55f, 0.05f, 1});
  addNode(m, "CoinBody", {0, 0, 0}, -1, addMesh(m, "Coin", c.take(0)), R"({"castShadows":true})");
  return save(m, root, "Prefabs/Props/Coin.glb", why);
}

// ---- camera clips -------------------------------------------------------------------------

struct Shot {
  float time;
  vec3 from, at;  // camera position and what it looks at
};

void cameraPath(ClipData& clip, int node, const std::vector<Shot>& shots, int samplesPerLeg) {
  Track pos, rot;
  pos.path = Track::Path::Translation;
  rot.path = Track::Path::Rotation;
  pos.node = rot.node = node;
  // Catmull-Rom through the shots, so the sweep has no corners.
  auto cr = [](vec3 p0, vec3 p1, vec3 p2, vec3 p3, float t) {
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
  };
  const size_t n = shots.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Shot& a = shots[i];
    const Shot& b = shots[i + 1];
    const Shot& pa = shots[i ? i - 1 : 0];
    const Shot& nb = shots[std::min(i + 2, n - 1)];
    for (int k = 0; k < samplesPerLeg; ++k) {
      const float t = float(k) / float(samplesPerLeg);
      // Ease in at the start and out at the end of the whole move.
      const vec3 p = cr(pa.from, a.from, b.from, nb.from, t);
      const vec3 look = cr(pa.at, a.at, b.at, nb.at, t);
      key(pos, a.time + (b.time - a.time) * t, vec4(p, 0));
      key(rot, a.time + (b.time - a.time) * t, q4(crease::lookRotation(look - p)));
    }
  }
  key(pos, shots.back().time, vec4(shots.back().from, 0));
  key(rot, shots.back().time, q4(crease::lookRotation(shots.back().at - shots.back().from)));
  clip.length = shots.back().time;
  clip.tracks.push_back(std::move(pos));
  clip.tracks.push_back(std::move(rot));
}

// Where the pitch view looks: down its 18.09 degree tilt.
vec3 pitchViewTarget() {
  const float t = std::tan(kPitchViewPitch * crease::kDeg2Rad);
  return kPitchViewPosition + vec3(0, -t * 100.0f, 100.0f);
}

}  // namespace

const char* const kCameraNodes[] = {"EntireGroundViewCamera", "Main Camera", "BatsmanEnteringCamera",
                                    "BowlerReturnBackCamera", "CheerGirlsCamera"};

bool writeCameraClips(const std::string& root, std::string* why) {
  ModelAsset m;
  m.name = "CameraClips";
  for (const char* n : kCameraNodes) addNode(m, n, {0, 0, 0}, -1);
  // The fly-over: a broadcast sweep from high over the stands, round the ground and down to
  // the pitch view, ten seconds.
  for (const GroundStyle& g : kGrounds) {
    ClipData clip;
    clip.name = std::string(g.name) + "_GroundView";
    std::vector<Shot> shots;
    constexpr int kLegs = 5;
    for (int i = 0; i <= kLegs; ++i) {
      const float u = float(i) / kLegs;
      const float heading = g.flyStart + g.flyTurn * u;
      const float radius = 300.0f - 120.0f * u, height = 130.0f - 50.0f * u;
      shots.push_back({u * 8.0f, onOval(heading, radius, g.oval, height), vec3(0, 45.0f * (1 - u), 10.0f * u)});
    }
    // Settle from the end of the sweep onto the pitch view.
    shots.push_back({10.0f, kPitchViewPosition, pitchViewTarget()});
    cameraPath(clip, 0, shots, 12);
    m.clips.push_back(std::move(clip));
  }
  // The main camera's run-up fly-alongs: from the pitch view down behind the bowler's arm,
  // keeping about 26 behind him (the pitch view's narrow 18 degree lens), the bowler low in the
  // picture and the striker over his shoulder, timed to the pace and spin run-ups.
  {
    ClipData pace;
    pace.name = "FastBowlerFlyAlong";
    cameraPath(pace, 1,
               {{0, kPitchViewPosition, pitchViewTarget()},
                {0.6f, {3, 10, -88}, {-0.5f, -2.5f, -30}},
                {1.4f, {3, 8.5f, -73}, {-0.5f, -1, -16}},
                {2.2f, {2.5f, 8, -58}, {0, -1, -2}},
                {3.0f, {2, 7.5f, -52}, {0, -0.5f, 5}}},
               10);
    m.clips.push_back(std::move(pace));
    ClipData spin;
    spin.name = "SpinBowlerFlyAlong";
    cameraPath(spin, 1,
               {{0, kPitchViewPosition, pitchViewTarget()},
                {0.5f, {2.5f, 9, -66}, {-0.5f, -2, -10}},
                {1.2f, {2.5f, 8, -60}, {0, -1, -4}},
                {1.9f, {2, 7.5f, -53}, {0, -0.5f, 4}}},
               10);
    m.clips.push_back(std::move(spin));
  }
  {
    ClipData enter;
    enter.name = "BatsmanEntering";
    cameraPath(enter, 2,
               {{0, {-140, 14, 95}, {-172, 3, 120}}, {2.5f, {-110, 12, 80}, {-140, 3, 100}},
                {5, {-60, 12, 60}, {-90, 3, 78}}},
               10);
    m.clips.push_back(std::move(enter));
    ClipData back;
    back.name = "BowlerReturnBack";
    cameraPath(back, 3, {{0, {12, 10, -20}, {0, 4, -40}}, {3, {14, 10, -45}, {0, 4, -70}}}, 10);
    m.clips.push_back(std::move(back));
    ClipData cheer;
    cheer.name = "CheerGirls";
    cameraPath(cheer, 4, {{0, {150, 12, -20}, {200, 6, -20}}, {2, {150, 12, 0}, {200, 6, 0}}, {4, {150, 12, 20}, {200, 6, 20}}},
               10);
    m.clips.push_back(std::move(cheer));
  }
  return save(m, root, "Cameras/CameraClips.glb", why);
}

bool writeProps(const std::string& root, std::string* why) {
  return writeStumps(root, why) && writeBall(root, why) &&
         writeDisc(root, "BallShadow", 0.3f, 0, {0, 0, 0, 0.45f}, true, why) &&
         writeDisc(root, "TimingMarker", 0.5f, 0.3f, {0.2f, 0.9f, 1, 0.85f}, true, why) &&
         writeDisc(root, "GradeMarker", 0.25f, 0, {1, 1, 1, 0.6f}, true, why) && writeCursor(root, why) &&
         writeArrow(root, why) && writeSwipeTrail(root, why) && writeCoin(root, why);
}

}  // namespace assetgen::grounds
