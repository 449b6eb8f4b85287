#include "batting/Runner.h"

#include <algorithm>

#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"

using namespace crease;

namespace {
// The clip of a state carries its name.
constexpr auto kRunnerClips = enumNames<BATSMAN_STATES, enumCount<BATSMAN_STATES>>();
constexpr Runner::Machine::Table kRows = [] {
  Runner::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {BATSMAN_STATES(i), nullptr, ClipStart::CrossFade, 1.0f, 0.2f};
  t[size_t(BATSMAN_STATES::NONE)].clip = ClipStart::None;
  return t;
}();
static_assert(tableInValueOrder(kRows));
}  // namespace

Runner::Runner() : machine(*this, "runner", kRows, kRunnerClips) {}

void Runner::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
}

void Runner::StartRunner() {
  spawnRunner();
  InGamecontroller* c = InGamecontroller::SharedInstance();
  setCurrentStateTo(c && c->currentState == INGAME_STATES::BATSMAN_ENTERING_GROUND
                        ? BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_2 : BATSMAN_STATES::RUNNER_STAND);
}

void Runner::spawnRunner() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  const bool leftArmSide = c && c->isLeftSideBowler;
  // Beside the bowler's stumps, out of the bowler's way.
  if (GameObject* m = world().find(leftArmSide ? "RunPosition 3" : "RunPosition 2", true)) {
    transform().setPosition(m->transform().position());
    transform().setEulerAngles({0, 0, 0});  // facing the striker
  }
}

void Runner::setCurrentStateTo(BATSMAN_STATES state) {
  currentState = state;
  machine.setCurrentStateTo(state);
  if (state == BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_1 || state == BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_2)
    if (GameObject* start = world().find("RunnerEnterPosition", true)) transform().setPosition(start->transform().position());
}

void Runner::RunnerUpdate() {
  machine.run();
  if (currentState != BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_1 && currentState != BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_2)
    return;
  // Walks in beside the striker and takes his place at the bowler's end.
  GameObject* start = world().find("RunnerEnterPosition", true);
  GameObject* end = world().find("RunPosition 2", true);
  const float t = std::min(1.0f, float(machine.secondsInState()) / 6.0f);
  if (start && end) {
    const vec3 a = start->transform().position(), b = end->transform().position();
    transform().setPosition(a + (b - a) * t);
  }
  if (t >= 1) setCurrentStateTo(BATSMAN_STATES::RUNNER_STAND);
}
