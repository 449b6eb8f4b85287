// writeGlb: a ModelAsset back into a standard .glb, in glTF's own space.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>
#include "platform/gltf/TinyGltf.h"

#include "platform/Log.h"
#include "platform/gltf/GltfSpace.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/gltf/ModelAsset.h"

namespace crease {
namespace tg = tinygltf;

namespace {

// Rebuilds parsed JSON as tinygltf's own value type, going down through arrays and objects by
// recursion, so that it can be attached to the model as extras. Null has no case of its own and
// comes out as an empty Value.
tg::Value toValue(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean: return tg::Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: {
      const auto v = j.get<int64_t>();
      // tinygltf holds integers as int, so a whole number outside 32 bits goes on as a double:
      // 70000 stays an integer, 3000000000 becomes 3000000000.0.
      if (v >= INT32_MIN && v <= INT32_MAX) return tg::Value(int(v));
      return tg::Value(double(v));
    }
    case nlohmann::json::value_t::number_float: return tg::Value(j.get<double>());
    case nlohmann::json::value_t::string: return tg::Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      tg::Value::Array a;
      for (const auto& e : j) a.push_back(toValue(e));
      return tg::Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      tg::Value::Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = toValue(it.value());
      return tg::Value(std::move(o));
    }
    default: return tg::Value();
  }
}

// Packs vertices, indices, keys and pictures into one binary buffer. The methods append bytes as a
// buffer view, describe them with an accessor where one is needed, and return the index the caller
// stores in its glTF object. Nothing is moved or removed while building, so an index handed out
// earlier stays valid.
class Builder {
 public:
  // Buffer 0 must exist before the first call of view, which writes into it without checking. The
  // model is held by reference and has to outlive the builder.
  explicit Builder(tg::Model& m) : m_(m) { m_.buffers.emplace_back(); }

  // Appends the bytes and returns the index of the new view. Padding is added before the offset is
  // taken: with 6 bytes in the buffer, two zeros follow and the view starts at 8. The padding
  // belongs to no view's length. Data that is neither vertices nor indices, such as pictures and
  // animation keys, comes with a target of 0.
  int view(const void* data, size_t bytes, int target) {
    auto& buf = m_.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);  // accessors want 4-byte alignment
    tg::BufferView v;
    v.buffer = 0;
    v.byteOffset = buf.size();
    v.byteLength = bytes;
    v.target = target;
    const auto* p = static_cast<const uint8_t*>(data);
    buf.insert(buf.end(), p, p + bytes);
    m_.bufferViews.push_back(v);
    return int(m_.bufferViews.size() - 1);
  }

  // Floats, `comps` per element; min and max are written where the format asks for them.
  // The same numbers again (a left-hander's twin of a mesh: only its winding differs) share
  // the first accessor.
  int floats(const std::vector<float>& data, int comps, int type, bool bounds, int target) {
    // The key holds the raw bytes themselves, not a hash, so two different arrays can not be taken
    // for one. Type and target are part of it because the same bytes read as another shape, or
    // bound for another use, need an accessor of their own.
    const std::string key = std::to_string(type) + ":" + std::to_string(target) + ":" +
                            std::string(reinterpret_cast<const char*>(data.data()), data.size() * sizeof(float));
    if (auto it = shared_.find(key); it != shared_.end()) return it->second;
    const int index = newFloats(data, comps, type, bounds, target);
    shared_.emplace(key, index);
    return index;
  }

  // Writes the numbers without looking for an earlier copy; floats calls it once it has found
  // none. The length of `data` should be a multiple of `comps`: 12 floats at 3 per element give a
  // count of 4.
  int newFloats(const std::vector<float>& data, int comps, int type, bool bounds, int target) {
    tg::Accessor a;
    a.bufferView = view(data.data(), data.size() * sizeof(float), target);
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.count = data.size() / size_t(comps);
    a.type = type;
    // The bounds start at plus and minus infinity and close in on the data, one pair per
    // component. Without an element they would stay infinite, which JSON can not express, so an
    // empty accessor gets none.
    if (bounds && a.count > 0) {
      a.minValues.assign(size_t(comps), INFINITY);
      a.maxValues.assign(size_t(comps), -INFINITY);
      for (size_t i = 0; i < a.count; ++i)
        for (int k = 0; k < comps; ++k) {
          const double v = data[i * size_t(comps) + size_t(k)];
          a.minValues[size_t(k)] = std::min(a.minValues[size_t(k)], v);
          a.maxValues[size_t(k)] = std::max(a.maxValues[size_t(k)], v);
        }
    }
    m_.accessors.push_back(std::move(a));
    return int(m_.accessors.size() - 1);
  }

  // The 16-bit counterpart of floats, used for joint numbers. The "u16:" prefix keeps its keys
  // apart from those of floats, which begin with the type number, so both can live in one map.
  int shorts(const std::vector<uint16_t>& data, int comps, int type, int target) {
    const std::string key = "u16:" + std::to_string(type) + ":" +
                            std::string(reinterpret_cast<const char*>(data.data()), data.size() * sizeof(uint16_t));
    if (auto it = shared_.find(key); it != shared_.end()) return it->second;
    // The accessor is pushed further down, so the present size is the index it will get. This
    // holds because view adds buffer views and no accessors in between.
    shared_.emplace(key, int(m_.accessors.size()));
    tg::Accessor a;
    a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    a.bufferView = view(data.data(), data.size() * sizeof(uint16_t), target);
    a.count = data.size() / size_t(comps);
    a.type = type;
    m_.accessors.push_back(std::move(a));
    return int(m_.accessors.size() - 1);
  }

  // Index lists are written without a lookup in shared_: the winding is what differs between
  // mirrored twins, so there is little to share. They are 32 bits wide whatever the vertex count.
  int indices(const std::vector<uint32_t>& idx) {
    tg::Accessor a;
    a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    a.bufferView = view(idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    a.count = idx.size();
    a.type = TINYGLTF_TYPE_SCALAR;
    m_.accessors.push_back(std::move(a));
    return int(m_.accessors.size() - 1);
  }

 private:
  tg::Model& m_;
  // From the type and bytes of an array to the accessor that already holds it. The keys are full
  // copies of the data and stay in memory until the builder is gone.
  std::map<std::string, int> shared_;
};

