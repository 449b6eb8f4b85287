// An animated model's parts drawn merged: the same picture as drawn part by part, in one call
// and one for the shadow, with what the game changes on the parts still showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MergedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelInstance.h"
#include "render/OffscreenFixture.h"

namespace crease {
namespace {

ImageData picture(std::initializer_list<uint8_t> rgba, int w, int h) {
  ImageData img;
  img.width = w;
  img.height = h;
  img.rgba = rgba;
  return img;
}

Primitive boxData(vec3 size, int material) {
  Primitive p = Mesh::box(size)->data();
  p.material = material;
  return p;
}

// A figure: a body in the left half of a picture (the kit: red) with a head (a plain colour, stretched, so its normals
// need the inverse transpose), a bat (a second picture) and a ball in the kit's picture, and
// a clip, which makes it a model drawn merged.
std::shared_ptr<ModelPrefab> figure(bool farLevels = false) {
  auto m = std::make_shared<ModelAsset>();
  m->name = "Figure";
  m->images = {picture({255, 40, 40, 255, 40, 255, 40, 255}, 2, 1), picture({200, 150, 60, 255}, 1, 1)};
  MaterialData kit, skin, props;
  kit.name = "Kit";
  kit.baseColorTexture = 0;
  kit.textureScale = vec2(0.5f, 1);
  skin.name = "Skin";
  skin.baseColor = vec4(0.9f, 0.7f, 0.5f, 1);
  skin.emissive = vec3(0.1f, 0, 0);
  props.name = "Props";
  props.baseColorTexture = 1;
  m->materials = {kit, skin, props};
  m->meshes = {{"body", {boxData({1, 1.5f, 0.6f}, 0)}},
               {"head", {boxData({0.6f, 0.6f, 0.6f}, 1)}},
               {"bat", {boxData({0.15f, 1.2f, 0.15f}, 2)}},
               {"ball", {boxData({0.3f, 0.3f, 0.3f}, 0)}},
               {"big bat", {boxData({0.6f, 1.6f, 0.6f}, 2)}},
               {"no ball", {boxData({0.3f, 0.3f, 0.3f}, 1)}}};
  auto node = [&](const char* name, int mesh, vec3 at, vec3 scale = vec3(1)) {
    NodeData n;
    n.name = name;
    n.mesh = mesh;
    n.translation = at;
    n.scale = scale;
    n.extras = R"({"castShadows": true})";
    m->nodes.push_back(n);
  };
  node("Body", 0, {0, 0, 0});
  node("Head", 1, {0, 1.15f, 0}, {1, 1.4f, 1});
  node("Bat", 2, {0.85f, -0.2f, 0});
  node("Ball", 3, {-0.8f, 0, -0.4f});
  // Far off the bat is the big one (plain to see) and the ball is nothing (its far mesh has no
  // part of its material); the head's pair names no mesh, so it keeps its one shape.
  if (farLevels) {
    m->nodes[2].extras = R"({"castShadows": true, "lod": [[2, 4]]})";
    m->nodes[3].extras = R"({"castShadows": true, "lod": [[3, 5]]})";
    m->nodes[1].extras = R"({"castShadows": true, "lod": [[1, 9]]})";
  }
  m->nodes[0].children = {1, 2, 3};
  m->roots = {0};
  ClipData clip;
  clip.name = "idle";
  clip.length = 1;
  m->clips = {clip};
  return ModelPrefab::make(m);
}

// An arm: one bar of rings from y 0 to 2 on two joints, the lower ring on the shoulder, the
// upper on the elbow, the middle ring shared half and half, and a rigid ball held at the elbow.
// It is the same skin an artist's tool would export: joints, weights and inverse binds.
std::shared_ptr<ModelPrefab> arm() {
  auto m = std::make_shared<ModelAsset>();
  m->name = "Arm";
  MaterialData sleeve, ball;
  sleeve.name = "Sleeve";
  sleeve.baseColor = vec4(0.9f, 0.1f, 0.1f, 1);
  ball.name = "Ball";
  ball.baseColor = vec4(0.9f, 0.9f, 0.1f, 1);
  sleeve.doubleSided = ball.doubleSided = true;  // seen from inside or out, the test is where it is
  m->materials = {sleeve, ball};
  Primitive bar;
  const int rings = 5, around = 8;
  for (int r = 0; r < rings; ++r)
    for (int a = 0; a < around; ++a) {
      const float t = 6.2831853f * float(a) / float(around), y = 2.0f * float(r) / float(rings - 1);
      const vec3 out(std::sin(t), 0, std::cos(t));
      bar.positions.push_back(vec3(0, y, 0) + out * 0.25f);
      bar.normals.push_back(out);
      const float upper = std::clamp((y - 0.5f) / 1.0f, 0.0f, 1.0f);
      bar.joints.push_back({0, 1, 0, 0});
      bar.weights.push_back({1 - upper, upper, 0, 0});
    }
  for (int r = 0; r + 1 < rings; ++r)
    for (int a = 0; a < around; ++a) {
      const uint32_t i = uint32_t(r * around + a), j = uint32_t(r * around + (a + 1) % around);
      bar.indices.insert(bar.indices.end(), {i, i + around, j, j, i + around, j + around});
    }
  bar.material = 0;
  m->meshes = {{"arm", {bar}}, {"ball", {boxData({0.3f, 0.3f, 0.3f}, 1)}}};
  auto node = [&](const char* name, int mesh, vec3 at) {
    NodeData n;
    n.name = name;
    n.mesh = mesh;
    n.translation = at;
    m->nodes.push_back(n);
  };
  node("Arm", -1, {0, 0, 0});
  node("Body", 0, {0, 0, 0});
  node("Shoulder", -1, {0, 0, 0});
  node("Elbow", -1, {0, 1, 0});
  node("Ball", 1, {0.5f, 0, 0});
  m->nodes[0].children = {1, 2};
  m->nodes[2].children = {3};
  m->nodes[3].children = {4};
  m->nodes[1].skin = 0;
  m->skins = {{"arm", {2, 3}, {mat4(1), glm::translate(mat4(1), vec3(0, -1, 0))}}};
  m->roots = {0};
  return ModelPrefab::make(m);
}

class MergedModelTest : public test::OffscreenFixture {
 protected:
  void SetUp() override {
    start(240, 240);
    GameObject& cam = engine().world.create("cam");
    camera_ = &cam.addComponent<Camera>();
    camera_->clearFlags = ClearFlags::SolidColor;
    camera_->backgroundColor = vec4(0, 0, 0.4f, 1);
    camera_->fieldOfView = 50;
    cam.transform().setPosition({0, 2.5f, 0});
    cam.transform().lookAt({0, 0, 5});
    render().lighting.sunDirection = glm::normalize(vec3(0.5f, -1, 0.7f));
    render().shadows.planeY = -1.2f;
    Material ground;
    ground.color = vec4(0.3f, 0.7f, 0.3f, 1);
    GameObject& g = engine().world.create("ground");
    g.transform().setPosition({0, -1.2f, 5});
    g.addComponent<MeshRenderer>(Mesh::plane(vec2(12, 12)), ground);
    show(figure());
  }
  void show(std::shared_ptr<ModelPrefab> prefab) {
    if (root_) engine().world.destroy(*root_);
    prefab_ = std::move(prefab);
    root_ = instantiateModel(engine().world, *prefab_);
    ASSERT_TRUE(root_);
    root_->transform().setPosition({0, 0, 5});
    root_->transform().setRotation(fromHeading(200));  // turned a little: its sides show too
    merged_ = root_->getComponent<MergedRenderer>();
    ASSERT_TRUE(merged_);
  }
  MeshRenderer& part(const char* name) { return *root_->transform().findDeep(name)->gameObject().getComponent<MeshRenderer>(); }
  std::vector<uint8_t> draw() {
    frame();
    grab();
    return pixels_;
  }
  // The pixel at a point of the world, top row first.
  vec4 seen(vec3 world) {
    const vec3 s = camera_->worldToScreenPoint(world);
    return at(int(s.x), h_ - 1 - int(s.y));
  }
  vec3 centre(const char* name) { return part(name).transform().position(); }

