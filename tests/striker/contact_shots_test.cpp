// Offscreen: a strip of pictures around the frame where the bat meets the ball, from square on
// the off side, for a person to look at (written to $CREASE_SHOTS_DIR, or a temporary folder).
#include <cstdlib>
#include <filesystem>

#include "StrikerScene.h"
#include "platform/render/Camera.h"

using namespace crease;
using namespace strikertest;
namespace fs = std::filesystem;

class ContactShots : public StrikerScene {
 protected:
  void SetUp() override {}
};

TEST_F(ContactShots, AStripAroundTheContactShowsTheBatAtTheBall) {
  if (!build(RunMode::Offscreen)) GTEST_SKIP() << "no offscreen GL here";
  const char* env = std::getenv("CREASE_SHOTS_DIR");
  const fs::path dir = env ? fs::path(env) : fs::temp_directory_path() / "crease-striker-shots";
  fs::create_directories(dir);
  // Square on, from the off side, at the batsman's height.
  GameObject* main = world().find("Main Camera", true);
  ASSERT_TRUE(main);
  Camera* cam = main->getComponent<Camera>();
  ASSERT_TRUE(cam);
  for (Camera* c : world().findComponents<Camera>(true))
    if (c != cam) c->setEnabled(false);
  main->transform().setPosition({-9, 2.2f, 26.0f});
  main->transform().lookAt({0, 1.2f, 26.0f});
  cam->fieldOfView = 40;

  playerBats();
  const float line = bat->shotColliders[size_t(strokeRow(BATSMAN_STATES::COVER_DRIVE)->collider)]->transform().position().x;
  bowl(1, {line, 0.02f, 17.5f});
  frame(2);
  bat->setCurrentStateTo(BATSMAN_STATES::COVER_DRIVE);
  int contact = -1;
  for (int i = 0; i < 200 && contact < 0; ++i) {
    frame();
    if (ball->isHitToBat) contact = i;
  }
  ASSERT_GE(contact, 0) << "the bat met the ball";
  // The contact frame and the few after it (the ball leaving the bat).
  for (int k = 0; k < 4; ++k) {
    const fs::path shot = dir / ("contact_" + std::to_string(k) + ".png");
    ASSERT_TRUE(backend->screenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 20000u);  // a picture, not an empty frame
    frame();
  }
}
