#pragma once
// BowlerScript: the bowler. One row per BOWLER_STATES value (clip entries 7..14 are no
// states: spin clips and run-up paths). Update runs the current handler while the front end
// shows the match.
#include "bowling/BowlerStates.h"
#include "match/BowlerType.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

class BowlerScript : public crease::Component {
 public:
  static BowlerScript* SharedInstance() { return crease::SharedInstance<BowlerScript>::get(); }
  using Machine = crease::ActorStateMachine<BowlerScript, BOWLER_STATES, 16>;

  BowlerScript();
  void Awake() override;
  void Update() override;

  // Before every delivery: at his mark for his kind, facing down the pitch, IDLE.
  void StartBowler();
  void setCurrentStateTo(BOWLER_STATES state);
  // The start of an over: the bowler's record from the line-up (BowlerIndex), his kind and
  // the over's opening figures.
  void SetBowlerDetailsObject();
  void SetBowlerType(BOWLER_TYPE Type);
  void SpawnBowler() { SetBowlerType(bowlerType); }

  BOWLER_TYPE bowlerType = BOWLER_TYPE::FAST_BOWLER;
  BOWLER_STATES currentState = BOWLER_STATES::IDLE;
  bool isBallReleased = false;  // the ball has left his hand on this delivery
  bool autoStart = true;        // his idle plays by itself (off during the walk-in)

  Machine machine;

  // State handlers (the rows name them).
  void idle();
};
