// The line-up screens' way into the match scene: its controller, striker and bowler.
#include "batting/BatsmanScript.h"
#include "bowling/BowlerScript.h"
#include "match/InGamecontroller.h"
#include "match/SceneLineUpMatch.h"
#include "platform/Log.h"

namespace {

// Forwards line-up requests to the match scene's shared objects, looking them up afresh on each
// call, so the adapter keeps no state and no pointer that could go stale between calls.
class SceneLineUpMatch final : public LineUpMatch {
 public:
  MatchRecord* record() override {
    InGamecontroller* c = InGamecontroller::SharedInstance();
    // Null means there is no controller; otherwise the pointer is borrowed, so callers must check
    // it and must not delete it.
    return c ? &c->record() : nullptr;
  }
  void setCurrentInGameStateTo(INGAME_STATES state) override {
    // Without a controller the change is dropped silently, with no log entry.
    if (InGamecontroller* c = InGamecontroller::SharedInstance()) c->setCurrentInGameStateTo(state);
  }
  void setBatsManDetailsObject() override {
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->setBatsManDetailsObject();
    else if (crease::log::firstTime("line-up-no-striker")) crease::log::error("line-up: the match has no striker");
  }
  void SetBowlerDetailsObject() override {
    if (BowlerScript* b = BowlerScript::SharedInstance()) b->SetBowlerDetailsObject();
    else if (crease::log::firstTime("line-up-no-bowler")) crease::log::error("line-up: the match has no bowler");
  }
  // A static flag, so it can be read even when no controller exists.
  bool autoplay() const override { return InGamecontroller::autoplay; }
};

}  // namespace

std::shared_ptr<LineUpMatch> sceneLineUpMatch() { return std::make_shared<SceneLineUpMatch>(); }
