/*
 * Plays one timed glow presentation on scene objects found by name and held as Refs. StartEffect
 * switches the pieces on, gives them their textures and leaves two tasks with the scheduler, one
 * for the blur and one for the end. Between those, Update turns the glows while showEffect is set
 * and steps the blur sheet while startBlurEffect is set. The end task runs resetEffectVariables,
 * which clears both flags and hides the pieces.
 */
#include "presentation/EffectHandler.h"

#include <cmath>

#include "gui/ImageTextures.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace crease;

void EffectHandler::Start() {
  if (!found_) findPieces();
}

// The flag goes up before the search, so the search runs once whatever it finds. A field that is
// already filled keeps its object.
void EffectHandler::findPieces() {
  found_ = true;
  auto named = [this](Ref<GameObject>& field, const char* name) {
    if (!field) field = world().find(name, true);
  };
  named(glowRight, "glowRight");
  named(glowLeft, "glowLeft");
  named(EffectType, "EffectType");
  named(Yellow_Patch, "Yellow_Patch");
  named(BlurEffect, "BlurEffect");
  named(effectCamera, "effectCamera");
}

// Null stands for both a lost object and one without a mesh renderer, so callers need a single
// test.
MeshRenderer* EffectHandler::renderer(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->getComponent<MeshRenderer>() : nullptr;
}

void EffectHandler::show(const Ref<GameObject>& o, bool on) {
  if (MeshRenderer* r = renderer(o)) r->setEnabled(on);
}

void EffectHandler::StartEffect(EFFECTS effect) {
  // StartEffect can be called before Start has run, so it looks for the pieces itself.
  if (!found_) findPieces();
  showEffect = true;
  for (const Ref<GameObject>* o : {&glowRight, &glowLeft, &EffectType, &Yellow_Patch}) show(*o, true);
  if (GameObject* c = effectCamera.get())
    if (Camera* k = c->getComponent<Camera>()) k->setEnabled(true);
  curentEffet = effect;
  if (GameObject* b = EffectType.get())
    if (Animation* a = b->getComponent<Animation>()) a->Play();
  // The effect's value picks the picture: EFFECT_4_RUNS is 3, giving image 171.
  if (MeshRenderer* board = renderer(EffectType))
    board->material().texture = ImageTextures::getTexture(IMAGE_TYPE(168 + int(effect)));
  // The glows' pictures are put on once, the first time.
  if (MeshRenderer* right = renderer(glowRight); right && !right->material().texture) {
    // The right glow's empty texture stands for all four pieces, so the other three are set only
    // along with it.
    right->material().texture = ImageTextures::getTexture(TEX_ROUND_GLOW_PATCH);
    if (MeshRenderer* left = renderer(glowLeft)) left->material().texture = ImageTextures::getTexture(TEX_ROUND_GLOW_PATCH);
    if (MeshRenderer* blur = renderer(BlurEffect)) blur->material().texture = ImageTextures::getTexture(TEX_BLUR_SPRITE);
    if (MeshRenderer* patch = renderer(Yellow_Patch)) patch->material().texture = ImageTextures::getTexture(TEX_YELLOW_PATCH);
  }
  startBlurEffect = true;
  blurClock_ = 0;
  Scheduler& s = engine().scheduler;
  // Without this cancel, an effect started within 1.4 s of another would be hidden early by the
  // earlier one's end task.
  s.cancel(ownerId());
  s.after(ownerId(), 0.05, [this] { show(BlurEffect, true); }, "blur");
  s.after(ownerId(), 1.4, [this] {
    const EFFECTS shown = curentEffet;
    resetEffectVariables();
    const bool runs = shown == EFFECTS::EFFECT_1_RUN || shown == EFFECTS::EFFECT_2_RUNS || shown == EFFECTS::EFFECT_3_RUNS;
    if (InGamecontroller* c = InGamecontroller::SharedInstance(); c && runs)
      c->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    curentEffet = EFFECTS::NONE;
  }, "end");
}

void EffectHandler::resetEffectVariables() {
  showEffect = false;
  startBlurEffect = false;
  for (const Ref<GameObject>* o : {&glowRight, &glowLeft, &EffectType, &Yellow_Patch, &BlurEffect}) show(*o, false);
  if (GameObject* c = effectCamera.get())
    if (Camera* k = c->getComponent<Camera>()) k->setEnabled(false);
  // The board drops its picture, so the next effect does not open on the old one.
  if (MeshRenderer* board = renderer(EffectType)) board->material().texture.reset();
  if (GameObject* b = EffectType.get())
    if (Animation* a = b->getComponent<Animation>()) {
      a->Stop();
      a->Play();
    }
}

void EffectHandler::stepBlur() {
  blurClock_ += engine().time.deltaTime();
  // Elapsed time picks the cell, so the pace does not depend on the frame rate. At 3 cells a
  // second, 1.4 s gives trunc(4.2) = 4, which is column 1, row 1 of the 3 by 3 sheet.
  const int cell = totalCells > 0 ? int(std::trunc(blurClock_ * fps)) % totalCells : 0;
  colNumber = colCount > 0 ? cell % colCount : 0;
  rowNumber = colCount > 0 ? cell / colCount : 0;
  if (MeshRenderer* r = renderer(BlurEffect)) {
    Material& m = r->material();
    // The scale narrows the texture to one cell and the offset moves to it: column 1, row 1 of a 3
    // by 3 sheet starts at (1/3, 1 - 2/3).
    m.textureScale = {1.0f / float(colCount), 1.0f / float(rowCount)};
    // Rows counted from the top of the sheet; texture v runs up.
    m.textureOffset = {float(colNumber) / float(colCount), 1.0f - float(rowNumber + 1) / float(rowCount)};
    r->setEnabled(true);
  }
  if (cell > 5) startBlurEffect = false;  // the blur holds on its sixth cell
}

void EffectHandler::Update() {
  if (showEffect) {
    // Scaled by frame time: at 300 degrees a second, a 0.02 s frame turns the glows 6 degrees and
    // the patch 12.
    const float turn = Speed * float(engine().time.deltaTime());
    auto spin = [](const Ref<GameObject>& o, vec3 axis, float degrees) {
      // Multiplying on the right turns the piece about its own axis; glm takes the angle in
      // radians.
      if (GameObject* g = o.get()) g->transform().setLocalRotation(g->transform().localRotation() * glm::angleAxis(degrees * kDeg2Rad, axis));
    };
    spin(glowRight, {0, 1, 0}, turn);
    spin(glowLeft, {0, -1, 0}, turn);
    spin(Yellow_Patch, {0, -1, 0}, 2 * turn);
  }
  if (startBlurEffect) stepBlur();
}
