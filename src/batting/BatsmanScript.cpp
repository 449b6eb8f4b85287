// The striker: his state machine, the strokes scrubbed in step with the ball, the stroke
// colliders, his hand, the strike swap and the walks. The batting GUI is BattingControls.cpp.
#include "batting/BatsmanScript.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/ComputerBatting.h"
#include "batting/Runner.h"
#include "bowling/BallIndicatorScript.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "gui/ui.h"
#include "match/MatchEvents.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelInstance.h"

using namespace crease;
using S = BATSMAN_STATES;

BATSMAN_STATES bounceVariant(BATSMAN_STATES stroke, BALL_LENGTH_TYPES length) {
  const bool bouncer = length == BALL_LENGTH_TYPES::BOUNCER;
  const bool rising = bouncer || length == BALL_LENGTH_TYPES::SHORT_PITCHED;
  switch (stroke) {
    case S::HOOK: return bouncer ? S::HOOK_BOUNCE : stroke;
    case S::LEG_GLANCE: return bouncer ? S::LEG_GLANCE_BOUNCE : stroke;
    case S::LATE_CUT: return rising ? S::LATE_CUT_BOUNCE : stroke;
    case S::SQUARE_CUT: return rising ? S::SQUARE_CUT_BOUNCE : stroke;
    case S::PULL: return rising ? S::PULL_BOUNCE : stroke;
    default: return stroke;
  }
}

namespace {
constexpr float kFade = 0.2f;
}  // namespace

struct BatsmanRows {  // the table, built where the handlers and entries are named
  // Every state's clip starts alone on his body (whatever played stops), faded in at the speed
  // his entry left: a stroke's 0 (the scrub moves it), the stance's idleAnimationSpeed. Leaving
  // any state drops what its stroke left pending. Every entry but the running's ends by taking
  // aim (the stroke's direction and loft), the states without one of their own by that alone.
  static constexpr BatsmanScript::Machine::Table make() {
    using B = BatsmanScript;
    BatsmanScript::Machine::Table t{};
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = {BATSMAN_STATES(i), nullptr, ClipStart::Alone, 1.0f, kFade, &B::takeAim, &B::entrySpeed, nullptr,
              &B::dropPendingRecovery};
    t[size_t(S::NONE)].clip = ClipStart::None;  // the swipe reader's "no stroke" has no clip
    for (const StrokeRow& r : kStrokeTable) {
      t[size_t(r.stroke)].handler = &B::stroke;
      t[size_t(r.stroke)].entry = &B::enterStroke;
    }
    auto set = [&t](S s, B::Machine::Row::Handler handler, B::Machine::Row::Handler entry) {
      t[size_t(s)].handler = handler;
      t[size_t(s)].entry = entry;
    };
    set(S::IDLE_TAP, &B::idle, &B::enterTap);
    set(S::IDLE_STAND_TO_TAP, &B::idle, &B::enterTap);
    set(S::IDLE_STAND, &B::idle, &B::enterStand);
    set(S::SKIP_SHOT, &B::skipShot, &B::enterSkipShot);
    set(S::RUNNER_STAND, &B::runnerStand, &B::enterRunnerStand);
    // RUN, CANCEL_RUN and CREASE_BAT: the running's handlers and entries (BatsmanRunning.cpp).
    set(S::RUN, &B::run, &B::enterRun);
    set(S::CANCEL_RUN, &B::cancelRun, &B::enterCancelRun);
    set(S::CREASE_BAT, &B::creaseBatAction, &B::enterCreaseBat);
    set(S::DISSAPOINTMENT, &B::dissapointMent, &B::enterDisappointment);
    set(S::EXIT_GROUND, &B::ExitGround, &B::enterExitGround);
    set(S::BATSMAN_ENTER_GROUND_TYPE_1, &B::EnterGround, &B::enterWalkIn);
    set(S::BATSMAN_ENTER_GROUND_TYPE_2, &B::EnterGround, &B::enterWalkIn);
    return t;
  }
};

