#pragma once
// BatsmanScript: the striker. One row per BATSMAN_STATES value; a state's clip carries its
// name. A stroke's clip does not play by itself: each physics step scrubs it in step with the
// ball, so the bat reaches the stroke's contact point (animationLength) just as the ball has
// covered the distance to the stroke's collider; then the stroke plays out at 1.2 and its
// recovery clip follows.
//
// When things happen:
// - FixedUpdate (each 0.02 s physics step, after the ball's): only while the front end shows
//   the match (INGAME), the current handler (the idle handler reads the swipe there), then
//   the non-striker's (Runner::RunnerUpdate).
// - Update: a frame that ran no physics step still has its touches read, so a swipe that
//   ends on such a frame is not lost.
// - BatsManOnGUI: the in-match controller's GUI pass, while the HUD shows: the side-step
//   arrows and the six stroke buttons (BattingControls.cpp).
// - setCurrentStateTo: input, the computer, running, the HUD's run buttons and the match.
// - Timed continuations (the recovery clip, the button mode's return to the stance) are
//   owned by this component; any state change drops a pending one, so a recovery only
//   follows the stroke that last reached its end.
#include <array>
#include <memory>
#include <vector>

#include "batting/BatsmanStates.h"
#include "batting/StrokeTiming.h"
#include "batting/SwipeControl.h"
#include "rules/BatsmanType.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

struct DeliveryChoice;

struct Player_Details;
class BallScript;
enum class BALL_LENGTH_TYPES : int;

namespace crease {
class Mesh;
class MeshRenderer;
}  // namespace crease

// The stroke table: the clips' timings (kStrokeTimings: where in its clip the bat meets the
// ball, the earliest time a "Bat" contact counts until the first sync step rewrites it, the
// entry of the sixteen stroke colliders and the recovery clip), with the loft class the swipe
// reader holds for the next stroke and whether the batsman shuffles across to the ball's line.
struct StrokeRow {
  BATSMAN_STATES stroke;
  float animationLength;
  float batOffLength;
  LAFT_POWER loft;
  bool adjust;
  int collider;
  BATSMAN_STATES recovery;
};

struct StrokeStyle {
  LAFT_POWER loft;
  bool adjust;
};
// In the order of kStrokeTimings.
// clang-format off
inline constexpr std::array<StrokeStyle, 16> kStrokeStyles = {{
    {LAFT_POWER::HIGH, false},  // hook
    {LAFT_POWER::LOW, false},  // leg glance
    {LAFT_POWER::LOW, true},  // bye area
    {LAFT_POWER::LOW, false},  // late cut
    {LAFT_POWER::LOW, false},  // square cut
    {LAFT_POWER::MEDIUM, false},  // cover drive
    {LAFT_POWER::LOW, false},  // off drive
    {LAFT_POWER::HIGH, false},  // straight drive
    {LAFT_POWER::MEDIUM, false},  // on drive
    {LAFT_POWER::HIGH, true},  // big shot
    {LAFT_POWER::HIGH, false},  // pull
    {LAFT_POWER::HIGH, false},  // hook bounce
    {LAFT_POWER::HIGH, true},  // pull bounce
    {LAFT_POWER::HIGH, false},  // leg glance bounce
    {LAFT_POWER::HIGH, false},  // square cut bounce
    {LAFT_POWER::HIGH, false},  // late cut bounce
}};
// clang-format on

inline constexpr std::array<StrokeRow, 16> kStrokeTable = [] {
  std::array<StrokeRow, 16> rows{};
  for (size_t i = 0; i < rows.size(); ++i) {
    const StrokeTiming& t = kStrokeTimings[i];
    rows[i] = {t.stroke, t.animationLength, t.batOffLength, kStrokeStyles[i].loft, kStrokeStyles[i].adjust,
               t.collider, t.recovery};
  }
  return rows;
}();

