#include "bowling/BallIndicatorScript.h"

#include <cmath>

#include "batting/TapControl.h"
#include "bowling/BallCursor.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "scenes/SceneData.h"

using namespace crease;

namespace {
InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }
bool computerBowls() {
  InGamecontroller* c = controller();
  return !c || c->record().isPlayerBatting || InGamecontroller::autoplay;
}
}  // namespace

void BallIndicatorScript::Awake() {
  if (auto data = engine().resources.load<game::SceneData>("Scenes/InGame")) {
    indicatorLength = int(data->value("indicatorLength", float(indicatorLength)));
    bowlingMaxSpeed = int(data->value("bowlingMaxSpeed", float(bowlingMaxSpeed)));
    bowlingMinSpeed = int(data->value("bowlingMinSpeed", float(bowlingMinSpeed)));
  }
}

void BallIndicatorScript::Start() {
  bowlingSpeedConstant = bowlingMaxSpeed - bowlingMinSpeed;
  size = {40, float(indicatorLength)};
  if (GameObject* o = world().findWithTag("Ball_Cursor", true)) BallCursorTrans = o;
  for (size_t i = 0; i < BallLengthTypes.size(); ++i)
    if (GameObject* m = world().find(kBallLengthTypeNames[i], true)) BallLengthTypes[i] = m;
}

void BallIndicatorScript::initCursorPos() {
  ballLenghtType = engine().random.range(0, 5);
  ballSpinDirection = 0;
  indicatorCurrentValue = 0;
  GameObject* marker = BallLengthTypes[size_t(ballLenghtType)].get();
  if (BallCursor* cursor = BallCursor::SharedInstance(); cursor && marker)
    cursor->placeAt(engine().random.range(-0.6f, 0.6f), marker->transform().position().z);
}

void BallIndicatorScript::setBallCursor() {
  InGamecontroller* c = controller();
  if (!c) return;
  if (computerBowls()) {
    initCursorPos();
    c->setCurrentInGameStateTo(INGAME_STATES::SET_BOWLING_SPEED);
    return;
  }
  if (BallCursor* cursor = BallCursor::SharedInstance()) cursor->BallCursorUpdate();
  if (TapControl* t = TapControl::SharedInstance()) t->UpdateTap();
}

void BallIndicatorScript::setBowlingSpeed() {
  InGamecontroller* c = controller();
  if (!c) return;
  if (computerBowls()) {
    // The computer never oversteps.
    maxValue = engine().random.range(0.2f, 1.0f);
    indicatorCurrentValue = maxValue;
    isNoBall = false;
    c->setCurrentInGameStateTo(INGAME_STATES::SET_SPIN_DIR);
    return;
  }
  // The needle swings over the bar; a tap stops it, and below 0.14 the bowler oversteps.
  indicatorCurrentValue = 0.5f + 0.5f * std::sin(float(engine().time.time()) * 3.0f);
  if (ui::Contains(0, 100, 960, 540)) {
    isNoBall = indicatorCurrentValue < 0.14f;
    c->setCurrentInGameStateTo(INGAME_STATES::SET_SPIN_DIR);
  }
}

void BallIndicatorScript::SetSpinDirection() {
  InGamecontroller* c = controller();
  if (!c) return;
  if (computerBowls()) {
    ballSpinDirection = engine().random.range(-2, 3);
    c->setCurrentInGameStateTo(INGAME_STATES::START_BOWLING);
    return;
  }
  ballSpinDirection = int(std::lround(2 * std::sin(float(engine().time.time()) * 2.5f)));
  if (ui::Contains(0, 100, 960, 540)) c->setCurrentInGameStateTo(INGAME_STATES::START_BOWLING);
}

void BallIndicatorScript::DisplayIndicator() {}

int BallIndicatorScript::GetBallLengthType() const {
  GameObject* cursor = BallCursorTrans.get();
  if (!cursor) return ballLenghtType;
  const float z = cursor->transform().position().z;
  int best = ballLenghtType;
  float bestDistance = 1e9f;
  for (size_t i = 0; i < BallLengthTypes.size(); ++i)
    if (GameObject* m = BallLengthTypes[i].get()) {
      const float d = std::abs(m->transform().position().z - z);
      if (d < bestDistance) bestDistance = d, best = int(i);
    }
  return best;
}

int BallIndicatorScript::GetBowlingspeed() const {
  return int(float(bowlingMaxSpeed) - indicatorCurrentValue * float(bowlingSpeedConstant));
}
