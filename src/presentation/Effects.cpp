/*
 * Turns match events into on-screen effects and draws the current one. An event is mapped to an
 * effect and a delay, then shown at once or through the scheduler. Showing it stores a
 * member-function pointer in handler_, and each GUI pass calls through that pointer until NONE
 * clears it. The duck also drives itself: its drawing method advances the walk, and at the end
 * moves the game on to choosing the next batsman. DisplayEffect is the single place where
 * showEffect, currentEffect and handler_ change, which keeps the three in step.
 */
#include "presentation/Effects.h"

#include <cmath>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "gui/ImageTextures.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/imgui/Gui.h"
#include "platform/render/Texture.h"
#include "presentation/EffectHandler.h"

using namespace crease;

namespace {

using D = UMPIRE_DECISION;

}  // namespace

Effects::Announcement Effects::announcementFor(const MatchEvent& e) {
  using E = EFFECTS;
  switch (e.kind) {
    case MATCH_EVENT::ROPE:
      if (e.runs == 6) return {E::EFFECT_6_RUNS, 0.2f};
      return e.runs == 4 ? Announcement{E::EFFECT_4_RUNS, 0.4f} : Announcement{};
    case MATCH_EVENT::STUMPS_BROKEN:
      return e.freeHit ? Announcement{E::EFFECT_NOT_OUT, 1.2f} : Announcement{};  // bowled on a free hit
    case MATCH_EVENT::STUMPING_JUDGED: return {e.out ? E::EFFECT_OUT : E::EFFECT_NOT_OUT};
    case MATCH_EVENT::CATCH_JUDGED:
      return {e.decision == D::OUT ? E::EFFECT_OUT : e.decision == D::NO_BALL ? E::EFFECT_FREE_HITS : E::EFFECT_NOT_OUT};
    case MATCH_EVENT::FREE_HIT_NEXT: return {E::EFFECT_FREE_HITS};
    case MATCH_EVENT::HEIGHT_NO_BALL: return {E::EFFECT_NO_BALL};
    case MATCH_EVENT::DECISION_SIGNALLED:
      if (e.decision == D::WIDE) return {E::EFFECT_WIDE};
      // An OUT or NO_BALL signal counts here only with the stumps down; catches and height
      // no-balls have their own cases above.
      if (e.stumpsDown && e.decision == D::OUT) return {E::EFFECT_OUT};
      if (e.stumpsDown && e.decision == D::NO_BALL) return {E::EFFECT_FREE_HITS};
      return {};
    default: return {};
  }
}

void Effects::Awake() {
  // Both callbacks capture this, so OnDestroy has to drop them before the component goes.
  MatchEvents::listen(MATCH_LISTENER::ANNOUNCEMENTS, ownerId(), [this](const MatchEvent& e) { hear(e); });
  MatchEvents::drawAnnouncement.set(ownerId(), [this] {
    if (showEffect) EffectsGUI();
  });
}

void Effects::OnDestroy() { MatchEvents::forget(ownerId()); }

void Effects::hear(const MatchEvent& e) {
  switch (e.kind) {
    case MATCH_EVENT::BATSMAN_OUT_SHOWN: return DisplayEffect(e.duck ? EFFECTS::DUCK_ANIMATION : EFFECTS::NONE);
    case MATCH_EVENT::CLEAR_ANNOUNCEMENTS:
    case MATCH_EVENT::CLEAR_ALL: return DisplayEffect(EFFECTS::NONE);
    default: break;
  }
  const Announcement a = announcementFor(e);
  // An event without an announcement must stop here: passing its NONE on would hide the effect on
  // show and cancel the delayed ones.
  if (a.effect == EFFECTS::NONE) return;
  if (a.after > 0) DisplayEffectAfter(a.effect, a.after);
  else DisplayEffect(a.effect);
}

void Effects::Start() {
  // Slots 0 and 1 hold the frame and the duck sheet, so the effect pictures start at slot 2.
  std::array<IMAGE_TYPE, kEffectPictures.size() + 2> pictures{ZT_TEX_COMMON_FRAME_BG, ZT_TEX_DUCK_SPRITE};
  for (size_t i = 0; i < kEffectPictures.size(); ++i) pictures[i + 2] = kEffectPictures[i].image;
  ImageTextures::warm(pictures);
  engine().scheduler.intern("DisplayEffectAfter");
  installDump();
}

void Effects::DisplayEffect(EFFECTS effect) {
  // The cast to size_t turns a negative value into a huge one, so this one test rejects both ends
  // of the range.
  if (size_t(effect) >= enumCount<EFFECTS>) return;
  currentEffect = effect;
  showEffect = true;
  switch (effect) {
    case EFFECTS::DUCK_ANIMATION: {
      handler_ = &Effects::duck;
      totalcell = rowCount * colCount;
      const std::shared_ptr<Texture> sheet = ImageTextures::getTexture(ZT_TEX_DUCK_SPRITE);
      width = sheet ? float(sheet->width()) : 0;
      height = sheet ? float(sheet->height()) : 0;
      size = {width / float(colCount), height / float(rowCount)};
      // The walk's state is cleared on every showing, so each duck starts at the left edge on the
      // first cell.
      waitTime = 0;
      duck_X = 0;
      index = 0;
      offset = vec2(0);
      break;
    }
    case EFFECTS::NONE:
      showEffect = false;
      handler_ = nullptr;
      if (EffectHandler* h = EffectHandler::SharedInstance()) h->resetEffectVariables();
      pendingEffect = false;
      engine().scheduler.cancel(ownerId());
      break;
    default: handler_ = &Effects::announcement; break;
  }
}

