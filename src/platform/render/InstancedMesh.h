#pragma once
// Thousands of copies of one mesh in one draw call: the crowd. Each copy has a position, a
// heading (degrees about y, 0 faces +z) and a scale in the object's local space, and a colour
// that tints the material. Change `instances` and call markDirty() to send them again.
//
// A mesh of crowd figures (`figures`) is posed by the vertex shader instead: each vertex names
// its part in its uv (see the content generator's crowd figure), each copy wears its shirt
// (`color`), skin, build and cap, and sits or stands and waves by its phase and eagerness and
// the crowd's `time` and `excitement` (0 calm .. 1 every keen one up and cheering), which the
// scene sets every frame at no cost to the instance buffer.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace crease {

class InstancedMesh : public Component {
 public:
  struct Instance {
    vec3 position{0};
    float heading = 0;
    float scale = 1;
    vec4 color{1};
    // Crowd figures only.
    vec3 skin{1};
    float build = 1;      // the body's width against the figure's
    float phase = 0;      // 0..1: when this one moves, and whether he wears a cap
    float eagerness = 0;  // 0..1: how soon he rises and how long he stays up
  };

  ~InstancedMesh() override;

  void OnEnable() override;
  void OnDisable() override;

  std::shared_ptr<Mesh> mesh;
  // Drawn in place of `mesh` (if set) where the nearest copy would stand under `farPixels`
  // tall on screen: a crowd seen whole from far off needs no arms.
  std::shared_ptr<Mesh> farMesh;
  float farPixels = 6;
  Material material;
  std::vector<Instance> instances;
  void markDirty() { dirty_ = true; }

  bool figures = false;
  float time = 0;        // seconds
  float excitement = 0;  // 0..1

  // World-space bounding sphere of every copy.
  vec4 worldBounds() const;
  // The largest copy's scale, as of the last worldBounds().
  float largestScale() const { return maxScale_; }

  // GL side: the instance buffer, filled again when dirty.
  unsigned glBuffer();

 private:
  bool dirty_ = true;
  unsigned buffer_ = 0, generation_ = 0;
  mutable vec4 localBounds_{0};
  mutable bool boundsDirty_ = true;
  mutable float maxScale_ = 0;
  mutable size_t boundsCount_ = 0;
};

}  // namespace crease
