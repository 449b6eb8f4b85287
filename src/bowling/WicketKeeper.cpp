/*
 * Runs the wicketkeeper as a table of states, each with an entry that places him and sets the clip
 * speed, and a handler that Update calls during play. When the ball arrives, setWicketKeeperState
 * picks a catch, dive, jump or stumping from where it is heading, or from the striker's crease if
 * it was thrown in. The handlers then follow the clip's progress, mark the ball as his, and end in
 * an umpire's decision, a return to the bowler or idle. They share flags on the ball, the
 * controller's record and Fielder's static flags. StartWicketKeeper must put him back in place and
 * clear the previous outcome before he is used again.
 */
#include "bowling/WicketKeeper.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Stumps.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/Fielder.h"
#include "core/GameStateHandler.h"
#include "match/InGamecontroller.h"
#include "match/MatchEvents.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using namespace crease;

namespace {
using K = WICKET_KEEPER_STATES;

// Each clip restarts on entry at the speed the entry set, faded in.
constexpr float kClipFade = 0.15f;
using Row = ActorState<WicketKeeper, WICKET_KEEPER_STATES>;
// The clip speed is read through entrySpeed, so an entry has to set animationSpeed; a state
// without one inherits the speed of the state before it.
constexpr Row row(K k, Row::Handler handler, Row::Handler entry) {
  return {k, handler, ClipStart::Restart, 1, kClipFade, entry, &WicketKeeper::entrySpeed};
}
// PICK_THROWBALL has no handler because its work is done by the delayed signal its entry starts.
// SIT_TO_STAND has neither handler nor entry, so it ends when something else sets a state.
constexpr WicketKeeper::Machine::Table kRows = {{
    row(K::IDLE, &WicketKeeper::idle, &WicketKeeper::enterIdle),
    row(K::CATCH_RIGHT, &WicketKeeper::catchBall, &WicketKeeper::enterCatch),
    row(K::CATCH_LEFT, &WicketKeeper::catchBall, &WicketKeeper::enterCatch),
    row(K::DIVE_RIGHT, &WicketKeeper::dive, &WicketKeeper::enterDive),
    row(K::DIVE_LEFT, &WicketKeeper::dive, &WicketKeeper::enterDive),
    row(K::STUMP_RIGHT, &WicketKeeper::stumping, &WicketKeeper::enterStumpRight),
    row(K::STUMP_LEFT, &WicketKeeper::stumping, &WicketKeeper::enterStumpLeft),
    row(K::PICK_THROWBALL, nullptr, &WicketKeeper::enterPickAndThrow),
    row(K::GET_READY, &WicketKeeper::getReady, &WicketKeeper::enterReady),
    row(K::APPEAL, &WicketKeeper::appeal, &WicketKeeper::enterAppeal),
    row(K::SIT_TO_STAND, nullptr, nullptr),
    row(K::RUN_TOWARDS_STUMP, &WicketKeeper::runTowardsStump, &WicketKeeper::enterRunToStumps),
    row(K::CATCH_JUMP, &WicketKeeper::catchJump, &WicketKeeper::enterReady),
}};
// A new state needs its row at the position of its value, or the build stops here.
static_assert(tableInValueOrder(kRows), "one row per keeper state, in value order");
constexpr auto kClipNames = enumNames<WICKET_KEEPER_STATES, 13>();

constexpr float kFallbackClipSeconds = 1.2f;  // a state whose clip is missing lasts this long

BallScript* theBall() { return BallScript::SharedInstance(); }
InGamecontroller* ctl() { return InGamecontroller::SharedInstance(); }

void umpire(UMPIRE_DECISION d) {
  if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(d);
}
bool isNoBall() {
  BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
  return ind && ind->isNoBall;
}
// With no batsman in the scene the striker counts as in, so no stumping is started against nobody.
bool strikerInCrease() {
  BatsmanScript* b = BatsmanScript::SharedInstance();
  return !b || b->insideCrease;
}
bool stumpingState(K s) { return s == K::STUMP_RIGHT || s == K::STUMP_LEFT; }
// A ball without a body counts as not frozen. catchBall freezes the ball when he takes it, and
// idle uses this to avoid taking the same throw twice.
bool ballFrozen(BallScript& b) { return b.body() && b.body()->isKinematic(); }

}  // namespace

