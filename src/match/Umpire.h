#pragma once
// Umpire: the actor that announces the outcome of a delivery. A decision puts the match into
// UMPIRE_DECISION, plays the umpire's signal, applies the score change that belongs to it
// and, when the signal has finished, chains to the next decision or moves the match on.
//
// The signal plays on the umpire's animation (a clip per decision, named as it); completion
// checks poll every 0.1 s of game time while the clip plays. stopCoroutine cancels pending
// delayed decisions (the innings end sets it).
#include "match/UmpireDecision.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

namespace crease {
class Animation;
}

class Umpire : public crease::Component {
 public:
  static Umpire* SharedInstance() { return crease::SharedInstance<Umpire>::get(); }
  using Machine = crease::ActorStateMachine<Umpire, UMPIRE_DECISION, 13>;

  Umpire();
  void Awake() override;

  // Before every delivery (the restart of the players): the coat's texture, IDLE, on the ground.
  void UmpireStart();
  // Signal now.
  void setUmpireDecisionTo(UMPIRE_DECISION decision);
  // Unless IDLE, the match goes to UMPIRE_DECISION at once (an OUT marks the striker out at
  // once); the signal follows after `sec` seconds unless stopCoroutine is set meanwhile.
  void setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec);
  // stopCoroutine and every pending delayed decision and completion check dropped.
  void stopDecisions();
  // The umpire score update: the runs, overs and ball counts under their SET keys.
  void Save_UmpireRuns();
  // The signal's clip has run out (or there is none to play).
  bool signalFinished() const;

  UMPIRE_DECISION currentDecision = UMPIRE_DECISION::IDLE;
  float animationSpeed = 0.8f;
  float idleAnimationSpeed = 1.0f;
  bool showFreeHitDecision = false;
  bool showFourDecision = false;
  bool showSixDecision = false;
  bool ShoulderNoBall = false;
  bool freeHitAfterOutDecision = false;
  bool stopCoroutine = false;

  Machine machine;

 private:
  void startCompletion(void (Umpire::*check)());
  void OnIdleDecisionComplete();
  void NoBallDecisionComplete();
  void OnFreeHitDecisionComplete();
  void SixFourDecisionComplete();
  void WideBallDecisionComplete();
  void OutDecisionComplete();
  void onNoddingDecisionComplete();
};
