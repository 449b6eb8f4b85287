#pragma once
// The batting GUI: the side-step arrows and button mode's six stroke buttons (drawn by
// BatsmanScript::BatsManOnGUI, defined in BattingControls.cpp), and the swipe trail.
#include <array>

#include "batting/BatsmanStates.h"
#include "rules/InGameStates.h"
#include "gui/ImageType.h"
#include "rules/BatsmanType.h"
#include "platform/Math.h"
#include "platform/imgui/GuiTypes.h"
#include "platform/World.h"

// One stroke button: its invisible hot area, the small picture inside it (virtual units, the
// layout's y less tempX) and the stroke it plays for each hand.
struct StrokeButton {
  crease::Rect hot, image;
  IMAGE_TYPE normal, active;
  BATSMAN_STATES rightHanded, leftHanded;
};

// clang-format off
inline constexpr std::array<StrokeButton, 6> kStrokeButtons = {{
    {{225, 125, 120, 110}, {239, 155, 59, 58}, BTN_LFT_TOP_NORMAL, BTN_LFT_TOP_ACTIVE, BATSMAN_STATES::LATE_CUT,   BATSMAN_STATES::LEG_GLANCE},
    {{160, 252, 120, 110}, {190, 278, 59, 58}, BTN_LFT_MID_NORMAL, BTN_LFT_MID_ACTIVE, BATSMAN_STATES::OFF_DRIVE,  BATSMAN_STATES::PULL},
    {{230, 380, 120, 110}, {249, 400, 59, 58}, BTN_LFT_BTM_NORMAL, BTN_LFT_BTM_ACTIVE, BATSMAN_STATES::OFF_DRIVE,  BATSMAN_STATES::BIG_SHOT},
    {{600, 125, 120, 110}, {630, 155, 59, 58}, BTN_RH_TOP_NORMAL,  BTN_RH_TOP_ACTIVE,  BATSMAN_STATES::LEG_GLANCE, BATSMAN_STATES::LATE_CUT},
    {{650, 252, 120, 110}, {679, 278, 59, 58}, BTN_RH_MID_NORMAL,  BTN_RH_MID_ACTIVE,  BATSMAN_STATES::PULL,       BATSMAN_STATES::OFF_DRIVE},
    {{580, 380, 120, 110}, {620, 400, 59, 58}, BTN_RH_BTM_NORMAL,  BTN_RH_BTM_ACTIVE,  BATSMAN_STATES::BIG_SHOT,   BATSMAN_STATES::OFF_DRIVE},
}};
// clang-format on

// The stroke buttons apply from the bowler's run-up until the ball is played: before it (the
// pitch view, the delivery's set-up) a stroke would be a swing at nothing.
constexpr bool strokeButtonsApply(INGAME_STATES s) {
  return s == INGAME_STATES::START_BOWLING || s == INGAME_STATES::READY_TO_PLAY;
}

// The side-step arrows: held, each GUI pass moves the striker 0.3 across, until his x has
// passed -5 or 5 (a step that starts at 4.9 ends at 5.2).
inline constexpr crease::Rect kLeftArrow{110, 265, 53, 61};
inline constexpr crease::Rect kRightArrow{775, 265, 53, 61};
inline constexpr float kSideStepLimit = 5.0f;
// One pass of the arrows on x: -1 left held, +1 right held, 0 neither.
float sideStep(float x, int held, float step);

// SwipeTrail: a streak that runs along a swipe, placed in front of the trail camera (the
// main camera). Each frame while shown it moves towards the swipe's end by clamp(5 x frame
// time, 0, 1) of the remaining way; within 1.2 units it stops and goes 0.3 s later, and the
// next swipe makes a new one.
class SwipeTrail : public crease::Component {
 public:
  static SwipeTrail* SharedInstance() { return crease::SharedInstance<SwipeTrail>::get(); }
  // Start and end in screen pixels, origin bottom left.
  void setSwipeTrailEffect(crease::vec2 StartPos, crease::vec2 EndPos, bool showFlag);
  void Update() override;

  bool showTrailEffect = false;
  crease::vec3 endPos{0};
  crease::Ref<crease::GameObject> TrailCamera;
  const char* swipeParticle = "Prefabs/Props/SwipeTrail";  // the trail's model
  crease::Ref<crease::GameObject> swipeMovingObject;
  int trailsMade = 0;  // for the dump and the tests

 private:
  crease::GameObject* makeTrail();
};
