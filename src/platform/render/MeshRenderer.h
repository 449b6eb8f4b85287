#pragma once
// Draws meshes at its object's transform: one material per part (a model node's primitives
// become its parts). Drawn by every enabled camera whose culling mask has the object's layer.
// A renderer that belongs to an animated model is drawn by the model's MergedRenderer instead,
// with the model's other parts in one call; what the game changes here still shows.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace crease {

class MergedRenderer;

class MeshRenderer : public Component {
 public:
  struct Part {
    std::shared_ptr<Mesh> mesh;
    int material = 0;  // index into materials; out of range draws with the first
    // Its far level of detail (a model's "lod" pairs), by the mesh it stands in for, so a part
    // that swaps its mesh (a left-hander's mirrored twin) keeps one for each; a null far mesh
    // draws nothing far off. Only the merged drawing uses them: far cameras and shadows.
    struct Far {
      const Mesh* near = nullptr;
      std::shared_ptr<Mesh> mesh;
    };
    std::vector<Far> far;
    const Mesh* farMesh() const;  // for the mesh it has now: the far one, or the mesh itself
  };

  MeshRenderer() = default;
  ~MeshRenderer() override;
  void OnEnable() override;
  void OnDisable() override;

  MeshRenderer(std::shared_ptr<Mesh> mesh, Material material) {
    parts.push_back({std::move(mesh), 0, {}});
    materials.push_back(std::move(material));
  }

  // A skinned renderer's joints (a glTF skin): each vertex follows up to four of them, joint
  // render matrix times its inverse bind matrix, blended by its weights. Drawn so by the
  // model's MergedRenderer; on its own (a part that can not join) it draws in its bind pose.
  struct Skin {
    std::vector<Ref<GameObject>> joints;
    std::shared_ptr<const std::vector<mat4>> inverseBind;  // one per joint
    // Per joint, the sphere round the vertices it moves most, in the joint's space (bounds).
    std::shared_ptr<const std::vector<vec4>> reach;
  };

  std::vector<Part> parts;
  std::vector<Material> materials;
  Skin skin;  // no joints: a rigid renderer
  bool skinned() const { return !skin.joints.empty(); }
  bool castShadows = false;  // flattened onto the shadow plane (characters, stumps, the ball)

  // The first material, made if there is none (what a game means by "the renderer's material").
  Material& material();

  // The material a part draws with: its own, the first where its index is out of range.
  const Material& partMaterial(size_t part) const;

  // World-space bounding sphere of all parts (centre, radius), for culling and sorting.
  vec4 worldBounds() const;

  // The model's merged renderer this one belongs to, or null; drawn by it while joined.
  MergedRenderer* mergedBy() const { return mergedBy_; }
  bool joined() const { return joined_; }

 private:
  friend class MergedRenderer;
  MergedRenderer* mergedBy_ = nullptr;
  bool joined_ = false;
};

}  // namespace crease
