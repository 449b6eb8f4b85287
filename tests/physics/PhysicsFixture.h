#pragma once
// A headless engine with a physics world, quick ways to make the ball, volumes and actors,
// and a recording component that writes every physics event it hears into one shared log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace crease::test {

struct Heard {
  std::string receiver, what, other;  // what: "enter", "exit", "hit"
  uint64_t step = 0;
  Collision collision;
};

// Hears everything and notes it as "receiver what other".
struct Listener : Component {
  std::vector<Heard>* log = nullptr;
  const PhysicsWorld* world = nullptr;
  void note(const char* what, GameObject& other, const Collision* c = nullptr) {
    if (!log) return;
    Heard h{gameObject().name(), what, other.name(), world ? world->stepCount() : 0, {}};
    if (c) h.collision = *c;
    log->push_back(h);
  }
  void OnTriggerEnter(GameObject& other) override { note("enter", other); }
  void OnTriggerExit(GameObject& other) override { note("exit", other); }
  void OnCollisionEnter(const Collision& c) override { note("hit", *c.other, &c); }
};

// Counts log lines written while it lives (through the log file).
using LogLines = crease::test::LogCapture;

class PhysicsTest : public ::testing::Test {
 public:
  PhysicsTest() { log::setQuiet(true); }

  Engine engine;
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  std::vector<Heard> heard;

  GameObject& object(const std::string& name, vec3 position = vec3(0), bool listen = true) {
    GameObject& o = engine.world.create(name);
    o.transform().setPosition(position);
    if (listen) {
      Listener& l = o.addComponent<Listener>();
      l.log = &heard;
      l.world = &physics;
    }
    return o;
  }

  // The ball: a dynamic sphere (radius 0.1 units is about the real one).
  Rigidbody& ball(vec3 position, float radius = 0.1f, const std::string& name = "Ball") {
    GameObject& o = object(name, position);
    o.addComponent<SphereCollider>().setRadius(radius);
    return o.addComponent<Rigidbody>();
  }

  BoxCollider& box(const std::string& name, vec3 position, vec3 size, bool trigger, vec3 euler = vec3(0)) {
    GameObject& o = object(name, position);
    o.transform().setEulerAngles(euler);
    BoxCollider& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    b.setTrigger(trigger);
    return b;
  }

  PlaneCollider& ground(float y = 0, const std::string& name = "Ground") {
    return object(name, vec3(0, y, 0)).addComponent<PlaneCollider>();
  }

  // An actor: a kinematic body with an upright capsule.
  Rigidbody& actor(const std::string& name, vec3 position, float radius = 1.0f, float height = 5.0f) {
    GameObject& o = object(name, position);
    CapsuleCollider& c = o.addComponent<CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(height);
    Rigidbody& b = o.addComponent<Rigidbody>();
    b.setKinematic(true);
    return b;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.fixedStep(PhysicsWorld::kStep);
  }

  // What one receiver heard, as "what other" lines.
  std::vector<std::string> heardBy(const std::string& receiver) const {
    std::vector<std::string> out;
    for (const Heard& h : heard)
      if (h.receiver == receiver) out.push_back(h.what + " " + h.other);
    return out;
  }
};

using Lines = std::vector<std::string>;

}  // namespace crease::test
