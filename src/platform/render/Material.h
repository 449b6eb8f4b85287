#pragma once
// How a surface is drawn: a picture, a colour, the part of the picture shown (offset and
// scale, for sprite sheets), lit by the sun or flat, opaque or blended. A material is a value:
// each renderer has its own copies, so changing one renderer's colour leaves the others alone,
// while the picture itself is shared.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace crease {

struct Material {
  std::string name;                  // the model's name for it ("Kit"): what a game dresses by
  std::shared_ptr<Texture> texture;  // none: the colour alone
  vec4 color{1};
  vec2 textureOffset{0};             // uv' = offset + scale * uv
  vec2 textureScale{1};
  bool lit = true;
  bool blend = false;                // drawn after the opaque ones, far to near, with alpha
  bool doubleSided = false;
  vec3 emissive{0};
};

}  // namespace crease
