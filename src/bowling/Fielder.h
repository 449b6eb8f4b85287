#pragma once
// Fielder: one of the fielders (every object tagged "Fielder_Body"), the bowler's fielding
// twin among them. One row per FIELDER_STATES value; Update runs the current handler while the
// front end shows the match.
//
// When things happen:
// - Start: the scene's marks found; both catch sounds readied (clip and object), so a catch
//   in play loads nothing.
// - StartFielder (the field placement, before every delivery): at IdlePosition, facing the
//   striker, IDLE; the twin hands the field back to the bowler and hides.
// - Update: the state's handler. The nearest fielder (chosen afresh every physics step by the
//   controller's ActivateNearFielder, through chooseNearest) and any fielder the ball comes
//   straight at chase it; a chase ends once activate is taken away.
// - OnTriggerEnter: the ball entering his volume is taken (a catch when it is in the air, a
//   pick-up and throw to the keeper along the ground); the rope sends him back to IDLE.
// - Timed: the appeal's effect, checked every 0.1 s from the appeal's start.
//
// The rules on plain values (the throw by distance, the chase angle, the appeal's answer) are
// free functions below, so the tables can be checked on their own.
#include <memory>
#include <span>
#include <string_view>

#include "bowling/FielderStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/Math.h"
#include "platform/World.h"
#include "rules/UmpireDecision.h"

namespace crease {
class Animation;
class AnimationClip;
class AnimationState;
class AudioClip;
class Collider;
}  // namespace crease

class BallScript;

namespace fielding {

// A ball at or below this speed (units per second) is run at, not intercepted.
inline constexpr float kBallMagnitude = 20;
// Degrees off the ball's line within which a fielder chases without being the nearest.
inline constexpr float kStraightAtAngle = 22;
inline constexpr float kChaseRunSpeed = 50;   // units per second (17 m/s: any quicker, no gap is ever found)
inline constexpr float kChaseClipSpeed = 1.8f; // the run clip's playback speed in a chase
inline constexpr float kWalkSpeed = 9;         // units per second, at the walk clip's own speed
inline constexpr float kReachHeight = 30;     // the ball higher above him than this: no chase
inline constexpr float kWaitHeight = 9;       // at most this high to wait for it at the point
inline constexpr float kWaitDistance = 30;    // the ball within this: pick it up or catch it
// A waiting fielder takes an airborne ball this near (about 2 m): farther, it is past him.
inline constexpr float kCatchDistance = 6.0f;
inline constexpr float kLeaveWaitDistance = 3.5f;
inline constexpr float kPickUpRange = 20;     // a grounded ball in his volume this near is picked up

// One throw: the pick-up limit P and scrub scale S, the speed after the pick-up V and the
// release time R (normalised clip times), the ball's lob, and whether it is the long throw (the
// camera looks at it from where it stands rather than follow it).
struct ThrowRow {
  FIELDER_STATES state;
  float pickUp, scrub, speedAfter, release;
  float lobSpeed, lobHeight;
  bool longThrow;
};
inline constexpr ThrowRow kThrows[] = {
    {FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER, kThrowPickUp, 0.376f, 1.0f, kThrowRelease, 1.0f, 11,
     true},
    {FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, kThrowNearPickUp, 0.426f, 0.8f, kThrowNearRelease, 1.4f, 5,
     false},
    {FIELDER_STATES::UNDER_ARM_THROW, kUnderArmPickUp, 0.345f, 1.0f, kUnderArmRelease, 1.0f, 15,
     false},
};
// The row of a throw state; null for any other state.
const ThrowRow* throwRow(FIELDER_STATES state);

// The throw a fielder picks by his distance to the keeper: 170 and beyond under arm (a lob
// over the infield), 160 to 170 the long overarm throw, nearer the flat near throw.
FIELDER_STATES throwFor(float distanceToKeeper);
// The bowler's twin, taking the ball in his own volume: within 170 the near throw, else overarm.
FIELDER_STATES twinThrowFor(float distanceToKeeper);

// True when the ball travels straight at a fielder facing `forward`: the horizontal line from
// the ball back to the shot origin is within kStraightAtAngle of his facing.
bool comingStraightAt(crease::vec3 ball, crease::vec3 shotOrigin, crease::vec3 forward);

// The answer to a catch's appeal (first row that holds).
// The umpire's answer to a fielder's appeal for a catch.
UMPIRE_DECISION appealAnswer(bool hitBat, bool freeHit, bool noBall, bool batMadUmpire, bool ballMadUmpire);

}  // namespace fielding

class Fielder : public crease::Component {
 public:
  using Machine = crease::ActorStateMachine<Fielder, FIELDER_STATES, 13>;

