#pragma once
// Runner: the non-striker. He stands at the bowler's end on the side away from the bowler's
// arm, backs up as the ball is bowled, mirrors the striker in every run (he runs when the
// striker runs, turns back when he turns, grounds his bat when he does) and walks in with a
// new pair.
//
// When things happen:
// - StartRunner: before every delivery (the restart of the players), when a batsman is out
//   and when he walks off; spawnRunner also at the delivery set-up, when the bowler's side is
//   drawn.
// - setCurrentStateTo: from the striker's state changes and the bowler's delivery stride.
// - RunnerUpdate: the striker's physics step, right after his own handler, runs the current
//   handler; the running handlers read where the striker has just moved to.
//
// Run marks ("RunPosition 0" .. "RunPosition 3"): 0 and 1 at the keeper's end, 2 and 3 at the
// bowler's. From the left the non-striker starts on 3 and each run takes him 3 -> 1 -> 3;
// from the right 2 -> 0 -> 2.
#include "batting/BatsmanStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

class Runner : public crease::Component {
 public:
  static Runner* SharedInstance() { return crease::SharedInstance<Runner>::get(); }
  using Machine = crease::ActorStateMachine<Runner, BATSMAN_STATES, enumCount<BATSMAN_STATES>>;

  // The striker's running speed in units a second, by who bats.
  static constexpr float kPlayerRunSpeed = 45.0f;
  static constexpr float kComputerRunSpeed = 35.0f;
  static constexpr float kWalkInSpeed = 7.0f;
  static constexpr float kBackUpClipSpeed = 1.09f;

  Runner();
  void Awake() override;

  // On his mark, standing (or walking in with a new pair); the running speed for who bats.
  void StartRunner();
  // On his start mark for the bowler's side, turned for that side.
  void spawnRunner();
  void setproperMesh();
  void setCurrentStateTo(BATSMAN_STATES state);
  void RunnerUpdate();

  // Behind the popping crease at his end (the crease line volume's front edge).
  bool inGround() const;

  // The run mark after `index` for the non-striker, from the bowler's side.
  static int nextRunMark(int index, bool bowlerFromLeft);
  static int startRunMark(bool bowlerFromLeft) { return bowlerFromLeft ? 3 : 2; }

  BATSMAN_STATES currentState = BATSMAN_STATES::RUNNER_STAND;
  float animationShotSpeed = 1;
  float idleAnimationSpeed = 1, cancelAnimationSpeed = 1, runAnimationspeed = 1;
  crease::vec3 NormalAngle{0, 0, 0};  // standing rotations, bowler from the left / the right
  crease::vec3 FlipAngle{0, 0, 0};
  float runMoveSpeed = kComputerRunSpeed;
  int currentRunIndex = -1;  // -1: not on a mark yet
  Machine machine;

  // Handlers (the rows name them).
  void run();
  void creaseBatAction();
  void cancelRun();
  void runnerStand();
  void runUp() {}
  void EnterGround();
  // State entries and the clip's speed they leave.
  void enterRun();
  void enterStand();
  void enterBackUp();
  void enterCancelRun();
  void enterWalkIn();
  float entrySpeed() const;

 private:
  friend struct RunnerRows;
  void startWalkIn();
  crease::GameObject* runMark(int index) const;
  void standOn(int index);
  void face(int index);
  bool bowlerFromLeft() const;
  void installDump();
  crease::DumpSection dump_;
};
