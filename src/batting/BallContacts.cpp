// The ball's contacts: what each tagged collider and volume it meets means for the delivery,
// and the timed continuations those start.
#include <array>
#include <cmath>

#include "batting/BallRules.h"
#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "batting/Stumps.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "match/MatchEvents.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace crease;

namespace {

InGamecontroller* ctl() { return InGamecontroller::SharedInstance(); }

// Each tag the ball reacts to maps to one meaning; the texts are resolved to ids once, so a
// contact compares integers.
enum class Tag { Other, Ground, Stumps, BatsMan, FielderBody, Bat, Wide, Boundary, AccuracyZone, WkBody, WkCatch,
                 WkLeft, WkRight, FielderDeadZone, CameraDeadZone, CameraBoundary };

Tag tagOf(const GameObject& o) {
  static constexpr std::pair<std::string_view, Tag> kTagTexts[] = {
      {"Ground", Tag::Ground},           {"Stumps", Tag::Stumps},
      {"BatsMan", Tag::BatsMan},         {"Fielder_Body", Tag::FielderBody},
      {"Bat", Tag::Bat},                 {"Wide", Tag::Wide},
      {"StadiumBoundary", Tag::Boundary}, {"AccuracyZone", Tag::AccuracyZone},
      {"Wk_Body", Tag::WkBody},          {"WK_catchPos", Tag::WkCatch},
      {"WK_LeftSide", Tag::WkLeft},      {"WK_RightSide", Tag::WkRight},
      {"Fielder_DeadZone", Tag::FielderDeadZone}, {"cameraDeadZone", Tag::CameraDeadZone},
      {"CameraBoundary", Tag::CameraBoundary},
  };
  static const auto kTags = [] {
    std::array<std::pair<TagId, Tag>, std::size(kTagTexts)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = {TagId::of(kTagTexts[i].first), kTagTexts[i].second};
    return ids;
  }();
  for (auto [id, tag] : kTags)
    if (o.compareTag(id)) return tag;
  return Tag::Other;
}

void umpireAfter(UMPIRE_DECISION d, float sec) {
  if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionAfter(d, sec);
}

bool batsmanOut() {
  InGamecontroller* c = ctl();
  return c && c->record().isBatsManOut;
}

bool keeperStumping() {
  WicketKeeper* k = WicketKeeper::SharedInstance();
  return k && (k->machine.is(WICKET_KEEPER_STATES::STUMP_RIGHT) || k->machine.is(WICKET_KEEPER_STATES::STUMP_LEFT));
}

bool isNoBall() {
  BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
  return ind && ind->isNoBall;
}

// The normalised time of the striker's current clip: how far into his stroke he is.
float strokeTime(BatsmanScript& bat) {
  Animation* a = bat.machine.animation();
  const std::string_view name = bat.machine.currentName();
  const AnimationState* s = a && !name.empty() ? a->state(name) : nullptr;
  return s ? s->normalizedTime() : 0.0f;
}

}  // namespace

// ---- Solid contacts

void BallScript::OnCollisionEnter(const Collision& collision) {
  if (machine.is(BALL_PHASE::AIMED_FLIGHT)) firstContact();
  const Tag tag = collision.other ? tagOf(*collision.other) : Tag::Other;
  switch (tag) {
    case Tag::Ground:
      isBallGrounded = true;
      if (!delivery.pitched) {
        delivery.pitched = true;
        delivery.pitchPoint = collision.point;
      }
      break;
    case Tag::BatsMan: bodyContact(); break;
    case Tag::Stumps: stumpsContact(); break;
    default: break;  // a fielder's body and everything else: nothing
  }
}

// Any first contact starts the bounce, a full toss into the body included.
void BallScript::firstContact() {
  machine.setCurrentStateTo(BALL_PHASE::BOUNCE);
  showCursorMarker(false);
  if (InGamecontroller* c = ctl()) c->record().ballFirstTouched();
}

