#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/render/Gl.h"

namespace crease {

namespace {
// The interleaved vertex: position, normal, uv, colour.
constexpr int kFloatsPerVertex = 12;
// Instance attributes (InstancedMesh): position and scale, heading cosine and sine, colour.
constexpr int kInstanceFloats = 16;
}  // namespace

std::shared_ptr<Mesh> Mesh::fromPrimitive(const Primitive& p) {
  if (p.positions.empty() || p.indices.size() < 3) return nullptr;
  for (uint32_t i : p.indices)
    if (i >= p.positions.size()) return nullptr;
  auto m = std::make_shared<Mesh>();
  m->data_ = p;
  m->data_.indices.resize(p.indices.size() / 3 * 3);
  m->finish();
  return m;
}

std::shared_ptr<Mesh> Mesh::merged(Primitive p, std::vector<float> slots, std::vector<vec4> matrices,
                                   std::vector<vec4> weights) {
  const size_t n = p.positions.size();
  if (n == 0 || p.indices.size() < 3 || slots.size() != n || p.normals.size() != n || p.uvs.size() != n ||
      p.colors.size() != n || matrices.size() != n || weights.size() != n)
    return nullptr;
  auto m = std::make_shared<Mesh>();
  m->data_ = std::move(p);
  // The merged mesh draws from the slot data; the joints the parts came with are not needed twice.
  m->data_.joints.clear();
  m->data_.weights.clear();
  m->slots_ = std::move(slots);
  m->matrices_ = std::move(matrices);
  m->weights_ = std::move(weights);
  m->finish();
  return m;
}

void Mesh::finish() {
  Primitive& d = data_;
  const size_t n = d.positions.size();
  if (d.normals.size() != n) {
    // Flat normals need a vertex per corner; clockwise fronts make cross(b - a, c - a) outward.
    Primitive flat;
    flat.material = d.material;
    const bool uvs = d.uvs.size() == n, colors = d.colors.size() == n;
    const bool skinned = d.joints.size() == n && d.weights.size() == n;
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
      const vec3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]], c = d.positions[d.indices[t + 2]];
      vec3 normal = glm::cross(b - a, c - a);
      const float len = glm::length(normal);
      normal = len > 1e-12f ? normal / len : vec3(0, 1, 0);
      for (int k = 0; k < 3; ++k) {
        const uint32_t i = d.indices[t + size_t(k)];
        flat.positions.push_back(d.positions[i]);
        flat.normals.push_back(normal);
        if (uvs) flat.uvs.push_back(d.uvs[i]);
        if (colors) flat.colors.push_back(d.colors[i]);
        if (skinned) flat.joints.push_back(d.joints[i]), flat.weights.push_back(d.weights[i]);
        flat.indices.push_back(uint32_t(flat.positions.size() - 1));
      }
    }
    d = std::move(flat);
  }
  const size_t count = d.positions.size();
  if (d.uvs.size() != count) d.uvs.assign(count, vec2(0));
  if (d.colors.size() != count) d.colors.assign(count, vec4(1));
  if (d.joints.size() != count || d.weights.size() != count) d.joints.clear(), d.weights.clear();
  min_ = max_ = d.positions.empty() ? vec3(0) : d.positions[0];
  for (vec3 p : d.positions) {
    min_ = glm::min(min_, p);
    max_ = glm::max(max_, p);
  }
}

Mesh::~Mesh() {
  // Names from an earlier generation are not deleted, as the same numbers may now belong to other
  // objects; generation_ stays 0 until a first bind.
  if (generation_ && generation_ == gl::generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    if (instanceVao_) glDeleteVertexArrays(1, &instanceVao_);
  }
}

namespace {
// A merged vertex adds its slot, its four matrices and their weights.
constexpr int kMergedFloats = 9;

void vertexAttributes(bool slots = false) {
  const GLsizei stride = (kFloatsPerVertex + (slots ? kMergedFloats : 0)) * sizeof(float);
  if (slots) {
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(13 * sizeof(float)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(17 * sizeof(float)));
  }
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
}
}  // namespace

void Mesh::bind() {
  if (generation_ != gl::generation()) {
    vao_ = vbo_ = ibo_ = instanceVao_ = instanceBuffer_ = 0;
    generation_ = gl::generation();
    const Primitive& d = data_;
    const bool slots = !slots_.empty();
    std::vector<float> v;
    v.reserve(d.positions.size() * (kFloatsPerVertex + (slots ? kMergedFloats : 0)));
    for (size_t i = 0; i < d.positions.size(); ++i) {
      const vec3 p = d.positions[i], n = d.normals[i];
      const vec2 t = d.uvs[i];
      const vec4 c = d.colors[i];
      v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.x, c.y, c.z, c.w});
      if (slots) {
        const vec4 j = matrices_[i], w = weights_[i];
        v.insert(v.end(), {slots_[i], j.x, j.y, j.z, j.w, w.x, w.y, w.z, w.w});
      }
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * 4), d.indices.data(), GL_STATIC_DRAW);
    vertexAttributes(slots);
    gl::check("mesh upload");
  }
  glBindVertexArray(vao_);
}

