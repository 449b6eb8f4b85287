/*
 * Collects the bowling side's choices for one delivery and draws them. The per-state methods run
 * in the order target, speed, spin, and each writes its result into plain fields before it moves
 * the match on. For the computer the values come from deliveryrules and its random source; for the
 * player they come from the cursor and the game clock. The drawing reads the same fields, and
 * choice() copies them out when the ball is released.
 */
#include "bowling/BallIndicatorScript.h"

#include <optional>

#include "batting/BallRules.h"
#include "batting/TapControl.h"
#include "bowling/BallCursor.h"
#include "bowling/BowlerScript.h"
#include "frontend/GameManager.h"
#include "gui/ImageTextures.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace crease;

namespace {

// HUD areas a tap on which never confirms the target (pause, power-ups, scores, the loft...).
constexpr Rect kNoConfirmAreas[] = {
    {0, 20, 100, 100},  {768, 403, 110, 130}, {785, 550, 350, 100}, {0, 0, 150, 150},  {893, 533, 150, 150},
    {10, 228, 83, 66},  {135, 575, 100, 100}, {0, 562, 181, 79},    {700, 581, 250, 52}, {26, 20, 41, 41},
    {122, 27, 26, 31},  {120, 560, 100, 200}, {0, 560, 100, 200},
};

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }

void moveMatchTo(INGAME_STATES s) {
  if (InGamecontroller* c = controller()) c->setCurrentInGameStateTo(s);
}

// Without a bowler in the scene the computer's cursor is chosen as for a fast one.
BOWLER_TYPE currentBowlerType() {
  BowlerScript* b = BowlerScript::SharedInstance();
  return b ? b->bowlerType : BOWLER_TYPE::FAST_BOWLER;
}

bool buttonMode() {
  GameManager* gm = GameManager::SharedInstance();
  return gm && gm->isButtonMode;
}

// An invisible hot area: a text button with no text in the empty style.
bool hotArea(float x, float y, float w, float h) { return ui::Button(x, y, w, h, "", GUIStyle{}); }

}  // namespace

bool BallIndicatorScript::computerChoosesForPlayer() { return InGamecontroller::autoplay; }

bool BallIndicatorScript::computerChooses() const {
  InGamecontroller* c = controller();
  return (c && c->record().isPlayerBatting) || computerChoosesForPlayer();
}

void BallIndicatorScript::Start() {
  static constexpr IMAGE_TYPE kPictures[] = {IMAGE_TYPE::ZT_TEX_BALL_INDICATOR_BG, IMAGE_TYPE::ZT_TEX_BALL_INDICATOR_LEVEL,
                                             IMAGE_TYPE::ZT_TEX_BALL_INDICATOR_RED_LINE,
                                             IMAGE_TYPE::ZT_TEX_BALL_SPIN_ARROWS};
  ImageTextures::warm(kPictures);
  // The span is taken once, here: 150 - 110 = 40 with the default speeds. Speeds changed after
  // Start do not alter it.
  bowlingSpeedConstant = bowlingMaxSpeed - bowlingMinSpeed;
  size = {40, float(indicatorLength)};
  // A length of 200 is cut to 170, so the drawn level ends at the slot's foot.
  if (size.y > kLevelSlot) {
    log::warn("delivery set-up: indicatorLength %d is longer than the speed bar's slot; the bar is %g", indicatorLength,
              double(kLevelSlot));
    size.y = kLevelSlot;
  }
  World& w = world();
  BallCursorTrans = w.findWithTag("Ball_Cursor", true);
  if (!BallCursorTrans) log::warn("delivery set-up: no object tagged Ball_Cursor; the target can not move");
  if (GameObject* lengths = w.find("BallLengthTypes", true)) {
    const auto& markers = lengths->transform().children();
    // Both bounds matter: fewer than five children leave the remaining entries empty, and children
    // past the fifth are ignored.
    for (size_t i = 0; i < BallLengthTypes.size() && i < markers.size(); ++i)
      BallLengthTypes[i] = &markers[i]->gameObject();
  }
  if (!BallLengthTypes[0]) log::warn("delivery set-up: no length markers (BallLengthTypes); every length reads -1");
  dump_.set(ownerId(), "ingame.setup", [this](nlohmann::json& root) {
    nlohmann::json& d = root["ingame"]["setup"];
    const vec3 c = BallCursorTrans ? BallCursorTrans->transform().position() : vec3(0);
    d["cursor"] = {c.x, c.y, c.z};
    d["cursor_length"] = GetBallLengthType();
    d["length"] = ballLenghtType;
    d["needle"] = indicatorCurrentValue;
    d["spin"] = ballSpinDirection;
    d["no_ball"] = isNoBall;
  });
}