void BallScript::bodyContact() {
  moveAccuracyBall = false;
  InGamecontroller* c = ctl();
  if (isBallThrownAtWeeketKeeper || isHitToBat || !c) return;
  c->takeRunDecision = true;
  if (!c->AIRunDecision) AIRunDelay();
  MatchRecord& rec = c->record();
  BatsmanScript* bat = BatsmanScript::SharedInstance();
  if (rec.use_Power_VampireBatsMan && body_) {
    setBallVelocitToZero();
    shotPowerPercent = rec.GroundIndex > 0 ? 75.0f : 65.0f;
    vec3 dir = bat ? bat->shotDirection : vec3(0, 0, -1);
    const bool idle = !bat || bat->currentState == BATSMAN_STATES::IDLE_TAP ||
                      bat->currentState == BATSMAN_STATES::IDLE_STAND;
    if (idle) dir = fromHeading(float(engine().random.range(110, 250))) * vec3(0, 0, 1);
    body_->addForce(dir * (shotPowerPercent * float(bowlingSpeed)), ForceMode::Acceleration);
  }
  isHitToBody = true;
  MatchEvents::raise(MATCH_EVENT::PADDED, &gameObject());
  if (body_) body_->setKinematic(false);
  if (bat) bat->isShotButtonVisible = false;
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->runFlag = true;
  ActivateBowlerAsFielder();
}

void BallScript::stumpsContact() {
  moveAccuracyBall = false;
  Stumps* stumps = Stumps::SharedInstance();
  InGamecontroller* c = ctl();
  if (isBallThrownAtWeeketKeeper || (stumps && stumps->isStumpHit) || isBallAtWicketKeeper || !c) {
    Fielder::MoveBowlerTowardBall = false;
    return;
  }
  throwBallOnStump = false;
  if (body_) body_->setKinematic(false);
  MatchRecord& rec = c->record();
  const bool out = rec.use_Power_BallMadUmpire ||
                   (!rec.use_Power_BatMadUmpire && !keeperStumping() && !rec.isFreeHit && !isNoBall());
  MatchEvent broken{MATCH_EVENT::STUMPS_BROKEN, &gameObject()};
  broken.freeHit = !out && rec.isFreeHit;
  MatchEvents::raise(broken);
  if (out) {
    rec.bowled();  // the striker out, the wicket counted and stored
    umpireAfter(UMPIRE_DECISION::OUT, 1.2f);
    if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->setCurrentStateTo(WICKET_KEEPER_STATES::APPEAL);
  } else if (rec.isFreeHit) {
    umpireAfter(UMPIRE_DECISION::NODDING, 1.2f);
  } else {
    umpireAfter(UMPIRE_DECISION::NO_BALL, 1.2f);
  }
  Fielder::fieldingActivated = false;
  ishitToStump = true;
  if (stumps) {
    STUMPS_ANIMATION anim = STUMPS_ANIMATION::FAST_BALL_1;
    BowlerScript* b = BowlerScript::SharedInstance();
    if (b && b->bowlerType == BOWLER_TYPE::SPIN_BOWLER)
      anim = engine().random.range(0, 100) > 60 ? STUMPS_ANIMATION::SPIN_BALL_2 : STUMPS_ANIMATION::SPIN_BALL_1;
    stumps->play(anim);
  }
  Fielder::MoveBowlerTowardBall = false;
}

// ---- Volumes

void BallScript::OnTriggerEnter(GameObject& other) {
  if (batsmanOut()) return;  // once he is out nothing the ball crosses counts
  InGamecontroller* c = ctl();
  switch (tagOf(other)) {
    case Tag::AccuracyZone:
      isInAccuracyZone = true;
      if (c && (!c->record().isPlayerBatting || InGamecontroller::autoplayBats()) && machine.is(BALL_PHASE::AIMED_FLIGHT))
        if (BatsmanScript* bat = BatsmanScript::SharedInstance()) bat->setopponentState(bowled);
      break;
    case Tag::Bat:
      inBatVolume_ = true;
      batContact();
      break;
    case Tag::Wide: wideLine(); break;
    case Tag::Boundary: boundaryRope(); break;
    case Tag::WkBody:
      if (!isBallThrownAtWeeketKeeper) setBallAtWKeeper();
      break;
    case Tag::WkCatch: setBallAtWKeeper(); break;
    case Tag::WkLeft:
    case Tag::WkRight:
      if (isBallThrownAtWeeketKeeper)
        if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->stumpRightSide = tagOf(other) == Tag::WkRight;
      break;
    case Tag::FielderDeadZone:
      Fielder::fieldingActivated = false;
      if (c) c->AIRunDecision = false;
      break;
    default: break;
  }
}

