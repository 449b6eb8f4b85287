#pragma once
// Effects: the big announcements over the live scene (runs, boundary, out, not out, wide,
// no-ball, free hit), a word in a see-through frame in the upper part of the screen so the
// umpire's signal shows below it, and the duck walking along the bottom after a batsman is out
// without scoring. One effect shows at a time.
//
// When things happen:
// - A match event (MatchEvents, heard after the camera and the banner): the announcement the
//   moment makes, shown at once or after its delay. Subscribed in Awake.
// - Start: every announcement's picture, its frame and the duck's sheet are loaded, so an
//   effect first shown in a delivery costs no load.
// - DisplayEffect(effect): at once. An announcement stays until some part shows NONE; NONE
//   also hides the 3D presentation (EffectHandler) and cancels every delayed effect.
// - DisplayEffectAfter(effect, sec): after `sec` seconds of game time, unless a NONE came in
//   between (so a boundary's announcement can be called off before it shows).
// - EffectsGUI: the in-match controller's GUI pass calls it while showEffect is set, through
//   the hook installed in Awake (MatchEvents::drawAnnouncement). The duck
//   steps once per pass (2 virtual units, 0.01 of its sheet's clock), not per second, and ends
//   itself once across the screen or when the match leaves the batsman's walk-off.
#include <array>
#include <string_view>

#include "gui/ImageType.h"
#include "match/MatchEvents.h"
#include "platform/ActorStateMachine.h"
#include "platform/EnumName.h"
#include "platform/Math.h"
#include "platform/imgui/GuiTypes.h"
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

// An announcement's picture and where it is drawn (virtual x, y, width, height).
struct EffectPicture {
  EFFECTS effect;
  IMAGE_TYPE image;
  float x, y, w, h;
};
// One row per effect that draws a picture, in value order (EFFECT_1_RUN .. EFFECT_WIDE); the
// picture of effect n is the IMAGE_TYPE numbered 168 + n.
inline constexpr std::array<EffectPicture, 14> kEffectPictures = {{
    {EFFECTS::EFFECT_1_RUN, ZT_TEX_EFFECT_1_RUN, 335, 175, 256, 224},
    {EFFECTS::EFFECT_2_RUNS, ZT_TEX_EFFECT_2_RUNS, 335, 175, 256, 224},
    {EFFECTS::EFFECT_3_RUNS, ZT_TEX_EFFECT_3_RUNS, 335, 175, 256, 224},
    {EFFECTS::EFFECT_4_RUNS, ZT_TEX_EFFECT_4_RUNS, 345, 180, 209, 231},
    {EFFECTS::EFFECT_6_RUNS, ZT_TEX_EFFECT_6_RUNS, 365, 180, 201, 235},
    {EFFECTS::EFFECT_50_RUNS, ZT_TEX_EFFECT_50_RUNS, 335, 175, 256, 224},
    {EFFECTS::EFFECT_100_RUNS, ZT_TEX_EFFECT_100_RUNS, 335, 175, 256, 200},
    {EFFECTS::EFFECT_FREE_HITS, ZT_TEX_EFFECT_FREE_HITS, 355, 245, 256, 169},
    {EFFECTS::EFFECT_NO_BALL, ZT_TEX_EFFECT_NO_BALL, 350, 255, 256, 193},
    {EFFECTS::EFFECT_NOT_OUT, ZT_TEX_EFFECT_NOT_OUT, 355, 175, 256, 201},
    {EFFECTS::EFFECT_OUT, ZT_TEX_EFFECT_OUT, 270, 220, 476, 187},
    {EFFECTS::EFFECT_POWER_PLAY, ZT_TEX_EFFECT_POWER_PLAY, 365, 285, 256, 116},
    {EFFECTS::EFFECT_RUN_OUT, ZT_TEX_EFFECT_RUN_OUT, 350, 255, 256, 188},
    {EFFECTS::EFFECT_WIDE, ZT_TEX_EFFECT_WIDE, 325, 275, 256, 86},
}};
constexpr bool effectPicturesInOrder() {
  for (size_t i = 0; i < kEffectPictures.size(); ++i)
    if (size_t(kEffectPictures[i].effect) != i || int(kEffectPictures[i].image) != 168 + int(i)) return false;
  return true;
}
static_assert(effectPicturesInOrder());

class Effects : public crease::Component {
 public:
  static Effects* SharedInstance() { return crease::SharedInstance<Effects>::get(); }

  // The duck's top on the virtual screen: its lane runs above the walk-off's skip button and
  // the batsman's banner, so it never covers the one or walks over the other.
  static constexpr float kDuckY = 436;
  static constexpr float kDuckStep = 2;       // virtual units per GUI pass
  static constexpr float kDuckClockStep = 0.01f;
  // An announcement is drawn over the live scene in the upper part of the screen, at this
  // share of its picture's size around this height, so the umpire's signal below it stays in
  // view; its frame this far around the word, this opaque (the scene shows through).
  static constexpr float kWordScale = 0.7f;
  static constexpr float kWordCentreY = 140;
  static constexpr float kFramePad = 16;
  static constexpr float kFrameOpacity = 0.5f;
  static crease::Rect wordFor(const EffectPicture& p);
  static crease::Rect frameFor(const EffectPicture& p);

  // The announcement a match moment makes and after how long (NONE: the moment makes none;
  // the walk-off's and the clearing moments are heard apart).
  struct Announcement {
    EFFECTS effect = EFFECTS::NONE;
    float after = 0;
  };
  static Announcement announcementFor(const MatchEvent& e);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows `effect` (NONE hides whatever shows and cancels what is pending).
  void DisplayEffect(EFFECTS effect);
  // After `sec` seconds of game time, unless cancelled by a NONE meanwhile.
  void DisplayEffectAfter(EFFECTS effect, float sec);
  // Runs the current effect's GUI handler for one pass.
  void EffectsGUI();

  EFFECTS currentEffect = EFFECTS::NONE;
  bool showEffect = false;
  bool pendingEffect = false;  // a delayed effect is pending and still wanted
  EFFECTS pendingWhat = EFFECTS::NONE;  // which, while pendingEffect

  // The duck's sprite sheet and walk.
  int rowCount = 3, colCount = 3;
  float framePerSeconds = 65;
  int totalcell = 9;
  float width = 0, height = 0;  // of the sheet, pixels
  crease::vec2 size{0}, offset{0};
  int index = 0;
  float waitTime = 0;
  float duck_X = 0;

 private:
  void hear(const MatchEvent& e);
  void announcement();
  void duck();
  void installDump();

  void (Effects::*handler_)() = nullptr;
  crease::DumpSection dump_;
};
