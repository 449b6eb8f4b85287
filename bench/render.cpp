// Frame time of a stadium-sized scene offscreen (Mesa llvmpipe): a few hundred objects of
// about 100k triangles, 5,000 instanced crowd figures, shadows and a full GUI screen; and
// the same GUI pass headless. Counters: draw calls, triangles, and heap allocations per
// frame (an idle frame should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/imgui/Gui.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlBackend.h"

#include "AllocationCounter.h"

namespace crease {
namespace {

std::shared_ptr<Texture> flat(uint8_t r, uint8_t g, uint8_t b, int size = 64) {
  ImageData img;
  img.width = img.height = size;
  for (int i = 0; i < size * size; ++i)
    img.rgba.insert(img.rgba.end(), {uint8_t(r ^ (i & 8)), g, b, 255});
  return Texture::fromImage(img);
}

// A front-end screen's worth of GUI: a background strip, 36 image buttons, 24 labels with a
// drop shadow, and a clipped group showing one cell of a sprite sheet, in the 960 x 640 layout.
class FullScreenGui : public Component {
 public:
  std::shared_ptr<Texture> bg = flat(20, 40, 80, 256), button = flat(240, 180, 20), active = flat(200, 140, 10);
  GuiStyle image, caption;
  int clicks = 0;
  void Awake() override {
    image.normal.background = button;
    image.active.background = active;
    caption.fontSize = 22;
    caption.alignment = TextAnchor::MiddleCenter;
    caption.normal.textColor = vec4(1);
    caption.shadowOffset = vec2(1, 1.5f);  // as the game's label style has
    caption.shadowColor = vec4(0.04f, 0.11f, 0.23f, 0.8f);
  }
  void OnGUI() override {
    const float sx = float(engine().screenWidth()) / 960, sy = float(engine().screenHeight()) / 640;
    GUI::setMatrix(glm::scale(mat4(1), vec3(sx, sy, 1)));
    GUI::DrawTexture({0, 0, 960, 120}, bg.get());
    for (int i = 0; i < 36; ++i) {
      const Rect r{20.0f + float(i % 9) * 104, 140.0f + float(i / 9) * 90, 96, 70};
      clicks += GUI::Button(r, "", &image);
    }
    for (int i = 0; i < 24; ++i)
      GUI::Label({20.0f + float(i % 6) * 156, 500.0f + float(i / 6) * 32, 150, 30}, "Score 123/4", &caption);
    GUI::BeginGroup({700, 20, 240, 90});
    GUI::DrawTextureWithTexCoords({-20, -20, 480, 180}, bg.get(), {0, 0.5f, 0.5f, 0.5f});
    GUI::EndGroup();
  }
};

void buildStadium(World& w, RenderSystem* render) {
  // Ground and pitch.
  Material grass;
  grass.color = vec4(0.3f, 0.6f, 0.25f, 1);
  grass.texture = flat(60, 150, 50, 128);
  grass.textureScale = vec2(8);
  w.create("Ground").addComponent<MeshRenderer>(Mesh::plane(vec2(420, 420), 40), grass);  // 3,200 triangles
  // Stands, boards, sight screens, towers: 300 objects of 320 triangles (about 96k).
  auto part = Mesh::sphere(2.0f, 10, 16);
  auto board = Mesh::box(vec3(6, 2, 0.4f));
  Material seats;
  seats.texture = flat(180, 40, 40);
  for (int i = 0; i < 300; ++i) {
    const float a = float(i) / 300 * 6.2831853f;
    GameObject& o = w.create("Stand");
    o.transform().setPosition(vec3(std::sin(a) * 215, 4 + float(i % 5) * 3, std::cos(a) * 215));
    seats.color = vec4(0.5f + float(i % 3) * 0.2f, 0.5f, 0.6f, 1);
    auto& r = o.addComponent<MeshRenderer>(part, seats);
    r.parts.push_back({board, 0, {}});
  }
  // Players: 22 shadow casters.
  auto body = Mesh::box(vec3(1.2f, 5.3f, 0.8f));
  Material kit;
  kit.color = vec4(0.1f, 0.3f, 0.7f, 1);
  for (int i = 0; i < 22; ++i) {
    GameObject& p = w.create("Player");
    p.transform().setPosition(vec3(float(i % 11) * 14 - 70, 2.65f, float(i / 11) * 50 - 20));
    p.addComponent<MeshRenderer>(body, kit).castShadows = true;
  }
  GameObject& ball = w.create("Ball");
  ball.transform().setPosition(vec3(0, 3, 10));
  ball.addComponent<MeshRenderer>(Mesh::sphere(0.2f), Material{});
  ball.addComponent<BlobShadow>();
  // The crowd: 5,000 figures in one draw call.
  GameObject& crowd = w.create("Crowd");
  auto& im = crowd.addComponent<InstancedMesh>();
  im.mesh = Mesh::box(vec3(0.8f, 1.7f, 0.5f));
  im.material.color = vec4(1);
  for (int i = 0; i < 5000; ++i) {
    const float a = float(i % 500) / 500 * 6.2831853f;
    const float rad = 225 + float(i / 500) * 3;
    im.instances.push_back({vec3(std::sin(a) * rad, 2 + float(i / 500) * 1.5f, std::cos(a) * rad),
                            a * 57.29578f + 180, 1, vec4(float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, 1)});
  }
  GameObject& cam = w.create("Main Camera");
  cam.setTag("MainCamera");
  Camera& c = cam.addComponent<Camera>();
  c.fieldOfView = 40;
  c.farClip = 1500;
  cam.transform().setPosition(vec3(0, 42.5f, -126.2f));
  cam.transform().setRotation(fromEuler({18.1f, 0, 0}));
  w.create("Hud").addComponent<FullScreenGui>();
  if (render) render->lighting.fog = true;
}

void offscreenFrame(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  EngineConfig config;
  config.mode = RunMode::Offscreen;
  config.width = width;
  config.height = height;
  Engine engine(config);
  auto backend = makeSdlBackend(RunMode::Offscreen);
  if (!backend->init(engine)) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  {
    auto& render = engine.addSystem<RenderSystem>(engine);
    buildStadium(engine.world, &render);
    for (int i = 0; i < 3; ++i) engine.tick(16'667);  // uploads, atlases, first-use costs
    glFinish();
    int64_t allocs = 0;
    for (auto _ : state) {
      const int64_t before = gAllocations.load();
      engine.tick(16'667);
      backend->present(engine);
      glFinish();  // llvmpipe draws lazily: count the drawing, not just the queuing
      allocs += gAllocations.load() - before;
    }
    const RenderStats& s = render.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["gui_draw_calls"] = s.guiDrawCalls;
    state.counters["triangles"] = double(s.triangles);
    state.counters["objects_drawn"] = s.objects;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    // CREASE_BENCH_SHOT=DIR keeps a picture of the scene, to look at.
    if (const char* dir = std::getenv("CREASE_BENCH_SHOT"))
      backend->screenshot(std::string(dir) + "/stadium-" + std::to_string(width) + ".png");
    engine.world.clear();
  }
  backend->shutdown(engine);
}
BENCHMARK(offscreenFrame)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene and GUI with no GL: what a headless frame costs the renderer and the GUI.
void headlessFrame(benchmark::State& state) {
  Engine engine(EngineConfig{});
  auto& render = engine.addSystem<RenderSystem>(engine);
  buildStadium(engine.world, nullptr);
  for (int i = 0; i < 3; ++i) engine.tick(16'667);
  int64_t allocs = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    engine.tick(16'667);
    allocs += gAllocations.load() - before;
  }
  state.counters["gui_items"] = double(render.gui().drawList().size());
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(headlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crease
