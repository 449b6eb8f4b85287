// Trigger volumes: a fast ball never skips one, events come in path order, kinematic actors
// walking through volumes hear of them, and switching a volume off mid-overlap ends it.
#include "PhysicsFixture.h"

using namespace crease;
using namespace crease::test;

namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, FastBallThroughThinVolumesAlwaysEntersAndLeaves) {
  struct Case {
    float speed;      // units/s (150 is about 40 m/s, the delivery's scale)
    float thickness;  // of the volume along the flight
    float radius;     // of the ball
    float yaw;        // of the volume, degrees
    float offset;     // where the volume stands within a step's travel (share of it)
  };
  const Case cases[] = {
      {150, 0.05f, 0.1f, 0, 0.5f},   {150, 0.05f, 0.1f, 0, 0.0f},   {150, 0.05f, 0.1f, 0, 0.999f},
      {300, 0.05f, 0.1f, 0, 0.31f},  {1000, 0.05f, 0.1f, 0, 0.77f}, {4000, 0.05f, 0.1f, 0, 0.5f},
      {150, 0.0f, 0.1f, 0, 0.5f},    {150, 0.05f, 0.0f, 0, 0.5f},   {150, 0.0f, 0.0f, 0, 0.25f},
      {150, 0.05f, 0.1f, 35, 0.5f},  {600, 0.01f, 0.1f, 80, 0.4f},  {2000, 0.05f, 0.05f, 10, 0.9f},
  };
  int n = 0;
  for (const Case& c : cases) {
    heard.clear();
    const std::string line = "Line" + std::to_string(n++);
    const float stepTravel = c.speed * PhysicsWorld::kStep;
    // The ball starts well before the line so that the line falls `offset` into a step.
    const float start = -(3 + c.offset) * stepTravel;
    BoxCollider& v = box(line, {0, 1, 0}, {8, 8, c.thickness}, true, {0, c.yaw, 0});
    Rigidbody& b = ball({0, 1, start}, c.radius, "Ball" + line);
    b.setUseGravity(false);
    b.setVelocity({0, 0, c.speed});
    steps(8);
    EXPECT_EQ(heardBy("Ball" + line), (Lines{"enter " + line, "exit " + line}))
        << "speed " << c.speed << " thickness " << c.thickness << " radius " << c.radius << " yaw " << c.yaw;
    EXPECT_EQ(heardBy(line), (Lines{"enter Ball" + line, "exit Ball" + line}));
    engine.world.destroy(v.gameObject());
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(TriggerTest, VolumesCrossedInOneStepReportInPathOrder) {
  // Three lines within one step's 3 units of travel, made in an order unlike the path's.
  box("C", {0, 1, 2.5f}, {8, 8, 0.05f}, true);
  box("A", {0, 1, 0.5f}, {8, 8, 0.05f}, true);
  box("B", {0, 1, 1.5f}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0.2f});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 150});
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter A", "exit A", "enter B", "exit B", "enter C", "exit C"}));
  // All within the same step.
  for (const Heard& h : heard) EXPECT_EQ(h.step, 1u);
}

TEST_F(TriggerTest, BallMovedByTheGameFollowsItsPath) {
  // The aimed flight moves the ball by its transform, 2.4 units a step: it still meets the
  // stroke collider's thin volume on the way, and stops on the pitch it flies into.
  BoxCollider& pitch = box("Pitch", {0, -0.5f, 0}, {10, 1, 66}, false);
  box("Bat", {0, 0.6f, 20}, {2, 2, 0.05f}, true);
  Rigidbody& b = ball({0, 3, 0});
  b.setUseGravity(false);
  steps(1);
  const vec3 step = glm::normalize(vec3(0, -0.1f, 1)) * 2.4f;
  // Until the first contact, as the ball's own flight does.
  for (int i = 0; i < 30 && (heard.empty() || heard.back().what != "hit"); ++i) {
    b.transform().translate(step);
    steps(1);
  }
  steps(5);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Bat", "exit Bat", "hit Pitch"}));
  const float top = pitch.transform().position().y + 0.5f;
  EXPECT_GE(b.transform().position().y, top + 0.1f - 1e-4f) << "not into the pitch";
}

