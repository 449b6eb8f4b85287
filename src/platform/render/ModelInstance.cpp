#include "platform/render/ModelInstance.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/MergedRenderer.h"

namespace crease {

std::shared_ptr<Texture> loadModelPicture(Resources& resources, std::string_view path) {
  // Decoded when first drawn, as a model's own picture is: a kit replaced first costs a read.
  Texture::DecodeWhenDrawn later;
  std::shared_ptr<Texture> t = resources.load<Texture>(path);
  // A figure on a screen of 960 x 640 or less never shows a 512-texel kit's detail.
  const Engine& e = Engine::get();
  if (t && e.screenWidth() <= 960 && e.screenHeight() <= 640) t->preferHalfSize();
  return t;
}

namespace {

// Each joint's sphere round the vertices it carries most, in its own space: the posed model's
// bounds are then those spheres at the joints, however the limbs bend.
std::shared_ptr<const std::vector<vec4>> jointReach(const MeshData& mesh, const std::vector<mat4>& inverseBind) {
  const size_t count = inverseBind.size();
  std::vector<vec3> lo(count, vec3(INFINITY)), hi(count, vec3(-INFINITY));
  for (const Primitive& p : mesh.primitives) {
    if (p.joints.size() != p.positions.size() || p.weights.size() != p.positions.size()) continue;
    for (size_t v = 0; v < p.positions.size(); ++v) {
      int most = 0;
      for (int k = 1; k < 4; ++k)
        if (p.weights[v][k] > p.weights[v][most]) most = k;
      const size_t j = p.joints[v][most];
      if (j >= count) continue;
      const vec3 at = vec3(inverseBind[j] * vec4(p.positions[v], 1));
      lo[j] = glm::min(lo[j], at);
      hi[j] = glm::max(hi[j], at);
    }
  }
  std::vector<vec4> reach(count, vec4(0));
  for (size_t j = 0; j < count; ++j)
    if (lo[j].x <= hi[j].x) reach[j] = vec4((lo[j] + hi[j]) * 0.5f, glm::length(hi[j] - lo[j]) * 0.5f);
  return std::make_shared<const std::vector<vec4>>(std::move(reach));
}

std::shared_ptr<Texture> sharedTexture(const ImageData& img) {
  constexpr std::string_view kGame = "TEXTURES/";
  const std::string_view name = img.name;
  if (!Engine::exists() || name.substr(0, kGame.size()) != kGame) return nullptr;
  const size_t dot = name.rfind('.');
  const std::string_view path = dot == std::string_view::npos || dot < kGame.size() ? name : name.substr(0, dot);
  Resources& res = Engine::get().resources;
  if (!res.resolve(path, Texture::kExtensions)) return nullptr;  // a test model's own
  return loadModelPicture(res, path);
}

}  // namespace

std::shared_ptr<ModelPrefab> ModelPrefab::make(std::shared_ptr<const ModelAsset> asset) {
  if (!asset) return nullptr;
  auto p = std::make_shared<ModelPrefab>();
  // The textures read the model's pictures where they are until GL takes them; those the file
  // left encoded decode when first drawn. A picture named for a file of the game's textures
  // (the kits and the umpire's coat: "TEXTURES/CricketTeamTextures/Team/INDIA.png") is that
  // file's texture, so every model wearing it and the game's own load share one upload.
  for (const ImageData& img : asset->images)
    p->textures.push_back(sharedTexture(img));
  for (size_t i = 0; i < p->textures.size(); ++i)
    if (!p->textures[i]) {
      const ImageData& img = asset->images[i];
      p->textures[i] = img.encoded && img.rgba.empty() ? Texture::fromEncoded(img) : Texture::borrow(img, asset);
    }
  for (const MaterialData& md : asset->materials) {
    Material m;
    m.name = md.name;
    if (md.baseColorTexture >= 0 && size_t(md.baseColorTexture) < p->textures.size())
      m.texture = p->textures[size_t(md.baseColorTexture)];
    m.color = md.baseColor;
    m.textureOffset = md.textureOffset;
    m.textureScale = md.textureScale;
    m.lit = !md.unlit;
    m.blend = md.blend;
    m.doubleSided = md.doubleSided;
    m.emissive = md.emissive;
    p->materials.push_back(std::move(m));
  }
  for (const MeshData& mesh : asset->meshes) {
    std::vector<MeshRenderer::Part> parts;
    for (const Primitive& prim : mesh.primitives)
      if (auto m = Mesh::fromPrimitive(prim)) parts.push_back({std::move(m), prim.material, {}});
    p->meshes.push_back(std::move(parts));
  }
  for (const NodeData& n : asset->nodes)
    if (n.mesh >= 0 && size_t(n.mesh) < p->meshes.size() && !p->meshes[size_t(n.mesh)].empty()) ++p->meshNodes;
  for (const SkinData& s : asset->skins) {
    std::vector<mat4> inverseBind = s.inverseBind;
    inverseBind.resize(s.joints.size(), mat4(1));
    p->skins.push_back({std::make_shared<const std::vector<mat4>>(std::move(inverseBind))});
  }
  p->reach.resize(asset->nodes.size());
  for (size_t i = 0; i < asset->nodes.size(); ++i) {
    const NodeData& n = asset->nodes[i];
    if (n.skin < 0 || n.mesh < 0 || size_t(n.mesh) >= asset->meshes.size()) continue;
    p->reach[i] = jointReach(asset->meshes[size_t(n.mesh)], *p->skins[size_t(n.skin)].inverseBind);
  }
  p->asset = std::move(asset);
  return p;
}

namespace {

void applyExtras(GameObject& o, const std::string& text, MeshRenderer* renderer, const std::string& model) {
  if (text.empty()) return;
  o.addComponent<NodeExtras>(text);
  // With exceptions off, malformed text gives a value that is not an object, so it ends at the
  // next line; the raw text has already been stored in NodeExtras.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return;
  if (auto it = j.find("tag"); it != j.end() && it->is_string()) o.setTag(it->get<std::string>());
  if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) o.setLayer(it->get<int>());
  if (auto it = j.find("castShadows"); it != j.end() && it->is_boolean() && renderer)
    renderer->castShadows = it->get<bool>();
  if (auto it = j.find("active"); it != j.end() && it->is_boolean()) o.setActive(it->get<bool>());
}

// The node's "lod" pairs [near mesh, far mesh]: each part of the near mesh takes the far mesh's
// part of the same material, the same one of several in order (none: nothing far off). A pair
// that does not name two meshes of the model is left out with a log line.
void addFarLevels(const ModelPrefab& prefab, const NodeData& n, MeshRenderer& renderer) {
  if (n.extras.find("\"lod\"") == std::string::npos) return;
  const auto j = nlohmann::json::parse(n.extras, nullptr, false);
  const auto lod = j.is_object() ? j.find("lod") : j.end();
  if (!j.is_object() || lod == j.end() || !lod->is_array()) return;
  const size_t count = prefab.meshes.size();
  for (const auto& pair : *lod) {
    const bool named = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer() &&
                       pair[0].get<int64_t>() >= 0 && size_t(pair[0].get<int64_t>()) < count &&
                       pair[1].get<int64_t>() >= 0 && size_t(pair[1].get<int64_t>()) < count;
    if (!named) {
      if (log::firstTime("model-lod-" + prefab.asset->name))
        log::warn("model %s: node %s names a level of detail that is not a mesh pair", prefab.asset->name.c_str(),
                  n.name.c_str());
      continue;
    }
    const auto& near = prefab.meshes[size_t(pair[0].get<int64_t>())];
    const auto& far = prefab.meshes[size_t(pair[1].get<int64_t>())];
    std::vector<char> taken(far.size(), 0);
    for (size_t k = 0; k < near.size(); ++k) {
      std::shared_ptr<Mesh> match;
      for (size_t f = 0; f < far.size(); ++f)
        if (!taken[f] && far[f].material == near[k].material) {
          taken[f] = 1;
          match = far[f].mesh;
          break;
        }
      // The renderer's parts follow the near mesh's own, one for one.
      for (MeshRenderer::Part& part : renderer.parts)
        if (part.mesh == near[k].mesh) part.far.push_back({near[k].mesh.get(), match});
    }
  }
}

GameObject& makeNode(World& world, const ModelPrefab& prefab, int index, Transform& parent) {
  const NodeData& n = prefab.asset->nodes[size_t(index)];
  GameObject& o = world.create(n.name, &parent);
  Transform& t = o.transform();
  t.setLocalPosition(n.translation);
  t.setLocalRotation(n.rotation);
  t.setLocalScale(n.scale);
  MeshRenderer* renderer = nullptr;
  if (n.mesh >= 0 && size_t(n.mesh) < prefab.meshes.size() && !prefab.meshes[size_t(n.mesh)].empty()) {
    renderer = &o.addComponent<MeshRenderer>();
    // Only the materials this node uses, renumbered, so a copy of a big stadium node does
    // not carry the whole model's materials.
    std::vector<int> remap(prefab.materials.size(), -1);
    for (MeshRenderer::Part part : prefab.meshes[size_t(n.mesh)]) {
      if (part.material >= 0 && size_t(part.material) < prefab.materials.size()) {
        int& slot = remap[size_t(part.material)];
        if (slot < 0) {
          slot = int(renderer->materials.size());
          renderer->materials.push_back(prefab.materials[size_t(part.material)]);
        }
        part.material = slot;
      } else {
        part.material = int(renderer->materials.size());
        renderer->materials.emplace_back();
      }
      renderer->parts.push_back(std::move(part));
    }
    addFarLevels(prefab, n, *renderer);
  }
  applyExtras(o, n.extras, renderer, prefab.asset->name);
  for (int child : n.children) makeNode(world, prefab, child, t);
  return o;
}

// The joints are scene objects only once the whole model is made.
void bindSkins(const ModelPrefab& prefab, GameObject& root) {
  const auto& nodes = prefab.asset->nodes;
  std::vector<GameObject*> objects(nodes.size(), nullptr);
  std::vector<std::pair<Transform*, int>> stack;
  for (size_t k = 0; k < prefab.asset->roots.size() && k < root.transform().children().size(); ++k)
    stack.push_back({root.transform().children()[k], prefab.asset->roots[k]});
  while (!stack.empty()) {
    auto [t, index] = stack.back();
    stack.pop_back();
    objects[size_t(index)] = &t->gameObject();
    const auto& kids = t->children();
    const auto& want = nodes[size_t(index)].children;
    for (size_t k = 0; k < want.size() && k < kids.size(); ++k) stack.push_back({kids[k], want[k]});
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int skin = nodes[i].skin;
    if (skin < 0 || size_t(skin) >= prefab.skins.size() || !objects[i]) continue;
    auto* r = objects[i]->getComponent<MeshRenderer>();
    if (!r) continue;
    MeshRenderer::Skin s;
    for (int j : prefab.asset->skins[size_t(skin)].joints) s.joints.push_back(objects[size_t(j)]);
    s.inverseBind = prefab.skins[size_t(skin)].inverseBind;
    s.reach = prefab.reach[i];
    r->skin = std::move(s);
  }
}

}  // namespace

