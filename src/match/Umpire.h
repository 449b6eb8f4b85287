#pragma once
// Umpire: the actor that announces the outcome of a delivery. A decision puts the match into
// UMPIRE_DECISION, plays the umpire's signal, applies the score change that belongs to it (the
// match record's rules) and, when the signal has finished, chains to the next decision or moves
// the match on: BOWLER_RETURN_BACK after runs, extras and not-outs, BATSMAN_EXIT_GROUND after
// an out. A free hit is a signal of its own after a front-foot no-ball.
//
// When things happen:
// - setUmpireDecisionTo: at once, from the ball's contacts (physics step), the fielders' and
//   keeper's handlers (frame), the pitch view's entry and the umpire's own timers. A new
//   signal replaces the one showing; its clip starts from the beginning.
// - setUmpireDecisionAfter: the match goes to UMPIRE_DECISION now, the signal follows after
//   `sec` seconds of game time unless stopCoroutine is set meanwhile (the innings end).
// - Completion checks: one repeating 0.1 s timer per signal kind, owned by this component; each
//   waits while the signal's clip plays, then acts once and stops. A check of an earlier signal
//   keeps polling until its own moment, except that a finished NODDING stops the idle and
//   nodding checks.
#include <memory>

#include "platform/ActorStateMachine.h"
#include "platform/World.h"
#include "rules/UmpireDecision.h"

namespace crease {
class Animation;
class Texture;
}

class Umpire : public crease::Component {
 public:
  static Umpire* SharedInstance() { return crease::SharedInstance<Umpire>::get(); }
  using Machine = crease::ActorStateMachine<Umpire, UMPIRE_DECISION, enumCount<UMPIRE_DECISION>>;

  Umpire();
  void Awake() override;

  // Before every delivery (the restart of the players): the coat's texture, IDLE, on the
  // ground. A signal still showing (a no-ball called as the pitch view opens) is left to end.
  void UmpireStart();
  // Signal now.
  void setUmpireDecisionTo(UMPIRE_DECISION decision);
  // Unless IDLE, the match goes to UMPIRE_DECISION at once (an OUT marks the striker out at
  // once); the signal follows after `sec` seconds unless stopCoroutine is set meanwhile.
  void setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec);
  // The innings end: stopCoroutine set, every pending delayed decision and completion check
  // dropped.
  void stopDecisions();
  // The umpire score update: the runs, overs and ball counts under their SET keys.
  void Save_UmpireRuns();
  // The signal's clip has run out (or there is none to play).
  bool signalFinished() const;
  // A tap: the signal showing ends now; its completion check carries the match on at its next
  // look, as if the clip had run out. A decision still held back is signalled now instead.
  void skipSignal();
  // Seconds of game time the signal showing has played (0 for the stance, or none).
  float signalSeconds() const;
  // The decision a setUmpireDecisionAfter holds back, NONE when none.
  UMPIRE_DECISION pendingDecision() const { return pending_; }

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
  void signalActions(UMPIRE_DECISION decision);
  void signalled(UMPIRE_DECISION decision, bool stumpsDown);
  void playSignal();
  void startCompletion(UMPIRE_DECISION decision);
  void OnIdleDecisionComplete();
  void NoBallDecisionComplete();
  void OnFreeHitDecisionComplete();
  void SixFourDecisionComplete();
  void WideBallDecisionComplete();
  void OutDecisionComplete();
  void onNoddingDecisionComplete();
  void installDump();

  UMPIRE_DECISION pending_ = UMPIRE_DECISION::NONE;
  crease::DumpSection dump_;
  std::shared_ptr<crease::Texture> coat_;  // looked up once, not at every delivery
};