namespace {
// The clip of a state carries its name.
constexpr auto kBatsmanClips = enumNames<BATSMAN_STATES, enumCount<BATSMAN_STATES>>();
constexpr BatsmanScript::Machine::Table kRows = BatsmanRows::make();
static_assert(tableInValueOrder(kRows));
static_assert([] {
  for (size_t i = 0; i < kStrokeTable.size(); ++i)
    if (kStrokeTable[i].collider != int(i)) return false;
  return true;
}(), "the stroke colliders are in the table's order");

constexpr float kPlayOutSpeed = 1.2f;   // a stroke past its contact plays out a little quick
constexpr float kRecoveryDelay = 0.2f;  // after the stroke's clip ends
// How far the bat goes to the ball from a stroke's own contact point: across the line (a
// stretch and a bat's length, about 0.85 m) and up or down (about 0.5 m).
constexpr float kReachAcross = 2.5f;
constexpr float kReachUp = 1.5f;
// The pull and the hook meet the ball at chest and head height (3.4 and 4.6 up); played at a
// pitched-up ball, as the computer's table plays them on the leg side, the bat comes down to
// it: a plain stroke reaches down as far as the drives' contact height.
constexpr float kLowestContact = 0.9f;
constexpr int kPlainStrokes = 11;  // the first eleven colliders; the bounce strokes meet rising balls
constexpr float kLoftedAbove = 0.05f;  // a stroke sent up more than about 3 degrees is lofted
constexpr float kExitSpeed = 8.0f, kEnterSpeed = 7.0f;  // units a second

constexpr float kStanceHeading = 270.0f;  // a right-hander's chest to the off side (-x)
constexpr const char* kModel = "Prefabs/Characters/Batsman";

// HUD areas where a tap is the HUD's own, never a stroke (pause, power-ups, the loft, the
// scores); virtual-screen units.
constexpr Rect kHudTapAreas[] = {
    {0, 0, 150, 150}, {893, 533, 150, 150}, {10, 228, 83, 66}, {496, 155, 317, 57}, {175, 561, 83, 66},
};

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }

BALL_LENGTH_TYPES currentLength() {
  BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
  const int i = ind ? ind->GetBallLengthType() : -1;
  return i >= 0 && i <= int(BALL_LENGTH_TYPES::BOUNCER) ? BALL_LENGTH_TYPES(i) : BALL_LENGTH_TYPES::GOOD_LENGTH;
}

bool clipStopped(Animation* a, std::string_view clip) { return !a || !a->IsPlaying(clip); }

}  // namespace

BatsmanScript::BatsmanScript() : machine(*this, "batsman", kRows, kBatsmanClips) {}
BatsmanScript::~BatsmanScript() = default;

void BatsmanScript::Awake() {
  static constexpr std::string_view kSignals[] = {"backToStance", "recovery"};
  machine.declareSignals(kSignals);
  takeLayers();
  addCreaseSensor();  // made now, so his first run makes nothing; it counts only while he runs
  addDump();
  addAIStrokeDump();
}

void BatsmanScript::takeLayers() {
  if (!animation_Parent) animation_Parent = gameObject().getComponent<Animation>();
  if (!animation_Child) {
    const auto& kids = transform().children();
    if (!kids.empty()) animation_Child = kids.front()->gameObject().getComponent<Animation>();
    // One layer carries everything when the first child has none of its own.
    if (!animation_Child) animation_Child = animation_Parent ? animation_Parent : gameObject().getComponentInChildren<Animation>();
  }
  machine.setAnimation(animation_Child);
}

void BatsmanScript::FixedUpdate() {
  if (GameStateHandler::currentState != INGAME || !machine.started()) return;
  guardWithPads();
  machine.run();
  if (Runner* r = Runner::SharedInstance()) r->RunnerUpdate();
}

void BatsmanScript::guardWithPads() {
  // His pads meet the delivery only: once it has touched him or the bat, or he is off on a
  // run, a throw coming in to the keeper passes him by (a ball dead against him would lie
  // there unfielded).
  Collider* pads = bodyCollider_.get() ? bodyCollider_.get()->getComponent<Collider>() : nullptr;
  if (!pads) return;
  const BallScript* b = BallScript::SharedInstance();
  const bool delivery = b && !b->isHitToBat && !b->isHitToBody && !b->isBallThrownAtWeeketKeeper &&
                        !b->isBallInFielderHand && !b->isBallAtWicketKeeper;
  const bool on = delivery && !inRun();
  if (pads->enabled() != on) pads->setEnabled(on);
}

