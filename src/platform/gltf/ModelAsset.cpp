/*
 * Turns the bytes of a .glb or .gltf file into a ModelAsset in the game's space, and looks up
 * nodes and clips by name. The bytes pass a few checks of size, header and nesting, tinygltf
 * parses them, and a chain of read functions then copies its model over list by list. The order of
 * that chain matters, because later lists check their indices against the ones already read.
 * Damage to one part drops or replaces that part with a warning, while a broken node hierarchy or
 * a file that does not parse gives null. Numbers reach the asset through readAccessor, which
 * checks their range in the file, and geometry is converted by gltf_space on the way.
 */
#include "platform/gltf/ModelAsset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>
#include "platform/gltf/TinyGltf.h"

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/gltf/GltfSpace.h"
#include "platform/gltf/ImageCodec.h"

namespace crease {
namespace tg = tinygltf;
namespace fs = std::filesystem;

namespace {

// Far beyond any model of the game; a count past it is a corrupt file, not a big model.
constexpr uint64_t kMaxElements = uint64_t(1) << 26;

// What the read functions share: the parsed model and the name used in warnings. Both are
// references to things owned by loadFromMemory or its caller, so a Ctx must not be kept after the
// load.
struct Ctx {
  const tg::Model& m;
  const std::string& name;
  // Problems that spoil one part but not the model: told once per model and kind.
  void warnOnce(const char* what) const {
    if (log::firstTime("model:" + name + ":" + what)) log::warn("model %s: %s", name.c_str(), what);
  }
};

// Numbers per element. Types not listed give 0, which readAccessor takes as "not readable";
// supporting another type starts here.
int componentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;  // a skin's inverse bind matrices
    default: return 0;
  }
}

// Bytes per number, with 0 for a type that is not read, such as double.
int componentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// Reads one number of any supported type as a double, which holds a 32-bit index exactly. The
// bytes are copied out with memcpy because a file may place them at an address unfit for a direct
// read.
double readComponent(const uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, 4);
      // NaN and infinity become 0 here, so later sums, comparisons and bounds need not expect
      // them.
      return std::isfinite(f) ? f : 0.0;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0 : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = int8_t(p[0]);
      // Signed types have one more step below zero than above: -128 / 127 is about -1.008, and the
      // clamp brings it back to -1. The 16-bit case below does the same.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: return 0;
  }
}

// The bytes a buffer view covers, or none when the view or its buffer is not in the file or
// the range runs past the buffer's end.
bool viewBytes(const tg::Model& m, int view, const uint8_t*& bytes, size_t& size) {
  if (view < 0 || size_t(view) >= m.bufferViews.size()) return false;
  const tg::BufferView& bv = m.bufferViews[size_t(view)];
  if (bv.buffer < 0 || size_t(bv.buffer) >= m.buffers.size()) return false;
  const std::vector<uint8_t>& data = m.buffers[size_t(bv.buffer)].data;
  // The length is compared with what is left after the offset, since offset + length could wrap
  // round. For a buffer of 100 bytes and an offset of 90, a length of 20 fails against the 10 that
  // remain.
  if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset) return false;
  bytes = data.data() + bv.byteOffset;
  size = bv.byteLength;
  return true;
}

