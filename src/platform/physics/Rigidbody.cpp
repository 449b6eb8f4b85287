/*
 * Checks and stores what the game asks of a body and leaves the motion itself to the physics step.
 * Forces gather in two sums, one for instant velocity changes and one for accelerations, while a
 * move target waits behind a flag; only a teleport changes the transform right here. A refused
 * value leaves the old state as it was. Enabling and disabling register the body and take it out
 * again.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace crease {

bool Rigidbody::refuse(vec3 v, const char* what) const {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return false;
  // Once per body and kind: a bad value set every step would flood the log.
  if (log::firstTime("physics:bad-" + std::string(what) + ":" + std::to_string(id())))
    log::warn("%s of '%s' is not finite; refused", what, gameObject().name().c_str());
  return true;
}

void Rigidbody::setMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0) {
    log::warn("mass %f of '%s' refused (must be above 0)", double(mass), gameObject().name().c_str());
    return;
  }
  mass_ = mass;
}

void Rigidbody::setDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    log::warn("drag %f of '%s' refused (must be 0 or more)", double(drag), gameObject().name().c_str());
    return;
  }
  drag_ = drag;
}

void Rigidbody::setKinematic(bool kinematic) {
  // Setting the same value again must not wipe a moving body's velocity, so this comes before the
  // clearing.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  velocity_ = pendingDeltaV_ = pendingAcceleration_ = vec3(0);
  hasMoveTarget_ = false;
}

void Rigidbody::setVelocity(vec3 velocity) {
  if (refuse(velocity, "velocity")) return;
  if (kinematic_) {
    if (log::firstTime("physics:kinematic-velocity"))
      log::info("velocity of kinematic '%s' ignored (kinematic bodies are moved by their transform)",
                gameObject().name().c_str());
    return;
  }
  velocity_ = velocity;
}

void Rigidbody::addForce(vec3 force, ForceMode mode) {
  if (refuse(force, "force") || kinematic_) return;
  switch (mode) {
    // The mass counts at the time of the call: with mass 2 a force of 10 adds 5, and a later
    // setMass does not rescale it.
    case ForceMode::Force: pendingAcceleration_ += force / mass_; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingDeltaV_ += force / mass_; break;
    case ForceMode::VelocityChange: pendingDeltaV_ += force; break;
  }
}

void Rigidbody::movePosition(vec3 position) {
  if (refuse(position, "move target")) return;
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

void Rigidbody::teleport(vec3 position) {
  if (refuse(position, "teleport position")) return;
  transform().setPosition(position);
  // A target left from movePosition would pull the body away from its new place in the next step.
  hasMoveTarget_ = false;
  if (world_) world_->teleport(gameObject());
}

void Rigidbody::OnEnable() {
  if (world_) return;
  if (PhysicsWorld* w = PhysicsWorld::find()) w->add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->remove(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

}  // namespace crease
