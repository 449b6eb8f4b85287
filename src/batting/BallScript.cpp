/*
 * Carries one ball through a delivery: releaseAt starts it towards the cursor, the state machine
 * moves it through aimed flight, bounce and free flight, and resetBallVariables parks it, hidden,
 * for the next one. FixedUpdate runs the current phase and then afterPhase, which handles the
 * throw to the keeper, the fielders, the rope and rest checks and the shadow. The hit, throw and
 * catch flags are shared state that outlives a phase and is cleared by the reset, not by the
 * release, so a reset belongs between two deliveries. The timing marker follows the ball's z, and
 * a stroke is graded by the grade marker nearest to it.
 */
#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"

#include <cmath>

#include "batting/BallRules.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "match/MatchEvents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "rules/FieldGeometry.h"
#include "sound/MySoundManager.h"

using namespace crease;

namespace {
using P = BALL_PHASE;
using Row = ActorState<BallScript, BALL_PHASE>;

// The timing marker runs between the two sets of stumps.
constexpr float kStumpsZ = field::kStumpsZ;

// Walks depth first with the object's own renderer ahead of its children's, so the front of the
// list is the topmost renderer, the one rendererOn reads.
void collect(Transform& t, std::vector<Ref<Component>>& out) {
  if (auto* r = t.gameObject().getComponent<MeshRenderer>()) out.emplace_back(r);
  for (Transform* c : t.children()) collect(*c, out);
}

void setAll(std::vector<Ref<Component>>& list, bool on) {
  for (auto& r : list)
    if (Component* c = r.get()) c->setEnabled(on);
}
}  // namespace

// Only BOUNCE moves itself on, to FREE_FLIGHT, after a single run. aimedFlight has no exit of its
// own and repeats until something else changes the phase.
struct BallRows {
  static constexpr std::array<Row, 3> kTable = {
      Row{P::FREE_FLIGHT, &BallScript::freeFlight, ClipStart::None},
      Row{P::BOUNCE, &BallScript::bounce, ClipStart::None},
      Row{P::AIMED_FLIGHT, &BallScript::aimedFlight, ClipStart::None},
  };
  static_assert(tableInValueOrder(kTable), "one row per phase, in value order");
};

BallScript::BallScript() : machine(*this, "ball", BallRows::kTable, kBallPhaseNames) {}

void BallScript::Awake() {
  static constexpr std::string_view kSignals[] = {"AIRunDelay", "ActivateBowlerAsFielder", "ballAtRest", "ballSettled",
                                                 "boundary", "setInGameState"};
  machine.declareSignals(kSignals);
  body_ = gameObject().getComponent<Rigidbody>();
  if (!body_) {
    // Mass and drag are set only on a body added here; one already on the object keeps its own
    // values.
    body_ = &gameObject().addComponent<Rigidbody>();
    body_->setMass(0.16f);
    body_->setDrag(0.15f);
  }
  if (auto* sphere = gameObject().getComponent<SphereCollider>()) {
    // The radius is taken in world units because aimedFlight adds it to the cursor's world height.
    // The x scale stands for all three axes, and the floor of 0.001 keeps the radius from
    // collapsing on a zero scale.
    radius_ = sphere->radius() * std::max(transform().lossyScale().x, 1e-3f);
    PhysicMaterial m;
    m.bounciness = 0.55f;
    m.dynamicFriction = m.staticFriction = 0.35f;
    sphere->setMaterial(m);
    collider_ = sphere;
  } else {
    log::warn("ball: '%s' has no sphere collider; it will meet nothing", gameObject().name().c_str());
  }
  // Held kinematic until releaseAt, so gravity cannot pull the waiting ball away.
  body_->setKinematic(true);
  collect(transform(), renderers_);
  machine.setCurrentStateTo(P::FREE_FLIGHT);
}

void BallScript::Start() {
  // Keeps the configured speed, since setNearLobTrajectoryVariables overwrites it for a throw and
  // resetBallVariables restores it from here.
  tempSpeed = speed;
  findScene();
  MySoundManager::warm(SOUND_CLIP::BALL_HIT, &gameObject());
  // A delivery before the first release still has a speed unit to play with.
  if (BallIndicatorScript* ind = BallIndicatorScript::SharedInstance()) bowlingSpeed = ind->GetBowlingspeed();
  addDump();
}