GameObject* instantiateModel(World& world, const ModelPrefab& prefab, Transform* parent) {
  if (!prefab.asset) return nullptr;
  GameObject& root = world.create(prefab.asset->name, parent);
  for (int r : prefab.asset->roots) makeNode(world, prefab, r, root.transform());
  const bool skinned = !prefab.skins.empty();
  if (skinned) bindSkins(prefab, root);
  // An animated model of several parts (a character, the stumps) draws them merged; a skinned
  // one always, as only the merged draw moves its vertices with the joints.
  if (skinned || (!prefab.asset->clips.empty() && prefab.meshNodes > 1)) root.addComponent<MergedRenderer>().collect();
  return &root;
}

bool registerModelTemplate(World& world, std::string name, std::shared_ptr<const ModelAsset> model) {
  auto prefab = ModelPrefab::make(std::move(model));
  if (!prefab) return false;
  // The lambda shares ownership of the prefab, so its meshes and textures live as long as the
  // world keeps the template.
  world.registerTemplate(std::move(name), [prefab](World& w) { return instantiateModel(w, *prefab); });
  return true;
}

bool registerModelTemplate(World& world, Resources& resources, std::string name, std::string_view path) {
  return registerModelTemplate(world, std::move(name), resources.load<ModelAsset>(path));
}

// Objects without a renderer are passed through, so renderers deeper in the tree still change.
void setCastShadows(GameObject& root, bool on) {
  if (auto* r = root.getComponent<MeshRenderer>()) r->castShadows = on;
  for (Transform* child : root.transform().children()) setCastShadows(child->gameObject(), on);
}

}  // namespace crease