// The elements of an accessor, `comps` numbers each (missing ones 0, extra ones dropped).
// False for an accessor that points outside its buffer or has no readable layout.
bool readAccessor(const Ctx& c, int index, int comps, std::vector<double>& out) {
  // Cleared before any check, so a failed read does not leave the previous attribute's numbers in
  // an array the caller reuses.
  out.clear();
  if (index < 0 || size_t(index) >= c.m.accessors.size()) return false;
  const tg::Accessor& a = c.m.accessors[size_t(index)];
  const int n = componentCount(a.type);
  const int cb = componentBytes(a.componentType);
  // The count is limited before it is multiplied or used to size the output.
  if (n == 0 || cb == 0 || a.count > kMaxElements) return false;
  if (a.sparse.isSparse) c.warnOnce("sparse accessors are read as dense");
  out.assign(size_t(a.count) * size_t(comps), 0.0);
  if (a.count == 0) return true;
  if (a.bufferView < 0) return true;  // all zeros, as the format says
  const uint8_t* view = nullptr;
  size_t viewSize = 0;
  if (!viewBytes(c.m, a.bufferView, view, viewSize)) return false;
  const tg::BufferView& bv = c.m.bufferViews[size_t(a.bufferView)];
  // Every figure comes from the file: compare before adding or multiplying, so nothing wraps.
  const uint64_t element = uint64_t(n) * uint64_t(cb);
  // A stride of 0 means the elements are packed without gaps, so the element's own size is the
  // step.
  const uint64_t stride = bv.byteStride ? uint64_t(bv.byteStride) : element;
  // A stride below the element size would make elements overlap, and 252 is the largest the format
  // allows.
  if (stride < element || stride > 252 || a.byteOffset > viewSize) return false;
  const uint64_t room = viewSize - a.byteOffset;
  // The last element needs its own bytes but no gap after it. With 12-byte elements, a stride of
  // 16 and 44 bytes of room, (44 - 12) / 16 = 2 steps fit, so three elements are accepted: the
  // third runs from 32 to 44.
  if (element > room || (uint64_t(a.count) - 1) > (room - element) / stride) return false;
  for (size_t i = 0; i < a.count; ++i) {
    const uint8_t* e = view + a.byteOffset + stride * i;
    // Copies the numbers that both sides have. A three-part colour read with comps = 4 keeps the 0
    // from the assign above as its fourth number, which readPrimitive has to allow for.
    for (int k = 0; k < std::min(n, comps); ++k)
      out[i * size_t(comps) + size_t(k)] = readComponent(e + k * cb, a.componentType, a.normalized);
  }
  return true;
}

// The way back from toValue in the writer, again by recursion. Binary values have no JSON form and
// become null.
nlohmann::json toJson(const tg::Value& v) {
  switch (v.Type()) {
    case tg::NULL_TYPE: return nullptr;
    case tg::BOOL_TYPE: return v.Get<bool>();
    case tg::INT_TYPE: return v.Get<int>();
    case tg::REAL_TYPE: return v.Get<double>();
    case tg::STRING_TYPE: return v.Get<std::string>();
    case tg::BINARY_TYPE: return nullptr;
    case tg::ARRAY_TYPE: {
      nlohmann::json a = nlohmann::json::array();
      for (size_t i = 0; i < v.ArrayLen(); ++i) a.push_back(toJson(v.Get(int(i))));
      return a;
    }
    case tg::OBJECT_TYPE: {
      nlohmann::json o = nlohmann::json::object();
      for (const auto& key : v.Keys()) o[key] = toJson(v.Get(key));
      return o;
    }
  }
  return nullptr;
}

// Extras are kept as JSON text, with an empty string for none, which is what the writer tests for.
// dump throws on text that is not valid UTF-8, and loadFromMemory catches that as a malformed
// model.
std::string extrasText(const tg::Value& extras) {
  if (extras.Type() == tg::NULL_TYPE) return {};
  return toJson(extras).dump();
}

// Adds one entry per picture of the file, even for one that can not be read, because textures name
// pictures by their position.
void readImages(const Ctx& c, ModelAsset& out) {
  for (const tg::Image& img : c.m.images) {
    ImageData d;
    d.name = img.name;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (img.bufferView >= 0) {
      // Left to us by the loader callback, so the view's range is checked before it is read.
      // Kept as the file has it: decoded where it is drawn (see ImageData).
      if (viewBytes(c.m, img.bufferView, bytes, size) && imageSize(bytes, size, d.width, d.height)) {
        // The bytes are copied because the buffer they lie in belongs to the tinygltf model, which
        // is gone when loading ends.
        d.encoded = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
      } else {
        c.warnOnce("a picture did not decode; its material draws untextured");
        // imageSize can fill in width and height before it turns a picture down, so the entry is
        // started afresh and keeps its name alone.
        d = ImageData{};
        d.name = img.name;
      }
    } else if (img.width > 0 && img.height > 0 &&
               img.image.size() == size_t(img.width) * size_t(img.height) * 4) {
      // Our loader callback left the decoded pixels of an embedded (data URI) picture here.
      d.width = img.width;
      d.height = img.height;
      d.rgba = img.image;
    } else {
      c.warnOnce("a picture did not decode; its material draws untextured");
    }
    out.images.push_back(std::move(d));
  }
}

// Takes the first two numbers of an array. One bad element gives up both: [0.5, "x"] returns the
// fallback, not a mixture. A key that is missing altogether lands in the first test.
vec2 readVec2(const tg::Value& v, vec2 fallback) {
  if (!v.IsArray() || v.ArrayLen() < 2) return fallback;
  vec2 r;
  for (int i = 0; i < 2; ++i) {
    const tg::Value& e = v.Get(i);
    if (!e.IsNumber()) return fallback;
    r[i] = float(e.GetNumberAsDouble());
  }
  return r;
}

