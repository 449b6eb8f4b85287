#pragma once
// A loaded model as scene objects: one object per node, named as the node, under a root
// named as the model, with a MeshRenderer where the node has a mesh. An animated model of
// several parts has a MergedRenderer on its root that draws them (see MergedRenderer.h). Meshes and pictures are
// made once per prefab and shared by every copy; each copy has its own materials.
//
// Node extras may set what a scene object carries: {"tag": "Stumps", "layer": 8,
// "active": false, "castShadows": true}; the whole extras text stays on the object in a
// NodeExtras component for the game's own keys.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/gltf/ModelAsset.h"
#include "platform/render/MeshRenderer.h"

namespace crease {

class Resources;
class World;

struct ModelPrefab {
  // Null for a null asset.
  static std::shared_ptr<ModelPrefab> make(std::shared_ptr<const ModelAsset> asset);

  std::shared_ptr<const ModelAsset> asset;
  std::vector<std::vector<MeshRenderer::Part>> meshes;  // per mesh; part.material indexes `materials`
  std::vector<Material> materials;
  std::vector<std::shared_ptr<Texture>> textures;       // per image (null where it did not decode)
  struct Skin {
    std::shared_ptr<const std::vector<mat4>> inverseBind;
  };
  std::vector<Skin> skins;                              // per skin of the asset
  // Per node with a skinned mesh: each joint's reach over that mesh's vertices (bounds).
  std::vector<std::shared_ptr<const std::vector<vec4>>> reach;
  int meshNodes = 0;                                    // nodes that draw something
};

// A picture a model wears from the game's textures (a kit, the umpire's coat): loaded to be
// decoded when first drawn, at half size on a screen of 960 x 640 or less.
std::shared_ptr<Texture> loadModelPicture(Resources& resources, std::string_view path);

class NodeExtras : public Component {
 public:
  explicit NodeExtras(std::string json) : json(std::move(json)) {}
  std::string json;
};

GameObject* instantiateModel(World& world, const ModelPrefab& prefab, Transform* parent = nullptr);

// Registers a World template that instantiates the model. A null model registers nothing and
// answers false (Resources has logged why).
bool registerModelTemplate(World& world, std::string name, std::shared_ptr<const ModelAsset> model);
// Loads by resource path ("Prefabs/Stadium/BRIT OVAL") and registers it under `name`.
bool registerModelTemplate(World& world, Resources& resources, std::string name, std::string_view path);

// Turns shadow casting on or off for every renderer under an object.
void setCastShadows(GameObject& root, bool on);

}  // namespace crease
