/*
 * Runs one fielder as a state machine: he idles, chases or waits for the ball, then either picks
 * it up and throws to the keeper or catches it and appeals. Update drives the handlers, while the
 * trigger volume can break in and stop the ball under him. Entering a throw or a catch records
 * where the ball's approach began, and the handler then winds the clip in step with that approach.
 * Flags on the shared ball keep the fielders from competing for it, and latches on the fielder
 * make each take and release happen once. The bowler's twin uses the same machine but has his own
 * conditions for chasing and throwing.
 */
#include "bowling/Fielder.h"

#include <algorithm>
#include <cmath>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/NearPointScript.h"
#include "bowling/WicketKeeper.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "match/MatchEvents.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using namespace crease;

namespace {
using S = FIELDER_STATES;
using Row = ActorState<Fielder, FIELDER_STATES>;

// Each clip restarts on entry at the speed the entry set, faded in; none starts while the toss
// is shown.
constexpr float kClipFade = 0.2f;
constexpr Row row(S s, Row::Handler handler, Row::Handler entry) {
  return {s, handler, ClipStart::Restart, 1, kClipFade, entry, &Fielder::entrySpeed};
}
constexpr Fielder::Machine::Table kRows = {{
    row(S::IDLE, &Fielder::idle, &Fielder::enterIdle),
    row(S::MOVE_TOWARDS_BALL, &Fielder::moveTowardsBall, &Fielder::enterChase),
    row(S::PICK_AND_THROW_TOWARD_WICKET_KEEPER, &Fielder::throwBall, &Fielder::enterThrow),
    row(S::WALK, &Fielder::walk, &Fielder::enterWalk),
    row(S::CATCH_MID, &Fielder::catchBall, &Fielder::enterCatchMid),
    row(S::CATCH_JUMP, nullptr, nullptr),  // keeps the handler it had
    row(S::APPEAL, &Fielder::appeal, &Fielder::enterAppeal),
    row(S::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, &Fielder::throwBall, &Fielder::enterThrow),
    row(S::CATCH_BOWLER, &Fielder::catchBall, &Fielder::enterCatchBowler),
    row(S::DIVE_LEFT, &Fielder::dive, &Fielder::enterDive),
    row(S::DIVE_RIGHT, &Fielder::dive, &Fielder::enterDive),
    row(S::UNDER_ARM_THROW, &Fielder::throwBall, &Fielder::enterThrow),
    row(S::WAIT_FOR_BALL_TO_COME_CLOSE, &Fielder::waitForBallToComeClose, &Fielder::enterWait),
}};
static_assert(tableInValueOrder(kRows), "one row per fielder state, in value order");
constexpr auto kClipNames = enumNames<FIELDER_STATES, 13>();

constexpr float kFallbackClipSeconds = 1.5f;  // a state whose clip is missing lasts this long
constexpr float kCatchBowlerLimit = kCatchBowlerTime, kCatchMidLimit = kCatchMidTime;

BallScript* theBall() { return BallScript::SharedInstance(); }
InGamecontroller* ctl() { return InGamecontroller::SharedInstance(); }

vec3 ground(vec3 p) { return {p.x, 0, p.z}; }
float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }


bool isNoBall() {
  BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
  return ind && ind->isNoBall;
}

// A ball without a body counts as standing still, so chasers run straight at it instead of working
// out an interception.
float ballSpeed(BallScript& b) {
  Rigidbody* body = b.body();
  return body ? body->speed() : 0.0f;
}

// Where the ball is put in the hand: the transform and the body jump together.
void putBall(BallScript& b, vec3 p) {
  b.transform().setPosition(p);
  if (Rigidbody* body = b.body()) body->teleport(p);
}

// A kinematic body is not moved by gravity or contacts, so the stopped ball stays where it is put
// until something frees it again.
void stopAndFreeze(BallScript& b) {
  b.setBallVelocitToZero();
  if (Rigidbody* body = b.body()) body->setKinematic(true);
}

}  // namespace

// ---- Class-wide

