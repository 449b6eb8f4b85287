#pragma once
// Fielder: one of the fielders (every object tagged "Fielder_Body"). One row per
// FIELDER_STATES value; Update runs the current handler while the front end shows the match.
// The field placement gives each his IdlePosition before every delivery; StartFielder puts
// him there, idle.
#include "bowling/FielderStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/Math.h"
#include "platform/World.h"

class Fielder : public crease::Component {
 public:
  using Machine = crease::ActorStateMachine<Fielder, FIELDER_STATES, 13>;

  // Set by the ball and the batsmen, read by every fielder and the keeper.
  static inline bool fieldingActivated = false;
  static inline bool MoveBowlerTowardBall = false;

  Fielder();
  void Awake() override;
  void Update() override;

  // Before every delivery: at IdlePosition, facing the striker, IDLE.
  void StartFielder();
  void spawnFielder();
  void setCurrentStateTo(FIELDER_STATES state);

  crease::vec3 IdlePosition{0};
  bool isBowlerTwin = false;  // the bowler's fielding twin: takes no spot of the layout
  bool activate = false;
  float RunSpeeed = 12;

  Machine machine;
};
