// The striker's running between the wickets: RUN, CANCEL_RUN and CREASE_BAT, their handlers
// and the crease volumes he runs through. The non-striker (Runner) mirrors every leg.
#include <string_view>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

using namespace crease;

namespace {

using S = BATSMAN_STATES;

constexpr const char* kRunMarks[4] = {"RunPosition 0", "RunPosition 1", "RunPosition 2", "RunPosition 3"};
// The sensor: a small sphere at the striker's feet, the part of him that crosses the lines.
constexpr float kSensorRadius = 0.3f;
constexpr float kSensorHeight = 0.5f;

// The crease volumes, by tag; the texts are resolved to ids once, so a volume entered
// compares integers.
enum class Crease { Other, Point, LineWK, LineUmpire, End };

Crease creaseOf(const GameObject& o) {
  static const TagId kPoint = TagId::of("CreasePoint"), kLineWK = TagId::of("CreaseLine_WK"),
                     kLineUmpire = TagId::of("CreaseLine_Umpire"), kEnd = TagId::of("CreaseEnd");
  const TagId t = o.tagId();
  if (t == kPoint) return Crease::Point;
  if (t == kLineWK) return Crease::LineWK;
  if (t == kLineUmpire) return Crease::LineUmpire;
  if (t == kEnd) return Crease::End;
  return Crease::Other;
}

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }

bool bowlerFromLeft() {
  const InGamecontroller* c = controller();
  return c && c->isLeftSideBowler;
}

// Hands the sensor's trigger entries to the striker.
class CreaseSensor final : public Component {
 public:
  void OnTriggerEnter(GameObject& other) override {
    if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->creaseTrigger(other);
  }
};

void setColliderEnabled(GameObject* o, bool on) {
  if (!o) return;
  if (Collider* c = o->getComponent<Collider>()) c->setEnabled(on);
}

}  // namespace

bool BatsmanScript::inRun() const {
  return machine.is(S::RUN) || machine.is(S::CANCEL_RUN) || machine.is(S::CREASE_BAT);
}

bool BatsmanScript::runRefused(BATSMAN_STATES state) const {
  switch (state) {
    case S::RUN: {
      // Turning back from a cancel is the same leg, not a new run: never refused.
      if (machine.is(S::RUN)) return true;
      const InGamecontroller* c = controller();
      return !machine.is(S::CANCEL_RUN) && c && c->record().RunningRuns > 3;  // four by running at most
    }
    case S::CANCEL_RUN: return !machine.is(S::RUN) || insideCrease;
    default: return false;
  }
}

void BatsmanScript::enterCancelRun() {
  Runner* runner = Runner::SharedInstance();
  runCancel = true;
  animationShotSpeed = runner ? runner->cancelAnimationSpeed : 1;
  if (runner) runner->setCurrentStateTo(S::CANCEL_RUN);
}

void BatsmanScript::enterCreaseBat() {
  Runner* runner = Runner::SharedInstance();
  animationShotSpeed = runner ? runner->runAnimationspeed : 1;
  if (runner) runner->setCurrentStateTo(S::CREASE_BAT);
}

void BatsmanScript::enterRun() {
  Runner* runner = Runner::SharedInstance();
  InGamecontroller* c = controller();
  isBatsmanAtCreaseEndLine = false;
  useMesh(false);
  transform().setLocalScale({1, 1, 1});
  animationShotSpeed = runner ? runner->runAnimationspeed : 1;
  if (c && !runCancel) c->noteRunCalled();  // a run called, not a cancelled leg turned back
  addCreaseSensor();
  headForNextMark();
  insideCrease = false;
  isBatsmanAtKeeperEnd = currentRunIndex < 2;
  activateCreaseLine(isBatsmanAtKeeperEnd);
  if (runner) runner->setCurrentStateTo(S::RUN);
  if (GameObject* cam = world().find("BatsManRunningCamera", true))
    if (Camera* camera = cam->getComponent<Camera>()) camera->setEnabled(true);
  BowlerScript* bowler = BowlerScript::SharedInstance();
  const bool bowlerFielding = bowler && bowler->machine.is(BOWLER_STATES::FIELDER);
  if (!Fielder::fieldingActivated && !bowlerFielding) Fielder::MoveBowlerTowardBall = true;
  if (c) c->record().isStrikeChanged = !c->record().isStrikeChanged;
  if (c) c->noteRunCalled();  // the delivery's first run, for its record
}

