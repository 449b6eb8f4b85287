#pragma once
// Triangles on the GPU: positions, normals, texture coordinates, colours and indices, in the
// game's space (front faces clockwise seen from the front; see gltf/ModelAsset.h). The CPU
// copy stays, for bounds and for headless runs; GL buffers are made on the first GL draw.
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/gltf/ModelAsset.h"

namespace crease {

class Mesh {
 public:
  // Missing normals become flat ones, missing uvs 0 and colours white. Null for no triangles.
  static std::shared_ptr<Mesh> fromPrimitive(const Primitive& p);

  // A model's parts in one mesh (MergedRenderer): complete vertices (normals, uvs and colours
  // for each), each vertex's slot (its look), and the up to four matrices it follows with their
  // weights (a rigid part's vertex: its one matrix, weight 1), drawn with the merged variant of
  // the mesh shader.
  static std::shared_ptr<Mesh> merged(Primitive p, std::vector<float> slots, std::vector<vec4> matrices,
                                      std::vector<vec4> weights);

  // Shapes for tests, markers and the crowd, all with outward normals and 0..1 uvs.
  static std::shared_ptr<Mesh> box(vec3 size);
  static std::shared_ptr<Mesh> plane(vec2 size, int segments = 1);  // in x-z, facing +y
  static std::shared_ptr<Mesh> sphere(float radius, int rings = 12, int sectors = 24);
  static std::shared_ptr<Mesh> quad(vec2 size);                     // in x-y, facing -z (towards a camera looking +z)

  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const Primitive& data() const { return data_; }
  size_t triangleCount() const { return data_.indices.size() / 3; }
  vec3 boundsMin() const { return min_; }
  vec3 boundsMax() const { return max_; }

  // GL side: binds the vertex array, made on first use.
  void bind();
  // Per-instance attributes for InstancedMesh live in this buffer when it is non-zero.
  void bindInstances(unsigned buffer);

 private:
  void finish();
  Primitive data_;
  std::vector<float> slots_;  // merged meshes only
  std::vector<vec4> matrices_, weights_;
  vec3 min_{0}, max_{0};
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, generation_ = 0;
  unsigned instanceVao_ = 0, instanceBuffer_ = 0;
};

}  // namespace crease
