#pragma once
// SwipeControl: the batsman's swipe reader, a plain object he owns. It turns one finger's
// swipe into a stroke and turns the stroke-direction indicator ("Swipe_Direction_Indicator")
// so that its forward vector is where the stroke sends the ball, lofted by the class the
// previous stroke left in laftPower.
//
// Angles: a swipe's angle a is atan2 of the swipe in screen pixels (origin bottom left), in
// [0, 360): 0 to the right, 90 up the screen. The indicator's heading is 70 - a; a loft is a
// pitch above 270 (335 is 25 degrees up).
#include <span>

#include "batting/BatsmanStates.h"
#include "platform/EnumName.h"
#include "rules/BatsmanType.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/World.h"

// LAFT_POWER: the loft class of a stroke.
#define CREASE_LAFT_POWERS(X) \
  X(LOW,    0) \
  X(MEDIUM, 1) \
  X(HIGH,   2)
CREASE_ENUM_CLASS(LAFT_POWER, CREASE_LAFT_POWERS);
static_assert(enumCount<LAFT_POWER> == 3, "three loft classes");

// The pitch range of each loft class, in degrees (above 270 is upwards).
struct LoftRange {
  float Min, Max;
};
constexpr LoftRange loftRange(LAFT_POWER p) {
  switch (p) {
    case LAFT_POWER::LOW: return {350, 355};
    case LAFT_POWER::MEDIUM: return {338, 350};
    case LAFT_POWER::HIGH: return {330, 335};
  }
  return {350, 355};
}

// The stroke of a swipe at angle a (degrees, [0, 360)) for each hand. IDLE_TAP (no stroke, the
// batsman keeps his stance) for the right-hander's last partial sector [352, 360) and for a
// left-hander's [172, 180], where his sectors run out of strokes.
BATSMAN_STATES strokeForSwipeAngle(float a, BATSMAN_TYPE hand);
// The swipe angle of a move (x right, y up), in [0, 360).
float swipeAngle(crease::vec2 d);
// The base angle of a stroke's sector, for a stroke direction chosen without a swipe.
float sectorBaseAngle(BATSMAN_STATES stroke);

// What the reader needs to know about the match when it classifies a swipe.
struct SwipeContext {
  bool playerBats = true;
  bool buttonMode = false;
  bool lofted = false;           // the loft button or the spring bat, and no vampire batsman
  BATSMAN_TYPE hand = BATSMAN_TYPE::RH_BATSMAN;
  crease::vec2 screen{960, 640};  // pixels
};

class SwipeControl {
 public:
  // `multiTouch` off: the platform reports at most one touch (the batsman passes off).
  explicit SwipeControl(bool multiTouch);

  // The stroke of the swipe that ended in these touches; NONE while no swipe ended, while
  // two or more fingers are down, or when the platform's touches read nothing. A swipe that
  // ends in the no-stroke sectors answers IDLE_TAP.
  BATSMAN_STATES GetSwipe(std::span<const crease::Touch> touches, const SwipeContext& ctx);
  // The platform's touches of this frame.
  BATSMAN_STATES GetSwipe(const SwipeContext& ctx);
  BATSMAN_STATES GetSwipeType(const crease::Touch& touch, const SwipeContext& ctx);
  // The one touch of these ends this frame no farther than the dead zone from where it began:
  // a tap, not a swipe.
  bool endsAsTap(std::span<const crease::Touch> touches) const;

  // The unit stroke direction: the indicator's forward vector.
  crease::vec3 getSwipeDirection() const;
  // The sector direction of `stroke` (a random heading within its 32 degrees), for the
  // computer and the buttons.
  void setSwipeDirection(BATSMAN_STATES stroke, BATSMAN_TYPE hand);
  // The held class's loft: a random pitch in its range, the heading kept.
  void setLaftPower();
  void setLaftAngle(float Min, float Max);

  static void SetMultiTouchSupport(bool on);
  static bool GetMultiTouchSupport();
  std::span<const crease::Touch> GetTouches() const { return touch; }

  // The indicator's heading and pitch as last set, in degrees.
  float heading() const { return heading_; }
  float pitch() const { return pitch_; }
  // The swipe trail asked for by the last swipe (start and end pixels), when it asked.
  bool trailAsked() const { return trailAsked_; }

  std::span<const crease::Touch> touch;
  crease::vec2 touchStartPos{0}, touchEndPos{0};
  float swipeDeadZone = 10;
  crease::Ref<crease::GameObject> SwipeIndicator;
  int shotAngleConstant = 32;
  LAFT_POWER laftPower = LAFT_POWER::LOW;

 private:
  void turnIndicator();
  float heading_ = 70, pitch_ = 0;
  bool trailAsked_ = false;
};
