// The fielders' rules on plain values, and the stand-alone throw.
#include <algorithm>
#include <cmath>

#include "bowling/Fielder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace crease;

namespace fielding {

const ThrowRow* throwRow(FIELDER_STATES state) {
  for (const ThrowRow& r : kThrows)
    if (r.state == state) return &r;
  return nullptr;
}

// Bounds are tested from the farthest inwards, so an exact 170 goes under arm and an exact 160 is
// the long overarm: 165 gives the overarm row, 159 the near one.
FIELDER_STATES throwFor(float distanceToKeeper) {
  if (distanceToKeeper >= 170) return FIELDER_STATES::UNDER_ARM_THROW;
  if (distanceToKeeper >= 160) return FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER;
  return FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR;
}

FIELDER_STATES twinThrowFor(float distanceToKeeper) {
  return distanceToKeeper < 170 ? FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR
                                : FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER;
}

// Both vectors point back up the ball's path, so a fielder facing the shot origin scores 0
// degrees. With the ball at z = 50, the origin at 0 and forward (0, 0, -1), the cosine is 1 and
// the answer true.
bool comingStraightAt(vec3 ball, vec3 shotOrigin, vec3 forward) {
  const vec2 back{shotOrigin.x - ball.x, shotOrigin.z - ball.z};
  const vec2 ahead{forward.x, forward.z};
  const float a = glm::length(back), b = glm::length(ahead);
  // A ball still on the origin, or a vertical facing, has no horizontal line to compare; this also
  // keeps the division below off zero.
  if (a < 1e-4f || b < 1e-4f) return false;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  const float cosine = std::clamp(glm::dot(back, ahead) / (a * b), -1.0f, 1.0f);
  return std::acos(cosine) * kRad2Deg < kStraightAtAngle;
}

// Row order settles clashes: batMadUmpire beats ballMadUmpire. Without either, a ball off the bat
// is OUT, a no-ball turns that into NO_BALL, and a free hit or no bat gives NODDING.
UMPIRE_DECISION appealAnswer(bool hitBat, bool freeHit, bool noBall, bool batMadUmpire, bool ballMadUmpire) {
  if (((!hitBat || freeHit) && !ballMadUmpire) || batMadUmpire) return UMPIRE_DECISION::NODDING;
  if ((!batMadUmpire && !noBall) || ballMadUmpire) return UMPIRE_DECISION::OUT;
  return UMPIRE_DECISION::NO_BALL;
}

}  // namespace fielding

// ---- ThrowBall

void ThrowBall::Update() {
  GameObject* b = ballToThrow.get();
  GameObject* to = target.get();
  if (!b || !to) return;
  const float dt = gameTime().deltaTime();
  const vec3 at = transform().position();
  const vec3 look = b->transform().position() - at;
  if (glm::length(look) > 1e-4f)
    transform().setRotation(glm::slerp(transform().rotation(), lookRotation(look), std::clamp(4 * dt, 0.0f, 1.0f)));
  if (startPos == vec3(0)) startPos = b->transform().position();
  // The flight lasts 1 / speed seconds. At lerpPos 0.5 the sine is 1, so the ball is
  // trajectoryHeight above the straight line; at 1 it rests on the target.
  lerpPos = std::clamp(lerpPos + dt * speed, 0.0f, 1.0f);
  vec3 p = glm::mix(startPos, to->transform().position(), lerpPos);
  p.y += trajectoryHeight * std::sin(3.14159265f * lerpPos);
  b->transform().setPosition(p);
}

float ThrowBall::ElevationAngle(vec3 offset) {
  const float flat = glm::length(vec2(offset.x, offset.z));
  if (flat < 1e-6f && std::fabs(offset.y) < 1e-6f) return 0;
  return std::atan2(offset.y, flat) * kRad2Deg;
}

vec3 ThrowBall::BallisticVel(vec3 from, vec3 to, float angleDeg, float gravity) {
  const vec3 d = to - from;
  const float h = d.y;
  vec3 flat{d.x, 0, d.z};
  const float D = glm::length(flat);
  const float a = angleDeg * kDeg2Rad;
  const float denom = std::sin(2 * a);
  const float reach = D + h / std::tan(a);
  if (D < 1e-4f || denom <= 1e-6f || reach <= 0 || gravity <= 0) return vec3(0);  // no arc reaches it
  // On level ground, D = 30, 45 degrees and gravity 30 give sqrt(30 * 30 / 1) = 30.
  const float v = std::sqrt(reach * gravity / denom);
  return glm::normalize(vec3(d.x, D * std::tan(a), d.z)) * v;
}

void ThrowBall::ballThrow() {
  if (ballCounter) return;
  ballCounter = true;
  ball = ballToThrow;
  GameObject* b = ball.get();
  GameObject* from = player.get();
  GameObject* to = target.get();
  if (!b || !from || !to) return;
  const vec3 offset = to->transform().position() - b->transform().position();
  // Aims 15 degrees above the line of sight: a level target gives 15, one 20 degrees below gives
  // -5, raised to 10. The 85 cap keeps sin(2a) above zero.
  const float angle = std::clamp(ElevationAngle(offset) + 15, 10.0f, 85.0f);
  PhysicsWorld* w = PhysicsWorld::find();
  const float g = w ? glm::length(w->gravity()) : 30.0f;
  if (Rigidbody* body = b->getComponent<Rigidbody>())
    body->setVelocity(BallisticVel(from->transform().position(), to->transform().position(), angle, g));
}
