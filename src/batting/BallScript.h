// BallScript: the match's one ball. It carries a delivery from the bowler's release to its
// end: flies straight at the target cursor, bounces off the pitch by the length, speed and
// spin chosen for the delivery, keeps its shadow and the timing marker under it, and tells the
// match, the umpire, the keeper, the fielders, the camera and the effects what it met.
//
// When things happen:
// - FixedUpdate (each 0.02 s physics step, before the striker's): the phase's handler (aimed
//   flight, the bounce, free flight), the throw to the keeper, the hand-over to the fielders
//   and the shadow.
// - OnCollisionEnter / OnTriggerEnter / OnTriggerExit: after the physics step, by the other
//   object's tag (BallContacts.cpp). No trigger acts once the batsman is out.
// - releaseAt: the bowler's release at the delivery stride. resetBallVariables: the pitch view.
// - Timed continuations (the keeper's signal, the fielding hand-over, the computer's run
//   delay, the boundary checks) are owned by this component and die with it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bowling/DeliveryChoice.h"
#include "platform/EnumName.h"
#include "rules/InGameStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

namespace crease {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace crease

// SHOT_ACCURACY: the timing grade of a stroke, earliest first; NONE while ungraded.
#define CREASE_SHOT_ACCURACIES(X) \
  X(VERY_EARLY, 0) \
  X(EARLY,      1) \
  X(GOOD_LEFT,  2) \
  X(PERFECT,    3) \
  X(GOOD_RIGHT, 4) \
  X(LATE,       5) \
  X(VERY_LATE,  6) \
  X(NONE,       7)
CREASE_ENUM_CLASS(SHOT_ACCURACY, CREASE_SHOT_ACCURACIES);
static_assert(enumCount<SHOT_ACCURACY> == 8, "seven grades and none");

// The delivery phase, as the ball's machine states; useTranslate is its number.
#define CREASE_BALL_PHASES(X) \
  X(FREE_FLIGHT,  0)  /* useTranslate -1: the physics alone moves the ball */ \
  X(BOUNCE,       1)  /* useTranslate 0: the first contact; the next step bounces it */ \
  X(AIMED_FLIGHT, 2)  /* useTranslate 1: straight at the target by displacement */
CREASE_ENUM_CLASS(BALL_PHASE, CREASE_BALL_PHASES);
static_assert(enumCount<BALL_PHASE> == 3, "three phases");
inline constexpr auto kBallPhaseNames = enumNames<BALL_PHASE, 3>();

class BallScript : public crease::Component {
 public:
  static BallScript* SharedInstance() { return crease::SharedInstance<BallScript>::get(); }
  using Machine = crease::ActorStateMachine<BallScript, BALL_PHASE, 3>;

  BallScript();
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const crease::Collision& collision) override;
  void OnTriggerEnter(crease::GameObject& other) override;
  void OnTriggerExit(crease::GameObject& other) override;

  crease::Transform* getBallTransform();
  void resetBallVariables();
  void setRendererON();
  void setRendererOff();
  // The ball is drawn (its renderers are on).
  bool rendererOn() const;
  void setBallVelocitToZero();
  void setBallAtWKeeper();
  void setNearLobTrajectoryVariables(float Speed, float TrajectoryHeight);
  void LobTrajectory(crease::Transform& objectTrans, crease::Transform& target);
  void setShotAccuracyType();
  // The timing marker put at `z` along the pitch (within the marker's run) and the stroke
  // graded by it.
  void gradeTimingAt(float z);
  // Where the PERFECT timing mark lies along the pitch (24 without the marks).
  float perfectTimingZ() const;
  void setInGameState(float sec, INGAME_STATES state);
  // The ball is dead and the delivery's end is on its way (setInGameState pending): a player's
  // tap brings it now, with the same checks as when it falls due.
  // Or the ball is settled (ballSettled) while its watch is on.
  bool deliveryEndPending() const;
  void endDeliveryNow();
  // Dead for the cricket: thrown in by a fielder (on its way in or in the keeper's gloves from
  // the throw), both batsmen in their ground, no run on, nobody out, nothing called. The delivery ends then, whatever the throw still does; while a batsman is out of
  // his ground the ball stays live until the throw lands.
  bool ballSettled() const;
  void ActivateBowlerAsFielder();
  void AIRunDelay();
  void OnBatHit();
  void setShortPercentForNormalMode();