void BatsmanScript::Update() {
  // A frame without a physics step still has its touches read: a swipe that ends on it would
  // otherwise be lost. The idle handler reads them when a step runs.
  if (GameStateHandler::currentState != INGAME || !machine.started()) return;
  if (currentState == S::IDLE_TAP || currentState == S::IDLE_STAND || currentState == S::IDLE_STAND_TO_TAP)
    SwipeHandler();
}

bool BatsmanScript::isBatsManOut() const {
  InGamecontroller* c = controller();
  return c && c->record().isBatsManOut;
}

bool BatsmanScript::playerBats() const {
  InGamecontroller* c = controller();
  return c && c->record().isPlayerBatting;
}

bool BatsmanScript::buttonMode() const {
  GameManager* gm = GameManager::SharedInstance();
  return gm && gm->isButtonMode;
}

// ---- Putting a batsman in

void BatsmanScript::StartBatsMan() {
  loadShotColliders();
  if (!objSwipe) objSwipe = std::make_unique<SwipeControl>(false);
  takeLayers();
  MatchEvents::raise(MATCH_EVENT::BATSMAN_IN, &gameObject());
  InGamecontroller* c = controller();
  const INGAME_STATES s = c ? c->currentState : INGAME_STATES::NONE;
  if (s == INGAME_STATES::BATSMAN_ENTERING_GROUND)
    setCurrentStateTo(S::BATSMAN_ENTER_GROUND_TYPE_1);
  else if (s != INGAME_STATES::MATCH_END && s != INGAME_STATES::INNING_END &&
           s != INGAME_STATES::START_BATSMAN_SELECT_SCREEN)
    setCurrentStateTo(S::IDLE_STAND);
  if (!BallCursor) BallCursor = world().findWithTag("Ball_Cursor", true);
  currentRunIndex = -1;
}

void BatsmanScript::setBatsManDetailsObject() {
  InGamecontroller* c = controller();
  GameManager* gm = GameManager::SharedInstance();
  if (!c || !gm) return;
  MatchRecord& r = c->record();
  r.isBatsManOut = false;
  // A new innings brings both batsmen; after a wicket only the striker is new.
  const bool opening = r.BatsmanObject() == nullptr;
  r.installBatsmen(gm->BatsManIndex, opening ? gm->RunnerIndex : -1);
  if (const Player_Details* p = r.BatsmanObject()) setBatsManType(p->batsManType);
  if (r.isStrikeChanged) StrikeChange();
}

void BatsmanScript::setBatsManType(BATSMAN_TYPE type) {
  batsManType = type;
  const bool left = type == BATSMAN_TYPE::LH_BATSMAN;
  // A left-hander is the right-hander's mirror image across his own front-to-back axis.
  transform().setLocalScale({1, 1, left ? -1.0f : 1.0f});
  batsManIdlePos = world().findWithTag(left ? "LH_BatsMan_idle_Pos" : "RH_BatsMan_idle_Pos", true);
  useMesh(left);
  if (GameObject* m = batsManIdlePos.get()) transform().setPosition(m->transform().position());
  if (InGamecontroller* c = controller()) c->spawnFielders();
}

void BatsmanScript::StrikeChange() {
  InGamecontroller* c = controller();
  if (!c) return;
  c->record().StrikeChange();  // clears isStrikeChanged
  if (GameManager* gm = GameManager::SharedInstance()) std::swap(gm->BatsManIndex, gm->RunnerIndex);
}

// ---- The state change

