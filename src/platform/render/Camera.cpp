/*
 * Turns a camera's transform, field of view and viewport into matrices, and converts points
 * between world and screen. World points pass through view and projection to viewport shares, then
 * through the pixel rectangle to pixels. The way back uses no matrices but the tangent of half the
 * field of view, so both ways must clamp that angle alike.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Registry.h"

namespace crease {

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  // The registry holds the active, enabled ones; the first added wins, as with a search.
  static const TagId kMainCamera = TagId::of("MainCamera");
  // Comparing ids makes the choice independent of the registry's order.
  Camera* best = nullptr;
  for (Camera* c : Registry<Camera>::all())
    if (c->isActiveAndEnabled() && !c->destroyPending() && c->gameObject().compareTag(kMainCamera) &&
        (!best || c->id() < best->id()))
      best = c;
  return best;
}

vec4 Camera::pixelRect(int w, int h) const {
  // The edges are clamped, not the size: x -5.6 with width 6 runs from 0 to 0.4 of the screen.
  const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect_.x + rect_.z, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.w, 0.0f, 1.0f);
  return {x0 * float(w), y0 * float(h), std::max(0.0f, x1 - x0) * float(w), std::max(0.0f, y1 - y0) * float(h)};
}

vec4 Camera::pixelRect() const {
  const Engine& e = Engine::get();
  return pixelRect(e.screenWidth(), e.screenHeight());
}

void Camera::setPixelRect(vec4 px) {
  const Engine& e = Engine::get();
  const float w = float(std::max(1, e.screenWidth())), h = float(std::max(1, e.screenHeight()));
  rect_ = {px.x / w, px.y / h, px.z / w, px.w / h};
}

float Camera::aspect() const {
  const vec4 r = pixelRect();
  // An empty viewport has no ratio; 1 keeps the projection finite.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

mat4 Camera::viewMatrix() const {
  // The camera's own axes without scale; GL's eye looks down -z, ours down +z.
  const Transform& t = transform();
  const mat4 camToWorld = glm::translate(mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

mat4 Camera::projectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad;
  // The far plane is kept beyond the near one, or the depth range would be zero and the matrix
  // would divide by it.
  const float n = std::max(1e-4f, nearClip), f = std::max(n * 1.0001f, farClip);
  return glm::perspective(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

vec3 Camera::worldToViewportPoint(vec3 world) const {
  const vec4 eye = viewMatrix() * vec4(world, 1);
  const vec4 clip = projectionMatrix(aspect()) * eye;
  // A point in the camera's own plane has w 0. One behind it has a negative w, which mirrors x and
  // y, so callers must look at the sign of the returned z.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

vec3 Camera::worldToScreenPoint(vec3 world) const {
  const vec3 v = worldToViewportPoint(world);
  const vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

vec3 Camera::screenToWorldPoint(vec3 screen) const {
  const vec4 r = pixelRect();
  // Pixels to -1..1 across the viewport: pixel 600 of 0..800 gives 0.5.
  const float nx = r.z > 0 ? (screen.x - r.x) / r.z * 2 - 1 : 0;
  const float ny = r.w > 0 ? (screen.y - r.y) / r.w * 2 - 1 : 0;
  const float halfH = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
  const vec3 local(nx * halfH * aspect() * screen.z, ny * halfH * screen.z, screen.z);
  return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(vec2 screen) const {
  // Two depths under one pixel give the direction, and being a unit apart they stay distinct even
  // with nearClip at 0.
  const vec3 nearPoint = screenToWorldPoint(vec3(screen, nearClip));
  const vec3 farPoint = screenToWorldPoint(vec3(screen, nearClip + 1.0f));
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace crease

namespace crease {
Camera::~Camera() { Registry<Camera>::remove(this); }
void Camera::OnEnable() { Registry<Camera>::add(this); }
void Camera::OnDisable() { Registry<Camera>::remove(this); }
}  // namespace crease
