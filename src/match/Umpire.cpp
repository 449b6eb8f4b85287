#include "match/Umpire.h"

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/Stumps.h"
#include "bowling/BallIndicatorScript.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "match/InGamecontroller.h"
#include "match/MatchEvents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/render/ModelInstance.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "rules/MatchSnapshot.h"

using namespace crease;

namespace {

using D = UMPIRE_DECISION;

// The clip of a decision carries its name.
constexpr auto kUmpireClips = enumNames<UMPIRE_DECISION, enumCount<UMPIRE_DECISION>>();

// Every signal fades in from the one before; its speed is set as it starts (0.8, or the idle
// speed for IDLE). NONE has no signal.
constexpr Umpire::Machine::Table kRows = [] {
  Umpire::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {UMPIRE_DECISION(i), nullptr, ClipStart::CrossFade, 0.8f, 0.2f};
  t[size_t(D::NONE)].clip = ClipStart::None;
  return t;
}();
static_assert(tableInValueOrder(kRows));

constexpr double kPoll = 0.1;         // the completion checks' period
constexpr float kSignalSpeed = 0.8f;  // every signal but IDLE

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }

bool inState(INGAME_STATES s) {
  InGamecontroller* c = controller();
  return c && c->currentState == s;
}



// The front-foot no-ball flag of the delivery set-up; a static false when there is none.
bool& frontFootNoBall() {
  static bool none = false;
  BallIndicatorScript* i = BallIndicatorScript::SharedInstance();
  if (i) return i->isNoBall;
  none = false;
  return none;
}

bool stumpsHit() {
  Stumps* s = Stumps::SharedInstance();
  return s && s->isStumpHit;
}

void dressCoat(GameObject& o, const std::shared_ptr<Texture>& coat) {
  if (auto* r = o.getComponent<MeshRenderer>())
    for (Material& m : r->materials)
      if (m.name == "Cricket_Umpire_01") m.texture = coat;
  for (Transform* t : o.transform().children()) dressCoat(t->gameObject(), coat);
}

// The completion check of each signal, by name: a name is one timer, re-posted, never doubled.
constexpr std::string_view checkName(D d) {
  switch (d) {
    case D::IDLE: return "OnIdleDecisionComplete";
    case D::SIX:
    case D::FOUR: return "SixFourDecisionComplete";
    case D::WIDE: return "WideBallDecisionComplete";
    case D::NO_BALL: return "NoBallDecisionComplete";
    case D::OUT: return "OutDecisionComplete";
    case D::NODDING: return "onNoddingDecisionComplete";
    case D::FREE_HIT: return "OnFreeHitDecisionComplete";
    default: return {};
  }
}

}  // namespace

Umpire::Umpire() : machine(*this, "umpire", kRows, kUmpireClips) {}

void Umpire::Awake() {
  static constexpr std::string_view kSignals[] = {"decision"};
  machine.declareSignals(kSignals);
  for (size_t i = 0; i < size_t(enumCount<D>); ++i) engine().scheduler.intern(checkName(enumAt<D>(i)));
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  installDump();
}

void Umpire::UmpireStart() {
  if (!machine.animation())
    if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  if (!coat_) coat_ = loadModelPicture(engine().resources, "TEXTURES/CricketTeamTextures/Cricket_Umpire_01");
  if (coat_) dressCoat(gameObject(), coat_);
  // The pitch view calls a front-foot no-ball before it restarts the players: that signal and
  // its chain run on, and end in IDLE themselves.
  if (!(currentDecision != D::IDLE && inState(INGAME_STATES::UMPIRE_DECISION))) setUmpireDecisionTo(D::IDLE);
  vec3 p = transform().position();
  transform().setPosition({p.x, 0, p.z});
}

bool Umpire::signalFinished() const {
  Animation* a = machine.animation();
  if (!a) return true;
  const std::string_view clip = enumName(currentDecision);
  const AnimationState* s = a->state(clip);
  // A looping clip (the idle stance) counts as finished after one round.
  return !s || !a->IsPlaying(clip) || s->normalizedTime() >= 1.0f;
}

