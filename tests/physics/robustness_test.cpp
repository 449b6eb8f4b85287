// Bad input is refused or clamped with a log line and leaves a working world; zero-size
// shapes still work; the same inputs give the same run, bit for bit.
#include "PhysicsFixture.h"

#include <cstring>
#include <functional>
#include <limits>

using namespace crease;
using namespace crease::test;

namespace {

class RobustnessTest : public PhysicsTest {};

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(RobustnessTest, BadInputIsRefusedWithALogLineAndTheWorldGoesOn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(RobustnessTest&, Rigidbody&)> act;
  };
  const Case cases[] = {
      {"not-a-number velocity", [&](RobustnessTest&, Rigidbody& b) { b.setVelocity({nan, 0, 0}); }},
      {"infinite velocity", [&](RobustnessTest&, Rigidbody& b) { b.setVelocity({0, -inf, 0}); }},
      {"infinite force", [&](RobustnessTest&, Rigidbody& b) { b.addForce({inf, 0, 0}, ForceMode::Impulse); }},
      {"bad move target", [&](RobustnessTest&, Rigidbody& b) { b.movePosition({0, nan, 0}); }},
      {"bad teleport", [&](RobustnessTest&, Rigidbody& b) { b.teleport({inf, 0, 0}); }},
      {"zero mass", [&](RobustnessTest&, Rigidbody& b) { b.setMass(0); }},
      {"negative drag", [&](RobustnessTest&, Rigidbody& b) { b.setDrag(-1); }},
      {"negative radius",
       [&](RobustnessTest&, Rigidbody& b) { b.gameObject().getComponent<SphereCollider>()->setRadius(-1); }},
      {"bad box size", [&](RobustnessTest& t, Rigidbody&) { t.box("Odd", {50, 0, 0}, {1, nan, 1}, false); }},
      {"bad capsule direction",
       [&](RobustnessTest& t, Rigidbody&) {
         t.actor("Odd", {50, 0, 0}).gameObject().getComponent<CapsuleCollider>()->setDirection(3);
       }},
      {"bad material",
       [&](RobustnessTest&, Rigidbody& b) {
         b.gameObject().getComponent<SphereCollider>()->setMaterial({nan, -2, inf});
       }},
      {"bad gravity", [&](RobustnessTest& t, Rigidbody&) { t.physics.setGravity({0, nan, 0}); }},
      {"bad settings",
       [&](RobustnessTest& t, Rigidbody&) {
         PhysicsSettings s;
         s.contactSkin = -1;
         s.maxSpeed = nan;
         t.physics.setSettings(s);
       }},
      {"not-a-number step", [&](RobustnessTest& t, Rigidbody&) { t.physics.fixedStep(nan); }},
      {"negative step", [&](RobustnessTest& t, Rigidbody&) { t.physics.fixedStep(-0.02f); }},
      {"huge step", [&](RobustnessTest& t, Rigidbody&) { t.physics.fixedStep(1e9f); }},
      {"ball put nowhere", [&](RobustnessTest&, Rigidbody& b) { b.transform().setPosition({nan, 0, 0}); }},
      {"volume put nowhere",
       [&](RobustnessTest& t, Rigidbody&) {
         t.box("Lost", {0, 0, 0}, {1, 1, 1}, true).transform().setPosition({0, inf, 0});
       }},
      {"collider centre nowhere",
       [&](RobustnessTest&, Rigidbody& b) { b.gameObject().getComponent<SphereCollider>()->setCenter({nan, 0, 0}); }},
      {"too fast", [&](RobustnessTest&, Rigidbody& b) { b.setVelocity({0, -1e8f, 0}); }},
  };
  // The fixture's world and physics serve the whole loop, so each case first drops the last one's
  // objects and puts the default settings back; otherwise the bad settings could reach into the
  // cases after them.
  for (const Case& c : cases) {
    engine.world.clear();
    physics.setSettings({});
    ground();
    Rigidbody& b = ball({0, 5, 0});
    steps(2);
    // Counting starts after the setup, so a line can come only from the bad call or from the 200
    // steps that follow it.
    LogLines lines;
    c.act(*this, b);
    steps(200);
    EXPECT_GE(lines.lines(), 1) << c.name;
    const vec3 p = b.transform().position();
    ASSERT_TRUE(finite(p)) << c.name;
    EXPECT_TRUE(finite(b.velocity())) << c.name;
    // Still a working world: the ball lies on the ground, at rest.
    EXPECT_NEAR(p.y, 0.1f, 0.01f) << c.name;
    // Exactly zero: the ball must have been put to rest, not just be creeping along at some small
    // speed.
    EXPECT_EQ(b.speed(), 0.0f) << c.name;
    // A radius of -1 has to be refused and the old 0.1 kept, not clamped to 0.
    EXPECT_EQ(b.gameObject().getComponent<SphereCollider>()->radius(), 0.1f) << c.name;
  }
}