// Runs after readImages, since a texture is accepted only if its picture is in out.images.
void readMaterials(const Ctx& c, ModelAsset& out) {
  for (const tg::Material& mat : c.m.materials) {
    MaterialData d;
    d.name = mat.name;
    const auto& pbr = mat.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      d.baseColor = vec4(float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]),
                         float(pbr.baseColorFactor[2]), float(pbr.baseColorFactor[3]));
    const int tex = pbr.baseColorTexture.index;
    if (tex >= 0 && size_t(tex) < c.m.textures.size()) {
      // The file goes from material to texture to picture, while the asset stores the picture
      // directly: texture 3 with source 1 gives baseColorTexture 1. A broken link on the way
      // leaves the default in place.
      const int source = c.m.textures[size_t(tex)].source;
      if (source >= 0 && size_t(source) < out.images.size()) d.baseColorTexture = source;
    }
    if (auto it = pbr.baseColorTexture.extensions.find("KHR_texture_transform");
        it != pbr.baseColorTexture.extensions.end() && it->second.IsObject()) {
      // Either half of the transform may be missing, and then counts as offset 0 or scale 1. The
      // conversion needs both together, because the new y offset depends on the y scale.
      const vec2 fileOffset = readVec2(it->second.Get("offset"), vec2(0));
      const vec2 fileScale = readVec2(it->second.Get("scale"), vec2(1));
      gltf_space::textureTransform(fileOffset, fileScale, d.textureOffset, d.textureScale);
    }
    d.unlit = mat.extensions.count("KHR_materials_unlit") > 0;
    // Just BLEND mixes with what lies behind; the format's MASK mode is read like an opaque
    // material.
    d.blend = mat.alphaMode == "BLEND";
    d.doubleSided = mat.doubleSided;
    if (mat.emissiveFactor.size() == 3)
      d.emissive = vec3(float(mat.emissiveFactor[0]), float(mat.emissiveFactor[1]), float(mat.emissiveFactor[2]));
    out.materials.push_back(std::move(d));
  }
}

