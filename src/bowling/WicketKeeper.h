#pragma once
// WicketKeeper: the keeper behind the batsman's stumps. One row per WICKET_KEEPER_STATES
// value; Update runs the current handler while the front end shows the match.
#include "bowling/WicketKeeperStates.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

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

  WICKET_KEEPER_STATES currentState = WICKET_KEEPER_STATES::IDLE;
  bool runFlag = false;
  bool stumpRightSide = false;
  bool isPlayingDive = false;  // a dive ends the delivery itself
  bool autoStart = true;  // his idle plays by itself (off during the walk-in)

  Machine machine;
};