  Camera* camera_ = nullptr;
  std::shared_ptr<ModelPrefab> prefab_;
  GameObject* root_ = nullptr;
  MergedRenderer* merged_ = nullptr;
};

// Pixels apart by more than a step of rounding: the merged draw samples and lights as a part does.
int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); i += 4)
    if (std::max({std::abs(a[i] - b[i]), std::abs(a[i + 1] - b[i + 1]), std::abs(a[i + 2] - b[i + 2])}) > 3) ++n;
  return n + int(a.size() != b.size());
}

TEST_F(MergedModelTest, DrawsAsItsPartsDoInOneCallAndOneForTheShadow) {
  const std::vector<uint8_t> merged = draw();
  // The ground, then the figure (two pictures and a colour) in one call, and its shadow in one.
  EXPECT_EQ(render().stats().drawCalls, 3);
  EXPECT_EQ(merged_->callCount(), 1u);
  // The same figure part by part: four parts and four shadows.
  merged_->setEnabled(false);
  const std::vector<uint8_t> parts = draw();
  EXPECT_EQ(render().stats().drawCalls, 9);
  EXPECT_LE(differing(merged, parts), 2);
  // The figure is there at all: the body shows its picture's red half, and it casts a shadow.
  merged_->setEnabled(true);
  draw();
  const vec4 body = seen(centre("Body") + vec3(0, 0.3f, 0));
  EXPECT_GT(body.x, body.y + 0.2f);
  EXPECT_GT(body.x, body.z + 0.2f);
  setCastShadows(*root_, false);
  EXPECT_GT(differing(merged, draw()), 100);
  EXPECT_EQ(render().stats().drawCalls, 2);
}