// Called once per material that uses an extension, while the format wants unique names in the
// list, hence the search first.
void addExtension(tg::Model& m, const char* name) {
  if (std::find(m.extensionsUsed.begin(), m.extensionsUsed.end(), name) == m.extensionsUsed.end())
    m.extensionsUsed.push_back(name);
}

// These words are what wrapFromText in the loader compares against; a change here has to be made
// there too, or a clip comes back as "once".
const char* wrapText(WrapMode w) {
  switch (w) {
    case WrapMode::Loop: return "loop";
    case WrapMode::Clamp: return "clamp";
    case WrapMode::Once: break;
  }
  return "once";
}

// Fills `m` list by list in the asset's own order, one entry for one entry, so mesh, material,
// node and skin numbers carry over without a remapping table. A vertex index, child or joint out
// of range returns false, as does a picture that fails to encode, and `m` is then half built.
// Lesser references, such as a material or a texture out of range, are dropped and the rest is
// written.
bool buildModel(const ModelAsset& in, tg::Model& m) {
  Builder b(m);
  m.asset.version = "2.0";
  m.asset.generator = "crease";

  for (const ImageData& img : in.images) {
    tg::Image out;
    out.name = img.name;
    out.mimeType = "image/png";
    std::vector<uint8_t> png;
    // Decoded pixels win over encoded bytes when both are there. The size must match exactly,
    // since encodePng reads width x height x 4 bytes from the pointer without knowing how many
    // there are: a 2 x 2 picture needs 16.
    if (img.width > 0 && img.height > 0 && img.rgba.size() == size_t(img.width) * size_t(img.height) * 4) {
      png = encodePng(img.width, img.height, img.rgba.data());
      if (png.empty()) return false;
    } else if (img.rgba.empty() && img.encoded && !img.encoded->empty()) {
      png = *img.encoded;  // a loaded picture, still as its file had it
      // A PNG has 'P' as its second byte, which is enough to tell it from the JPEG this otherwise
      // declares.
      if (png.size() < 8 || png[1] != 'P') out.mimeType = "image/jpeg";
    } else {
      // An empty picture stays an entry, so material indices keep pointing at the right ones.
      static const uint8_t kWhite[4] = {255, 255, 255, 255};
      png = encodePng(1, 1, kWhite);
    }
    out.bufferView = b.view(png.data(), png.size(), 0);
    m.images.push_back(std::move(out));
    tg::Texture tex;
    tex.source = int(m.images.size() - 1);
    // The sampler is added after the loop, and all textures share it. Textures and images are
    // pushed in pairs, so texture i shows image i and a material's image number can serve as its
    // texture index below.
    tex.sampler = 0;
    m.textures.push_back(tex);
  }
  if (!in.images.empty()) {
    tg::Sampler s;
    s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    m.samplers.push_back(s);
  }

  for (const MaterialData& mat : in.materials) {
    tg::Material out;
    out.name = mat.name;
    out.pbrMetallicRoughness.baseColorFactor = {mat.baseColor.x, mat.baseColor.y, mat.baseColor.z, mat.baseColor.w};
    out.pbrMetallicRoughness.metallicFactor = 0;  // our materials are plain colour and texture
    out.pbrMetallicRoughness.roughnessFactor = 1;
    // A texture number past the pictures leaves the material with its plain colour instead of
    // failing the write.
    if (mat.baseColorTexture >= 0 && size_t(mat.baseColorTexture) < in.images.size()) {
      out.pbrMetallicRoughness.baseColorTexture.index = mat.baseColorTexture;
      // The identity transform is what a reader assumes anyway, so the extension is left out for
      // it. Otherwise the offset is turned for v running down: offset 0 and scale 0.5 in y become
      // offset 1 - 0 - 0.5 = 0.5 with the same scale.
      if (mat.textureOffset != vec2(0) || mat.textureScale != vec2(1)) {
        vec2 offset, scale;
        gltf_space::textureTransform(mat.textureOffset, mat.textureScale, offset, scale);
        tg::Value::Object t;
        t["offset"] = tg::Value(tg::Value::Array{tg::Value(double(offset.x)), tg::Value(double(offset.y))});
        t["scale"] = tg::Value(tg::Value::Array{tg::Value(double(scale.x)), tg::Value(double(scale.y))});
        out.pbrMetallicRoughness.baseColorTexture.extensions["KHR_texture_transform"] = tg::Value(std::move(t));
        addExtension(m, "KHR_texture_transform");
      }
    }
    if (mat.unlit) {
      out.extensions["KHR_materials_unlit"] = tg::Value(tg::Value::Object{});
      addExtension(m, "KHR_materials_unlit");
    }
    out.alphaMode = mat.blend ? "BLEND" : "OPAQUE";
    out.doubleSided = mat.doubleSided;
    out.emissiveFactor = {mat.emissive.x, mat.emissive.y, mat.emissive.z};
    m.materials.push_back(std::move(out));
  }

  // One scratch array for meshes, skins and clips. Each use clears it first, and the builder
  // copies the numbers into its buffer, so it can be refilled straight after a call.
  std::vector<float> f;
  for (const MeshData& mesh : in.meshes) {
    tg::Mesh out;
    out.name = mesh.name;
    for (const Primitive& p : mesh.primitives) {
      const size_t n = p.positions.size();
      // Checked before anything of this primitive is written: an index past the positions would
      // make a reader fetch outside the vertex data.
      for (uint32_t i : p.indices)
        if (i >= n) return false;
      tg::Primitive prim;
      prim.mode = TINYGLTF_MODE_TRIANGLES;
      f.clear();
      for (vec3 v : p.positions) {
        const vec3 g = gltf_space::point(v);
        f.insert(f.end(), {g.x, g.y, g.z});
      }
      prim.attributes["POSITION"] = b.floats(f, 3, TINYGLTF_TYPE_VEC3, true, TINYGLTF_TARGET_ARRAY_BUFFER);
      // Optional attributes are written when they have one entry per vertex; a shorter or longer
      // list is left out. The extra test for n matters because an empty list also "matches" zero
      // vertices.
      if (p.normals.size() == n && n) {
        f.clear();
        for (vec3 v : p.normals) {
          const vec3 g = gltf_space::point(v);
          f.insert(f.end(), {g.x, g.y, g.z});
        }
        prim.attributes["NORMAL"] = b.floats(f, 3, TINYGLTF_TYPE_VEC3, false, TINYGLTF_TARGET_ARRAY_BUFFER);
      }
      if (p.uvs.size() == n && n) {
        f.clear();
        for (vec2 v : p.uvs) {
          const vec2 g = gltf_space::uv(v);
          f.insert(f.end(), {g.x, g.y});
        }
        prim.attributes["TEXCOORD_0"] = b.floats(f, 2, TINYGLTF_TYPE_VEC2, false, TINYGLTF_TARGET_ARRAY_BUFFER);
      }
      // All white is what no colours read as: not written.
      const bool white = std::all_of(p.colors.begin(), p.colors.end(), [](vec4 c) { return c == vec4(1); });
      if (p.colors.size() == n && n && !white) {
        f.clear();
        for (vec4 v : p.colors) f.insert(f.end(), {v.x, v.y, v.z, v.w});
        prim.attributes["COLOR_0"] = b.floats(f, 4, TINYGLTF_TYPE_VEC4, false, TINYGLTF_TARGET_ARRAY_BUFFER);
      }
      // Joints and weights are of use as a pair, so both must cover the vertices or neither is
      // written.
      if (p.joints.size() == n && p.weights.size() == n && n) {
        std::vector<uint16_t> j;
        for (const glm::u16vec4& v : p.joints) j.insert(j.end(), {v.x, v.y, v.z, v.w});
        prim.attributes["JOINTS_0"] = b.shorts(j, 4, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        f.clear();
        for (vec4 v : p.weights) f.insert(f.end(), {v.x, v.y, v.z, v.w});
        prim.attributes["WEIGHTS_0"] = b.floats(f, 4, TINYGLTF_TYPE_VEC4, false, TINYGLTF_TARGET_ARRAY_BUFFER);
      }
      // Cuts a trailing partial triangle, so 8 indices become 6. The copy is needed as well
      // because flipWinding works in place and the asset is const.
      std::vector<uint32_t> idx(p.indices.begin(), p.indices.end() - std::ptrdiff_t(p.indices.size() % 3));
      // Mirroring x turns front faces into back faces. Swapping the last two corners, (0, 1, 2) to
      // (0, 2, 1), turns them round again.
      gltf_space::flipWinding(idx);
      prim.indices = b.indices(idx);
      prim.material = p.material >= 0 && size_t(p.material) < in.materials.size() ? p.material : -1;
      out.primitives.push_back(std::move(prim));
    }
    m.meshes.push_back(std::move(out));
  }

  for (const NodeData& node : in.nodes) {
    tg::Node out;
    out.name = node.name;
    const vec3 t = gltf_space::point(node.translation);
    const quat r = gltf_space::rotation(node.rotation);
    // Parts equal to glTF's defaults are left out, and a reader fills them in with the same
    // values. Scale needs no conversion, since mirroring an axis does not change a size along it.
    if (node.translation != vec3(0)) out.translation = {t.x, t.y, t.z};
    if (node.rotation != quat(1, 0, 0, 0)) out.rotation = {r.x, r.y, r.z, r.w};
    if (node.scale != vec3(1)) out.scale = {node.scale.x, node.scale.y, node.scale.z};
    out.mesh = node.mesh >= 0 && size_t(node.mesh) < in.meshes.size() ? node.mesh : -1;
    // A skin deforms the mesh of its own node, so it is dropped where no valid mesh is left. That
    // is why out.mesh has to be settled first.
    out.skin = node.skin >= 0 && size_t(node.skin) < in.skins.size() && out.mesh >= 0 ? node.skin : -1;
    for (int c : node.children) {
      if (c < 0 || size_t(c) >= in.nodes.size()) return false;
      out.children.push_back(c);
    }
    if (!node.extras.empty()) {
      // With exceptions turned off, a parse failure gives a discarded value to test for, so one
      // bad extras string costs its node the extras and not the model.
      auto j = nlohmann::json::parse(node.extras, nullptr, false);
      if (j.is_discarded()) {
        log::warn("node %s: extras are not JSON and are not written", node.name.c_str());
      } else {
        out.extras = toValue(j);
      }
    }
    m.nodes.push_back(std::move(out));
  }
  for (const SkinData& skin : in.skins) {
    tg::Skin out;
    out.name = skin.name;
    f.clear();
    for (size_t j = 0; j < skin.joints.size(); ++j) {
      if (skin.joints[j] < 0 || size_t(skin.joints[j]) >= in.nodes.size()) return false;
      out.joints.push_back(skin.joints[j]);
      // A joint without an inverse bind matrix gets the identity, so there is one matrix per
      // joint, as the accessor must have.
      const mat4 g = gltf_space::matrix(j < skin.inverseBind.size() ? skin.inverseBind[j] : mat4(1));
      // Both glm and glTF store columns first: k = 13 reads g[3][1], the y of the translation.
      for (int k = 0; k < 16; ++k) f.push_back(g[k / 4][k % 4]);
    }
    if (!out.joints.empty()) out.inverseBindMatrices = b.floats(f, 16, TINYGLTF_TYPE_MAT4, false, 0);
    m.skins.push_back(std::move(out));
  }
  tg::Scene scene;
  scene.name = in.name;
  for (int r : in.roots)
    if (r >= 0 && size_t(r) < in.nodes.size()) scene.nodes.push_back(r);
  m.scenes.push_back(std::move(scene));
  m.defaultScene = 0;

  for (const ClipData& clip : in.clips) {
    tg::Animation anim;
    anim.name = clip.name;
    for (const Track& t : clip.tracks) {
      // A track that names no node, or whose keys and values do not pair up, is left out while the
      // clip's other tracks are still written.
      if (t.node < 0 || size_t(t.node) >= in.nodes.size() || t.times.empty() || t.times.size() != t.values.size())
        continue;
      const int comps = t.path == Track::Path::Rotation ? 4 : 3;
      tg::AnimationSampler s;
      s.interpolation = "LINEAR";
      // Tracks keyed at the same times end up on one input accessor, because floats finds the
      // earlier copy. The format requires min and max on key times.
      s.input = b.floats(t.times, 1, TINYGLTF_TYPE_SCALAR, true, 0);
      f.clear();
      for (vec4 v : t.values) {
        if (t.path == Track::Path::Rotation) {
          // Track values keep a quaternion as x, y, z, w, the order glTF uses too, but the quat
          // constructor takes w first.
          const quat q = gltf_space::rotation(quat(v.w, v.x, v.y, v.z));
          f.insert(f.end(), {q.x, q.y, q.z, q.w});
        } else {
          const vec3 p = t.path == Track::Path::Translation ? gltf_space::point(vec3(v)) : vec3(v);
          f.insert(f.end(), {p.x, p.y, p.z});
        }
      }
      s.output = b.floats(f, comps, comps == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, false, 0);
      anim.samplers.push_back(s);
      tg::AnimationChannel ch;
      ch.sampler = int(anim.samplers.size() - 1);
      ch.target_node = t.node;
      ch.target_path = t.path == Track::Path::Translation ? "translation"
                       : t.path == Track::Path::Rotation  ? "rotation"
                                                          : "scale";
      anim.channels.push_back(ch);
    }
    // The wrap mode and the length have no place of their own in a glTF animation. The length is
    // stored because a clip may run on past its last key.
    nlohmann::json extras = {{"wrap", wrapText(clip.wrap)}, {"length", clip.length}};
    if (anim.channels.empty() && !in.nodes.empty()) {
      // The format wants a channel in every animation: a clip that moves nothing gets one
      // that holds node 0 where it stands, marked so our loader drops it again.
      const vec3 t = gltf_space::point(in.nodes[0].translation);
      tg::AnimationSampler s;
      s.interpolation = "LINEAR";
      s.input = b.floats({0.0f}, 1, TINYGLTF_TYPE_SCALAR, true, 0);
      s.output = b.floats({t.x, t.y, t.z}, 3, TINYGLTF_TYPE_VEC3, false, 0);
      anim.samplers.push_back(s);
      tg::AnimationChannel ch;
      ch.sampler = 0;
      ch.target_node = 0;
      ch.target_path = "translation";
      anim.channels.push_back(ch);
      extras["placeholder"] = true;
    }
    nlohmann::json events = nlohmann::json::array();
    for (const ClipEventData& e : clip.events)
      events.push_back({{"time", e.time}, {"name", e.name}, {"int", e.intParameter}});
    extras["events"] = std::move(events);
    anim.extras = toValue(extras);
    m.animations.push_back(std::move(anim));
  }
  // Only now is the buffer known to be empty: clips write their keys into it too.
  if (m.buffers[0].data.empty()) m.buffers.clear();
  return true;
}

}  // namespace