void BatsmanScript::setCurrentStateTo(BATSMAN_STATES state) {
  BallScript* ball = BallScript::SharedInstance();
  const bool hand = std::exchange(handStroke_, false);
  queuesReverseShot = isShotButtonVisible = setShotSpeed = false;
  if (ball) ball->isUsedBatPos = true;
  // A stroke against a rising ball: its bounce variant, by the length as it stands now.
  if (playerBats() && isStroke(state)) state = bounceVariant(state, currentLength());
  currentState = state;
  if (runRefused(state)) return;
  timing = TimedStroke{};
  timedStroke_ = hand && isStroke(state);  // the player's own: its moment decides how the bat meets the ball
  machine.setCurrentStateTo(state);
}

float BatsmanScript::entrySpeed() const { return animationShotSpeed; }

// A recovery (or button mode's return to the stance) still pending belonged to the state left.
void BatsmanScript::dropPendingRecovery() {
  machine.cancelSignal("recovery");
  machine.cancelSignal("backToStance");
}

// The stroke's direction and loft: the computer's (and button mode's) by the state, the
// swipe's as read.
void BatsmanScript::takeAim() {
  if (objSwipe) {
    const InGamecontroller* c = controller();
    const int d = c ? c->record().Difficulty : 0;
    if (!playerBats()) {
      objSwipe->setSwipeDirection(currentState, batsManType);
      if (aibatting::lofts(d, engine().random.range(0, 100))) objSwipe->setLaftPower();
    } else if (InGamecontroller::autoplayBats() && isStroke(currentState)) {
      // --autoplay's strokes were aimed by their sector; lofted as the computer lofts its own.
      if (aibatting::lofts(d, engine().random.range(0, 100))) objSwipe->setLaftPower();
    } else if (buttonMode()) {
      objSwipe->setSwipeDirection(currentState, batsManType);
      if (InGamecontroller* c = controller(); c && c->isLaftShot) objSwipe->setLaftPower();
    }
    shotDirection = objSwipe->getSwipeDirection();
  }
  isPlayWithNormalSpeed = true;
}

void BatsmanScript::enterTap() {
  animationShotSpeed = idleAnimationSpeed;
  currentRunIndex = -1;
  isBatsmanAtCreaseEndLine = insideCrease = true;
  if (Runner* runner = Runner::SharedInstance()) runner->setCurrentStateTo(S::RUNNER_STAND);
  isShotButtonVisible = true;
  isAdjustPosition = false;
  disableShotCollidersOnIdle();
  takeAim();
}

void BatsmanScript::enterStand() {
  InGamecontroller* c = controller();
  animationShotSpeed = idleAnimationSpeed;
  if (c && c->record().isStrikeChanged && !isBatsManOut()) StrikeChange();
  if (c)
    if (const Player_Details* p = c->record().BatsmanObject()) setBatsManType(p->batsManType);
  faceHeading(kStanceHeading);
  disableShotCollidersOnIdle();
  takeAim();
}

void BatsmanScript::enterSkipShot() {
  animationShotSpeed = 1;
  takeAim();
}

void BatsmanScript::enterRunnerStand() {
  animationShotSpeed = idleAnimationSpeed;  // both batsmen stand at the same pace
  if (Runner* runner = Runner::SharedInstance()) runner->setCurrentStateTo(S::RUNNER_STAND);
  if (animation_Child) animation_Child->Stop();
  takeAim();
}

void BatsmanScript::enterDisappointment() {
  animationShotSpeed = 1;
  setBatsManType(batsManType);
  if (Runner* runner = Runner::SharedInstance()) runner->StartRunner();
  takeAim();
}

void BatsmanScript::enterExitGround() {
  animationShotSpeed = 1;
  useMesh(false);
  transform().setLocalScale({1, 1, 1});
  if (GameObject* m = world().find("ExitPosition", true)) {
    transform().setPosition(m->transform().position());
    transform().setRotation(m->transform().rotation());
  }
  if (Runner* runner = Runner::SharedInstance()) runner->StartRunner();
  if (GameManager* gm = GameManager::SharedInstance()) gm->selectBatsman = true;
  takeAim();
}

void BatsmanScript::enterWalkIn() {
  setBatsManDetailsObject();
  if (GameObject* m = world().find("BatsManEnterPosition", true)) {
    transform().setPosition(m->transform().position());
    transform().setRotation(m->transform().rotation());
  }
  animationShotSpeed = 1;
  useMesh(false);
  transform().setLocalScale({1, 1, 1});
  takeAim();
}

