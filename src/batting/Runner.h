#pragma once
// Runner: the non-striker at the bowler's end. He follows the striker's phases (stand, back
// up at the delivery stride, run, walk in); the striker's physics step runs his handler.
#include "batting/BatsmanStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

class Runner : public crease::Component {
 public:
  static Runner* SharedInstance() { return crease::SharedInstance<Runner>::get(); }
  using Machine = crease::ActorStateMachine<Runner, BATSMAN_STATES, 50>;

  Runner();
  void Awake() override;

  // Before every delivery: at his mark beside the bowler's stumps, standing.
  void StartRunner();
  // On the side of the wicket away from the bowler's arm.
  void spawnRunner();
  void setCurrentStateTo(BATSMAN_STATES state);
  // The striker's physics step, after his own handler.
  void RunnerUpdate();

  BATSMAN_STATES currentState = BATSMAN_STATES::RUNNER_STAND;
  Machine machine;
};
