#pragma once
// Inside the physics world: the registered colliders with their poses of this and the last
// step, the bodies, the contact and overlap records and the event queues. Only the physics
// sources include this.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsSettings.h"

namespace crease {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace crease

namespace crease::physics {

// A registered collider as the step sees it.
struct Slot {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  uint64_t id = 0;        // the collider component's id
  uint64_t objectId = 0;
  Rigidbody* body = nullptr;  // the nearest registered body at or above the object; null: static
  uint64_t bodyObjectId = 0;  // the body's object when it is another one (events go there too)
  bool trigger = false;

  geom::Shape prev, cur;  // at the end of the last step, and now
  quat prevRotation{1, 0, 0, 0}, curRotation{1, 0, 0, 0};
  // The object's origin, and the shape's centre off it in the object's turned frame: a
  // collider off-centre on a turning object (a stroke collider) swings on an arc.
  vec3 prevOrigin{0}, curOrigin{0}, offset{0};
  geom::Aabb swept;       // everything it covers during this step
  uint64_t seenVersion = ~0ull;
  uint64_t prevVersion = ~0ull;  // the transform's version when prev was taken
  uint32_t seenShape = ~0u;
  bool hasPrev = false;     // known since the last step
  bool moved = false;       // moves along a path during this step
  bool jump = false;        // new, resized or teleported: no path from the last pose
  bool forcePath = false;   // moved by movePosition: a path however long
  bool teleportNext = false;
  bool valid = true;        // a finite pose and size
  int pieces = 1;           // the step is cut into this many spans of fixed rotation
  float turn = 0;           // radians turned since the last step
  bool sweptWide = false;   // `swept` covers a path, not just where it stands
  int insideCount = 0;      // overlap records with a trigger that hold it
  bool warned = false;      // told the log it rides on a dynamic body uselessly

  bool movedOrNew() const { return moved || jump; }
};

// A pair of colliders in contact or overlapping; the key is the pair of ids, low first.
struct PairState {
  uint64_t lo = 0, hi = 0;
  uint64_t first = 0;  // the collider whose side hears of it first (the one that moved in)
  uint8_t flags = 0;
};
enum PairFlag : uint8_t { kInside = 1, kTouching = 2, kTouchedNow = 4 };

enum class EventKind : uint8_t { CollisionEnter, TriggerEnter, TriggerExit };

struct Event {
  EventKind kind = EventKind::TriggerEnter;
  float time = 0;                 // share of the step at which it happened
  uint64_t objectA = 0, bodyA = 0;  // the side told first, and its body's object if another
  uint64_t objectB = 0, bodyB = 0;
  vec3 point{0}, normal{0};       // collisions: normal points towards side A
  float relativeSpeed = 0;
};

// A straight piece of the ball's path in one sub-step, between two times.
struct PathSegment {
  float s0 = 0, s1 = 0;  // shares of the step (equal for a move made by the game)
  vec3 p0{0}, p1{0};     // sphere centre
};

struct Transition {
  float progress = 0;  // along the ball's path: segment index plus the share of it
  float time = 0;
  bool enter = false;
  const Slot* first = nullptr;
  const Slot* second = nullptr;
};

struct WorldState {
  PhysicsSettings settings;
  std::vector<Slot> slots;          // in registration order, which fixes every tie
  // Per step, for the kinematic pass: the non-dynamic slots that are triggers, and all of
  // them, each with its swept box packed close for the first test.
  struct Candidate {
    geom::Aabb box;
    uint32_t slot;
  };
  std::vector<Candidate> triggerCandidates, allCandidates;
  std::vector<Rigidbody*> bodies;
  std::vector<PairState> pairs;     // sorted by (lo, hi)
  std::vector<Event> queued;        // raised between steps (a collider switched off mid-overlap)
  std::vector<Event> stepEvents;    // raised by the step, in time order once it ends
  std::vector<Event> delivering;
  std::vector<PathSegment> segments;
  std::vector<Transition> transitions;
  // dropPairsOf's scratch, kept for its storage: a fielder taken out and put back at each
  // delivery's end allocates nothing.
  struct DroppedPair {
    uint64_t other;
    bool slotFirst;
    Slot* partner;
  };
  std::vector<DroppedPair> dropped;
  geom::Aabb pathBox;               // of `segments`, grown by the sphere's radius
  bool stepping = false, delivering_ = false;
  uint64_t stepCount = 0;
  float stepSeconds = 0.02f;
  int substeps = 1;

