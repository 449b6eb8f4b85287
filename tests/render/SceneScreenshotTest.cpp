// The whole picture, offscreen: a lit textured model, the sky, a second camera in a corner
// viewport and a GUI over it, checked by what colour lands where.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/GameObject.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/imgui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelInstance.h"
#include "render/OffscreenFixture.h"

namespace crease {
namespace {
namespace fs = std::filesystem;

std::shared_ptr<Texture> solid(uint8_t r, uint8_t g, uint8_t b) {
  ImageData img;
  img.width = img.height = 4;
  for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 255});
  return Texture::fromImage(img);
}

class Hud : public Component {
 public:
  std::shared_ptr<Texture> blue;
  GuiStyle title;
  void Awake() override {
    title.fontSize = 56;
    title.alignment = TextAnchor::MiddleCenter;
    title.normal.textColor = vec4(1, 1, 1, 1);
  }
  void OnGUI() override {
    const float sx = float(engine().screenWidth()) / 960, sy = float(engine().screenHeight()) / 640;
    GUI::setMatrix(glm::scale(mat4(1), vec3(sx, sy, 1)));
    GUI::Button({40, 40, 240, 80}, "PLAY");
    GUI::Label({20, 520, 420, 100}, "CREASE", &title);
    GUI::BeginGroup({740, 420, 160, 100});
    GUI::DrawTexture({-200, -200, 800, 800}, blue.get());  // far larger than the group: clipped to it
    GUI::EndGroup();
  }
};

class SceneScreenshotTest : public test::OffscreenFixture {};