// A stroke: its timings and loft, his aim, then the stroke started; scrubbed to meet the ball
// only while it is still in the accuracy zone (started later, the stroke plays at its own
// speed with its collider off).
void BatsmanScript::enterStroke() {
  const StrokeRow& row = *strokeRow(machine.current());
  queuesReverseShot = true;
  animationShotSpeed = 0;  // the scrub moves the clip, not the clock
  animationLength = row.animationLength;
  batOffLength = row.batOffLength;
  if (objSwipe) objSwipe->laftPower = row.loft;
  if (row.adjust) isAdjustPosition = true;
  takeAim();
  if (InGamecontroller* c = controller()) c->noteStroke(int(currentState), shotDirection.y > kLoftedAbove);
  startStroke(row);
  BallScript* ball = BallScript::SharedInstance();
  if (!playerBats() ? isAIShotColliderEnable : (ball && ball->isInAccuracyZone)) {
    if (playerBats()) isPlayWithNormalSpeed = false;
    enableShotCollider(currentState);
  }
}

void BatsmanScript::startStroke(const StrokeRow& row) {
  BallScript* ball = BallScript::SharedInstance();
  if (ball) {
    ball->setShotAccuracyType();
    lastStroke.grade = int(ball->shotAccuracyType);
    startPoint = ball->transform().position();
  }
  if (!playerBats()) setAIAccuracyMode();
  ++strokesPlayed_;
  lastStroke.stroke = row.stroke;
  lastStroke.direction = shotDirection;
  lastStroke.loft = objSwipe ? objSwipe->laftPower : LAFT_POWER::LOW;
  strokeStartedAt_ = engine().time.time();
  beaten_ = false;
  if (ball) startBallZ_ = lastBallZ_ = ball->transform().position().z;
  setShotSpeed = true;
  isReturnAnimSet = false;
  // Every volume back at its own place: the last stroke may have reached across.
  for (size_t i = 0; i < shotColliders.size(); ++i)
    if (GameObject* o = shotColliders[i].get()) o->transform().setLocalPosition(shotColliderHome[i]);
  reachHasLast_ = false;
  GameObject* collider = shotColliders[size_t(row.collider)].get();
  dist = collider ? glm::length(collider->transform().position() - startPoint) : 0;
}

void BatsmanScript::reachForBall(const BallScript& ball) {
  const StrokeRow* row = strokeRow(currentState);
  GameObject* o = row ? shotColliders[size_t(row->collider)].get() : nullptr;
  auto* col = o ? o->getComponent<Collider>() : nullptr;
  const vec3 p = ball.transform().position();
  const vec3 last = reachLastBall_;
  const bool hasLast = reachHasLast_;
  reachLastBall_ = p;
  reachHasLast_ = true;
  if (!col || !col->enabled() || !hasLast) return;
  const float dt = engine().time.fixedDeltaTime();
  const vec3 v = dt > 0 ? (p - last) / dt : vec3(0);
  // Where the ball will be as it comes level with the stroke's own place along the pitch.
  Transform& t = o->transform();
  t.setLocalPosition(shotColliderHome[size_t(row->collider)]);
  const vec3 home = t.position();
  if (v.z < 1.0f) return;  // not coming on to him
  const float ahead = (home.z - p.z) / v.z;
  if (ahead < 0 || ahead > 1) return;
  vec3 at = p + v * ahead;
  // On its way to the pitch it holds a straight line; only its line across is worth reading.
  const bool pitched = !ball.machine.is(BALL_PHASE::AIMED_FLIGHT);
  if (pitched) {
    const PhysicsWorld* physics = PhysicsWorld::find();
    if (physics) at += 0.5f * physics->gravity() * ahead * ahead;
  }
  vec3 to = home;
  to.x += std::clamp(at.x - home.x, -kReachAcross, kReachAcross);
  const float above = shotColliderHome[size_t(row->collider)].y - kLowestContact;
  const float down = row->collider < kPlainStrokes ? std::max(kReachUp, above) : kReachUp;
  if (pitched) to.y += std::clamp(at.y - home.y, -down, kReachUp);
  t.setPosition(to);
}

