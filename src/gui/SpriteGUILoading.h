#pragma once
// The loading spinner: a 3 x 3 sprite sheet ("TEXTURES/Sprites/LoadingSpinner") shown one
// cell at a time at (360, 350, 255, 189) on the virtual screen while a scene is loading.
#include <memory>

#include "platform/World.h"

namespace crease {
class Texture;
}

class SpriteGUILoading : public crease::Component {
 public:
  static constexpr const char* kSheet = "TEXTURES/Sprites/LoadingSpinner";

  std::shared_ptr<crease::Texture> spriteTexture;
  float DisplayCordSprite[4] = {360, 350, 255, 189};
  int rowCount = 3, colCount = 3;
  int framePerSeconds = 50;
  int totalcell = 9;
  float width = 0, height = 0;
  crease::vec2 size{0}, offset{0}, scaleFactor{1};

  static int index;
  static float waitTime;
  static bool PlayAnimation;
  static void resetValue();

  void Start() override;
  // The clock moves a fixed 0.01 a frame, so the cell changes every second frame.
  void Update() override;
  // Drawn while the front end says a scene is loading, above deeper GUI layers.
  void OnGUI() override;
};
