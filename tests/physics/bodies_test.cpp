// Bodies: bounce, friction and rest, resting contact over long runs, forces for one step,
// the kinematic switch, collisions with their data, and moves along a path.
#include "PhysicsFixture.h"

using namespace crease;
using namespace crease::test;

namespace {

// These tests build a small scene with the fixture's helpers, advance it by whole physics steps,
// then compare velocities, positions and the shared log of heard events with worked-out numbers.
// The first group runs under this fixture's gravity and mostly calls the physics world directly
// through steps(). The drawing tests at the end use the plain fixture and engine.tick(), because
// the blended pose depends on the time a frame leaves over after its steps. Table-driven tests
// reuse one world, so a case has to remove its bodies before the next one starts, and must empty
// the log first if it reads it.
class BodyTest : public PhysicsTest {
 protected:
  // The friction, kinematic and impact expectations repeat this 30 as a literal, so a change here
  // must be carried into them.
  BodyTest() { physics.setGravity({0, -30, 0}); }

  // The downcast is unchecked, so c must really be a collider; callers pass the SphereCollider
  // that ball() added.
  void setMaterial(Component& c, PhysicMaterial m) { static_cast<Collider&>(c).setMaterial(m); }
};

using Rule = PhysicMaterialCombine;

TEST(MaterialTest, CombineRulesAndWhichRuleWins) {
  struct Case {
    float a, b;
    Rule ra, rb;
    float expected;
  };
  // 0.2 and 0.6 give a different answer under each rule (0.4, 0.2, 0.12, 0.6), so a wrongly chosen
  // rule cannot pass unnoticed.
  const Case cases[] = {
      {0.2f, 0.6f, Rule::Average, Rule::Average, 0.4f},
      {0.2f, 0.6f, Rule::Minimum, Rule::Minimum, 0.2f},
      {0.2f, 0.6f, Rule::Multiply, Rule::Multiply, 0.12f},
      {0.2f, 0.6f, Rule::Maximum, Rule::Maximum, 0.6f},
      {0.2f, 0.6f, Rule::Average, Rule::Minimum, 0.2f},   // Minimum outranks Average
      {0.2f, 0.6f, Rule::Multiply, Rule::Minimum, 0.12f},  // Multiply outranks Minimum
      {0.2f, 0.6f, Rule::Multiply, Rule::Maximum, 0.6f},  // Maximum outranks all
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(combineMaterial(c.a, c.b, c.ra, c.rb), c.expected) << int(c.ra) << " " << int(c.rb);
    // Each value travels with its own rule when swapped, so the result may not depend on which
    // body comes first.
    EXPECT_FLOAT_EQ(combineMaterial(c.b, c.a, c.rb, c.ra), c.expected) << "either way round";
  }
}

TEST_F(BodyTest, BounceHeightFollowsBounciness) {
  struct Case {
    const char* name;
    PhysicMaterial ball, ground;
    float e;  // the combined bounciness
  };
  // The first material value is the bounciness and the last one the rule for combining it. With
  // 0.8 against 0, the default rule averages to 0.4, while Maximum on the ball alone keeps 0.8.
  const Case cases[] = {
      {"both 0.5", {0.5f}, {0.5f}, 0.5f},
      {"0.8 on dead ground, averaged", {0.8f}, {0}, 0.4f},
      {"0.8 on dead ground, ball's maximum", {0.8f, 0.6f, 0.6f, Rule::Average, Rule::Maximum}, {0}, 0.8f},
      {"minimum", {0.8f, 0.6f, 0.6f, Rule::Average, Rule::Minimum}, {0.5f}, 0.5f},
      {"multiply", {0.8f, 0.6f, 0.6f, Rule::Average, Rule::Multiply}, {0.5f}, 0.4f},
      {"fully elastic", {1}, {1}, 1},
      {"dead", {0}, {0}, 0},
  };
  const float drop = 20;  // units above the ground
  for (const Case& c : cases) {
    // Any entry in the log counts as the bounce, so a hit left from the previous case would make
    // the starting height the peak.
    heard.clear();
    PlaneCollider& g = ground();
    g.setMaterial(c.ground);
    // The centre starts one radius above the drop height, so the underside falls exactly 20 units;
    // the peak subtracts the same radius.
    Rigidbody& b = ball({0, drop + 0.1f, 0});
    setMaterial(*b.gameObject().getComponent<SphereCollider>(), c.ball);
    // Fall, then find the top of the first rebound.
    float peak = 0;
    bool bounced = false;
    // 400 steps of 0.02 s are 8 s. The fall takes about 1.15 s and a full rebound as long again,
    // so the first top is well inside the loop. Later rebounds are no higher, so the maximum
    // belongs to the first.
    for (int i = 0; i < 400; ++i) {
      steps(1);
      if (!heard.empty()) bounced = true;
      if (bounced) peak = std::max(peak, b.transform().position().y - 0.1f);
    }
    ASSERT_TRUE(bounced) << c.name;
    // Impact speed grows with the square root of the height and the bounce scales it by e, so the
    // height scales by e squared: 0.5 gives 5 units, 0.4 gives 3.2. The tolerance is 0.6 units.
    const float expected = c.e * c.e * drop;
    // The fixed step's integration is good to a few per cent of the drop.
    EXPECT_NEAR(peak, expected, 0.03f * drop) << c.name;
    engine.world.destroy(g.gameObject());
    engine.world.destroy(b.gameObject());
    // destroy() only marks the objects; they go at the end of the frame. Without this call the
    // next case would start with the old ground and ball still there.
    engine.world.endFrame();
  }
}

TEST_F(BodyTest, FrictionSlowsASlidingBallToRestAtTheExpectedDistance) {
  struct Case {
    float friction;  // of both, so the average is the same
  };
  const Case cases[] = {{0.2f}, {0.6f}, {1.0f}};
  const float v0 = 20;
  for (const Case& c : cases) {
    PlaneCollider& g = ground();
    g.setMaterial({0, c.friction, c.friction});
    // The centre sits exactly one radius up, so the ball slides from the first step instead of
    // dropping first.
    Rigidbody& b = ball({0, 0.1f, 0});
    setMaterial(*b.gameObject().getComponent<SphereCollider>(), {0, c.friction, c.friction});
    b.setVelocity({v0, 0, 0});
    int stoppedAt = -1;
    // The slowest case loses 0.2 * 30 = 6 units/s each second and stops after about 3.3 s, or 167
    // steps. The speed has to reach exactly zero; if it only crept towards it, stoppedAt would
    // stay -1 and fail the assertion.
    for (int i = 0; i < 1000 && stoppedAt < 0; ++i) {
      steps(1);
      if (b.speed() == 0) stoppedAt = i;
    }
    ASSERT_GE(stoppedAt, 0) << "friction " << c.friction;
    // The ball started at x = 0, so x is the distance. The expected values are about 33.3, 11.1
    // and 6.7 units, with 0.4 allowed either way.
    const float distance = b.transform().position().x;
    // Coulomb friction: v^2 / (2 mu g), to within a step's travel.
    EXPECT_NEAR(distance, v0 * v0 / (2 * c.friction * 30), v0 * PhysicsWorld::kStep) << "friction " << c.friction;
    const vec3 rest = b.transform().position();
    steps(100);
    EXPECT_EQ(b.speed(), 0.0f);
    EXPECT_EQ(b.transform().position(), rest) << "a body at rest stays exactly where it is";
    engine.world.destroy(g.gameObject());
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(BodyTest, FrictionlessBallKeepsSliding) {
  ground().setMaterial({0, 0, 0});
  Rigidbody& b = ball({0, 0.1f, 0});
  setMaterial(*b.gameObject().getComponent<SphereCollider>(), {0, 0, 0});
  b.setVelocity({20, 0, 0});
  // 100 steps are 2 s, so 20 units/s must cover 40 units with nothing lost to the contact.
  steps(100);
  EXPECT_NEAR(b.velocity().x, 20, 1e-4f);
  EXPECT_NEAR(b.transform().position().x, 40, 0.05f);
}

TEST_F(BodyTest, NoSinkingThroughTheGroundOver10000Steps) {
  struct Case {
    const char* name;
    const char* support;  // "plane", "box", "slope"
    float bounciness;
    float height;  // dropped from
    vec3 velocity;
  };
  // The hard throw moves 8 units in its first step from a height of 1, so checking only the end
  // pose would find the ball far below the plane. On the slope, friction of 0.6 exceeds tan(10
  // degrees), about 0.18, so the ball can hold there and come to rest.
  const Case cases[] = {
      {"resting on the ground", "plane", 0, 0.1f, {0, 0, 0}},
      {"dropped bouncy on the ground", "plane", 0.9f, 30, {0, 0, 0}},
      {"thrown down hard", "plane", 0.3f, 1, {5, -400, 0}},
      {"on the pitch", "box", 0.5f, 5, {3, 0, 1}},
      {"on a 10 degree slope", "slope", 0, 0.2f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::string support = c.support;
    // The support name must be one of the three below, since that is what sets this pointer before
    // it is used.
    Collider* surface = nullptr;
    if (support == "plane") surface = &ground();
    if (support == "box") surface = &box("Pitch", {0, -1, 0}, {200, 2, 200}, false);
    if (support == "slope") surface = &box("Slope", {0, -1, 0}, {200, 2, 200}, false, {0, 0, 10});
    surface->setMaterial({c.bounciness, 0.6f, 0.6f});
    Rigidbody& b = ball({0, c.height, 0});
    setMaterial(*b.gameObject().getComponent<SphereCollider>(), {c.bounciness, 0.6f, 0.6f});
    b.setVelocity(c.velocity);
    // Starts huge so that the first sample replaces it; afterwards it keeps the smallest gap seen
    // over the whole run, not just the final one.
    float deepest = 1e9f;
    for (int i = 0; i < 10000; ++i) {
      steps(1);
      // The distance is signed and measured from the ball's centre, so taking off the radius
      // leaves the gap under the ball, negative when it has sunk in. Using the collider's world
      // shape makes the same check work for the tilted box.
      const geom::Closest cp = geom::closestPoint(surface->worldShape(), b.transform().position());
      deepest = std::min(deepest, cp.distance - 0.1f);
    }
    EXPECT_GE(deepest, -1e-4f) << c.name;
    EXPECT_EQ(b.speed(), 0.0f) << c.name << " comes to rest";
    engine.world.destroy(surface->gameObject());
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(BodyTest, ForcesAndVelocityChangesActForExactlyOneStep) {
  struct Case {
    ForceMode mode;
    float amount;   // along x, on a body of mass 2
    float afterOne;  // velocity x after one step
  };
  // With mass 2 and a 0.02 s step, the results are 0.1, 0.2, 5 and 10. Only Force and Impulse
  // divide by the mass, and only Force and Acceleration scale with the step.
  const Case cases[] = {
      {ForceMode::Force, 10, 10.0f / 2 * PhysicsWorld::kStep},
      {ForceMode::Acceleration, 10, 10.0f * PhysicsWorld::kStep},
      {ForceMode::Impulse, 10, 10.0f / 2},
      {ForceMode::VelocityChange, 10, 10},
  };
  for (const Case& c : cases) {
    Rigidbody& b = ball({0, 10, 0});
    b.setUseGravity(false);
    b.setMass(2);
    b.addForce({c.amount, 0, 0}, c.mode);
    // addForce() queues its effect, whatever the mode; even VelocityChange is not visible before
    // the step.
    EXPECT_EQ(b.velocity().x, 0) << "nothing until the step";
    steps(1);
    EXPECT_FLOAT_EQ(b.velocity().x, c.afterOne) << int(c.mode);
    // A force that stayed on would show here: 0.1 after one step would have become 0.4 after four.
    steps(3);
    EXPECT_FLOAT_EQ(b.velocity().x, c.afterOne) << int(c.mode) << ": and no more after it";
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(BodyTest, AForceAddedInFixedUpdateActsInThatStep) {
  // The stroke: accelerate along the shot for one physics step, from the ball's own hook.
  struct Stroke : Component {
    Rigidbody* body = nullptr;
    int steps = 0;
    void FixedUpdate() override {
      // The counter lets only the first call push, so any later change in velocity would come from
      // the force outliving its step.
      if (steps++ == 0) body->addForce({0, 0, 6000}, ForceMode::Acceleration);
    }
  };
  Rigidbody& b = ball({0, 50, 0});
  b.setUseGravity(false);
  b.gameObject().addComponent<Stroke>().body = &b;
  // The tick is in microseconds, so this is one fixed step. The hook has to run before the bodies
  // are integrated for 6000 * 0.02 = 120 to appear in the same tick.
  engine.tick(20000);
  EXPECT_FLOAT_EQ(b.velocity().z, 120);
  engine.tick(20000);
  EXPECT_FLOAT_EQ(b.velocity().z, 120);
}

TEST_F(BodyTest, DragSlowsTheBallEachStep) {
  Rigidbody& b = ball({0, 10, 0});
  b.setUseGravity(false);
  b.setDrag(0.5f);
  b.setVelocity({0, 0, 100});
  steps(50);
  // Each step divides the velocity by 1 + drag * step = 1.01, leaving about 60.8 after 50 steps.
  // Multiplying by 0.99 instead would give about 60.5, outside the tolerance.
  EXPECT_NEAR(b.velocity().z, 100 * std::pow(1 / (1 + 0.5f * 0.02f), 50.0f), 1e-3f);
}

TEST_F(BodyTest, KinematicSwitch) {
  Rigidbody& b = ball({0, 10, 0});
  b.setVelocity({5, 0, 0});
  steps(5);
  ASSERT_GT(b.speed(), 0);
  // Frozen: no velocity, no gravity, moved only by its transform.
  b.setKinematic(true);
  EXPECT_EQ(b.speed(), 0);
  const vec3 held = b.transform().position();
  steps(10);
  EXPECT_EQ(b.transform().position(), held);
  // This must neither move the body now nor be stored for later.
  b.setVelocity({0, 0, 50});
  steps(1);
  EXPECT_EQ(b.speed(), 0) << "a velocity set while kinematic is ignored";
  b.transform().setPosition({1, 20, 1});
  steps(3);
  EXPECT_EQ(b.transform().position(), vec3(1, 20, 1));
  // Dynamic again: falls from there, starting still.
  b.setKinematic(false);
  steps(1);
  // One step of gravity from rest gives -0.6. The zero x below shows that the 5 from before the
  // freeze does not come back.
  EXPECT_FLOAT_EQ(b.velocity().y, -30 * PhysicsWorld::kStep);
  EXPECT_FLOAT_EQ(b.velocity().x, 0);
  EXPECT_LT(b.transform().position().y, 20);
}

TEST_F(BodyTest, CollisionReportsPointNormalAndSpeedToBothSides) {
  box("Stumps", {0, 1, 0}, {1, 2, 1}, false);
  Rigidbody& b = ball({0, 10, 0});
  b.setVelocity({0, -60, 0});
  // The underside starts at 9.9 and the box top is at 2, so 7.9 units at 60 or more take under
  // 0.14 s, about seven steps. That is why the speed limit below allows gravity 0.16 s.
  steps(20);
  ASSERT_EQ(heardBy("Ball"), (Lines{"hit Stumps"}));
  ASSERT_EQ(heardBy("Stumps"), (Lines{"hit Ball"}));
  // Picks each side's record by receiver, so the delivery order does not matter here. Both
  // references point into the log, so no further step may run before they are read; a new entry
  // could move its storage.
  const Collision& toBall = heard[0].receiver == "Ball" ? heard[0].collision : heard[1].collision;
  const Collision& toStumps = heard[0].receiver == "Ball" ? heard[1].collision : heard[0].collision;
  EXPECT_NEAR(glm::length(toBall.normal - vec3(0, 1, 0)), 0, 1e-5f) << "towards the receiver";
  EXPECT_NEAR(glm::length(toStumps.normal - vec3(0, -1, 0)), 0, 1e-5f);
  EXPECT_NEAR(toBall.point.y, 2, 1e-3f);
  EXPECT_EQ(toBall.point, toStumps.point);
  // 60 units/s plus what gravity added on the way down.
  EXPECT_GT(toBall.relativeSpeed, 60);
  EXPECT_LT(toBall.relativeSpeed, 60 + 30 * 0.16f);
}

TEST_F(BodyTest, RollingAlongTheGroundStrikesItOnce) {
  ground();
  Rigidbody& b = ball({0, 0.5f, 0});
  b.setVelocity({30, 0, 0});
  // The ball falls 0.4 units and lands once; the contact that follows must not be reported again.
  // It also has to stop within these 4 s, so this relies on the default friction.
  steps(200);
  EXPECT_EQ(heardBy("Ball"), (Lines{"hit Ground"}));
  EXPECT_EQ(b.speed(), 0);
}

TEST_F(BodyTest, AFastBallNeverPassesAThinWall) {
  struct Case {
    float speed, thickness, yaw;
  };
  // In one step these balls travel 3, 20, 80 and 12 units, far more than the wall's thickness. The
  // third wall has no thickness at all, and the last is turned so that it is met at an angle.
  const Case cases[] = {{150, 0.05f, 0}, {1000, 0.05f, 0}, {4000, 0.0f, 0}, {600, 0.02f, 50}};
  for (const Case& c : cases) {
    // The names repeat from case to case, so old entries would show up as extra hits.
    heard.clear();
    BoxCollider& wall = box("Wall", {0, 1, 0}, {20, 20, c.thickness}, false, {0, c.yaw, 0});
    wall.setMaterial({1});
    Rigidbody& b = ball({0, 1, -30});
    b.setUseGravity(false);
    b.setVelocity({0, 0, c.speed});
    steps(20);
    EXPECT_EQ(heardBy("Ball"), (Lines{"hit Wall"})) << c.speed;
    EXPECT_LT(b.transform().position().z, 0) << "still on its own side at " << c.speed;
    EXPECT_LT(b.velocity().z, 0) << "and coming back";
    engine.world.destroy(wall.gameObject());
    engine.world.destroy(b.gameObject());
    engine.world.endFrame();
  }
}

TEST_F(BodyTest, AKinematicActorPushesTheBallAhead) {
  ground();
  Rigidbody& b = ball({0, 0.1f, 0});
  // Standing a little into the ground, so that its straight side meets the ball.
  Rigidbody& fielder = actor("Fielder", {-3, 1.5f, 0}, 1.0f);
  steps(5);
  for (int i = 0; i < 30; ++i) {
    // 0.2 units a step for 30 steps carries the front from x = -2 to 4, through the ball's
    // starting place, so the ball must end at about 4.1 or beyond.
    fielder.transform().translate({10 * PhysicsWorld::kStep, 0, 0});
    steps(1);
  }
  const float fielderFront = fielder.transform().position().x + 1;
  EXPECT_GE(b.transform().position().x, fielderFront + 0.1f - 1e-3f) << "never inside the fielder";
  // The capsule overlaps the ground throughout, yet only the ball is reported: a kinematic body
  // and a fixed collider do not strike each other.
  EXPECT_EQ(heardBy("Fielder"), (Lines{"hit Ball"}));
}

TEST_F(BodyTest, MovePositionFollowsAPath) {
  // A dynamic ball moved towards a wall stops at it; a kinematic one moved 100 units (far
  // beyond a jump) still passes the volume on its way.
  box("Wall", {0, 0, 5}, {10, 10, 0.1f}, false);
  box("Boundary", {50, 0, 0}, {0.05f, 10, 100}, true);
  Rigidbody& b = ball({0, 0, 0});
  b.setUseGravity(false);
  b.movePosition({0, 0, 10});
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"hit Wall"}));
  EXPECT_LT(b.transform().position().z, 5);
  Rigidbody& k = actor("Runner", {0, 0, -20}, 0.5f);
  steps(1);
  // movePosition() is treated as a path whatever its length. The volume is 0.05 units thick, so
  // the body enters and leaves it within this single step.
  k.movePosition({100, 0, -20});
  steps(1);
  EXPECT_EQ(heardBy("Runner"), (Lines{"enter Boundary", "exit Boundary"}));
  EXPECT_EQ(k.transform().position(), vec3(100, 0, -20));
}

}  // namespace

namespace crease::test {

// Drawn poses blend the last two steps; what the game reads stays the stepped pose.
TEST_F(PhysicsTest, ABodyIsDrawnBetweenItsLastTwoSteps) {
  GameObject& ball = object("Ball", vec3(0, 10, 0), false);
  ball.addComponent<SphereCollider>().setRadius(0.2f);
  Rigidbody& body = ball.addComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity(vec3(120, 0, 0));  // the release speed: 2.4 units a step
  engine.tick(20'000);                // one step, nothing left over
  const float first = ball.transform().position().x;
  struct Case {
    int64_t frameUs;
    float fraction;
  };
  // 25 ms frames: one step each, and 5 ms, then 10 ms, left in the accumulator.
  for (const Case c : {Case{25'000, 0.25f}, Case{25'000, 0.5f}}) {
    // Each tick below runs exactly one step, so this is also the older of the two poses being
    // blended. The drawn x should lie 0.6 and then 1.2 units past it.
    const float before = ball.transform().position().x;
    engine.tick(c.frameUs);
    const float stepped = ball.transform().position().x;
    EXPECT_NEAR(stepped - before, 2.4f, 1e-3f);
    EXPECT_NEAR(engine.time.stepFraction(), c.fraction, 1e-6f);
    EXPECT_NEAR(ball.transform().renderPosition().x, before + c.fraction * (stepped - before), 1e-3f);
    EXPECT_FLOAT_EQ(ball.transform().localToWorld()[3].x, stepped);  // logic sees the step
  }
  EXPECT_GT(ball.transform().position().x, first);
}

TEST_F(PhysicsTest, AJumpIsNotBlended) {
  GameObject& ball = object("Ball", vec3(0, 10, 0), false);
  ball.addComponent<SphereCollider>().setRadius(0.2f);
  Rigidbody& body = ball.addComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity(vec3(120, 0, 0));
  // The child has no body of its own; its drawn pose can differ from its stepped one only through
  // its parent.
  GameObject& child = object("Seam", vec3(0), false);
  child.transform().setParent(&ball.transform(), false);
  engine.tick(20'000);
  engine.tick(25'000);
  EXPECT_NE(ball.transform().renderPosition().x, ball.transform().position().x);
  EXPECT_NE(child.transform().renderPosition().x, child.transform().position().x);  // rides along

  // This move is only about 7 units, well within the distance rule, so it is teleport() itself
  // that has to suppress the blend.
  body.teleport(vec3(0, 10, 5));  // back in the bowler's hand
  // 70 ms have now passed: three steps and half of another. A blended pose would therefore differ
  // from the stepped one, and equality means that no blend took place.
  engine.tick(25'000);
  EXPECT_EQ(ball.transform().renderPosition(), ball.transform().position());

  ball.transform().setPosition(vec3(-100, 10, 0));  // a move past the 25-unit rule
  engine.tick(25'000);
  EXPECT_EQ(ball.transform().renderPosition(), ball.transform().position());
  engine.tick(25'000);  // from there on it blends again
  EXPECT_NE(ball.transform().renderPosition(), ball.transform().position());
}

}  // namespace crease::test

namespace crease::test {

// At 60 and 144 frames a second the stepped pose moves 0, 2.4 or 4.8 units a frame; the drawn
// one moves the same distance every frame.
TEST_F(PhysicsTest, ABallAt120UnitsASecondIsDrawnWithoutJudder) {
  for (const int fps : {60, 144}) {
    GameObject& ball = object("Ball " + std::to_string(fps), vec3(0, 10, 0), false);
    ball.addComponent<SphereCollider>().setRadius(0.2f);
    Rigidbody& body = ball.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity(vec3(120, 0, 0));
    // Integer division drops the fraction (16666 and 6944 microseconds), so the expected distance
    // below is computed from this value and not from the frame rate.
    const int64_t frameUs = 1'000'000 / fps;
    // Even at 144 frames a second this is about 69 ms, or three steps, so two stepped poses exist
    // to blend between before measuring starts.
    for (int i = 0; i < 10; ++i) engine.tick(frameUs);  // past the first steps
    float drawn = ball.transform().renderPosition().x, stepped = ball.transform().position().x;
    float steppedMin = 1e9f, steppedMax = 0, drawnMin = 1e9f, drawnMax = 0;
    for (int i = 0; i < fps; ++i) {
      engine.tick(frameUs);
      const float d = ball.transform().renderPosition().x - drawn, s = ball.transform().position().x - stepped;
      drawn += d;
      stepped += s;
      drawnMin = std::min(drawnMin, d), drawnMax = std::max(drawnMax, d);
      steppedMin = std::min(steppedMin, s), steppedMax = std::max(steppedMax, s);
    }
    const float perFrame = 120.0f * float(frameUs) * 1e-6f;
    // The stepped pose stands still on some frames and moves 2.4 on others. That spread exceeds
    // the even share of about 2.0 units at 60 fps and 0.83 at 144, which shows there is judder for
    // the blend to hide.
    EXPECT_GT(steppedMax - steppedMin, perFrame) << fps << " fps: the steps alone judder";
    // Checking the smallest and the largest move bounds every frame in between, which an average
    // would not.
    EXPECT_NEAR(drawnMin, perFrame, 1e-2f) << fps << " fps";
    EXPECT_NEAR(drawnMax, perFrame, 1e-2f) << fps << " fps";
    world().destroy(ball);
  }
}

}  // namespace crease::test
