#pragma once
// Thousands of copies of one mesh in one draw call: the crowd. Each copy has a position, a
// heading (degrees about y, 0 faces +z) and a scale in the object's local space, and a colour
// that tints the material. Change `instances` and call markDirty() to send them again.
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
  };

  ~InstancedMesh() override;

  void OnEnable() override;
  void OnDisable() override;

  std::shared_ptr<Mesh> mesh;
  Material material;
  std::vector<Instance> instances;
  void markDirty() { dirty_ = true; }

  // World-space bounding sphere of every copy.
  vec4 worldBounds() const;

  // GL side: the instance buffer, filled again when dirty.
  unsigned glBuffer();

 private:
  bool dirty_ = true;
  unsigned buffer_ = 0, generation_ = 0;
  mutable vec4 localBounds_{0};
  mutable bool boundsDirty_ = true;
  mutable size_t boundsCount_ = 0;
};

}  // namespace crease
