#include "bowling/WicketKeeper.h"

#include "batting/BatsmanScript.h"
#include "core/GameStateHandler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"

using namespace crease;

namespace {
// The clip of a state carries its name.
constexpr auto kKeeperClips = enumNames<WICKET_KEEPER_STATES, enumCount<WICKET_KEEPER_STATES>>();
constexpr WicketKeeper::Machine::Table kRows = [] {
  WicketKeeper::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {WICKET_KEEPER_STATES(i), nullptr, ClipStart::CrossFade, 1.0f, 0.2f};
  return t;
}();
static_assert(tableInValueOrder(kRows));
}  // namespace

WicketKeeper::WicketKeeper() : machine(*this, "keeper", kRows, kKeeperClips) {}

void WicketKeeper::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
}

void WicketKeeper::Update() {
  if (GameStateHandler::currentState == INGAME) machine.run();
}

void WicketKeeper::StartWicketKeeper() {
  if (!machine.animation())
    if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
  spawnKeeper();
}

void WicketKeeper::spawnKeeper() {
  BatsmanScript* b = BatsmanScript::SharedInstance();
  const bool left = b && b->batsManType == BATSMAN_TYPE::LH_BATSMAN;
  if (GameObject* m = world().find(left ? "LeftSidePosition" : "RightSidePosition", true))
    transform().setPosition(m->transform().position());
  transform().setEulerAngles({0, 180, 0});  // up the pitch, at the bowler
  runFlag = false;
}

void WicketKeeper::setCurrentStateTo(WICKET_KEEPER_STATES state) {
  currentState = state;
  machine.setCurrentStateTo(state);
}

void WicketKeeper::setWicketKeeperState() {}
