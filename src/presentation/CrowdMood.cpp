/*
 * Turns the match's showing or pending announcement into one excitement level for the whole crowd.
 * Update passes each change of announcement to Cheer, which sets a peak and a hold time. Update
 * then moves the level by those and hands it to the stands Start collected.
 */
#include "presentation/CrowdMood.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/InstancedMesh.h"

float CrowdMood::liftFor(EFFECTS effect) {
  switch (effect) {
    case EFFECTS::EFFECT_4_RUNS: return 0.75f;
    case EFFECTS::EFFECT_50_RUNS: return 0.85f;
    case EFFECTS::EFFECT_6_RUNS:
    case EFFECTS::EFFECT_100_RUNS:
    case EFFECTS::EFFECT_OUT:
    case EFFECTS::EFFECT_RUN_OUT: return 1.0f;
    default: return 0.0f;
  }
}

void CrowdMood::Start() {
  stands_.clear();
  for (crease::Transform* t : transform().children())
    if (auto* m = t->gameObject().getComponent<crease::InstancedMesh>()) stands_.push_back(m);
}

void CrowdMood::Cheer(float level) {
  level = std::clamp(level, 0.0f, 1.0f);
  // A zero lift leaves peak and hold alone, so an announcement ending doesn't cut the cheer short.
  if (level <= 0) return;
  peak_ = std::max(peak_, level);
  hold_ = kHoldSeconds;
}

void CrowdMood::Update() {
  const float dt = float(crease::engine().time.deltaTime());
  clock_ += dt;
  const Effects* effects = Effects::SharedInstance();
  // The one called counts from its call: a boundary's board waits a moment after the rope,
  // and the crowd is up as the ball goes over.
  EFFECTS called = EFFECTS::NONE;
  if (effects && effects->showEffect) called = effects->currentEffect;
  else if (effects && effects->pendingEffect) called = effects->pendingWhat;
  // Going from pending to showing is no change, so it doesn't restart the hold.
  if (called != heard_) {
    heard_ = called;
    Cheer(liftFor(called));
  }
  // The hold counts down only once the peak is reached: a four rises to 0.75 in 0.3 s, holds 2.5
  // s, settles in 3.75 s.
  if (excitement_ < peak_) {
    excitement_ = std::min(peak_, excitement_ + dt / kRiseSeconds);
  } else if (hold_ > 0) {
    hold_ -= dt;
  } else {
    peak_ = 0;
    excitement_ = std::max(0.0f, excitement_ - dt / kSettleSeconds);
  }
  for (crease::InstancedMesh* m : stands_) {
    m->time = clock_;
    m->excitement = excitement_;
  }
}