void Fielder::resetClassRecords() {
  fieldingActivated = false;
  MoveBowlerTowardBall = false;
}

// Returns the index of the fielder nearest the ball and moves the activate flag to him. Empty
// entries and the bowler's twin are skipped, and on a tie the earlier one wins. With previous 3
// and nearest 5, fielder 3 loses the flag, fielder 5 gains it and 5 is returned. If nobody
// qualifies, previous comes back and no flag changes.
int Fielder::chooseNearest(std::span<const Ref<Fielder>> fielders, vec3 ball, int previous) {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < fielders.size(); ++i) {
    const Fielder* f = fielders[i].get();
    if (!f || f->isBowlerTwin) continue;
    const float d = glm::distance(f->transform().position(), ball);
    if (best < 0 || d < bestDistance) {
      best = int(i);
      bestDistance = d;
    }
  }
  if (best < 0 || best == previous) return best < 0 ? previous : best;
  // previous is negative before a first choice, and it may come from a longer list, so it is
  // checked before use as an index.
  if (previous >= 0 && size_t(previous) < fielders.size())
    if (Fielder* old = fielders[size_t(previous)].get()) old->activate = false;
  if (Fielder* now = fielders[size_t(best)].get()) now->activate = true;
  return best;
}

// ---- Life

Fielder::Fielder() : machine(*this, "fielder", kRows, kClipNames) {
  machine.holdClipsWhile(&Fielder::tossShowing);
}

void Fielder::Awake() {
  static constexpr std::string_view kSignals[] = {"appealEffect"};
  machine.declareSignals(kSignals);
  animation_ = gameObject().getComponentInChildren<Animation>();
  machine.setAnimation(animation_);
  // The twin is known only by his object's name. Renaming that object would make him an ordinary
  // fielder, open to chooseNearest and never swapped with the bowler.
  isBowlerTwin = gameObject().name() == "Fielder_BowlerTwin";
  IdlePosition = transform().position();
  // He is moved by his transform: a kinematic body, so his volume meets the rope.
  if (!gameObject().getComponent<Rigidbody>()) gameObject().addComponent<Rigidbody>().setKinematic(true);
  findScene();
  addDump();
}

void Fielder::Start() {
  findScene();
  catchSoundObject(false);
  catchSoundObject(true);
}

// Safe to repeat, because each lookup is skipped once it has succeeded; StartFielder calls it
// again to pick up objects that did not exist at Awake. The kept reference to the near point
// matters: spawnFielder detaches that object, after which a search below the fielder would no
// longer find it.
void Fielder::findScene() {
  if (!Swipe) Swipe = world().find("Swipe", true);
  if (!NearPointToBall)
    if (Transform* t = transform().findDeep("NearPointToBall")) {
      NearPointToBall = &t->gameObject();
      if (!t->gameObject().getComponent<NearPointScript>()) t->gameObject().addComponent<NearPointScript>();
    }
  if (!DummyballPosition) {
    Transform* hand = transform().findDeep("HandBall");
    if (!hand) hand = transform().findDeep("DummyballPosition");
    if (hand) {
      DummyballPosition = &hand->gameObject();
      if (auto* r = hand->gameObject().getComponent<MeshRenderer>()) handRenderer_ = r;
    }
  }
  if (isBowlerTwin && !Bowler)
    if (BowlerScript* b = BowlerScript::SharedInstance()) Bowler = &b->gameObject();
}

void Fielder::Update() {
  if (GameStateHandler::currentState == INGAME) machine.run();
}

// ---- Placement

void Fielder::StartFielder() {
  findScene();
  if (isBowlerTwin) {
    // The twin has no place of his own: he stands wherever the bowler is at this moment, so this
    // must be read before spawnFielder moves him there. For the others an IdlePosition of exactly
    // zero means not yet set.
    if (GameObject* b = Bowler.get()) IdlePosition = b->transform().position();
  } else if (IdlePosition == vec3(0)) {
    IdlePosition = transform().position();
  }
  spawnFielder();
  if (BallScript* b = theBall()) {
    // Cleared before the event is raised, so that whoever handles it already finds the ball free.
    b->isBallInFielderHand = false;
    MatchEvents::raise(MATCH_EVENT::FIELDER_SET, &gameObject());
  }
  setCurrentStateTo(S::IDLE);
  ballPick = false;
  activate = false;
  if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(true);
}