void BatsmanScript::faceHeading(float heading) { transform().setEulerAngles({0, heading, 0}); }

// ---- Handlers

void BatsmanScript::idle() {
  InGamecontroller* c = controller();
  if (currentState == S::IDLE_TAP && c) {
    c->AIRunDecision = false;
    c->record().RunningRuns = 0;
  }
  if (currentState == S::IDLE_STAND_TO_TAP && clipStopped(animation_Child, machine.currentName())) {
    setCurrentStateTo(S::IDLE_TAP);
    return;
  }
  SwipeHandler();
  isShotButtonVisible = true;
}

bool BatsmanScript::swipeBlockedByHud() const {
  // Only a tap there is the HUD's: a swipe that ends on a HUD area is still a stroke (the
  // glance and the bye area are natural upward swipes that end on the scores).
  if (!objSwipe) return false;
  const std::vector<Touch>& touches = engine().input.touches();
  if (!objSwipe->endsAsTap(std::span<const Touch>(touches.data(), touches.size()))) return false;
  for (const Rect& r : kHudTapAreas)
    if (ui::Contains(r)) return true;
  return false;
}

void BatsmanScript::SwipeHandler() {
  // Each frame's touches are read once, by the first step of the frame (or by Update).
  const uint64_t frame = engine().time.frameCount();
  if (swipeReadFrame_ == frame) return;
  swipeReadFrame_ = frame;
  InGamecontroller* c = controller();
  if (!c || !objSwipe || buttonMode() || c->currentState != INGAME_STATES::READY_TO_PLAY || !playerBats()) return;
  BallScript* ball = BallScript::SharedInstance();
  if (!ball || swipeBlockedByHud()) return;
  const MatchRecord& r = c->record();
  SwipeContext ctx;
  ctx.playerBats = true;
  ctx.buttonMode = false;
  ctx.lofted = (c->isLaftShot || r.use_Power_SpringBat) && !r.use_Power_VampireBatsMan;
  ctx.hand = batsManType;
  ctx.screen = {float(engine().screenWidth()), float(engine().screenHeight())};
  const BATSMAN_STATES s = objSwipe->GetSwipe(ctx);
  if (s == S::NONE) return;
  // No stroke for this swipe (the sectors past the strokes): he keeps his stance as it is.
  if (s == S::IDLE_TAP && currentState == S::IDLE_TAP) return;
  ball->moveAccuracyBall = false;
  handStroke_ = true;
  setCurrentStateTo(s);
}

void BatsmanScript::stroke() {
  watchForMiss();
  Animation* a = animation_Child;
  if (setShotSpeed && a && a->IsPlaying(machine.currentName())) SetShotspeed();
  else disableShotColliders();
}

void BatsmanScript::SetShotspeed() {
  BallScript* ball = BallScript::SharedInstance();
  Animation* a = animation_Child;
  AnimationState* clip = a ? a->state(machine.currentName()) : nullptr;
  if (!ball || !clip) return;
  batOffLength = animationLength - 0.1f;
  const float d = glm::length(ball->transform().position() - startPoint);
  const float t = clip->normalizedTime();
  const bool scrubbed = !playerBats() || !isPlayWithNormalSpeed;
  if (dist > 0 && d <= dist && !ball->isHitToBat && !ball->isHitToBody && t < animationLength && scrubbed) {
    // Never backwards: a ball momentarily farther does not pull the bat back.
    clip->setNormalizedTime(std::max(t, d / dist * animationLength));
    a->Sample();
    reachForBall(*ball);
    if (isAdjustPosition) {
      vec3 p = transform().position();
      const float f = std::clamp(engine().time.fixedDeltaTime(), 0.0f, 1.0f);
      p.x += (ball->transform().position().x - p.x) * f;
      transform().setPosition(p);
    }
  } else {
    clip->setSpeed(kPlayOutSpeed);
  }
}

void BatsmanScript::dissapointMent() {
  if (!clipStopped(animation_Child, machine.currentName())) return;
  if (InGamecontroller* c = controller()) c->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
}

