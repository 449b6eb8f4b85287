#pragma once
// The delivery scene with the non-striker added and the striker in his stance: a test drives
// the umpire's signals and the batsmen's runs one 0.02 s step a frame, and reads the umpire's
// and the batsmen's state changes from the state log.
#include <vector>

#include "batting/Runner.h"
#include "delivery/DeliveryScene.h"

namespace umpiretest {

using namespace crease;

class UmpireScene : public deliverytest::DeliveryScene {
 protected:
  void SetUp() override {
    DeliveryScene::SetUp();
    StateLog::install(&changes);
    runner = &character("Runner", "Runner", at("RunPosition 3"), 0)->addComponent<Runner>();
    frame();
    prepare();
  }
  // A match in its first over of three, the bowler from the left.
  void prepare() {
    controller->isLeftSideBowler = true;
    record().TotalOversToPlay = 3;
  }
  void TearDown() override {
    StateLog::reset();
    DeliveryScene::TearDown();
  }

  // The striker in his stance at the crease, the non-striker at his end, the ball played.
  void stance(bool playerBatting) {
    record().isPlayerBatting = playerBatting;
    runner->StartRunner();
    bat->setCurrentStateTo(BATSMAN_STATES::IDLE_TAP);
    inState(INGAME_STATES::READY_TO_PLAY);
    controller->takeRunDecision = true;
  }
  // Steps until `done` holds, false after `limit` seconds.
  template <class F>
  bool until(F done, double limit = 10) {
    for (int i = 0; i < int(limit / 0.02); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // One run from where he stands to the far end, false if he never gets there.
  bool runOne() {
    bat->setCurrentStateTo(BATSMAN_STATES::RUN);
    return until([&] { return bat->machine.is(BATSMAN_STATES::RUNNER_STAND); });
  }
  // The umpire's signals, in order, since the log was last cleared.
  std::vector<UMPIRE_DECISION> signals() const {
    std::vector<UMPIRE_DECISION> out;
    for (const StateChange& c : changes)
      if (c.machine == "umpire") out.push_back(UMPIRE_DECISION(c.to));
    return out;
  }
  std::vector<INGAME_STATES> matchStates() const {
    std::vector<INGAME_STATES> out;
    for (const StateChange& c : changes)
      if (c.machine == "ingame") out.push_back(INGAME_STATES(c.to));
    return out;
  }
  bool entered(INGAME_STATES s) const {
    for (INGAME_STATES e : matchStates())
      if (e == s) return true;
    return false;
  }

  Runner* runner = nullptr;
  std::vector<StateChange> changes;
};

}  // namespace umpiretest
