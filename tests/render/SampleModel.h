/*
 * Builds a fixed ModelAsset in memory, returned by value so that each caller gets its own copy to
 * change. Its parts refer to one another by index: the first material to image 0, the primitives
 * to materials 0 and 1, a node to mesh 0, and nodes and tracks to positions in the node list. The
 * order in which things are added is therefore part of the data, and moving an entry means
 * updating the indices that point to it.
 */
#pragma once
// A small model that uses every part of ModelAsset: a three-level hierarchy with a second
// root, two materials (a textured sprite-sheet one; an unlit, blended, double-sided one),
// a picture with distinct pixels, and a clip with all three kinds of track and events.
#include "platform/gltf/ModelAsset.h"

namespace crease::test {

inline ModelAsset sampleModel() {
  ModelAsset m;
  m.name = "sample";
  ImageData img;
  img.name = "checker";
  img.width = 2;
  img.height = 3;
  // Red climbs from 0 to 200 and green falls from 255 to 105, so swapped or flipped pixels show.
  // Red would wrap past 255 from i = 7.
  for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(40 * i), uint8_t(255 - 30 * i), 7, 255});
  m.images.push_back(img);

  MaterialData textured;
  textured.name = "kit";
  textured.baseColor = vec4(0.9f, 0.8f, 0.7f, 1.0f);
  textured.baseColorTexture = 0;
  textured.textureOffset = vec2(0.25f, 0.5f);
  textured.textureScale = vec2(0.25f, 0.5f);
  MaterialData glass;
  glass.name = "glass";
  glass.baseColor = vec4(0.2f, 0.4f, 1.0f, 0.5f);
  glass.unlit = true;
  glass.blend = true;
  glass.doubleSided = true;
  glass.emissive = vec3(0.1f, 0.2f, 0.3f);
  m.materials = {textured, glass};

  MeshData quad;
  quad.name = "quad";
  Primitive p;
  p.positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
  p.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  p.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  p.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
  // Both triangles wind so that their face normal is +y, in agreement with the normals above.
  p.indices = {0, 1, 2, 0, 2, 3};
  p.material = 0;
  quad.primitives.push_back(p);
  Primitive bare;  // positions only
  bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  bare.indices = {0, 1, 2};
  bare.material = 1;
  quad.primitives.push_back(bare);
  m.meshes.push_back(quad);

  NodeData root;
  root.name = "Root";
  root.translation = vec3(1, 2, 3);
  // The raw components have a squared length of 0.95, so they are normalized to make a valid
  // rotation.
  root.rotation = glm::normalize(quat(0.9f, 0.1f, 0.3f, -0.2f));
  root.scale = vec3(2, 2, 2);
  root.children = {1};
  root.extras = R"({"tag":"Stumps","layer":3})";
  NodeData arm;
  arm.name = "Arm";
  arm.translation = vec3(0, 1, 0);
  arm.children = {2};
  NodeData hand;
  hand.name = "Hand";
  hand.mesh = 0;
  hand.scale = vec3(1, 0.5f, 1);
  NodeData other;
  other.name = "Marker";
  other.translation = vec3(-5, 0, 7);
  // These positions are what children, roots and the tracks' node fields refer to: Root 0, Arm 1,
  // Hand 2, Marker 3.
  m.nodes = {root, arm, hand, other};
  m.roots = {0, 3};

  ClipData clip;
  clip.name = "wave";
  clip.wrap = WrapMode::Loop;
  clip.length = 2.5f;  // past the last key on purpose
  Track t;
  t.path = Track::Path::Translation;
  t.node = 1;
  t.times = {0, 1, 2};
  t.values = {{0, 1, 0, 0}, {0.5f, 1, 0, 0}, {0, 1, 0.25f, 0}};
  Track r;
  r.path = Track::Path::Rotation;
  r.node = 2;
  r.times = {0, 2};
  const quat q1 = glm::angleAxis(0.7f, glm::normalize(vec3(1, 2, 3)));
  // Values are stored as x, y, z, w; translation and scale tracks leave the fourth at 0.
  r.values = {{0, 0, 0, 1}, {q1.x, q1.y, q1.z, q1.w}};
  Track s;
  s.path = Track::Path::Scale;
  s.node = 0;
  s.times = {0.5f};
  s.values = {{1, 3, 1, 0}};
  clip.tracks = {t, r, s};
  clip.events = {{0.25f, "Release", 4}, {1.5f, "Bounce", -1}};
  m.clips.push_back(clip);
  // A clip with no tracks or events, the empty case beside the full one.
  ClipData still;
  still.name = "still";
  still.wrap = WrapMode::Clamp;
  m.clips.push_back(still);
  return m;
}

}  // namespace crease::test