// The row of a stroke, or null for a state that is not one of the sixteen strokes.
constexpr const StrokeRow* strokeRow(BATSMAN_STATES s) {
  for (const StrokeRow& r : kStrokeTable)
    if (r.stroke == s) return &r;
  return nullptr;
}
constexpr bool isStroke(BATSMAN_STATES s) { return strokeRow(s) != nullptr; }

// The player's stroke against a rising ball: the hook and leg glance turn into their bounce
// variants against a bouncer, the cuts and the pull against a short ball or a bouncer.
// Everything else, and every stroke against a fuller ball, stays as it is.
BATSMAN_STATES bounceVariant(BATSMAN_STATES stroke, BALL_LENGTH_TYPES length);

class BatsmanScript : public crease::Component {
 public:
  static BatsmanScript* SharedInstance() { return crease::SharedInstance<BatsmanScript>::get(); }
  using Machine = crease::ActorStateMachine<BatsmanScript, BATSMAN_STATES, 50>;

  BatsmanScript();
  ~BatsmanScript() override;
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  // A batsman put in (every pitch view, and a new batsman): colliders, swipe reader and
  // layers taken; walking in while the match shows him entering, else standing (IDLE_STAND)
  // unless the innings or match is over or the openers are being chosen.
  void StartBatsMan();
  // The striker's record from the line-up (BatsManIndex; the non-striker too at a new
  // innings), both marked "Not out", his hand, and a pending strike change applied.
  void setBatsManDetailsObject();
  // Right- or left-handed: scale, stance mark, mesh; on his mark; the field placed again.
  void setBatsManType(BATSMAN_TYPE type);
  // The batsmen swap roles: the records, and the line-up's two indices.
  void StrikeChange();
  // The one state change (see the header of this file and the rows in the .cpp).
  void setCurrentStateTo(BATSMAN_STATES state);

  // The batting GUI (BattingControls.cpp): side-step arrows while isBattingPos, then in
  // button mode the six stroke buttons.
  void BatsManOnGUI();
  void ArcadeModeControls(BATSMAN_STATES state);
  // Reads a swipe; a stroke stops the ball's timing marker and is entered.
  void SwipeHandler();

  // Stroke colliders: the sixteen "Collider - <stroke>" trigger volumes under the striker.
  void loadShotColliders();
  void enableShotCollider(BATSMAN_STATES state);
  void disableShotColliders();
  void disableShotCollidersOnIdle();
  // The enabled stroke's volume put on the ball's line where it will reach the bat, within
  // his reach of the stroke's own place (kReachAcross, kReachUp); back home with each stroke.
  void reachForBall(const BallScript& ball);
  void playReturnAnimationAfter(float sec);

  // ---- Fields under the game's names.
  BATSMAN_STATES currentState = BATSMAN_STATES::IDLE_STAND;
  BATSMAN_TYPE batsManType = BATSMAN_TYPE::RH_BATSMAN;
  crease::Ref<crease::GameObject> batsManIdlePos;
  crease::Animation* animation_Parent = nullptr;
  crease::Animation* animation_Child = nullptr;  // the body clips
  float animationShotSpeed = 1;
  float idleAnimationSpeed = 1;
  std::unique_ptr<SwipeControl> objSwipe;
  crease::vec3 shotDirection{0, 0, -1};
  std::array<crease::Ref<crease::GameObject>, 16> shotColliders;
  std::array<crease::vec3, 16> shotColliderHome{};  // each volume's place under him, as the model has it
  crease::Ref<crease::GameObject> bodyCollider_;      // his pads: "Collider - Body", tagged "BatsMan"
  void guardWithPads();
  bool isBatsManOut() const;
  float sideStepsspeed = 0.3f;
  bool isShotButtonVisible = false;
  int tempX = 60;
  bool isBattingPos = false;
  bool queuesReverseShot = false;
  bool isAIShotColliderEnable = false;
  bool isReturnAnimSet = true;
  bool setShotSpeed = false;
  bool isPlayWithNormalSpeed = true;
  crease::vec3 startPoint{0};
  crease::vec3 reachLastBall_{0};  // the ball one step ago, for its line
  bool reachHasLast_ = false;
  float animationLength = 0, batOffLength = 0;
  float dist = 0;
  bool isAdjustPosition = false;
  crease::Ref<crease::GameObject> BallCursor;
  // Running fields the striker's own states touch (running itself is BatsmanRunning.cpp).
  int currentRunIndex = -1;
  bool insideCrease = true;
  // The end the striker last reached, or is heading for, is the keeper's (the running's).
  bool isBatsmanAtKeeperEnd = true;
  bool isBatsmanAtCreaseEndLine = true;