void BallIndicatorScript::initCursorPos() {
  auto choice = deliveryrules::computerCursor(engine().random, currentBowlerType(), buttonMode());
  const InGamecontroller* c = controller();
  // The plan applies only while autoplay bowls for the player; when the player bats, the
  // computer's own choice stands.
  if (autoplayBowlPlan >= 0 && autoplayBowlPlan < enumCount<BALL_LENGTH_TYPES> && computerChoosesForPlayer() && c &&
      !c->record().isPlayerBatting) {
    choice.length = autoplayBowlPlan;  // the player's plan: that length, on middle
    choice.dx = choice.dz = 0;
  }
  // Stored before the scene objects are looked up, so the length holds even when the cursor or its
  // marker is missing.
  ballLenghtType = choice.length;
  // A new delivery's needle starts at 0 (the HUD also resets it while the pitch view shows).
  indicatorCurrentValue = 0;
  GameObject* cursor = BallCursorTrans.get();
  // The length is used directly as an index, so it must be 0 to 4.
  GameObject* marker = BallLengthTypes[size_t(choice.length)].get();
  if (!cursor || !marker) return;
  const vec3 m = marker->transform().position();
  // The height is always 0, whatever the marker's own: a marker at (0.5, 0.2, 8) with offsets 0.3
  // and -1 puts the cursor at (0.8, 0, 7).
  cursor->transform().setPosition({m.x + choice.dx, 0, m.z + choice.dz});
}

int BallIndicatorScript::GetBallLengthType() const {
  GameObject* cursor = BallCursorTrans.get();
  if (!cursor) return -1;
  // A missing marker leaves its slot empty instead of closing the gap, so the index found is still
  // the length's value.
  std::array<std::optional<vec3>, 5> markers;
  for (size_t i = 0; i < markers.size(); ++i)
    if (GameObject* m = BallLengthTypes[i].get()) markers[i] = m->transform().position();
  return ballrules::nearestIndex(markers, cursor->transform().position());
}

void BallIndicatorScript::confirmTarget() {
  ballLenghtType = GetBallLengthType();
  moveMatchTo(INGAME_STATES::SET_BOWLING_SPEED);
}

void BallIndicatorScript::setBallCursor() {
  // Clears the last delivery's spin, so the HUD's arrow is back at its middle picture while the
  // target is placed.
  ballSpinDirection = 0;
  if (computerChooses()) {
    initCursorPos();
    moveMatchTo(INGAME_STATES::SET_BOWLING_SPEED);
    return;
  }
  // The cursor moves before the tap is looked at, so a confirmed length belongs to this pass's
  // position. It also comes before the early returns below, which hold back the confirmation but
  // not the drag.
  if (BallCursor* cursor = BallCursor::SharedInstance()) cursor->BallCursorUpdate();
  if (ui::isBackKeyPressed) return;
  for (const Rect& r : kNoConfirmAreas)
    if (ui::Contains(r)) return;
  if (TapControl* tap = TapControl::SharedInstance()) tap->UpdateTap();
}

