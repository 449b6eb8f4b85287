#include "batting/BatsmanScript.h"

#include <algorithm>

#include "batting/Runner.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"

using namespace crease;

struct BatsmanRows {  // the table, built where the handlers are named
  static constexpr BatsmanScript::Machine::Table make() {
    BatsmanScript::Machine::Table t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = {BATSMAN_STATES(i), nullptr, ClipStart::CrossFade, 1.0f, 0.2f};
    t[size_t(BATSMAN_STATES::IDLE_STAND)].handler = &BatsmanScript::idle;
    t[size_t(BATSMAN_STATES::IDLE_TAP)].handler = &BatsmanScript::idle;
    t[size_t(BATSMAN_STATES::IDLE_STAND_TO_TAP)].handler = &BatsmanScript::idle;
    t[size_t(BATSMAN_STATES::EXIT_GROUND)].handler = &BatsmanScript::ExitGround;
    t[size_t(BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_1)].handler = &BatsmanScript::EnterGround;
    t[size_t(BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_2)].handler = &BatsmanScript::EnterGround;
    t[size_t(BATSMAN_STATES::NONE)].clip = ClipStart::None;
    return t;
  }
};

namespace {
// The clip of a state carries its name.
constexpr auto kBatsmanClips = enumNames<BATSMAN_STATES, enumCount<BATSMAN_STATES>>();
constexpr BatsmanScript::Machine::Table kRows = BatsmanRows::make();
static_assert(tableInValueOrder(kRows));

constexpr float kWalkInSeconds = 6.0f;  // when the walk-in clip is missing
constexpr float kWalkSpeed = 3.0f;      // units a second, walking off

float clipSeconds(Animation* a, std::string_view clip, float fallback) {
  const AnimationState* s = a ? a->state(clip) : nullptr;
  return s && s->length() > 0 ? s->length() / std::max(0.01f, s->speed()) : fallback;
}
}  // namespace

BatsmanScript::BatsmanScript() : machine(*this, "batsman", kRows, kBatsmanClips) {}

void BatsmanScript::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
}

void BatsmanScript::FixedUpdate() {
  if (GameStateHandler::currentState != INGAME || !machine.started()) return;
  machine.run();
  if (Runner* r = Runner::SharedInstance()) r->RunnerUpdate();
}

GameObject* BatsmanScript::mark(bool rightHanded) const {
  return world().find(rightHanded ? "RH_BatsMan_idle_Pos" : "LH_BatsMan_idle_Pos", true);
}

void BatsmanScript::StartBatsMan() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (c && c->record().isStrikeChanged) StrikeChange();
  if (c)
    if (const Player_Details* p = c->record().BatsmanObject()) setBatsManType(p->batsManType);
  insideCrease = true;
  if (GameObject* m = mark(batsManType == BATSMAN_TYPE::RH_BATSMAN)) {
    transform().setPosition(m->transform().position());
    transform().setEulerAngles({0, 180, 0});  // facing the bowler
  }
  const INGAME_STATES s = c ? c->currentState : INGAME_STATES::NONE;
  if (s == INGAME_STATES::BATSMAN_ENTERING_GROUND) setCurrentStateTo(BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_1);
  else if (s != INGAME_STATES::MATCH_END && s != INGAME_STATES::INNING_END &&
           s != INGAME_STATES::START_BATSMAN_SELECT_SCREEN && currentState != BATSMAN_STATES::IDLE_STAND)
    setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
}

void BatsmanScript::setBatsManDetailsObject() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  GameManager* gm = GameManager::SharedInstance();
  if (!c || !gm) return;
  MatchRecord& r = c->record();
  r.isBatsManOut = false;
  // A new innings brings both batsmen; after a wicket only the striker is new.
  const bool opening = r.BatsmanObject() == nullptr;
  if (r.strikerId() != gm->BatsManIndex || opening) r.installBatsmen(gm->BatsManIndex, opening ? gm->RunnerIndex : -1);
  if (const Player_Details* p = r.BatsmanObject()) setBatsManType(p->batsManType);
  if (r.isStrikeChanged) StrikeChange();
}

void BatsmanScript::setBatsManType(BATSMAN_TYPE type) {
  const bool changed = type != batsManType;
  batsManType = type;
  // A left-hander is the right-hander's mirror image.
  vec3 s = transform().localScale();
  s.x = type == BATSMAN_TYPE::LH_BATSMAN ? -std::abs(s.x) : std::abs(s.x);
  transform().setLocalScale(s);
  if (changed)
    if (InGamecontroller* c = InGamecontroller::SharedInstance(); c && c->currentState == INGAME_STATES::SHOW_PITCH)
      c->spawnFielders();
}

void BatsmanScript::StrikeChange() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (!c) return;
  c->record().StrikeChange();
  c->record().isStrikeChanged = false;
}

void BatsmanScript::setCurrentStateTo(BATSMAN_STATES state) {
  currentState = state;
  machine.setCurrentStateTo(state);
  if (state == BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_1 || state == BATSMAN_STATES::BATSMAN_ENTER_GROUND_TYPE_2) {
    setBatsManDetailsObject();
    if (GameObject* start = world().find("BatsManEnterPosition", true)) transform().setPosition(start->transform().position());
  }
}

void BatsmanScript::BatsManOnGUI() {}

void BatsmanScript::setopponentState() {}

void BatsmanScript::idle() {}

void BatsmanScript::ExitGround() {
  // Walks off towards the pavilion, behind the keeper.
  const vec3 p = transform().position();
  transform().setPosition(p + vec3(-0.6f, 0, 0.8f) * (kWalkSpeed * engine().time.fixedDeltaTime()));
}

void BatsmanScript::EnterGround() {
  GameObject* start = world().find("BatsManEnterPosition", true);
  GameObject* end = mark(batsManType == BATSMAN_TYPE::RH_BATSMAN);
  const float length = clipSeconds(machine.animation(), machine.currentName(), kWalkInSeconds);
  const float t = std::min(1.0f, float(machine.secondsInState()) / length);
  if (start && end) {
    const vec3 a = start->transform().position(), b = end->transform().position();
    transform().setPosition(a + (b - a) * t);
    if (glm::length(b - a) > 0.01f) transform().lookAt(b);
  }
  if (t < 1) return;
  // He has reached his crease: the bowler is chosen next.
  setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
  if (GameManager* gm = GameManager::SharedInstance()) gm->selectBowler = true;
  GameStateHandler::SetCurrent_State_TO(BOWLER_SELECT_SCREEN);
  if (InGamecontroller* c = InGamecontroller::SharedInstance())
    c->setCurrentInGameStateTo(INGAME_STATES::BOWLER_SELECT_SCREEN);
}