TEST_F(TriggerTest, AMoveTheGameMakesReportsInPathOrder) {
  // Three lines within one move the game makes between steps, made in another order.
  box("C", {0, 1, 2.5f}, {8, 8, 0.05f}, true);
  box("A", {0, 1, 0.5f}, {8, 8, 0.05f}, true);
  box("B", {0, 1, 1.5f}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  steps(1);
  b.transform().translate({0, 0, 3});
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter A", "exit A", "enter B", "exit B", "enter C", "exit C"}));
}

TEST_F(TriggerTest, BounceInsideAStepKeepsPathOrder) {
  // The ball comes down through a low volume, bounces off the ground and goes back up through
  // it, all inside one step: enter, (ground), exit, enter, exit.
  ground();
  box("Low", {0, 0.5f, 0}, {8, 0.05f, 8}, true);
  BoxCollider& high = box("High", {0, 1.5f, 0}, {8, 0.05f, 8}, true);
  (void)high;
  Rigidbody& b = ball({0, 1.2f, 0});
  b.setUseGravity(false);
  // Bounces back at full speed off the dead ground: its own rule, Maximum, wins.
  b.gameObject().getComponent<SphereCollider>()->setMaterial(
      {1, 0, 0, PhysicMaterialCombine::Average, PhysicMaterialCombine::Maximum});
  b.setVelocity({0, -150, 0});
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Low", "exit Low", "hit Ground", "enter Low", "exit Low", "enter High",
                                    "exit High"}));
}

TEST_F(TriggerTest, BallAtRestInsideAVolumeStaysIn) {
  ground();
  box("Zone", {0, 0, 0}, {10, 4, 10}, true);
  ball({0, 1, 0});
  steps(300);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Zone", "hit Ground"}));
}