// ---- The arrival rules

namespace keeping {

// In the front zones x picks the side and a wide matters only on the left: x = 2 gives CATCH_RIGHT
// even for a wide, x = -2 gives DIVE_LEFT for a wide and CATCH_LEFT otherwise. The other zones fix
// the side by name. IDLE stands for a name not listed here.
WICKET_KEEPER_STATES zoneState(std::string_view zone, float x, bool wide) {
  if (zone == "WK_FRONT_SIDE" || zone == "FRONT_SIDE") return x > 0 ? K::CATCH_RIGHT : wide ? K::DIVE_LEFT : K::CATCH_LEFT;
  if (zone == "WK_LEG_SIDE" || zone == "LEG_SIDE") return wide ? K::DIVE_RIGHT : K::CATCH_RIGHT;
  if (zone == "WK_OFF_SIDE" || zone == "OFF_SIDE") return K::CATCH_RIGHT;
  if (zone == "WK_LONG_OFF_SIDE") return K::DIVE_RIGHT;
  if (zone == "WK_LONG_LEG_SIDE") return K::DIVE_LEFT;
  return K::IDLE;
}

// The bounds are not symmetric: exactly +kDiveOffset is still a catch unless the ball is wide,
// while exactly -kDiveOffset is a dive. An x of 0 goes to the left.
WICKET_KEEPER_STATES offsetState(float x, bool wide) {
  if (x > kDiveOffset) return K::DIVE_RIGHT;
  if (x > 0) return wide ? K::DIVE_RIGHT : K::CATCH_RIGHT;
  if (x <= -kDiveOffset) return K::DIVE_LEFT;
  return wide ? K::DIVE_LEFT : K::CATCH_LEFT;
}

// Relies on the three clips of a side having consecutive values. A right-side stumping with r = 55
// falls in band 1 and plays STUMPING_LEFT_1 + 1.
int stumpingClip(bool right, int r) {
  const int band = r <= 40 ? 0 : r <= 70 ? 1 : 2;
  const STUMPS_ANIMATION first = right ? STUMPS_ANIMATION::STUMPING_LEFT_1 : STUMPS_ANIMATION::STUMPING_RIGHT_1;
  return int(first) + band;
}

}  // namespace keeping

// ---- Life

WicketKeeper::WicketKeeper() : machine(*this, "keeper", kRows, kClipNames) {}

void WicketKeeper::Awake() {
  // This name has to match the one enterPickAndThrow passes to signalAfter.
  static constexpr std::string_view kSignals[] = {"pickAndThrowBall"};
  machine.declareSignals(kSignals);
  animation_ = gameObject().getComponentInChildren<Animation>();
  machine.setAnimation(animation_);
  findScene();
  addDump();
}

void WicketKeeper::findScene() {
  // Fills empty slots only, so a mark already assigned is kept, and the second call from
  // StartWicketKeeper picks up marks that Awake could not find.
  World& w = world();
  auto mark = [&w](Ref<GameObject>& slot, const char* name) {
    if (!slot) slot = w.find(name, true);
  };
  mark(IdlePosition, "IdlePosition");
  mark(RightSidePosition, "RightSidePosition");
  mark(LeftSidePosition, "LeftSidePosition");
  mark(RH_StumpingPosition, "RH_StumpingPosition");
  mark(LH_StumpingPosition, "LH_StumpingPosition");
  mark(StumpPosition, "StumpPosition");
  if (!BallPosition)
    if (Transform* t = transform().findDeep("HandBall")) {
      BallPosition = &t->gameObject();
      if (auto* r = t->gameObject().getComponent<MeshRenderer>()) gloveRenderer_ = r;
    }
}

void WicketKeeper::Update() {
  // Outside INGAME the handlers do not run, so no catch, stumping or decision moves on.
  if (GameStateHandler::currentState == INGAME) machine.run();
}