void BallScript::OnTriggerExit(GameObject& other) {
  InGamecontroller* c = ctl();
  switch (tagOf(other)) {
    case Tag::AccuracyZone: isInAccuracyZone = false; break;
    case Tag::Bat: inBatVolume_ = false; break;
    case Tag::CameraDeadZone:
      if (isHitToBat && !isBallAtWicketKeeper && !isBallThrownAtWeeketKeeper && !isBallInFielderHand)
        MatchEvents::raise(MATCH_EVENT::BALL_CLEAR_OF_BAT, &gameObject());
      break;
    case Tag::CameraBoundary:
      if (Fielder::fieldingActivated && !isBallInFielderHand && !isFielderWaitingForBall)
        MatchEvents::raise(MATCH_EVENT::BALL_NEAR_ROPE, &gameObject());
      break;
    case Tag::FielderDeadZone:
      if (!c || c->currentState != INGAME_STATES::READY_TO_PLAY || isActivateBowlerAsFielder) break;
      if (!isBallAtWicketKeeper && !isBallThrownAtWeeketKeeper) {
        if (!isHitToBat) MatchEvents::raise(MATCH_EVENT::BALL_LOOSE, &gameObject());
        if (!c->AIRunDecision) AIRunDelay();
      }
      Fielder::fieldingActivated = true;
      break;
    default: break;
  }
}

void BallScript::batContact() {
  BatsmanScript* bat = BatsmanScript::SharedInstance();
  InGamecontroller* c = ctl();
  if (!bat || !c) return;
  if (strokeTime(*bat) < bat->batOffLength || isHitToBody) return;
  // The player's own stroke: its moment decides whether and how the bat meets it.
  if (!isHitToBat && !ishitToStump && !bat->timeContact(*this)) return;
  MatchEvents::raise(MATCH_EVENT::BALL_STRUCK, &gameObject());
  moveAccuracyBall = false;
  isBallGrounded = false;
  if (!isHitToBat && !ishitToStump) {
    // Met on the full: the bat ends the aimed flight. Left in it, the ball would be carried
    // on to the cursor and then given the delivery's bounce on top of the stroke.
    if (machine.is(BALL_PHASE::AIMED_FLIGHT)) firstContact();
    if (!machine.is(BALL_PHASE::FREE_FLIGHT)) {
      isHitToBoundaryLine = false;  // as the bounce would: the last ball's boundary is not this one's
      machine.setCurrentStateTo(BALL_PHASE::FREE_FLIGHT);
      if (GameObject* p = PitchCollider.get())
        if (auto* col = p->getComponent<Collider>()) col->setEnabled(false);
    }
    // A ball the bat reached is no wide, whatever its line past the crease.
    isWideBall = false;
    setRendererOff();
    setBallVelocitToZero();
    setShortPercentForNormalMode();
    OnBatHit();
    isHitToBat = true;
    isHitToBody = false;
  }
  // A second contact launches nothing but still hands the ball to the fielders.
  c->takeRunDecision = true;
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->runFlag = true;
  ActivateBowlerAsFielder();
}

void BallScript::setShortPercentForNormalMode() {
  InGamecontroller* c = ctl();
  if (!c) return;
  // --autoplay batting for the player hits with the computer's power, not the player's.
  const bool handPlayed = c->record().isPlayerBatting && !InGamecontroller::autoplayBats();
  const auto range = ballrules::shotPowerRange(c->record().Difficulty, handPlayed, c->isLaftShot);
  if (range) shotPowerPercent = float(engine().random.range(range->min, range->max + 1));
  // The player's stroke as he timed it: harder off the middle, softer early or late.
  if (const BatsmanScript* bat = BatsmanScript::SharedInstance(); bat && range) shotPowerPercent *= bat->timedPower();
}