void Fielder::spawnFielder() {
  transform().setPosition(IdlePosition);
  // The physics side is moved along with the transform; otherwise his volume could still meet the
  // ball at the place he has just left.
  if (PhysicsWorld* p = PhysicsWorld::find()) p->teleport(gameObject());
  ballPick = ballIsInView = activate = followBall = NearHighAccuracy = false;
  released_ = false;
  fieldingActivated = false;
  MoveBowlerTowardBall = false;
  if (GameObject* m = NearPointToBall.get()) {
    // Detached so that the marker can stay on the interception point while he runs and turns; as a
    // child it would be carried along with him.
    m->transform().setParent(nullptr);
    m->transform().setPosition(transform().position());
  }
  if (isBowlerTwin) {
    // Bowler and twin stand in for each other, so showing the one goes with hiding the other.
    if (GameObject* b = Bowler.get()) b->setActive(true);
    gameObject().setActive(false);
  }
  showHandBall(false);
  if (BatsmanScript* bat = BatsmanScript::SharedInstance()) face(bat->transform().position());
}

void Fielder::setFielderDifficultyModeAccuracy() {
  NearHighAccuracy = true;
  followBall = false;
}

// ---- State entry

void Fielder::setCurrentStateTo(FIELDER_STATES state) {
  // Change state through this method only, not on the machine directly. throwBall chooses its
  // timing row and catchBall its time limit from currentState, so a mismatch would play one state
  // with another's timings.
  currentState = state;
  machine.setCurrentStateTo(state);
}

// Read once the state's entry has run. An entry that sets no speed, such as enterWait, therefore
// plays its clip at the speed left by the state before it, which after a chase is the chase speed.
float Fielder::entrySpeed() const { return animationSpeed; }

bool Fielder::tossShowing() const {
  const InGamecontroller* c = ctl();
  return c && c->currentState == INGAME_STATES::TOSS_SCREEN;
}

void Fielder::enterIdle() {
  animationSpeed = idleAnimationSpeed;
  showHandBall(false);
  followBall = false;
}

void Fielder::enterChase() {
  BallScript* b = theBall();
  if (b) face(b->transform().position());
  animationSpeed = fielding::kChaseClipSpeed;
  ballIsInView = true;
  RunSpeeed = fielding::kChaseRunSpeed;
  if (b) b->isFielderWaitingForBall = false;
}

void Fielder::enterThrow() {
  animationSpeed = 1;
  WicketKeeper* k = WicketKeeper::SharedInstance();
  if (k) k->fielder = &gameObject();
  activate = false;
  released_ = false;
  if (BallScript* b = theBall()) {
    // The approach is measured from the ball's shadow to his hand. throwBall compares the shadow's
    // later position with this start, so both values must be taken before the first frame of the
    // throw.
    startPoint = b->shadowPosition;
    dist = glm::distance(handPoint(), startPoint);
    // This also calls off the others: on their next update, any fielder still in moveTowardsBall
    // sees the flag and goes back to idle.
    b->isBallInFielderHand = true;
    MatchEvents::raise(MATCH_EVENT::FIELDED, &gameObject());
  }
  MoveBowlerTowardBall = false;
  // The ball picked up: no run is safe any more (the batsmen finish the one they are on).
  if (InGamecontroller* c = ctl()) c->AIRunDecision = false;
  if (k) faceFully(k->transform().position());
}

void Fielder::enterWalk() { animationSpeed = walkAnimationSpeed; }

void Fielder::enterCatchMid() { enterCatch(false); }
void Fielder::enterCatchBowler() { enterCatch(true); }

