#pragma once
// BatsmanScript: the striker. One row per BATSMAN_STATES value; a state's clip carries its
// name. The physics step runs the current handler, then the non-striker's (Runner), only
// while the front end shows the match (INGAME).
//
// The striker's record (BatsmanObject) and his running count live in the match record; this
// actor plays the batsman: his stance at the crease, the walk in and the walk off.
#include "batting/BatsmanStates.h"
#include "match/BatsmanType.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

struct Player_Details;

class BatsmanScript : public crease::Component {
 public:
  static BatsmanScript* SharedInstance() { return crease::SharedInstance<BatsmanScript>::get(); }
  using Machine = crease::ActorStateMachine<BatsmanScript, BATSMAN_STATES, 50>;

  BatsmanScript();
  void Awake() override;
  void FixedUpdate() override;

  // Before every delivery: a pending strike change applied, the striker's hand taken from his
  // record, on his mark, standing (IDLE_STAND).
  void StartBatsMan();
  // The striker's record from the line-up (BatsManIndex), and his hand.
  void setBatsManDetailsObject();
  // Right- or left-handed: the mark he stands on and the field's mirror.
  void setBatsManType(BATSMAN_TYPE type);
  // The batsmen swap roles (the record's swap, the strike flag cleared).
  void StrikeChange();
  void setCurrentStateTo(BATSMAN_STATES state);
  // The side-step arrows and the arcade buttons, while the HUD shows.
  void BatsManOnGUI();
  // The computer's stroke for the ball in the accuracy zone.
  void setopponentState();

  BATSMAN_STATES currentState = BATSMAN_STATES::IDLE_STAND;
  BATSMAN_TYPE batsManType = BATSMAN_TYPE::RH_BATSMAN;
  bool insideCrease = true;
  // The end the striker last reached, or is heading for, is the keeper's (the running's).
  bool isBatsmanAtKeeperEnd = true;
  // Read by the ball: the earliest clip time at which a "Bat" contact counts, the stroke's
  // unit direction, and whether the arcade buttons act (hidden once the ball hits his body).
  float batOffLength = 0;
  crease::vec3 shotDirection{0, 0, -1};
  bool isShotButtonVisible = false;
  // The side-step arrows show while the bowler runs in and the player bats.
  bool isBattingPos = false;

  Machine machine;

  // State handlers (the rows name them).
  void idle();
  void ExitGround();
  void EnterGround();

 private:
  crease::GameObject* mark(bool rightHanded) const;
};