// Every object the ball works with, found once by tag or name.
void BallScript::findScene() {
  World& w = world();
  BallCursor = target = w.findWithTag("Ball_Cursor", true);
  ballShadow = w.find("BallShadow", true);
  Accuracy_Ball = w.find("Accuracy_Ball", true);
  PitchCollider = w.find("PitchCollider", true);
  FireBallHitPoint = w.find("FireBallHitPoint", true);
  if (!target) log::warn("ball: no object tagged Ball_Cursor; deliveries fly straight down the pitch");
  shotAccuracyTypes.clear();
  // Child order matters: a marker's index is later cast straight to SHOT_ACCURACY, so the children
  // must stand in the order of that enum.
  if (GameObject* grades = w.find("ShotAccuracyTypes", true))
    for (Transform* t : grades->transform().children()) shotAccuracyTypes.emplace_back(&t->gameObject());
  accuracyPoints_.reserve(shotAccuracyTypes.size());  // a stroke's grading grows nothing
  // The throw's end point falls back in steps: the gloves, then the left hand, then the keeper
  // itself, and with no keeper the WK_catchPos object.
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) {
    Transform* gloves = k->transform().findDeep("GlovesPosition");
    if (!gloves) gloves = k->transform().findDeep("Hand_L");
    WicketKeeperGlovesPosition = gloves ? &gloves->gameObject() : &k->gameObject();
  }
  if (!WicketKeeperGlovesPosition) WicketKeeperGlovesPosition = w.find("WK_catchPos", true);
  shadowRenderers_.clear();
  if (GameObject* s = ballShadow.get()) collect(s->transform(), shadowRenderers_);
  // The rope: its nearest volume's centre, from the centre of the pitch.
  ropeRadius_ = 0;
  for (GameObject* b : w.findAllWithTag("StadiumBoundary", true)) {
    const vec3 p = b->transform().position();
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    // Volumes centred within 1 unit of the middle are ignored, as their centre says nothing about
    // the rope's distance. Centres at 0, 60 and 72 give 60; a radius of 0 means none was found.
    if (r > 1 && (ropeRadius_ <= 0 || r < ropeRadius_)) ropeRadius_ = r;
  }
}

int BallScript::useTranslate() const {
  switch (machine.current()) {
    case P::AIMED_FLIGHT: return 1;
    case P::BOUNCE: return 0;
    case P::FREE_FLIGHT: return -1;
  }
  return -1;
}

Transform* BallScript::getBallTransform() { return &transform(); }

void BallScript::setRendererON() {
  setAll(renderers_, true);
  setAll(shadowRenderers_, true);
}

void BallScript::setRendererOff() {
  setAll(renderers_, false);
  setAll(shadowRenderers_, false);
}

// Reads the first renderer only, which is enough while the renderers are switched together through
// setAll. With no renderer it answers false.
bool BallScript::rendererOn() const {
  const Component* c = renderers_.empty() ? nullptr : renderers_.front().get();
  return c && c->enabled();
}

void BallScript::setBallVelocitToZero() {
  // A kinematic body is left alone, as it does not move by velocity.
  if (body_ && !body_->isKinematic()) body_->setVelocity(vec3(0));
}

void BallScript::showCursorMarker(bool on) {
  GameObject* c = BallCursor.get();
  // Only the first child's renderer is switched. The cursor object stays active, because its
  // position is still the delivery's target.
  if (!c || c->transform().children().empty()) return;
  if (auto* r = c->transform().children().front()->gameObject().getComponent<MeshRenderer>()) r->setEnabled(on);
}

// Starts a delivery. The choice is copied into bowled, so the flight and the bounce use what was
// chosen at release. The body leaves kinematic mode before it is placed, and leftover rest signals
// are cancelled so that the previous ball's cannot end this one.
void BallScript::releaseAt(vec3 position, const DeliveryChoice& choice) {
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  bowled = choice;
  bowlingSpeed = choice.speed;
  if (body_) {
    body_->setKinematic(false);
    body_->teleport(position);
  }
  transform().setPosition(position);
  delivery = {};
  pastAim_ = restWatched_ = settleWatched_ = false;
  machine.cancelSignal("ballAtRest");
  machine.cancelSignal("ballSettled");
  if (GameObject* t = target.get()) {
    delivery.target = t->transform().position();
    transform().setRotation(lookRotation(delivery.target - position));
  }
  // bounce switches this collider off, so each release has to switch it on again or the ball would
  // find nothing to pitch on.
  if (GameObject* p = PitchCollider.get())
    if (auto* c = p->getComponent<Collider>()) c->setEnabled(true);
  isInAccuracyZone = true;
  machine.setCurrentStateTo(P::AIMED_FLIGHT);
  setRendererON();
}