  // Set by the ball and the batsmen, read by every fielder and the keeper.
  static inline bool fieldingActivated = false;
  static inline bool MoveBowlerTowardBall = false;
  // Both flags down; part of the game's one reset of class records (game::resetClassRecords).
  static void resetClassRecords();

  // The controller's ActivateNearFielder: the nearest fielder other than the twin (the first
  // of equal distances) gets activate; the one chosen before loses it when another is nearer.
  // Returns the index to keep as FielderIndexPrev.
  static int chooseNearest(std::span<const crease::Ref<Fielder>> fielders, crease::vec3 ball, int previous);

  Fielder();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(crease::GameObject& other) override;

  // Before every delivery (the field placement).
  void StartFielder();
  void spawnFielder();
  void setCurrentStateTo(FIELDER_STATES state);
  void setFielderDifficultyModeAccuracy();

  FIELDER_STATES currentState = FIELDER_STATES::IDLE;
  crease::vec3 IdlePosition{0};
  bool isBowlerTwin = false;  // the bowler's fielding twin: takes no spot of the layout
  crease::Ref<crease::GameObject> Bowler;  // the twin's bowler
  float animationSpeed = 1;
  float idleAnimationSpeed = 1, walkAnimationSpeed = 1;
  float walkMovespeed = fielding::kWalkSpeed;
  bool ballIsInView = false;
  bool activate = false;
  float RunSpeeed = fielding::kChaseRunSpeed;
  bool NearHighAccuracy = false;
  bool isRunningBack = false;
  float ballMagnitude = fielding::kBallMagnitude;
  crease::vec3 startPoint{0};
  float dist = 0;
  crease::vec3 relativePosition{0};
  bool ballPick = false;
  bool followBall = false;
  crease::Ref<crease::GameObject> Swipe, NearPointToBall, DummyballPosition;

  // The ball has left his hand towards the keeper this throw (the release happened).
  bool released() const { return released_; }

  Machine machine;

  // State handlers (the rows name them).
  void idle();
  void moveTowardsBall();
  void waitForBallToComeClose();
  void throwBall();
  void catchBall();
  void appeal();
  void walk();
  void dive();

  // State entries and the clip's speed they leave (the rows name them).
  void enterIdle();
  void enterChase();
  void enterThrow();
  void enterWalk();
  void enterCatchMid();
  void enterCatchBowler();
  void enterAppeal();
  void enterDive();
  void enterWait();
  float entrySpeed() const;

 private:
  void findScene();
  void enterCatch(bool bowlerCatch);
  bool tossShowing() const;
  crease::AnimationState* clipState() const;
  float clipTime() const;
  bool clipDone() const;
  void setClipTime(float t);
  void setClipSpeed(float speed);
  void face(crease::vec3 target);
  void faceFully(crease::vec3 target);
  void refreshRelative();
  crease::vec3 handPoint() const;
  void showHandBall(bool on);
  crease::vec3 interceptionPoint() const;
  void chooseThrow();
  UMPIRE_DECISION appealNow() const;
  void takeBallInVolume();
  void catchSound(bool bowlerCatch);
  crease::GameObject* catchSoundObject(bool bowlerCatch);
  void addDump();

  crease::Animation* animation_ = nullptr;
  crease::Ref<crease::Component> handRenderer_;
  bool released_ = false;
  bool taken_ = false;  // the catch has the ball in his hands
  bool effectShown_ = false;
  // The catch sounds (a fielder's, the bowler's), loaded at the first catch, and the object
  // each plays from: one per fielder, moved to where the catch is made.
  std::shared_ptr<crease::AudioClip> catchClips_[2];
  crease::Ref<crease::GameObject> catchSounds_[2];
  crease::DumpSection dump_;
};

// Throw and lob on their own: an object lobbed along a sine arc to a target, or launched on the
// ballistic path that lands on it. The fielders use the ball's own lob; this serves scene
// content that throws a ball of its own.
class ThrowBall : public crease::Component {
 public:
  void Update() override;
  // Once (ballCounter): launch ballToThrow from `player` at the angle that reaches `target`.
  void ballThrow();

  // The signed angle (degrees) between the offset and its horizontal part; negative downwards.
  static float ElevationAngle(crease::vec3 offset);
  // The velocity that carries a body from `from` to `to` under `gravity` at `angleDeg`.
  static crease::vec3 BallisticVel(crease::vec3 from, crease::vec3 to, float angleDeg, float gravity);

  crease::Ref<crease::GameObject> ballToThrow, player, target, ball;
  bool ballCounter = false;
  float speed = 1;
  float trajectoryHeight = 10;
  crease::vec3 startPos{0};
  float lerpPos = 0;
};