TEST_F(RobustnessTest, AHugeStepDoesBoundedWork) {
  Rigidbody& b = ball({0, 1000, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 10});
  // Gravity is off and the ball is 1000 up, so z shows how much time was simulated: 1e9 s taken in
  // full would be 1e10 units.
  physics.fixedStep(1e9f);
  // Clamped to the longest step: 0.1 s of travel.
  EXPECT_NEAR(b.transform().position().z, 1.0f, 1e-4f);
}

TEST_F(RobustnessTest, ZeroSizeShapesStillWork) {
  ground();
  // A point ball falls, strikes and rests.
  Rigidbody& point = ball({0, 3, 0}, 0.0f, "Point");
  // A sheet with no thickness, crossed by a point, and a box of no size at all.
  box("Sheet", {5, 1, 0}, {4, 4, 0}, true);
  box("Dot", {5, 1, 2}, {0, 0, 0}, true);
  // At 150 units/s a step covers 3 units: the first ends at the sheet's z of 0, the second goes
  // past the dot at 2. Dart and dot are both points, so the path has to run right through {5, 1,
  // 2}.
  Rigidbody& dart = ball({5, 1, -3}, 0.0f, "Dart");
  dart.setUseGravity(false);
  dart.setVelocity({0, 0, 150});
  // A capsule shorter than its caps, on an object scaled to nothing along one axis.
  Rigidbody& squashed = actor("Squashed", {-10, 1, 0}, 0.5f, 0.2f);
  // Caps of radius 0.5 need 1 unit of height and get 0.2, and a zero scale has no inverse; the
  // test asks only that the position stays finite.
  squashed.transform().setLocalScale({1, 0, 1});
  steps(200);
  // The list is compared whole: one hit in 200 steps, so lying on the ground must not be told
  // again.
  EXPECT_EQ(heardBy("Point"), (Lines{"hit Ground"}));
  EXPECT_NEAR(point.transform().position().y, 0, 0.01f);
  EXPECT_EQ(point.speed(), 0.0f);
  EXPECT_EQ(heardBy("Dart"), (Lines{"enter Sheet", "exit Sheet", "enter Dot", "exit Dot"}));
  EXPECT_TRUE(finite(squashed.transform().position()));
}

