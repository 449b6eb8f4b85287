// BallIndicatorScript: the delivery set-up. Before every ball it holds the three choices of
// the bowling side (where the ball pitches, how fast, which way it turns), makes them in the
// in-match states SET_BALL_CURSOR, SET_BOWLING_SPEED and SET_SPIN_DIR, and draws the speed
// bar, the no-ball mark and the spin arrow on the HUD.
//
// When things happen (all on the GUI pass unless said):
// - Start: the speed span, the bar's size, the cursor (tagged "Ball_Cursor") and the five
//   length markers (the children of "BallLengthTypes", yorker first) are found. The meter's
//   speeds and the bar's length are the scene's values, set by the scene assembly. The bar's
//   pictures are loaded, so its first showing in a delivery costs no load.
// - initCursorPos: on entering SHOW_PITCH, and for the computer in SET_BALL_CURSOR.
// - setBallCursor / setBowlingSpeed / SetSpinDirection: once per pass in their state, from the
//   in-match controller's handlers; each moves the match to the next state when its choice is
//   made. The computer (the player bats, or --autoplay) makes each in a single pass.
// - DisplayIndicator: from the HUD, every pass while it shows.
#pragma once

#include <array>
#include <string_view>

#include "bowling/DeliveryChoice.h"
#include "bowling/DeliveryRules.h"
#include "platform/ActorStateMachine.h"
#include "platform/imgui/GuiTypes.h"
#include "platform/World.h"

namespace crease {
class GameObject;
}

class BallIndicatorScript : public crease::Component {
 public:
  static BallIndicatorScript* SharedInstance() { return crease::SharedInstance<BallIndicatorScript>::get(); }

  void Start() override;

  void initCursorPos();
  void setBallCursor();
  // The index of the length marker nearest the cursor; -1 with no marker.
  int GetBallLengthType() const;
  void setBowlingSpeed();
  int GetBowlingspeed() const;
  void SetSpinDirection();
  int getSpinDirection() const { return ballSpinDirection; }
  void DisplayIndicator();
  // The speed bar's slot in the indicator's frame (123 x 205): its top and its height. A
  // level longer than the slot would run past the frame's foot and show empty above the needle.
  static constexpr float kLevelTop = 25.75f, kLevelSlot = 170;
  // The part of the level that shows at needle v, in the frame: its lower (1 - v).
  crease::Rect levelShown(float v) const;
  // The choices as they stand, for the delivery `bowler` is letting go.
  DeliveryChoice choice(BOWLER_TYPE bowler) const;

  // The player's choices are made by the computer's rule too (--autoplay): class-wide.
  static bool computerChoosesForPlayer();
  // --autoplay-bowl-plan: the length (a BALL_LENGTH_TYPES value) the autoplay bowls every
  // ball of the player's at, on middle stump; -1 for the computer's own mix.
  static inline int autoplayBowlPlan = -1;

  int indicatorLength = 1;
  float indicatorCurrentValue = 0;
  int bowlingMaxSpeed = 150;
  int bowlingMinSpeed = 110;
  float indicatorSpeed = 0.5f;
  int bowlingSpeedConstant = 40;
  int ballSpinDirection = 0;
  std::array<crease::Ref<crease::GameObject>, 5> BallLengthTypes;
  crease::Ref<crease::GameObject> BallCursorTrans;
  int ballLenghtType = 0;
  crease::vec2 pos{0, 304};
  crease::vec2 size{40, 1};
  bool isNoBall = false;
  float maxValue = 0;

 private:
  bool computerChooses() const;
  crease::DumpSection dump_;
  void confirmTarget();
};