void WicketKeeper::StartWicketKeeper() {
  // Tries again for an animation that was not there in Awake; the machine has to be given it as
  // well.
  if (!animation_) {
    animation_ = gameObject().getComponentInChildren<Animation>();
    machine.setAnimation(animation_);
  }
  findScene();
  setCurrentStateTo(K::IDLE);
  spawnKeeper();
}

void WicketKeeper::spawnKeeper() {
  BatsmanScript* b = BatsmanScript::SharedInstance();
  // A missing batsman is treated as right-handed. If the chosen mark is missing, he stays where he
  // stands.
  const bool left = b && b->batsManType == BATSMAN_TYPE::LH_BATSMAN;
  if (GameObject* m = (left ? LeftSidePosition : RightSidePosition).get()) transform().setPosition(m->transform().position());
  if (GameObject* m = IdlePosition.get()) transform().setRotation(m->transform().rotation());
  else transform().setEulerAngles({0, 180, 0});  // up the pitch, at the bowler
  runFlag = false;
  stumpDone_ = false;
  isOut = false;
  fielder = nullptr;
}

// ---- State entry

void WicketKeeper::setCurrentStateTo(WICKET_KEEPER_STATES state) {
  // Change state through here rather than on the machine: catchBall reads currentState to tell a
  // right catch from a left one, and setWicketKeeperState reads it to leave an appeal alone.
  currentState = state;
  machine.setCurrentStateTo(state);
}

float WicketKeeper::entrySpeed() const { return animationSpeed; }

void WicketKeeper::enterIdle() {
  // Clearing isUmpireDecisionSet lets the next dive give its own decision.
  ballIsInView = isUmpireDecisionSet = isPlayingDive = false;
  animationSpeed = idleAnimationSpeed;
  showGloveBall(false);
}

// A throw from the field is taken standing at the stumps, facing the thrower.
void WicketKeeper::enterCatch() {
  BallScript* b = theBall();
  animationSpeed = 0.5f;
  if (b && b->isBallThrownAtWeeketKeeper) {
    standAtStumps();
    if (GameObject* f = fielder.get()) face(f->transform().position());
  }
  MatchEvents::raise(MATCH_EVENT::GATHERED, &gameObject());
  if (b) {
    // catchBall scrubs the clip by how far the ball has come from startPoint as a share of dist.
    // Both are measured after standAtStumps, since moving him afterwards would make dist wrong.
    startPoint = b->transform().position();
    dist = glm::distance(transform().position(), startPoint);
  }
}

void WicketKeeper::enterDive() {
  isPlayingDive = true;
  animationSpeed = catchAnimationSpeed;
}

void WicketKeeper::enterStumpRight() { enterStumping(RH_StumpingPosition.get()); }
void WicketKeeper::enterStumpLeft() { enterStumping(LH_StumpingPosition.get()); }

void WicketKeeper::enterStumping(GameObject* mark) {
  animationSpeed = stumpingAnimationSpeed;
  // Without a mark he performs the stumping from where he is.
  if (mark) {
    transform().setPosition(mark->transform().position());
    transform().setRotation(mark->transform().rotation());
  }
  MatchEvents::raise(MATCH_EVENT::KEEPER_AT_STUMPS, &gameObject());
  // showStumpAnimation stays up until the stumps are broken, and stumpDone_ must be down or the
  // handler returns at once.
  showStumpAnimation = true;
  stumpDone_ = false;
}

void WicketKeeper::enterPickAndThrow() {
  animationSpeed = 1;
  // The delay lets the pick-up start before the ball is told to go.
  machine.signalAfter("pickAndThrowBall", 0.12, [this] { pickAndThrowBall(); });
  MatchEvents::raise(MATCH_EVENT::KEEPER_AT_STUMPS, &gameObject());
}

void WicketKeeper::enterReady() { animationSpeed = idleAnimationSpeed; }

void WicketKeeper::enterAppeal() {
  animationSpeed = idleAnimationSpeed;
  if (Umpire* u = Umpire::SharedInstance()) face(u->transform().position());
}

void WicketKeeper::enterRunToStumps() { animationSpeed = RunAnimationSpeed; }

// ---- Clips

