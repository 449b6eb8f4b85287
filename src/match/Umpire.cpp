#include "match/Umpire.h"

#include "batting/BallScript.h"
#include "bowling/BallIndicatorScript.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "match/MatchSnapshot.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/CameraManager.h"
#include "presentation/Effects.h"

using namespace crease;

namespace {
// The clip of a state carries its name.
constexpr auto kUmpireClips = enumNames<UMPIRE_DECISION, enumCount<UMPIRE_DECISION>>();

constexpr Umpire::Machine::Table kRows = [] {
  Umpire::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {UMPIRE_DECISION(i), nullptr, ClipStart::CrossFade, 0.8f, 0.2f};
  t[size_t(UMPIRE_DECISION::NONE)].clip = ClipStart::None;
  return t;
}();
static_assert(tableInValueOrder(kRows));

constexpr double kPoll = 0.1;

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }

void dressCoat(GameObject& o, const std::shared_ptr<Texture>& coat) {
  if (auto* r = o.getComponent<MeshRenderer>())
    for (Material& m : r->materials)
      if (m.name == "Cricket_Umpire_01") m.texture = coat;
  for (Transform* t : o.transform().children()) dressCoat(t->gameObject(), coat);
}

bool inState(INGAME_STATES s) {
  InGamecontroller* c = controller();
  return c && c->currentState == s;
}

}  // namespace

Umpire::Umpire() : machine(*this, "umpire", kRows, kUmpireClips) {}

void Umpire::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
}

void Umpire::UmpireStart() {
  if (!machine.animation())
    if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  if (auto coat = engine().resources.load<Texture>("TEXTURES/CricketTeamTextures/Cricket_Umpire_01"))
    dressCoat(gameObject(), coat);
  setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
  vec3 p = transform().position();
  transform().setPosition({p.x, 0, p.z});
}

bool Umpire::signalFinished() const {
  Animation* a = machine.animation();
  if (!a) return true;
  const std::string_view clip = enumName(currentDecision);
  const AnimationState* s = a->state(clip);
  return !s || !a->IsPlaying(clip) || s->normalizedTime() >= 1.0f;
}

void Umpire::setUmpireDecisionTo(UMPIRE_DECISION decision) {
  InGamecontroller* c = controller();
  currentDecision = decision;
  if (decision != UMPIRE_DECISION::IDLE && c && c->currentState != INGAME_STATES::UMPIRE_DECISION) {
    c->setCurrentInGameStateTo(INGAME_STATES::UMPIRE_DECISION);
    if (CameraManager* cam = CameraManager::SharedInstance())
      cam->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_UMPIRE_DECISION);
  }
  if (c && !inState(INGAME_STATES::INNING_END) && !inState(INGAME_STATES::MATCH_END)) c->spawnFielders();
  BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance();
  MatchRecord* rec = c ? &c->record() : nullptr;
  switch (decision) {
    case UMPIRE_DECISION::IDLE:
      if (inState(INGAME_STATES::UMPIRE_DECISION)) startCompletion(&Umpire::OnIdleDecisionComplete);
      if (rec && rec->NoOfBallsThrown >= 2 && rec->inningChange && rec->CurrentMatchRuns >= rec->TargetRuns &&
          !inState(INGAME_STATES::INNING_END) && !inState(INGAME_STATES::MATCH_END))
        rec->CheckGameStatus();
      break;
    case UMPIRE_DECISION::NO_BALL:
      if (rec) {
        // A height no-ball books its extra now; a front-foot one was booked at release.
        if (!rec->noBallSignal(ShoulderNoBall)) break;
        showFreeHitDecision = true;
      }
      break;
    case UMPIRE_DECISION::FREE_HIT:
      showFreeHitDecision = false;
      if (rec) rec->freeHitSignal();
      break;
    case UMPIRE_DECISION::SIX:
    case UMPIRE_DECISION::FOUR:
      if (rec) rec->boundary(decision == UMPIRE_DECISION::SIX ? 6 : 4);
      break;
    case UMPIRE_DECISION::WIDE:
      if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(EFFECTS::EFFECT_WIDE);
      if (rec && indicator) rec->wideBall(indicator->isNoBall);
      if (BallScript* b = BallScript::SharedInstance()) b->isWideBall = true;
      break;
    case UMPIRE_DECISION::OUT:
      if (c) c->AIRunDecision = c->takeRunDecision = false;
      if (indicator && indicator->isNoBall) {
        indicator->isNoBall = false;
        if (!ShoulderNoBall) showFreeHitDecision = true;
      }
      if (c) c->SaveIngameMatchPrefs();
      break;
    case UMPIRE_DECISION::NODDING:
      if (indicator && indicator->isNoBall) {
        indicator->isNoBall = false;
        showFreeHitDecision = true;
      }
      if (rec)
        if (Player_Details* s = rec->BatsmanObject()) s->outStatus = "Not out";
      break;
    default: break;
  }
  if (decision != UMPIRE_DECISION::IDLE && decision != UMPIRE_DECISION::FREE_HIT && rec) Save_UmpireRuns();
  machine.setCurrentStateTo(decision);
  switch (decision) {
    case UMPIRE_DECISION::NO_BALL: startCompletion(&Umpire::NoBallDecisionComplete); break;
    case UMPIRE_DECISION::FREE_HIT: startCompletion(&Umpire::OnFreeHitDecisionComplete); break;
    case UMPIRE_DECISION::SIX:
    case UMPIRE_DECISION::FOUR: startCompletion(&Umpire::SixFourDecisionComplete); break;
    case UMPIRE_DECISION::WIDE: startCompletion(&Umpire::WideBallDecisionComplete); break;
    case UMPIRE_DECISION::OUT: startCompletion(&Umpire::OutDecisionComplete); break;
    case UMPIRE_DECISION::NODDING: startCompletion(&Umpire::onNoddingDecisionComplete); break;
    default: break;
  }
  GameManager* gm = GameManager::SharedInstance();
  if (decision != UMPIRE_DECISION::IDLE && c && !(gm && gm->isButtonMode)) c->isDisplayHud = false;
}