// Reads one triangle list into `d`. Positions and any indices must be readable, or it returns
// false and the caller throws away the partly filled result. The other attributes are optional:
// each must have as many entries as there are positions, or it is left out with a warning.
bool readPrimitive(const Ctx& c, const tg::Primitive& p, Primitive& d, size_t materialCount) {
  // A mode of -1 is one tinygltf has not set, and triangles are the format's default.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
    c.warnOnce("only triangle lists are drawn; other primitives are skipped");
    return false;
  }
  // Gives -1 for an attribute the primitive does not have. readAccessor refuses that index, so
  // missing positions and unreadable ones take the same path.
  auto attr = [&](const char* key) {
    auto it = p.attributes.find(key);
    return it == p.attributes.end() ? -1 : it->second;
  };
  // Reused for one attribute after another. The vertex count n is therefore taken from it right
  // after the positions, before the next read replaces them.
  std::vector<double> v;
  if (!readAccessor(c, attr("POSITION"), 3, v)) {
    c.warnOnce("a primitive without readable positions is skipped");
    return false;
  }
  const size_t n = v.size() / 3;
  d.positions.resize(n);
  for (size_t i = 0; i < n; ++i) d.positions[i] = gltf_space::point(vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]));

  if (int a = attr("NORMAL"); a >= 0) {
    if (readAccessor(c, a, 3, v) && v.size() / 3 == n) {
      d.normals.resize(n);
      for (size_t i = 0; i < n; ++i)
        d.normals[i] = gltf_space::point(vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]));
    } else {
      c.warnOnce("unreadable normals are made again from the faces");
    }
  }
  if (int a = attr("TEXCOORD_0"); a >= 0) {
    if (readAccessor(c, a, 2, v) && v.size() / 2 == n) {
      d.uvs.resize(n);
      for (size_t i = 0; i < n; ++i) d.uvs[i] = gltf_space::uv(vec2(v[i * 2], v[i * 2 + 1]));
    } else {
      c.warnOnce("unreadable texture coordinates are dropped");
    }
  }
  if (int a = attr("COLOR_0"); a >= 0) {
    // A colour without alpha would come out of readAccessor with alpha 0 and be invisible when
    // blended, so it is set to 1 below. The index needs its own range check because this looks at
    // the accessor before readAccessor has tested it.
    const bool rgb = size_t(a) < c.m.accessors.size() && c.m.accessors[size_t(a)].type == TINYGLTF_TYPE_VEC3;
    if (readAccessor(c, a, 4, v) && v.size() / 4 == n) {
      d.colors.resize(n);
      for (size_t i = 0; i < n; ++i)
        d.colors[i] = vec4(v[i * 4], v[i * 4 + 1], v[i * 4 + 2], rgb ? 1.0 : v[i * 4 + 3]);
    } else {
      c.warnOnce("unreadable vertex colours are dropped");
    }
  }

  // Entered when either attribute is present, so that one without its partner is reported and not
  // silently ignored.
  if (int j = attr("JOINTS_0"), w = attr("WEIGHTS_0"); j >= 0 || w >= 0) {
    std::vector<double> jv;
    if (j >= 0 && w >= 0 && readAccessor(c, j, 4, jv) && readAccessor(c, w, 4, v) && jv.size() / 4 == n &&
        v.size() / 4 == n) {
      d.joints.resize(n);
      d.weights.resize(n);
      for (size_t i = 0; i < n; ++i) {
        vec4 weight(0);
        for (int k = 0; k < 4; ++k) {
          const double joint = jv[i * 4 + size_t(k)];
          // The range is tested on the double, as converting a number that does not fit into 16
          // bits is undefined. One outside it becomes joint 0.
          d.joints[i][k] = uint16_t(joint >= 0 && joint < 65536 ? joint : 0);
          // A negative weight counts as 0, so it can not cancel out others in the sum below.
          weight[k] = float(std::max(0.0, v[i * 4 + size_t(k)]));
        }
        // Exporters round: the weights are made to sum to 1 again (all on the first joint when none is given).
        const float sum = weight.x + weight.y + weight.z + weight.w;
        // Weights 0.3 and 0.2 add up to 0.5 and become 0.6 and 0.4. The small threshold keeps a
        // sum of nearly nothing from being divided by.
        d.weights[i] = sum > 1e-6f ? weight / sum : vec4(1, 0, 0, 0);
      }
    } else {
      c.warnOnce("unreadable joints or weights: the mesh is drawn rigid");
    }
  }

  if (p.indices >= 0) {
    if (!readAccessor(c, p.indices, 1, v)) {
      c.warnOnce("a primitive with unreadable indices is skipped");
      return false;
    }
    d.indices.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      // The comparison comes before the cast to 32 bits. One bad index rejects the primitive, so
      // code that uses the asset can rely on indices lying within the positions.
      if (v[i] < 0 || v[i] >= double(n)) {
        c.warnOnce("a primitive with an index past its vertices is skipped");
        return false;
      }
      d.indices[i] = uint32_t(v[i]);
    }
  } else {
    // Without an index list the vertices form triangles in the order they are stored, so they are
    // simply numbered 0, 1, 2 and so on.
    d.indices.resize(n);
    for (size_t i = 0; i < n; ++i) d.indices[i] = uint32_t(i);
  }
  // Drops what does not make a whole triangle: 7 / 3 * 3 is 6.
  d.indices.resize(d.indices.size() / 3 * 3);
  // The positions were mirrored in x, which reverses the way the corners turn, so the order is
  // reversed to match.
  gltf_space::flipWinding(d.indices);
  d.material = p.material >= 0 && size_t(p.material) < materialCount ? p.material : -1;
  return true;
}

// A mesh stays in the list even if its primitives were skipped one and all, because nodes refer to
// meshes by position. Materials must have been read by now, as their count decides which material
// numbers hold.
void readMeshes(const Ctx& c, ModelAsset& out) {
  for (const tg::Mesh& mesh : c.m.meshes) {
    MeshData d;
    d.name = mesh.name;
    for (const tg::Primitive& p : mesh.primitives) {
      Primitive prim;
      if (readPrimitive(c, p, prim, out.materials.size())) d.primitives.push_back(std::move(prim));
    }
    out.meshes.push_back(std::move(d));
  }
}