void Umpire::skipSignal() {
  // A decision still held back (a four waiting for the ball to land) is signalled now.
  if (currentDecision == D::IDLE && pending_ != D::NONE && !stopCoroutine) {
    const D decision = pending_;
    pending_ = D::NONE;
    machine.cancelSignal("decision");
    setUmpireDecisionTo(decision);
    return;
  }
  if (currentDecision == D::IDLE || currentDecision == D::NONE) return;
  Animation* a = machine.animation();
  AnimationState* s = a ? a->state(enumName(currentDecision)) : nullptr;
  if (s && s->normalizedTime() < 1.0f) s->setNormalizedTime(1.0f);
}

float Umpire::signalSeconds() const {
  if (currentDecision == D::IDLE || currentDecision == D::NONE) return 0;
  const Animation* a = machine.animation();
  const AnimationState* s = a ? a->state(enumName(currentDecision)) : nullptr;
  return s && s->speed() > 0 ? s->time() / s->speed() : 0;
}

void Umpire::setUmpireDecisionTo(UMPIRE_DECISION decision) {
  if (decision == D::NONE || int(decision) < 0 || int(decision) >= enumCount<UMPIRE_DECISION>) return;  // never signalled
  InGamecontroller* c = controller();
  currentDecision = decision;
  MatchEvent given{MATCH_EVENT::DECISION_GIVEN, &gameObject()};
  given.decision = decision;
  MatchEvents::raise(given);
  if (decision != D::IDLE && c && c->currentState != INGAME_STATES::UMPIRE_DECISION) {
    c->setCurrentInGameStateTo(INGAME_STATES::UMPIRE_DECISION);
    MatchEvents::raise(MATCH_EVENT::UMPIRE_STEPS_IN, &gameObject());
  }
  if (c && !inState(INGAME_STATES::INNING_END) && !inState(INGAME_STATES::MATCH_END)) c->spawnFielders();
  animationSpeed = decision == D::IDLE ? idleAnimationSpeed : kSignalSpeed;
  signalActions(decision);
  playSignal();
  startCompletion(decision);
  GameManager* gm = GameManager::SharedInstance();
  // With the tap buttons the HUD stays: its buttons are the batting controls.
  if (decision != D::IDLE && c && !(gm && gm->isButtonMode)) c->isDisplayHud = false;
}

// The signal told: the umpire's view for it and its announcement (`stumpsDown`: the stumps broke).
void Umpire::signalled(UMPIRE_DECISION decision, bool stumpsDown) {
  MatchEvent e{MATCH_EVENT::DECISION_SIGNALLED, &gameObject()};
  e.decision = decision;
  e.stumpsDown = stumpsDown;
  MatchEvents::raise(e);
}

