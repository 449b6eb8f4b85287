// Trigger overlaps: entering and leaving along a sphere's swept path (exact), along sampled
// paths of other kinematic shapes, and the kinematic pass that finds the pairs to look at.
#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldState.h"

namespace crease::physics {
namespace {

// Shares of a span this close to its ends count as the end: keeps a ball that sits on the
// boundary between two spans from leaving and re-entering at the seam.
constexpr float kSeam = 1e-5f;
constexpr int kMaxSamples = 256;  // a 100-unit move of a thin actor still samples every half unit
constexpr int kRefine = 8;  // halvings that place a sampled crossing within 1/256 of a sample

}  // namespace

void WorldState::setPath(float radius) {
  pathBox = geom::Aabb{};
  for (const PathSegment& seg : segments) {
    pathBox.add(seg.p0);
    pathBox.add(seg.p1);
  }
  pathBox = pathBox.grown(radius);
}

void WorldState::trackSpherePath(Slot& sphere, float radius, Slot& other, const Slot& first) {
  const bool was = inside(sphere, other);
  bool in = was;
  const Slot& second = &first == &sphere ? other : sphere;
  auto record = [&](bool enter, float progress, float time) {
    transitions.push_back({progress, time, enter, &first, &second});
    in = enter;
  };
  if (segments.empty()) return;
  if (!pathBox.overlaps(other.swept)) {
    if (in) record(false, 0, segments.front().s0);  // it left by a jump (a teleport, a resize)
  } else {
    for (size_t j = 0; j < segments.size(); ++j) {
      const PathSegment& seg = segments[j];
      forEachPiece(other, seg.s0, seg.s1, [&](float la, float lb, const geom::Shape& shape, vec3 move) {
        const vec3 pa = glm::mix(seg.p0, seg.p1, la), pb = glm::mix(seg.p0, seg.p1, lb);
        const geom::Interval i = geom::sweepSphere(shape, pa, (pb - pa) - move, radius);
        auto progress = [&](float mu) { return float(j) + la + mu * (lb - la); };
        auto time = [&](float mu) { return seg.s0 + (la + mu * (lb - la)) * (seg.s1 - seg.s0); };
        if (i.empty() || i.t1 < 0 || i.t0 > 1) {
          if (in) record(false, progress(0), time(0));
          return false;
        }
        if (in && i.t0 > kSeam) record(false, progress(0), time(0));  // left by a jump of the other
        if (!in) {
          const float mu = std::max(i.t0, 0.0f);
          record(true, progress(mu), time(mu));
        }
        if (i.t1 < 1 - kSeam) record(false, progress(i.t1), time(i.t1));
        return false;
      });
    }
  }
  if (in != was) setInside(sphere, other, in, first);
}

void WorldState::flushTransitions() {
  // Along the path, whichever volume it belongs to (insertion sort: stable, no allocation).
  for (size_t i = 1; i < transitions.size(); ++i) {
    const Transition t = transitions[i];
    size_t j = i;
    for (; j > 0 && transitions[j - 1].progress > t.progress; --j) transitions[j] = transitions[j - 1];
    transitions[j] = t;
  }
  for (const Transition& t : transitions) emit(triggerEvent(t.enter, t.time, *t.first, *t.second));
  transitions.clear();
}

void WorldState::trackSampled(Slot& a, Slot& b) {
  const bool was = inside(a, b);
  bool in = was;
  auto record = [&](bool enter, float time) {
    transitions.push_back({time, time, enter, &a, &b});
    in = enter;
  };
  if (!a.swept.overlaps(b.swept)) {
    if (in) record(false, 0);
  } else {
    // Samples close enough that neither shape can pass through the other between two of them,
    // however they turn.
    auto travel = [](const Slot& s) {
      if (!s.moved || s.jump) return vec3(0);
      return s.cur.center - s.prev.center;
    };
    auto turnReach = [](const Slot& s) {
      return s.moved && !s.jump ? s.turn * (glm::length(s.offset) + geom::reachFromCenter(s.cur)) : 0.0f;
    };
    const float distance = glm::length(travel(a) - travel(b)) + turnReach(a) + turnReach(b);
    const float spacing = std::max(0.5f * std::min(geom::thickness(a.cur) + geom::thickness(b.cur), geom::kFar), 1e-3f);
    const int n = std::clamp(int(std::ceil(distance / spacing)), 1, kMaxSamples);
    // After a jump the last state says nothing about the start of this step: look there too.
    const int k0 = a.jump || b.jump ? 0 : 1;
    auto overlapAt = [&](float s) { return geom::overlaps(shapeAtTime(a, s), shapeAtTime(b, s)); };
    for (int k = k0; k <= n; ++k) {
      const float s = k == n ? 1.0f : float(k) / float(n);
      const bool now = overlapAt(s);
      if (now == in) continue;
      float lo = k == 0 ? 0.0f : float(k - 1) / float(n), hi = s;
      if (k > 0)
        for (int r = 0; r < kRefine; ++r) {
          const float mid = 0.5f * (lo + hi);
          if (overlapAt(mid) == now) hi = mid;
          else lo = mid;
        }
      record(now, k == 0 ? 0.0f : hi);
    }
  }
  if (in != was) setInside(a, b, in, a);
}

void WorldState::kinematicPass() {
  transitions.clear();
  bool anyMover = false;
  for (const Slot& s : slots) anyMover = anyMover || (s.valid && s.movedOrNew() && !isDynamic(s));
  if (!anyMover) return;  // nothing moved, nothing changed
  triggerCandidates.clear();
  allCandidates.clear();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    if (!s.valid || isDynamic(s)) continue;
    allCandidates.push_back({s.swept, uint32_t(i)});
    if (s.trigger) triggerCandidates.push_back({s.swept, uint32_t(i)});
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& m = slots[i];
    if (!m.valid || isDynamic(m) || !m.movedOrNew()) continue;
    // A solid mover can only meet triggers; a moving trigger meets anything.
    for (const Candidate& cand : m.trigger ? allCandidates : triggerCandidates) {
      const size_t j = cand.slot;
      if (j == i) continue;
      if (!cand.box.overlaps(m.swept)) {
        // Apart all step: only news if they were inside each other (and one jumped away).
        if (m.insideCount && inside(m, slots[j])) {
          transitions.push_back({0, 0, false, &m, &slots[j]});
          setInside(m, slots[j], false, m);
        }
        continue;
      }
      Slot& o = slots[j];
      if (o.movedOrNew() && j < i) continue;  // a moving pair is looked at once
      if (!meetsForTriggers(m, o)) continue;
      const bool mSphere = m.cur.type == geom::ShapeType::Sphere, oSphere = o.cur.type == geom::ShapeType::Sphere;
      if (mSphere || oSphere) {
        Slot& sphere = mSphere ? m : o;
        Slot& other = mSphere ? o : m;
        segments.clear();
        segments.push_back({0.0f, 1.0f, centerAt(sphere, 0), centerAt(sphere, 1)});
        setPath(sphere.cur.radius);
        trackSpherePath(sphere, sphere.cur.radius, other, m);
      } else {
        trackSampled(m, o);
      }
    }
  }
  for (const Transition& t : transitions) emit(triggerEvent(t.enter, t.time, *t.first, *t.second));
  transitions.clear();
}

}  // namespace crease::physics