TEST_F(MergedModelTest, AModelSeenSmallDrawsItsFarLevelAndItsShadowAlwaysDoes) {
  // Boxes of 12 triangles: near, body, head, bat and ball; far, the ball left out. The ground 2.
  const int near = 4 * 12, far = 3 * 12, ground = 2;
  show(figure(true));
  const std::vector<uint8_t> close = draw();
  EXPECT_EQ(render().stats().triangles, ground + near + far);  // the shadow at the far level
  EXPECT_EQ(render().stats().farModels, 0);
  EXPECT_EQ(render().stats().drawCalls, 3);
  MeshRenderer& bat = part("Bat");
  const vec3 beside = centre("Bat") + vec3(0, 0.6f, 0) + bat.transform().right() * 0.25f;
  const vec4 ball = seen(centre("Ball"));
  // Seen small: the far level, with no build; the big bat shows and the ball is gone.
  const int builds = merged_->builds();
  render().farDetailPixels = 1e6f;
  const std::vector<uint8_t> small = draw();
  EXPECT_EQ(render().stats().triangles, ground + far + far);
  EXPECT_EQ(render().stats().farModels, 1);
  EXPECT_NE(seen(beside), vec4(at(0, 0)));
  EXPECT_GT(differing(close, small), 20);
  EXPECT_NE(seen(centre("Ball")), ball);
  EXPECT_EQ(merged_->builds(), builds);
  // A part given another mesh (a left-hander's twin) with no far level draws that mesh far off.
  bat.parts[0].mesh = prefab_->meshes[0][0].mesh;
  draw();
  EXPECT_EQ(render().stats().triangles, ground + far + far);
  // 0: always near.
  render().farDetailPixels = 0;
  draw();
  EXPECT_EQ(render().stats().farModels, 0);
  EXPECT_EQ(render().stats().triangles, ground + near + far);
}

TEST_F(MergedModelTest, HiddenPartsStayHiddenWithoutABuild) {
  draw();
  const int builds = merged_->builds();
  const vec3 ball = centre("Ball");
  const vec4 shown = seen(ball);
  EXPECT_GT(shown.x, 0.3f);  // the kit's red
  part("Ball").setEnabled(false);
  draw();
  EXPECT_NE(seen(ball), shown);
  part("Ball").setEnabled(true);
  part("Ball").gameObject().setActive(false);  // the object switched off, as a kept ball is
  const std::vector<uint8_t> off = draw();
  EXPECT_NE(seen(ball), shown);
  part("Ball").gameObject().setActive(true);
  draw();
  EXPECT_NEAR(seen(ball).x, shown.x, 0.02f);
  // Hidden as part by part hides it: the same picture.
  part("Ball").gameObject().setActive(false);
  merged_->setEnabled(false);
  EXPECT_LE(differing(off, draw()), 2);
  EXPECT_EQ(merged_->builds(), builds);
}

