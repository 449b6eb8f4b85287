#include "batting/TapControl.h"

#include "bowling/BallIndicatorScript.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"

void TapControl::UpdateTap() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  BallIndicatorScript* b = BallIndicatorScript::SharedInstance();
  if (!c || !b || c->currentState != INGAME_STATES::SET_BALL_CURSOR) return;
  // A single tap anywhere below the HUD's top row confirms the target.
  if (ui::Contains(0, 100, 960, 540)) {
    b->ballLenghtType = b->GetBallLengthType();
    c->setCurrentInGameStateTo(INGAME_STATES::SET_BOWLING_SPEED);
  }
}