// Builds and serialises the whole model in memory before touching the disk, so a model that can
// not be written leaves an existing file as it was. Failures are logged and return false.
bool writeGlb(const ModelAsset& model, const std::filesystem::path& file) {
  tg::Model m;
  if (!buildModel(model, m)) {
    log::warn("model %s is inconsistent (an index past its list) and is not written", model.name.c_str());
    return false;
  }
  std::ostringstream out;
  tg::TinyGLTF writer;
  writer.SetImageWriter(nullptr, nullptr);  // pictures are already PNG in the buffer
  // The last two arguments ask for compact JSON and for the binary container.
  if (!writer.WriteGltfSceneToStream(&m, out, false, true)) {
    log::warn("model %s could not be serialised", model.name.c_str());
    return false;
  }
  // Written beside and renamed, so a reader never sees half a file.
  const std::string bytes = std::move(out).str();
  // The temporary file is in the target's own directory, so the rename stays within one file
  // system and can replace the old file in a single step.
  std::filesystem::path tmp = file;
  tmp += ".part";
  {
    // The block around this stream closes it before the rename, so the bytes have left its buffer
    // by the time the file gets its final name.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(bytes.data(), std::streamsize(bytes.size()))) {
      log::warn("can not write %s", tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    log::warn("can not write %s: %s", file.c_str(), ec.message().c_str());
    // The error has been logged by now, so `ec` can be reused; passing it keeps a failed removal
    // from throwing.
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace crease
