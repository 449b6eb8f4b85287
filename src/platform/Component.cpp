/*
 * Reaches the transform and world through the owning object, and turns a change of the enabled
 * flag into OnEnable or OnDisable.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace crease {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // While the object is inactive only the flag changes; activation calls OnEnable later.
  if (!object_->activeInHierarchy() || destroyPending_) return;
  if (on) OnEnable();
  else OnDisable();
}

}  // namespace crease