TEST_F(SceneScreenshotTest, WhatMustBeWhere) {
  start(960, 640);
  World& w = engine().world;
  RenderSystem& r = render();
  r.lighting.sunDirection = glm::normalize(vec3(0.3f, -1.0f, 0.6f));
  r.sky = Sky{};
  r.sky.zenith = vec3(0.10f, 0.30f, 0.90f);
  r.sky.horizon = vec3(0.55f, 0.75f, 1.0f);
  r.sky.sunDisc = false;

  // The model goes through the glb writer and loader, as a stadium or a batsman would.
  ModelAsset asset;
  asset.name = "Crate";
  ImageData tex;
  tex.width = tex.height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool odd = ((x / 4) + (y / 4)) % 2;
      tex.rgba.insert(tex.rgba.end(), {255, uint8_t(odd ? 220 : 30), 20, 255});
    }
  asset.images.push_back(tex);
  MaterialData mat;
  mat.baseColorTexture = 0;
  asset.materials.push_back(mat);
  MeshData mesh;
  mesh.primitives.push_back(Mesh::box(vec3(4))->data());
  mesh.primitives[0].material = 0;
  mesh.primitives[0].colors.clear();
  asset.meshes.push_back(mesh);
  NodeData node;
  node.name = "Box";
  node.mesh = 0;
  node.translation = vec3(0, 2, 0);
  node.rotation = fromHeading(30);
  asset.nodes.push_back(node);
  asset.roots = {0};
  const fs::path dir = fs::temp_directory_path() / ("crease-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(writeGlb(asset, dir / "Crate.glb"));
  auto loaded = ModelAsset::load(dir / "Crate.glb");
  ASSERT_TRUE(loaded);
  auto prefab = ModelPrefab::make(loaded);
  GameObject* crate = instantiateModel(w, *prefab);
  ASSERT_TRUE(crate);
  setCastShadows(*crate, true);

  GameObject& ground = w.create("Ground");
  Material grass;
  grass.color = vec4(0.25f, 0.6f, 0.2f, 1);
  ground.addComponent<MeshRenderer>(Mesh::plane(vec2(60, 60)), grass);
  ground.setLayer(1);  // the corner camera leaves the ground out

  GameObject& mainCam = w.create("Main Camera");
  mainCam.setTag("MainCamera");
  Camera& cam = mainCam.addComponent<Camera>();
  cam.fieldOfView = 50;
  mainCam.transform().setPosition(vec3(0, 6, -14));
  mainCam.transform().lookAt(vec3(0, 2, 0));

  GameObject& topCam = w.create("Top Camera");
  Camera& corner = topCam.addComponent<Camera>();
  corner.depth = 1;
  corner.clearFlags = ClearFlags::SolidColor;
  corner.backgroundColor = vec4(1, 0, 1, 1);
  corner.setRect(vec4(0.7f, 0.7f, 0.3f, 0.3f));  // top right
  corner.cullingMask = ~(1u << 1);
  corner.fieldOfView = 40;
  topCam.transform().setPosition(vec3(0, 30, 0));
  topCam.transform().lookAt(vec3(0, 0, 0), vec3(0, 0, 1));

  Hud& hud = w.create("Hud").addComponent<Hud>();
  hud.blue = solid(0, 0, 255);

  frame();
  frame();
  grab();
  const char* keep = std::getenv("CREASE_SHOT_DIR");
  save((keep ? fs::path(keep) : dir) / "scene.png");
  EXPECT_EQ(w_, 960);
  EXPECT_EQ(h_, 640);

  // Sky above the crate, away from the GUI: blue over red.
  const vec4 sky = at(500, 30);
  EXPECT_GT(sky.z, 0.7f);
  EXPECT_GT(sky.z, sky.x + 0.2f);

  // The crate where the main camera projects its middle: lit texture, strongly red.
  const vec3 p = cam.worldToScreenPoint(vec3(0, 2, 0));
  const vec4 crateColour = at(int(p.x), h_ - 1 - int(p.y));
  EXPECT_GT(crateColour.x, 0.5f);
  EXPECT_GT(crateColour.x, crateColour.z + 0.3f);
  // Below it, the grass.
  const vec3 g = cam.worldToScreenPoint(vec3(6, 0, -6));
  const vec4 grassColour = at(int(g.x), h_ - 1 - int(g.y));
  EXPECT_GT(grassColour.y, grassColour.x);
  EXPECT_GT(grassColour.y, grassColour.z);

  // The corner camera: its background in its corners, the crate's top in its middle.
  const int cx0 = int(0.7f * 960), cy0 = 0, cw = int(0.3f * 960), ch = int(0.3f * 640);
  const vec4 cornerBg = at(cx0 + 4, cy0 + 4);
  EXPECT_GT(cornerBg.x, 0.9f);
  EXPECT_GT(cornerBg.z, 0.9f);
  EXPECT_LT(cornerBg.y, 0.1f);
  const vec4 cornerMiddle = at(cx0 + cw / 2, cy0 + ch / 2);
  EXPECT_GT(cornerMiddle.x, 0.5f);
  EXPECT_LT(cornerMiddle.z, 0.4f);
  // Outside that viewport the main view goes on (sky, not magenta).
  EXPECT_LT(at(cx0 - 6, cy0 + 4).x, 0.8f);

  // The button: the default look's slate panel, with white text across its middle.
  const vec4 panel = at(40 + 12, 40 + 40);
  EXPECT_NEAR(panel.x, panel.z, 0.25f);
  EXPECT_GT(panel.z, 0.15f);
  int white = 0;
  for (int y = 70; y < 90; ++y)
    for (int x = 40; x < 280; ++x) white += at(x, y).x > 0.85f && at(x, y).y > 0.85f && at(x, y).z > 0.85f;
  EXPECT_GT(white, 20) << "no text on the button";
  EXPECT_LT(at(60, 80).x, 0.8f);  // and none at its left end

  // The label: white glyphs inside its text bounds, none in its rectangle's far corners.
  int glyphs = 0;
  for (int y = 540; y < 600; ++y)
    for (int x = 130; x < 330; ++x) glyphs += at(x, y).x > 0.9f && at(x, y).y > 0.9f && at(x, y).z > 0.9f;
  EXPECT_GT(glyphs, 200);
  EXPECT_LT(at(24, 524).x + at(24, 524).y, 1.9f);

  // The clipped group: blue inside its rectangle, nothing blue just outside it.
  EXPECT_GT(at(820, 470).z, 0.95f);
  EXPECT_LT(at(820, 470).x, 0.05f);
  for (auto [x, y] : {std::pair{735, 470}, {905, 470}, {820, 415}, {820, 525}}) {
    const vec4 c = at(x, y);
    EXPECT_FALSE(c.z > 0.95f && c.x < 0.05f && c.y < 0.05f) << "group bleeds at " << x << "," << y;
  }

  EXPECT_GE(r.stats().cameras, 2);
  EXPECT_GT(r.stats().drawCalls, 4);
  if (!keep) fs::remove_all(dir);
}

}  // namespace
}  // namespace crease
