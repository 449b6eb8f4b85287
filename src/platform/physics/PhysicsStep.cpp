// One physics step: reading poses, moving the dynamic bodies with their swept sphere, and
// the bookkeeping at the end. Trigger tracking and the kinematic sweeps are in
// PhysicsOverlaps.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldState.h"

namespace crease::physics {
namespace {

constexpr int kMaxSubsteps = 5;  // kMaxStep / kStep
constexpr int kMaxHits = 4;      // impacts resolved per sub-step; the rest of the travel is dropped
constexpr int kMaxPieces = 32;  // a bat swung 35 degrees a step, 1 m long, still within the arc
// A turning collider is held at a fixed rotation for spans in which no point of it moves
// more than this (units): well under the ball's radius.
constexpr float kMaxArc = 0.05f;
// Deeper than this counts as sunk into a surface and is pushed out (units).
constexpr float kPenetration = 1e-4f;
// Travel into a surface already touched that is smaller than this is rounding (units).
constexpr float kTouchNoise = 1e-6f;

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finiteShape(const geom::Shape& s) {
  return finite(s.center) && finite(s.axes[0]) && finite(s.axes[1]) && finite(s.axes[2]) && finite(s.halfExtents) &&
         std::isfinite(s.radius) && std::isfinite(s.halfSegment);
}

float turnAngle(quat a, quat b) {
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return 2.0f * std::acos(d);
}

quat slerpShort(quat a, quat b, float t) {
  if (glm::dot(a, b) < 0) b = -b;
  return glm::slerp(a, b, t);
}

// Impact response in the frame of the surface: bounce along the normal, Coulomb friction
// across it. `vo` is the surface's own velocity at the point.
vec3 respond(vec3 v, vec3 vo, vec3 n, const CombinedMaterial& m, float bounceThreshold) {
  const vec3 vr = v - vo;
  const float vn = glm::dot(vr, n);
  if (vn >= 0) return v;
  const float e = -vn > bounceThreshold ? m.bounciness : 0.0f;
  const float jn = -(1 + e) * vn;
  const vec3 after = vr + n * jn;
  float an = glm::dot(after, n);
  if (e == 0 || std::abs(an) < 1e-6f * jn) an = 0;  // exactly along the surface, not a hair into it
  vec3 vt = after - n * an;
  const float vtLen = glm::length(vt);
  if (vtLen <= m.staticFriction * jn) vt = vec3(0);
  else vt *= std::max(0.0f, 1.0f - m.dynamicFriction * jn / vtLen);
  return vo + n * an + vt;
}

}  // namespace

bool WorldState::isDynamic(const Slot& s) const { return s.body && !s.body->kinematic_; }

bool WorldState::meetsForTriggers(const Slot& a, const Slot& b) const {
  return (a.trigger || b.trigger) && (a.body || b.body) && a.objectId != b.objectId &&
         !(a.body && a.body == b.body) && a.valid && b.valid;
}

bool WorldState::solidFor(const Slot& ball, const Slot& o) const {
  return !ball.trigger && !o.trigger && o.valid && !isDynamic(o) && o.objectId != ball.objectId &&
         o.body != ball.body;
}

void WorldState::syncSlot(Slot& slot, bool fromStep) {
  const Transform& t = slot.object->transform();
  const uint64_t version = t.version();
  const uint32_t shapeVersion = slot.collider->shapeVersion_;
  slot.moved = false;
  slot.jump = !slot.hasPrev || slot.teleportNext;
  const bool recomputed = version != slot.seenVersion || shapeVersion != slot.seenShape || !slot.hasPrev;
  if (recomputed) {
    const bool resized = slot.hasPrev && shapeVersion != slot.seenShape;
    const geom::Shape shape = slot.collider->worldShape();
    const quat rotation = glm::normalize(t.rotation());
    slot.seenVersion = version;
    slot.seenShape = shapeVersion;
    if (!finiteShape(shape) || !std::isfinite(rotation.w)) {
      if (slot.valid && log::firstTime("physics:bad-pose:" + std::to_string(slot.id)))
        log::warn("collider of '%s' has a pose or size that is not finite; left out until it has one",
                  slot.object->name().c_str());
      slot.valid = false;
      return;
    }
    if (!slot.valid) slot.jump = true;  // back from a bad pose: no path from the old one
    slot.valid = true;
    slot.cur = shape;
    slot.curRotation = rotation;
    slot.curOrigin = vec3(t.localToWorld()[3]);
    slot.offset = glm::inverse(rotation) * (shape.center - slot.curOrigin);
    if (resized) slot.jump = true;
    if (!slot.jump && fromStep) {
      slot.moved = slot.cur.center != slot.prev.center || slot.curRotation != slot.prevRotation;
      if (slot.moved && !slot.forcePath &&
          glm::length(slot.cur.center - slot.prev.center) > settings.teleportDistance)
        slot.jump = true;
    }
  }
  if (!slot.valid) return;
  const bool wasStill = slot.turn == 0 && slot.pieces == 1 && !slot.sweptWide;
  slot.turn = 0;
  slot.pieces = 1;
  slot.sweptWide = slot.moved && !slot.jump;
  if (!slot.sweptWide && wasStill && !recomputed) return;  // the box it had is the box it has
  if (slot.moved && !slot.jump) {
    slot.turn = slot.curRotation == slot.prevRotation ? 0.0f : turnAngle(slot.prevRotation, slot.curRotation);
    const float reach = glm::length(slot.offset) + geom::reachFromCenter(slot.cur);
    slot.pieces = std::clamp(int(std::ceil(slot.turn * reach / kMaxArc)), 1, kMaxPieces);
    if (slot.turn > 0) {
      // Turning sweeps beyond both end boxes: cover every rotation about the origin's path.
      slot.swept = {glm::min(slot.prevOrigin, slot.curOrigin) - vec3(reach),
                    glm::max(slot.prevOrigin, slot.curOrigin) + vec3(reach)};
      if (slot.cur.type == geom::ShapeType::Plane) slot.swept = geom::bounds(slot.cur);
    } else {
      slot.swept = geom::bounds(slot.prev);
      slot.swept.add(geom::bounds(slot.cur));
    }
  } else {
    slot.swept = geom::bounds(slot.cur);
  }
}

vec3 WorldState::centerAt(const Slot& slot, float s) const {
  if (!slot.moved || slot.jump || s >= 1) return slot.cur.center;
  if (s <= 0) return slot.prev.center;
  if (slot.turn == 0 || slot.offset == vec3(0)) return glm::mix(slot.prev.center, slot.cur.center, s);
  const quat turned = slerpShort(slot.prevRotation, slot.curRotation, s);
  return glm::mix(slot.prevOrigin, slot.curOrigin, s) + turned * slot.offset;
}

geom::Shape WorldState::shapeAt(const Slot& slot, float s, int piece) const {
  geom::Shape sh = slot.cur;
  if (!slot.moved || slot.jump) return sh;
  sh.center = centerAt(slot, s);
  if (slot.turn > 0)
    sh.axes = glm::mat3_cast(
        slerpShort(slot.prevRotation, slot.curRotation, (float(piece) + 0.5f) / float(slot.pieces)));
  return sh;
}

geom::Shape WorldState::shapeAtTime(const Slot& slot, float s) const {
  geom::Shape sh = slot.cur;
  if (!slot.moved || slot.jump) return sh;
  sh.center = centerAt(slot, s);
  if (slot.turn > 0) sh.axes = glm::mat3_cast(slerpShort(slot.prevRotation, slot.curRotation, s));
  return sh;
}

vec3 WorldState::pointVelocity(const Slot& slot, vec3 point, float s) const {
  if (!slot.moved || slot.jump) return vec3(0);
  vec3 v = (slot.curOrigin - slot.prevOrigin) / stepSeconds;
  if (slot.turn > 0) {
    quat d = slot.curRotation * glm::inverse(slot.prevRotation);
    if (d.w < 0) d = -d;
    const vec3 axis(d.x, d.y, d.z);
    const float len = glm::length(axis);
    if (len > 1e-9f)
      v += glm::cross(axis / len * (slot.turn / stepSeconds), point - glm::mix(slot.prevOrigin, slot.curOrigin, s));
  }
  return v;
}

// Moves one dynamic body through one step. Its sphere is the first sphere collider on it;
// a body with none still flies, meeting nothing.
class BallMover {
 public:
  BallMover(WorldState& w, Rigidbody& b) : w_(w), b_(b), t_(b.transform()) {}

