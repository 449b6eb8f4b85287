#pragma once
// Between glTF's space (right-handed, counter-clockwise fronts, v down) and the game's
// (left-handed, clockwise fronts, v up). Mirroring x keeps a model's front on +z, which is
// where both conventions put it. Every function is its own inverse, so load and write share them.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace crease::gltf_space {

inline vec3 point(vec3 p) { return {-p.x, p.y, p.z}; }
// M q M with M the x mirror: a rotation about x stays, rotations about y and z reverse.
inline quat rotation(quat q) { return quat(q.w, q.x, -q.y, -q.z); }
inline mat4 matrix(const mat4& m) {
  const mat4 mirror = glm::scale(mat4(1), vec3(-1, 1, 1));
  return mirror * m * mirror;
}
inline vec2 uv(vec2 t) { return {t.x, 1.0f - t.y}; }
// uv' = offset + scale * uv in one space gives the same picture in the other.
inline void textureTransform(vec2 offset, vec2 scale, vec2& outOffset, vec2& outScale) {
  outScale = scale;
  outOffset = {offset.x, 1.0f - offset.y - scale.y};
}
inline void flipWinding(std::vector<uint32_t>& indices) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

// A translate-rotate-scale matrix back into its parts; false (parts left as identity) for
// one with no scale in some direction.
inline bool decompose(const mat4& m, vec3& translation, quat& rotation, vec3& scale) {
  vec3 axes[3] = {vec3(m[0]), vec3(m[1]), vec3(m[2])};
  vec3 s(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
  if (s.x < 1e-12f || s.y < 1e-12f || s.z < 1e-12f) return false;
  // A mirroring matrix: put the mirror in x's scale so the rest is a proper rotation.
  if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) s.x = -s.x;
  const glm::mat3 r(axes[0] / s.x, axes[1] / s.y, axes[2] / s.z);
  translation = vec3(m[3]);
  rotation = glm::normalize(glm::quat_cast(r));
  scale = s;
  return true;
}

}  // namespace crease::gltf_space
