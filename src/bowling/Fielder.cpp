#include "bowling/Fielder.h"

#include "core/GameStateHandler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"

using namespace crease;

namespace {
// The clip of a state carries its name.
constexpr auto kFielderClips = enumNames<FIELDER_STATES, enumCount<FIELDER_STATES>>();
constexpr Fielder::Machine::Table kRows = [] {
  Fielder::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {FIELDER_STATES(i), nullptr, ClipStart::CrossFade, 1.0f, 0.2f};
  return t;
}();
static_assert(tableInValueOrder(kRows));
}  // namespace

Fielder::Fielder() : machine(*this, "fielder", kRows, kFielderClips) {}

void Fielder::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  isBowlerTwin = gameObject().name() == "Fielder_BowlerTwin";
  IdlePosition = transform().position();
}

void Fielder::Update() {
  if (GameStateHandler::currentState == INGAME) machine.run();
}

void Fielder::StartFielder() {
  activate = false;
  spawnFielder();
  setCurrentStateTo(FIELDER_STATES::IDLE);
}

void Fielder::spawnFielder() {
  transform().setPosition(IdlePosition);
  // Facing the striker's end.
  const vec3 striker{0, IdlePosition.y, 27.6f};
  if (glm::length(striker - IdlePosition) > 0.01f) transform().lookAt(striker);
}

void Fielder::setCurrentStateTo(FIELDER_STATES state) { machine.setCurrentStateTo(state); }
