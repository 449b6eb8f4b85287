#pragma once
// Effects: the big announcements in the middle of the screen (runs, boundary, out, not out,
// wide, no-ball, free hit) and the duck walking across the bottom after a batsman is out
// without scoring. One effect shows at a time; the in-match controller's GUI pass calls
// EffectsGUI while showEffect is set.
#include <array>
#include <string_view>

#include "core/EnumName.h"
#include "platform/World.h"

enum class EFFECTS : int {
  EFFECT_1_RUN = 0,
  EFFECT_2_RUNS = 1,
  EFFECT_3_RUNS = 2,
  EFFECT_4_RUNS = 3,
  EFFECT_6_RUNS = 4,
  EFFECT_50_RUNS = 5,
  EFFECT_100_RUNS = 6,
  EFFECT_FREE_HITS = 7,
  EFFECT_NO_BALL = 8,
  EFFECT_NOT_OUT = 9,
  EFFECT_OUT = 10,
  EFFECT_POWER_PLAY = 11,
  EFFECT_RUN_OUT = 12,
  EFFECT_WIDE = 13,
  MAIN_MENU_CHARACTER = 14,
  DUCK_ANIMATION = 15,
  NONE = 16,
};

inline constexpr std::array<std::string_view, 17> kEffectNames = {
    "EFFECT_1_RUN", "EFFECT_2_RUNS", "EFFECT_3_RUNS", "EFFECT_4_RUNS", "EFFECT_6_RUNS", "EFFECT_50_RUNS",
    "EFFECT_100_RUNS", "EFFECT_FREE_HITS", "EFFECT_NO_BALL", "EFFECT_NOT_OUT", "EFFECT_OUT", "EFFECT_POWER_PLAY",
    "EFFECT_RUN_OUT", "EFFECT_WIDE", "MAIN_MENU_CHARACTER", "DUCK_ANIMATION", "NONE",
};

constexpr std::string_view effectName(EFFECTS e) { return enumName(kEffectNames, e); }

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
