/*
 * Keeps the registry of colliders and bodies, the records of which pairs overlap or touch, and the
 * frame around each physics step. Components join through add() and leave through remove(), which
 * turns a collider's open overlaps into queued exit events. fixedStep() then runs the step, the
 * delivery of events and the recording of poses, in that order, and prepareRender() blends the
 * poses recorded there. raycast() reads the same slots between steps. The shared state sits in one
 * WorldState whose slot and pair vectors shift as entries come and go, so an index or reference
 * into them holds only until the next change.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldState.h"

namespace crease {
namespace {

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reserved once so that steps, and the events of a delivery, allocate nothing.
constexpr size_t kReserveSlots = 256, kReservePairs = 512, kReserveEvents = 512;

}  // namespace

namespace physics {

// The reserved sizes are not limits: a 257th slot makes the vector grow and move, so no pointer to
// a Slot may be kept across an add().
WorldState::WorldState() {
  slots.reserve(kReserveSlots);
  bodies.reserve(64);
  pairs.reserve(kReservePairs);
  queued.reserve(kReserveEvents);
  stepEvents.reserve(kReserveEvents);
  delivering.reserve(kReserveEvents);
  segments.reserve(32);
  transitions.reserve(kReserveEvents);
  triggerCandidates.reserve(kReserveSlots);
  allCandidates.reserve(kReserveSlots);
}

// Linear search by address, giving -1 for a collider that is not registered. The index goes stale
// as soon as a slot is erased.
int WorldState::slotIndex(const Collider& c) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].collider == &c) return int(i);
  return -1;
}

// Walks from the collider's own object towards the root and stops at the first object that has a
// registered body, so the nearest one wins. With none found the slot stays static: null body, id
// 0.
void WorldState::resolveBody(Slot& slot) const {
  slot.body = nullptr;
  slot.bodyObjectId = 0;
  for (Transform* t = &slot.object->transform(); t; t = t->parent()) {
    for (Rigidbody* b : bodies)
      if (&b->gameObject() == &t->gameObject()) {
        slot.body = b;
        // Set only when the body sits on an ancestor. For a body on the same object it stays 0,
        // which keeps deliver() from telling that object twice.
        if (t != &slot.object->transform()) slot.bodyObjectId = t->gameObject().id();
        return;
      }
  }
}

void WorldState::resolveBodies() {
  for (Slot& s : slots) resolveBody(s);
}

// Binary search that depends on pairs staying sorted by (lo, hi). The ids may come in either
// order: 9 and 4 are looked up as lo 4, hi 9. Returns -1 when there is no record.
int WorldState::findPair(uint64_t a, uint64_t b) const {
  const uint64_t lo = std::min(a, b), hi = std::max(a, b);
  auto it = std::lower_bound(pairs.begin(), pairs.end(), lo, [&](const PairState& p, uint64_t) {
    return p.lo < lo || (p.lo == lo && p.hi < hi);
  });
  if (it == pairs.end() || it->lo != lo || it->hi != hi) return -1;
  return int(it - pairs.begin());
}

// Finds the record or inserts it at its sorted place. `first` is used only for a new record; an
// existing one keeps its own. The reference dies with the next insert or erase in pairs.
PairState& WorldState::pair(uint64_t a, uint64_t b, uint64_t first) {
  const uint64_t lo = std::min(a, b), hi = std::max(a, b);
  auto it = std::lower_bound(pairs.begin(), pairs.end(), lo, [&](const PairState& p, uint64_t) {
    return p.lo < lo || (p.lo == lo && p.hi < hi);
  });
  if (it != pairs.end() && it->lo == lo && it->hi == hi) return *it;
  PairState p;
  p.lo = lo;
  p.hi = hi;
  p.first = first;
  return *pairs.insert(it, p);
}

// A record lives as long as any flag is set, so a pair that still has a contact flag survives the
// end of its overlap.
void WorldState::erasePairIfIdle(uint64_t a, uint64_t b) {
  const int i = findPair(a, b);
  if (i >= 0 && pairs[size_t(i)].flags == 0) pairs.erase(pairs.begin() + i);
}

bool WorldState::inside(const Slot& a, const Slot& b) const {
  // A count of zero proves that no overlap record names this slot, which spares the search for the
  // many pairs that are apart.
  if (a.insideCount == 0 || b.insideCount == 0) return false;
  const int i = findPair(a.id, b.id);
  return i >= 0 && (pairs[size_t(i)].flags & kInside);
}

// Keeps each slot's insideCount equal to the number of kInside records naming it. inside() relies
// on that, so the flag and both counts must change together.
void WorldState::setInside(Slot& a, Slot& b, bool in, const Slot& first) {
  // Setting the state a pair already has does nothing; otherwise a repeated enter would count
  // twice.
  if (inside(a, b) == in) return;
  if (in) {
    PairState& p = pair(a.id, b.id, first.id);
    p.flags |= kInside;
    // The record may already exist because of a contact, with another first side, so it is
    // overwritten with the side that entered now.
    p.first = first.id;
    ++a.insideCount;
    ++b.insideCount;
  } else {
    // findPair() cannot return -1 here: the check at the top has just found this record with its
    // flag set.
    pairs[size_t(findPair(a.id, b.id))].flags &= uint8_t(~kInside);
    --a.insideCount;
    --b.insideCount;
    erasePairIfIdle(a.id, b.id);
  }
}

// One pass over the pairs, kept in order as they close up, and one over the slots for the
// partners: a scene of many overlapping volumes is torn down without a search per pair.
void WorldState::dropPairsOf(const Slot& slot, std::vector<Event>& exits) {
  dropped.clear();
  size_t kept = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    PairState& p = pairs[i];
    if (p.lo != slot.id && p.hi != slot.id) {
      if (kept != i) pairs[kept] = p;
      ++kept;
      continue;
    }
    // Only overlaps owe an exit event; a record with contact flags alone disappears silently. For
    // slot 5, the pairs (2,5), (5,7) and (5,9) leave the partners 2, 7 and 9.
    if (p.flags & kInside) dropped.push_back({p.lo == slot.id ? p.hi : p.lo, p.first == slot.id, nullptr});
  }
  pairs.resize(kept);
  if (dropped.empty()) return;
  // The pairs are sorted by (lo, hi), so the partners come in id order: one pass over the
  // slots finds each by a binary search (by a plain search should that order ever break, so
  // the exits still follow the pairs).
  const bool ordered = std::is_sorted(dropped.begin(), dropped.end(),
                                      [](const DroppedPair& a, const DroppedPair& b) { return a.other < b.other; });
  for (Slot& s : slots) {
    auto it = ordered ? std::lower_bound(dropped.begin(), dropped.end(), s.id,
                                         [](const DroppedPair& d, uint64_t id) { return d.other < id; })
                      : std::find_if(dropped.begin(), dropped.end(), [&](const DroppedPair& d) { return d.other == s.id; });
    if (it != dropped.end() && it->other == s.id) it->partner = &s;
  }
  // Exits keep the order of the pairs, and the side that was told first on entering is told first
  // again.
  for (const DroppedPair& d : dropped) {
    if (!d.partner) continue;
    exits.push_back(triggerEvent(false, 0, d.slotFirst ? slot : *d.partner, d.slotFirst ? *d.partner : slot));
    // Only the partner's count is lowered. The slot's own is left as it was, since remove() erases
    // the slot straight after.
    --d.partner->insideCount;
  }
}

// Copies object ids rather than pointers, so an event can outlive its slots; deliver() looks the
// ids up again.
Event WorldState::triggerEvent(bool enter, float time, const Slot& first, const Slot& second) const {
  Event e;
  e.kind = enter ? EventKind::TriggerEnter : EventKind::TriggerExit;
  e.time = time;
  e.objectA = first.objectId;
  e.bodyA = first.bodyObjectId;
  e.objectB = second.objectId;
  e.bodyB = second.bodyObjectId;
  return e;
}

}  // namespace physics

using physics::Event;
using physics::EventKind;
using physics::Slot;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : s_(std::make_unique<physics::WorldState>()) {
  setSettings(settings);
  // Bodies and colliders made before the world was added join it now.
  if (!Engine::exists()) return;
  World& w = Engine::get().world;
  // Only active, enabled components are taken. A component that already points at this world is
  // passed over by add(), so none is registered twice.
  for (Rigidbody* b : w.findComponents<Rigidbody>())
    if (b->isActiveAndEnabled()) add(*b);
  for (Collider* c : w.findComponents<Collider>())
    if (c->isActiveAndEnabled()) add(*c);
}

// Components can outlive the world, so their back pointers are cleared.
PhysicsWorld::~PhysicsWorld() {
  for (Slot& s : s_->slots) s.collider->world_ = nullptr;
  for (Rigidbody* b : s_->bodies) b->world_ = nullptr;
}

// Callers must be ready for null, both without an engine and with an engine that has no physics
// world.
PhysicsWorld* PhysicsWorld::find() {
  PhysicsWorld* w = Engine::exists() ? Engine::get().system<PhysicsWorld>() : nullptr;
  if (!w && log::firstTime("physics:no-world"))
    log::warn("no physics world in the engine: colliders and bodies do nothing");
  return w;
}

const PhysicsSettings& PhysicsWorld::settings() const { return s_->settings; }

void PhysicsWorld::setSettings(const PhysicsSettings& in) {
  PhysicsSettings& s = s_->settings;
  setGravity(in.gravity);
  // Each field is judged alone and keeps its old value when refused: a contact skin of 2 is
  // outside 0 to 1 and is dropped, while a good rest speed in the same call is taken. NaN fails
  // the finite test.
  auto take = [](float& field, float value, float lo, float hi, const char* what) {
    if (std::isfinite(value) && value >= lo && value <= hi) {
      field = value;
      return;
    }
    log::warn("physics %s %f refused (allowed %g to %g); %g kept", what, double(value), double(lo), double(hi),
              double(field));
  };
  take(s.bounceThreshold, in.bounceThreshold, 0, 1e6f, "bounce threshold");
  take(s.restSpeed, in.restSpeed, 0, 1e3f, "rest speed");
  take(s.contactSkin, in.contactSkin, 0, 1, "contact skin");
  take(s.teleportDistance, in.teleportDistance, 1e-3f, 1e9f, "teleport distance");
  take(s.maxSpeed, in.maxSpeed, 1e-3f, 1e9f, "maximum speed");
}

void PhysicsWorld::setGravity(vec3 gravity) {
  if (!finite(gravity)) {
    log::warn("gravity is not finite; refused");
    return;
  }
  s_->settings.gravity = gravity;
}

void PhysicsWorld::add(Collider& c) {
  if (c.world_ == this) return;
  Slot slot;
  slot.collider = &c;
  slot.object = &c.gameObject();
  slot.id = c.id();
  slot.objectId = slot.object->id();
  slot.trigger = c.isTrigger();
  // Bodies already registered are matched here; one that registers later reaches this slot through
  // resolveBodies().
  s_->resolveBody(slot);
  s_->slots.push_back(slot);
  c.world_ = this;
}

void PhysicsWorld::remove(Collider& c) {
  if (c.world_ != this) return;
  const int i = s_->slotIndex(c);
  if (i >= 0) {
    // Must come before the erase: the exit events are built from the slot's ids. They go to
    // queued, so they are delivered by the next step even when the removal happens inside a
    // callback.
    s_->dropPairsOf(s_->slots[size_t(i)], s_->queued);
    s_->slots.erase(s_->slots.begin() + i);
  }
  c.world_ = nullptr;
}

void PhysicsWorld::add(Rigidbody& b) {
  if (b.world_ == this) return;
  s_->bodies.push_back(&b);
  b.world_ = this;
  // Forgets the last position of an earlier registration, so it does not count as the place this
  // body comes from.
  b.hasLast_ = false;
  // Every slot is matched again, as the new body may be nearer to a collider than the one it has
  // now.
  s_->resolveBodies();
}

void PhysicsWorld::remove(Rigidbody& b) {
  if (b.world_ != this) return;
  std::erase(s_->bodies, &b);
  b.world_ = nullptr;
  // Poses from before the removal must not be blended with new ones if the body is added again.
  b.hasStepped_ = false;
  // prepareRender() no longer visits this body, so a correction left in place would keep it drawn
  // off its true pose.
  b.transform().clearRenderCorrection();
  // Slots that pointed at this body move to the next one above them or become static; without this
  // they would hold a dangling pointer.
  s_->resolveBodies();
}

// Null means either that the collider is not registered or that it is static.
Rigidbody* PhysicsWorld::attachedBody(const Collider& c) const {
  const int i = s_->slotIndex(c);
  return i < 0 ? nullptr : s_->slots[size_t(i)].body;
}

void PhysicsWorld::teleport(GameObject& object) {
  const Transform& root = object.transform();
  for (Slot& s : s_->slots)
    if (s.object->transform().isChildOf(root)) s.teleportNext = true;
  for (Rigidbody* b : s_->bodies)
    if (b->transform().isChildOf(root)) {
      b->teleport_ = true;
      b->jumpPending_ = true;
      // An older movePosition() target is dropped, or the next step would still travel to it.
      b->hasMoveTarget_ = false;
    }
}

size_t PhysicsWorld::colliderCount() const { return s_->slots.size(); }
size_t PhysicsWorld::bodyCount() const { return s_->bodies.size(); }
size_t PhysicsWorld::overlapCount() const { return s_->pairs.size(); }
uint64_t PhysicsWorld::stepCount() const { return s_->stepCount; }

void PhysicsWorld::fixedStep(float dt) {
  // A nested step would change the slots and events that the outer call is still working through.
  if (s_->stepping || s_->delivering_) {
    log::error("physics step asked for from inside a physics callback; refused");
    return;
  }
  if (!std::isfinite(dt) || dt <= 0) {
    if (log::firstTime("physics:bad-step")) log::warn("physics step of %f s refused", double(dt));
    return;
  }
  if (dt > kMaxStep) {
    if (log::firstTime("physics:long-step"))
      log::warn("physics step of %g s clamped to %g s", double(dt), double(kMaxStep));
    dt = kMaxStep;
  }
  // Latches the teleport request before the step runs, so recordSteppedPoses() still knows of the
  // jump whatever the step does with teleport_.
  for (Rigidbody* b : s_->bodies) b->jumpPending_ = b->jumpPending_ || b->teleport_;
  s_->step(dt);
  deliver();
  // Runs after the delivery, so a transform changed by a callback is part of the recorded pose.
  recordSteppedPoses();
}

void PhysicsWorld::recordSteppedPoses() {
  const float jump = s_->settings.teleportDistance;
  for (Rigidbody* b : s_->bodies) {
    const Transform& t = b->transform();
    const Rigidbody::Pose now{t.position(), t.rotation()};
    const bool jumped = !b->hasStepped_ || b->jumpPending_ ||
                        glm::distance(now.position, b->stepped_[1].position) > jump;
    // Normally the old newest pose moves down: recorded x of 2 and then 3 gives the pair (2, 3).
    // After a jump, or on the first step, both hold the new pose and there is nothing to blend.
    b->stepped_[0] = jumped ? now : b->stepped_[1];
    b->stepped_[1] = now;
    b->hasStepped_ = true;
    b->jumpPending_ = false;
  }
}

void PhysicsWorld::prepareRender(float stepFraction) {
  const float a = std::clamp(stepFraction, 0.0f, 1.0f);
  const float jump = s_->settings.teleportDistance;
  for (Rigidbody* b : s_->bodies) {
    Transform& t = b->transform();
    const Rigidbody::Pose& from = b->stepped_[0];
    const Rigidbody::Pose& to = b->stepped_[1];
    // Moved by the game since the step: a jump is drawn where it landed; a small move keeps
    // the blend's offset from the stepped pose.
    if (!b->hasStepped_ || b->jumpPending_ || b->teleport_ || glm::distance(t.position(), to.position) > jump) {
      t.clearRenderCorrection();
      continue;
    }
    const mat4 blended = glm::translate(mat4(1), glm::mix(from.position, to.position, a)) *
                         glm::mat4_cast(glm::slerp(from.rotation, to.rotation, a));
    const mat4 stepped = glm::translate(mat4(1), to.position) * glm::mat4_cast(to.rotation);
    // The correction carries the stepped pose onto the blended one. With equal rotations, from x 2
    // to x 3 at a fraction of 0.25, the blend lies at 2.25 and the correction shifts by -0.75.
    t.setRenderCorrection(blended * glm::inverse(stepped));
  }
}

namespace {

template <class Fn>
void sendTo(GameObject* target, Fn&& fn) {
  if (!target) return;
  // Components a callback adds hear from the next event on.
  const size_t n = target->components().size();
  // The size is read again on each turn and the component fetched by index, because a callback may
  // shrink or reallocate the list.
  for (size_t i = 0; i < n && i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    // Checked just before each call, so a component switched off by an earlier callback of the
    // same event hears nothing.
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

}  // namespace

// Moves both queues into a separate list before any callback runs. A collider removed by a
// callback adds its exits to queued, which leaves the list being walked untouched.
void PhysicsWorld::deliver() {
  physics::WorldState& s = *s_;
  s.delivering.clear();
  s.delivering.insert(s.delivering.end(), s.queued.begin(), s.queued.end());
  s.delivering.insert(s.delivering.end(), s.stepEvents.begin(), s.stepEvents.end());
  s.queued.clear();
  s.stepEvents.clear();
  // The queues are already empty here, so without an engine the events are discarded, not kept for
  // later.
  if (s.delivering.empty() || !Engine::exists()) return;
  World& world = Engine::get().world;
  s.delivering_ = true;
  for (const Event& e : s.delivering) {
    // Looked up for each event, as a callback of an earlier event may have destroyed the object.
    GameObject* a = world.object(e.objectA);
    GameObject* b = world.object(e.objectB);
    if (!a || !b) continue;  // destroyed since: nobody left to tell, or nothing to name
    GameObject* bodyA = e.bodyA ? world.object(e.bodyA) : nullptr;
    GameObject* bodyB = e.bodyB ? world.object(e.bodyB) : nullptr;
    switch (e.kind) {
      case EventKind::CollisionEnter: {
        const Collision toA{b, e.point, e.normal, e.relativeSpeed};
        // Each side gets the normal pointing towards itself: for a ball on flat ground the ball
        // gets (0, 1, 0) and the ground (0, -1, 0).
        const Collision toB{a, e.point, -e.normal, e.relativeSpeed};
        sendTo(a, [&](Component& c) { c.OnCollisionEnter(toA); });
        sendTo(bodyA, [&](Component& c) { c.OnCollisionEnter(toA); });
        sendTo(b, [&](Component& c) { c.OnCollisionEnter(toB); });
        sendTo(bodyB, [&](Component& c) { c.OnCollisionEnter(toB); });
        break;
      }
      case EventKind::TriggerEnter:
        sendTo(a, [&](Component& c) { c.OnTriggerEnter(*b); });
        sendTo(bodyA, [&](Component& c) { c.OnTriggerEnter(*b); });
        sendTo(b, [&](Component& c) { c.OnTriggerEnter(*a); });
        sendTo(bodyB, [&](Component& c) { c.OnTriggerEnter(*a); });
        break;
      case EventKind::TriggerExit:
        sendTo(a, [&](Component& c) { c.OnTriggerExit(*b); });
        sendTo(bodyA, [&](Component& c) { c.OnTriggerExit(*b); });
        sendTo(b, [&](Component& c) { c.OnTriggerExit(*a); });
        sendTo(bodyB, [&](Component& c) { c.OnTriggerExit(*a); });
        break;
    }
  }
  s.delivering_ = false;
}

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                                bool includeTriggers) const {
  const float len = glm::length(direction);
  // Written as !(len > ...) so that a NaN length is refused too. An infinite maxDistance is
  // accepted and cut to geom::kFar below.
  if (!finite(origin) || !finite(direction) || !(len > 1e-12f) || std::isnan(maxDistance) || maxDistance < 0) {
    if (log::firstTime("physics:bad-ray")) log::warn("ray cast with a bad origin, direction or distance: no hit");
    return std::nullopt;
  }
  // With a unit direction, hit distances are world lengths: (0, 0, 2) becomes (0, 0, 1), and
  // maxDistance does not scale with the length passed in.
  const vec3 dir = direction / len;
  const float reach = std::min(maxDistance, geom::kFar);
  std::optional<RaycastHit> best;
  for (const Slot& slot : s_->slots) {
    // Bit n of the mask stands for layer n: a mask of 8 lets layer 3 through, since 8 >> 3 is 1.
    if (!((layerMask >> slot.object->layer()) & 1u)) continue;
    if (slot.trigger && !includeTriggers) continue;
    // The transforms as they are now, which may be newer than the last step.
    const bool fresh = slot.seenVersion == slot.object->transform().version() &&
                       slot.seenShape == slot.collider->shapeVersion_ && slot.valid;
    // The shape cached by the step is used only while the transform and shape versions still match
    // it; otherwise the world shape is worked out again for this ray.
    const geom::Shape shape = fresh ? slot.cur : slot.collider->worldShape();
    geom::RayHit hit;
    if (!geom::raycast(shape, origin, dir, reach, hit)) continue;
    // At equal distances the earlier hit stays, so ties go to the collider registered first and
    // the result is repeatable.
    if (best && hit.distance >= best->distance) continue;
    if (!finite(hit.normal) || !std::isfinite(hit.distance)) continue;
    best = RaycastHit{slot.object, slot.collider, origin + dir * hit.distance, hit.normal, hit.distance};
  }
  return best;
}

}  // namespace crease
