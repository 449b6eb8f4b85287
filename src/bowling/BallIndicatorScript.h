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

enum class BALL_LENGTH_TYPES : int {
  YORKER = 0,
  FULL_PITCHED = 1,
  GOOD_LENGTH = 2,
  SHORT_PITCHED = 3,
  BOUNCER = 4,
};

inline constexpr std::array<std::string_view, 5> kBallLengthTypeNames = {
    "YORKER", "FULL_PITCHED", "GOOD_LENGTH", "SHORT_PITCHED", "BOUNCER",
};

constexpr std::string_view ballLengthTypeName(BALL_LENGTH_TYPES t) { return enumName(kBallLengthTypeNames, t); }

class BallIndicatorScript : public crease::Component {
 public:
  static BallIndicatorScript* SharedInstance() { return crease::SharedInstance<BallIndicatorScript>::get(); }

  void Awake() override;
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
