/*
 * Keeps the bounds and the GL buffer of a mesh's many copies in step with the instance list. Both
 * are rebuilt lazily, when worldBounds or glBuffer is next called. The flags dirty_ and
 * boundsDirty_ tie the two together, since either call may come first.
 */
#include "platform/render/InstancedMesh.h"

#include <cmath>

#include "platform/Transform.h"
#include "platform/render/Gl.h"
#include "platform/render/Registry.h"

namespace crease {

InstancedMesh::~InstancedMesh() {
  Registry<InstancedMesh>::remove(this);
  if (buffer_ && generation_ == gl::generation()) glDeleteBuffers(1, &buffer_);
}

vec4 InstancedMesh::worldBounds() const {
  if (!mesh || instances.empty()) return vec4(transform().position(), 0);
  // The count catches copies added or removed without markDirty; an edit in place is seen only
  // through the flag.
  if (dirty_ || boundsDirty_ || boundsCount_ != instances.size()) {
    vec3 lo(INFINITY), hi(-INFINITY);
    float maxScale = 0;
    for (const Instance& i : instances) {
      lo = glm::min(lo, i.position);
      hi = glm::max(hi, i.position);
      maxScale = std::max(maxScale, std::abs(i.scale));
    }
    // A figure's raised arms, broad build and cheering hop reach past its mesh.
    const float meshRadius = glm::length(glm::max(glm::abs(mesh->boundsMin()), glm::abs(mesh->boundsMax()))) *
                             maxScale * (figures ? 1.3f : 1.0f);
    // Half the diagonal of the box round the positions, plus the reach of the largest copy.
    localBounds_ = vec4((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + meshRadius);
    maxScale_ = maxScale;
    boundsDirty_ = false;
    boundsCount_ = instances.size();
  }
  const mat4 m = transform().renderMatrix();
  // The longest axis is used, so the sphere still covers the copies under uneven scaling.
  const float stretch = std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
  return vec4(vec3(m * vec4(vec3(localBounds_), 1)), localBounds_.w * stretch);
}

unsigned InstancedMesh::glBuffer() {
  // The old name died with its context, so a new buffer is made and filled.
  if (generation_ != gl::generation()) {
    buffer_ = 0;
    generation_ = gl::generation();
    dirty_ = true;
  }
  if (!buffer_) glGenBuffers(1, &buffer_);
  if (dirty_) {
    std::vector<float> data;
    data.reserve(instances.size() * 16);
    for (const Instance& i : instances) {
      const float h = i.heading * kDeg2Rad;
      data.insert(data.end(), {i.position.x, i.position.y, i.position.z, i.scale, std::cos(h), std::sin(h), i.phase,
                               i.eagerness, i.color.x, i.color.y, i.color.z, i.color.w, i.skin.x, i.skin.y, i.skin.z,
                               i.build});
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    dirty_ = false;
    // dirty_ is cleared here, so worldBounds needs its own flag to learn of the change.
    boundsDirty_ = true;
  }
  return buffer_;
}

}  // namespace crease

#include "platform/render/Registry.h"

namespace crease {
void InstancedMesh::OnEnable() { Registry<InstancedMesh>::add(this); }
void InstancedMesh::OnDisable() { Registry<InstancedMesh>::remove(this); }
}  // namespace crease