// Copies the nodes in file order and checks that they form trees. False means they do not, and the
// whole model is refused, since code that walks the children could otherwise loop for ever or
// visit a node twice.
bool readNodes(const Ctx& c, ModelAsset& out) {
  const size_t count = c.m.nodes.size();
  // The parent of each node, -1 for none. It is filled while children are read, and later serves
  // the loop check and the choice of roots.
  std::vector<int> parent(count, -1);
  for (size_t i = 0; i < count; ++i) {
    const tg::Node& node = c.m.nodes[i];
    NodeData d;
    d.name = node.name;
    // A node gives either a matrix or separate parts; where there is a matrix, the parts are
    // ignored.
    if (node.matrix.size() == 16) {
      mat4 file;
      for (int k = 0; k < 16; ++k) file[k / 4][k % 4] = float(node.matrix[size_t(k)]);
      // The matrix is mirrored first and split afterwards, so the parts come out in the game's
      // space and need no further conversion. If the split fails they keep their identity values.
      if (!gltf_space::decompose(gltf_space::matrix(file), d.translation, d.rotation, d.scale))
        c.warnOnce("a node matrix that does not decompose is read as identity");
    } else {
      if (node.translation.size() == 3)
        d.translation = gltf_space::point(vec3(node.translation[0], node.translation[1], node.translation[2]));
      // The file stores x, y, z, w and the constructor wants w first. The length is brought back
      // to 1 because a rotation in a file may be rounded.
      if (node.rotation.size() == 4)
        d.rotation = gltf_space::rotation(glm::normalize(
            quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]))));
      if (node.scale.size() == 3) d.scale = vec3(node.scale[0], node.scale[1], node.scale[2]);
    }
    d.mesh = node.mesh >= 0 && size_t(node.mesh) < out.meshes.size() ? node.mesh : -1;
    // This is still the skin's number in the file. Skins are read after the nodes, and readSkins
    // then replaces it with the number in the asset.
    d.skin = node.skin >= 0 && size_t(node.skin) < c.m.skins.size() && d.mesh >= 0 ? node.skin : -1;
    for (int child : node.children) {
      // A hierarchy must be a forest: one parent each, no loops (checked below).
      if (child < 0 || size_t(child) >= count || parent[size_t(child)] != -1 || size_t(child) == i) return false;
      parent[size_t(child)] = int(i);
      d.children.push_back(child);
    }
    d.extras = extrasText(node.extras);
    out.nodes.push_back(std::move(d));
  }
  // Walking up from every node must end at a root within `count` steps.
  for (size_t i = 0; i < count; ++i) {
    int at = int(i);
    // With one parent per node the walk upwards is a single chain. Nodes 0 and 1 that are each
    // other's parent would send it round without end, so more steps than there are nodes prove a
    // loop.
    for (size_t steps = 0; at != -1; ++steps) {
      if (steps > count) return false;
      at = parent[size_t(at)];
    }
  }
  // A file that names no default scene gets its first one. If there is no such scene at all, the
  // nodes without a parent become the roots.
  const int sceneIndex = c.m.defaultScene >= 0 ? c.m.defaultScene : 0;
  if (size_t(sceneIndex) < c.m.scenes.size()) {
    // Skips a root that is out of range, listed twice, or already the child of another node; the
    // last two would be reached more than once from the roots.
    for (int root : c.m.scenes[size_t(sceneIndex)].nodes)
      if (root >= 0 && size_t(root) < count && parent[size_t(root)] == -1 &&
          std::find(out.roots.begin(), out.roots.end(), root) == out.roots.end())
        out.roots.push_back(root);
  } else {
    for (size_t i = 0; i < count; ++i)
      if (parent[i] == -1) out.roots.push_back(int(i));
  }
  return true;
}

// After the nodes: a skin names them. A skin with a joint that is not a node, or whose inverse
// bind matrices do not read, drops out, and the meshes that used it draw rigid at their node.
void readSkins(const Ctx& c, ModelAsset& out) {
  // Maps a skin's number in the file to its number in the asset, with -1 for a dropped one. If the
  // second of three skins is dropped, it holds 0, -1, 1.
  std::vector<int> usable(c.m.skins.size(), -1);
  for (size_t i = 0; i < c.m.skins.size(); ++i) {
    const tg::Skin& skin = c.m.skins[i];
    SkinData d;
    d.name = skin.name;
    bool ok = !skin.joints.empty();
    for (int j : skin.joints) {
      if (j < 0 || size_t(j) >= out.nodes.size()) ok = false;
      d.joints.push_back(j);
    }
    // A skin without matrices in the file means identity for each joint, so that is what they
    // start as.
    d.inverseBind.assign(d.joints.size(), mat4(1));
    if (ok && skin.inverseBindMatrices >= 0) {
      std::vector<double> v;
      // More matrices than joints is accepted and the surplus ignored; fewer would leave joints
      // without one, and the skin is dropped.
      ok = readAccessor(c, skin.inverseBindMatrices, 16, v) && v.size() >= d.joints.size() * 16;
      for (size_t j = 0; ok && j < d.joints.size(); ++j) {
        mat4 file;
        for (int k = 0; k < 16; ++k) file[k / 4][k % 4] = float(v[j * 16 + size_t(k)]);
        d.inverseBind[j] = gltf_space::matrix(file);
      }
    }
    if (!ok) {
      c.warnOnce("an unreadable skin is dropped; its meshes draw rigid");
      continue;
    }
    usable[i] = int(out.skins.size());
    out.skins.push_back(std::move(d));
  }
  // Nodes still hold file numbers up to here. readNodes has checked them against the same skin
  // list, so the lookup stays in range, and a dropped skin turns into -1.
  for (NodeData& n : out.nodes)
    if (n.skin >= 0) n.skin = usable[size_t(n.skin)];
}