void Fielder::enterCatch(bool bowlerCatch) {
  BallScript* b = theBall();
  // Half speed only until the take; catchBall raises it to 1.1 once the ball is in his hands.
  animationSpeed = 0.5f;
  showHandBall(true);
  if (BatsmanScript* bat = BatsmanScript::SharedInstance()) faceFully(bat->transform().position());
  activate = false;
  taken_ = false;
  if (InGamecontroller* c = ctl()) c->AIRunDecision = false;
  if (b) {
    b->isBallInFielderHand = true;
    MatchEvents::raise(MATCH_EVENT::FIELDED, &gameObject());
  }
  // Unlike a throw, which sets this at the moment of pick-up, a catch claims the ball on entry.
  // The moment of the take is tracked separately by taken_.
  ballPick = true;
  catchSound(bowlerCatch);
  if (b) {
    startPoint = b->transform().position();
    dist = glm::distance(handPoint(), startPoint);
  }
}

void Fielder::enterAppeal() {
  animationSpeed = 1;
  if (Umpire* u = Umpire::SharedInstance()) faceFully(u->transform().position());
  effectShown_ = false;
  // Checks the clip until it reaches the effect time, then announces the judgement once and stops.
  // Nothing is booked here: appeal works out the answer again when the clip ends and only then
  // records the wicket.
  machine.signalEvery("appealEffect", 0, 0.1, [this] {
    if (effectShown_ || clipTime() < kAppealEffectTime) return Repeat::Continue;
    effectShown_ = true;
    MatchEvent judged{MATCH_EVENT::CATCH_JUDGED, &gameObject()};
    judged.decision = appealNow();
    MatchEvents::raise(judged);
    return Repeat::Stop;
  });
}

void Fielder::enterDive() { animationSpeed = 1; }

void Fielder::enterWait() {
  if (BallScript* b = theBall()) b->isFielderWaitingForBall = true;
}

// ---- Clips

AnimationState* Fielder::clipState() const { return machine.currentClip(); }
// Progress is a share of the clip, the same scale setClipTime writes. With the clip missing it
// runs on the fallback seconds and setClipTime has no effect, so throws and catches still come to
// an end.
float Fielder::clipTime() const { return machine.clipProgress(animationSpeed, kFallbackClipSeconds); }
bool Fielder::clipDone() const { return machine.clipFinished(animationSpeed, kFallbackClipSeconds); }

void Fielder::setClipTime(float t) {
  if (AnimationState* s = clipState()) s->setNormalizedTime(t);
}

void Fielder::setClipSpeed(float speed) {
  // Both are needed here: the playing clip has already taken its speed, and the field is what
  // clipTime and clipDone pass on.
  animationSpeed = speed;
  if (AnimationState* s = clipState()) s->setSpeed(speed);
}

// ---- Small helpers

void Fielder::face(vec3 target) {
  const vec3 at = transform().position();
  // Height is left out so that he stays upright when the ball is above him. A target practically
  // at his own position gives no direction, and he then keeps his present heading.
  const vec3 d{target.x - at.x, 0, target.z - at.z};
  if (glm::length(d) > 1e-3f) transform().setRotation(lookRotation(d));
}

// Full turns are taken level too: every fielder stands on the same turf as what he turns to.
void Fielder::faceFully(vec3 target) { face(target); }

// Puts the ball in his own frame, where x is to his side and y is height. The result goes stale as
// soon as he or the ball moves, so callers refresh it just before reading it.
void Fielder::refreshRelative() {
  if (BallScript* b = theBall()) relativePosition = transform().inverseTransformPoint(b->transform().position());
}

vec3 Fielder::handPoint() const {
  if (GameObject* h = DummyballPosition.get()) return h->transform().position();
  // Without a hand object the hand is taken to be 3.4 above his feet.
  return transform().position() + vec3(0, 3.4f, 0);
}

void Fielder::showHandBall(bool on) {
  if (Component* r = handRenderer_.get()) r->setEnabled(on);
}

