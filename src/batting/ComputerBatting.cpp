// The computer's batting: the stroke from the decision table for the delivery the player set
// up, and whether it connects. --autoplay bats for the player by the same table.
#include "batting/ComputerBatting.h"

#include <nlohmann/json.hpp>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using namespace crease;

void BatsmanScript::setopponentState(const DeliveryChoice& bowled) {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (!c) return;
  const bool forPlayer = c->record().isPlayerBatting;
  if (forPlayer && !InGamecontroller::autoplayBats()) return;  // the player's own swipe or buttons bat
  const float x = bowled.target.x;
  const int spin = bowled.spin;
  const int length = bowled.length;

  aiStroke.forPlayer = forPlayer;
  aiStroke.x = x;
  aiStroke.spin = spin;
  aiStroke.length = length;
  aiStroke.r = -1;
  aiStroke.stroke = BATSMAN_STATES::NONE;
  if (length < 0 || length >= enumCount<BALL_LENGTH_TYPES>) return;  // outside the table: no stroke
  const aibatting::Entry* e =
      aibatting::entryFor(aibatting::readDelivery(BALL_LENGTH_TYPES(length), spin, x, batsManType));
  if (!e) return;
  if (e->rMax >= 0) aiStroke.r = engine().random.range(0, 100);
  BATSMAN_STATES stroke = aibatting::strokeOf(*e, aiStroke.r);
  aiStroke.stroke = stroke;

  if (forPlayer) {
    // The player's stroke as his own input would give it: the bounce variant against a
    // rising ball, aimed by its sector (no swipe gave a direction), the timing marker stopped.
    if (isStroke(stroke)) {
      stroke = bounceVariant(stroke, BALL_LENGTH_TYPES(length));
      aiStroke.stroke = stroke;
      if (objSwipe) objSwipe->setSwipeDirection(stroke, batsManType);
    }
    if (BallScript* ball = BallScript::SharedInstance()) ball->moveAccuracyBall = false;
  }
  setCurrentStateTo(stroke);
}

void BatsmanScript::setAIAccuracyMode() {
  isAIShotColliderEnable = false;
  const InGamecontroller* c = InGamecontroller::SharedInstance();
  const int difficulty = c ? c->record().Difficulty : 0;
  const int r = engine().random.range(0, 100);
  isAIShotColliderEnable = aibatting::connects(difficulty, r);
  aiStroke.connected = isAIShotColliderEnable;
  ++aiStroke.strokes;
  if (isAIShotColliderEnable) ++aiStroke.connects;
}

void BatsmanScript::addAIStrokeDump() {
  aiDump_.set(ownerId(), "ingame.ai_stroke", [this](nlohmann::json& root) {
    nlohmann::json& a = root["ingame"]["ai_stroke"];
    a["stroke"] = aiStroke.stroke == BATSMAN_STATES::NONE ? std::string() : std::string(enumName(aiStroke.stroke));
    a["for_player"] = aiStroke.forPlayer;
    a["connected"] = aiStroke.connected;
    a["x"] = aiStroke.x;
    a["spin"] = aiStroke.spin;
    a["length"] = aiStroke.length >= 0 && aiStroke.length < enumCount<BALL_LENGTH_TYPES>
                      ? std::string(enumName(BALL_LENGTH_TYPES(aiStroke.length)))
                      : std::string();
    a["r"] = aiStroke.r;
    a["strokes"] = aiStroke.strokes;
    a["connects"] = aiStroke.connects;
  });
}
