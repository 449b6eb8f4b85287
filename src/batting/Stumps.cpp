#include "batting/Stumps.h"

#include "platform/GameObject.h"
#include "platform/anim/Animation.h"

void Stumps::play(STUMPS_ANIMATION anim) {
  isStumpHit = true;
  auto* a = gameObject().getComponentInChildren<crease::Animation>();
  const std::string_view clip = stumpsAnimationName(anim);
  if (a && !clip.empty() && a->hasClip(clip)) a->CrossFade(clip, 0.1f);
}