// A small busy scene: the ball bounced among posts, triggers and actors walking in circles.
uint64_t runScene(std::vector<std::string>* events) {
  Engine engine;
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  std::vector<Heard> heard;
  // Each object made here gets a listener on the same list, so the order in which events reach
  // different objects is part of what the runs compare.
  auto make = [&](const char* name, vec3 p) -> GameObject& {
    GameObject& o = engine.world.create(name);
    o.transform().setPosition(p);
    Listener& l = o.addComponent<Listener>();
    l.log = &heard;
    l.world = &physics;
    return o;
  };
  make("Ground", {0, 0, 0}).addComponent<PlaneCollider>().setMaterial({0.6f, 0.3f, 0.3f});
  for (int i = 0; i < 6; ++i) {
    GameObject& post = make(("Post" + std::to_string(i)).c_str(), {float(i * 7 - 18), 2, float(i % 3) * 6 - 6});
    post.transform().setEulerAngles({0, float(i) * 17, 0});
    BoxCollider& c = post.addComponent<BoxCollider>();
    c.setSize({2, 4, 0.5f});
    c.setMaterial({0.8f});
  }
  for (int i = 0; i < 8; ++i) {
    BoxCollider& t = make(("Zone" + std::to_string(i)).c_str(), {float(i * 5 - 20), 1, 0}).addComponent<BoxCollider>();
    t.setTrigger(true);
    // Only 0.05 thick, against the 2.4 units the ball first travels along x in a step (120 *
    // 0.02): looking at end positions alone would miss most crossings.
    t.setSize({0.05f, 6, 40});
  }
  std::vector<Rigidbody*> actors;
  for (int i = 0; i < 4; ++i) {
    GameObject& a = make(("Actor" + std::to_string(i)).c_str(), {float(i * 8 - 12), 2.5f, 8});
    a.addComponent<CapsuleCollider>().setHeight(5);
    Rigidbody& r = a.addComponent<Rigidbody>();
    r.setKinematic(true);
    actors.push_back(&r);
  }
  GameObject& ballObject = make("Ball", {-25, 3, 1});
  ballObject.addComponent<SphereCollider>().setRadius(0.1f);
  Rigidbody& ball = ballObject.addComponent<Rigidbody>();
  ball.setVelocity({120, 25, -9});
  ball.setDrag(0.05f);
  uint64_t hash = 1469598103934665603ull;
  // Takes in bytes, not values, so even 0.0 and -0.0, equal under ==, give different hashes. Each
  // byte goes in by xor and a multiply that wraps at 64 bits, which makes the result depend on
  // their order too.
  auto mix = [&](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  for (int step = 0; step < 600; ++step) {
    for (size_t i = 0; i < actors.size(); ++i) {
      // Each actor is 1 radian ahead of the one before. 600 steps of 0.05 make 30 radians, nearly
      // five rounds of an ellipse with half-axes 6 along x and 8 along z.
      const float a = float(step) * 0.05f + float(i);
      actors[i]->transform().setPosition({float(i * 8) - 12 + 6 * std::cos(a), 2.5f, 8 * std::sin(a)});
      actors[i]->transform().setEulerAngles({0, a * 57.3f, 0});
    }
    if (step == 300) ball.setVelocity({-90, 40, 30});
    // The actors are placed before the step, so it sees their move. The ball is hashed after each
    // step, so a difference that later cancels out still shows.
    physics.fixedStep(PhysicsWorld::kStep);
    const vec3 p = ball.transform().position(), v = ball.velocity();
    mix(&p, sizeof p);
    mix(&v, sizeof v);
  }
  for (const Heard& h : heard) {
    // The step number is part of the line, so the same event one step later counts as a
    // difference.
    const std::string line = h.receiver + " " + h.what + " " + h.other + " " + std::to_string(h.step);
    mix(line.data(), line.size());
    mix(&h.collision.point, sizeof(vec3));
    if (events) events->push_back(line);
  }
  return hash;
}

TEST(DeterminismTest, SameInputsGiveBitIdenticalRuns) {
  log::setQuiet(true);
  std::vector<std::string> first, second;
  const uint64_t a = runScene(&first), b = runScene(&second);
  // The lists show which event differs; the hash also covers what they leave out, the ball's
  // position and velocity at each step and the contact points.
  EXPECT_EQ(first, second);
  EXPECT_EQ(a, b);
  // A run worth comparing: the ball met posts, zones, the ground and actors.
  EXPECT_GT(first.size(), 30u);
}

}  // namespace