// The point on the ball's line from the shot origin as far beyond the ball as he is from it.
vec3 Fielder::interceptionPoint() const {
  // With the origin at (0, 0, 27.5), the ball at (0, 0, 7.5) and him at (30, 0, -32.5), he is 50
  // from the ball, so the point is 50 further down the line, at (0, 0, -42.5). If he already
  // stands on the line beyond the ball, the point is his own position. A ball right over the
  // origin has no direction, and the point is then the ground below it.
  BallScript* b = theBall();
  if (!b) return transform().position();
  const vec3 ballGround = ground(b->transform().position());
  const vec3 origin = Swipe ? Swipe->transform().position() : vec3(0, 0, 27.5f);
  vec3 d = ballGround - ground(origin);
  const float len = glm::length(d);
  d = len > 1e-4f ? d / len : vec3(0);
  const float r = glm::distance(ballGround, ground(transform().position()));
  const vec3 p = ballGround + d * r;
  return {p.x, 0, p.z};
}

void Fielder::chooseThrow() {
  WicketKeeper* k = WicketKeeper::SharedInstance();
  // With no keeper the distance counts as zero, and the throw is chosen for that.
  const float toKeeper = k ? glm::distance(transform().position(), k->transform().position()) : 0.0f;
  setCurrentStateTo(fielding::throwFor(toKeeper));
}

// Only reads the match flags, so enterAppeal's signal and appeal can both ask. Their answers agree
// as long as those flags do not change between the two moments.
UMPIRE_DECISION Fielder::appealNow() const {
  BallScript* b = theBall();
  InGamecontroller* c = ctl();
  const bool freeHit = c && c->record().isFreeHit;
  const bool batMad = c && c->record().use_Power_BatMadUmpire;
  const bool ballMad = c && c->record().use_Power_BallMadUmpire;
  return fielding::appealAnswer(b && b->isHitToBat, freeHit, isNoBall(), batMad, ballMad);
}

// A catch is heard: the crowd's roar object plays once and removes itself.
void Fielder::catchSound(bool bowlerCatch) {
  InGamecontroller* c = ctl();
  if (!c) return;
  const MatchRecord& rec = c->record();
  GameManager* gm = GameManager::SharedInstance();
  // The ball-side umpire power makes the roar play in every case. Otherwise it is silent when the
  // batting side has its own power, on a no-ball and on a free hit. A CATCH_BOWLER catch also
  // needs commentraryCount to be 1, so without a GameManager it is silent too.
  bool play = rec.use_Power_BallMadUmpire;
  if (!play) {
    play = !rec.use_Power_BatMadUmpire && !isNoBall() && !rec.isFreeHit;
    if (bowlerCatch && (!gm || gm->commentraryCount != 1)) play = false;
  }
  if (!play) return;
  GameObject* o = catchSoundObject(bowlerCatch);
  if (!o) return;  // the loader has logged it; the catch goes on in silence
  o->transform().setPosition(transform().position());
  if (AudioSource* src = o->getComponent<AudioSource>()) src->Play();
}

// The roar of a catch, its clip loaded and its object made on first asking (Start asks for
// both, so a catch in play makes nothing); null without the clip, asked again next time.
GameObject* Fielder::catchSoundObject(bool bowlerCatch) {
  const char* path = bowlerCatch ? "Prefabs/caughtsound" : "caughtsound";
  const size_t kind = bowlerCatch ? 1 : 0;
  std::shared_ptr<AudioClip>& clip = catchClips_[kind];
  if (!clip) clip = engine().resources.load<AudioClip>(path);
  if (!clip) return nullptr;
  // Once the sounding object is gone this reads null, and a new one is made around the clip
  // already held.
  GameObject* o = catchSounds_[kind].get();
  if (!o) {
    o = &world().create(path);
    o->addComponent<AudioSource>().setClip(clip);
    catchSounds_[kind] = o;
  }
  return o;
}

// ---- Handlers