void BallScript::OnBatHit() {
  BatsmanScript* bat = BatsmanScript::SharedInstance();
  if (isUsedBatPos && bat) {
    // The contact point: the bat's sweet spot ("pos"), found once per batsman.
    if (!batContactPoint_ || !batContactPoint_->transform().isChildOf(bat->transform())) {
      Transform* p = bat->transform().findDeep("pos");
      batContactPoint_ = p ? &p->gameObject() : nullptr;
    }
    if (GameObject* p = batContactPoint_.get()) {
      transform().setPosition(p->transform().position());
      if (body_) body_->teleport(p->transform().position());
    }
  }
  if (body_ && bat) {
    body_->setKinematic(false);
    body_->addForce(bat->shotDirection * (shotPowerPercent * float(bowlingSpeed)), ForceMode::Acceleration);
  }
  setRendererON();
  MatchEvents::raise(MATCH_EVENT::BALL_OFF_BAT, &gameObject());
}

void BallScript::wideLine() {
  BatsmanScript* bat = BatsmanScript::SharedInstance();
  InGamecontroller* c = ctl();
  if (!bat || !c) return;
  const bool right = bat->batsManType == BATSMAN_TYPE::RH_BATSMAN;
  if (!ballrules::beyondWideLine(right, transform().position().x, bat->transform().position().x)) return;
  if (isNoBall() || ishitToStump || isHitToBat || isHitToBody || c->record().use_Power_BallMadUmpire ||
      isBallThrownAtWeeketKeeper || isBallAtWicketKeeper)
    return;
  isWideBall = true;
  if (body_) body_->setKinematic(false);
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->setWicketKeeperState();
}

// A ball struck high enough sails over the rope's volumes, and one struck hard enough
// crosses them between two physics steps: past the rope's radius it has crossed the rope.
void BallScript::checkRopeCrossed() {
  if (isHitToBoundaryLine || ropeRadius_ <= 0 || !machine.is(BALL_PHASE::FREE_FLIGHT) || isBallThrownAtWeeketKeeper ||
      isBallAtWicketKeeper || isBallInFielderHand || batsmanOut())
    return;
  const vec3 p = transform().position();
  if (p.x * p.x + p.z * p.z > ropeRadius_ * ropeRadius_) boundaryRope();
}

void BallScript::boundaryRope() {
  InGamecontroller* c = ctl();
  if (!c || c->currentState == INGAME_STATES::TOSS_SCREEN || c->currentState == INGAME_STATES::TOSS_RESULT) return;
  c->AIRunDecision = false;
  // Told every time it reaches the rope; only the first crossing of a live ball counts runs. A
  // stroke played on to the stumps off a no-ball or a free hit is not out: the ball is live, and
  // its runs count.
  const bool playedOnNotOut = ishitToStump && isHitToBat && !batsmanOut();
  const bool counted = !isHitToBoundaryLine && (!ishitToStump || playedOnNotOut) && !batsmanOut();
  const MatchRecord& rec = c->record();
  const bool four = (!rec.use_Power_BatMadUmpire && isBallGrounded) || rec.use_Power_BallMadUmpire;
  MatchEvent rope{MATCH_EVENT::ROPE, &gameObject()};
  rope.runs = counted ? (four ? 4 : 6) : 0;
  MatchEvents::raise(rope);
  if (counted) {
    if (four) {
      machine.signalEvery("boundary", 0.4, 0.1, [this] { return waitForBallToGround_Four(); });
    } else {
      machine.signalEvery("boundary", 0.1, 0.1, [this] { return waitForBallToGround_Six(); });
    }
  }
  isHitToBoundaryLine = true;
}

Repeat BallScript::waitForBallToGround_Four() {
  boundarySignal(false);
  return Repeat::Stop;
}

// A six is given only once the ball has come down: checked every 0.1 s.
Repeat BallScript::waitForBallToGround_Six() {
  // A ball carried out past the outfield's edge has nothing to land on: below the ground's
  // level it has come down all the same.
  if (!isBallGrounded && transform().position().y > 0) return Repeat::Continue;
  boundarySignal(true);
  return Repeat::Stop;
}