TEST_F(TriggerTest, KinematicCapsuleWalkedThroughBoxTriggerEntersAndLeavesOnce) {
  struct Case {
    float speed;      // units/s: walking, running (45 is the run), far beyond
    float thickness;  // of the volume along the walk
    float yaw;        // of the volume
  };
  const Case cases[] = {{10, 0.05f, 0}, {45, 0.05f, 0}, {45, 3, 0}, {45, 0, 20}, {200, 0.05f, 0}, {1000, 0.05f, 45}};
  int n = 0;
  for (const Case& c : cases) {
    heard.clear();
    const std::string line = "Crease" + std::to_string(n);
    const std::string who = "Striker" + std::to_string(n++);
    BoxCollider& v = box(line, {0, 0, 0}, {6, 0.2f, c.thickness}, true, {0, c.yaw, 0});
    Rigidbody& striker = actor(who, {0, 2.5f, -10});
    steps(1);
    // Moved by its transform, as the game's handlers do, one step's worth at a time.
    while (striker.transform().position().z < 10) {
      striker.transform().translate({0, 0, c.speed * PhysicsWorld::kStep});
      steps(1);
    }
    EXPECT_EQ(heardBy(who), (Lines{"enter " + line, "exit " + line})) << "speed " << c.speed << " case " << n;
    EXPECT_EQ(heardBy(line), (Lines{"enter " + who, "exit " + who}));
    engine.world.destroy(v.gameObject());
    engine.world.destroy(striker.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(TriggerTest, StrikerRunningOverThreeMarksHearsThemInOrder) {
  // The run's three crease volumes lie within one step of a fast run; the capsule (0.6
  // across) is still in the first when it reaches the second.
  box("CreaseEnd", {0, 0, 1.2f}, {6, 1, 0.05f}, true);
  box("CreasePoint", {0, 0, 0.2f}, {6, 1, 0.05f}, true);
  box("CreaseLine", {0, 0, 0.7f}, {6, 1, 0.05f}, true);
  Rigidbody& striker = actor("Striker", {0, 2.5f, -1.5f}, 0.3f);
  steps(1);
  striker.transform().translate({0, 0, 4.5f});
  steps(1);
  EXPECT_EQ(heardBy("Striker"), (Lines{"enter CreasePoint", "enter CreaseLine", "exit CreasePoint", "enter CreaseEnd",
                                       "exit CreaseLine", "exit CreaseEnd"}));
}

TEST_F(TriggerTest, SwingingBatSweepsOverTheBall) {
  // A stroke collider turning fast in one step passes over a ball that hangs still; the box
  // held at either end of the turn, or half-way through it, would miss the ball.
  struct Case {
    const char* name;
    float centre;    // of the blade along the bat, from the hands
    float from, to;  // heading of the bat, degrees
    vec3 ball;
  };
  const Case cases[] = {
      {"swung about the hands", 1.5f, -30, 60, {0, 0, 2.5f}},
      {"turned about its middle", 0, -20, 70, {0, 0, 1.2f}},
  };
  int n = 0;
  for (const Case& c : cases) {
    heard.clear();
    const std::string suffix = std::to_string(n++);
    GameObject& batsman = object("Batsman" + suffix, {0, 0, 0});
    batsman.addComponent<Rigidbody>().setKinematic(true);
    GameObject& bat = object("Bat" + suffix, {0, 0, 0});
    bat.transform().setParent(&batsman.transform());
    BoxCollider& blade = bat.addComponent<BoxCollider>();
    blade.setTrigger(true);
    blade.setSize({0.3f, 0.3f, 3});
    blade.setCenter({0, 0, c.centre});
    bat.transform().setLocalEulerAngles({0, c.from, 0});
    Rigidbody& b = ball(c.ball, 0.1f, "Ball" + suffix);
    b.setUseGravity(false);
    steps(1);
    EXPECT_TRUE(heard.empty()) << c.name;
    bat.transform().setLocalEulerAngles({0, c.to, 0});
    steps(1);
    EXPECT_EQ(heardBy("Ball" + suffix), (Lines{"enter Bat" + suffix, "exit Bat" + suffix})) << c.name;
    // Both the collider's object and its body's object hear it.
    EXPECT_EQ(heardBy("Bat" + suffix), (Lines{"enter Ball" + suffix, "exit Ball" + suffix})) << c.name;
    EXPECT_EQ(heardBy("Batsman" + suffix), (Lines{"enter Ball" + suffix, "exit Ball" + suffix})) << c.name;
    engine.world.destroy(batsman);
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(TriggerTest, SwitchingAVolumeOffMidOverlapReportsExitNextStep) {
  struct Case {
    const char* how;
    Lines ball;  // what the ball has heard once it is over
    bool zoneHears;
  };
  const Case cases[] = {
      {"disable", {"enter Zone", "exit Zone"}, true},
      {"deactivate", {"enter Zone", "exit Zone"}, false},  // an inactive object hears nothing
      {"destroy collider", {"enter Zone", "exit Zone"}, true},
      // Now solid around the ball: the overlap ends, and the ball is put out of it.
      {"make solid", {"enter Zone", "exit Zone", "hit Zone"}, false},
  };
  for (const Case& c : cases) {
    heard.clear();
    BoxCollider& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    GameObject& zoneObject = zone.gameObject();
    Rigidbody& b = ball({0, 0, 0});
    b.setUseGravity(false);
    steps(2);
    ASSERT_EQ(heardBy("Ball"), (Lines{"enter Zone"})) << c.how;
    const std::string how = c.how;
    if (how == "disable") zone.setEnabled(false);
    if (how == "deactivate") zoneObject.setActive(false);
    if (how == "destroy collider") {
      engine.world.destroy(zone);
      engine.world.endFrame();
    }
    if (how == "make solid") zone.setTrigger(false);
    EXPECT_EQ(heardBy("Ball"), (Lines{"enter Zone"})) << c.how << ": nothing is told between steps";
    steps(1);
    EXPECT_EQ(heardBy("Ball"), c.ball) << c.how;
    steps(3);
    EXPECT_EQ(heardBy("Ball"), c.ball) << c.how << ": and nothing more";
    if (c.zoneHears) {
      EXPECT_EQ(heardBy("Zone"), (Lines{"enter Ball", "exit Ball"})) << c.how;
    }
    engine.world.destroy(zoneObject);
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(TriggerTest, ABallTakenOutInsideSeveralVolumesLeavesEachOnce) {
  // Made in an order that is not the volumes' names, so the exits follow the records.
  for (const char* how : {"deactivate", "destroy collider"}) {
    heard.clear();
    std::vector<GameObject*> zones;
    for (const char* name : {"ZoneB", "ZoneA", "ZoneC"}) zones.push_back(&box(name, {0, 0, 0}, {10, 10, 10}, true).gameObject());
    Rigidbody& b = ball({0, 0, 0});
    b.setUseGravity(false);
    steps(2);
    const std::string h = how;
    if (h == "deactivate") b.gameObject().setActive(false);
    if (h == "destroy collider") {
      engine.world.destroy(*b.gameObject().getComponent<Collider>());
      engine.world.endFrame();
    }
    steps(2);
    for (const char* zone : {"ZoneA", "ZoneB", "ZoneC"})
      EXPECT_EQ(heardBy(zone), (Lines{"enter Ball", "exit Ball"})) << how << " " << zone;
    for (GameObject* z : zones) engine.world.destroy(*z);
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(TriggerTest, SwitchingAVolumeBackOnAroundTheBallEntersAgain) {
  BoxCollider& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
  Rigidbody& b = ball({0, 0, 0});
  b.setUseGravity(false);
  steps(1);
  zone.setEnabled(false);
  steps(1);
  zone.setEnabled(true);
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Zone", "exit Zone", "enter Zone"}));
}

TEST_F(TriggerTest, ShortMovesArePathsAndJumpsAreNot) {
  // A held ball (kinematic) carried past a volume hears it; a ball put back for the next
  // delivery across the field does not hear what lies between, only where it lands.
  box("Wide", {0, 1, 5}, {8, 8, 0.05f}, true);
  box("Release", {0, 1, -40}, {4, 4, 4}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setKinematic(true);
  steps(1);
  b.transform().setPosition({0, 1, 10});  // 10 units in a step: a path
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Wide", "exit Wide"}));
  heard.clear();
  b.transform().setPosition({0, 1, -40});  // 50 units: beyond the teleport distance
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Release"}));
  heard.clear();
  b.teleport({0, 1, 10});  // told so, however short
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"exit Release"}));
}

TEST_F(TriggerTest, ThoseThatNeverMeet) {
  // Static with static, and colliders of one body, do not meet; triggers do not stop the ball.
  box("StaticZone", {0, 0, 0}, {4, 4, 4}, true);
  box("StaticWall", {0, 0, 0}, {1, 1, 1}, false);
  GameObject& fielder = object("Fielder", {20, 0, 0});
  fielder.addComponent<Rigidbody>().setKinematic(true);
  fielder.addComponent<CapsuleCollider>();
  fielder.addComponent<SphereCollider>().setTrigger(true);
  Rigidbody& b = ball({-10, 0, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 0});
  steps(3);
  fielder.transform().translate({1, 0, 0});
  steps(3);
  EXPECT_TRUE(heard.empty());
  b.setVelocity({100, 0, 0});
  b.teleport({-10, 1.5f, 0});
  steps(10);
  // Through the zone above the wall: enter and exit, and it kept its speed.
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter StaticZone", "exit StaticZone"}));
  EXPECT_FLOAT_EQ(b.speed(), 100);
}

}  // namespace
