#pragma once
// Effects: the big announcements in the middle of the screen (runs, boundary, out, not out,
// wide, no-ball, free hit) and the duck walking across the bottom after a batsman is out
// without scoring. One effect shows at a time; the in-match controller's GUI pass calls
// EffectsGUI while showEffect is set.
#include <array>
#include <string_view>

#include "core/EnumName.h"
#include "platform/World.h"

#define CREASE_EFFECTS(X) \
  X(EFFECT_1_RUN, 0) \
  X(EFFECT_2_RUNS, 1) \
  X(EFFECT_3_RUNS, 2) \
  X(EFFECT_4_RUNS, 3) \
  X(EFFECT_6_RUNS, 4) \
  X(EFFECT_50_RUNS, 5) \
  X(EFFECT_100_RUNS, 6) \
  X(EFFECT_FREE_HITS, 7) \
  X(EFFECT_NO_BALL, 8) \
  X(EFFECT_NOT_OUT, 9) \
  X(EFFECT_OUT, 10) \
  X(EFFECT_POWER_PLAY, 11) \
  X(EFFECT_RUN_OUT, 12) \
  X(EFFECT_WIDE, 13) \
  X(MAIN_MENU_CHARACTER, 14) \
  X(DUCK_ANIMATION, 15) \
  X(NONE, 16)

CREASE_ENUM_CLASS(EFFECTS, CREASE_EFFECTS);
static_assert(enumCount<EFFECTS> == 17);

class Effects : public crease::Component {
 public:
  static Effects* SharedInstance() { return crease::SharedInstance<Effects>::get(); }

  // Shows `effect` (NONE hides whatever shows); a pending DisplayEffectAfter is dropped.
  void DisplayEffect(EFFECTS effect);
  // After `sec` seconds of game time, unless another effect was asked for meanwhile.
  void DisplayEffectAfter(EFFECTS effect, float sec);
  // Draws the current effect for one GUI pass (the controller calls it while showEffect).
  void EffectsGUI();

  EFFECTS EffectType = EFFECTS::NONE;
  bool showEffect = false;
  bool pendingEffect = false;
  float shownFor = 0;  // game seconds the current effect has been up
};