void Umpire::setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec) {
  InGamecontroller* c = controller();
  if (decision != UMPIRE_DECISION::IDLE && c) c->setCurrentInGameStateTo(INGAME_STATES::UMPIRE_DECISION);
  if (decision == UMPIRE_DECISION::OUT && c) {
    c->record().isBatsManOut = true;
    engine().prefs.setInt(c->record().batsManOutKey(), 1);
  }
  stopCoroutine = false;
  machine.signalAfter("decision", sec, [this, decision] {
    if (!stopCoroutine) setUmpireDecisionTo(decision);
  });
}

void Umpire::stopDecisions() {
  stopCoroutine = true;
  machine.cancelSignals();
}

void Umpire::Save_UmpireRuns() {
  if (InGamecontroller* c = controller()) ::Save_UmpireRuns(c->record(), engine().prefs);
}

void Umpire::startCompletion(void (Umpire::*check)()) {
  // One check per signal, polling until the signal's clip has run out.
  machine.signalEvery("completion", kPoll, kPoll, [this, check] {
    if (!signalFinished()) return Repeat::Continue;
    (this->*check)();
    return Repeat::Stop;
  });
}

void Umpire::OnIdleDecisionComplete() {
  if (InGamecontroller* c = controller(); c && c->currentState == INGAME_STATES::UMPIRE_DECISION)
    c->setCurrentInGameStateTo(INGAME_STATES::BOWLER_RETURN_BACK);
}

void Umpire::SixFourDecisionComplete() {
  if (showFreeHitDecision) {
    if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(EFFECTS::EFFECT_FREE_HITS);
    setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
  } else {
    setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
  }
  showFourDecision = showSixDecision = false;
}

void Umpire::WideBallDecisionComplete() { setUmpireDecisionTo(UMPIRE_DECISION::IDLE); }

void Umpire::NoBallDecisionComplete() {
  if (showFourDecision) setUmpireDecisionTo(UMPIRE_DECISION::FOUR);
  else if (showSixDecision) setUmpireDecisionTo(UMPIRE_DECISION::SIX);
  else if (showFreeHitDecision) setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
  else if (ShoulderNoBall) {
    ShoulderNoBall = false;
    setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
  }
  if (BallIndicatorScript* i = BallIndicatorScript::SharedInstance()) i->isNoBall = false;
}

void Umpire::OutDecisionComplete() {
  InGamecontroller* c = controller();
  if (showFreeHitDecision) {
    freeHitAfterOutDecision = true;
    if (c) c->record().takeBackFacedDelivery();
    setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
    if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(EFFECTS::EFFECT_FREE_HITS);
    return;
  }
  if (!c) return;
  c->record().CheckGameStatus();
  if (!c->record().MatchEnd && c->currentState != INGAME_STATES::INNING_END)
    c->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
}

void Umpire::onNoddingDecisionComplete() {
  InGamecontroller* c = controller();
  if (showFreeHitDecision) {
    if (c) c->record().takeBackFacedDelivery();
    setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
    if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(EFFECTS::EFFECT_FREE_HITS);
  }
  if (c) c->setCurrentInGameStateTo(INGAME_STATES::BOWLER_RETURN_BACK);
}

void Umpire::OnFreeHitDecisionComplete() {
  if (freeHitAfterOutDecision) {
    freeHitAfterOutDecision = false;
    if (InGamecontroller* c = controller()) c->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
    return;
  }
  setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
}
