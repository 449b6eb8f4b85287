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

void BallCursor::press(vec2 pointer) {
  Camera* cam = Camera::main();
  Temp = transform().position();
  screenPoint = cam->worldToScreenPoint(Temp);
  offset = Temp - cam->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void BallCursor::drag(vec2 pointer) {
  Camera* cam = Camera::main();
  const vec3 p = cam->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
  // The finger's rise, in world units at the cursor's depth, moves the cursor along the pitch.
  placeAt(p.x + offset.x, p.y + offset.y + Temp.z);
}
