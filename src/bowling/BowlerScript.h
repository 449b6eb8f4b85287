// BowlerScript: the bowler. He stands at the start mark of his kind, runs in, delivers and
// then turns into his fielder twin until the next delivery. Two animation layers: the run-up
// path plays on his own object (it carries him from the mark to the crease), the body on his
// first child. The path clip's event at the delivery stride enters THROWBALL; the release
// follows 0.72 s (spinner) or 0.79 s later, when the ball is put into play and the delivery
// is booked in the match record.
//
// When things happen:
// - Awake: his clips found and every one bound (paths on him, bodies on his first child).
//   Start: his run-up's crowd sound readied.
// - Update: the current state's handler, only while the front end shows the match (a pause
//   freezes him in his state).
// - OnAnimationEvent: the path clip's "setCurrentStateTo" event (its int is the state).
// - StartBowler: before every delivery, from the restart of the players. SetBowlerDetailsObject:
//   at the start of every over.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bowling/BowlerStates.h"
#include "rules/BowlerType.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

namespace crease {
class AnimationClip;
class Animation;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace crease

struct Player_Details;

class BowlerScript : public crease::Component {
 public:
  static BowlerScript* SharedInstance() { return crease::SharedInstance<BowlerScript>::get(); }
  // Values 7 to 14 are clip entries, not states: their rows have no handler and refuse nothing.
  using Machine = crease::ActorStateMachine<BowlerScript, BOWLER_STATES, 16>;

  BowlerScript();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnAnimationEvent(const crease::AnimationEvent& event) override;

  void StartBowler();
  void setCurrentStateTo(BOWLER_STATES state);
  void SetBowlerDetailsObject();
  void SetBowlerType(BOWLER_TYPE Type);
  void SpawnBowler() { SetBowlerType(bowlerType); }
  void CreateBall();

  // The clip entries a state plays: its body clip on the first child (-1: none), and for
  // IDLE_TO_RUN_POSE the run-up path on the bowler himself.
  static int bodyClipIndex(BOWLER_STATES state, BOWLER_TYPE type);
  static int runUpClipIndex(BOWLER_TYPE type, bool leftSide);
  static float releaseSeconds(BOWLER_TYPE type);
  // Where a run-up path clip starts him (its first key); none without the clip.
  std::optional<crease::vec3> pathStart(int clipIndex) const;

  BOWLER_STATES currentState = BOWLER_STATES::IDLE;
  BOWLER_TYPE bowlerType = BOWLER_TYPE::FAST_BOWLER;
  // The clip list by entry (kBowlerClipNames), found on the bowler's model at Awake.
  std::array<std::shared_ptr<const crease::AnimationClip>, 16> animationClip;
  crease::Animation* animation_Child = nullptr;
  crease::Animation* animation_Parent = nullptr;
  crease::Ref<crease::GameObject> BallReleasePosition;
  crease::Ref<crease::GameObject> Fielder;  // the fielder twin
  crease::Ref<crease::GameObject> ReturnBackLeftPosition, ReturnBackRightPosition;
  crease::Ref<crease::GameObject> FastBowlerPos, SpinBowlerPos;
  crease::Ref<crease::GameObject> ball;
  float animationSpeed = 1;
  float IdleAnimSpeed = 1, idleToRunPoseAnimSpeed = 1, RunCycleAnimationSpeed = 1, BallThrowAnimationSpeed = 1;
  bool releaseBall = false;
  bool ThrowBall = false;
  bool isBallReleased = false;  // the ball has left his hand on this delivery
  bool autoStart = true;        // his idle plays by itself (off during the walk-in)
  int bowlerRunsAtStartOfOver = 0;

  Player_Details* BowlerObject() const;

  Machine machine;

 private:
  friend struct BowlerRows;
  void idleToRunPose();
  void throwBall();
  void bodySettlement();
  void walkCycle();
  void fielder();
  // State entries (the rows name them).
  void enterIdle();
  void enterRunPose();
  void enterRunUp();
  void enterDelivery();
  void enterWalkBack();
  void enterFielder();
  void enterReturnBack();
  void playBody();
  void setBodyVisible(bool on);
  void setHandBallVisible(bool on);
  void findScene();
  static void collectRenderers(crease::Transform& t, std::vector<crease::Ref<crease::MeshRenderer>>& out,
                               crease::GameObject* skip);

  std::vector<crease::Ref<crease::MeshRenderer>> body_, handBall_;
  crease::DumpSection dump_;
};