  // What the last stroke was, for the state dump: the stroke, its timing grade and where it
  // sent the ball (direction and loft class).
  struct LastStroke {
    BATSMAN_STATES stroke = BATSMAN_STATES::NONE;
    int grade = -1;  // SHOT_ACCURACY, -1 before the first stroke
    crease::vec3 direction{0};
    LAFT_POWER loft = LAFT_POWER::LOW;
  } lastStroke;

  // The player's own stroke (a swipe or a button) as its moment left it; a stroke he did
  // not play himself (the computer's, the autoplay's) is clean at its own power.
  TimedStroke timing;
  // The factor on the power of the stroke under way (the ball's launch reads it).
  float timedPower() const { return timing.power; }
  // The ball meets the bat of the stroke under way: for the player's own stroke, how long
  // before it he played grades it and decides the contact (BatsmanTiming.cpp). False when he
  // plays and misses; the ball goes on.
  bool timeContact(BallScript& ball);
  void watchForMiss();
  // The collider of the stroke under way is on (it can meet the ball).
  bool strokeColliderOn() const;

  Machine machine;

  // ---- State handlers (the rows name them).
  void idle();
  // Every stroke row's handler: the scrub while setShotSpeed, else the colliders off and the
  // recovery scheduled.
  void stroke();
  void SetShotspeed();
  void skipShot() { disableShotColliders(); }
  void runnerStand() {}
  void dissapointMent();
  void ExitGround();
  void EnterGround();

  // ---- running (BatsmanRunning.cpp): RUN, CANCEL_RUN and CREASE_BAT, their handlers and
  // the striker's crease triggers. Declarations of the running go in this block only.
  //
  // A run: from his crease (currentRunIndex -1: onto his start mark first) to the far run mark;
  // at the far end "CreasePoint" grounds the bat (CREASE_BAT), the crease line scores the run
  // and puts him in his ground, "CreaseEnd" stops him (RUNNER_STAND). Only the crease line of
  // the end he runs to is active, and only that end's volumes count. Every run started flips
  // the pending strike change; a cancel turns the leg round and flips it back.
  //
  // A RUN is refused while he is running already, or once four have been run on this ball;
  // a CANCEL_RUN while he is not running, or is in his ground. A refused change leaves the
  // machine where it is (currentState says what was asked).
  bool runRefused(BATSMAN_STATES state) const;
  // In a run: running, turning back or grounding the bat.
  bool inRun() const;
  // Handlers, each physics step: on along his own forward at the non-striker's runMoveSpeed;
  // cancelRun turns him back (RUN again, towards the mark he came from).
  void run();
  void creaseBatAction();
  void cancelRun();
  // A crease volume met by the striker's crease sensor (the physics' trigger entry).
  void creaseTrigger(crease::GameObject& volume);
  // One run completed (the crease decides that it counts): the record adds it.
  void RunComplete();
  // The run mark after `index` for the striker, from the bowler's side.
  static int nextRunMark(int index, bool bowlerFromLeft) { return bowlerFromLeft ? 2 - index : 4 - index; }
  static int startRunMark(bool bowlerFromLeft) { return bowlerFromLeft ? 0 : 1; }

  bool runCancel = false;           // this leg is a turned-back run: its crease scores nothing
  crease::Ref<crease::GameObject> CreaseLineAtWK, CreaseLineAtUmpire;