// Off his crease (onto his start mark first) towards the far mark, turned to face it.
void BatsmanScript::headForNextMark() {
  const bool fromLeft = bowlerFromLeft();
  for (int i = 0; i < 4; ++i)
    if (!runMarks_[i]) runMarks_[i] = world().find(kRunMarks[i], true);
  if (currentRunIndex < 0 || currentRunIndex > 3) {
    currentRunIndex = startRunMark(fromLeft);
    if (GameObject* m = runMarks_[currentRunIndex].get()) transform().setPosition(m->transform().position());
  }
  currentRunIndex = nextRunMark(currentRunIndex, fromLeft);
  if (currentRunIndex < 0 || currentRunIndex > 3) {
    // The bowler's side changed under a run (never in play): back on the start mark's pair.
    log::warn("striker: run mark %d for this side; running from his start mark", currentRunIndex);
    currentRunIndex = nextRunMark(startRunMark(fromLeft), fromLeft);
  }
  if (GameObject* m = runMarks_[currentRunIndex].get()) {
    vec3 to = m->transform().position();
    to.y = transform().position().y;
    if (glm::length(to - transform().position()) > 0.01f) transform().lookAt(to);
  }
}

// Only the line at the end he runs to can score: the one behind him is switched off, so
// leaving his own crease never counts.
void BatsmanScript::activateCreaseLine(bool keeperEnd) {
  if (!CreaseLineAtWK) CreaseLineAtWK = world().findWithTag("CreaseLine_WK", true);
  if (!CreaseLineAtUmpire) CreaseLineAtUmpire = world().findWithTag("CreaseLine_Umpire", true);
  setColliderEnabled(CreaseLineAtWK.get(), keeperEnd);
  setColliderEnabled(CreaseLineAtUmpire.get(), !keeperEnd);
}

// A child of the striker with a kinematic body of its own, so the crease volumes report him
// however he moves, without a body on the striker that his stroke colliders would ride on.
void BatsmanScript::addCreaseSensor() {
  if (creaseSensor_) return;
  GameObject& s = world().create("CreaseSensor", &transform());
  s.transform().setLocalPosition({0, kSensorHeight, 0});
  Rigidbody& body = s.addComponent<Rigidbody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  SphereCollider& sphere = s.addComponent<SphereCollider>();
  sphere.setRadius(kSensorRadius);
  sphere.setTrigger(true);
  s.addComponent<CreaseSensor>();
  creaseSensor_ = &s;
}

void BatsmanScript::runOn() {
  const Runner* runner = Runner::SharedInstance();
  const float speed = runner ? runner->runMoveSpeed : Runner::kComputerRunSpeed;
  transform().setPosition(transform().position() + transform().forward() * (speed * engine().time.fixedDeltaTime()));
}

void BatsmanScript::run() { runOn(); }

void BatsmanScript::creaseBatAction() { runOn(); }

void BatsmanScript::cancelRun() { setCurrentStateTo(S::RUN); }

void BatsmanScript::RunComplete() {
  if (InGamecontroller* c = controller()) c->record().RunComplete();
}

void BatsmanScript::creaseTrigger(GameObject& volume) {
  const Crease kind = creaseOf(volume);
  if (kind == Crease::Other || !inRun()) return;  // walking off or on, the lines mean nothing
  // CreasePoint and CreaseEnd stand at both ends: only those he is running to count.
  const GameObject* keeperMark = runMarks_[0].get();
  const bool volumeAtKeeperEnd =
      (volume.transform().position().z > 0) == (!keeperMark || keeperMark->transform().position().z > 0);
  InGamecontroller* c = controller();
  switch (kind) {
    case Crease::Point:
      if (volumeAtKeeperEnd == isBatsmanAtKeeperEnd && machine.is(S::RUN)) setCurrentStateTo(S::CREASE_BAT);
      return;
    case Crease::LineWK:
    case Crease::LineUmpire: {
      const BallScript* ball = BallScript::SharedInstance();
      const bool overTheRope = ball && ball->isHitToBoundaryLine;
      const bool out = c && c->record().isBatsManOut;
      if (!runCancel && !insideCrease && !out && !overTheRope) RunComplete();
      insideCrease = true;
      isBatsmanAtKeeperEnd = kind == Crease::LineWK;
      if (c) c->toggleRunButton = true;
      runCancel = false;
      return;
    }
    case Crease::End:
      if (volumeAtKeeperEnd != isBatsmanAtKeeperEnd) return;
      if (!insideCrease) {
        // Turned back before he had left his ground: he never crossed a line, but he is home.
        insideCrease = true;
        runCancel = false;
        if (c) c->toggleRunButton = true;
      }
      isBatsmanAtCreaseEndLine = true;
      setCurrentStateTo(S::RUNNER_STAND);
      return;
    case Crease::Other: return;
  }
}
