#include "platform/anim/LookAt.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/render/MeshRenderer.h"

namespace crease {

namespace {

// The first player below the object that holds the first of the clips: the body's clips.
Animation* playerOf(Transform& t, const std::string& clip) {
  if (auto* a = t.gameObject().getComponent<Animation>(); a && a->hasClip(clip)) return a;
  for (Transform* k : t.children())
    if (Animation* a = playerOf(*k, clip)) return a;
  return nullptr;
}

bool shown(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  const auto* r = o.getComponentInChildren<MeshRenderer>();
  return !r || r->isActiveAndEnabled();
}

}  // namespace

void LookAt::Start() {
  if (!clips.empty()) animation_ = playerOf(transform(), clips.front());
  head_.joint = transform().findDeep(head);
  spine_.joint = transform().findDeep(spine);
  found_.assign(aims.size(), {});
}

void LookAt::PreUpdate() {
  // Off again before anything reads the joints; a clip that wrote the joint since keeps its own.
  for (Turned* t : {&head_, &spine_}) {
    if (t->on && t->joint && std::abs(glm::dot(t->joint->localRotation(), t->written)) > 1 - 1e-7f)
      t->joint->setLocalRotation(t->base);
    t->on = false;
  }
}

float LookAt::clipShare() const {
  if (!animation_) return 0;
  float sum = 0;
  for (const std::string& name : clips)
    if (const AnimationState* s = animation_->state(name); s && s->enabled()) sum += s->weight();
  return std::clamp(sum, 0.0f, 1.0f);
}

GameObject* LookAt::seenAim() {
  found_.resize(aims.size());
  for (size_t i = 0; i < aims.size(); ++i) {
    GameObject* o = found_[i].get();
    if (!o) {
      o = !aims[i].tag.empty() ? world().findWithTag(aims[i].tag, true) : world().find(aims[i].name, true);
      found_[i] = o;
    }
    if (o && shown(*o)) return o;
  }
  return nullptr;
}

void LookAt::turn(Turned& t, float yaw, float pitch) {
  if (!t.joint) return;
  t.base = t.joint->localRotation();
  t.joint->setLocalRotation(t.base * glm::angleAxis(yaw, vec3(0, 1, 0)) * glm::angleAxis(-pitch, vec3(1, 0, 0)));
  t.written = t.joint->localRotation();  // as the transform keeps it
  t.on = true;
}

void LookAt::LateUpdate() {
  const float dt = Engine::get().time.deltaTime();
  const float want = clipShare();
  const float step = easeSeconds > 0 ? dt / easeSeconds : 1.0f;
  share_ = want > share_ ? std::min(want, share_ + step) : std::max(want, share_ - step);
  if (share_ <= 0 || !head_.joint) return;
  GameObject* aim = seenAim();
  if (!aim) return;
  // Where it is from his head as the clip holds it (a mirrored body's frame included).
  const vec3 d = vec3(head_.joint->worldToLocal() * vec4(aim->transform().position(), 1));
  if (glm::length(d) < 1e-3f) return;
  const float yaw = std::clamp(std::atan2(d.x, d.z), -maxYaw, maxYaw);
  const float pitch = std::clamp(std::atan2(d.y, std::hypot(d.x, d.z)), -maxPitch, maxPitch);
  // The eyes settle on it quickly but never snap, even when a new aim is taken up.
  const float follow = std::min(1.0f, dt * 10.0f);
  aim_ += (vec2(yaw, pitch) - aim_) * follow;
  const float s = std::clamp(spineShare, 0.0f, 1.0f);
  turn(spine_, aim_.x * share_ * s, aim_.y * share_ * s * 0.5f);
  turn(head_, aim_.x * share_ * (1 - s), aim_.y * share_ * (1 - s * 0.5f));
}

}  // namespace crease
