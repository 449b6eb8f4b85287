/*
 * Checks model files and PNG pictures by round trips and by hand-written input. Models go out
 * through writeGlb and back through ModelAsset::load, or are put together as JSON text with a
 * base64 buffer and read by loadFromMemory; the result is compared with the source or with values
 * worked out by hand. Input that should fail is judged by a null or false result, for models
 * together with the captured log lines, so a capture has to be alive before the call it watches.
 * The model tests share a temporary directory, made before a test and removed after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/gltf/ModelAsset.h"
#include "support/LogCapture.h"
#include "render/SampleModel.h"

namespace crease {
namespace {
namespace fs = std::filesystem;

// The directory carries the process id, so test processes running side by side do not write over
// each other's files. Tests within one process use the same path one after another.
class ModelAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("crease-model-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    log::resetOnce();
  }
  // With KEEP set in the environment, even to nothing, the written files stay behind to be looked
  // at.
  void TearDown() override { if (!getenv("KEEP")) fs::remove_all(dir_); }
  fs::path file(const std::string& name) const { return dir_ / name; }
  // Binary mode keeps the bytes as they are on disk. A file that does not open gives an empty
  // string and no error, so a caller has to check the size.
  static std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // a loader opens the path. Opening it also empties an older file of that name, which lets the
  // bad-file cases reuse one name.
  static void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  fs::path dir_;
};

// The tolerance is absolute and per component. The shorter vectors below are padded with the same
// zeros on both sides, so their extra components cannot fail.
void expectNear(vec4 a, vec4 b, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " component " << i;
}
void expectNear(vec3 a, vec3 b, const char* what) { expectNear(vec4(a, 0), vec4(b, 0), what); }
void expectNear(vec2 a, vec2 b, const char* what) { expectNear(vec4(a, 0, 0), vec4(b, 0, 0), what); }
// A quaternion and its negative are the same turn, so the sign of the dot product is dropped. For
// unit quaternions the dot is the cosine of half the angle between them, so 1e-5 lets through
// about half a degree.
void expectSameRotation(quat a, quat b, const char* what) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

TEST_F(ModelAssetTest, WriteThenLoadKeepsEverything) {
  const ModelAsset in = test::sampleModel();
  ASSERT_TRUE(writeGlb(in, file("sample.glb")));
  const auto out = ModelAsset::load(file("sample.glb"));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->name, "sample");

  // The sizes are asserted before the loop because a shorter list would be read past its end.
  // Nodes are compared by position, and this order matters: children, roots and tracks name nodes
  // by index.
  ASSERT_EQ(out->nodes.size(), in.nodes.size());
  EXPECT_EQ(out->roots, in.roots);
  for (size_t i = 0; i < in.nodes.size(); ++i) {
    SCOPED_TRACE(in.nodes[i].name);
    const NodeData &a = in.nodes[i], &b = out->nodes[i];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.children, a.children);
    EXPECT_EQ(b.mesh, a.mesh);
    expectNear(b.translation, a.translation, "translation");
    expectSameRotation(b.rotation, a.rotation, "rotation");
    expectNear(b.scale, a.scale, "scale");
    // Extras are compared as parsed JSON, so spacing and key order may change on the way. Empty
    // text is not JSON and parsing it would throw, so it has its own branch.
    if (a.extras.empty()) EXPECT_EQ(b.extras, "");
    else EXPECT_EQ(nlohmann::json::parse(b.extras), nlohmann::json::parse(a.extras));
  }
  EXPECT_EQ(out->findNode("Hand"), 2);
  EXPECT_EQ(out->findNode("Nobody"), -1);

  ASSERT_EQ(out->meshes.size(), 1u);
  EXPECT_EQ(out->meshes[0].name, "quad");
  ASSERT_EQ(out->meshes[0].primitives.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    // A conversion done on one side of the round trip and not undone on the other shows here as a
    // mirrored x, a reversed index order or a flipped v.
    const Primitive &a = in.meshes[0].primitives[k], &b = out->meshes[0].primitives[k];
    EXPECT_EQ(b.indices, a.indices);
    EXPECT_EQ(b.material, a.material);
    // The counts are asserted first, so the loops below may index both sides by the source's size.
    // An attribute the source lacks has to be missing in the result too, and its loop then runs
    // zero times.
    ASSERT_EQ(b.positions.size(), a.positions.size());
    ASSERT_EQ(b.normals.size(), a.normals.size());
    ASSERT_EQ(b.uvs.size(), a.uvs.size());
    ASSERT_EQ(b.colors.size(), a.colors.size());
    for (size_t v = 0; v < a.positions.size(); ++v) expectNear(b.positions[v], a.positions[v], "position");
    for (size_t v = 0; v < a.normals.size(); ++v) expectNear(b.normals[v], a.normals[v], "normal");
    for (size_t v = 0; v < a.uvs.size(); ++v) expectNear(b.uvs[v], a.uvs[v], "uv");
    for (size_t v = 0; v < a.colors.size(); ++v) expectNear(b.colors[v], a.colors[v], "colour");
  }

  ASSERT_EQ(out->materials.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(in.materials[i].name);
    const MaterialData &a = in.materials[i], &b = out->materials[i];
    EXPECT_EQ(b.name, a.name);
    expectNear(b.baseColor, a.baseColor, "base colour");
    EXPECT_EQ(b.baseColorTexture, a.baseColorTexture);
    expectNear(b.textureOffset, a.textureOffset, "offset");
    expectNear(b.textureScale, a.textureScale, "scale");
    EXPECT_EQ(b.unlit, a.unlit);
    EXPECT_EQ(b.blend, a.blend);
    EXPECT_EQ(b.doubleSided, a.doubleSided);
    expectNear(b.emissive, a.emissive, "emissive");
  }

  ASSERT_EQ(out->images.size(), 1u);
  EXPECT_EQ(out->images[0].name, "checker");
  // The size is known straight after the load, while the pixels are still encoded.
  EXPECT_EQ(out->images[0].width, 2);
  EXPECT_EQ(out->images[0].height, 3);
  // Left encoded by the load, decoded where it is drawn.
  EXPECT_TRUE(out->images[0].rgba.empty());
  // Decoding fills in a copy, so the loaded entry stays encoded. The pixels are then compared
  // exactly, which only a lossless encoding can pass.
  ImageData back = out->images[0];
  ASSERT_TRUE(decodeEncoded(back));
  EXPECT_EQ(back.rgba, in.images[0].rgba);

  ASSERT_EQ(out->clips.size(), 2u);
  const ClipData* wave = out->findClip("wave");
  ASSERT_TRUE(wave);
  // The loaded clip is found by name but its source by position, so the sample's first clip has to
  // be the one called wave.
  const ClipData& src = in.clips[0];
  EXPECT_EQ(wave->wrap, WrapMode::Loop);
  EXPECT_FLOAT_EQ(wave->length, 2.5f);
  ASSERT_EQ(wave->tracks.size(), src.tracks.size());
  for (size_t i = 0; i < src.tracks.size(); ++i) {
    const Track &a = src.tracks[i], &b = wave->tracks[i];
    EXPECT_EQ(b.path, a.path);
    EXPECT_EQ(b.node, a.node);
    // Key times are compared exactly, since they should pass through the file as floats without
    // any arithmetic on them.
    EXPECT_EQ(b.times, a.times);
    ASSERT_EQ(b.values.size(), a.values.size());
    for (size_t k = 0; k < a.values.size(); ++k) {
      // Keys of each path are held in a vec4. A rotation keeps x, y, z, w in that order while the
      // quat constructor takes w first, hence the reordering. For the other paths w carries
      // nothing and is not compared.
      if (a.path == Track::Path::Rotation)
        expectSameRotation(quat(b.values[k].w, b.values[k].x, b.values[k].y, b.values[k].z),
                           quat(a.values[k].w, a.values[k].x, a.values[k].y, a.values[k].z), "key");
      else
        expectNear(vec3(b.values[k]), vec3(a.values[k]), "key");
    }
  }
  ASSERT_EQ(wave->events.size(), 2u);
  EXPECT_FLOAT_EQ(wave->events[0].time, 0.25f);
  EXPECT_EQ(wave->events[0].name, "Release");
  EXPECT_EQ(wave->events[0].intParameter, 4);
  EXPECT_EQ(wave->events[1].name, "Bounce");
  EXPECT_EQ(wave->events[1].intParameter, -1);
  // A clip without tracks must not be dropped on the way. A clip name that is not there gives
  // null, where findNode gives -1.
  const ClipData* still = out->findClip("still");
  ASSERT_TRUE(still);
  EXPECT_EQ(still->wrap, WrapMode::Clamp);
  EXPECT_TRUE(still->tracks.empty());
  EXPECT_EQ(out->findClip("nothing"), nullptr);
}

// A camera path or a bowler's run-up is a model of bare nodes and clips: no mesh, no picture.
TEST_F(ModelAssetTest, AModelOfNodesAndClipsAloneKeepsItsClips) {
  ModelAsset in;
  in.name = "path";
  NodeData root;
  root.name = "Camera";
  in.nodes.push_back(root);
  in.roots = {0};
  ClipData clip;
  clip.name = "BRIT OVAL_GroundView";
  clip.length = 2;
  Track t;
  t.node = 0;
  t.times = {0, 2};
  t.values = {vec4(0, 40, -120, 0), vec4(10, 42, -126, 0)};
  clip.tracks.push_back(t);
  clip.events.push_back({1.5f, "arrive", 2});
  in.clips.push_back(clip);
  ASSERT_TRUE(writeGlb(in, file("path.glb")));
  const auto out = ModelAsset::load(file("path.glb"));
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->clips.size(), 1u);
  ASSERT_EQ(out->clips[0].tracks.size(), 1u);
  // Compared exactly, w included: whole numbers this small have no rounding in a float.
  EXPECT_EQ(out->clips[0].tracks[0].values[1], vec4(10, 42, -126, 0));
  ASSERT_EQ(out->clips[0].events.size(), 1u);
  EXPECT_EQ(out->clips[0].events[0].name, "arrive");
}

TEST_F(ModelAssetTest, LoadsThroughResourcesByPathWithoutExtension) {
  ASSERT_TRUE(writeGlb(test::sampleModel(), file("Prefab.glb")));
  EngineConfig config;
  config.assetsDir = dir_;
  Engine engine(config);
  // The path is relative to assetsDir and leaves out .glb. The second load must return the same
  // pointer, not an equal copy. Both handles are alive at once, so this shows sharing between
  // holders and not how long an unused model is kept.
  auto a = engine.resources.load<ModelAsset>("Prefab");
  auto b = engine.resources.load<ModelAsset>("Prefab");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->nodes.size(), 4u);
}

// Base64 of raw bytes, for a hand-written .gltf with its buffer inline.
std::string base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Three bytes make 24 bits, cut from the top into four groups of six. "Man" is 0x4D616E, which
  // gives 19, 22, 5, 46 and so "TWFu".
  for (; i + 2 < in.size(); i += 3) {
    // Each char goes through uint8_t first. Where char is signed, a byte of 0x80 or more would
    // otherwise widen with its high bits set and spoil its neighbours.
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += k[(v >> s) & 63];
  }
  // One byte left over: its 8 bits are filled up with zeros to 12, giving two letters and two
  // pads. The 100-byte buffer of the outside file ends here, as 100 is 33 threes and one.
  if (i + 1 == in.size()) {
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16;
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    // Two bytes left over: 16 bits filled up to 18, giving three letters and one pad. The 188-byte
    // skin buffer ends here. When nothing is left over, neither branch runs and there is no
    // padding.
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8;
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += k[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Copies the values as they lie in memory, which matches glTF's little-endian buffers on a
// little-endian machine. Callers name the type because it sets the size in the file: a bare {0, 1,
// 2} would be taken as four-byte ints.
template <class T>
void append(std::string& buf, std::initializer_list<T> values) {
  for (T v : values) buf.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A file as an outside tool writes it (right-handed, counter-clockwise, v down): the
// loader must turn it into the game's space, expand step keys and split node matrices.
TEST_F(ModelAssetTest, ReadsAnOutsideFileIntoTheGamesSpace) {
  std::string buf;
  append<float>(buf, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, offset 0, 36 bytes
  append<float>(buf, {0, 0.25f, 1, 0.25f, 0, 1});     // uvs, offset 36, 24 bytes
  // The fourth index is filler and the view below covers just 6 bytes. It brings the key times to
  // offset 68, a multiple of four, as glTF asks for floats.
  append<uint16_t>(buf, {0, 1, 2, 0});                 // indices (padded), offset 60, 8 bytes
  append<float>(buf, {0, 1});                          // key times, offset 68, 8 bytes
  append<float>(buf, {1, 2, 3, 4, 5, 6});              // step translations, offset 76, 24 bytes
  // The buffer's length is taken from buf, but the view offsets and lengths are typed by hand. Any
  // change to the appends above has to be carried into them.
  const std::string gltf = R"({
    "asset": {"version": "2.0"},
    "extensionsUsed": ["KHR_texture_transform"],
    "buffers": [{"byteLength": )" + std::to_string(buf.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
                           base64(buf) + R"("}],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": 36},
      {"buffer": 0, "byteOffset": 36, "byteLength": 24},
      {"buffer": 0, "byteOffset": 60, "byteLength": 6},
      {"buffer": 0, "byteOffset": 68, "byteLength": 8},
      {"buffer": 0, "byteOffset": 76, "byteLength": 24}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
      {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
      {"bufferView": 3, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
      {"bufferView": 4, "componentType": 5126, "count": 2, "type": "VEC3"}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0,
        "extensions": {"KHR_texture_transform": {"offset": [0.5, 0.0], "scale": [0.5, 0.25]}}}}}],
    "textures": [{"source": 0}],
    "images": [{"uri": "data:image/png;base64,AAAA"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]}],
    "nodes": [
      {"name": "Turned", "children": [1],
       "matrix": [0,0,-2,0,  0,2,0,0,  2,0,0,0,  10,20,30,1]},
      {"name": "Tri", "mesh": 0, "rotation": [0, 0.7071068, 0, 0.7071068]}],
    "scenes": [{"nodes": [0]}],
    "animations": [{"name": "hop", "extras": {"wrap": "sideways"},
      "samplers": [{"input": 3, "output": 4, "interpolation": "STEP"}],
      "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}]
  })";
  test::LogCapture logs;
  const auto m = ModelAsset::loadFromMemory(reinterpret_cast<const uint8_t*>(gltf.data()), gltf.size(), "outside",
                                            false);
  ASSERT_TRUE(m) << logs.text();
  ASSERT_EQ(m->nodes.size(), 2u);
  const NodeData& turned = m->nodes[0];
  // The file's matrix turns 90 degrees about y (+x to -z) and scales by 2; mirrored in x, the
  // turn reverses and the offset's x flips.
  expectNear(turned.translation, vec3(-10, 20, 30), "matrix translation");
  // The matrix is stored column by column, and each of its first three columns has length 2.
  // Dividing that out leaves the pure turn checked next.
  expectNear(turned.scale, vec3(2), "matrix scale");
  expectSameRotation(turned.rotation, glm::angleAxis(-1.5707964f, vec3(0, 1, 0)), "matrix rotation");
  // The same quarter turn, given as a quaternion in x, y, z, w order, must come out the same as
  // the one split from the matrix.
  expectSameRotation(m->nodes[1].rotation, glm::angleAxis(-1.5707964f, vec3(0, 1, 0)), "node rotation");

  const Primitive& p = m->meshes.at(0).primitives.at(0);
  ASSERT_EQ(p.positions.size(), 3u);
  expectNear(p.positions[1], vec3(-1, 0, 0), "mirrored x");
  // Seen in the mirrored space the triangle still looks counter-clockwise, so mirroring the points
  // is not enough: two corners change places as well, and 0, 1, 2 becomes 0, 2, 1.
  EXPECT_EQ(p.indices, (std::vector<uint32_t>{0, 2, 1}));  // clockwise in the game
  expectNear(p.uvs[0], vec2(0, 0.75f), "v up");
  EXPECT_TRUE(p.normals.empty());

  // File space: u in [0.5, 1], v in [0, 0.25] is the top quarter; in v-up space that is v in [0.75, 1].
  const MaterialData& mat = m->materials.at(0);
  // The v offset becomes 1 - offset - scale, here 1 - 0 - 0.25 = 0.75. Turning the offset alone
  // would give 1 and point at the wrong quarter.
  expectNear(mat.textureOffset, vec2(0.5f, 0.75f), "offset");
  expectNear(mat.textureScale, vec2(0.5f, 0.25f), "scale");
  // The picture's bytes do not decode: the entry stays, empty, and the material keeps pointing at it.
  ASSERT_EQ(m->images.size(), 1u);
  EXPECT_EQ(m->images[0].width, 0);
  // Materials name pictures by index, so removing a bad entry would shift the pictures after it.
  EXPECT_EQ(mat.baseColorTexture, 0);

  const ClipData& hop = m->clips.at(0);
  EXPECT_EQ(hop.wrap, WrapMode::Once);  // unknown words read as once
  ASSERT_EQ(hop.tracks.size(), 1u);
  // Two step keys become three: the first value is repeated at time 1, just before the new one.
  // Blending between keys then holds still and jumps at 1. Code that walks a track has to accept
  // two keys at the same time and not divide by their gap.
  EXPECT_EQ(hop.tracks[0].times, (std::vector<float>{0, 1, 1}));
  ASSERT_EQ(hop.tracks[0].values.size(), 3u);
  expectNear(vec3(hop.tracks[0].values[1]), vec3(-1, 2, 3), "held key");
  expectNear(vec3(hop.tracks[0].values[2]), vec3(-4, 5, 6), "stepped key");
  // The file states no length, so it comes from the last key.
  EXPECT_FLOAT_EQ(hop.length, 1.0f);
  EXPECT_NE(logs.text().find("did not decode"), std::string::npos);
}

// A skin as an outside tool writes it: joints as bytes, weights as normalised bytes that do not
// quite sum to one, inverse bind matrices in the file's space. A second skin names a node that is
// not there: it drops out with a log line, and its mesh draws rigid.
TEST_F(ModelAssetTest, ReadsSkinsIntoTheGamesSpaceAndDropsBrokenOnes) {
  std::string buf;
  append<float>(buf, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, offset 0, 36 bytes
  append<uint8_t>(buf, {0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0});  // joints, offset 36, 12 bytes
  // A byte weight is a fraction of 255. The first vertex has 100 / 255 twice, about 0.39 each and
  // 0.78 in all, and dividing by that sum gives 0.5 and 0.5. The third vertex has a sum of zero,
  // which cannot be divided by, so it needs a rule of its own.
  append<uint8_t>(buf, {100, 100, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0});  // weights, offset 48, 12 bytes
  // Two inverse binds: identity, and a move by (-1, -2, -3) (offset 60, 128 bytes).
  append<float>(buf, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // Matrices are stored column by column, so the move sits in the last four numbers.
  append<float>(buf, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1});
  const std::string gltf = R"({
    "asset": {"version": "2.0"},
    "buffers": [{"byteLength": )" + std::to_string(buf.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
                           base64(buf) + R"("}],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": 36},
      {"buffer": 0, "byteOffset": 36, "byteLength": 12},
      {"buffer": 0, "byteOffset": 48, "byteLength": 12},
      {"buffer": 0, "byteOffset": 60, "byteLength": 128}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
      {"bufferView": 1, "componentType": 5121, "count": 3, "type": "VEC4"},
      {"bufferView": 2, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"},
      {"bufferView": 3, "componentType": 5126, "count": 2, "type": "MAT4"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}],
    "skins": [{"joints": [1, 2], "inverseBindMatrices": 3}, {"joints": [1, 7]}],
    "nodes": [
      {"name": "Body", "mesh": 0, "skin": 0},
      {"name": "Hip", "children": [2]},
      {"name": "Knee", "translation": [1, 2, 3]},
      {"name": "Other", "mesh": 0, "skin": 1}],
    "scenes": [{"nodes": [0, 1, 3]}]
  })";
  test::LogCapture logs;
  const auto m = ModelAsset::loadFromMemory(reinterpret_cast<const uint8_t*>(gltf.data()), gltf.size(), "skinned",
                                            false);
  ASSERT_TRUE(m) << logs.text();
  ASSERT_EQ(m->skins.size(), 1u);
  EXPECT_EQ(m->nodes[0].skin, 0);
  // Both nodes draw mesh 0, so the broken skin may cost this node its skin but must leave the
  // mesh's joints and weights in place for the first node.
  EXPECT_EQ(m->nodes[3].skin, -1);  // the broken skin's mesh: rigid
  EXPECT_EQ(m->skins[0].joints, (std::vector<int>{1, 2}));
  // Mirrored in x as the nodes are: the move's x flips.
  expectNear(vec3(m->skins[0].inverseBind[1][3]), vec3(1, -2, -3), "inverse bind");
  const Primitive& p = m->meshes.at(0).primitives.at(0);
  ASSERT_EQ(p.joints.size(), 3u);
  // Byte joints are widened to 16 bits. They count within the skin's own joint list, not among the
  // nodes: joint 1 here is node 2.
  EXPECT_EQ(p.joints[0], glm::u16vec4(0, 1, 0, 0));
  expectNear(p.weights[0], vec4(0.5f, 0.5f, 0, 0), "weights made to sum to one");
  expectNear(p.weights[2], vec4(1, 0, 0, 0), "no weight: all on the first joint");
  EXPECT_NE(logs.text().find("unreadable skin"), std::string::npos);

  // Written and read again, the skin comes back as it was.
  ASSERT_TRUE(writeGlb(*m, file("skinned.glb")));
  const auto back = ModelAsset::load(file("skinned.glb"));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->skins.size(), 1u);
  EXPECT_EQ(back->nodes[0].skin, 0);
  EXPECT_EQ(back->skins[0].joints, m->skins[0].joints);
  expectNear(vec3(back->skins[0].inverseBind[1][3]), vec3(1, -2, -3), "inverse bind written");
  const Primitive& q = back->meshes.at(0).primitives.at(0);
  EXPECT_EQ(q.joints, p.joints);
  expectNear(q.weights[1], p.weights[1], "weights written");
}

TEST_F(ModelAssetTest, BadFilesGiveNullAndOneLogLine) {
  ASSERT_TRUE(writeGlb(test::sampleModel(), file("good.glb")));
  const std::string good = readBytes(file("good.glb"));
  // Makes sure the cuts below, at 12 and 40 bytes, fall inside the file.
  ASSERT_GT(good.size(), 100u);
  std::string badLength = good;
  // Byte 8 is the lowest byte of the total length in the GLB header. Chunks are padded to four
  // bytes, so that byte is not 0xff in a well-formed file and the change can only make the length
  // larger.
  badLength[8] = char(0xff);  // declared length past the end
  std::string cyclic;  // a hand-written file whose nodes are each other's children
  cyclic = R"({"asset": {"version": "2.0"}, "nodes": [{"children": [1]}, {"children": [0]}]})";
  struct Case {
    const char* name;
    std::string bytes;
    const char* ext;
  };
  // The garbage text holds a zero byte, so its length is given; without it the string would end
  // there. The cut at 12 bytes leaves the GLB header and no chunk.
  const Case cases[] = {
      {"empty", "", ".glb"},
      {"garbage", std::string("\x13\x37not a model at all, just words and \x00\x01\x02 bytes", 44), ".glb"},
      {"header only", good.substr(0, 12), ".glb"},
      {"truncated in the json", good.substr(0, 40), ".glb"},
      {"truncated in the buffer", good.substr(0, good.size() / 2), ".glb"},
      {"one byte short", good.substr(0, good.size() - 1), ".glb"},
      {"length past the end", badLength, ".glb"},
      {"json garbage", "{\"asset\": [1, 2", ".gltf"},
      {"node loop", cyclic, ".gltf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = file(std::string("bad") + c.ext);
    writeBytes(p, c.bytes);
    // A fresh capture for each case, so the count starts at zero. Exactly one line is wanted: a
    // failure is neither silent nor reported again by each layer it passes through.
    test::LogCapture logs;
    EXPECT_EQ(ModelAsset::load(p), nullptr);
    EXPECT_EQ(logs.lines(), 1) << logs.text();
  }
  test::LogCapture logs;
  EXPECT_EQ(ModelAsset::load(file("absent.glb")), nullptr);
  EXPECT_EQ(logs.lines(), 1) << logs.text();
}

// Offsets and lengths in a model file are checked before anything is read through them: a
// range past its buffer spoils only the part that uses it; a file nested too deep is refused.
TEST_F(ModelAssetTest, RangesPastTheirBufferAreCheckedBeforeTheyAreRead) {
  // Eight zero bytes; one triangle's worth of positions would need 36.
  const std::string head = R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": 8, "uri": "data:application/octet-stream;base64,AAAAAAAAAAA="}],)";
  // These are fragments, not whole JSON: head opens the object and each case has to close it with
  // its own brace.
  const std::string mesh = R"("meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
      "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}])";
  struct Case {
    const char* name;
    std::string json;
  };
  // The large numbers aim at 64-bit sums that wrap. With a stride of 2^62 the fifth element starts
  // at 4 * 2^62 = 2^64, which wraps to 0 and looks like the start of the view. An offset of 2^64 -
  // 1 plus a length of 2 wraps to 1, which looks well inside 8 bytes. Comparing such a sum with
  // the buffer's size would let them through.
  const Case cases[] = {
      {"image view past the buffer", head + R"("bufferViews": [{"buffer": 0, "byteOffset": 1099511627776,
          "byteLength": 100}], "images": [{"bufferView": 0, "mimeType": "image/png"}],
          "textures": [{"source": 0}], "nodes": [{}]})"},
      {"image view longer than the buffer", head + R"("bufferViews": [{"buffer": 0, "byteLength": 1000000}],
          "images": [{"bufferView": 0, "mimeType": "image/png"}], "nodes": [{}]})"},
      {"accessor offset past the view", head + R"("bufferViews": [{"buffer": 0, "byteLength": 8}],
          "accessors": [{"bufferView": 0, "byteOffset": 9223372036854775807, "componentType": 5126,
          "count": 1, "type": "VEC3"}], )" + mesh + "}"},
      {"stride that wraps", head + R"("bufferViews": [{"buffer": 0, "byteLength": 8, "byteStride": 4611686018427387904}],
          "accessors": [{"bufferView": 0, "componentType": 5126, "count": 5, "type": "VEC3"}], )" + mesh + "}"},
      {"view offset that wraps", head + R"("bufferViews": [{"buffer": 0, "byteOffset": 18446744073709551615,
          "byteLength": 2}], "accessors": [{"bufferView": 0, "componentType": 5121, "count": 1,
          "type": "SCALAR"}], )" + mesh + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture logs;
    const auto m = ModelAsset::loadFromMemory(reinterpret_cast<const uint8_t*>(c.json.data()), c.json.size(),
                                              "ranges", false);
    if (!m) continue;  // refused whole, with its line: as good
    for (const ImageData& img : m->images) EXPECT_TRUE(img.rgba.empty());
    // The mesh entry may stay, so that node indexes still hold, but it must have nothing to draw.
    for (const MeshData& mesh : m->meshes) EXPECT_TRUE(mesh.primitives.empty());
    // A model that is kept has to say what it lost, so here one line is the least and not the
    // exact count.
    EXPECT_GE(logs.lines(), 1) << logs.text();
  }
  // Each bracket is one more level. A reader that called itself for each of them could run out of
  // stack, which would end the whole test run and not just fail this test.
  const std::string deep = R"({"asset": {"version": "2.0"}, "nodes": [{"extras": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}]}";
  test::LogCapture logs;
  EXPECT_EQ(ModelAsset::loadFromMemory(reinterpret_cast<const uint8_t*>(deep.data()), deep.size(), "deep", false),
            nullptr);
  EXPECT_EQ(logs.lines(), 1) << logs.text();
}

TEST_F(ModelAssetTest, WriterRefusesInconsistentModels) {
  ModelAsset m = test::sampleModel();
  // One index is enough to spoil the model. The writer must leave nothing at the path, so that a
  // failed save is not picked up later as a file.
  m.meshes[0].primitives[0].indices.push_back(99);
  test::LogCapture logs;
  EXPECT_FALSE(writeGlb(m, file("broken.glb")));
  EXPECT_FALSE(fs::exists(file("broken.glb")));
  EXPECT_EQ(logs.lines(), 1);
}

// Only PNG is a picture; a file that claims a picture far past any of ours is refused before it
// is decoded. Both cases were found by fuzzing: stb_image took over 10 s on the first as a TGA,
// and wrote past a Huffman table on the second, a JPEG.
TEST(ImageCodecTest, OtherFormatsAndHugePicturesAreRefused) {
  const uint8_t tgaLike[] = {0x0f, 0x00, 0x0a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x4d, 0x48, 0x52,
                             0x01, 0x00, 0x04, 0x00, 0xff, 0x10, 0x18, 0x18, 0x00, 0x00, 0x00};
  ImageData out;
  EXPECT_FALSE(decodeImage(tgaLike, sizeof tgaLike, out));
  const uint8_t jpegLike[] = {0xff, 0xd8, 0xff, 0xff, 0xff, 0xff, 0xc4, 0x00, 0x04, 0x00, 0xff,
                              0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  EXPECT_FALSE(decodeImage(jpegLike, sizeof jpegLike, out));
  // A real PNG whose header says 100000 x 100000.
  const uint8_t px[4] = {1, 2, 3, 255};
  std::vector<uint8_t> png = encodePng(1, 1, px);
  ASSERT_GT(png.size(), 24u);
  const uint8_t huge[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
  // Width and height start at byte 16 of a PNG, after the 8-byte signature and the first chunk's
  // length and type, highest byte first. 0x000186A0 is 100000, so at four bytes a pixel the
  // picture would need 40 GB.
  std::copy(std::begin(huge), std::end(huge), png.begin() + 16);
  EXPECT_FALSE(decodeImage(png.data(), png.size(), out));
  // The same picture with its header left alone must decode, and into the same ImageData, so the
  // refusals before it have done no harm.
  png = encodePng(1, 1, px);
  ASSERT_TRUE(decodeImage(png.data(), png.size(), out));
  EXPECT_EQ(out.width, 1);
}

TEST(ImageCodecTest, PngRoundTripAndBottomUpRows) {
  // Red and green on the top row, blue and a half-clear white below. The rows differ, so a flip
  // shows, and the alpha of 128 shows whether transparency is kept.
  const uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const auto png = encodePng(2, 2, px);
  ImageData back;
  ASSERT_TRUE(decodeImage(png.data(), png.size(), back));
  EXPECT_EQ(back.width, 2);
  EXPECT_EQ(back.rgba, std::vector<uint8_t>(px, px + 16));
  const fs::path path = fs::temp_directory_path() / "crease-codec-flip.png";
  // The last argument writes the rows in reverse, for pictures whose first row is the bottom one,
  // as OpenGL reads them back.
  ASSERT_TRUE(writePngFile(path.string(), 2, 2, px, true));
  std::ifstream in(path, std::ios::binary);
  // The extra brackets round the first iterator keep this line from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
  EXPECT_EQ(back.rgba[0], 0);     // the bottom row (blue, white) is now on top
  EXPECT_EQ(back.rgba[2], 255);
  fs::remove(path);
  // The bare pixels have no PNG signature and must be refused.
  EXPECT_FALSE(decodeImage(px, sizeof px, back));
}

}  // namespace
}  // namespace crease