void BatsmanScript::ExitGround() {
  transform().setPosition(transform().position() + transform().forward() * (kExitSpeed * engine().time.fixedDeltaTime()));
}

void BatsmanScript::EnterGround() {
  if (GameStateHandler::currentState != BOWLER_SELECT_SCREEN)
    transform().setPosition(transform().position() + transform().forward() * (kEnterSpeed * engine().time.fixedDeltaTime()));
  if (!clipStopped(animation_Child, machine.currentName())) return;
  if (GameStateHandler::currentState == BOWLER_SELECT_SCREEN) return;
  // He is in: the bowler is chosen next.
  if (GameManager* gm = GameManager::SharedInstance()) gm->selectBowler = true;
  GameStateHandler::SetCurrent_State_TO(BOWLER_SELECT_SCREEN);
  if (InGamecontroller* c = controller()) c->setCurrentInGameStateTo(INGAME_STATES::BOWLER_SELECT_SCREEN);
}

// ---- Stroke colliders

namespace {

// A volume the model carries as a node: its box, tag and trigger flag ride in the node's
// extras (the model's own scene data); the scene builds the collider here.
Collider* buildVolume(GameObject& o, bool trigger, const char* tag) {
  if (o.tag().empty() || o.tag() == "Untagged") o.setTag(tag);
  if (auto* c = o.getComponent<Collider>()) return c;
  vec3 size{1, 1.3f, 1}, center{0};
  if (auto* extras = o.getComponent<NodeExtras>()) {
    const auto j = nlohmann::json::parse(extras->json, nullptr, false);
    auto read = [&](const char* key, vec3& out) {
      if (!j.is_object() || !j.contains("box") || !j["box"].contains(key)) return;
      const auto& v = j["box"][key];
      if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    };
    read("size", size);
    read("center", center);
  }
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.setSize(size);
  box.setCenter(center);
  box.setTrigger(trigger);
  return &box;
}

}  // namespace

void BatsmanScript::loadShotColliders() {
  if (collidersLoaded_) return;
  collidersLoaded_ = true;
  for (const StrokeRow& row : kStrokeTable) {
    const std::string name = "Collider - " + std::string(enumName(row.stroke));
    Transform* t = transform().findDeep(name);
    if (!t) {
      log::warn("batsman: no %s; that stroke can not meet the ball", name.c_str());
      continue;
    }
    GameObject& o = t->gameObject();
    buildVolume(o, true, "Bat");
    shotColliders[size_t(row.collider)] = &o;
    shotColliderHome[size_t(row.collider)] = o.transform().localPosition();
  }
  // His body: a ball that beats the bat strikes his pads (and may run for leg byes).
  if (Transform* t = transform().findDeep("Collider - Body")) {
    buildVolume(t->gameObject(), false, "BatsMan");
    bodyCollider_ = &t->gameObject();
  } else log::warn("batsman: no Collider - Body; a ball that beats the bat goes through him");
  disableShotCollidersOnIdle();
}

void BatsmanScript::enableShotCollider(BATSMAN_STATES state) {
  if (kRows[size_t(machine.current())].handler == &BatsmanScript::idle) return;
  const StrokeRow* row = strokeRow(state);
  if (!row) return;
  // The fire ball keeps the eleven plain strokes' colliders off: only a bounce stroke meets it.
  InGamecontroller* c = controller();
  if (row->collider < 11 && c && c->record().use_Power_FireBall) return;
  if (GameObject* o = shotColliders[size_t(row->collider)].get())
    if (auto* col = o->getComponent<Collider>()) col->setEnabled(true);
}

void BatsmanScript::disableShotColliders() {
  if (!isReturnAnimSet && kRows[size_t(currentState)].handler != &BatsmanScript::idle) {
    isReturnAnimSet = true;
    playReturnAnimationAfter(kRecoveryDelay);
  }
  disableShotCollidersOnIdle();
}

void BatsmanScript::disableShotCollidersOnIdle() {
  for (const Ref<GameObject>& r : shotColliders)
    if (GameObject* o = r.get())
      if (auto* col = o->getComponent<Collider>()) col->setEnabled(false);
}

