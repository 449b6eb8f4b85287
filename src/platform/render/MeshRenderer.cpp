/*
 * Answers what a drawing pass asks of a renderer (which mesh and material a part uses, what sphere
 * encloses it) and lists the renderer in the registry from enabling until disabling or
 * destruction.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/Transform.h"

namespace crease {

const Mesh* MeshRenderer::Part::farMesh() const {
  // Matched by the current mesh, so a swapped mesh finds its own entry; a matching entry may hold
  // null, which callers must accept.
  for (const Far& f : far)
    if (f.near == mesh.get()) return f.mesh.get();
  return mesh.get();
}

Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

const Material& MeshRenderer::partMaterial(size_t part) const {
  static const Material kPlain;
  // A shared default keeps this const: unlike material(), it adds nothing to the renderer.
  if (materials.empty()) return kPlain;
  const int i = part < parts.size() ? parts[part].material : 0;
  return materials[i >= 0 && size_t(i) < materials.size() ? size_t(i) : 0];
}

vec4 MeshRenderer::worldBounds() const {
  if (parts.empty()) return vec4(transform().position(), 0);
  vec3 lo(INFINITY), hi(-INFINITY);
  for (const Part& p : parts) {
    if (!p.mesh) continue;
    lo = glm::min(lo, p.mesh->boundsMin());
    hi = glm::max(hi, p.mesh->boundsMax());
  }
  // Still inverted infinities: no part had a mesh, so the sphere is a point.
  if (lo.x > hi.x) return vec4(transform().position(), 0);
  const mat4 m = transform().renderMatrix();
  const vec3 centre = vec3(m * vec4((lo + hi) * 0.5f, 1));
  // The largest axis stretch bounds any rotation and scale of the half diagonal.
  const float stretch = std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
  // A unit box scaled (1, 2, 1) gets 0.866 * 2 = 1.73.
  return vec4(centre, glm::length(hi - lo) * 0.5f * stretch);
}

}  // namespace crease

#include "platform/render/MergedRenderer.h"
#include "platform/render/Registry.h"

namespace crease {
MeshRenderer::~MeshRenderer() {
  Registry<MeshRenderer>::remove(this);
  // The merged renderer holds raw member pointers, so it must drop this one before it dangles.
  if (mergedBy_) mergedBy_->forget(*this);
}
void MeshRenderer::OnEnable() { Registry<MeshRenderer>::add(this); }
void MeshRenderer::OnDisable() { Registry<MeshRenderer>::remove(this); }
}  // namespace crease
