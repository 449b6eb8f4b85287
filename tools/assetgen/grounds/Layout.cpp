// The match scene's layout: every mark, trigger volume, camera and field layout the actors
// look up by name or tag, written as Scenes/InGame.json for the scene loader.
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Files.h"
#include "characters/Clips.h"
#include "grounds/Grounds.h"

namespace assetgen::grounds {

namespace {

using nlohmann::json;

json v3(vec3 v) { return json::array({v.x, v.y, v.z}); }

json mark(const std::string& name, vec3 at, float heading = 0, const std::string& tag = {}) {
  json o = {{"name", name}, {"position", v3(at)}};
  if (heading != 0) o["rotation"] = v3({0, heading, 0});
  if (!tag.empty()) o["tag"] = tag;
  return o;
}

json box(const std::string& name, const std::string& tag, vec3 center, vec3 size, bool trigger = true, int layer = 0) {
  json o = {{"name", name}, {"position", v3(center)}, {"box", {{"size", v3(size)}}}, {"trigger", trigger}};
  if (!tag.empty()) o["tag"] = tag;
  if (layer) o["layer"] = layer;
  return o;
}

json camera(const std::string& name, vec3 at, vec3 lookAt, float fov, std::vector<std::string> clips = {},
            bool enabled = false, const std::string& tag = {}) {
  const vec3 d = lookAt - at;
  const float heading = std::atan2(d.x, d.z) * crease::kRad2Deg;
  const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * crease::kRad2Deg;
  json o = {{"name", name}, {"position", v3(at)}, {"rotation", v3({pitch, heading, 0})},
            {"camera", {{"fov", fov}, {"enabled", enabled}}}};
  if (!clips.empty()) {
    o["camera"]["clips"] = clips;
    o["camera"]["clipSource"] = "Cameras/CameraClips";
  }
  if (!tag.empty()) o["tag"] = tag;
  return o;
}

// Fielding positions round a right-handed striker: degrees from straight down the ground
// (towards the bowler), positive to the off side (-x), and distance from his stumps.
struct Spot {
  const char* name;
  float angle, distance;
};
constexpr Spot kSpots[] = {
    {"First slip", 162, 30},     // 0
    {"Second slip", 155, 33},    // 1
    {"Gully", 128, 36},          // 2
    {"Point", 95, 72},           // 3
    {"Cover", 62, 84},           // 4
    {"Mid off", 22, 82},         // 5
    {"Mid on", -22, 82},         // 6
    {"Mid wicket", -62, 80},     // 7
    {"Square leg", -95, 70},     // 8
    {"Fine leg", -160, 135},     // 9
    {"Third man", 152, 140},     // 10
    {"Deep point", 95, 160},     // 11
    {"Deep cover", 55, 168},     // 12
    {"Long off", 14, 172},       // 13
    {"Long on", -14, 172},       // 14
    {"Deep mid wicket", -55, 168},  // 15
    {"Deep square leg", -95, 160},  // 16
    {"Short leg", -105, 16},     // 17
    {"Silly point", 100, 16},    // 18
    {"Leg slip", -160, 28},      // 19
    {"Short fine leg", -150, 60},   // 20
    {"Extra cover", 45, 95},     // 21
};
constexpr int kFielders = 9;  // every fielder but the keeper and the bowler
// The ten layouts, as the HUD names them: three "Normal", four "Open" (attacking, catchers
// round the bat), three "Defend" (the boundary patrolled).
constexpr int kLayouts[10][kFielders] = {
    {0, 3, 4, 5, 6, 7, 8, 9, 10},       // Normal 1
    {0, 2, 4, 5, 6, 7, 16, 9, 12},      // Normal 2
    {0, 3, 21, 13, 6, 7, 8, 9, 15},     // Normal 3
    {0, 1, 2, 3, 4, 5, 6, 8, 9},        // Open 1
    {0, 1, 2, 17, 18, 4, 6, 7, 20},     // Open 2
    {0, 1, 19, 2, 3, 21, 5, 7, 9},      // Open 3
    {0, 1, 2, 17, 3, 5, 6, 8, 10},      // Open 4
    {9, 10, 11, 12, 13, 14, 15, 16, 5}, // Defend 1
    {9, 10, 11, 12, 13, 14, 15, 4, 7},  // Defend 2
    {3, 9, 10, 12, 13, 14, 15, 16, 6},  // Defend 3
};

vec3 spotPosition(const Spot& s, bool rightHanded) {
  const float a = s.angle * crease::kDeg2Rad;
  const float offX = -std::sin(a) * s.distance;  // the right-hander's off side is -x
  return {rightHanded ? offX : -offX, 0, kStumpZ - std::cos(a) * s.distance};
}

json fieldLayouts() {
  json out = json::array();
  for (int n = 1; n <= 20; ++n) {
    const bool right = n > 10;
    json layout = {{"name", "Fielding - Type" + std::to_string(n)}, {"children", json::array()}};
    for (int i = 0; i < kFielders; ++i) {
      const Spot& s = kSpots[kLayouts[(n - 1) % 10][i]];
      const vec3 p = spotPosition(s, right);
      // Each spot faces the striker.
      const float heading = std::atan2(-p.x, kStumpZ - p.z) * crease::kRad2Deg;
      layout["children"].push_back(mark(s.name, p, heading));
    }
    out.push_back(std::move(layout));
  }
  return out;
}

json fielders() {
  json out = json::array();
  for (int i = 1; i <= kFielders + 1; ++i) {
    const bool twin = i > kFielders;  // the bowler's fielding twin waits at the bowler's end
    const vec3 p = twin ? vec3(-3, 0, -40) : spotPosition(kSpots[kLayouts[0][i - 1]], true);
    json f = {{"name", twin ? std::string("Fielder_BowlerTwin") : "Fielder " + std::to_string(i)},
              {"tag", "Fielder_Body"},
              {"position", v3(p)},
              {"sphere", {{"radius", 3.0}}},
              {"trigger", true},
              {"children", json::array({mark("NearPointToBall", {0, 0, 0}, 0, "NearPointToBall"),
                                        mark("DummyballPosition", {0.9f, 3.4f, 0.4f})})}};
    out.push_back(std::move(f));
  }
  return out;
}

json boundary() {
  // The rope as a ring of tall volumes, so a six over it is seen as well as a four along it.
  json ring = {{"name", "StadiumBoundary"}, {"children", json::array()}};
  constexpr int kSegments = 48;
  const float chord = 2 * kRopeRadius * std::tan(3.14159265f / kSegments) + 1.0f;
  for (int i = 0; i < kSegments; ++i) {
    const float h = 360.0f * float(i) / kSegments;
    json b = box("Boundary " + std::to_string(i), "StadiumBoundary", onOval(h, kRopeRadius + 1.5f, {1, 1}, 150),
                 {chord, 300, 3});
    b["rotation"] = v3({0, h, 0});
    ring["children"].push_back(std::move(b));
  }
  return ring;
}

json keeper() {
  constexpr int kZones = 9;  // the arrival zones' physics layer
  const float z = kStumpZ + 14;
  return {
      {"name", "WicketKeeperMarks"},
      {"children",
       json::array({
           mark("IdlePosition", {0, 0, z}, 180),
           mark("RightSidePosition", {0.8f, 0, z}, 180),
           mark("LeftSidePosition", {-0.8f, 0, z}, 180),
           mark("RH_StumpingPosition", {1.6f, 0, kStumpZ + 2.5f}, 200),
           mark("LH_StumpingPosition", {-1.6f, 0, kStumpZ + 2.5f}, 160),
           mark("StumpPosition", {1.2f, 0, kStumpZ + 1.8f}, 180),
           box("Wk_Body", "Wk_Body", {0, 3, z}, {3, 6, 2}, true),
           box("WK_catchPos", "WK_catchPos", {0, 2.2f, z - 1.6f}, {4, 3.5f, 1.2f}, true),
           box("WK_LeftSide", "WK_LeftSide", {-3, 3, kStumpZ + 1}, {6, 6, 6}, true),
           box("WK_RightSide", "WK_RightSide", {3, 3, kStumpZ + 1}, {6, 6, 6}, true),
           box("WK_FRONT_SIDE", "", {0, 4, z + 2}, {4, 8, 2}, true, kZones),
           box("WK_LEG_SIDE", "", {4.5f, 4, z + 2}, {5, 8, 2}, true, kZones),
           box("WK_OFF_SIDE", "", {-4.5f, 4, z + 2}, {5, 8, 2}, true, kZones),
           // He faces -z, so his right is -x: each far zone lies on the side its dive goes to.
           box("WK_LONG_OFF_SIDE", "", {-11.5f, 4, z + 2}, {9, 8, 2}, true, kZones),
           box("WK_LONG_LEG_SIDE", "", {11.5f, 4, z + 2}, {9, 8, 2}, true, kZones),
       })}};
}

json creases() {
  json out = json::array();
  for (float s : {1.0f, -1.0f}) {
    const bool wk = s > 0;
    const std::string end = wk ? "WK" : "Umpire";
    out.push_back(box("CreasePoint_" + end, "CreasePoint", {0, 3, s * (kPoppingZ - 4)}, {14, 6, 1}));
    out.push_back(box(wk ? "CreaseLine_WK" : "CreaseLine_Umpire", wk ? "CreaseLine_WK" : "CreaseLine_Umpire",
                      {0, 3, s * (kPoppingZ + 0.5f)}, {14, 6, 1}));
    out.push_back(box("CreaseEnd_" + end, "CreaseEnd", {0, 3, s * (kStumpZ + 2)}, {14, 6, 1}));
  }
  return out;
}

json cameras() {
  json out = json::array();
  json main = camera("Main Camera", kPitchViewPosition, kPitchViewPosition + vec3(0, -std::tan(kPitchViewPitch * crease::kDeg2Rad), 1),
                     18, {"FastBowlerFlyAlong", "SpinBowlerFlyAlong"}, true, "MainCamera");
  out.push_back(main);
  std::vector<std::string> fly;
  for (const GroundStyle& g : kGrounds) fly.push_back(std::string(g.name) + "_GroundView");
  out.push_back(camera("EntireGroundViewCamera", {0, 170, -330}, {0, 0, 0}, 40, fly));
  out.push_back(camera("UmpireDecisionCamera", {6, 9, -14}, {0, 5.5f, -34}, 30));
  out.push_back(camera("WK_RH_StumpingCamera", {-14, 8, 14}, {1, 2.5f, kStumpZ + 1}, 35));
  out.push_back(camera("WK_LH_StumpingCamera", {14, 8, 14}, {-1, 2.5f, kStumpZ + 1}, 35));
  out.push_back(camera("DissapointCamera", {-8, 6, 14}, {0, 4, kStumpZ - 2}, 30));
  out.push_back(camera("ExitCamera", {-8, 7, 16}, {0, 4, kStumpZ}, 35));
  out.push_back(camera("TossCamera", {-704, 9, -24}, {-704, 4, -4}, 35));
  out.push_back(camera("ShotAccuracyCamera", {18, 6, 22}, {0, 1, 24}, 30));
  out.push_back(camera("BatsmanEnteringCamera", {-140, 14, 95}, {-172, 3, 120}, 40, {"BatsmanEntering"}));
  out.push_back(camera("BowlerReturnBackCamera", {12, 10, -20}, {0, 4, -40}, 40, {"BowlerReturnBack"}));
  out.push_back(camera("CheerGirlsCamera", {150, 12, -20}, {200, 6, -20}, 40, {"CheerGirls"}));
  json field = camera("FieldViewCamera", {0, 420, 0}, {0, 0, 0.01f}, 60);
  field["rotation"] = v3({90, 0, 0});
  field["camera"]["depth"] = 1;
  field["camera"]["rect"] = {-5.6, 0.66, 6, 6.6};
  // The pitch view puts the field camera at local (361.5, its height, -95.7): under this rig
  // that is straight over the middle of the ground.
  field["position"] = v3({361.5f, 420, -95.7f});
  out.push_back({{"name", "FieldViewRig"}, {"position", v3({-361.5f, 0, 95.7f})}, {"children", json::array({field})}});
  // The batsmen's run seen from overhead in the same corner, over the pitch.
  json running = camera("BatsManRunningCamera", {0, 150, 0}, {0, 0, 0.01f}, 40);
  running["rotation"] = v3({90, 0, 0});
  running["camera"]["depth"] = 1;
  running["camera"]["rect"] = {-5.6, 0.66, 6, 6.6};
  out.push_back(running);
  // Stadium camera markers high in the stands; side markers square of the pitch.
  for (int i = 0; i < 8; ++i) {
    const float h = 22.5f + 45.0f * float(i);
    out.push_back(mark("StadiumCamera " + std::to_string(i + 1), onOval(h, 225, {1, 1}, 60), h + 180, "StadiumCamera"));
  }
  const vec3 sides[] = {{-70, 14, -10}, {70, 14, -10}, {-70, 14, 40}, {70, 14, 40}};
  for (int i = 0; i < 4; ++i) out.push_back(mark("sideCamera " + std::to_string(i + 1), sides[i], 0, "sideCamera"));
  return out;
}

json lengthMarkers() {
  // One per length class, yorker to bouncer; the nearest to the cursor names its length.
  constexpr std::pair<const char*, float> kLengths[] = {
      {"YORKER", 23.5f}, {"FULL_PITCHED", 18.0f}, {"GOOD_LENGTH", 12.5f}, {"SHORT_PITCHED", 7.5f}, {"BOUNCER", 3.5f}};
  json l = {{"name", "BallLengthTypes"}, {"children", json::array()}};
  for (auto [name, z] : kLengths) l["children"].push_back(mark(name, {0, 0, z}));
  return l;
}

json timing() {
  // Where the ball is met, earliest first; the bat meets a well-timed ball just in front of
  // the popping crease.
  constexpr std::pair<const char*, float> kGrades[] = {{"VERY EARLY", 16}, {"EARLY", 19.5f}, {"GOOD LEFT", 22},
                                                       {"PERFECT", 24}, {"GOOD RIGHT", 25.8f}, {"LATE", 27.4f},
                                                       {"VERY LATE", 29}};
  json markers = {{"name", "ShotAccuracyTypes"}, {"children", json::array()}};
  for (auto [name, z] : kGrades) {
    json m = mark(name, {0, 0.05f, z});
    markers["children"].push_back(std::move(m));
  }
  json accuracy = {{"name", "Accuracy_Ball"}, {"position", v3({0, 0.05f, -kStumpZ})}, {"model", "Prefabs/Props/TimingMarker"}};
  return json::array({markers, accuracy});
}

}  // namespace

bool writeSceneData(const std::string& root, std::string* why) {
  json objects = json::array();
  auto add = [&](json o) { objects.push_back(std::move(o)); };
  for (json& o : fieldLayouts()) add(std::move(o));
  for (json& o : fielders()) add(std::move(o));
  add(mark("Swipe", {0, 0, 27.5f}));
  // The batsmen.
  add({{"name", "BatsmanMarks"},
       {"children", json::array({mark("RH_BatsMan_idle_Pos", {kGuardX, 0, 27.6f}, 270, "RH_BatsMan_idle_Pos"),
                                 mark("LH_BatsMan_idle_Pos", {-kGuardX, 0, 27.6f}, 270, "LH_BatsMan_idle_Pos"),
                                 mark("BatsManEnterPosition", {-172, 0, 120}, 125),
                                 mark("RunnerEnterPosition", {-176, 0, 114}, 125),
                                 mark("ExitPosition", {0, 0, 32}, 305),
                                 mark("RunPosition 0", {-2.2f, 0, 27.8f}, 180),
                                 mark("RunPosition 1", {2.2f, 0, 27.8f}, 180),
                                 mark("RunPosition 2", {-2.2f, 0, -27.8f}, 0),
                                 mark("RunPosition 3", {2.2f, 0, -27.8f}, 0)})}});
  for (json& o : creases()) add(std::move(o));
  // The bowler.
  add({{"name", "BowlerMarks"},
       // The start marks are where the run-up paths from the left of the wicket begin.
       {"children", json::array({mark("FastBowlerPos", {chars::kLeftOfWicketX, 0, chars::kBowlingCreaseZ - chars::kPaceRunUp}),
                                 mark("SpinBowlerPos", {chars::kLeftOfWicketX, 0, chars::kBowlingCreaseZ - chars::kSpinRunUp}),
                                 mark("BallReleasePosition", {-1.2f, 6.4f, -27.0f}),
                                 mark("ReturnBackLeftPosition", {-7, 0, -62}, 180),
                                 mark("ReturnBackRightPosition", {7, 0, -62}, 180)})}});
  add(keeper());
  // The ball and what travels with it.
  add({{"name", "Ball"}, {"tag", "Ball"}, {"position", v3({-1.2f, 6.4f, -27.0f})}, {"model", "Prefabs/Props/Ball"},
       {"sphere", {{"radius", kBallRadius}}}, {"trigger", false}});
  add({{"name", "BallShadow"}, {"position", v3({-1.2f, 0, -27.0f})}, {"model", "Prefabs/Props/BallShadow"}});
  for (json& o : timing()) add(std::move(o));
  add({{"name", "Ball_Cursor"}, {"tag", "Ball_Cursor"}, {"position", v3({0, 0.02f, 12.5f})}, {"model", "Prefabs/Props/BallCursor"},
       {"sphere", {{"radius", 0.6}}}, {"trigger", true}});
  add(lengthMarkers());
  add({{"name", "FireBallHitPoint"}, {"position", v3({0, 1.4f, kStumpZ})}});
  add({{"name", "Swipe_Direction_Indicator"}, {"position", v3({0, 0.1f, 25.5f})}, {"rotation", v3({0, 180, 0})},
       {"model", "Prefabs/Props/SwipeArrow"}, {"active", false}});
  // The ground's volumes. Flat pitch and outfield colliders take the bounce.
  add(box("PitchCollider", "Ground", {0, -0.5f, 0}, {10, 1, 72}, false));
  // Level with the pitch and the grass: a ball along the ground rolls into the rope's volumes.
  add(box("Outfield", "Ground", {0, -0.5f, 0}, {440, 1, 440}, false));
  // The wide lines start at x = +-1: the wide test reads the ball's x as it crosses them.
  add(box("Wide Off", "Wide", {7.5f, 4, kStumpZ - 2}, {13, 8, 8}));
  add(box("Wide Leg", "Wide", {-7.5f, 4, kStumpZ - 2}, {13, 8, 8}));
  // From z 1, short of the bouncer's mark (3.5, the cursor drawn up to 2 either side): the
  // computer picks its stroke while the ball is still on its way to the pitch, whatever its length.
  add(box("AccuracyZone", "AccuracyZone", {0, 8, 16.5f}, {16, 16, 31}));
  add(box("Fielder_DeadZone", "Fielder_DeadZone", {0, 20, 5}, {40, 40, 96}));
  add(box("cameraDeadZone", "cameraDeadZone", {0, 15, 30}, {24, 30, 30}));
  add(box("CameraBoundary", "CameraBoundary", {0, 60, 0}, {180, 120, 200}));
  add(boundary());
  add(mark("Stumps_Bowler", {0, 0, -kStumpZ}));
  objects.back()["model"] = "Prefabs/Props/Stumps";
  for (json& o : cameras()) add(std::move(o));

  json templates = json::array({
      {{"name", "Stumps_Batsman"},
       {"object", {{"name", "Stumps_Batsman(Clone)"}, {"tag", "Stumps"}, {"position", v3({0, 0, kStumpZ})},
                   {"model", "Prefabs/Props/Stumps"}, {"box", {{"size", v3({2 * kStumpsBoxHalfWidth, 2.9f, 0.4f})}, {"center", v3({0, 1.45f, 0})}}},
                   {"trigger", false}, {"animation", {{"clips", "Prefabs/Props/Stumps"}}}}}},
      // The toss on the pitch of the stadium moved aside for it (the stadium's x - 704); the
      // figures and their clips are the characters' models.
      {{"name", "Toss/Toss - Umpire"},
       {"object", {{"name", "Toss - Umpire"}, {"position", v3({-704, 0, -2})}, {"rotation", v3({0, 180, 0})}, {"model", "Toss/Toss - Umpire"}, {"animation", {{"clips", "Toss/Toss - Umpire"}}}}}},
      {{"name", "Toss/Toss - Player_Captain"},
       {"object", {{"name", "Toss - Player_Captain"}, {"position", v3({-707, 0, -6})}, {"rotation", v3({0, 150, 0})}, {"model", "Toss/Toss - Player_Captain"}, {"animation", {{"clips", "Toss/Toss - Player_Captain"}}}}}},
      {{"name", "Toss/Toss -Opponent_Captain"},
       {"object", {{"name", "Toss -Opponent_Captain"}, {"position", v3({-701, 0, -6})}, {"rotation", v3({0, 210, 0})}, {"model", "Toss/Toss -Opponent_Captain"}, {"animation", {{"clips", "Toss/Toss -Opponent_Captain"}}}}}},
      {{"name", "Toss/Coin"}, {"object", {{"name", "Coin"}, {"position", v3({-704, 0.05f, -5.5f})}, {"model", "Prefabs/Props/Coin"}}}},
  });

  std::vector<std::string> grounds;
  for (const GroundStyle& g : kGrounds) grounds.push_back(g.name);
  json scene = {
      {"grounds", grounds},
      {"values", {{"xLimit", 4.0}, {"yLimit", 24.5}, {"bowlingMaxSpeed", 150}, {"bowlingMinSpeed", 110},
                  {"indicatorLength", 170}, {"boundaryRadius", kRopeRadius}}},
      {"objects", objects},
      {"templates", templates},
  };
  return writeFileAtomically(root + "Scenes/InGame.json", [&](const std::string& t) {
    std::ofstream f(t);
    f << scene.dump(1);
    return bool(f);
  }, why);
}

}  // namespace assetgen::grounds