  WorldState();

  // Registration.
  int slotIndex(const Collider& c) const;
  void resolveBody(Slot& slot) const;
  void resolveBodies();

  // Pair records.
  int findPair(uint64_t a, uint64_t b) const;
  PairState& pair(uint64_t a, uint64_t b, uint64_t first);
  void erasePairIfIdle(uint64_t a, uint64_t b);
  bool inside(const Slot& a, const Slot& b) const;
  void setInside(Slot& a, Slot& b, bool in, const Slot& first);
  void dropPairsOf(const Slot& slot, std::vector<Event>& exits);

  // Events.
  Event triggerEvent(bool enter, float time, const Slot& first, const Slot& second) const;
  void emit(const Event& e) { stepEvents.push_back(e); }

  // The step (PhysicsStep.cpp, PhysicsOverlaps.cpp).
  void step(float dt);
  void syncSlot(Slot& slot, bool fromStep);
  geom::Shape shapeAt(const Slot& slot, float s, int piece) const;
  geom::Shape shapeAtTime(const Slot& slot, float s) const;
  vec3 centerAt(const Slot& slot, float s) const;
  vec3 pointVelocity(const Slot& slot, vec3 point, float s) const;
  template <class Fn>
  void forEachPiece(const Slot& slot, float s0, float s1, Fn&& fn) const;
  void moveDynamic(Rigidbody& body);
  bool isDynamic(const Slot& s) const;
  bool meetsForTriggers(const Slot& a, const Slot& b) const;
  bool solidFor(const Slot& ball, const Slot& other) const;
  void setPath(float radius);
  void flushTransitions();
  void kinematicPass();
  // Enter and exit along a sphere's path against one other collider; false when the
  // other is out of reach of the whole path.
  void trackSpherePath(Slot& sphere, float radius, Slot& other, const Slot& first);
  void trackSampled(Slot& a, Slot& b);
  void finishStep();
  void sortStepEvents();
};

// The spans of one step during which a collider keeps a fixed rotation, cut to [s0, s1].
// fn(la, lb, shapeAtStart, centreMove) gets the span as shares of [s0, s1], the collider
// at the span's start and how far its centre moves over the span; it returns true to stop.
template <class Fn>
void WorldState::forEachPiece(const Slot& slot, float s0, float s1, Fn&& fn) const {
  if (!slot.moved || slot.jump) {
    fn(0.0f, 1.0f, slot.cur, vec3(0));
    return;
  }
  const int k = slot.pieces;
  if (s1 <= s0) {  // frozen time: a move the game made before the step
    const int piece = std::min(k - 1, int(s0 * float(k)));
    fn(0.0f, 1.0f, shapeAt(slot, s0, piece), vec3(0));
    return;
  }
  const int firstPiece = std::min(k - 1, int(s0 * float(k)));
  for (int piece = firstPiece; piece < k; ++piece) {
    const float ta = std::max(s0, float(piece) / float(k));
    const float tb = std::min(s1, float(piece + 1) / float(k));
    if (ta >= s1) break;
    if (tb <= ta) continue;
    const float la = (ta - s0) / (s1 - s0), lb = piece == k - 1 || tb >= s1 ? 1.0f : (tb - s0) / (s1 - s0);
    if (fn(la, lb, shapeAt(slot, ta, piece), centerAt(slot, tb) - centerAt(slot, ta))) return;
  }
}

}  // namespace crease::physics
