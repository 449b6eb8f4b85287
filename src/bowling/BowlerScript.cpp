#include "bowling/BowlerScript.h"

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"

using namespace crease;

namespace {
constexpr BowlerScript::Machine::Table kRows = [] {
  BowlerScript::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {BOWLER_STATES(i), nullptr, ClipStart::CrossFade, 1.0f, 0.2f};
  t[size_t(BOWLER_STATES::IDLE)].handler = &BowlerScript::idle;
  return t;
}();
static_assert(tableInValueOrder(kRows));
}  // namespace

BowlerScript::BowlerScript() : machine(*this, "bowler", kRows, kBowlerClipNames) {}

void BowlerScript::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
}

void BowlerScript::Update() {
  if (GameStateHandler::currentState == INGAME) machine.run();
}

void BowlerScript::StartBowler() {
  if (!machine.animation())
    if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  isBallReleased = false;
  const bool spinner = bowlerType == BOWLER_TYPE::SPIN_BOWLER;
  if (GameObject* m = world().find(spinner ? "SpinBowlerPos" : "FastBowlerPos", true))
    transform().setPosition(m->transform().position());
  transform().setEulerAngles({0, 0, 0});  // down the pitch, at the striker
  setCurrentStateTo(BOWLER_STATES::IDLE);
}

void BowlerScript::setCurrentStateTo(BOWLER_STATES state) {
  currentState = state;
  machine.setCurrentStateTo(state);
}

void BowlerScript::SetBowlerDetailsObject() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  GameManager* gm = GameManager::SharedInstance();
  if (!c || !gm) return;
  c->record().startOver(gm->BowlerIndex);
  if (const Player_Details* b = c->record().BowlerObject()) SetBowlerType(b->BowlerBowlingType);
}

void BowlerScript::SetBowlerType(BOWLER_TYPE Type) {
  // A part-timer or an all-rounder bowls medium pace.
  bowlerType = Type == BOWLER_TYPE::NONE || Type == BOWLER_TYPE::ALL_ROUNDER ? BOWLER_TYPE::MEDIUM_FAST_BOWLER : Type;
}

void BowlerScript::idle() {}