AnimationState* WicketKeeper::clipState() const { return machine.currentClip(); }
// With the fallback length, a state whose clip is missing still progresses and finishes, so
// handlers waiting for the end of a clip do not hang.
float WicketKeeper::clipTime() const { return machine.clipProgress(animationSpeed, kFallbackClipSeconds); }
bool WicketKeeper::clipDone() const { return machine.clipFinished(animationSpeed, kFallbackClipSeconds); }

// ---- Small helpers

void WicketKeeper::face(vec3 target) {
  const vec3 at = transform().position();
  // Height is dropped so that he turns without tilting. A target almost on top of him gives no
  // direction, and he keeps his facing.
  const vec3 d{target.x - at.x, 0, target.z - at.z};
  if (glm::length(d) > 1e-3f) transform().setRotation(lookRotation(d));
}

void WicketKeeper::refreshRelative() {
  // Gives the ball in his own space, where the arrival rules take x above 0 as his right and z is
  // the distance ahead. Without a ball the last value stays.
  if (BallScript* b = theBall()) relativePosition = transform().inverseTransformPoint(b->transform().position());
}

vec3 WicketKeeper::stumpGround() const {
  // The mark's height is replaced by 0. With no mark his own position is returned, so standing at
  // the stumps leaves him in place and a run to them ends on its first frame.
  if (GameObject* m = StumpPosition.get()) {
    const vec3 p = m->transform().position();
    return {p.x, 0, p.z};
  }
  return transform().position();
}

void WicketKeeper::standAtStumps() { transform().setPosition(stumpGround()); }

// Sideways along the ground's x towards the ball, a share of the way each frame.
void WicketKeeper::slide(float rate) {
  refreshRelative();
  const float share = std::clamp(rate * gameTime().deltaTime(), 0.0f, 1.0f);
  const vec3 at = transform().position();
  // The minus sign turns his sideways offset into the ground's x, which holds while he faces the
  // bowler, turned 180 degrees. At rate 3.8 and a frame of 0.02 s the share is 0.076, so a ball at
  // x = 2 moves him by -0.152. The clamp stops a long frame overshooting.
  transform().setPosition(glm::mix(at, at + vec3(-relativePosition.x, 0, 0), share));
}

// The ball is his: in the gloves from the next physics step, the run decision withdrawn.
void WicketKeeper::gather(BallScript& b) {
  b.moveAccuracyBall = false;
  // Cancelling the signal stops a decision still waiting on its delay; clearing AIRunDecision
  // drops one already made.
  b.machine.cancelSignal("AIRunDelay");
  if (InGamecontroller* c = ctl()) c->AIRunDecision = false;
  // Set before the events are raised, so a listener that looks at the flag finds it true.
  b.isBallAtWicketKeeper = true;
  MatchEvents::raise(MATCH_EVENT::IN_GLOVES, &gameObject());
  MatchEvents::raise(MATCH_EVENT::GATHERED, &gameObject());
}

void WicketKeeper::showGloveBall(bool on) {
  if (Component* r = gloveRenderer_.get()) r->setEnabled(on);
}

// ---- The arrival

void WicketKeeper::setWicketKeeperState() {
  BallScript* b = theBall();
  // An appeal plays out undisturbed, even if the ball reaches him meanwhile.
  if (!b || currentState == K::APPEAL) return;
  refreshRelative();
  if (b->isBallThrownAtWeeketKeeper) {
    ballIsInView = true;
    // With the striker home there is nothing to break the stumps for, so he just takes the throw;
    // otherwise stumpRightSide chooses the side.
    setCurrentStateTo(strikerInCrease() ? K::CATCH_RIGHT : stumpRightSide ? K::STUMP_RIGHT : K::STUMP_LEFT);
    return;
  }
  readDelivery(*b);
}

