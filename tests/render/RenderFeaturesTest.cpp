// Single features of the renderer, each in a small offscreen scene seen by an unlit camera
// looking down +z at quads one unit ahead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/GameObject.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/imgui/Gui.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "render/OffscreenFixture.h"

namespace crease {
namespace {
namespace fs = std::filesystem;

// Each fixture test builds a scene in a fresh offscreen engine, runs `frame` to tick and present
// it, then `grab` to copy the picture into the fixture's pixel buffer, and checks colours or the
// renderer's statistics. The buffer keeps the last grabbed picture, so a changed scene needs both
// calls again before `at` or `middle` shows it. The statistics are read straight from the renderer
// and need just a frame. One test starts the separate binary instead and decodes the images it
// writes; the last draws the default GUI controls at a size of its own.
std::shared_ptr<Texture> halves() {  // left red, right green
  ImageData img;
  img.width = 2;
  img.height = 1;
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  return Texture::fromImage(img);
}

class RenderFeaturesTest : public test::OffscreenFixture {
 protected:
  // A failed assertion inside `start` is fatal, so GoogleTest skips the test body and no test goes
  // on with a null `render_`.
  void SetUp() override { start(320, 240); }
  Camera& camera(vec4 background = vec4(0, 0, 1, 1)) {
    GameObject& o = engine().world.create("cam");
    Camera& c = o.addComponent<Camera>();
    c.clearFlags = ClearFlags::SolidColor;
    c.backgroundColor = background;
    c.fieldOfView = 60;
    return c;
  }
  // The default 10 by 10 quad, two units from a 60 degree camera at the origin, overfills the
  // view, so the middle pixel is far from its edges.
  MeshRenderer& quad(Material m, vec3 at = vec3(0, 0, 2), vec2 size = vec2(10, 10)) {
    GameObject& o = engine().world.create("quad");
    o.transform().setPosition(at);
    return o.addComponent<MeshRenderer>(Mesh::quad(size), std::move(m));
  }
  static Material unlit(vec4 colour) {
    Material m;
    m.color = colour;
    m.lit = false;
    return m;
  }
  vec4 middle() const { return at(w_ / 2, h_ / 2); }
};

// Alpha is not compared. The tolerance is about 7 steps of 255, so a half-bright channel passes
// whether it reads back as 127 or 128.
void expectColour(vec4 got, vec3 want, float tolerance = 0.03f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(RenderFeaturesTest, MaterialsColourTextureOffsetScaleAndBlend) {
  camera();
  // A sprite-sheet cell: scale 0.5 and offset 0.5 show only the right (green) half.
  Material sheet = unlit(vec4(1));
  sheet.texture = halves();
  sheet.textureScale = vec2(0.5f, 1);
  // The middle of the quad has u = 0.5, which becomes 0.5 * 0.5 + 0.5 = 0.75, the centre of the
  // green texel. Unscaled, it would fall on the seam between red and green.
  sheet.textureOffset = vec2(0.5f, 0);
  MeshRenderer& r = quad(sheet);
  frame();
  grab();
  expectColour(middle(), {0, 1, 0});
  // Half-transparent red over the blue background.
  r.material() = unlit(vec4(1, 0, 0, 0.5f));
  // The assignment before this replaced the whole material, so the sheet's texture, scale and
  // offset are gone. Blending gives 0.5 * red + 0.5 * blue = (0.5, 0, 0.5).
  r.material().blend = true;
  frame();
  grab();
  expectColour(middle(), {0.5f, 0, 0.5f});
  // Back faces are culled: turned round, the quad is gone.
  r.material() = unlit(vec4(1, 1, 0, 1));
  r.transform().setRotation(fromHeading(180));
  frame();
  grab();
  expectColour(middle(), {0, 0, 1});
  // The quad is still turned round, so this flag alone brings it back.
  r.material().doubleSided = true;
  frame();
  grab();
  expectColour(middle(), {1, 1, 0});
}

TEST_F(RenderFeaturesTest, LightingFollowsTheSunAndFogFadesDistance) {
  camera();
  Material lit;
  lit.color = vec4(1);
  MeshRenderer& r = quad(lit);
  // With a white material the pixel equals the light that reaches it: 0.2 ambient + 0.8 sun = 1
  // when the sun shines straight on.
  render().lighting.ambient = vec3(0.2f);
  render().lighting.sunColor = vec3(0.8f);
  render().lighting.sunIntensity = 1;
  render().lighting.sunDirection = vec3(0, 0, 1);  // straight onto the quad's face
  frame();
  grab();
  expectColour(middle(), {1, 1, 1});
  render().lighting.sunDirection = vec3(0, 0, -1);  // from behind: ambient only
  frame();
  grab();
  expectColour(middle(), {0.2f, 0.2f, 0.2f});
  render().lighting.fog = true;
  render().lighting.fogColor = vec3(1, 0, 0);
  render().lighting.fogStart = 0;
  // The quad stands two units away, beyond the fog's end, so the fog colour replaces the 0.2 grey
  // completely.
  render().lighting.fogEnd = 1;  // everything past a unit is fog
  frame();
  grab();
  expectColour(middle(), {1, 0, 0});
  (void)r;
}

TEST_F(RenderFeaturesTest, ACrowdOfInstancesIsOneDrawCall) {
  Camera& c = camera();
  c.transform().setPosition(vec3(0, 0, -60));
  GameObject& o = engine().world.create("crowd");
  InstancedMesh& crowd = o.addComponent<InstancedMesh>();
  crowd.mesh = Mesh::box(vec3(0.8f, 1.6f, 0.5f));
  crowd.material = unlit(vec4(1));
  // Forty rows of fifty: x runs from -25 to 24 and y from -10 to 9.5 in steps of 0.5. Both tints
  // have full red and the background has none, so the red channel alone tells a copy from the
  // background.
  for (int i = 0; i < 2000; ++i)
    crowd.instances.push_back({vec3(float(i % 50) - 25, float(i / 50) * 0.5f - 10, 0), float(i * 7 % 360), 1,
                               i % 2 ? vec4(1, 0, 0, 1) : vec4(1, 1, 0, 1)});
  frame();
  grab();
  EXPECT_EQ(render().stats().instances, 2000);
  EXPECT_EQ(render().stats().drawCalls, 1);
  // A box has six faces of two triangles, 12 a copy; the quad used as the far mesh below has 2.
  EXPECT_EQ(render().stats().triangles, 2000 * 12);
  int tinted = 0;
  for (int y = 0; y < h_; y += 4)
    for (int x = 0; x < w_; x += 4) tinted += at(x, y).x > 0.9f;
  EXPECT_GT(tinted, 300);
  // A far mesh stands in where the nearest copy would be only a few pixels tall.
  crowd.farMesh = Mesh::quad(vec2(0.8f, 1.6f));
  frame();
  EXPECT_EQ(render().stats().triangles, 2000 * 12) << "near enough for the whole mesh";
  // The camera moves 2500 units away, so the far plane has to lie beyond that or the crowd would
  // be clipped.
  c.farClip = 5000;
  c.transform().setPosition(vec3(0, 0, -2500));
  frame();
  grab();
  EXPECT_EQ(render().stats().drawCalls, 1);
  EXPECT_EQ(render().stats().triangles, 2000 * 2);
  int farTinted = 0;
  // From here the whole crowd is a few pixels across, so every pixel is read; the step of 4 used
  // above could miss it.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) farTinted += at(x, y).x > 0.9f;
  EXPECT_GT(farTinted, 0) << "the far copies are drawn";
}

TEST_F(RenderFeaturesTest, CamerasDrawByDepthInTheirViewportsAndHonourMasksAndEnabled) {
  Camera& back = camera(vec4(1, 0, 0, 1));
  Camera& front = camera(vec4(0, 1, 0, 1));
  front.depth = 5;
  front.setRect(vec4(0, 0, 0.5f, 1));  // the left half
  back.depth = 1;
  // Kept small so that it covers the centre of a view but not the sample points at x = 20 and x =
  // 300.
  MeshRenderer& q = quad(unlit(vec4(1, 1, 1, 1)), vec3(0, 0, 2), vec2(0.2f, 0.2f));
  q.gameObject().setLayer(4);
  front.cullingMask = ~(1u << 4);
  frame();
  grab();
  expectColour(at(20, 120), {0, 1, 0});   // the front camera's half, over the back one
  expectColour(at(300, 120), {1, 0, 0});  // the back camera's half
  // Pixel 160 is the first column right of the front camera's half (0 to 159), so the back
  // camera's quad shows there. The front camera's own centre is at x = 80.
  expectColour(middle(), {1, 1, 1});      // the back camera sees the quad at its centre
  expectColour(at(80, 120), {0, 1, 0});   // the front one has it masked out
  front.setEnabled(false);
  frame();
  grab();
  expectColour(at(20, 120), {1, 0, 0});
  EXPECT_EQ(render().stats().cameras, 1);
}

TEST_F(RenderFeaturesTest, BlobShadowsDarkenTheGroundUnderneath) {
  Camera& c = camera();
  c.transform().setPosition(vec3(0, 10, 0));
  // The view is straight down, parallel to the usual y up vector, so z is given as up instead.
  c.transform().lookAt(vec3(0, 0, 0), vec3(0, 0, 1));
  GameObject& ground = engine().world.create("ground");
  ground.addComponent<MeshRenderer>(Mesh::plane(vec2(40, 40)), unlit(vec4(1)));
  GameObject& ball = engine().world.create("ball");
  ball.transform().setPosition(vec3(0, 0.2f, 0));
  // The ball has no mesh, so whatever darkens the middle is its shadow. The corner pixel sampled
  // below looks at ground well outside the 1.5 radius.
  ball.addComponent<BlobShadow>().radius = 1.5f;
  frame();
  grab();
  EXPECT_LT(middle().x, 0.7f);
  EXPECT_GT(at(5, 5).x, 0.95f);
  ball.transform().setPosition(vec3(0, 100, 0));  // far above its fade height
  frame();
  grab();
  EXPECT_GT(middle().x, 0.95f);
}

TEST_F(RenderFeaturesTest, MissingAndCorruptTexturesDrawTheColourAndLogOnce) {
  const fs::path dir = fs::temp_directory_path() / ("crease-tex-" + std::to_string(::getpid()));
  fs::create_directories(dir / "TEXTURES");
  // The PNG signature is right but no image follows, so the file is found and fails in decoding.
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(dir / "TEXTURES" / "BROKEN.png") << "\x89PNG\r\n\x1a\n but then nothing";
  engine().resources.setRoot(dir);
  camera();
  test::LogCapture logs;
  Material m = unlit(vec4(1, 0.5f, 0, 1));
  m.texture = engine().resources.load<Texture>("TEXTURES/ABSENT");
  EXPECT_EQ(m.texture, nullptr);
  EXPECT_EQ(engine().resources.load<Texture>("TEXTURES/BROKEN"), nullptr);
  EXPECT_EQ(engine().resources.load<Texture>("TEXTURES/ABSENT"), nullptr);
  // Three failed loads but two lines: the second request for ABSENT must stay silent.
  EXPECT_EQ(logs.lines(), 2) << logs.text();
  quad(m);
  frame();
  grab();
  expectColour(middle(), {1, 0.5f, 0});
  fs::remove_all(dir);
}

TEST_F(RenderFeaturesTest, TheFrameFollowsTheScreenSize) {
  camera(vec4(1, 1, 0, 1));
  frame();
  grab();
  EXPECT_EQ(w_, 320);
  engine().setScreenSize(200, 100);
  frame();
  grab();
  EXPECT_EQ(w_, 200);
  EXPECT_EQ(h_, 100);
  // The last pixel of the new size, to show that the camera's clear reaches the far corner.
  expectColour(at(199, 99), {1, 1, 0});
}

// The real binary, as tests and tools drive it.
TEST(CreaseBinaryTest, OffscreenRunWritesAScreenshotOfTheScreenSize) {
  const fs::path dir = fs::temp_directory_path() / ("crease-bin-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "out.png";
  const std::string cmd = std::string(CREASE_BINARY) + " --offscreen --size 480x320 --frames 3 --screenshot " +
                          shot.string() + " --data-dir " + dir.string() + " > " + (dir / "out.txt").string() + " 2>&1";
  // On failure the test ends here and the directory stays, with the program's output in out.txt.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageData img;
  ASSERT_TRUE(decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img));
  EXPECT_EQ(img.width, 480);
  EXPECT_EQ(img.height, 320);
  // The script's screenshot command goes the same way.
  const fs::path scripted = dir / "scripted.png";
  // The script asks for a different size from the first run, so the two pictures can't be mistaken
  // for each other. The run has no --frames option and must end by itself for `std::system` to
  // return.
  std::ofstream(dir / "shot.txt") << "frames 2\nscreenshot " << scripted.string() << "\n";
  const std::string run = std::string(CREASE_BINARY) + " --offscreen --size 320x200 --script " +
                          (dir / "shot.txt").string() + " --data-dir " + dir.string() + " > " +
                          (dir / "out2.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << run;
  std::ifstream again(scripted, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(decodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), img));
  EXPECT_EQ(img.width, 320);
  EXPECT_EQ(img.height, 200);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

class DefaultLook : public Component {
 public:
  std::string name = "Ravi", secret = "abc";
  // The results are ignored and the toggles get constant values, so the picture is the same
  // whatever the controls return.
  void OnGUI() override {
    GUI::Box({20, 20, 280, 200}, "Box");
    GUI::Button({40, 60, 200, 40}, "Button");
    GUI::Toggle({40, 120, 200, 30}, false, "Off");
    GUI::Toggle({40, 160, 200, 30}, true, "On");
    GUI::TextField({340, 40, 260, 34}, name);
    GUI::PasswordField({340, 90, 260, 34}, secret, U'*');
    GUI::Window(1, {340, 150, 260, 150}, [](int) { GUI::Label({10, 30, 240, 30}, "Inside the window"); }, "Window");
  }
};

// Has no `SetUp`, so a test must call `start` before it touches `engine()` or `render()`.
class DefaultLookTest : public test::OffscreenFixture {};

TEST_F(DefaultLookTest, ThePlatformsOwnControlsAreDrawn) {
  start(640, 320);
  GameObject& cam = engine().world.create("cam");
  Camera& c = cam.addComponent<Camera>();
  c.clearFlags = ClearFlags::SolidColor;
  // Mid grey lies between the light and dark limits tested below, so a toggle, text field or panel
  // that was not drawn fails its check.
  c.backgroundColor = vec4(0.5f, 0.5f, 0.5f, 1);
  engine().world.create("ui").addComponent<DefaultLook>();
  frame();
  grab();
  if (const char* keep = std::getenv("CREASE_SHOT_DIR")) save(std::string(keep) + "/default-look.png");
  // GUI rectangles are compared with pixels one to one here. Each point lies inside its control
  // but away from the caption: (50, 135) is near the left end of the toggle at {40, 120, 200, 30}.
  const vec4 off = at(50, 135), on = at(44, 181);
  EXPECT_GT(off.x, 0.6f);                        // a light, empty box
  EXPECT_GT(on.z, on.x + 0.3f);                  // a blue, ticked one
  // Near the right end of the field, which spans x from 340 to 600, well past the short name.
  EXPECT_GT(at(590, 60).x, 0.85f);               // the text field's light face
  EXPECT_LT(at(350, 280).x, 0.35f);              // the window's dark panel
  EXPECT_LT(at(30, 210).x, 0.3f);                // the box's dark panel
  EXPECT_NEAR(at(60, 80).x, at(60, 80).z, 0.3f); // the slate button
  EXPECT_GT(at(60, 80).z, 0.2f);
}

}  // namespace
}  // namespace crease