  void run();

 private:
  struct Hit {
    float lambda = 2;
    float perLambda = 0;  // approach along the normal per unit of lambda
    vec3 normal{0};
    Slot* slot = nullptr;
  };

  void depenetrate(float s);
  void sweep(vec3 travel, float s0, float s1, bool byGame);
  bool findHit(vec3 travel, float s0, float s1, Hit& best);
  void contact(Slot& other, vec3 normal, vec3 point, float s);
  void keepContacts(float s);
  void integrate(float h, bool first);

  WorldState& w_;
  Rigidbody& b_;
  Transform& t_;
  Slot* ball_ = nullptr;
  float r_ = 0;
  vec3 c_{0};  // sphere centre
  vec3 v_{0};
  float h_ = 0;
  bool supported_ = false;
  vec3 up_{0};
};

void BallMover::run() {
  const PhysicsSettings& set = w_.settings;
  vec3 pos = t_.position();
  if (!finite(pos)) {
    if (log::firstTime("physics:bad-position:" + std::to_string(b_.id())))
      log::warn("'%s' was placed at a position that is not finite; put back", b_.gameObject().name().c_str());
    pos = b_.hasLast_ ? b_.lastPosition_ : vec3(0);
    t_.setPosition(pos);
    b_.velocity_ = vec3(0);
    b_.teleport_ = true;
    for (Slot& s : w_.slots)
      if (s.body == &b_) {
        s.teleportNext = true;
        w_.syncSlot(s, false);
      }
  }
  // Where the last step left it, unless the game made a jump of it since.
  const bool jump = !b_.hasLast_ || b_.teleport_;
  vec3 start = pos;
  if (!jump && t_.version() != b_.lastVersion_) {
    start = b_.lastPosition_;
    if (!b_.hasMoveTarget_ && glm::length(pos - start) > set.teleportDistance) start = pos;
  }
  const vec3 end = b_.hasMoveTarget_ ? b_.moveTarget_ : pos;

  for (Slot& s : w_.slots) {
    if (s.body != &b_ || !s.valid) continue;
    if (!ball_ && s.cur.type == geom::ShapeType::Sphere) {
      ball_ = &s;
    } else if (!s.warned) {
      s.warned = true;
      log::warn("'%s' rides on dynamic '%s' but only its first sphere collider meets anything",
                s.object->name().c_str(), b_.gameObject().name().c_str());
    }
  }
  vec3 offset(0);
  if (ball_) {
    r_ = ball_->cur.radius;
    offset = ball_->cur.center - pos;
  }
  const float g = glm::length(set.gravity);
  up_ = g > 0 ? -set.gravity / g : vec3(0);
  c_ = start + offset;
  v_ = b_.velocity_;
  const int n = w_.substeps;
  h_ = w_.stepSeconds / float(n);
  for (int k = 0; k < n; ++k) {
    const float sA = float(k) / float(n), sB = k + 1 == n ? 1.0f : float(k + 1) / float(n);
    w_.segments.clear();
    supported_ = false;
    if (ball_) depenetrate(sA);
    if (k == 0 && end != start) sweep(end - start, sA, sA, true);
    integrate(h_, k == 0);
    if (b_.hasMoveTarget_) sweep(vec3(0), sA, sB, false);  // the move is the whole step's travel
    else sweep(v_ * h_, sA, sB, false);
    if (ball_) {
      w_.setPath(r_);
      for (Slot& o : w_.slots)
        if (&o != ball_ && !w_.isDynamic(o) && w_.meetsForTriggers(*ball_, o))
          w_.trackSpherePath(*ball_, r_, o, *ball_);
      w_.flushTransitions();
      keepContacts(sB);
    }
    if (supported_ && glm::length(v_) < set.restSpeed) v_ = vec3(0);
  }
  const vec3 finalPos = c_ - offset;
  if (finalPos != t_.position()) t_.setPosition(finalPos);
  b_.velocity_ = v_;
  b_.lastPosition_ = t_.position();
  b_.lastVersion_ = t_.version();
  b_.hasLast_ = true;
  // Its colliders now stand where it ended.
  for (Slot& s : w_.slots)
    if (s.body == &b_) w_.syncSlot(s, false);
}

void BallMover::integrate(float h, bool first) {
  const PhysicsSettings& set = w_.settings;
  if (first) v_ += b_.pendingDeltaV_;
  vec3 a = b_.pendingAcceleration_;
  if (b_.useGravity_) a += set.gravity;
  v_ += a * h;
  if (b_.drag_ > 0) v_ *= 1.0f / (1.0f + b_.drag_ * h);
  if (!finite(v_)) {
    if (log::firstTime("physics:bad-velocity:" + std::to_string(b_.id())))
      log::warn("velocity of '%s' is not finite; stopped", b_.gameObject().name().c_str());
    v_ = vec3(0);
  }
  const float speed = glm::length(v_);
  if (speed > set.maxSpeed) {
    if (log::firstTime("physics:too-fast:" + std::to_string(b_.id())))
      log::warn("'%s' at %g units/s clamped to %g", b_.gameObject().name().c_str(), double(speed),
                double(set.maxSpeed));
    v_ *= set.maxSpeed / speed;
  }
}

void BallMover::depenetrate(float s) {
  const float skin = w_.settings.contactSkin;
  const geom::Aabb box{c_ - vec3(r_ + skin), c_ + vec3(r_ + skin)};
  for (Slot& o : w_.slots) {
    if (!w_.solidFor(*ball_, o) || !box.overlaps(o.swept)) continue;
    const int piece = std::min(o.pieces - 1, int(s * float(o.pieces)));
    const geom::Closest cp = geom::closestPoint(w_.shapeAt(o, s, piece), c_, up_ == vec3(0) ? vec3(0, 1, 0) : up_);
    if (cp.distance >= r_ - kPenetration) continue;
    c_ += cp.normal * (r_ + skin - cp.distance);
    contact(o, cp.normal, cp.point, s);
  }
}

bool BallMover::findHit(vec3 travel, float s0, float s1, Hit& best) {
  geom::Aabb box;
  box.add(c_);
  box.add(c_ + travel);
  box = box.grown(r_ + w_.settings.contactSkin);
  for (Slot& o : w_.slots) {
    if (!w_.solidFor(*ball_, o) || !box.overlaps(o.swept)) continue;
    w_.forEachPiece(o, s0, s1, [&](float la, float lb, const geom::Shape& shape, vec3 move) {
      const vec3 p = c_ + travel * la;
      const vec3 d = travel * (lb - la) - move;
      const geom::Interval i = geom::sweepSphere(shape, p, d, r_);
      if (i.empty() || i.t1 < 0 || i.t0 > 1) return false;
      const float mu = std::max(i.t0, 0.0f);
      const float dLen = glm::length(d);
      const vec3 fallback = dLen > 0 ? -d / dLen : up_;
      const geom::Closest cp = geom::closestPoint(shape, p + d * mu, fallback);
      const float approach = -glm::dot(d, cp.normal);
      // Touching while moving apart or along it is no impact; look at the next span. Already
      // touching, an approach below rounding (a slide along the ground) is none either.
      if (approach <= 1e-6f * dLen || approach <= (i.t0 <= 0 ? kTouchNoise : 0.0f)) return false;
      const float lambda = la + mu * (lb - la);
      if (lambda < best.lambda) {
        best.lambda = lambda;
        best.perLambda = approach / std::max(lb - la, 1e-12f);
        best.normal = cp.normal;
        best.slot = &o;
      }
      return true;  // the earliest impact with this collider
    });
  }
  return best.slot != nullptr;
}

void BallMover::sweep(vec3 travel, float s0, float s1, bool byGame) {
  const float skin = w_.settings.contactSkin;
  if (!ball_) {
    c_ += travel;
    return;
  }
  float s = s0;
  vec3 rest = travel;
  const float until = byGame ? s0 : s1;
  for (int hit = 0; hit <= kMaxHits; ++hit) {
    // Still looked at when the ball itself stays put: an actor may walk into it.
    if (hit == kMaxHits || (byGame && glm::dot(rest, rest) < 1e-18f)) {
      // Out of impacts for this sub-step: what travel is left is dropped.
      w_.segments.push_back({s, until, c_, c_});
      return;
    }
    Hit h;
    if (!findHit(rest, s, until, h)) {
      w_.segments.push_back({s, until, c_, c_ + rest});
      c_ += rest;
      return;
    }
    // Stop a skin short of the surface along the path, never behind the start.
    const float stop = std::max(0.0f, h.lambda - (h.perLambda > 0 ? skin / h.perLambda : h.lambda));
    const float sHit = s + h.lambda * (until - s);
    const vec3 cStop = c_ + rest * stop;
    const vec3 point = c_ + rest * h.lambda - h.normal * r_;
    w_.segments.push_back({s, sHit, c_, cStop});
    c_ = cStop;
    contact(*h.slot, h.normal, point, sHit);
    if (byGame) {
      rest *= 1 - h.lambda;
      rest -= h.normal * std::min(0.0f, glm::dot(rest, h.normal));  // slide along what it met
    } else {
      rest = v_ * (h_ * (s1 - sHit) / (s1 - s0));
    }
    s = sHit;
  }
}

void BallMover::contact(Slot& o, vec3 n, vec3 point, float s) {
  const PhysicsSettings& set = w_.settings;
  const vec3 vo = w_.pointVelocity(o, point, s);
  const float relativeSpeed = glm::length(v_ - vo);
  v_ = respond(v_, vo, n, combineMaterials(ball_->collider->material(), o.collider->material()), set.bounceThreshold);
  PairState& p = w_.pair(ball_->id, o.id, ball_->id);
  if (!(p.flags & kTouching)) {
    Event e;
    e.kind = EventKind::CollisionEnter;
    e.time = s;
    e.objectA = ball_->objectId;
    e.bodyA = ball_->bodyObjectId;
    e.objectB = o.objectId;
    e.bodyB = o.bodyObjectId;
    e.point = point;
    e.normal = n;
    e.relativeSpeed = relativeSpeed;
    w_.emit(e);
  }
  p.flags |= kTouching | kTouchedNow;
  if (glm::dot(n, up_) > 0.5f) supported_ = true;
}

// A contact holds while the ball stays within a couple of skins of the surface, so a ball
// rolling along the ground strikes it once, not every step.
void BallMover::keepContacts(float s) {
  const float reach = 2 * w_.settings.contactSkin + kPenetration;
  auto& pairs = w_.pairs;
  for (size_t i = 0; i < pairs.size();) {
    PairState& p = pairs[i];
    if (!(p.flags & kTouching) || (p.lo != ball_->id && p.hi != ball_->id)) {
      ++i;
      continue;
    }
    if (p.flags & kTouchedNow) {
      p.flags &= uint8_t(~kTouchedNow);
      ++i;
      continue;
    }
    const uint64_t otherId = p.lo == ball_->id ? p.hi : p.lo;
    const Slot* other = nullptr;
    for (const Slot& o : w_.slots)
      if (o.id == otherId) other = &o;
    bool holds = false;
    if (other && other->valid) {
      const int piece = std::min(other->pieces - 1, int(s * float(other->pieces)));
      holds = geom::closestPoint(w_.shapeAt(*other, s, piece), c_).distance - r_ <= reach;
    }
    if (!holds) {
      p.flags &= uint8_t(~kTouching);
      if (p.flags == 0) {
        pairs.erase(pairs.begin() + long(i));
        continue;
      }
    }
    ++i;
  }
}

void WorldState::moveDynamic(Rigidbody& body) { BallMover(*this, body).run(); }

void WorldState::step(float dt) {
  stepping = true;
  stepSeconds = dt;
  substeps = std::clamp(int(std::ceil(dt / PhysicsWorld::kStep - 1e-3f)), 1, kMaxSubsteps);
  // movePosition of a kinematic body: it goes there now, along a path however long.
  for (Rigidbody* b : bodies)
    if (b->kinematic_ && b->hasMoveTarget_) {
      b->transform().setPosition(b->moveTarget_);
      b->hasMoveTarget_ = false;
      for (Slot& s : slots)
        if (s.body == b) s.forcePath = true;
    }
  for (Slot& s : slots) syncSlot(s, true);
  for (Rigidbody* b : bodies)
    if (!b->kinematic_) moveDynamic(*b);
  kinematicPass();
  finishStep();
  sortStepEvents();
  ++stepCount;
  stepping = false;
}

void WorldState::finishStep() {
  for (Slot& s : slots) {
    if (s.valid && (s.moved || s.jump || !s.hasPrev || s.seenVersion != s.prevVersion)) {
      s.prevVersion = s.seenVersion;
      s.prev = s.cur;
      s.prevRotation = s.curRotation;
      s.prevOrigin = s.curOrigin;
      s.hasPrev = true;
    }
    s.moved = s.jump = s.forcePath = s.teleportNext = false;
  }
  for (Rigidbody* b : bodies) {
    b->pendingDeltaV_ = b->pendingAcceleration_ = vec3(0);
    b->hasMoveTarget_ = false;
    b->teleport_ = false;
    if (b->kinematic_) {
      // So that a switch back to dynamic starts from here.
      b->lastPosition_ = b->transform().position();
      b->lastVersion_ = b->transform().version();
      b->hasLast_ = true;
    }
  }
}

void WorldState::sortStepEvents() {
  // Insertion sort: stable, allocates nothing, and the list is nearly in order already.
  for (size_t i = 1; i < stepEvents.size(); ++i) {
    const Event e = stepEvents[i];
    size_t j = i;
    for (; j > 0 && stepEvents[j - 1].time > e.time; --j) stepEvents[j] = stepEvents[j - 1];
    stepEvents[j] = e;
  }
}

}  // namespace crease::physics