WrapMode wrapFromText(const std::string& s, const Ctx& c) {
  if (s == "loop") return WrapMode::Loop;
  if (s == "clamp") return WrapMode::Clamp;
  if (s != "once") c.warnOnce("an unknown clip wrap mode is read as once");
  return WrapMode::Once;
}

// Picks up what the writer stored beside an animation: wrap mode, length and events. Files from
// other tools may have none of it, and the clip then keeps what it has.
void readClipExtras(const Ctx& c, const tg::Value& extras, ClipData& clip) {
  if (!extras.IsObject()) return;
  if (const tg::Value& w = extras.Get("wrap"); w.IsString()) clip.wrap = wrapFromText(w.Get<std::string>(), c);
  // The stored length can extend a clip but not cut off its keys: with the last key at 1.5, a
  // length of 2 gives 2 and a length of 1 leaves 1.5. The tracks must therefore have been read
  // before.
  if (const tg::Value& l = extras.Get("length"); l.IsNumber() && std::isfinite(l.GetNumberAsDouble()))
    clip.length = std::max(clip.length, float(l.GetNumberAsDouble()));
  const tg::Value& events = extras.Get("events");
  if (!events.IsArray()) return;
  for (size_t i = 0; i < events.ArrayLen(); ++i) {
    const tg::Value& e = events.Get(int(i));
    if (!e.IsObject() || !e.Get("time").IsNumber() || !e.Get("name").IsString()) {
      c.warnOnce("a clip event without a time and a name is skipped");
      continue;
    }
    ClipEventData ev;
    ev.time = float(e.Get("time").GetNumberAsDouble());
    ev.name = e.Get("name").Get<std::string>();
    if (const tg::Value& n = e.Get("int"); n.IsNumber()) ev.intParameter = int(n.GetNumberAsDouble());
    // A number too large for a float turns infinite in the cast above. Such an event is left out,
    // as it could not be placed in time.
    if (!std::isfinite(ev.time)) continue;
    clip.events.push_back(std::move(ev));
  }
  // The stable sort keeps events at the same time in the order the file lists them.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEventData& a, const ClipEventData& b) { return a.time < b.time; });
}

