#pragma once
// The matches played in this run, each as it ended (set-up, toss, both scorecards, the
// ball-by-ball record, the result, the coins and the standing it was played for): the dump's
// "matches", so a whole tournament can be checked and replayed. It lives beside the front-end
// controller on its surviving object, so it outlasts every match; the match writes it.
#include <nlohmann/json.hpp>

#include "platform/DumpSection.h"
#include "platform/World.h"

class PlayedMatches : public crease::Component {
 public:
  static PlayedMatches* SharedInstance() { return crease::SharedInstance<PlayedMatches>::get(); }

  void Awake() override;
  void OnDestroy() override;

  nlohmann::json matches = nlohmann::json::array();
  // The balance when the match now on started.
  int coinsAtMatchStart = 0;

 private:
  crease::DumpSection dump_;
};
