#pragma once
// WicketKeeper: the keeper behind the batsman's stumps. One row per WICKET_KEEPER_STATES
// value; Update runs the current handler while the front end shows the match.
//
// When things happen:
// - StartWicketKeeper (the restart of the players, before every delivery): IDLE at his side
//   for the striker's hand; the match then sets GET_READY.
// - setWicketKeeperState (the ball: it reached his body or catching volume, it was judged
//   wide, a throw arrived at the gloves): the arrival is read (a ray along the ball's heading
//   against the zones on layer 9, else its sideways offset) into a catch, a dive, the high
//   take (a shoulder-height no-ball) or, for a throw, a take at the stumps or a stumping.
// - Update: the state's handler. After a gathered ball the delivery ends 0.4 s later (the
//   ball's timed state change); a dive or a stumping gives the umpire his decision itself.
//
// The arrival rules on plain values are free functions below.
#include <string>
#include <string_view>

#include "bowling/WicketKeeperStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace crease {
class Animation;
class AnimationState;
}  // namespace crease

class BallScript;

namespace keeping {

inline constexpr float kRunSpeed = 42;          // to the stumps, units per second
inline constexpr uint32_t kZoneLayers = 1u << 9;  // the arrival zones
inline constexpr float kRayLength = 400;
inline constexpr float kJumpHeight = 13;        // this high above him: the high take
inline constexpr float kDiveOffset = 12;        // beyond this to one side: a dive
inline constexpr float kCatchFollowEnd = 0.996f;
inline constexpr float kCatchDone = 0.8f;
inline constexpr float kReturnAfterTake = 0.4f;  // seconds from a gathered ball to the delivery's end
// How far to either side a dive gathers a ball passing him (units; about 2.4 m full stretch).
inline constexpr float kDiveReach = 7;

// The state the arrival zone of this name gives, given the ball's side (x > 0 to his right)
// and the wide call; IDLE for a name that is no zone (the keeper then stays as he is).
WICKET_KEEPER_STATES zoneState(std::string_view zone, float relativeX, bool wide);
// With no zone hit: the sideways offset decides.
WICKET_KEEPER_STATES offsetState(float relativeX, bool wide);
// The stumps' break for a draw r in 0..99 and the side the throw came in on.
int stumpingClip(bool stumpRightSide, int r);

}  // namespace keeping

class WicketKeeper : public crease::Component {
 public:
  static WicketKeeper* SharedInstance() { return crease::SharedInstance<WicketKeeper>::get(); }
  using Machine = crease::ActorStateMachine<WicketKeeper, WICKET_KEEPER_STATES, 13>;

  WicketKeeper();
  void Awake() override;
  void Update() override;

  // Before every delivery: IDLE at his side for the striker's hand.
  void StartWicketKeeper();
  // LeftSidePosition for a left-handed striker, else RightSidePosition; IdlePosition's facing.
  void spawnKeeper();
  void setCurrentStateTo(WICKET_KEEPER_STATES state);
  // The ball reached his body or catching volume, was judged wide, or a throw arrived.
  void setWicketKeeperState();
  void stumping();
  void pickAndThrowBall();

  WICKET_KEEPER_STATES currentState = WICKET_KEEPER_STATES::IDLE;
  float animationSpeed = 1;
  float idleAnimationSpeed = 1, stumpingAnimationSpeed = 1, catchAnimationSpeed = 1, RunAnimationSpeed = 1;
  bool isUmpireDecisionSet = false;
  bool isPlayingDive = false;  // a dive ends the delivery itself
  bool ballIsInView = false;
  crease::vec3 relativePosition{0};
  crease::Ref<crease::GameObject> fielder;  // the thrower of the ball coming in
  bool stumpRightSide = false;
  bool runFlag = true;
  float RunSpeeed = keeping::kRunSpeed;
  uint32_t layerMask = keeping::kZoneLayers;
  crease::vec3 startPoint{0};
  float dist = 0;
  bool showStumpAnimation = false;
  bool isOut = false;
  bool autoStart = true;  // his idle plays by itself (off during the walk-in)
  crease::Ref<crease::GameObject> IdlePosition, RightSidePosition, LeftSidePosition, RH_StumpingPosition,
      LH_StumpingPosition, StumpPosition, BallPosition;
  // The zone the last arrival ray met ("" for none), for the dump and the tests.
  std::string lastZone;

  Machine machine;

  // State handlers (the rows name them).
  void idle();
  void catchBall();
  void dive();
  void getReady();
  void appeal();
  void runTowardsStump();
  void catchJump();

  // State entries and the clip's speed they leave (the rows name them).
  void enterIdle();
  void enterCatch();
  void enterDive();
  void enterStumpRight();
  void enterStumpLeft();
  void enterPickAndThrow();
  void enterReady();
  void enterAppeal();
  void enterRunToStumps();
  float entrySpeed() const;

 private:
  void findScene();
  void enterStumping(crease::GameObject* mark);
  crease::AnimationState* clipState() const;
  float clipTime() const;
  bool clipDone() const;
  void face(crease::vec3 target);
  void refreshRelative();
  crease::vec3 stumpGround() const;
  void standAtStumps();
  void slide(float rate);
  void gather(BallScript& b);
  void showGloveBall(bool on);
  void readDelivery(BallScript& b);
  void addDump();

  crease::Animation* animation_ = nullptr;
  crease::Ref<crease::Component> gloveRenderer_;
  bool stumpDone_ = false;  // the wicket is broken and the decision given: he holds his pose
  bool stumpAfterWicket_ = false;  // the wicket broken after one had fallen: no appeal
  crease::DumpSection dump_;
};