void BallScript::boundarySignal(bool six) {
  Umpire* u = Umpire::SharedInstance();
  if (u) {
    if (isNoBall()) {
      (six ? u->showSixDecision : u->showFourDecision) = true;
      u->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    } else {
      u->setUmpireDecisionTo(six ? UMPIRE_DECISION::SIX : UMPIRE_DECISION::FOUR);
    }
  }
  setBallVelocitToZero();
  if (InGamecontroller* c = ctl()) c->spawnFielders();
}

// ---- The keeper and the timed continuations

void BallScript::setBallAtWKeeper() {
  moveAccuracyBall = false;
  machine.cancelSignal("AIRunDelay");
  InGamecontroller* c = ctl();
  if (c) c->AIRunDecision = false;
  WicketKeeper* k = WicketKeeper::SharedInstance();
  if (isBallThrownAtWeeketKeeper) {
    if (k) k->setWicketKeeperState();
    isBallAtWicketKeeper = true;
    MatchEvents::raise(MATCH_EVENT::IN_GLOVES, &gameObject());
    MatchEvents::raise(MATCH_EVENT::GATHERED, &gameObject());
  } else {
    if (isBallAtWicketKeeper) return;
    isBallAtWicketKeeper = true;
    MatchEvents::raise(MATCH_EVENT::IN_GLOVES, &gameObject());
    MatchEvents::raise(MATCH_EVENT::GATHERED, &gameObject());
    if (k) k->setWicketKeeperState();
    if (caughtBehind()) return;
  }
  if (!k || !k->isPlayingDive) setInGameState(1.3f, INGAME_STATES::BOWLER_RETURN_BACK);
}

// An edge carried to his gloves on the full is caught, as a fielder's catch is (the same
// answer to the appeal: not off a no-ball or a free hit, as the umpire power-ups have it).
bool BallScript::caughtBehind() {
  InGamecontroller* c = ctl();
  if (!c || !isHitToBat || isBallGrounded || isHitToBoundaryLine || batsmanOut()) return false;
  MatchRecord& rec = c->record();
  if (fielding::appealAnswer(true, rec.isFreeHit, isNoBall(), rec.use_Power_BatMadUmpire, rec.use_Power_BallMadUmpire) !=
      UMPIRE_DECISION::OUT)
    return false;
  Fielder::fieldingActivated = false;
  machine.cancelSignal("ActivateBowlerAsFielder");
  rec.caught();
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->setCurrentStateTo(WICKET_KEEPER_STATES::APPEAL);
  if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(UMPIRE_DECISION::OUT);
  return true;
}

void BallScript::setInGameState(float sec, INGAME_STATES state) {
  pendingEnd_ = state;
  machine.signalAfter("setInGameState", sec, [this, state] { endDelivery(state); });
}

bool BallScript::deliveryEndPending() const {
  return machine.signalPending("setInGameState") || (settleWatched_ && ballSettled());
}

void BallScript::endDeliveryNow() {
  if (machine.signalPending("setInGameState")) {
    machine.cancelSignal("setInGameState");
    endDelivery(pendingEnd_);
  } else if (settleWatched_ && ballSettled()) {
    endSettled();
  }
}

bool BallScript::endDelivery(INGAME_STATES state) {
  InGamecontroller* c = ctl();
  BatsmanScript* bat = BatsmanScript::SharedInstance();
  if (!c || c->currentState != INGAME_STATES::READY_TO_PLAY) return false;
  if ((bat && !bat->insideCrease) || keeperStumping() || throwBallOnStump) return false;
  if (isNoBall()) {
    MatchEvents::raise(MATCH_EVENT::FREE_HIT_NEXT, &gameObject());
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    return true;
  }
  // Past the wide line it is a wide however the keeper took it: caught, held in a dive, or
  // missed and fetched from the outfield.
  if (isWideBall && state == INGAME_STATES::BOWLER_RETURN_BACK) {
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(UMPIRE_DECISION::WIDE);
    return true;
  }
  c->setCurrentInGameStateTo(state);
  return true;
}

