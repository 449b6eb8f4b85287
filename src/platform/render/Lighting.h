#pragma once
// The light of a scene: one sun, ambient light, distance fog, the sky behind everything and
// the cheap shadows. Plain settings on the render system; the scene builder fills them.
#include <memory>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace crease {

struct Lighting {
  vec3 sunDirection = glm::normalize(vec3(-0.4f, -1.0f, 0.5f));  // the way the light travels
  vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 1.0f;
  vec3 ambient{0.38f, 0.42f, 0.48f};
  // Linear fog from fogStart to fogEnd units from the camera.
  bool fog = false;
  vec3 fogColor{0.72f, 0.80f, 0.90f};
  float fogStart = 300, fogEnd = 1500;
};

struct Sky {
  // A picture wrapped round the world (x: heading from +z through +x, y: straight down to
  // straight up), or, without one, a gradient from the zenith to the horizon to the ground.
  std::shared_ptr<Texture> panorama;
  vec3 zenith{0.20f, 0.45f, 0.85f};
  vec3 horizon{0.70f, 0.84f, 0.97f};
  vec3 ground{0.30f, 0.34f, 0.30f};
  bool sunDisc = true;  // a soft glow where the sun is
};

struct Shadows {
  // Renderers that cast shadows are flattened onto this plane along the sun (planar
  // projected shadows), drawn once per pixel however many parts overlap.
  bool enabled = true;
  float planeY = 0.0f;
  vec4 color{0, 0, 0, 0.35f};
};

}  // namespace crease
