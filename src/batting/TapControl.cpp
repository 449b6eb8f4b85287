/*
 * Turns a quick tap into the confirmation of the bowling target. UpdateTap tests whether the match
 * is waiting for one, HandleTouchEvent decides which touches count and times them, and SigleTap
 * stores the length and moves the match on. The flag checkTap links the passes: a touch's
 * beginning sets it, and a scheduled callback clears it after kTapSeconds.
 */
#include "batting/TapControl.h"

#include "bowling/BallIndicatorScript.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

using namespace crease;

void TapControl::Start() {
  touchZone = {0, 0, float(engine().screenWidth()), float(engine().screenHeight())};
  engine().scheduler.intern("checkTap");  // its one continuation's name, kept before play
}

void TapControl::UpdateTap() {
  Camera* cam = Camera::main();
  InGamecontroller* c = InGamecontroller::SharedInstance();
  GameManager* gm = GameManager::SharedInstance();
  // HandleTouchEvent uses the main camera without testing it, so it relies on this line having
  // returned when there is none.
  if (!cam || !cam->isActiveAndEnabled() || !c || c->currentState != INGAME_STATES::SET_BALL_CURSOR) return;
  if (GameStateHandler::currentState == GAME_STATE::PAUSE_MENU) return;
  if (gm && gm->moveOut != -1) return;
  HandleTouchEvent();
}

void TapControl::HandleTouchEvent() {
  const Input& in = engine().input;
  if (in.touchCount() == 0 || ui::touchesHeld()) {
    lastFingerId = -1;
    return;
  }
  Camera* cam = Camera::main();
  PhysicsWorld* physics = PhysicsWorld::find();
  for (const Touch& t : in.touches()) {
    const Ray ray = cam->screenPointToRay(t.position);
    std::optional<RaycastHit> hit;
    if (physics) hit = physics->raycast(ray.origin, ray.direction, geom::kFar, PhysicsWorld::kAllLayers, touchPad);
    static const TagId kGround = TagId::of("Ground"), kBallCursor = TagId::of("Ball_Cursor");
    const bool ground = hit && hit->object->compareTag(kGround);
    const bool onCursor = touchPad && hit && hit->object->compareTag(kBallCursor);
    // The zone is half open: a zone 960 wide from x = 0 takes 959 but not 960.
    const bool inZone = t.position.x >= touchZone.x && t.position.y >= touchZone.y &&
                        t.position.x < touchZone.x + touchZone.z && t.position.y < touchZone.y + touchZone.w;
    if (ground || onCursor) curFinger = t.fingerId;
    // With the touch pad any touch on the screen counts; without it only one on the ground.
    if (touchPad ? (!inZone && !ground && !onCursor) : !ground) continue;
    lastFingerId = t.fingerId;
    if (t.phase == TouchPhase::Began) {
      checkTap = true;
      // The earlier timer must go first. With touches beginning at 0 s and 0.2 s, the old one
      // would end the second tap's time at 0.3 s, not 0.5 s.
      engine().scheduler.cancel(ownerId(), "checkTap");
      engine().scheduler.after(ownerId(), kTapSeconds, [this] { checkTap = false; }, "checkTap");
    }
    if (t.phase == TouchPhase::Ended && t.tapCount == 1 && checkTap) {
      checkTap = false;
      SigleTap();
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) lastFingerId = -1;
  }
}

void TapControl::SigleTap() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance();
  // The state is tested again because an earlier touch in the same pass may already have moved the
  // match on.
  if (!c || !indicator || c->currentState != INGAME_STATES::SET_BALL_CURSOR) return;
  indicator->ballLenghtType = indicator->GetBallLengthType();
  c->setCurrentInGameStateTo(INGAME_STATES::SET_BOWLING_SPEED);
}