void BallScript::FixedUpdate() {
  machine.run();
  afterPhase();
  // Inside the bat's volume before the bat came through (a stroke begun late): met once it
  // does, as it would have been on entering.
  if (inBatVolume_ && !isHitToBat && !isHitToBody && !ishitToStump) {
    const BatsmanScript* bat = BatsmanScript::SharedInstance();
    if (bat && bat->strokeColliderOn()) batContact();
    else inBatVolume_ = false;
  }
}

// Straight at the target: the ball's centre flies to a radius above the cursor, so it
// pitches on it. Its velocity stays 0, so the bounce alone decides how it leaves the pitch.
void BallScript::aimedFlight() {
  const vec3 at = transform().position();
  // Without a target the aim is one unit ahead on +z, recomputed each step, which gives a level
  // flight straight down the pitch.
  vec3 aim = at + vec3(0, 0, 1);
  if (GameObject* t = target.get()) aim = t->transform().position() + vec3(0, radius_, 0);
  const vec3 to = aim - at;
  const float dist = glm::length(to);
  const float step = ballrules::kTransLateSpeed[size_t(ballrules::tableIndex(bowled.bowler))] * PhysicsWorld::kStep;
  // Once past the target (a cursor that the ball only grazes) it holds its line, which runs
  // down into the pitch: turned back at the cursor it would swing about it and never pitch.
  if (!pastAim_ && dist > 1e-4f) transform().setRotation(lookRotation(to));
  vec3 next = at + transform().forward() * step;
  // The step that reaches the aim spends its remainder beyond it, so the pace stays even. With a
  // step of 2 and 0.5 left, the ball ends 1.5 past the aim on the same line, and pastAim_ then
  // stops further turning.
  if (!pastAim_ && dist <= step) {
    next = aim + transform().forward() * (step - dist);
    pastAim_ = true;
  }
  if (body_) {
    // Cleared every step, since gravity would otherwise build up a velocity that the bounce would
    // add to.
    body_->setVelocity(vec3(0));
    body_->movePosition(next);
  }
  moveAccuracyBall = true;
}

void BallScript::bounce() {
  isBallGrounded = false;
  isHitToBoundaryLine = false;
  // Listeners run before the turn and the push below, so they still see the ball with its incoming
  // heading.
  MatchEvents::raise(MATCH_EVENT::PITCHED, &gameObject());
  InGamecontroller* c = InGamecontroller::SharedInstance();
  GameObject* fire = FireBallHitPoint.get();
  if (c && c->record().use_Power_FireBall && fire) {
    const vec3 to = fire->transform().position() - transform().position();
    if (glm::length(to) > 1e-4f) transform().setRotation(lookRotation(to));
    // The offset is not normalised, so the push grows with the distance to the hit point as well
    // as with bowlingSpeed.
    if (body_) body_->addForce(to * (float(bowlingSpeed) * PhysicsWorld::kStep), ForceMode::VelocityChange);
  } else {
    // For a fast bowler at speed 30, length 3 and spin 2, the ball rises at 19.5 / 2 = 9.75
    // degrees, turns 2 x 2 = 4 degrees and gains 30 x 0.7 = 21 units/s.
    const vec3 dv = ballrules::bounceVelocityChange(bowled.bowler, bowled.length, bowled.spin, bowlingSpeed);
    transform().setRotation(lookRotation(dv));
    if (body_) body_->addForce(dv, ForceMode::VelocityChange);
  }
  // Off for the rest of the delivery, so the ball cannot meet the pitch volume a second time;
  // releaseAt restores it.
  if (GameObject* p = PitchCollider.get())
    if (auto* col = p->getComponent<Collider>()) col->setEnabled(false);
  machine.setCurrentStateTo(P::FREE_FLIGHT);
}

