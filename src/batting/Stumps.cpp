/*
 * Plays the clips that break the wicket and undoes them. Awake records the local pose of every
 * part below the stumps, play lets a clip move the parts and standUp writes the poses back, so
 * Awake has to run before a clip does.
 */
#include "batting/Stumps.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/anim/Animation.h"

using namespace crease;

Stumps* Stumps::SharedInstance() { return crease::SharedInstance<Stumps>::get(); }

void Stumps::Awake() {
  animation_ = gameObject().getComponentInChildren<Animation>();
  if (!animation_) log::warn("Stumps: '%s' has no animation; the wicket will not break", gameObject().name().c_str());
  for (Transform* child : transform().children()) keepPoses(*child);
}

void Stumps::keepPoses(Transform& t) {
  standing_.push_back({&t, t.localPosition(), t.localRotation(), t.localScale()});
  for (Transform* child : t.children()) keepPoses(*child);
}

void Stumps::standUp() {
  isStumpHit = false;
  current = STUMPS_ANIMATION::NORMAL;
  // Stopped before the poses are written, so the clip does not move the parts again.
  if (animation_) animation_->Stop();
  for (const Pose& p : standing_) {
    p.part->setLocalPosition(p.position);
    p.part->setLocalRotation(p.rotation);
    p.part->setLocalScale(p.scale);
  }
}

void Stumps::play(STUMPS_ANIMATION anim) {
  // Set ahead of the checks: the hit counts even when no clip can play.
  isStumpHit = true;
  const std::string_view name = stumpsAnimationName(anim);
  if (name.empty()) {
    if (log::firstTime("stumps:bad-clip")) log::warn("Stumps: no clip %d", int(anim));
    return;
  }
  current = anim;
  if (!animation_ || !animation_->hasClip(name)) return;  // a missing clip plays nothing
  // Stopping and rewinding lets the same clip play again from its start.
  animation_->Stop();
  (*animation_)[name].setTime(0);
  animation_->CrossFade(name, 0.05f);
}
