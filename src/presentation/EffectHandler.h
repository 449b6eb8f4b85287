#pragma once
// EffectHandler: the 3D glow presentation of an announcement: two glows turning behind a board
// that shows the announcement's picture, a yellow patch and a blur sprite, seen by an effect
// camera of their own. The match shows its announcements flat (Effects); it only ever hides
// this one (resetEffectVariables, through Effects' NONE).
//
// When things happen:
// - StartEffect(effect): at once; the blur sprite 0.05 s later; everything hidden again 1.4 s
//   later (and, for a one to three runs effect, the match back to the pitch view).
// - Update, every frame while shown: the glows and the patch turn; the blur sprite steps until
//   its sixth cell and holds there.
// The pieces are scene objects found by name at Start ("glowRight", "glowLeft",
// "EffectType", "Yellow_Patch", "BlurEffect", "effectCamera"); any that is missing is skipped.
#include "platform/Math.h"
#include "platform/World.h"
#include "presentation/Effects.h"

namespace crease {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace crease

class EffectHandler : public crease::Component {
 public:
  static EffectHandler* SharedInstance() { return crease::SharedInstance<EffectHandler>::get(); }

  void Start() override;
  void Update() override;

  void StartEffect(EFFECTS effect);
  // Hides the whole presentation: renderers and camera off, board cleared and rewound.
  void resetEffectVariables();

  crease::Ref<crease::GameObject> glowRight, glowLeft, EffectType, Yellow_Patch, BlurEffect, effectCamera;
  float Speed = 300;  // degrees per second
  bool startBlurEffect = false, showEffect = false;
  EFFECTS curentEffet = EFFECTS::NONE;
  int colCount = 3, rowCount = 3, rowNumber = 0, colNumber = 0, totalCells = 9;
  float fps = 3;

 private:
  void findPieces();
  static crease::MeshRenderer* renderer(const crease::Ref<crease::GameObject>& o);
  void show(const crease::Ref<crease::GameObject>& o, bool on);
  void stepBlur();

  bool found_ = false;
  double blurClock_ = 0;
};