 private:
  // The running's entries (the rows name them): RUN onto the next run mark, the crease line
  // of that end switched on and the strike change flipped; the non-striker with him in each.
  void enterRun();
  void enterCancelRun();
  void enterCreaseBat();
  void headForNextMark();
  void runOn();
  void activateCreaseLine(bool keeperEnd);
  void addCreaseSensor();
  crease::Ref<crease::GameObject> creaseSensor_;
  crease::Ref<crease::GameObject> runMarks_[4];

 public:
  // ---- end running

  // ---- computer batting (ComputerBatting.cpp): the computer's stroke for the ball in the
  // accuracy zone and whether it connects. Declarations of the computer batting go in this
  // block only.
  //
  // setopponentState: the ball entering the accuracy zone in aimed flight asks for the stroke.
  // It reads the delivery as bowled (the target's x, the length class, the spin;
  // mirrored for a left-hander), picks the stroke from the decision table
  // (batting/ComputerBatting.h) and enters it; a delivery outside the table gets none.
  // --autoplay plays the player's strokes by the same choice, aimed by the stroke's sector.
  void setopponentState(const DeliveryChoice& bowled);
  // At the start of the computer's stroke: whether it connects (isAIShotColliderEnable), by
  // "DifficultyIndex" and one draw.
  void setAIAccuracyMode();
  // The last choice, for the state dump (ingame.ai_stroke) and the tests.
  struct AIStrokeChoice {
    BATSMAN_STATES stroke = BATSMAN_STATES::NONE;  // NONE: none chosen yet, or no row
    bool forPlayer = false;  // --autoplay's stroke for the player
    bool connected = false;  // the computer's: isAIShotColliderEnable as decided
    float x = 0;             // as read, before the mirror
    int spin = 0;
    int length = -1;         // BALL_LENGTH_TYPES
    int r = -1;              // the table's draw, -1 when the entry needs none
    int strokes = 0, connects = 0;  // the computer's strokes, and those decided to connect
  } aiStroke;

 private:
  void addAIStrokeDump();
  crease::DumpSection aiDump_;

 public:
  // ---- end computer batting

 private:
  friend struct BatsmanRows;
  // The state change's steps (the rows name them): what the state left had pending dropped,
  // then the entry, which sets the clip's speed (entrySpeed); every entry but the running's
  // ends by taking aim.
  void dropPendingRecovery();
  float entrySpeed() const;
  void takeAim();
  void enterStroke();
  void enterTap();
  void enterStand();
  void enterSkipShot();
  void enterRunnerStand();
  void enterDisappointment();
  void enterExitGround();
  void enterWalkIn();
  void startStroke(const StrokeRow& row);
  void faceHeading(float heading);
  bool playerBats() const;
  bool buttonMode() const;
  bool swipeBlockedByHud() const;
  void takeLayers();
  void takeMeshes();
  void useMesh(bool flipped);
  void addDump();

  // The body's parts with their right- and left-handed meshes.
  struct BodyPart {
    crease::Ref<crease::MeshRenderer> renderer;
    std::vector<std::shared_ptr<crease::Mesh>> normal, flipped;  // per renderer part
  };
  std::vector<BodyPart> body_;
  bool meshesTaken_ = false;
  bool collidersLoaded_ = false;
  uint64_t swipeReadFrame_ = ~0ull;
  int strokesPlayed_ = 0;
  bool handStroke_ = false;   // the state asked for is the player's own stroke
  bool timedStroke_ = false;  // the stroke under way is the player's own, not yet met
  bool beaten_ = false;       // ... and its moment let the ball past the bat
  double strokeStartedAt_ = 0;   // game seconds
  float lastBallZ_ = 0;          // the ball along the pitch at the last step of the stroke
  float startBallZ_ = 0;         // ... and as it started
  double gradeShownUntil_ = -1;  // game seconds: the last stroke's timing stays on the screen
  void showTiming();
  crease::DumpSection dump_;
};