void WicketKeeper::readDelivery(BallScript& b) {
  // The ball keeps only its heading: the way it travels over the ground (its velocity while it
  // moves, else its facing).
  vec3 heading = b.body() && b.body()->speed() > 1e-3f ? b.body()->velocity() : b.transform().forward();
  heading.y = 0;
  // A ball dropping straight down has no ground heading, and normalising a zero vector would give
  // NaN, so +z stands in.
  if (glm::length(heading) < 1e-4f) heading = vec3(0, 0, 1);
  heading = glm::normalize(heading);
  b.transform().setRotation(lookRotation(heading));
  // Left empty in the dump when the ray meets nothing or the jump is chosen.
  lastZone.clear();
  // Height is tested before the zones, and only for a ball that has touched neither stumps, bat
  // nor body, because catchJump can end in a height no-ball.
  if (relativePosition.y >= keeping::kJumpHeight && !b.ishitToStump && !b.isHitToBat && !b.isHitToBody) {
    setCurrentStateTo(K::CATCH_JUMP);
    return;
  }
  std::optional<RaycastHit> hit;
  if (PhysicsWorld* p = PhysicsWorld::find())
    hit = p->raycast(b.transform().position(), heading, keeping::kRayLength, layerMask, true);
  if (hit && hit->object) {
    ballIsInView = true;
    lastZone = hit->object->name();
    const WICKET_KEEPER_STATES s = keeping::zoneState(lastZone, relativePosition.x, b.isWideBall);
    if (s != K::IDLE) setCurrentStateTo(s);  // a zone of another name leaves him as he is
    return;
  }
  // No zone lay in the ball's path, so the sideways offset alone decides.
  setCurrentStateTo(keeping::offsetState(relativePosition.x, b.isWideBall));
}

// ---- Handlers

void WicketKeeper::idle() {
  BallScript* b = theBall();
  if (!b) return;
  const bool inCrease = strikerInCrease();
  // runFlag is a single request: it waits here until the striker is out or the field is active,
  // then is cleared so that he runs once. Fallen stumps hold it back.
  if (runFlag && !b->ishitToStump && (!inCrease || Fielder::fieldingActivated || Fielder::MoveBowlerTowardBall)) {
    runFlag = false;
    setCurrentStateTo(K::RUN_TOWARDS_STUMP);
    return;
  }
  // Repeated each frame while a throw is on its way, so he is at the stumps when it lands.
  // Otherwise he watches the ball until he has it.
  if (b->isBallThrownAtWeeketKeeper) {
    if (GameObject* f = fielder.get()) face(f->transform().position());
    standAtStumps();
  } else if (Fielder::fieldingActivated && !b->isBallAtWicketKeeper) {
    face(b->transform().position());
  }
  if (!b->isBallAtWicketKeeper) return;
  // Holding the ball, he stumps if the striker is out. If not, a thrown ball still moving freely
  // starts the catch; once catchBall has frozen it, this no longer fires and he stays idle.
  if (!inCrease) setCurrentStateTo(stumpRightSide ? K::STUMP_RIGHT : K::STUMP_LEFT);
  else if (b->isBallThrownAtWeeketKeeper && !ballFrozen(*b)) setCurrentStateTo(K::CATCH_RIGHT);
}

void WicketKeeper::catchBall() {
  BallScript* b = theBall();
  if (!b) return;
  const bool right = currentState == K::CATCH_RIGHT;
  const bool thrown = b->isBallThrownAtWeeketKeeper;
  const float t = clipTime();
  // The first phase ties the clip to the ball's flight. A right-hand catch skips it for a throw or
  // a ball already in the gloves; the left always plays it. A dist of 0 skips it too, avoiding a
  // division by zero.
  if (t <= keeping::kCatchFollowEnd && dist != 0 && (!right || (!thrown && !b->isBallAtWicketKeeper))) {
    // With dist 20 and the ball 10 along, the clip is put at half of kCatchFollowEnd. Taking the
    // larger of this and t keeps the clip from running backwards.
    const float follow = keeping::kCatchFollowEnd * glm::distance(b->transform().position(), startPoint) / dist;
    if (AnimationState* s = clipState()) s->setNormalizedTime(std::max(t, follow));
    if (right || !thrown) slide(3.8f);
    else refreshRelative();
  } else {
    if (AnimationState* s = clipState()) s->setNormalizedSpeed(1);
    b->setBallVelocitToZero();
    // Kinematic, the ball is no longer moved by physics, and ballFrozen tells idle it has been
    // taken.
    if (b->body()) b->body()->setKinematic(true);
    // A delivery his gloves reached without its meeting his volumes is his all the same.
    if (!b->isBallAtWicketKeeper && !thrown) gather(*b);
    showGloveBall(true);
  }
  // Read again because the scrub above may have moved the clip.
  const float now = clipTime();
  if (!(now > keeping::kCatchDone || (right && clipDone()))) return;
  // A striker caught out of his crease at the end of the catch is stumped directly, without
  // passing through IDLE.
  if (b->isBallAtWicketKeeper && !strikerInCrease() && !stumpingState(currentState)) {
    setCurrentStateTo(stumpRightSide ? K::STUMP_RIGHT : K::STUMP_LEFT);
    return;
  }
  setCurrentStateTo(K::IDLE);
  // A ball played past his gloves (he read a wide, the batsman then glanced it) is the
  // fielders' to bring back: his empty catch does not end the delivery with it in the field.
  if (!b->isBallAtWicketKeeper && (b->isHitToBat || b->isHitToBody)) return;
  b->setInGameState(keeping::kReturnAfterTake, INGAME_STATES::BOWLER_RETURN_BACK);
}