void BallScript::afterPhase() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (c && machine.is(P::FREE_FLIGHT) && c->record().use_Power_VampireBatsMan && body_) {
    // The power ends as the ball is about to stop. The lower bound keeps a ball with no velocity,
    // such as one not yet moving, from ending it.
    const float v = body_->speed();
    if (v > 0.1f && v <= 0.2f) c->record().use_Power_VampireBatsMan = false;
  }
  // The lob is stepped here once per physics step for as long as the throw flag is set. Arrival
  // means within 0.2 units of the gloves, and the isBallAtWicketKeeper test keeps the catch from
  // being reported again.
  if (isBallThrownAtWeeketKeeper) {
    if (GameObject* gloves = WicketKeeperGlovesPosition.get()) {
      LobTrajectory(transform(), gloves->transform());
      if (!isBallAtWicketKeeper && glm::distance(transform().position(), gloves->transform().position()) <= 0.2f)
        setBallAtWKeeper();
    }
    setRendererON();
  }
  // Tested after the throw, so on the step of the catch this hides the ball that the throw branch
  // has just shown. From then on the ball is pinned to the gloves, and the fielders are not sent
  // after it.
  if (isBallAtWicketKeeper) {
    if (GameObject* gloves = WicketKeeperGlovesPosition.get()) transform().setPosition(gloves->transform().position());
    setRendererOff();
    Fielder::MoveBowlerTowardBall = false;
  } else if (Fielder::fieldingActivated && !isBallThrownAtWeeketKeeper) {
    // Asked again each step while fielding is on and no throw is under way, so the choice of
    // fielder can follow the moving ball.
    if (c) c->ActivateNearFielder();
    Fielder::MoveBowlerTowardBall = false;
  }
  checkRopeCrossed();
  watchRest();
  watchSettled();
  updateShadow();
}

// The shadow takes the ball's x and z but keeps its own height. shadowPosition is filled even
// without a shadow object, because the timing marker below reads its z.
void BallScript::updateShadow() {
  const vec3 at = transform().position();
  if (GameObject* s = ballShadow.get()) {
    shadowPosition = {at.x, s->transform().position().y, at.z};
    s->transform().setPosition(shadowPosition);
  } else {
    shadowPosition = {at.x, 0, at.z};
  }
  // aimedFlight sets this flag; while it is off, the marker stays where it was last put.
  if (!moveAccuracyBall) return;
  if (GameObject* m = Accuracy_Ball.get()) {
    vec3 p = m->transform().position();
    p.z = std::clamp(shadowPosition.z, -kStumpsZ, kStumpsZ);
    m->transform().setPosition(p);
  }
}

void BallScript::setShotAccuracyType() {
  GameObject* marker = Accuracy_Ball.get();
  if (!marker) return;
  std::vector<std::optional<vec3>>& points = accuracyPoints_;  // reused: a stroke allocates nothing
  points.clear();
  for (auto& g : shotAccuracyTypes) {
    GameObject* o = g.get();
    // A lost marker still takes up a slot, as dropping it would shift every later index and with
    // it the grade.
    points.push_back(o ? std::optional<vec3>(o->transform().position()) : std::nullopt);
  }
  const int i = ballrules::nearestIndex(points, marker->transform().position());
  if (i < 0) return;  // no markers: the stroke stays ungraded
  // Markers beyond VERY_LATE count as VERY_LATE, while the label keeps the name of the marker
  // actually found. The index always refers to a live object, since nearestIndex skips the empty
  // slots.
  shotAccuracyType = SHOT_ACCURACY(std::min(i, int(SHOT_ACCURACY::VERY_LATE)));
  shotAccuracyLabel = shotAccuracyTypes[size_t(i)]->name();
}

// Grades a stroke as if the ball were at z: the marker is moved there, held between the stumps,
// and then compared. The marker stays moved until updateShadow or a reset places it again.
void BallScript::gradeTimingAt(float z) {
  if (GameObject* m = Accuracy_Ball.get()) {
    vec3 p = m->transform().position();
    p.z = std::clamp(z, -kStumpsZ, kStumpsZ);
    m->transform().setPosition(p);
  }
  setShotAccuracyType();
}

float BallScript::perfectTimingZ() const {
  const size_t i = size_t(SHOT_ACCURACY::PERFECT);
  const GameObject* o = i < shotAccuracyTypes.size() ? shotAccuracyTypes[i].get() : nullptr;
  // Falls back to z = 24 when the PERFECT marker is absent, so callers get a usable number either
  // way.
  return o ? o->transform().position().z : 24.0f;
}

// In a lob, speed is the share of the path covered per second, not units per second. A Speed of
// 1.2 becomes 1.0, so the lob lasts one second whatever the distance. It holds until
// resetBallVariables restores tempSpeed.
void BallScript::setNearLobTrajectoryVariables(float Speed, float TrajectoryHeight) {
  speed = Speed - 0.2f;
  trajectoryHeight = TrajectoryHeight;
}

