#include "batting/SwipeControl.h"

#include <cmath>

#include "batting/BattingControls.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

using namespace crease;

namespace {

float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

float swipeAngle(vec2 d) { return wrap360(std::atan2(d.y, d.x) * kRad2Deg); }

BATSMAN_STATES strokeForSwipeAngle(float a, BATSMAN_TYPE hand) {
  a = wrap360(a);
  int index;
  if (hand == BATSMAN_TYPE::RH_BATSMAN) {
    index = int(a / 32.0f);
  } else {
    // The left-hander's sectors are the right-hander's turned half a circle and run the other
    // way: trunc(10 - a' / 32) with a' = a + 180.
    // a' lies in (0, 360]: a swipe at exactly 180 is a' = 360, the end of the [172, 180] gap.
    float turned = wrap360(a + 180.0f);
    if (turned == 0.0f) turned = 360.0f;
    index = int(std::trunc(10.0f - turned / 32.0f));
  }
  // Past the eleven strokes (the right-hander's [352, 360), the left-hander's [172, 180]):
  // no stroke, he keeps his stance.
  if (index < 0 || index > int(BATSMAN_STATES::PULL)) return BATSMAN_STATES::IDLE_TAP;
  return BATSMAN_STATES(index);
}

float sectorBaseAngle(BATSMAN_STATES stroke) {
  switch (stroke) {
    case BATSMAN_STATES::BYE_AREA:
    case BATSMAN_STATES::LEG_GLANCE_BOUNCE: return 32;
    case BATSMAN_STATES::HOOK_BOUNCE: return 0;
    case BATSMAN_STATES::PULL_BOUNCE: return 320;
    case BATSMAN_STATES::SQUARE_CUT_BOUNCE: return 128;
    case BATSMAN_STATES::LATE_CUT_BOUNCE: return 96;
    default: return float(int(stroke) * 32);
  }
}

SwipeControl::SwipeControl(bool multiTouch) {
  SetMultiTouchSupport(multiTouch);
  swipeDeadZone = 10;
  touchStartPos = touchEndPos = vec2(0);
  shotAngleConstant = 32;
  SwipeIndicator = World::current().find("Swipe_Direction_Indicator", true);
}

void SwipeControl::SetMultiTouchSupport(bool on) { engine().input.setMultiTouchEnabled(on); }
bool SwipeControl::GetMultiTouchSupport() { return engine().input.multiTouchEnabled(); }

BATSMAN_STATES SwipeControl::GetSwipe(const SwipeContext& ctx) {
  if (ui::touchesHeld()) return GetSwipe(std::span<const Touch>(), ctx);  // an advert's touches
  const std::vector<Touch>& t = engine().input.touches();
  return GetSwipe(std::span<const Touch>(t.data(), t.size()), ctx);
}

BATSMAN_STATES SwipeControl::GetSwipe(std::span<const Touch> touches, const SwipeContext& ctx) {
  touch = touches;
  trailAsked_ = false;
  if (touches.size() != 1) return BATSMAN_STATES::NONE;  // one finger only
  const Touch& t = touches[0];
  if (t.phase == TouchPhase::Began) touchStartPos = t.position;
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return GetSwipeType(t, ctx);
  return BATSMAN_STATES::NONE;
}

bool SwipeControl::endsAsTap(std::span<const Touch> touches) const {
  if (touches.size() != 1) return false;
  const Touch& t = touches[0];
  if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return false;
  return glm::length(t.position - touchStartPos) <= swipeDeadZone;
}

BATSMAN_STATES SwipeControl::GetSwipeType(const Touch& t, const SwipeContext& ctx) {
  touchEndPos = t.position;
  vec2 d = touchEndPos - touchStartPos;
  if (ctx.playerBats && glm::length(d) <= swipeDeadZone) {
    // A tap: played towards the tapped point as seen from the centre of the screen. In button
    // mode the short move stands.
    touchStartPos = vec2(float(int(ctx.screen.x) / 2), float(int(ctx.screen.y) / 2));
    if (!ctx.buttonMode) d = touchEndPos - touchStartPos;
  } else {
    trailAsked_ = true;
    if (SwipeTrail* trail = SwipeTrail::SharedInstance()) trail->setSwipeTrailEffect(touchStartPos, touchEndPos, true);
  }
  const float a = swipeAngle(d);
  heading_ = wrap360(70.0f - a);
  pitch_ = 0;
  turnIndicator();
  // The loft of the class the previous stroke left; this stroke stores its own once entered.
  if (ctx.lofted) setLaftPower();
  return strokeForSwipeAngle(a, ctx.hand);
}

void SwipeControl::setSwipeDirection(BATSMAN_STATES stroke, BATSMAN_TYPE hand) {
  const float b = sectorBaseAngle(stroke);
  float r = engine().random.range(b, b + float(shotAngleConstant));
  if (r < 0) r += 360;
  heading_ = wrap360(hand == BATSMAN_TYPE::RH_BATSMAN ? 70.0f - r : r + 270.0f);
  pitch_ = 0;
  turnIndicator();
}

void SwipeControl::setLaftPower() {
  const LoftRange range = loftRange(laftPower);
  setLaftAngle(range.Min, range.Max);
}

void SwipeControl::setLaftAngle(float Min, float Max) {
  pitch_ = engine().random.range(Min, Max);
  turnIndicator();
}

void SwipeControl::turnIndicator() {
  if (GameObject* o = SwipeIndicator.get()) o->transform().setEulerAngles({pitch_, heading_, 0});
}

vec3 SwipeControl::getSwipeDirection() const {
  return glm::normalize(fromEuler({pitch_, heading_, 0}) * vec3(0, 0, 1));
}