void Fielder::idle() {
  BallScript* b = theBall();
  if (!b) return;
  const vec3 ballAt = b->transform().position();
  if (fieldingActivated) face(ballAt);
  else if (BatsmanScript* bat = BatsmanScript::SharedInstance()) face(bat->transform().position());
  refreshRelative();
  if (!isBowlerTwin) {
    if (!fieldingActivated || ballPick || relativePosition.y > fielding::kReachHeight || b->isBallInFielderHand ||
        b->isBallThrownAtWeeketKeeper)
      return;
    const vec3 origin = Swipe ? Swipe->transform().position() : vec3(0, 0, 27.5f);
    // There are two ways into a chase: he was chosen as the nearest, or the ball is coming
    // straight at him.
    if (!activate && !fielding::comingStraightAt(ballAt, origin, transform().forward())) return;
    // Needed for the second way in, because moveTowardsBall sends anyone without this flag back to
    // idle on its first frame.
    activate = true;
    NearHighAccuracy = true;
    followBall = false;
    setCurrentStateTo(S::MOVE_TOWARDS_BALL);
  } else if (MoveBowlerTowardBall) {
    followBall = true;
    setCurrentStateTo(S::MOVE_TOWARDS_BALL);
  }
}

void Fielder::moveTowardsBall() {
  BallScript* b = theBall();
  if (!b) return;
  if (b->isBallInFielderHand || ballPick) {
    setCurrentStateTo(S::IDLE);
    return;
  }
  // Checked again every frame, so clearing a flag ends the chase at once. MoveBowlerTowardBall
  // decides who runs: while it is set the twin may chase and the others may not.
  const bool chase = isBowlerTwin ? (MoveBowlerTowardBall && !fieldingActivated)
                                  : (!MoveBowlerTowardBall && activate && fieldingActivated);
  if (!chase) {
    setCurrentStateTo(S::IDLE);
    return;
  }
  const float step = RunSpeeed * gameTime().deltaTime();
  const vec3 ballAt = b->transform().position();
  // A ball at or below ballMagnitude can be run down directly, and the twin does so at any speed.
  // Only an ordinary fielder facing a faster ball heads for the interception point.
  if (isBowlerTwin || ballSpeed(*b) <= ballMagnitude) {
    face(ballAt);
    transform().setPosition(moveTowards(transform().position(), ground(ballAt), step));
    return;
  }
  refreshRelative();
  face(ballAt);
  const vec3 point = interceptionPoint();
  if (GameObject* m = NearPointToBall.get()) m->transform().setPosition(point);
  transform().setPosition(moveTowards(transform().position(), point, step));
  const vec3 at = transform().position();
  // He settles to wait only for a ball low enough to reach; under a higher one he keeps following
  // the moving point.
  if (relativePosition.y <= fielding::kWaitHeight && (flatDistance(at, point) <= 0.1f || flatDistance(at, ballAt) <= 0.1f))
    setCurrentStateTo(S::WAIT_FOR_BALL_TO_COME_CLOSE);
}

void Fielder::waitForBallToComeClose() {
  BallScript* b = theBall();
  if (!b) return;
  const vec3 point = interceptionPoint();
  if (GameObject* m = NearPointToBall.get()) m->transform().setPosition(point);
  const vec3 at = transform().position();
  const float toBall = glm::distance(at, b->transform().position());
  // The order of the three tests matters. A ball still beyond the wait distance sends him running
  // again if he is off its line or it has slowed. Within that distance a grounded ball is picked
  // up and thrown before the catch is considered, so it cannot be claimed as a catch here.
  if ((flatDistance(at, point) >= fielding::kLeaveWaitDistance || ballSpeed(*b) <= ballMagnitude) &&
      toBall > fielding::kWaitDistance) {
    setCurrentStateTo(S::MOVE_TOWARDS_BALL);
  } else if (b->isBallGrounded && toBall <= fielding::kWaitDistance) {
    chooseThrow();
  } else if (toBall <= fielding::kCatchDistance) {
    setCurrentStateTo(S::CATCH_BOWLER);
  }
}