// What each decision does to the match, by the record's rules.
void Umpire::signalActions(UMPIRE_DECISION decision) {
  InGamecontroller* c = controller();
  MatchRecord* rec = c ? &c->record() : nullptr;
  bool& noBall = frontFootNoBall();
  switch (decision) {
    case D::IDLE:
      // The target reached mid-over: the chase is over without waiting for the over check.
      if (rec && rec->NoOfBallsThrown >= 2 && rec->inningChange && rec->CurrentMatchRuns >= rec->TargetRuns &&
          !inState(INGAME_STATES::INNING_END) && !inState(INGAME_STATES::MATCH_END))
        rec->CheckGameStatus();
      break;
    case D::SIX:
    case D::FOUR:
      if (!rec) break;
      rec->boundary(decision == D::SIX ? 6 : 4);  // the runs run replaced, the strike kept
      Save_UmpireRuns();
      break;
    case D::OUT: {
      const bool bowled = stumpsHit();
      if (bowled)
        if (BallScript* b = BallScript::SharedInstance()) b->setBallVelocitToZero();
      if (c) c->AIRunDecision = c->takeRunDecision = false;
      signalled(decision, bowled);
      if (noBall) {
        noBall = false;
        if (!ShoulderNoBall) showFreeHitDecision = true;
        if (PluginHandler* p = PluginHandler::instance()) p->ShowInterstitial();
        Save_UmpireRuns();
      }
      if (c) c->SaveIngameMatchPrefs();
      break;
    }
    case D::NO_BALL:
      signalled(decision, stumpsHit());
      // A height no-ball books its extra now (a front-foot one was booked at release); only a
      // front-foot no-ball, or a bowled ball turned down, brings a free hit.
      if (rec && rec->noBallSignal(ShoulderNoBall)) showFreeHitDecision = true;
      Save_UmpireRuns();
      break;
    case D::WIDE:
      signalled(decision, false);
      if (rec) rec->wideBall(noBall);  // faced ball given back; a no-ball's flag cleared
      if (BallScript* b = BallScript::SharedInstance()) b->isWideBall = true;
      Save_UmpireRuns();
      break;
    case D::NODDING:
      signalled(decision, false);
      if (noBall) {
        noBall = false;
        showFreeHitDecision = true;
        Save_UmpireRuns();
      }
      if (rec)
        if (Player_Details* s = rec->BatsmanObject()) s->outStatus = "Not out";
      // The appeal's broken stumps are stood up again.
      if (c) c->renewStumps();
      break;
    case D::FREE_HIT:
      showFreeHitDecision = false;
      if (rec) rec->freeHitSignal();
      break;
    default: break;  // BYE, LEG_BYE, THIRD_UMPIRE, POWER_PLAY: the game never signals them
  }
}

// The decision's clip from its start, at the decision's speed, faded in from the last one.
void Umpire::playSignal() {
  machine.setCurrentStateTo(currentDecision);
  Animation* a = machine.animation();
  const std::string_view clip = enumName(currentDecision);
  if (!a || !a->hasClip(clip)) return;
  AnimationState& s = (*a)[clip];
  s.setTime(0);
  s.setSpeed(animationSpeed);
}

void Umpire::setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec) {
  InGamecontroller* c = controller();
  if (decision != D::IDLE && c) c->setCurrentInGameStateTo(INGAME_STATES::UMPIRE_DECISION);
  if (decision == D::OUT && c) {
    c->record().isBatsManOut = true;
    prefs().setInt(c->record().batsManOutKey(), 1);
  }
  stopCoroutine = false;
  pending_ = decision;
  machine.signalAfter("decision", sec, [this, decision] {
    pending_ = D::NONE;
    if (!stopCoroutine) setUmpireDecisionTo(decision);
  });
}

void Umpire::stopDecisions() {
  stopCoroutine = true;
  pending_ = D::NONE;
  machine.cancelSignals();
}

void Umpire::Save_UmpireRuns() {
  if (InGamecontroller* c = controller()) ::Save_UmpireRuns(c->record(), prefs());
}

void Umpire::startCompletion(UMPIRE_DECISION decision) {
  void (Umpire::*check)() = nullptr;
  switch (decision) {
    case D::IDLE:
      // Only a signal ended in the decision state moves the match on; the idle stance before
      // a delivery waits for nothing.
      if (inState(INGAME_STATES::UMPIRE_DECISION)) check = &Umpire::OnIdleDecisionComplete;
      break;
    case D::SIX:
    case D::FOUR: check = &Umpire::SixFourDecisionComplete; break;
    case D::WIDE: check = &Umpire::WideBallDecisionComplete; break;
    case D::NO_BALL: check = &Umpire::NoBallDecisionComplete; break;
    case D::OUT: check = &Umpire::OutDecisionComplete; break;
    case D::NODDING: check = &Umpire::onNoddingDecisionComplete; break;
    case D::FREE_HIT: check = &Umpire::OnFreeHitDecisionComplete; break;
    default: break;
  }
  if (!check) return;
  machine.signalEvery(checkName(decision), kPoll, kPoll, [this, check, decision] {
    // The stance after a signal holds nothing up: the match moves on at the first look.
    if (decision != D::IDLE && !signalFinished()) return Repeat::Continue;
    // A check whose signal has been replaced stops without acting: the new signal's own
    // check carries the match on, so a chain never runs twice.
    const bool own = currentDecision == decision ||
                     (checkName(currentDecision) == checkName(decision) && decision != D::IDLE);
    if (own) (this->*check)();
    return Repeat::Stop;
  });
}