void Mesh::bindInstances(unsigned buffer) {
  bind();
  if (!instanceVao_ || instanceBuffer_ != buffer) {
    // A second vertex array: the same vertices plus the instance buffer, divisor 1.
    if (!instanceVao_) glGenVertexArrays(1, &instanceVao_);
    instanceBuffer_ = buffer;
    glBindVertexArray(instanceVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    vertexAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (int k = 0; k < 4; ++k) {
      glEnableVertexAttribArray(GLuint(4 + k));
      glVertexAttribPointer(GLuint(4 + k), 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(size_t(k) * 4 * sizeof(float)));
      glVertexAttribDivisor(GLuint(4 + k), 1);
    }
    // The stands share one figure mesh, each with its own buffer: this runs for each of them
    // every frame.
    static gl::FrameCheck check("instance layout");
    check();
  }
  glBindVertexArray(instanceVao_);
}

// Shapes. Each face is listed clockwise seen from outside.

std::shared_ptr<Mesh> Mesh::box(vec3 size) {
  Primitive p;
  const vec3 h = size * 0.5f;
  struct Face {
    vec3 normal, u, v;  // u right, v up, seen from outside
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -z)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  for (const Face& f : faces) {
    const uint32_t base = uint32_t(p.positions.size());
    // Each axis picks out one half extent: for size (2, 4, 6) the right face has c (1, 0, 0), du
    // (0, 0, 3) and dv (0, 2, 0).
    const vec3 c = f.normal * h, du = f.u * h, dv = f.v * h;
    p.positions.insert(p.positions.end(), {c - du - dv, c - du + dv, c + du + dv, c + du - dv});
    p.uvs.insert(p.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int k = 0; k < 4; ++k) p.normals.push_back(f.normal);
    // Seen from outside (left-handed: u right, v up), bottom-left, top-left, top-right is clockwise.
    p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return fromPrimitive(p);
}

std::shared_ptr<Mesh> Mesh::plane(vec2 size, int segments) {
  // At least one cell, since the count divides below; 2 segments give 9 vertices and 8 triangles.
  segments = std::max(1, segments);
  Primitive p;
  for (int j = 0; j <= segments; ++j)
    for (int i = 0; i <= segments; ++i) {
      const float u = float(i) / float(segments), v = float(j) / float(segments);
      p.positions.push_back({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
      p.normals.push_back({0, 1, 0});
      p.uvs.push_back({u, v});
    }
  const uint32_t row = uint32_t(segments + 1);
  for (int j = 0; j < segments; ++j)
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = uint32_t(j) * row + uint32_t(i), b = a + 1, c = a + row, d = c + 1;
      // Seen from above (+y) with x right and z up the page: a, c, d runs clockwise.
      p.indices.insert(p.indices.end(), {a, c, d, a, d, b});
    }
  return fromPrimitive(p);
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int rings, int sectors) {
  // Fewer than 2 rings or 3 sectors would enclose no volume.
  rings = std::max(2, rings);
  sectors = std::max(3, sectors);
  Primitive p;
  for (int r = 0; r <= rings; ++r) {
    const float v = float(r) / float(rings);
    const float phi = v * 3.14159265f;  // from the bottom pole up
    // The last column repeats the first one's positions with u at 0 in place of 1, so the picture
    // does not run backwards across the seam.
    for (int s = 0; s <= sectors; ++s) {
      const float u = float(s) / float(sectors);
      const float theta = u * 6.2831853f;
      // A theta of 0 faces +z and a quarter turn faces +x; the minus puts phi 0 at the bottom.
      const vec3 n(std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta));
      p.positions.push_back(n * radius);
      p.normals.push_back(n);
      p.uvs.push_back({1.0f - u, v});
    }
  }
  const uint32_t row = uint32_t(sectors + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      // At the poles a whole row shares one point, so one triangle of each pair there has no area.
      const uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
      // Heading grows from +z towards +x, which is leftwards seen from outside: b is the
      // lower left corner, d the upper left, c the upper right.
      p.indices.insert(p.indices.end(), {b, d, c, b, c, a});
    }
  return fromPrimitive(p);
}

std::shared_ptr<Mesh> Mesh::quad(vec2 size) {
  Primitive p;
  const vec2 h = size * 0.5f;
  p.positions = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
  // All four corners face -z, the side from which the order below runs clockwise.
  p.normals.assign(4, vec3(0, 0, -1));
  p.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  p.indices = {0, 1, 2, 0, 2, 3};
  return fromPrimitive(p);
}

}  // namespace crease
