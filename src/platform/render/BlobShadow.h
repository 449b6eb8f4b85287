#pragma once
// A soft dark disc on the shadow plane under its object: the cheap shadow of something small
// and fast (the ball), which a flattened mesh would show as a speck. It shrinks and fades as
// the object rises, so a ball in the air still shows where it will come down.
#include "platform/Component.h"
#include "platform/Math.h"

namespace crease {

class BlobShadow : public Component {
 public:
  ~BlobShadow() override;
  void OnEnable() override;
  void OnDisable() override;

  float radius = 0.4f;       // on the ground, with the object resting on it
  float opacity = 0.55f;
  float fadeHeight = 40.0f;  // gone at this height above the plane
};

}  // namespace crease