  // The bowler's release: at `position`, dynamic, flying at the target, shown, the pitch
  // collider on. The choices of the delivery are kept in `bowled` until the next release.
  void releaseAt(crease::vec3 position, const DeliveryChoice& choice);

  int useTranslate() const;
  bool isWaiting() const { return useTranslate() == -1; }
  BALL_PHASE phase() const { return machine.current(); }
  crease::Rigidbody* body() const { return body_; }

  crease::Ref<crease::GameObject> BallCursor, target;
  int bowlingSpeed = 0;
  bool isInAccuracyZone = false;
  bool isBallGrounded = false;
  crease::Ref<crease::GameObject> ballShadow, Accuracy_Ball, PitchCollider, FireBallHitPoint;
  crease::Ref<crease::GameObject> WicketKeeperGlovesPosition;
  std::vector<crease::Ref<crease::GameObject>> shotAccuracyTypes;
  bool moveAccuracyBall = false;
  crease::vec3 shadowPosition{0};
  bool isWideBall = false;
  bool isActivateBowlerAsFielder = false;
  SHOT_ACCURACY shotAccuracyType = SHOT_ACCURACY::NONE;
  std::string shotAccuracyLabel;
  float speed = 1, tempSpeed = 1;
  float trajectoryHeight = 10;
  crease::vec3 startPos{0};
  float lerpPos = 0;
  float shotPowerPercent = 0;
  bool isBallAtWicketKeeper = false;
  bool isBallThrownAtWeeketKeeper = false;
  bool throwBallOnStump = false;
  bool ishitToStump = false;
  bool isBallInFielderHand = false;
  bool isFielderWaitingForBall = false;
  bool isHitToBat = false, isHitToBody = false, isHitToBoundaryLine = false;
  bool isUsedBatPos = false;

  // What the delivery did, for the state dump and the tests.
  struct Record {
    bool pitched = false;
    crease::vec3 pitchPoint{0};
    crease::vec3 target{0};
  } delivery;
  DeliveryChoice bowled;  // what the bowler chose for the delivery under way

  Machine machine;

 private:
  friend struct BallRows;
  void aimedFlight();
  void bounce();
  void freeFlight() {}
  void afterPhase();
  void updateShadow();
  void findScene();
  void showCursorMarker(bool on);
  void addDump();
  // Contacts (BallContacts.cpp).
  void firstContact();
  void batContact();
  void bodyContact();
  void stumpsContact();
  void wideLine();
  void boundaryRope();
  crease::Repeat waitForBallToGround_Four();
  crease::Repeat waitForBallToGround_Six();
  void boundarySignal(bool six);
  bool endDelivery(INGAME_STATES state);
  bool caughtBehind();
  INGAME_STATES pendingEnd_ = INGAME_STATES::BOWLER_RETURN_BACK;
  bool lyingUnfielded() const;
  void watchRest();
  void watchSettled();
  void endSettled();
  void checkRopeCrossed();
  bool inBatVolume_ = false;  // inside an enabled stroke collider, not yet met

  crease::Rigidbody* body_ = nullptr;
  std::vector<std::optional<crease::vec3>> accuracyPoints_;
  crease::Collider* collider_ = nullptr;
  float radius_ = 0.2f;
  bool pastAim_ = false;  // the aimed flight has passed its target: it holds its line
  bool restWatched_ = false;  // this delivery's ball has come to rest unfielded
  bool settleWatched_ = false;  // this delivery's ball has been settled in a fielder's hands
  // From the ball settled to the pitch view: the throw seen on its way.
  static constexpr double kSettledBeat = 0.4;
  float ropeRadius_ = 0;  // the rope's volumes from the centre of the pitch; 0 when the scene has none
  static constexpr float kRestSpeed = 0.3f;  // units a second: a ball this slow lies still
  static constexpr double kRunCallDelay = 0.5;  // seconds from the ball past the inner ring to a safe run
  std::vector<crease::Ref<crease::Component>> renderers_, shadowRenderers_;
  crease::Ref<crease::GameObject> batContactPoint_;
  crease::DumpSection dump_;
};