// A delivery nobody played, past the keeper's gloves, lying still where no fielder goes for it.
bool BallScript::lyingUnfielded() const {
  if (!body_ || body_->isKinematic() || !machine.is(BALL_PHASE::FREE_FLIGHT)) return false;
  if (isHitToBat || isHitToBody || isBallAtWicketKeeper || isBallThrownAtWeeketKeeper || isBallInFielderHand ||
      ishitToStump || isHitToBoundaryLine || Fielder::fieldingActivated || Fielder::MoveBowlerTowardBall)
    return false;
  InGamecontroller* c = ctl();
  return c && c->currentState == INGAME_STATES::READY_TO_PLAY && !batsmanOut();
}

// The ball at rest ends the delivery 1.3 s later as a gathered one does (the striker in his
// ground, nobody breaking the wicket); watched until then, so a run still on only delays it.
void BallScript::watchRest() {
  if (restWatched_ || !lyingUnfielded() || body_->speed() > kRestSpeed) return;
  restWatched_ = true;
  machine.signalEvery("ballAtRest", 1.3, 0.1, [this] {
    if (!lyingUnfielded()) return Repeat::Stop;
    return endDelivery(INGAME_STATES::BOWLER_RETURN_BACK) ? Repeat::Stop : Repeat::Continue;
  });
}

bool BallScript::ballSettled() const {
  if (!isBallThrownAtWeeketKeeper || throwBallOnStump || ishitToStump || isHitToBoundaryLine || batsmanOut() ||
      keeperStumping())
    return false;
  // A wide the keeper let through is his call to make, not the throw's.
  if (isWideBall && !isHitToBat) return false;
  InGamecontroller* c = ctl();
  if (!c || c->currentState != INGAME_STATES::READY_TO_PLAY) return false;
  const BatsmanScript* bat = BatsmanScript::SharedInstance();
  if (bat && (!bat->insideCrease || bat->inRun())) return false;
  const Runner* runner = Runner::SharedInstance();
  return !runner || runner->inGround();
}

// Settled, the ball ends the delivery a beat later (or at a tap), checked again each 0.1 s:
// a run set off in the beat keeps it live until both are home or the throw lands.
void BallScript::watchSettled() {
  if (settleWatched_ || !ballSettled()) return;
  settleWatched_ = true;
  machine.signalEvery("ballSettled", kSettledBeat, 0.1, [this] {
    InGamecontroller* c = ctl();
    if (!c || c->currentState != INGAME_STATES::READY_TO_PLAY) return Repeat::Stop;
    if (!ballSettled()) return Repeat::Continue;
    endSettled();
    return Repeat::Stop;
  });
}

// The throw needs no finishing for the next ball: it is taken out of play with the fielders
// put back, and no take of it in the gloves can end a later delivery.
void BallScript::endSettled() {
  machine.cancelSignal("ballSettled");
  machine.cancelSignal("setInGameState");
  MatchEvents::raise(MATCH_EVENT::BALL_DEAD, &gameObject());
  if (!endDelivery(INGAME_STATES::BOWLER_RETURN_BACK)) return;
  if (isBallThrownAtWeeketKeeper && !isBallAtWicketKeeper) {
    isBallThrownAtWeeketKeeper = false;
    setBallVelocitToZero();
    if (body_) body_->setKinematic(true);
    setRendererOff();
  }
}

void BallScript::ActivateBowlerAsFielder() {
  machine.signalAfter("ActivateBowlerAsFielder", 1.2, [this] {
    InGamecontroller* c = ctl();
    if (Fielder::fieldingActivated) {
      isActivateBowlerAsFielder = true;
      return;
    }
    if (isBallAtWicketKeeper || batsmanOut() || isBallThrownAtWeeketKeeper || ishitToStump) return;
    Fielder::MoveBowlerTowardBall = true;
    isActivateBowlerAsFielder = true;
    machine.cancelSignal("AIRunDelay");
    if (c) {
      c->AIRunDecision = false;
      c->record().use_Power_VampireBatsMan = false;
    }
  });
}

void BallScript::AIRunDelay() {
  if (InGamecontroller* c = ctl()) c->AIRunDecision = false;
  // Half a second to judge it: the ring fielders hold most balls within two.
  machine.signalAfter("AIRunDelay", kRunCallDelay, [this] {
    InGamecontroller* c = ctl();
    if (!c || isBallThrownAtWeeketKeeper || isBallAtWicketKeeper || isBallInFielderHand) return;
    c->AIRunDecision = true;
  });
}