void WicketKeeper::dive() {
  BallScript* b = theBall();
  if (!b) return;
  if (!b->isBallAtWicketKeeper) {
    // Full stretch: a ball passing within his reach is his.
    refreshRelative();
    // The reach is a box in his own space: from 4 behind to 1 ahead, kDiveReach to either side and
    // up to 8 high. A ball at z = 3 is not yet his; at z = -3 it is, if x and y fit.
    if (relativePosition.z <= 1 && relativePosition.z >= -4 && std::fabs(relativePosition.x) <= keeping::kDiveReach &&
        relativePosition.y <= 8) {
      gather(*b);
      b->setBallVelocitToZero();
    }
  }
  const bool inHand = b->isBallAtWicketKeeper;
  if (inHand) showGloveBall(true);
  // The decision falls on the first frame with the clip over and the ball in hand. On the next one
  // isUmpireDecisionSet is up, so this branch sends him to IDLE. A miss goes there as soon as the
  // clip ends.
  if (!clipDone() || !inHand || isUmpireDecisionSet) {
    if (clipDone()) setCurrentStateTo(K::IDLE);
    return;
  }
  isUmpireDecisionSet = true;
  InGamecontroller* c = ctl();
  const bool batMad = c && c->record().use_Power_BatMadUmpire;
  const bool ballMad = c && c->record().use_Power_BallMadUmpire;
  // A no-ball outranks a wide. After that batMad forces a wide, and ballMad cancels a real one,
  // which then goes back to the bowler like a normal take.
  if (isNoBall()) {
    MatchEvents::raise(MATCH_EVENT::FREE_HIT_NEXT, &gameObject());
    umpire(UMPIRE_DECISION::NO_BALL);
  } else if ((b->isWideBall && !ballMad) || batMad) {
    umpire(UMPIRE_DECISION::WIDE);
  } else {
    b->setInGameState(keeping::kReturnAfterTake, INGAME_STATES::BOWLER_RETURN_BACK);
  }
}

