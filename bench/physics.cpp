// The cost of one physics step in a scene the size of a match: one ball, 40 trigger volumes,
// 30 solid colliders and 15 kinematic actors on the move (budget: well under 50 us a step),
// and what a step allocates once the scene has settled (nothing).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include "AllocationCounter.h"

using namespace crease;

namespace {

// Counts what the ball hears, so that delivery is part of the cost.
struct Hearing : Component {
  int heard = 0;
  void OnCollisionEnter(const Collision&) override { ++heard; }
  void OnTriggerEnter(GameObject&) override { ++heard; }
  void OnTriggerExit(GameObject&) override { ++heard; }
};

struct MatchScene {
  Engine engine;
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  Rigidbody* ball = nullptr;
  Hearing* hearing = nullptr;
  std::vector<Rigidbody*> actors;
  int step = 0;

  MatchScene() {
    World& w = engine.world;
    // 30 solid colliders: the ground, the pitch, six stumps, 22 boards round the boundary.
    w.create("Ground").addComponent<PlaneCollider>().setMaterial({0.3f, 0.6f, 0.6f});
    solid("Pitch", {0, -0.5f, 0}, {10, 1, 66}, 0);
    for (int end = 0; end < 2; ++end)
      for (int s = 0; s < 3; ++s)
        solid("Stumps", {float(s - 1) * 0.4f, 1.1f, end ? 29.46f : -29.46f}, {0.1f, 2.2f, 0.1f}, 0);
    for (int i = 0; i < 22; ++i) {
      const float a = float(i) / 22 * 6.2831853f;
      solid("Board", {200 * std::sin(a), 1.5f, 200 * std::cos(a)}, {40, 3, 0.5f}, a * 57.29578f);
    }
    // 40 triggers: crease and wide lines, the zones round the pitch, the boundary pieces,
    // the keeper's zones and markers about the field.
    for (int end = 0; end < 2; ++end) {
      const float z = end ? 1 : -1;
      trigger("CreaseLine", {0, 0, z * 26.5f}, {12, 1, 0.05f}, 0);
      trigger("CreasePoint", {0, 0, z * 25.5f}, {12, 1, 0.05f}, 0);
      trigger("CreaseEnd", {0, 0, z * 24.5f}, {12, 1, 0.05f}, 0);
      trigger("Wide", {-3, 1, z * 24}, {0.05f, 6, 10}, 0);
      trigger("Wide", {3, 1, z * 24}, {0.05f, 6, 10}, 0);
    }
    trigger("AccuracyZone", {0, 2, 15}, {8, 6, 20}, 0);
    trigger("Fielder_DeadZone", {0, 3, 0}, {40, 8, 90}, 0);
    trigger("cameraDeadZone", {0, 5, 0}, {60, 12, 110}, 0);
    trigger("Wk_Body", {0, 2, 35}, {2, 4, 1}, 0);
    trigger("WK_catchPos", {0, 2, 34}, {1, 1, 0.5f}, 0);
    trigger("WK_LeftSide", {-2, 2, 34}, {2, 4, 2}, 0);
    trigger("WK_RightSide", {2, 2, 34}, {2, 4, 2}, 0);
    for (int i = 0; i < 16; ++i) {
      const float a = float(i) / 16 * 6.2831853f;
      trigger("StadiumBoundary", {190 * std::sin(a), 3, 190 * std::cos(a)}, {75, 10, 0.05f}, a * 57.29578f);
    }
    for (int i = 0; i < 7; ++i) trigger("Marker", {float(i) * 20 - 60, 1, 60}, {3, 3, 3}, float(i) * 13);
    // 15 actors: two batsmen, bowler, keeper, umpire, ten fielders.
    for (int i = 0; i < 15; ++i) {
      GameObject& a = w.create("Actor");
      a.setTag("Fielder_Body");
      a.transform().setPosition(actorAt(i, 0));
      CapsuleCollider& c = a.addComponent<CapsuleCollider>();
      c.setRadius(1);
      c.setHeight(6);
      Rigidbody& b = a.addComponent<Rigidbody>();
      b.setKinematic(true);
      actors.push_back(&b);
    }
    GameObject& b = w.create("Ball");
    b.setTag("Ball");
    SphereCollider& sphere = b.addComponent<SphereCollider>();
    sphere.setRadius(0.1f);
    sphere.setMaterial({0.5f, 0.3f, 0.3f});
    ball = &b.addComponent<Rigidbody>();
    ball->setDrag(0.05f);
    hearing = &b.addComponent<Hearing>();
    deliver();
  }

