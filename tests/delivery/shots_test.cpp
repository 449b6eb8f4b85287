// Offscreen pictures of a delivery on the real ground: the bowler in his run-up and the ball at
// the bounce, each where the pitch-view camera should show them. CREASE_SHOT_DIR keeps them.
#include <cstdlib>
#include <filesystem>

#include "DeliveryScene.h"
#include "platform/render/Camera.h"

namespace deliverytest {
namespace {

namespace fs = std::filesystem;

class Shots : public DeliveryScene {
 protected:
  void SetUp() override { build(1, true); }
  fs::path out(const char* name) {
    const char* keep = std::getenv("CREASE_SHOT_DIR");
    const fs::path dir = keep ? fs::path(keep) : fs::temp_directory_path();
    return dir / name;
  }
  // The reddest pixel near where the main camera draws a world point: the ball is a handful of
  // pixels from the pitch view, drawn between its last two steps (up to two units behind).
  vec4 reddestNear(vec3 world) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(engine->system<RenderSystem>()->readFrame(px, w, h));
    const vec3 p = Camera::main()->worldToScreenPoint(world);
    vec4 best(-1);
    for (int dy = -24; dy <= 24; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        const int x = int(p.x) + dx, y = h - 1 - int(p.y) + dy;
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const uint8_t* c = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        const vec4 v = vec4(c[0], c[1], c[2], c[3]) / 255.0f;
        if (best.x < 0 || v.x - v.y > best.x - best.y) best = v;
      }
    return best;
  }
};

TEST_F(Shots, TheRunUpAndTheBounce) {
  // The pitch view stays on, so both pictures are from the same place: the director is off.
  if (auto* director = CameraManager::SharedInstance()) director->setEnabled(false);
  controller->isLeftSideBowler = true;
  bowler->bowlerType = BOWLER_TYPE::FAST_BOWLER;
  indicator->ballLenghtType = 2;
  cursor->transform().setPosition(at("GOOD_LENGTH") + vec3(-0.9f, 0, 0));
  bowler->StartBowler();
  inState(INGAME_STATES::START_BOWLING);
  bowler->setCurrentStateTo(BOWLER_STATES::IDLE_TO_RUN_POSE);
  seconds(1.0);  // in his stride, half-way in
  ASSERT_EQ(bowler->currentState, BOWLER_STATES::RUNCYCLE);
  ASSERT_TRUE(backend->screenshot(out("delivery-runup.png").string()));
  for (int i = 0; i < 300 && !(ball->delivery.pitched); ++i) frame();
  ASSERT_TRUE(ball->delivery.pitched);
  ASSERT_TRUE(backend->screenshot(out("delivery-bounce.png").string()));
  // The ball is drawn where it is: a red body over the pitch's sand.
  const vec4 c = reddestNear(ballObject->transform().position());
  EXPECT_GT(c.x, 0.4f);
  EXPECT_GT(c.x, c.y + 0.2f);
}

}  // namespace
}  // namespace deliverytest
