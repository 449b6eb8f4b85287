/*
 * Keeps local values as the source of truth and derives world values by walking up the parents.
 * Setters stamp the transform and mark its subtree's matrices stale; localToWorld() rebuilds a
 * stale one when it is next asked for. World setters convert to local values through the parent,
 * then go through the local setters. Parent and child links are plain pointers that setParent()
 * changes together.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace crease {

namespace {
uint64_t gLastStamp = 0;  // every change takes the next: newer than anything stamped before
}

void Transform::markDirty() {
  // Only this transform is stamped; descendants pick the change up in version(), which looks at
  // their parents.
  stamp_ = ++gLastStamp;
  markWorldDirty();
}

// A transform whose world matrix is stale has stale children too (a matrix is computed only
// after its parent's), so a walk that meets one already stale stops there.
void Transform::markWorldDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->markWorldDirty();
}

void Transform::setLocalPosition(vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(vec3 s) {
  localScale_ = s;
  markDirty();
}

mat4 Transform::renderMatrix() const {
  // The nearest correction wins; those further up are not combined with it.
  for (const Transform* t = this; t; t = t->parent_)
    if (t->hasRenderCorrection_) return t->renderCorrection_ * localToWorld();
  return localToWorld();
}

const mat4& Transform::localToWorld() const {
  if (dirty_) {
    mat4 local = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(mat4(1), localScale_);
    // The parent's call refreshes its matrix first, which keeps the rule that a clean transform
    // has no stale parent.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

vec3 Transform::position() const { return vec3(localToWorld()[3]); }

quat Transform::rotation() const {
  // Built from the quaternions, not the matrix, so scale does not get into it.
  quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

vec3 Transform::lossyScale() const {
  // A product per axis that leaves rotation out, so it is only approximate when a rotated child
  // sits under an uneven scale.
  vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setPosition(vec3 p) {
  setLocalPosition(parent_ ? vec3(parent_->worldToLocal() * vec4(p, 1)) : p);
}

void Transform::setRotation(quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::lookAt(vec3 target, vec3 up) { setRotation(lookRotation(target - position(), up)); }

vec3 Transform::forward() const { return glm::normalize(rotation() * vec3(0, 0, 1)); }
vec3 Transform::right() const { return glm::normalize(rotation() * vec3(1, 0, 0)); }
vec3 Transform::up() const { return glm::normalize(rotation() * vec3(0, 1, 0)); }

bool Transform::isChildOf(const Transform& other) const {
  // Starts at this transform, so it counts as its own child; setParent() thereby refuses a parent
  // that is the object itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) {
    log::warn("'%s' can not be parented under its own child", owner_.name().c_str());
    return;
  }
  // World values are read before the links change, since they depend on the old parent.
  const vec3 pos = position();
  const quat rot = rotation();
  const vec3 scale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.refreshInHierarchy();
  if (worldPositionStays) {
    localPosition_ = parent_ ? vec3(parent_->worldToLocal() * vec4(pos, 1)) : pos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rot) : rot;
    const vec3 ps = parent_ ? parent_->lossyScale() : vec3(1);
    // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the 6 is
    // kept, avoiding a division by zero.
    localScale_ = vec3(ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y,
                       ps.z ? scale.z / ps.z : scale.z);
  }
  // Needed even when local values are kept, because the new parent alone changes the world matrix.
  markDirty();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name is taken, with no return to a later namesake if the rest of the
    // path fails.
    for (Transform* c : t->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and gives null.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_.name() == name) return c;
    // A child's whole subtree is searched before its next sibling.
    if (Transform* t = c->findDeep(name)) return t;
  }
  return nullptr;
}

uint64_t Transform::version() const {
  uint64_t v = stamp_;
  // An own stamp of 5 under a parent stamped 9 gives 9. Moving to a parent with an older stamp
  // still raises the result, as setParent() takes a new stamp here.
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->stamp_);
  return v;
}

}  // namespace crease