// Turns one channel and its sampler into a track of linear keys. False means the channel is to be
// skipped, and `t` may by then be partly filled.
bool readTrack(const Ctx& c, const tg::Animation& anim, const tg::AnimationChannel& ch, size_t nodeCount,
               Track& t) {
  if (ch.target_node < 0 || size_t(ch.target_node) >= nodeCount) return false;
  if (ch.sampler < 0 || size_t(ch.sampler) >= anim.samplers.size()) return false;
  int comps;
  if (ch.target_path == "translation") t.path = Track::Path::Translation, comps = 3;
  else if (ch.target_path == "rotation") t.path = Track::Path::Rotation, comps = 4;
  else if (ch.target_path == "scale") t.path = Track::Path::Scale, comps = 3;
  else {
    c.warnOnce("morph weights are not animated");
    return false;
  }
  t.node = ch.target_node;
  const tg::AnimationSampler& s = anim.samplers[size_t(ch.sampler)];
  std::vector<double> times, values;
  if (!readAccessor(c, s.input, 1, times) || !readAccessor(c, s.output, comps, values)) return false;
  const bool cubic = s.interpolation == "CUBICSPLINE";
  const bool step = s.interpolation == "STEP";
  if (cubic) c.warnOnce("cubic spline keys are played as linear");
  const size_t perKey = cubic ? 3 : 1;  // in-tangent, value, out-tangent
  // Five cubic rotation keys need 5 x 3 x 4 = 60 numbers. The exact match is what keeps the
  // lookups in `value` within the array.
  if (times.empty() || values.size() != times.size() * perKey * size_t(comps)) return false;
  // Gives one key's value in the game's space. For cubic keys it steps over the in-tangent: key 2
  // of a translation starts at (2 x 3 + 1) x 3 = 21. Rotations fill the four parts as x, y, z, w;
  // the others leave the last at 0.
  auto value = [&](size_t key) {
    const double* v = &values[(key * perKey + (cubic ? 1 : 0)) * size_t(comps)];
    if (t.path == Track::Path::Rotation) {
      const quat q = gltf_space::rotation(
          glm::normalize(quat(float(v[3]), float(v[0]), float(v[1]), float(v[2]))));
      return vec4(q.x, q.y, q.z, q.w);
    }
    const vec3 p(v[0], v[1], v[2]);
    return vec4(t.path == Track::Path::Translation ? gltf_space::point(p) : p, 0.0f);
  };
  for (size_t k = 0; k < times.size(); ++k) {
    float time = float(times[k]);
    // Equal times are let through; a step backwards rejects the track.
    if (!t.times.empty() && time < t.times.back()) return false;  // keys out of order
    // Steps are expressed with linear keys by repeating the old value at the new key's time. Keys
    // A at 0 and B at 1 become A at 0, A at 1, B at 1, so the value holds and then jumps.
    if (step && k > 0) {
      t.times.push_back(time);
      t.values.push_back(t.values.back());
    }
    t.times.push_back(time);
    t.values.push_back(value(k));
  }
  return true;
}

// Reads the clips after the nodes, whose count limits which nodes a channel may move. A clip whose
// channels were skipped is still added, so clips keep their numbering.
void readClips(const Ctx& c, ModelAsset& out) {
  for (size_t i = 0; i < c.m.animations.size(); ++i) {
    const tg::Animation& anim = c.m.animations[i];
    ClipData clip;
    clip.name = anim.name.empty() ? "animation" + std::to_string(i) : anim.name;
    for (const tg::AnimationChannel& ch : anim.channels) {
      Track t;
      if (readTrack(c, anim, ch, out.nodes.size(), t)) {
        // A track that was read has at least one key, so back() is valid here.
        clip.length = std::max(clip.length, t.times.back());
        clip.tracks.push_back(std::move(t));
      } else {
        c.warnOnce("an unreadable animation channel is skipped");
      }
    }
    if (anim.extras.IsObject() && anim.extras.Get("placeholder").IsBool() &&
        anim.extras.Get("placeholder").Get<bool>()) {
      clip.tracks.clear();  // writeGlb's stand-in channel for a clip that moves nothing
      // This has to come before readClipExtras, which then sets the length the clip was saved
      // with.
      clip.length = 0;
    }
    readClipExtras(c, anim.extras, clip);
    out.clips.push_back(std::move(clip));
  }
}

// Decodes into tinygltf's image so the model keeps what it read; a picture that does not
// decode is left empty rather than failing the whole model. A picture in a buffer view is left
// for readImages: tinygltf hands its bytes over without checking the view against its buffer.
bool loadImage(tg::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
               int size, void*) {
  ImageData d;
  if (image->bufferView >= 0) return true;
  if (size > 0 && decodeImage(bytes, size_t(size), d)) {
    // decodeImage delivers four channels of 8 bits whatever the picture had, and the fields say
    // so. readImages later takes the pixels if their size is width x height x 4.
    image->width = d.width;
    image->height = d.height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(d.rgba);
  } else {
    image->width = image->height = 0;
    image->image.clear();
  }
  return true;
}

// A glb starts with a 12-byte header (magic, version, total length) followed by the 8-byte header
// of its first chunk, hence the minimum of 20. The stated length may be shorter than the data but
// not longer, which catches a file that was cut off.
bool looksLikeGlb(const uint8_t* bytes, size_t size) {
  if (size < 20 || std::memcmp(bytes, "glTF", 4) != 0) return false;
  uint32_t version, length;
  std::memcpy(&version, bytes + 4, 4);
  std::memcpy(&length, bytes + 8, 4);
  return version == 2 && length <= size && length >= 20;
}