void BatsmanScript::playReturnAnimationAfter(float sec) {
  setShotSpeed = false;
  const StrokeRow* row = strokeRow(currentState);
  Animation* a = animation_Child;
  if (!row || !a) return;
  const std::string_view clip = enumName(row->recovery);
  if (!a->hasClip(clip)) return;
  machine.signalAfter("recovery", sec, [this, clip] {
    Animation* a = animation_Child;
    if (!a || !a->hasClip(clip)) return;
    (*a)[clip].setSpeed(1);
    a->CrossFade(clip, kFade);
    a->Sample();
    // In button mode a missed ball gives the buttons back once the recovery is done.
    BallScript* ball = BallScript::SharedInstance();
    if (!buttonMode() || !playerBats() || !ball || ball->isHitToBat || ball->isHitToBody) return;
    machine.signalAfter("backToStance", double((*a)[clip].length()) + 0.2, [this] { setCurrentStateTo(S::IDLE_TAP); });
  });
}

// ---- The left-hander's body

void BatsmanScript::takeMeshes() {
  if (meshesTaken_) return;
  meshesTaken_ = true;
  auto asset = engine().resources.load<ModelAsset>(kModel);
  auto prefab = asset ? ModelPrefab::make(asset) : nullptr;
  if (!prefab) return;
  std::vector<Transform*> stack{&transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (Transform* k : t->children()) stack.push_back(k);
    auto* r = t->gameObject().getComponent<MeshRenderer>();
    auto* extras = t->gameObject().getComponent<NodeExtras>();
    if (!r || !extras) continue;
    const auto j = nlohmann::json::parse(extras->json, nullptr, false);
    if (!j.is_object() || !j.contains("flipMesh") || !j["flipMesh"].is_number_integer()) continue;
    const int twin = j["flipMesh"].get<int>();
    if (twin < 0 || size_t(twin) >= prefab->meshes.size() || prefab->meshes[size_t(twin)].size() != r->parts.size())
      continue;
    BodyPart part;
    part.renderer = r;
    for (size_t k = 0; k < r->parts.size(); ++k) {
      part.normal.push_back(r->parts[k].mesh);
      part.flipped.push_back(prefab->meshes[size_t(twin)][k].mesh);
    }
    body_.push_back(std::move(part));
  }
}

void BatsmanScript::useMesh(bool flipped) {
  takeMeshes();
  for (BodyPart& p : body_) {
    MeshRenderer* r = p.renderer.get();
    if (!r) continue;
    const auto& meshes = flipped ? p.flipped : p.normal;
    for (size_t k = 0; k < r->parts.size() && k < meshes.size(); ++k) r->parts[k].mesh = meshes[k];
  }
}

// ---- The state dump

void BatsmanScript::addDump() {
  dump_.set(ownerId(), "ingame", [this](nlohmann::json& root) {
    nlohmann::json& g = root["ingame"];
    nlohmann::json& b = g["batsman"];
    b["state"] = enumName(currentState);
    b["stroke"] = lastStroke.stroke == S::NONE ? std::string() : std::string(enumName(lastStroke.stroke));
    b["hand"] = enumName(batsManType);
    b["x"] = transform().position().x;
    static constexpr std::string_view kGrades[] = {"VERY_EARLY", "EARLY", "GOOD_LEFT", "PERFECT",
                                                   "GOOD_RIGHT", "LATE",  "VERY_LATE", "NONE"};
    b["timing"] = lastStroke.grade >= 0 && lastStroke.grade < 8 ? std::string(kGrades[lastStroke.grade]) : std::string();
    b["direction"] = {lastStroke.direction.x, lastStroke.direction.y, lastStroke.direction.z};
    b["loft"] = lastStroke.stroke == S::NONE ? std::string() : std::string(enumName(lastStroke.loft));
    b["strokes"] = strokesPlayed_;
    b["button_mode"] = buttonMode();
    Runner* r = Runner::SharedInstance();
    g["runner_state"] = r ? std::string(enumName(r->currentState)) : std::string();
  });
}