// The clip's progress sets the phases: bending for the ball up to pickUp, showing it in the hand
// from scrub, and letting go at release. The twin arrives with ballPick already set by
// takeBallInVolume, so he skips the bending phase and keeps the entry speed.
void Fielder::throwBall() {
  BallScript* b = theBall();
  const fielding::ThrowRow* row = fielding::throwRow(currentState);
  if (!b || !row) return;
  const float t = clipTime();
  if (!ballPick && t <= row->pickUp) {
    if (dist > 1e-4f) {
      // The clip follows the ball in. With dist 10, a scrub of 0.3 and the shadow 5 from its
      // start, progress is at least 0.15. Taking the larger value means the clip never runs
      // backwards, and a tiny dist is skipped to avoid dividing by it.
      setClipTime(std::max(t, row->scrub * glm::distance(b->shadowPosition, startPoint) / dist));
      if (currentState != S::PICK_AND_THROW_TOWARD_WICKET_KEEPER && animation_) animation_->Sample();
    }
    refreshRelative();
    // He sidles to the ball as he bends for it.
    const float share = std::clamp(2 * gameTime().deltaTime(), 0.0f, 1.0f);
    // At a 0.02 s frame the share is 0.04, so a ball 1 to his right moves him 0.04. The clamp
    // stops a frame longer than half a second from carrying him past the ball.
    transform().setPosition(transform().position() + transform().right() * (relativePosition.x * share));
  } else if (!ballPick) {
    setClipSpeed(row->speedAfter);
    ballPick = true;
  }
  // Read afresh, since the winding above may have moved the clip on since t was taken.
  const float now = clipTime();
  if (!released_ && now >= row->release) {
    released_ = true;
    showHandBall(false);
    putBall(*b, handPoint());
    b->startPos = vec3(0);  // the lob starts from the hand
    // From here the ball belongs to the throw: idle will not chase it, and takeBallInVolume
    // ignores it as it leaves his own volume.
    b->isBallThrownAtWeeketKeeper = true;
    if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->fielder = &gameObject();
    b->setRendererON();
    b->setNearLobTrajectoryVariables(row->lobSpeed, row->lobHeight);
    MatchEvent thrown{MATCH_EVENT::THROWN, &gameObject()};
    thrown.longThrow = row->longThrow;
    MatchEvents::raise(thrown);
  } else if (!released_ && now >= row->scrub) {
    showHandBall(true);
    b->setBallVelocitToZero();
    b->setRendererOff();
  } else {
    showHandBall(false);
  }
  // ballPick stays set after the throw, which keeps him from chasing again until he is placed for
  // the next ball.
  if (clipDone()) setCurrentStateTo(S::IDLE);
}

void Fielder::catchBall() {
  BallScript* b = theBall();
  if (!b) return;
  // The catch settles who has the ball, so the twin's chase is called off on every frame of it.
  MoveBowlerTowardBall = false;
  const bool bowlerCatch = currentState == S::CATCH_BOWLER;
  const float limit = bowlerCatch ? kCatchBowlerLimit : kCatchMidLimit;
  const float t = clipTime();
  if (!taken_ && t <= limit) {
    if (dist > 1e-4f) setClipTime(std::max(t, limit * glm::distance(b->shadowPosition, startPoint) / dist));
  } else if (!taken_) {
    taken_ = true;
    setClipSpeed(1.1f);
    ballPick = true;
    b->setRendererOff();
    stopAndFreeze(*b);
    // Only a CATCH_BOWLER catch moves the ball into the hand; after a CATCH_MID it stays, unseen,
    // where it was stopped.
    if (bowlerCatch) putBall(*b, handPoint());
  }
  if (clipDone()) setCurrentStateTo(S::APPEAL);
}

void Fielder::appeal() {
  if (!clipDone()) return;
  // The answer is taken before anything changes. The wicket is booked before the umpire is told,
  // so he gives his decision with the record already up to date, and the wicket counts even if
  // there is no umpire.
  const UMPIRE_DECISION answer = appealNow();
  setCurrentStateTo(S::IDLE);
  InGamecontroller* c = ctl();
  if (answer == UMPIRE_DECISION::OUT && c) c->record().caught();
  if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(answer);
}

void Fielder::walk() {
  BallScript* b = theBall();
  if (!b) return;
  const vec3 ballAt = b->transform().position();
  face(ballAt);
  transform().setPosition(moveTowards(transform().position(), ground(ballAt), walkMovespeed * gameTime().deltaTime()));
}