void WicketKeeper::stumping() {
  if (stumpDone_) return;
  InGamecontroller* c = ctl();
  // Runs once per stumping, on the first frame at or past the break time.
  if (showStumpAnimation && clipTime() >= kStumpBreakTime) {
    showStumpAnimation = false;
    const int r = engine().random.range(0, 100);
    if (Stumps* s = Stumps::SharedInstance()) s->play(STUMPS_ANIMATION(keeping::stumpingClip(stumpRightSide, r)));
    const bool batMad = c && c->record().use_Power_BatMadUmpire;
    const bool ballMad = c && c->record().use_Power_BallMadUmpire;
    // The ball is dead once a wicket has fallen on this delivery: the stumps go down, but
    // nobody is given out a second time.
    stumpAfterWicket_ = c && c->record().wicketFellThisDelivery();
    // Judged at the break, not when the stumping began, so the striker can still get home. ballMad
    // gives him out even inside the crease and overrides batMad; batMad alone saves him outside
    // it.
    isOut = ((!batMad && !strikerInCrease()) || ballMad) && !stumpAfterWicket_;
    if (isOut && c) c->record().isBatsManOut = true;
    MatchEvent judged{MATCH_EVENT::STUMPING_JUDGED, &gameObject()};
    judged.out = isOut;
    MatchEvents::raise(judged);
  }
  // The verdict waits for the end of the clip, which is why isOut and stumpAfterWicket_ are kept
  // between frames.
  if (showStumpAnimation || !clipDone()) return;
  if (isOut) {
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    // The record may refuse the wicket, and then the out flag set at the break is taken back.
    // Without a controller the wicket counts as booked; without a batsman the keeper's end is
    // assumed.
    const bool booked = !c || c->record().runOut(!bat || bat->isBatsmanAtKeeperEnd);
    if (!booked && c) c->record().isBatsManOut = false;  // refused: nobody is out
    umpire(booked ? UMPIRE_DECISION::OUT : UMPIRE_DECISION::NODDING);
  } else if (!stumpAfterWicket_) {
    umpire(UMPIRE_DECISION::NODDING);
  }
  stumpDone_ = true;  // he holds the pose until the next delivery
  isOut = false;
}

void WicketKeeper::pickAndThrowBall() {
  if (BallScript* b = theBall()) b->throwBallOnStump = true;
}

void WicketKeeper::getReady() {
  BallScript* b = theBall();
  // Once the ball is struck or the field is active, no delivery is coming through to him, so he
  // returns to IDLE, where runFlag and throws are handled.
  if (b && (b->isHitToBat || b->isHitToBody || Fielder::fieldingActivated)) setCurrentStateTo(K::IDLE);
}

void WicketKeeper::appeal() {
  if (clipDone()) setCurrentStateTo(K::IDLE);
}

void WicketKeeper::runTowardsStump() {
  const vec3 to = stumpGround();
  // moveTowards does not overshoot, so he settles exactly on the spot and the distance test below
  // is met.
  transform().setPosition(moveTowards(transform().position(), to, RunSpeeed * gameTime().deltaTime()));
  if (glm::distance(transform().position(), to) < 1e-3f) setCurrentStateTo(K::IDLE);
}

void WicketKeeper::catchJump() {
  slide(1.4f);
  // The slide above goes on even after the clip ends, so he keeps drifting under the ball while
  // holding the pose.
  if (!clipDone()) return;
  // Struck after he went up for it (a late stroke): a ball off the bat is no height no-ball;
  // where it goes ends the delivery.
  if (BallScript* b = theBall(); b && b->isHitToBat) {
    setCurrentStateTo(K::IDLE);
    return;
  }
  InGamecontroller* c = ctl();
  const bool ballMad = c && c->record().use_Power_BallMadUmpire;
  const bool speedBall = c && c->record().use_Power_SpeedBall;
  if (ballMad || speedBall) return;  // he holds the pose; the ball's own arrival ends the delivery
  setCurrentStateTo(K::IDLE);
  MatchEvents::raise(MATCH_EVENT::HEIGHT_NO_BALL, &gameObject());
  Umpire* u = Umpire::SharedInstance();
  // ShoulderNoBall is raised only if the delivery was not a no-ball already; the umpire's signal
  // is NO_BALL either way.
  if (u && !isNoBall()) u->ShoulderNoBall = true;
  umpire(UMPIRE_DECISION::NO_BALL);
}

// ---- The state dump

void WicketKeeper::addDump() {
  // Values are read when the dump is built, so a missing ball gives holds_ball false and a missing
  // thrower an empty name.
  dump_.set(ownerId(), "ingame.keeper", [this](nlohmann::json& root) {
    BallScript* b = theBall();
    const vec3 p = transform().position();
    nlohmann::json& k = root["ingame"]["keeper"];
    k["state"] = std::string(machine.currentName());
    k["position"] = {p.x, p.y, p.z};
    k["holds_ball"] = b && b->isBallAtWicketKeeper;
    k["run_flag"] = runFlag;
    k["stump_right_side"] = stumpRightSide;
    k["zone"] = lastZone;
    k["thrower"] = fielder ? fielder->name() : std::string();
  });
}
