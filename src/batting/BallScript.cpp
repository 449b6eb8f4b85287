#include "batting/BallScript.h"

#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using namespace crease;

namespace {
void showAll(GameObject& o, bool on) {
  if (auto* r = o.getComponent<MeshRenderer>()) r->setEnabled(on);
  for (Transform* t : o.transform().children()) showAll(t->gameObject(), on);
}
}  // namespace

void BallScript::Awake() {
  if (GameObject* s = world().find("BallShadow", true)) shadow = s;
}

Transform* BallScript::getBallTransform() { return &transform(); }

void BallScript::resetBallVariables() {
  mode = Mode::WAITING;
  isWideBall = isBallInFielderHand = isFielderWaitingForBall = isBallThrownAtWeeketKeeper = false;
  if (GameObject* release = world().find("BallReleasePosition", true)) transform().setPosition(release->transform().position());
  setBallVelocitToZero();
  setRendererOff();
}

void BallScript::setRendererON() {
  showAll(gameObject(), true);
  if (GameObject* s = shadow.get()) showAll(*s, true);
}

void BallScript::setRendererOff() {
  showAll(gameObject(), false);
  if (GameObject* s = shadow.get()) showAll(*s, false);
}

void BallScript::setBallVelocitToZero() {
  if (auto* body = gameObject().getComponent<Rigidbody>(); body && !body->isKinematic()) body->setVelocity(vec3(0));
}

void BallScript::setInGameState(float sec, INGAME_STATES state) {
  engine().scheduler.after(ownerId(), sec, [state] {
    if (InGamecontroller* c = InGamecontroller::SharedInstance()) c->setCurrentInGameStateTo(state);
  }, "setInGameState");
}