void BallIndicatorScript::setBowlingSpeed() {
  const double clock = gameTime().time();
  if (computerChooses()) {
    // A needle at 0 marks the first pass, so the target is drawn then and kept while the needle
    // travels.
    if (indicatorCurrentValue == 0) maxValue = deliveryrules::computerNeedleTarget(engine().random);
    // The step grows with the game clock, not with the time spent in this state. At indicatorSpeed
    // 0.5 the factor equals the clock: at 0.25 s the needle covers a quarter of the way, and from
    // 1 s on it reaches the target in one pass.
    const float t = std::min(1.0f, float(2.0 * indicatorSpeed * clock));
    indicatorCurrentValue += (maxValue - indicatorCurrentValue) * t;
    isNoBall = deliveryrules::isNoBallNeedle(indicatorCurrentValue);
    if (indicatorCurrentValue >= maxValue) moveMatchTo(INGAME_STATES::SET_SPIN_DIR);
    return;
  }
  // Set before the press is tested, so a press takes the needle of this same pass.
  indicatorCurrentValue = deliveryrules::playerNeedle(clock);
  // The two areas cover the screen but the strip where the HUD's own buttons lie.
  if (!ui::isBackKeyPressed && (hotArea(0, 0, 865, 479) || hotArea(0, 475, 960, 166))) {
    isNoBall = deliveryrules::isNoBallNeedle(indicatorCurrentValue);
    moveMatchTo(INGAME_STATES::SET_SPIN_DIR);
    return;
  }
  isNoBall = deliveryrules::isNoBallNeedle(indicatorCurrentValue);
}

// Worked out anew from the needle at each call; the speed becomes fixed only when choice() copies
// it.
int BallIndicatorScript::GetBowlingspeed() const {
  return deliveryrules::bowlingSpeed(bowlingMaxSpeed, indicatorCurrentValue, bowlingSpeedConstant);
}

DeliveryChoice BallIndicatorScript::choice(BOWLER_TYPE bowler) const {
  DeliveryChoice c;
  // Without a cursor the target keeps the default of DeliveryChoice.
  if (GameObject* cursor = BallCursorTrans.get()) c.target = cursor->transform().position();
  c.length = ballLenghtType;
  c.speed = GetBowlingspeed();
  c.spin = ballSpinDirection;
  c.noBall = isNoBall;
  c.bowler = bowler;
  return c;
}

void BallIndicatorScript::SetSpinDirection() {
  if (computerChooses()) {
    // The spin depends on the length, so the target must have been chosen first.
    ballSpinDirection = deliveryrules::computerSpin(engine().random, ballLenghtType);
    moveMatchTo(INGAME_STATES::START_BOWLING);
    return;
  }
  // The spin follows the clock until a press; that pass's value then stays, as this method no
  // longer runs.
  ballSpinDirection = deliveryrules::playerSpin(gameTime().time());
  if (!ui::isBackKeyPressed && hotArea(0, 0, 960, 640)) moveMatchTo(INGAME_STATES::START_BOWLING);
}

// With H = 170 and v = 0.25 the top is 25.75 + 42.5 = 68.25 and the height 127.5. The foot stays
// at 195.75 for every v.
Rect BallIndicatorScript::levelShown(float v) const {
  const float H = size.y;
  return {0.85f, kLevelTop + H * v, size.x, H * (1 - v)};
}

void BallIndicatorScript::DisplayIndicator() {
  InGamecontroller* c = controller();
  if (c && c->currentState == INGAME_STATES::SHOW_PITCH) indicatorCurrentValue = 0;
  const float W = size.x, H = size.y, v = indicatorCurrentValue;
  ui::BeginGroup(pos.x, pos.y, 123, 205);
  ui::DrawTexture(0, 0, 123, 205, IMAGE_TYPE::ZT_TEX_BALL_INDICATOR_BG);
  // The level stays put on the screen; the clip shows only its lower (1 - v): full is fastest.
  const Rect shown = levelShown(v);
  // The group moves down by H * v and the picture inside it moves up by as much, so the two
  // cancel: 68.25 - 42.5 is again 25.75.
  ui::BeginGroup(shown.x, shown.y, W, H);
  ui::DrawTexture(0, -H * v, W, H, IMAGE_TYPE::ZT_TEX_BALL_INDICATOR_LEVEL);
  ui::EndGroup();
  ui::DrawTexture(3.25f, 29, 31, 7, IMAGE_TYPE::ZT_TEX_BALL_INDICATOR_RED_LINE);
  ui::BeginGroup(33, 83, 89, 89);
  // The strip holds five pictures 89 wide, for spins -2 to 2. Spin 0 shifts it by -178 and shows
  // the third.
  ui::DrawTexture(-89.0f * float(ballSpinDirection + 2), 0, 445, 89, IMAGE_TYPE::ZT_TEX_BALL_SPIN_ARROWS);
  ui::EndGroup();
  ui::EndGroup();
}