  void solid(const char* name, vec3 p, vec3 size, float yaw) { box(name, p, size, yaw, false); }
  void trigger(const char* name, vec3 p, vec3 size, float yaw) { box(name, p, size, yaw, true); }
  void box(const char* name, vec3 p, vec3 size, float yaw, bool trigger) {
    GameObject& o = engine.world.create(name);
    o.setTag(name);
    o.transform().setPosition(p);
    o.transform().setEulerAngles({0, yaw, 0});
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
  }

  // Fielders jog round their places; the batsmen run between the creases.
  static vec3 actorAt(int i, int step) {
    const float t = float(step) * 0.02f;
    if (i < 2) return {float(i) * 4 - 2, 3, 26 * std::sin(t * 1.5f + float(i))};
    const float a = float(i) / 15 * 6.2831853f;
    return {120 * std::sin(a) + 4 * std::cos(t + float(i)), 3, 120 * std::cos(a) + 4 * std::sin(t + float(i))};
  }

  // A new delivery every two seconds: released at the bowler's end, bounced on the pitch.
  void deliver() {
    ball->teleport({0.3f, 6, -27});
    ball->setVelocity(glm::normalize(vec3(0.02f, -0.12f, 1)) * 120.0f);
  }

  void oneStep(bool moveActors) {
    if (moveActors)
      for (size_t i = 0; i < actors.size(); ++i) actors[i]->transform().setPosition(actorAt(int(i), step));
    if (++step % 100 == 0) deliver();
    physics.fixedStep(PhysicsWorld::kStep);
  }
};

void BM_PhysicsStepDelivery(benchmark::State& state) {
  log::setQuiet(true);
  MatchScene scene;
  for (int i = 0; i < 200; ++i) scene.oneStep(true);  // settle: every pair seen once
  const long before = gAllocations.load();
  for (auto _ : state) scene.oneStep(true);
  state.counters["allocs/step"] =
      benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["events/step"] =
      benchmark::Counter(double(scene.hearing->heard), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepDelivery);

// The same scene between deliveries: the ball at rest, the actors standing.
void BM_PhysicsStepIdle(benchmark::State& state) {
  log::setQuiet(true);
  MatchScene scene;
  scene.ball->setVelocity({0, 0, 0});
  scene.ball->teleport({0, 0.2f, 60});
  for (int i = 0; i < 200; ++i) scene.physics.fixedStep(PhysicsWorld::kStep);
  const long before = gAllocations.load();
  for (auto _ : state) scene.physics.fixedStep(PhysicsWorld::kStep);
  state.counters["allocs/step"] =
      benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepIdle);

// A scene's teardown with many trigger volumes that all overlap one another (every pair
// inside): each collider taken out drops its pairs and tells their exits.
void BM_PhysicsTeardownOverlapping(benchmark::State& state) {
  log::setQuiet(true);
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    PhysicsWorld& physics = engine->addSystem<PhysicsWorld>();
    std::vector<SphereCollider*> volumes;
    for (int i = 0; i < n; ++i) {
      GameObject& o = engine->world.create("Volume");
      o.transform().setPosition({float(i % 7) * 0.1f, 0, 0});
      SphereCollider& c = o.addComponent<SphereCollider>();
      c.setRadius(5);
      c.setTrigger(i % 2 == 0);
      o.addComponent<Rigidbody>().setKinematic(true);
      volumes.push_back(&c);
    }
    physics.fixedStep(PhysicsWorld::kStep);
    state.ResumeTiming();
    for (SphereCollider* c : volumes) physics.remove(*c);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhysicsTeardownOverlapping)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
