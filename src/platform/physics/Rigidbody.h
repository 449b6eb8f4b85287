#pragma once
// A body that moves: dynamic (the ball: velocity, gravity, drag, bounces off what it hits)
// or kinematic (the batsmen, fielders and keeper: moved by their transform, never pushed).
// The colliders on its object and below it move with it. A dynamic body meets the world
// through its first sphere collider; others on it ride along and meet nothing (logged once).
// Its rotation is left to the game: there is no spin.
//
// All changes take effect in the next physics step: a velocity set or a force added in a
// FixedUpdate hook acts in the same fixed step, one set in a contact callback in the step
// after it. Bad values (not finite, negative mass) are refused with a log line.
//
// Moving a body by its transform between steps moves it along a path: the next step sweeps
// from where the body was to where it is now, so it meets what lies between. A move longer
// than the world's teleportDistance, or one made with teleport(), is a jump instead: the
// body is simply found at its new place, and overlaps start and end there.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crease {

class PhysicsWorld;
namespace physics {
struct WorldState;
class BallMover;
}

enum class ForceMode : uint8_t {
  Force,           // for one step, divided by the mass
  Acceleration,    // for one step: the velocity grows by it x the step length
  Impulse,         // at once, divided by the mass
  VelocityChange,  // at once
};

class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  void setMass(float mass);  // above 0
  float drag() const { return drag_; }
  void setDrag(float drag);  // 0 or more: velocity x 1 / (1 + drag x step) each step
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on) { useGravity_ = on; }

  // A kinematic body keeps no velocity: switching either way clears it and pending forces.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);

  // Zero while kinematic. A dynamic body that has come to rest reports exactly 0.
  vec3 velocity() const { return velocity_; }
  float speed() const { return glm::length(velocity_); }
  // Ignored (logged once) while kinematic.
  void setVelocity(vec3 velocity);
  void addForce(vec3 force, ForceMode mode = ForceMode::Force);

  // In the next step, travel in a straight line to `position`, meeting what lies between
  // however far it is; a dynamic body stops at what it strikes and does not add its own
  // velocity's travel that step.
  void movePosition(vec3 position);
  // Puts the body at `position` with no path from where it was.
  void teleport(vec3 position);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct physics::WorldState;
  friend class physics::BallMover;
  bool refuse(vec3 v, const char* what) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  vec3 velocity_{0};
  vec3 pendingDeltaV_{0};        // applied at the start of the next step
  vec3 pendingAcceleration_{0};  // applied through the next step
  vec3 moveTarget_{0};
  bool hasMoveTarget_ = false;
  bool teleport_ = false;
  // Where the last step left it, to tell the game's moves from the world's own.
  vec3 lastPosition_{0};
  uint64_t lastVersion_ = ~0ull;
  bool hasLast_ = false;
  PhysicsWorld* world_ = nullptr;  // while registered
  // The pose after the last two steps, for drawing in between (PhysicsWorld::prepareRender).
  // A jump makes both the same, so it is never drawn as a slide.
  struct Pose {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
  };
  Pose stepped_[2];
  bool hasStepped_ = false;
  bool jumpPending_ = false;  // a teleport asked for since the last step
};

}  // namespace crease