void Umpire::OnIdleDecisionComplete() {
  if (inState(INGAME_STATES::UMPIRE_DECISION)) controller()->setCurrentInGameStateTo(INGAME_STATES::BOWLER_RETURN_BACK);
}

void Umpire::SixFourDecisionComplete() {
  if (showFreeHitDecision) {
    MatchEvents::raise(MATCH_EVENT::FREE_HIT_NEXT, &gameObject());
    setUmpireDecisionTo(D::FREE_HIT);
  } else {
    setUmpireDecisionTo(D::IDLE);
  }
  showFourDecision = showSixDecision = false;
}

void Umpire::WideBallDecisionComplete() { setUmpireDecisionTo(D::IDLE); }

void Umpire::NoBallDecisionComplete() {
  if (showFourDecision) {
    setUmpireDecisionTo(D::FOUR);
  } else if (showSixDecision) {
    setUmpireDecisionTo(D::SIX);
  } else if (showFreeHitDecision) {
    setUmpireDecisionTo(D::FREE_HIT);
  } else {
    // A height no-ball (or one with no free hit to follow): back to the stance, so the match
    // never waits in the decision state for a signal that is not coming.
    ShoulderNoBall = false;
    setUmpireDecisionTo(D::IDLE);
  }
  frontFootNoBall() = false;
}

void Umpire::OutDecisionComplete() {
  InGamecontroller* c = controller();
  if (showFreeHitDecision) {
    freeHitAfterOutDecision = true;
    if (c) c->record().takeBackFacedDelivery();
    setUmpireDecisionTo(D::FREE_HIT);
    MatchEvents::raise(MATCH_EVENT::FREE_HIT_NEXT, &gameObject());
    return;
  }
  if (!c) return;
  c->record().CheckGameStatus();
  // The innings or the match may have ended in that check.
  if (!c->record().MatchEnd && c->currentState == INGAME_STATES::UMPIRE_DECISION)
    c->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
}

void Umpire::onNoddingDecisionComplete() {
  InGamecontroller* c = controller();
  if (showFreeHitDecision) {
    if (c) c->record().takeBackFacedDelivery();
    setUmpireDecisionTo(D::FREE_HIT);
    MatchEvents::raise(MATCH_EVENT::FREE_HIT_NEXT, &gameObject());
  }
  if (c) c->setCurrentInGameStateTo(INGAME_STATES::BOWLER_RETURN_BACK);
  machine.cancelSignal(checkName(D::IDLE));
  machine.cancelSignal(checkName(D::NODDING));
}

void Umpire::OnFreeHitDecisionComplete() {
  if (freeHitAfterOutDecision) {
    freeHitAfterOutDecision = false;
    if (InGamecontroller* c = controller(); c && c->currentState == INGAME_STATES::UMPIRE_DECISION)
      c->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
    return;
  }
  setUmpireDecisionTo(D::IDLE);
}

void Umpire::installDump() {
  dump_.set(ownerId(), "ingame.umpire", [this](nlohmann::json& root) {
    nlohmann::json& u = root["ingame"]["umpire"];
    u["decision"] = enumName(currentDecision);
    u["pending"] = pending_ == D::NONE ? nlohmann::json(nullptr) : nlohmann::json(enumName(pending_));
    u["signal_playing"] = currentDecision != D::IDLE && !signalFinished();
    u["free_hit_due"] = showFreeHitDecision;
  });
}
