#pragma once
// The game's own physics: one fast ball against a few dozen colliders and about forty trigger
// volumes, swept so that nothing is skipped, and the same inputs always give the same run.
//
// Added to the engine with engine.addSystem<PhysicsWorld>(). Each fixed 0.02 s step, after
// the FixedUpdate hooks:
//   1. Reads every collider's pose from its transform, once.
//   2. Moves each dynamic body: forces and gravity, then a sweep of its sphere along the
//      step's path; collisions are resolved at their time of impact (bounce, friction, up to
//      four per sub-step), and every trigger the path enters or leaves is recorded, in order.
//   3. Sweeps kinematic bodies (and moved static colliders) from their last pose to the
//      current one against the triggers they can meet.
//   4. Delivers the recorded events in time order: those raised between steps first (exits of
//      colliders switched off), then the step's own. Each goes to the components of both
//      objects (and of their bodies' objects, when a collider sits below its body): first the
//      side that moved into the contact (the ball, an actor), then the other.
// Callbacks see the world as the step left it (the ball already past the line it crossed);
// an event whose object has been destroyed by then is dropped. Nothing moves during delivery.
// What a callback changes (a velocity, a collider switched on or off, a transform, a destroy)
// takes effect in the next step, and the events it causes are delivered there, never from
// inside another callback.
//
// Which pairs meet: a dynamic sphere collides with solid static and kinematic colliders;
// trigger events need a trigger on either side and a body (dynamic or kinematic) on at least
// one. Static with static, and colliders of the same body, never meet. Dynamic bodies do not
// meet each other (the game has one ball).
//
// Kinematic shapes that are not spheres are sampled along their path as often as their
// thickness needs: a trigger is missed only when it is crossed more thinly than that (a
// graze of a corner). Everything that involves a sphere is exact.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Engine.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsSettings.h"

namespace crease {

class Collider;
class GameObject;
class Rigidbody;
namespace physics {
struct WorldState;
}

struct RaycastHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
};

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr float kStep = 0.02f;         // the engine's fixed step
  static constexpr float kMaxStep = 0.1f;       // longer steps are clamped (a stall is not replayed)
  static constexpr uint32_t kAllLayers = ~0u;

  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;

  // The running engine's world, or null (logged once) when none was added.
  static PhysicsWorld* find();

  // One step of dt seconds (cut into sub-steps of at most kStep). Not finite or not positive
  // is refused with a log line; longer than kMaxStep is clamped with one.
  void fixedStep(float dt) override;
  // Draws every body (and what sits below it) between its last two stepped poses by the
  // fraction; a body that jumped in its last step, or since it, is drawn where it is.
  void prepareRender(float stepFraction) override;

  const PhysicsSettings& settings() const;
  // Each value out of range is refused with a log line; the rest are taken.
  void setSettings(const PhysicsSettings& settings);
  vec3 gravity() const { return settings().gravity; }
  void setGravity(vec3 gravity);

  // The nearest collider on a layer in the mask that the ray meets within maxDistance, as the
  // transforms place them now. Triggers only when asked; a ray starting inside a shape does
  // not hit that shape. Bad rays (not finite, zero direction, negative distance) hit nothing.
  std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float maxDistance = geom::kFar,
                                    uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;

  // The object (and everything below it) was put where it is: no path from its last place.
  void teleport(GameObject& object);

  // Registration, called by the components themselves.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  Rigidbody* attachedBody(const Collider& collider) const;

  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t overlapCount() const;  // trigger overlaps and contacts held now
  uint64_t stepCount() const;

 private:
  void deliver();
  void recordSteppedPoses();
  std::unique_ptr<physics::WorldState> s_;
};

}  // namespace crease
