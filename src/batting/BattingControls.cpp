// The batting GUI of the striker (side-step arrows, button mode's stroke buttons) and the
// swipe trail.
#include "batting/BattingControls.h"

#include <algorithm>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "frontend/GameManager.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelInstance.h"

using namespace crease;

// Only the limit on the held side is tested, so a striker who has overshot can still come back: at
// 5.2 a held right arrow leaves him there, while a held left arrow with a step of 0.3 takes him to
// 4.9.
float sideStep(float x, int held, float step) {
  if (held < 0 && x > -kSideStepLimit) return x - step;
  if (held > 0 && x < kSideStepLimit) return x + step;
  return x;
}

void BatsmanScript::BatsManOnGUI() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (!c) return;
  if (isBattingPos) {
    int held = 0;
    if (ui::RepeatButton(kLeftArrow.x, kLeftArrow.y, kLeftArrow.width, kLeftArrow.height, ZT_BTN_INGAME_LEFT_ARROW_NORMAL,
                         ZT_BTN_INGAME_LEFT_ARROW_ACTIVE))
      held = -1;
    // Asked second, so right wins when both arrows report held.
    if (ui::RepeatButton(kRightArrow.x, kRightArrow.y, kRightArrow.width, kRightArrow.height,
                         ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, ZT_BTN_INGAME_RIGHT_ARROW_ACTIVE))
      held = 1;
    if (held) {
      vec3 p = transform().position();
      p.x = sideStep(p.x, held, sideStepsspeed);
      transform().setPosition(p);
    }
  }
  // Must come before the return below, so a grade still shows once the stroke buttons no longer
  // apply.
  if (c->record().isPlayerBatting) showTiming();
  if (!c->record().isPlayerBatting || !buttonMode() || !strokeButtonsApply(c->currentState) || !isShotButtonVisible)
    return;
  const bool right = batsManType == BATSMAN_TYPE::RH_BATSMAN;
  for (const StrokeButton& b : kStrokeButtons) {
    // The hot area is the larger target; the picture inside it takes a touch's tap too.
    const bool hot = ui::Button(b.hot.x, b.hot.y, b.hot.width, b.hot.height, std::string(), GUIStyle::none());
    // Both calls finish before their results are combined; joined in one || expression, a tap on
    // the hot area would skip the picture's call for that pass.
    const bool image = ui::Button(b.image.x, b.image.y, b.image.width, b.image.height, b.normal, b.active, true);
    if (hot || image) ArcadeModeControls(right ? b.rightHanded : b.leftHanded);
  }
}

// The grade of his last stroke, a moment after he played it, and what the bat made of it: so
// a player learns when to play.
void BatsmanScript::showTiming() {
  // timeContact and watchForMiss set this deadline 1.6 s ahead when they grade a stroke.
  if (engine().time.time() >= gradeShownUntil_) return;
  const BallScript* ball = BallScript::SharedInstance();
  if (!ball || ball->shotAccuracyLabel.empty()) return;
  const int steps = timingSteps(ball->shotAccuracyType);
  static constexpr vec4 kColours[] = {{0.45f, 1, 0.45f, 1}, {1, 1, 1, 1}, {1, 0.75f, 0.3f, 1}, {1, 0.4f, 0.35f, 1}};
  // A clean contact adds nothing, so the grade's label stands alone.
  const char* how = timing.contact == TimedContact::EDGED   ? " - EDGED"
                    : timing.contact == TimedContact::SKIED  ? " - SKIED"
                    : timing.contact == TimedContact::MISSED ? " - MISSED"
                                                             : "";
  ui::DrawTexture(355, 88, 250, 44, ZT_TEX_TRANSPERANCY);
  ui::Label(355, 88, 250, 44, ball->shotAccuracyLabel + how, 26, kColours[std::clamp(steps, 0, 3)], TextAnchor::MiddleCenter);
}

// Stops the timing marker and marks the stroke as the player's own before the state changes, so
// whatever setCurrentStateTo runs already finds both set. The computer's strokes go to
// setCurrentStateTo without passing here.
void BatsmanScript::ArcadeModeControls(BATSMAN_STATES state) {
  if (BallScript* ball = BallScript::SharedInstance()) ball->moveAccuracyBall = false;
  handStroke_ = true;
  setCurrentStateTo(state);
}

// ---- The swipe trail

GameObject* SwipeTrail::makeTrail() {
  World& w = world();
  static constexpr const char* kTemplate = "SwipeTrail";
  // The model is registered on first use only. If that fails the caller keeps no streak, and the
  // next swipe tries again.
  if (!w.hasTemplate(kTemplate) && !registerModelTemplate(w, engine().resources, kTemplate, swipeParticle)) return nullptr;
  return w.instantiate(kTemplate);
}

// While a streak still exists, a new call changes only the flag: the new start and end are ignored
// and the old streak keeps its course.
void SwipeTrail::setSwipeTrailEffect(vec2 StartPos, vec2 EndPos, bool showFlag) {
  if (!swipeMovingObject) {
    if (!TrailCamera) TrailCamera = world().findWithTag("MainCamera", true);
    GameObject* camObject = TrailCamera.get();
    Camera* cam = camObject ? camObject->getComponent<Camera>() : nullptr;
    GameObject* trail = cam ? makeTrail() : nullptr;
    if (trail) {
      // A few units in front of the camera, so the streak reads over the picture, not in it.
      constexpr float kDepth = 6.0f;
      trail->transform().setPosition(cam->screenToWorldPoint({StartPos.x, StartPos.y, kDepth}));
      endPos = cam->screenToWorldPoint({EndPos.x, EndPos.y, kDepth});
      swipeMovingObject = trail;
      ++trailsMade;
    }
  }
  showTrailEffect = showFlag;
}

void SwipeTrail::Update() {
  GameObject* o = swipeMovingObject.get();
  if (!showTrailEffect || !o) return;
  const vec3 p = o->transform().position();
  // At 0.02 s a frame, a tenth of the remaining way is covered, so 10 units become 9. The clamp
  // makes a frame of 0.2 s or longer land on the end instead of overshooting it.
  const float f = std::clamp(5.0f * engine().time.deltaTime(), 0.0f, 1.0f);
  o->transform().setPosition(p + (endPos - p) * f);
  // Each step is a fraction of what remains, so the streak only creeps up on its end and needs
  // this cut-off: from 10 units at 0.02 s a frame it takes 21 frames.
  if (glm::length(endPos - o->transform().position()) > 1.2f) return;
  // Cleared at once, so the next frame doesn't schedule a second removal.
  showTrailEffect = false;
  Ref<GameObject> gone = o;
  engine().scheduler.after(ownerId(), 0.3, [this, gone] {
    if (GameObject* t = gone.get()) world().destroy(*t);
    // Cleared only if it still refers to this streak, so a newer one isn't dropped. Once empty, it
    // lets setSwipeTrailEffect make the next.
    if (swipeMovingObject == gone) swipeMovingObject = Ref<GameObject>();
  });
}
