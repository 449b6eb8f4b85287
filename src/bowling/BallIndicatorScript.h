#pragma once
// BallIndicatorScript: the delivery set-up. Before every delivery it holds the three choices
// (target cursor and its length class, speed meter and the no-ball it risks, spin), runs the
// in-match states that make them (SET_BALL_CURSOR, SET_BOWLING_SPEED, SET_SPIN_DIR: each
// moves the match on when its choice is made) and draws the indicator on the HUD. The
// computer makes the choices at once when the player bats; the player by taps when bowling.
#include <array>
#include <string_view>

#include "core/EnumName.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace crease {
class GameObject;
}

#define CREASE_BALL_LENGTH_TYPES(X) \
  X(YORKER, 0) \
  X(FULL_PITCHED, 1) \
  X(GOOD_LENGTH, 2) \
  X(SHORT_PITCHED, 3) \
  X(BOUNCER, 4)

CREASE_ENUM_CLASS(BALL_LENGTH_TYPES, CREASE_BALL_LENGTH_TYPES);
static_assert(enumCount<BALL_LENGTH_TYPES> == 5);

inline constexpr auto kBallLengthTypeNames = enumNames<BALL_LENGTH_TYPES, 5>();

constexpr std::string_view ballLengthTypeName(BALL_LENGTH_TYPES t) { return enumName(t); }

class BallIndicatorScript : public crease::Component {
 public:
  static BallIndicatorScript* SharedInstance() { return crease::SharedInstance<BallIndicatorScript>::get(); }

  void Awake() override;
  // The meter's span from the scene's values (set by the scene before the first frame).
  void Start() override;

  // The computer's length and the cursor's place; on entering the pitch view.
  void initCursorPos();
  // One GUI pass of each choice; each moves the match on when its choice is made.
  void setBallCursor();
  void setBowlingSpeed();
  void SetSpinDirection();
  // The speed bar, no-ball line and spin arrow, on the HUD.
  void DisplayIndicator();
  // The length marker nearest the cursor.
  int GetBallLengthType() const;
  int GetBowlingspeed() const;
  int getSpinDirection() const { return ballSpinDirection; }

  int indicatorLength = 1;
  float indicatorCurrentValue = 0;
  int bowlingMaxSpeed = 150;
  int bowlingMinSpeed = 110;
  float indicatorSpeed = 0.5f;
  int bowlingSpeedConstant = 40;
  int ballSpinDirection = 0;
  int ballLenghtType = 0;
  crease::vec2 pos{0, 304};
  crease::vec2 size{40, 1};
  bool isNoBall = false;
  float maxValue = 0;
  crease::Ref<crease::GameObject> BallCursorTrans;
  std::array<crease::Ref<crease::GameObject>, 5> BallLengthTypes;
};
