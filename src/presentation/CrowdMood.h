#pragma once
// The crowd's mood: the clock its figures wave by and how excited it is, set on every stand's
// instanced figures each frame (see InstancedMesh.h for what the figures make of them).
//
// The crowd rises with the announcements the match already shows: a four, a six, a wicket, a
// fifty or a hundred lift it (each by its own amount, liftFor) as the announcement is called
// (a delayed one from its call, so the crowd is up as the ball crosses the rope). It comes up to that in kRiseSeconds, stays up kHoldSeconds and settles back to calm
// over kSettleSeconds; a second lift while it is up keeps it up. Without the match's effects
// (the ground viewer) it sits calm, its odd spectator waving.
//
// When things happen:
// - Start: the stands' figures under its object are collected.
// - Update: the clock advances by the frame's game time (a paused match freezes the crowd),
//   a newly called announcement lifts it, the excitement moves and every stand gets both.
#include <vector>

#include "platform/Component.h"
#include "presentation/Effects.h"

namespace crease {
class InstancedMesh;
}

class CrowdMood : public crease::Component {
 public:
  static constexpr float kRiseSeconds = 0.4f;    // calm to fully up
  static constexpr float kHoldSeconds = 2.5f;    // at the peak
  static constexpr float kSettleSeconds = 5.0f;  // fully up back to calm

  // How high an announcement lifts the crowd, 0 for one it sits through.
  static float liftFor(EFFECTS effect);

  void Start() override;
  void Update() override;

  // Lifts the crowd to `level` (0..1) at least, and holds it there a while.
  void Cheer(float level);
  float excitement() const { return excitement_; }
  float clock() const { return clock_; }

 private:
  std::vector<crease::InstancedMesh*> stands_;
  float clock_ = 0, excitement_ = 0, peak_ = 0, hold_ = 0;
  EFFECTS heard_ = EFFECTS::NONE;  // the announcement showing when last looked
};
