/*
 * Projects points to the screen and back, sends rays through pixels, clips viewports and picks the
 * main camera, all on a headless engine. The fixture builds a fresh engine for each test, and its
 * helper puts one more camera into that engine's world per call. The expected pixels assume a 960
 * x 640 screen, so another default size in the engine's configuration would shift them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace crease {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& camera(vec3 position, quat rotation, float fov = 90) {
    GameObject& o = engine_.world.create("cam");
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    Camera& c = o.addComponent<Camera>();
    c.fieldOfView = fov;
    // The ray test expects its origin 0.5 ahead of the camera, so this value and that check change
    // together.
    c.nearClip = 0.5f;
    return c;
  }
  Engine engine_{EngineConfig{}};  // headless, 960 x 640
};

// Known set-ups: a 90-degree vertical field of view sees one unit up per unit ahead, and
// the 3:2 screen 1.5 units across.
TEST_F(CameraTest, WorldToScreenForKnownSetUps) {
  struct Case {
    const char* name;
    vec3 position;
    float heading;
    vec4 rect;
    vec3 world;
    vec3 screen;  // pixels from the bottom left, and distance ahead
  };
  // Ten units ahead, half the view is 10 high and 15 wide: x = 15 lands at 480 + 480 = 960, and y
  // = 5 at 320 + 160 = 480. The quarter viewport spans x 480 to 960 and y 0 to 320, so its middle
  // is (720, 160).
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, 0, {0, 0, 1, 1}, {0, 0, 10}, {480, 320, 10}},
      {"right is +x", {0, 0, 0}, 0, {0, 0, 1, 1}, {15, 0, 10}, {960, 320, 10}},
      {"up is +y", {0, 0, 0}, 0, {0, 0, 1, 1}, {0, 5, 10}, {480, 480, 10}},
      {"moved camera", {2, 3, -4}, 0, {0, 0, 1, 1}, {2, 3, 6}, {480, 320, 10}},
      {"heading 90 looks down +x", {0, 0, 0}, 90, {0, 0, 1, 1}, {8, 0, 0}, {480, 320, 8}},
      {"heading 90: +z is on the left", {0, 0, 0}, 90, {0, 0, 1, 1}, {8, 0, 12}, {0, 320, 8}},
      {"bottom right quarter viewport", {0, 0, 0}, 0, {0.5f, 0, 0.5f, 0.5f}, {0, 0, 10}, {720, 160, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& cam = camera(c.position, fromHeading(c.heading));
    cam.setRect(c.rect);
    const vec3 s = cam.worldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f);
    EXPECT_NEAR(s.y, c.screen.y, 0.01f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    // And back.
    const vec3 w = cam.screenToWorldPoint(s);
    EXPECT_NEAR(glm::length(w - c.world), 0, 1e-3f);
  }
}

TEST_F(CameraTest, RaysThroughAScreenPointPassThroughWhatIsDrawnThere) {
  Camera& cam = camera({0, 42.5f, -126.2f}, fromEuler({18.1f, 0, 0}), 18);
  const vec3 targets[] = {{0, 0, 0}, {5, 1, 29.46f}, {-40, 0, 60}, {0, 10, -29.46f}};
  for (vec3 t : targets) {
    const vec3 s = cam.worldToScreenPoint(t);
    const Ray ray = cam.screenPointToRay(vec2(s));
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // The ray starts on the near plane, ahead of the camera.
    EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()), 0.5f, 1e-3f);
    const vec3 toTarget = t - ray.origin;
    // The direction has length 1, so this is the distance along the ray to its nearest point to
    // the target; what remains after subtracting that stretch is the miss.
    const float along = glm::dot(toTarget, ray.direction);
    EXPECT_GT(along, 0);
    EXPECT_NEAR(glm::length(toTarget - ray.direction * along), 0, 0.01f) << "misses " << t.x << "," << t.y << "," << t.z;
  }
  // Through the middle of the screen, straight down the camera's forward axis.
  const Ray middle = cam.screenPointToRay({480, 320});
  EXPECT_NEAR(glm::dot(middle.direction, cam.transform().forward()), 1, 1e-5f);
}

TEST_F(CameraTest, ViewportsOffTheScreenDrawTheirOnScreenPart) {
  Camera& cam = camera({0, 0, 0}, quat(1, 0, 0, 0));
  // The rect ends at -5.6 + 6 = 0.4 across and runs far above the top, which leaves 0.4 of the
  // width and 1 - 0.66 = 0.34 of the height.
  cam.setRect({-5.6f, 0.66f, 6, 6.6f});
  const vec4 px = cam.pixelRect(960, 640);
  EXPECT_NEAR(px.x, 0, 1e-3f);
  EXPECT_NEAR(px.y, 0.66f * 640, 1e-2f);
  EXPECT_NEAR(px.z, 0.4f * 960, 1e-2f);
  EXPECT_NEAR(px.w, 0.34f * 640, 1e-2f);
  cam.setPixelRect({96, 64, 480, 320});
  EXPECT_NEAR(cam.rect().x, 0.1f, 1e-6f);
  EXPECT_NEAR(cam.rect().w, 0.5f, 1e-6f);
  // Wholly off the screen, the width must come out as zero and not as a negative number.
  cam.setRect({2, 2, 1, 1});
  EXPECT_EQ(cam.pixelRect(960, 640).z, 0);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedSo) {
  // Made first but never tagged: being the oldest camera is not enough to be main.
  Camera& side = camera({0, 0, 0}, quat(1, 0, 0, 0));
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = camera({0, 0, 0}, quat(1, 0, 0, 0));
  Camera& second = camera({0, 0, 0}, quat(1, 0, 0, 0));
  first.gameObject().setTag("MainCamera");
  second.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first);
  // A disabled component and an inactive object each take a tagged camera out of the running.
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)side;
}

}  // namespace
}  // namespace crease
