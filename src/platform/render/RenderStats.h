#pragma once
// What the last frame drew, for benchmarks and tests.
#include <cstdint>

namespace crease {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;     // 3D and GUI together
  int guiDrawCalls = 0;
  int64_t triangles = 0;
  int objects = 0;       // renderers drawn (after culling)
  int culled = 0;        // renderers outside every view
  int instances = 0;     // instanced copies drawn
  int farModels = 0;     // animated models a camera drew at their far level of detail
};

}  // namespace crease