// The JSON of a model: a glb's first chunk (its length checked against the file), or the text.
std::string_view jsonPart(const uint8_t* bytes, size_t size, bool binary) {
  if (!binary) return {reinterpret_cast<const char*>(bytes), size};
  // For a glb this relies on looksLikeGlb having passed: with fewer than 20 bytes, size - 20 would
  // wrap. The chunk's length is at byte 12 and its text starts at byte 20, so a 100-byte file
  // claiming 500 yields the 80 bytes that are there.
  uint32_t length;
  std::memcpy(&length, bytes + 12, 4);
  return {reinterpret_cast<const char*>(bytes) + 20, std::min<size_t>(length, size - 20)};
}

}  // namespace

// Returns the finished asset, or null with a logged reason. The cheap checks come first, in an
// order that counts: the header check must pass before jsonPart reads the chunk length, and the
// nesting check must pass before tinygltf sees the text.
std::shared_ptr<ModelAsset> ModelAsset::loadFromMemory(const uint8_t* bytes, size_t size, const std::string& name,
                                                       bool binary, const std::string& baseDir) {
  if (!bytes || size == 0) {
    log::warn("model %s is empty", name.c_str());
    return nullptr;
  }
  if (size > 0xffffffffu) {  // tinygltf counts in 32 bits
    log::warn("model %s is too large", name.c_str());
    return nullptr;
  }
  if (binary && !looksLikeGlb(bytes, size)) {
    log::warn("model %s is not a whole glb file", name.c_str());
    return nullptr;
  }
  if (!jsonDepthWithin(jsonPart(bytes, size, binary))) {
    // tinygltf reads extras by recursion: a deep enough file would run it out of stack.
    log::warn("model %s nests deeper than any model does", name.c_str());
    return nullptr;
  }
  tg::Model m;
  std::string err, warn;
  bool ok = false;
  // An exception from the parser is treated like an ordinary load error, so it does not reach the
  // caller.
  try {
    tg::TinyGLTF loader;
    loader.SetImageLoader(loadImage, nullptr);
    if (binary)
      ok = loader.LoadBinaryFromMemory(&m, &err, &warn, bytes, unsigned(size), baseDir);
    else
      ok = loader.LoadASCIIFromString(&m, &err, &warn, reinterpret_cast<const char*>(bytes), unsigned(size),
                                      baseDir);
  } catch (const std::exception& e) {
    err = e.what();
    ok = false;
  }
  if (!ok) {
    // The first line says enough; tinygltf can list a line per broken part.
    log::warn("model %s does not load: %s", name.c_str(), err.substr(0, err.find('\n')).c_str());
    return nullptr;
  }
  auto out = std::make_shared<ModelAsset>();
  out->name = name;
  const Ctx c{m, name};
  try {
    // The order is fixed by what each step checks against: materials need the pictures, meshes the
    // materials, nodes the meshes, skins and clips the nodes. readSkins also rewrites the skin
    // numbers that readNodes stored.
    readImages(c, *out);
    readMaterials(c, *out);
    readMeshes(c, *out);
    if (!readNodes(c, *out)) {
      log::warn("model %s has a node hierarchy that is not a tree", name.c_str());
      return nullptr;
    }
    readSkins(c, *out);
    readClips(c, *out);
  } catch (const std::exception& e) {  // a tinygltf Value read as the wrong type
    log::warn("model %s is malformed: %s", name.c_str(), e.what());
    return nullptr;
  }
  return out;
}

// Reads the whole file and passes it on. The model is named after the file without its extension,
// so "models/tree.glb" becomes "tree", and the file's directory is where tinygltf looks for files
// that a .gltf refers to.
std::shared_ptr<ModelAsset> ModelAsset::load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warn("model %s can not be opened", file.c_str());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Anything not ending in .gltf is taken as binary, and then has to pass the glb header check.
  const bool binary = file.extension() != ".gltf";
  return loadFromMemory(bytes.data(), bytes.size(), file.stem().string(), binary, file.parent_path().string());
}

// Searches from the front, so among nodes of the same name the first is returned; -1 when there is
// none.
int ModelAsset::findNode(std::string_view n) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == n) return int(i);
  return -1;
}

// Also returns the first match, or null. The pointer goes into the clips vector and is good until
// that vector changes or the asset is destroyed.
const ClipData* ModelAsset::findClip(std::string_view n) const {
  for (const ClipData& c : clips)
    if (c.name == n) return &c;
  return nullptr;
}

}  // namespace crease
