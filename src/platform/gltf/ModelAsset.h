#pragma once
// A model as loaded from a glTF 2.0 binary (.glb): its node hierarchy, meshes, materials,
// images and animation clips, in plain data. The renderer draws it, the animation system
// plays its clips, the content generator writes it. Loading through Resources:
//   auto model = engine.resources.load<ModelAsset>("Prefabs/Stadium/BRIT OVAL");  // finds .glb
//
// Everything here is in the game's space: left-handed (x right, y up, z forward), front
// faces wound clockwise seen from the front (so cross(b - a, c - a) points out of the face,
// as the normal does), texture v running up from the bottom row of the image. The file is
// standard glTF (right-handed, counter-clockwise, v down): load and writeGlb mirror x, flip
// the winding and flip v, so a model an artist exports faces +z here as it faced +z there.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "platform/Math.h"

namespace crease {

struct ImageData {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first; empty while `encoded`
  // A loaded model's picture as its file holds it (PNG or JPEG), its size read from its header:
  // the texture decodes it where it is first drawn, and a picture never drawn (a kit replaced
  // before the model shows) is never decoded. decodeEncoded (ImageCodec.h) fills `rgba` from it.
  std::shared_ptr<const std::vector<uint8_t>> encoded;
};

struct MaterialData {
  std::string name;
  vec4 baseColor{1};
  int baseColorTexture = -1;   // index into images, -1 for none
  vec2 textureOffset{0};       // KHR_texture_transform, for sprite sheets: uv' = offset + scale * uv
  vec2 textureScale{1};        // (in the game's v-up texture space)
  bool unlit = false;          // KHR_materials_unlit
  bool blend = false;          // alphaMode BLEND
  bool doubleSided = false;
  vec3 emissive{0};
};

struct Primitive {
  std::vector<vec3> positions;
  std::vector<vec3> normals;   // may be empty: the renderer makes flat ones
  std::vector<vec2> uvs;       // may be empty
  std::vector<vec4> colors;    // may be empty
  std::vector<uint32_t> indices;  // triangles; every index < positions.size()
  int material = -1;
  // A skinned primitive (JOINTS_0 / WEIGHTS_0): up to four joints per vertex, as indices into
  // its node's skin, and their weights (summing to 1). Both empty for a rigid one.
  std::vector<glm::u16vec4> joints;
  std::vector<vec4> weights;
};

struct MeshData {
  std::string name;
  std::vector<Primitive> primitives;
};

struct NodeData {
  std::string name;
  vec3 translation{0};
  quat rotation{1, 0, 0, 0};
  vec3 scale{1};
  int mesh = -1;
  int skin = -1;               // index into skins: the mesh follows those joints, not this node
  std::vector<int> children;
  std::string extras;          // the node's "extras" as JSON text ("" for none)
};

// The joints a skinned mesh follows: a vertex goes to joint world * inverse bind * vertex.
struct SkinData {
  std::string name;
  std::vector<int> joints;          // node indices
  std::vector<mat4> inverseBind;    // one per joint (identity where the file gives none)
};

enum class WrapMode { Once, Loop, Clamp };

struct ClipEventData {
  float time = 0;
  std::string name;
  int intParameter = 0;
};

// One animated property of one node; times ascending, in seconds. A step in the file becomes
// two keys at the same time (the old value, then the new), so linear sampling jumps there.
struct Track {
  enum class Path { Translation, Rotation, Scale } path = Path::Translation;
  int node = -1;
  std::vector<float> times;
  std::vector<vec4> values;    // xyz for translation and scale, xyzw for rotation
};

struct ClipData {
  std::string name;
  float length = 0;                // the last key, or extras {"length"} when that is later
  WrapMode wrap = WrapMode::Once;  // from the animation's extras {"wrap": "loop"}
  std::vector<Track> tracks;
  std::vector<ClipEventData> events;  // from extras {"events": [{"time", "name", "int"}]}
};

struct ModelAsset {
  static constexpr std::string_view kKind = "model";
  static constexpr std::array<std::string_view, 2> kExtensions = {".glb", ".gltf"};
  // Null (with a log line) for a missing or corrupt file. A picture whose header does not read
  // leaves its image empty (0 x 0), so the model still loads and draws untextured; one whose
  // header reads stays encoded, and draws untextured if its pixels then do not decode.
  static std::shared_ptr<ModelAsset> load(const std::filesystem::path& file);
  // `baseDir`: where a .gltf's separate buffer files are (a .glb carries its own).
  static std::shared_ptr<ModelAsset> loadFromMemory(const uint8_t* bytes, size_t size, const std::string& name,
                                                    bool binary = true, const std::string& baseDir = {});

  std::string name;
  std::vector<NodeData> nodes;
  std::vector<int> roots;      // the scene's root nodes
  std::vector<MeshData> meshes;
  std::vector<SkinData> skins;
  std::vector<MaterialData> materials;
  std::vector<ImageData> images;
  std::vector<ClipData> clips;

  int findNode(std::string_view name) const;
  const ClipData* findClip(std::string_view name) const;
};

// Writes a model as .glb (the content generator and tests use it); false on failure.
// Everything load reads comes back: hierarchy, meshes, skins, materials, images (as PNG), clips
// with their wrap mode, events and length, and node extras.
bool writeGlb(const ModelAsset& model, const std::filesystem::path& file);

}  // namespace crease
