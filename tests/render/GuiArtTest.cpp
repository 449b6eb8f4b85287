// GUI art on the GL side: pictures decode on the workers, a half-size copy is the box-filtered
// picture and asks to be whole again when drawn larger, and a frame still waiting for its
// pictures is never what a screenshot shows.
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>

#include "OffscreenFixture.h"
#include "platform/Component.h"
#include "platform/imgui/Gui.h"
#include "platform/render/Texture.h"

namespace crease::test {
namespace {

namespace fs = std::filesystem;

// Columns alternate red and blue, so every 2 x 2 block averages to purple.
fs::path stripes(int size) {
  const fs::path file = fs::temp_directory_path() / ("crease-gui-art-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(size) + ".png");
  std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
      p[0] = x % 2 ? 0 : 255;
      p[2] = x % 2 ? 255 : 0;
      p[3] = 255;
    }
  stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4);
  return file;
}

class Picture : public Component {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;
  void OnGUI() override { GUI::DrawTexture(rect, texture.get()); }
};

class GuiArtTest : public OffscreenFixture {};

TEST_F(GuiArtTest, AHalfSizeCopyIsTheBoxFilteredPictureAndAsksToBeWholeWhenDrawnLarger) {
  start(320, 320);
  const fs::path file = stripes(256);
  Texture::setDecodeAhead(false);  // decoded here when first asked, so the request is always in time
  auto t = Texture::load(file);
  Texture::setDecodeAhead(true);
  ASSERT_NE(t, nullptr);
  t->preferHalfSize();
  EXPECT_EQ(t->width(), 256);  // the picture's own size, for layout
  EXPECT_EQ(t->storedWidth(), 128);
  EXPECT_EQ(t->storedHeight(), 128);
  const std::vector<uint8_t>& px = t->pixels();
  ASSERT_EQ(px.size(), size_t(128 * 128 * 4));
  EXPECT_NEAR(px[0], 128, 1);
  EXPECT_EQ(px[1], 0);
  EXPECT_NEAR(px[2], 128, 1);

  Picture& p = engine().world.create("Picture").addComponent<Picture>();
  p.texture = t;
  p.rect = {0, 0, 128, 128};  // half its size: the copy is enough
  frame();
  EXPECT_FALSE(t->wantsFullSize());
  p.rect = {0, 0, 256, 256};
  frame();
  EXPECT_TRUE(t->wantsFullSize());
  fs::remove(file);
}

TEST_F(GuiArtTest, AScreenshotOfAFrameWaitingForItsPictureShowsThePicture) {
  start(320, 320);
  const fs::path file = stripes(1024);
  Picture& p = engine().world.create("Picture").addComponent<Picture>();
  p.texture = Texture::load(file);  // decoding on a worker from here
  ASSERT_NE(p.texture, nullptr);
  p.rect = {0, 0, 320, 320};
  frame();  // held or not, depending on the worker
  grab();
  EXPECT_FALSE(render().frameHeld());
  const vec4 c = at(160, 160);
  EXPECT_NEAR(c.x, 0.5f, 0.05f);
  EXPECT_NEAR(c.z, 0.5f, 0.05f);
  fs::remove(file);
}

}  // namespace
}  // namespace crease::test
