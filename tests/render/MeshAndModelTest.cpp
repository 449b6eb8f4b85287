/*
 * Checks that the built-in shapes face outwards, that malformed primitives give no mesh, and that
 * a model becomes a tree of game objects. The model tests turn the sample asset into a prefab and
 * instantiate it, once directly and once through a glb file on disk that is registered as a
 * template by name. Copies made from one prefab share its meshes and textures, while each owns its
 * materials and may recolour them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/ModelInstance.h"
#include "support/LogCapture.h"
#include "render/SampleModel.h"

namespace crease {
namespace {
namespace fs = std::filesystem;

// Fronts are clockwise seen from outside, which in the game's space makes cross(b - a, c - a)
// point outwards: every shape must agree, or the renderer culls its outside away.
TEST(MeshTest, ShapesFaceOutwards) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    vec3 inside;  // a point the faces look away from
  };
  // The plane and the quad enclose nothing, so their point is put behind the face: below the
  // plane, which faces +y, and on the +z side of the quad, which faces -z.
  const Case cases[] = {
      {"box", Mesh::box(vec3(2, 3, 4)), vec3(0)},
      {"sphere", Mesh::sphere(1.5f, 6, 9), vec3(0)},
      {"plane", Mesh::plane(vec2(4, 2), 3), vec3(0, -1, 0)},
      {"quad", Mesh::quad(vec2(2, 1)), vec3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.mesh);
    const Primitive& p = c.mesh->data();
    int faces = 0;
    for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
      const vec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]], d = p.positions[p.indices[t + 2]];
      const vec3 n = glm::cross(b - a, d - a);
      if (glm::length(n) < 1e-5f) continue;  // the sphere's poles
      ++faces;
      // The vector from the inside point to the triangle's centre must agree with the winding's
      // normal; the next check holds the stored normal to the same side, since lighting and
      // culling would otherwise disagree.
      EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f - c.inside), 0) << "triangle " << t / 3;
      EXPECT_GT(glm::dot(n, p.normals[p.indices[t]]), 0) << "normal of triangle " << t / 3;
    }
    // Without this, a shape with no triangles, or only degenerate ones, would pass.
    EXPECT_GT(faces, 0);
  }
}

TEST(MeshTest, BadPrimitivesMakeNoMeshAndMissingNormalsAreMadeFlat) {
  Primitive p;
  p.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  // Index 5 points past the three positions; the later pair {0, 1} is no whole triangle. Both must
  // give null.
  p.indices = {0, 1, 5};
  EXPECT_EQ(Mesh::fromPrimitive(p), nullptr);
  p.indices = {0, 1};
  EXPECT_EQ(Mesh::fromPrimitive(p), nullptr);
  // The flat normal is cross(b - a, c - a): (0, 1, 0) x (1, 0, 0) = (0, 0, -1). The colours were
  // left out as well and are filled with white.
  p.indices = {0, 1, 2};
  auto m = Mesh::fromPrimitive(p);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->data().normals.size(), 3u);
  EXPECT_EQ(m->data().normals[0], vec3(0, 0, -1));  // clockwise seen from -z
  EXPECT_EQ(m->data().colors[0], vec4(1));
  EXPECT_EQ(m->boundsMax(), vec3(1, 1, 0));
}

class ModelInstanceTest : public ::testing::Test {
 protected:
  Engine engine_{EngineConfig{}};
};

TEST_F(ModelInstanceTest, InstantiatesTheHierarchyWithRenderersMaterialsAndExtras) {
  auto asset = std::make_shared<ModelAsset>(test::sampleModel());
  auto prefab = ModelPrefab::make(asset);
  ASSERT_TRUE(prefab);
  GameObject* root = instantiateModel(engine_.world, *prefab);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "sample");
  // The returned object stands above the file's own top nodes, Root and Marker, and carries the
  // model's name. Paths given to find start below it.
  ASSERT_EQ(root->transform().children().size(), 2u);
  Transform* hand = root->transform().find("Root/Arm/Hand");
  ASSERT_TRUE(hand);
  EXPECT_TRUE(root->transform().find("Marker"));

  GameObject& node = root->transform().find("Root")->gameObject();
  EXPECT_EQ(node.transform().localPosition(), vec3(1, 2, 3));
  EXPECT_EQ(node.tag(), "Stumps");  // from the node's extras
  EXPECT_EQ(node.layer(), 3);
  ASSERT_TRUE(node.getComponent<NodeExtras>());
  EXPECT_NE(node.getComponent<NodeExtras>()->json.find("Stumps"), std::string::npos);
  EXPECT_EQ(root->transform().find("Root/Arm")->gameObject().getComponent<NodeExtras>(), nullptr);

  auto* renderer = hand->gameObject().getComponent<MeshRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(root->transform().find("Marker")->gameObject().getComponent<MeshRenderer>(), nullptr);
  ASSERT_EQ(renderer->parts.size(), 2u);
  ASSERT_EQ(renderer->materials.size(), 2u);
  // A part holds an index into its renderer's material list, not a material, so the list's order
  // must be kept when materials are replaced.
  const Material& kit = renderer->materials[size_t(renderer->parts[0].material)];
  ASSERT_TRUE(kit.texture);
  EXPECT_EQ(kit.texture->width(), 2);
  EXPECT_EQ(kit.textureScale, vec2(0.25f, 0.5f));
  EXPECT_TRUE(kit.lit);
  const Material& glass = renderer->materials[size_t(renderer->parts[1].material)];
  EXPECT_FALSE(glass.lit);
  EXPECT_TRUE(glass.blend);

  // Copies share meshes and pictures but not materials.
  GameObject* copy = instantiateModel(engine_.world, *prefab);
  auto* other = copy->transform().find("Root/Arm/Hand")->gameObject().getComponent<MeshRenderer>();
  EXPECT_EQ(other->parts[0].mesh, renderer->parts[0].mesh);
  EXPECT_EQ(other->materials[0].texture, kit.texture);
  // If the copies shared their materials, this would turn the first one blue too.
  other->materials[0].color = vec4(0, 0, 1, 1);
  EXPECT_NE(renderer->materials[0].color, other->materials[0].color);
}

TEST_F(ModelInstanceTest, TemplatesByNameAndMissingModelsMakeNothing) {
  const fs::path dir = fs::temp_directory_path() / ("crease-tmpl-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Prefabs");
  ASSERT_TRUE(writeGlb(test::sampleModel(), dir / "Prefabs" / "Umpire.glb"));
  // Broken has a file that cannot be read as a model, while Ghost has no file at all; both must
  // fail to register.
  std::ofstream(dir / "Prefabs" / "Broken.glb") << "glTF but not really";
  engine_.resources.setRoot(dir);
  EXPECT_TRUE(registerModelTemplate(engine_.world, engine_.resources, "Umpire", "Prefabs/Umpire"));
  GameObject* u = engine_.world.instantiate("Umpire", vec3(5, 0, 0), fromHeading(90));
  ASSERT_TRUE(u);
  EXPECT_EQ(u->transform().position(), vec3(5, 0, 0));
  EXPECT_TRUE(u->transform().find("Root/Arm/Hand"));

  // Capturing starts after the good registration, so the count covers the two failures alone.
  test::LogCapture logs;
  EXPECT_FALSE(registerModelTemplate(engine_.world, engine_.resources, "Ghost", "Prefabs/Ghost"));
  EXPECT_FALSE(registerModelTemplate(engine_.world, engine_.resources, "Broken", "Prefabs/Broken"));
  EXPECT_FALSE(engine_.world.hasTemplate("Ghost"));
  const int before = logs.lines();
  EXPECT_GE(before, 2);
  // Asked again, the cached failures stay quiet.
  EXPECT_FALSE(registerModelTemplate(engine_.world, engine_.resources, "Ghost", "Prefabs/Ghost"));
  EXPECT_EQ(logs.lines(), before);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace crease