void Effects::DisplayEffectAfter(EFFECTS effect, float sec) {
  pendingEffect = true;
  pendingWhat = effect;
  // The callback keeps its own copy of the effect, so a later call that overwrites pendingWhat
  // does not change what this one shows.
  engine().scheduler.after(ownerId(), sec, [this, effect] {
    if (pendingEffect) DisplayEffect(effect);
  }, "DisplayEffectAfter");
}

void Effects::EffectsGUI() {
  if (handler_) (this->*handler_)();
}

void Effects::announcement() {
  const size_t i = size_t(currentEffect);
  if (i >= kEffectPictures.size()) return;  // MAIN_MENU_CHARACTER: shown, nothing drawn
  // The effect's value is the row index; effectPicturesInOrder in the header checks that at
  // compile time.
  const EffectPicture& p = kEffectPictures[i];
  // Over the live scene: a see-through frame behind the word, so the umpire's signal, the
  // crowd and the field stay in view around and through it.
  const Rect f = frameFor(p), w = wordFor(p);
  // The opacity multiplies the colour already set, and that colour is put back before the word is
  // drawn, so only the frame is see-through.
  const vec4 tint = GUI::color();
  GUI::setColor(tint * vec4(1, 1, 1, kFrameOpacity));
  ui::DrawTexture(f.x, f.y, f.width, f.height, ZT_TEX_COMMON_FRAME_BG);
  GUI::setColor(tint);
  ui::DrawTexture(w.x, w.y, w.width, w.height, p.image);
}

// Shrinks the picture about its own horizontal centre, while the height comes from kWordCentreY,
// not the row's y. EFFECT_OUT (x 270, 476 by 187) becomes 333.2 by 130.9 at x 341.4, y 74.55.
Rect Effects::wordFor(const EffectPicture& p) {
  const float w = p.w * kWordScale, h = p.h * kWordScale;
  return {p.x + (p.w - w) / 2, kWordCentreY - h / 2, w, h};
}

Rect Effects::frameFor(const EffectPicture& p) {
  const Rect w = wordFor(p);
  return {w.x - kFramePad, w.y - kFramePad, w.width + 2 * kFramePad, w.height + 2 * kFramePad};
}

void Effects::duck() {
  waitTime += kDuckClockStep;
  duck_X += kDuckStep;
  const int cells = rowCount * colCount;
  // Each pass adds 0.65 of a cell (65 x 0.01): the second pass reaches 1.3, cell 1, and the
  // fourteenth 9.1, which wraps to cell 0.
  index = cells > 0 ? int(std::trunc(framePerSeconds * waitTime)) % cells : 0;
  if (totalcell > 0) index %= totalcell;
  // Cells run left to right, then down: cell 5 of a 3 by 3 sheet is column 2, row 1, so the sheet
  // shifts left two cells and up one.
  if (colCount > 0) offset = {-size.x * float(index % colCount), -size.y * float(index / colCount)};
  // The group is one cell in size and clips the full sheet drawn inside it, leaving just the
  // current cell visible.
  ui::BeginGroup(duck_X, kDuckY, size.x, size.y);
  ui::DrawTexture(offset.x, offset.y, width, height, ZT_TEX_DUCK_SPRITE);
  ui::EndGroup();

  InGamecontroller* c = InGamecontroller::SharedInstance();
  // A missing controller counts as not walking off, so c is non-null wherever the code below uses
  // it.
  const bool walkingOff = c && c->currentState == INGAME_STATES::BATSMAN_EXIT_GROUND;
  if (!walkingOff) {
    DisplayEffect(EFFECTS::NONE);
    return;
  }
  // Across the virtual screen's width, whatever the device's: the walk lasts alike everywhere.
  if (duck_X < ui::kWidth) return;
  if (GameManager* gm = GameManager::SharedInstance()) gm->selectBatsman = true;
  GameStateHandler::SetCurrent_State_TO(BATSMAN_SELECT_SCREEN);
  MatchRecord& r = c->record();
  if (r.inningChange && r.CurrentMatchRuns >= r.TargetRuns) r.MatchEnd = false;
  DisplayEffect(EFFECTS::NONE);
}

void Effects::installDump() {
  dump_.set(ownerId(), "ingame.effect", [this](nlohmann::json& root) {
    nlohmann::json& e = root["ingame"]["effect"];
    e["effect"] = showEffect ? enumName(currentEffect) : std::string_view("NONE");
    e["show"] = showEffect;
    e["pending"] = pendingEffect;
    // The duck's two keys exist only during its walk, so a reader of the dump must expect them to
    // be absent.
    if (showEffect && currentEffect == EFFECTS::DUCK_ANIMATION) {
      e["duck_x"] = duck_X;
      e["cell"] = index;
    }
  });
}
