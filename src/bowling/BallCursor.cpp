#include "bowling/BallCursor.h"

#include "bowling/DeliveryRules.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"

using namespace crease;

void BallCursor::placeAt(float x, float z) { transform().setPosition(deliveryrules::clampCursor(x, z, xLimit, yLimit)); }

bool BallCursor::dragging() const {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  return c && !c->record().isPlayerBatting && c->currentState == INGAME_STATES::SET_BALL_CURSOR;
}

void BallCursor::BallCursorUpdate() {
  Camera* cam = Camera::main();
  if (!cam || !cam->isActiveAndEnabled()) return;
  const Input& in = engine().input;
  // The primary pointer: the first touch (the mouse is touch 0 on the desktop); none while an
  // advert holds the touches.
  const Touch* t = in.touchCount() > 0 && !ui::touchesHeld() ? &in.getTouch(0) : nullptr;
  if (mousecount == -1) {
    if (t && t->phase == TouchPhase::Began) {
      mousecount = 0;
      if (dragging()) press(t->position);
    }
    return;
  }
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
    mousecount = -1;  // the release: the tracker lets go of its finger
    return;
  }
  if (dragging()) drag(t->position);
}

namespace {
// Where the ray through a screen point meets the pitch's plane (height y). A point above the
// horizon meets it nowhere ahead: it counts as far off along the ray's bearing, so the
// cursor goes to its far limit.
vec3 onPitch(const Camera& cam, vec2 pointer, float y) {
  const Ray ray = cam.screenPointToRay(pointer);
  constexpr float kFar = 1e4f;
  if (ray.direction.y < -1e-4f) {
    const float t = (y - ray.origin.y) / ray.direction.y;
    if (t > 0 && t < kFar) return ray.point(t);
  }
  vec3 flat{ray.direction.x, 0, ray.direction.z};
  const float n = glm::length(flat);
  flat = n > 1e-6f ? flat / n : vec3(0, 0, 1);
  return vec3(ray.origin.x, y, ray.origin.z) + flat * kFar;
}
}  // namespace

void BallCursor::press(vec2 pointer) {
  Camera* cam = Camera::main();
  Temp = transform().position();
  screenPoint = cam->worldToScreenPoint(Temp);
  // The cursor keeps its place relative to the finger on the screen while it drags.
  offset = vec3(screenPoint.x - pointer.x, screenPoint.y - pointer.y, 0);
}

void BallCursor::drag(vec2 pointer) {
  Camera* cam = Camera::main();
  const vec3 p = onPitch(*cam, pointer + vec2(offset.x, offset.y), Temp.y);
  placeAt(p.x, p.z);
}
