#include "presentation/Effects.h"

#include "gui/ImageType.h"
#include "gui/ui.h"
#include "platform/Engine.h"

using namespace crease;

namespace {

struct EffectRow {
  IMAGE_TYPE image;
  float x, y, w, h;
};

// The picture and place of each announcement; MAIN_MENU_CHARACTER, the duck and NONE are not
// drawn from here.
constexpr EffectRow kRows[] = {
    {ZT_TEX_EFFECT_1_RUN, 335, 175, 256, 224},    {ZT_TEX_EFFECT_2_RUNS, 335, 175, 256, 224},
    {ZT_TEX_EFFECT_3_RUNS, 335, 175, 256, 224},   {ZT_TEX_EFFECT_4_RUNS, 345, 180, 209, 231},
    {ZT_TEX_EFFECT_6_RUNS, 365, 180, 201, 235},   {ZT_TEX_EFFECT_50_RUNS, 335, 175, 256, 224},
    {ZT_TEX_EFFECT_100_RUNS, 335, 175, 256, 200}, {ZT_TEX_EFFECT_FREE_HITS, 355, 245, 256, 169},
    {ZT_TEX_EFFECT_NO_BALL, 350, 255, 256, 193},  {ZT_TEX_EFFECT_NOT_OUT, 355, 175, 256, 201},
    {ZT_TEX_EFFECT_OUT, 270, 220, 476, 187},      {ZT_TEX_EFFECT_POWER_PLAY, 365, 285, 256, 116},
    {ZT_TEX_EFFECT_RUN_OUT, 350, 255, 256, 188},  {ZT_TEX_EFFECT_WIDE, 325, 275, 256, 86},
};

}  // namespace

void Effects::DisplayEffect(EFFECTS effect) {
  pendingEffect = false;
  engine().scheduler.cancel(ownerId(), "DisplayEffectAfter");
  EffectType = effect;
  showEffect = effect != EFFECTS::NONE && effect != EFFECTS::MAIN_MENU_CHARACTER;
  shownFor = 0;
}

void Effects::DisplayEffectAfter(EFFECTS effect, float sec) {
  pendingEffect = true;
  engine().scheduler.cancel(ownerId(), "DisplayEffectAfter");
  engine().scheduler.after(ownerId(), sec, [this, effect] {
    if (pendingEffect) DisplayEffect(effect);
  }, "DisplayEffectAfter");
}

void Effects::EffectsGUI() {
  if (!showEffect) return;
  const int i = int(EffectType);
  if (i >= 0 && i < int(std::size(kRows))) {
    const EffectRow& r = kRows[i];
    ui::DrawTexture(r.x, r.y, r.w, r.h, r.image);
  } else if (EffectType == EFFECTS::DUCK_ANIMATION) {
    // The duck walks left to right along the bottom over four seconds.
    shownFor += float(engine().time.deltaTime());
    const float x = -120 + shownFor * 270;
    ui::DrawTexture(x, 500, 120, 120, ZT_TEX_DUCK_SPRITE);
    if (x > 960) DisplayEffect(EFFECTS::NONE);
  }
}
