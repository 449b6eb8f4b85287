#pragma once
// BallScript: the ball's flight, bounce and contacts. Its physics step runs before the
// striker's. The in-match state machine resets it at every pitch view while it waits in the
// bowler's hand, and stops it when a batsman leaves the field.
#include "match/InGameStates.h"
#include "platform/World.h"

namespace crease {
class GameObject;
class Transform;
}  // namespace crease

class BallScript : public crease::Component {
 public:
  static BallScript* SharedInstance() { return crease::SharedInstance<BallScript>::get(); }

  // How the ball is moving: in the bowler's hand, flying at the target, or free after it.
  enum class Mode { WAITING, AIMED, FREE };

  void Awake() override;

  crease::Transform* getBallTransform();
  // Back at the release point, hidden, still, waiting for the next delivery.
  void resetBallVariables();
  void setRendererON();
  void setRendererOff();
  // Velocity 0, unless the body is kinematic.
  void setBallVelocitToZero();
  // After `sec` seconds of game time, the match goes to `state` (the ball's own timed change).
  void setInGameState(float sec, INGAME_STATES state);
  bool isWaiting() const { return mode == Mode::WAITING; }

  Mode mode = Mode::WAITING;
  bool isWideBall = false;
  bool isBallInFielderHand = false;
  bool isFielderWaitingForBall = false;
  bool isBallThrownAtWeeketKeeper = false;
  crease::Ref<crease::GameObject> shadow;
};