void BallScript::LobTrajectory(Transform& objectTrans, Transform& to) {
  // A zero startPos means that no lob has begun: the first call records the start and later calls
  // continue from it. It must be zeroed again before a new lob, which resetBallVariables does.
  if (startPos == vec3(0)) {
    startPos = objectTrans.position();
    lerpPos = 0;
  }
  lerpPos = ballrules::lobProgress(lerpPos, PhysicsWorld::kStep, speed);
  // The end point is read afresh each call, so the path bends after moving gloves. With a height
  // of 4, the halfway point lies 4 above the straight line; once progress reaches 1, the object
  // stays on the target.
  const vec3 p = ballrules::lobPoint(startPos, to.position(), lerpPos, trajectoryHeight);
  // The ball's own free body is moved through physics, with its velocity cleared so that gravity
  // does not pull it off the arc. A kinematic ball or another object is placed directly.
  if (&objectTrans == &transform() && body_ && !body_->isKinematic()) {
    body_->setVelocity(vec3(0));
    body_->movePosition(p);
  } else {
    objectTrans.setPosition(p);
  }
}

// Returns the ball to its waiting state between deliveries. Flags are cleared before BALL_RESET
// goes out, so listeners already see a fresh ball, though it has not yet been moved back to the
// bowler's hand.
void BallScript::resetBallVariables() {
  isActivateBowlerAsFielder = isBallThrownAtWeeketKeeper = isBallGrounded = isWideBall = false;
  isHitToBat = isHitToBody = isFielderWaitingForBall = isBallAtWicketKeeper = false;
  throwBallOnStump = ishitToStump = isBallInFielderHand = false;
  settleWatched_ = false;
  machine.cancelSignal("ballSettled");
  inBatVolume_ = false;
  MatchEvents::raise(MATCH_EVENT::BALL_RESET, &gameObject());
  startPos = vec3(0);
  delivery = {};
  // Made kinematic before it is moved below, so that it stays at the release point until releaseAt
  // frees it.
  if (body_) body_->setKinematic(true);
  showCursorMarker(true);
  speed = tempSpeed;
  Fielder::fieldingActivated = false;
  if (GameObject* m = Accuracy_Ball.get()) {
    vec3 p = m->transform().position();
    // The marker goes back to the end from which deliveries set out, as the ball flies towards +z.
    p.z = -kStumpsZ;
    m->transform().setPosition(p);
  }
  shotAccuracyType = SHOT_ACCURACY::NONE;
  shotAccuracyLabel.clear();
  machine.cancelSignals();
  if (BowlerScript* b = BowlerScript::SharedInstance())
    if (GameObject* r = b->BallReleasePosition.get()) {
      // Transform and body are both moved, as in releaseAt, so the two agree on where the ball is.
      // Without a bowler or a release point the ball stays where it lies.
      transform().setPosition(r->transform().position());
      if (body_) body_->teleport(r->transform().position());
    }
  // Skipped when already in free flight, so the phase is not entered a second time.
  if (!machine.is(P::FREE_FLIGHT)) machine.setCurrentStateTo(P::FREE_FLIGHT);
  setRendererOff();
}

void BallScript::addDump() {
  // The callback captures this and reads the values when it is called, not when it is registered.
  dump_.set(ownerId(), "ingame.ball", [this](nlohmann::json& root) {
    const vec3 p = transform().position();
    const vec3 v = body_ ? body_->velocity() : vec3(0);
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    // Length, spin and no-ball come from the indicator's current setting, not from bowled, so they
    // can differ from the delivery in flight. Without an indicator the length is -1 and is written
    // as an empty name.
    const int length = ind ? ind->ballLenghtType : -1;
    nlohmann::json& b = root["ingame"]["ball"];
    b["phase"] = useTranslate();
    b["phase_name"] = machine.currentName();
    b["position"] = {p.x, p.y, p.z};
    b["velocity"] = {v.x, v.y, v.z};
    b["pitched"] = delivery.pitched;
    b["pitch_point"] = {delivery.pitchPoint.x, delivery.pitchPoint.y, delivery.pitchPoint.z};
    b["target"] = {delivery.target.x, delivery.target.y, delivery.target.z};
    b["struck"] = isHitToBat;
    b["hit_body"] = isHitToBody;
    b["bowled"] = ishitToStump;
    b["wide"] = isWideBall;
    b["at_keeper"] = isBallAtWicketKeeper;
    b["over_rope"] = isHitToBoundaryLine;
    b["in_fielder_hand"] = isBallInFielderHand;
    b["thrown_in"] = isBallThrownAtWeeketKeeper;
    b["length"] = length >= 0 && length < 5 ? std::string(kBallLengthTypeNames[size_t(length)]) : std::string();
    b["spin"] = ind ? ind->ballSpinDirection : 0;
    b["speed"] = bowlingSpeed;
    b["no_ball"] = ind && ind->isNoBall;
    b["shot_accuracy"] = shotAccuracyLabel;
  });
}