TEST_F(MergedModelTest, NewPicturesColoursAndMeshesShow) {
  draw();
  const int builds = merged_->builds();
  // A new kit: every part that wore the old picture wears the new one, with no build.
  auto blue = Texture::fromImage(picture({20, 20, 250, 255}, 1, 1));
  for (const char* name : {"Body", "Ball"}) part(name).materials[0].texture = blue;
  draw();
  const vec4 body = seen(centre("Body") + vec3(0, 0.3f, 0));
  EXPECT_GT(body.z, body.x + 0.3f);
  EXPECT_GT(seen(centre("Ball")).z, 0.4f);
  EXPECT_EQ(merged_->builds(), builds);
  // A colour shows at once.
  part("Head").materials[0].color = vec4(0, 1, 0, 1);
  draw();
  const vec4 head = seen(centre("Head"));
  EXPECT_GT(head.y, head.x + 0.2f);
  EXPECT_EQ(merged_->builds(), builds);
  // One part's own picture splits the kit: built again, both show.
  part("Ball").materials[0].texture = Texture::fromImage(picture({250, 250, 20, 255}, 1, 1));
  const std::vector<uint8_t> split = draw();
  EXPECT_GT(seen(centre("Ball")).y, 0.4f);
  EXPECT_GT(seen(centre("Body") + vec3(0, 0.3f, 0)).z, 0.4f);
  EXPECT_EQ(merged_->builds(), builds + 1);
  merged_->setEnabled(false);
  EXPECT_LE(differing(split, draw()), 2);
  merged_->setEnabled(true);
  // A swapped mesh (the left-hander's) shows; swapped back, the old build serves again.
  MeshRenderer& bat = part("Bat");
  const std::shared_ptr<Mesh> thin = bat.parts[0].mesh;
  const vec3 beside = centre("Bat") + vec3(0, 0.6f, 0) + bat.transform().right() * 0.25f;
  const vec4 before = seen(beside);
  bat.parts[0].mesh = prefab_->meshes[4][0].mesh;
  draw();
  EXPECT_NE(seen(beside), before);
  bat.parts[0].mesh = thin;
  draw();
  EXPECT_EQ(seen(beside), before);
  EXPECT_EQ(merged_->builds(), builds + 2);
}

TEST_F(MergedModelTest, BlendedPartsAndModelsWithoutClipsDrawOnTheirOwn) {
  draw();
  // A part turned glass leaves the merge and is drawn blended on its own.
  part("Head").materials[0].blend = true;
  part("Head").materials[0].color.w = 0.5f;
  draw();
  EXPECT_FALSE(part("Head").joined());
  EXPECT_TRUE(part("Body").joined());
  // The ground, the figure and its shadow, the glass head and its shadow.
  EXPECT_EQ(render().stats().drawCalls, 5);
  // A still model (no clips) has no merged renderer: its parts are drawn as they are.
  auto still = std::make_shared<ModelAsset>(*prefab_->asset);
  still->clips.clear();
  auto stillPrefab = ModelPrefab::make(still);
  GameObject* copy = instantiateModel(engine().world, *stillPrefab);
  EXPECT_EQ(copy->getComponent<MergedRenderer>(), nullptr);
}

// The skinned arm bends at the elbow: its upper half goes where the elbow turns it, the shared
// ring between, and the ball it holds with it; all in one call, as the rigid figure is.
TEST_F(MergedModelTest, ASkinFollowsItsJointsInOneCall) {
  root_->setActive(false);
  auto prefab = arm();
  GameObject* a = instantiateModel(engine().world, *prefab);
  ASSERT_TRUE(a);
  a->transform().setPosition({0, -0.8f, 5});
  a->transform().setRotation(fromHeading(180));  // facing the camera: +x is the screen's left
  auto* merged = a->getComponent<MergedRenderer>();
  ASSERT_TRUE(merged);
  Transform& elbow = *a->transform().findDeep("Elbow");
  auto red = [](vec4 c) { return c.x > c.y + 0.15f && c.x > c.z + 0.15f; };
  draw();
  EXPECT_EQ(merged->callCount(), 1u);
  EXPECT_TRUE(red(seen(a->transform().position() + vec3(0, 1.7f, 0))));  // straight up
  elbow.setLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1)));  // turned to the arm's -x
  draw();
  EXPECT_EQ(render().stats().drawCalls, 2);  // the ground, the arm with its ball
  EXPECT_FALSE(red(seen(a->transform().position() + vec3(0, 1.7f, 0))));
  const vec3 forearm = vec3(elbow.renderMatrix() * vec4(0, 0.7f, 0, 1));
  EXPECT_TRUE(red(seen(forearm)));
  const vec4 ball = seen(a->transform().findDeep("Ball")->position());
  EXPECT_GT(ball.y, 0.5f);
  // The shoulder's half stays where it was.
  EXPECT_TRUE(red(seen(a->transform().position() + vec3(0, 0.3f, 0))));
}

}  // namespace
}  // namespace crease
