// Delivery: who hears an event and in what order, and what a callback's changes do (they
// wait for the next step; nothing is told from inside another callback).
#include "PhysicsFixture.h"

#include <functional>

using namespace crease;
using namespace crease::test;

namespace {

class EventTest : public PhysicsTest {};

// Runs a reaction when its object enters a trigger.
struct OnEnter : Component {
  std::function<void(GameObject&)> react;
  void OnTriggerEnter(GameObject& other) override {
    if (react) react(other);
  }
};

TEST_F(EventTest, BothSidesHearTheMoverFirst) {
  box("Line", {0, 1, 1}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 150});
  Rigidbody& striker = actor("Striker", {-12, 2.5f, 1});
  steps(1);
  striker.transform().setPosition({12, 2.5f, 1});  // across the line, a path (under the jump distance)
  steps(1);
  ASSERT_EQ(heard.size(), 8u);
  // The ball's step: ball, line; ball, line. Then the striker's, found after the ball's.
  const char* order[][2] = {{"Ball", "enter"}, {"Line", "enter"}, {"Ball", "exit"},     {"Line", "exit"},
                            {"Striker", "enter"}, {"Line", "enter"}, {"Striker", "exit"}, {"Line", "exit"}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(heard[i].receiver, order[i][0]) << i;
    EXPECT_EQ(heard[i].what, order[i][1]) << i;
  }
}

TEST_F(EventTest, ACallbacksChangesWaitForTheNextStep) {
  // On entering the line the ball's owner switches off the zone it is in and stops the ball.
  BoxCollider& zone = box("Zone", {0, 1, 0}, {20, 20, 20}, true);
  box("Line", {0, 1, 1}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 100});
  b.gameObject().addComponent<OnEnter>().react = [&](GameObject& other) {
    if (other.name() != "Line") return;
    zone.setEnabled(false);
    b.setVelocity({0, 0, 0});
  };
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Zone", "enter Line", "exit Line"}));
  EXPECT_EQ(b.speed(), 0) << "set in the callback, read back at once";
  const float z = b.transform().position().z;
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Zone", "enter Line", "exit Line", "exit Zone"}));
  EXPECT_EQ(heard.back().step, 2u) << "the exit waits for the next step";
  EXPECT_EQ(b.transform().position().z, z) << "and the ball stopped there";
}

TEST_F(EventTest, EnablingAroundTheBallInACallbackEntersNextStep) {
  BoxCollider& trap = box("Trap", {0, 1, 3}, {10, 10, 10}, true);
  trap.setEnabled(false);
  box("Line", {0, 1, 1}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 100});
  b.gameObject().addComponent<OnEnter>().react = [&](GameObject& other) {
    if (other.name() == "Line") trap.setEnabled(true);
  };
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Line", "exit Line"}));
  steps(1);
  EXPECT_EQ(heardBy("Ball"), (Lines{"enter Line", "exit Line", "enter Trap"}));
}

TEST_F(EventTest, DestroyedObjectsAreNotToldAndNotNamed) {
  box("A", {0, 1, 1}, {8, 8, 0.05f}, true);
  BoxCollider& second = box("B", {0, 1, 2}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 150});
  b.gameObject().addComponent<OnEnter>().react = [&](GameObject& other) {
    if (other.name() == "A") engine.world.destroy(second.gameObject());
  };
  steps(1);
  // B goes at the end of the frame: its own components hear nothing more once it is marked.
  EXPECT_EQ(heardBy("B"), Lines{});
  engine.world.endFrame();
  steps(3);
  EXPECT_EQ(physics.colliderCount(), 2u);
}

TEST_F(EventTest, AStepAskedForFromACallbackIsRefused) {
  LogLines lines;
  box("Line", {0, 1, 1}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 150});
  b.gameObject().addComponent<OnEnter>().react = [&](GameObject&) { physics.fixedStep(PhysicsWorld::kStep); };
  steps(1);
  EXPECT_EQ(physics.stepCount(), 1u);
  EXPECT_NE(lines.text().find("refused"), std::string::npos);
}

TEST_F(EventTest, TheEngineDeliversAfterEachFixedStepsHooks) {
  struct Steps : Component {
    std::vector<Heard>* log = nullptr;
    int n = 0;
    void FixedUpdate() override { log->push_back({"Steps", "FixedUpdate " + std::to_string(++n), "", 0, {}}); }
  };
  box("Line", {0, 1, 3.5f}, {8, 8, 0.05f}, true);
  Rigidbody& b = ball({0, 1, 0});
  b.setUseGravity(false);
  b.setVelocity({0, 0, 100});  // 2 units a step: the line is crossed in the second step
  engine.world.create("Clock").addComponent<Steps>().log = &heard;
  engine.tick(40000);  // two fixed steps in one frame
  Lines seen;
  for (const Heard& h : heard)
    if (h.receiver == "Steps" || h.receiver == "Ball") seen.push_back(h.what + (h.other.empty() ? "" : " " + h.other));
  EXPECT_EQ(seen, (Lines{"FixedUpdate 1", "FixedUpdate 2", "enter Line", "exit Line"}));
}

}  // namespace