void Fielder::dive() {
  // The dive itself does not touch the ball; if it reaches him, OnTriggerEnter deals with it and
  // replaces this state.
  if (clipDone()) setCurrentStateTo(S::IDLE);
}

// ---- The ball in his volume

void Fielder::OnTriggerEnter(GameObject& other) {
  static const TagId kBoundary = TagId::of("StadiumBoundary"), kBall = TagId::of("Ball");
  if (other.compareTag(kBoundary)) {
    // The rope ends a chase; a fielder with the ball already in his hands (picking up,
    // throwing, catching, appealing) carries on, or the ball would stay in them for good.
    if (fielding::throwRow(currentState) || currentState == S::CATCH_MID || currentState == S::CATCH_BOWLER ||
        currentState == S::APPEAL)
      return;
    setCurrentStateTo(S::IDLE);
    // If this stayed set, idle could send him after the ball again on the next frame.
    activate = false;
    return;
  }
  if (other.compareTag(kBall)) takeBallInVolume();
}

void Fielder::takeBallInVolume() {
  BallScript* b = theBall();
  InGamecontroller* c = ctl();
  if (!b || !c) return;
  MatchRecord& rec = c->record();
  // A ball that is already dead, thrown or over the rope is left alone, before any event is raised
  // or its speed is touched.
  if (rec.isBatsManOut || b->isBallThrownAtWeeketKeeper || rec.use_Power_VampireBatsMan || b->isHitToBoundaryLine)
    return;
  MatchEvents::raise(MATCH_EVENT::GATHERED, &gameObject());
  b->setBallVelocitToZero();
  refreshRelative();
  WicketKeeper* k = WicketKeeper::SharedInstance();
  const float toKeeper = k ? glm::distance(transform().position(), k->transform().position()) : 0.0f;
  if (isBowlerTwin) {
    ballPick = true;
    c->AIRunDecision = false;
    b->setRendererOff();
    stopAndFreeze(*b);
    // The twin throws a ball that is below 3 in his own frame or has been grounded, and claims a
    // catch otherwise. At height 4, for example, it is a catch only if the ball has not been
    // grounded.
    setCurrentStateTo(relativePosition.y < 3 || b->isBallGrounded ? fielding::twinThrowFor(toKeeper) : S::CATCH_BOWLER);
    return;
  }
  // Someone else already has the ball. The twin is not held back by this check, since his branch
  // has returned by now.
  if (b->isBallInFielderHand || b->isBallThrownAtWeeketKeeper) return;
  b->setRendererOff();
  b->isFielderWaitingForBall = true;
  if (!b->isBallGrounded) {
    setCurrentStateTo(S::CATCH_BOWLER);
  } else if (glm::distance(transform().position(), b->transform().position()) <= fielding::kPickUpRange) {
    chooseThrow();
  }
}

// ---- The state dump

void Fielder::addDump() {
  dump_.set(ownerId(), "ingame.fielders", [this](nlohmann::json& root) {
    nlohmann::json& f = root["ingame"]["fielders"];
    f["activated"] = fieldingActivated;
    f["bowler_fielding"] = MoveBowlerTowardBall;
    // Every fielder writes into the same node, so the holder is blanked only when absent;
    // otherwise a later fielder would wipe out the name an earlier one had entered.
    if (!f.contains("holder")) f["holder"] = "";
    // A hidden twin may still have ballPick set, so an inactive object is not reported as holding
    // the ball.
    const bool holds = ballPick && gameObject().activeInHierarchy();
    if (holds) f["holder"] = gameObject().name();
    const vec3 p = transform().position();
    f["list"].push_back({{"name", gameObject().name()},
                         {"state", std::string(machine.currentName())},
                         {"position", {p.x, p.y, p.z}},
                         {"active", gameObject().activeInHierarchy()},
                         {"activate", activate},
                         {"holds_ball", holds},
                         {"twin", isBowlerTwin}});
  });
}
