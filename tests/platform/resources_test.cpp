// Resource lookup by path and type, caching, unloading, and what bad paths give.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"

using namespace crease;
namespace fs = std::filesystem;

namespace {

TEST(ResourcesTest, FindsByPathWithTheTypesEndingCachesAndUnloads) {
  log::setQuiet(true);
  const fs::path root = fs::temp_directory_path() / ("crease-res-" + std::to_string(::getpid()));
  fs::create_directories(root / "FontSkin");
  std::ofstream(root / "FontSkin" / "FontSkin.json") << R"({"fontSize": 20})";
  std::ofstream(root / "outside.json") << "{}";

  Resources r;
  r.setRoot(root / "FontSkin" / "..");
  auto style = r.load<Blob>("FontSkin/FontSkin");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->bytes, R"({"fontSize": 20})");
  EXPECT_EQ(r.load<Blob>("FontSkin/FontSkin"), style);  // cached
  EXPECT_EQ(r.load<Blob>("Missing/Thing"), nullptr);
  EXPECT_EQ(r.load<Blob>("../outside"), nullptr);  // stays inside the root
  EXPECT_EQ(r.load<Blob>((root / "outside").string()), nullptr);

  EXPECT_EQ(r.unloadUnused(), 3u);  // the failures; the style is held
  style.reset();
  EXPECT_EQ(r.unloadUnused(), 1u);
  EXPECT_EQ(r.cachedCount(), 0u);
  fs::remove_all(root);
}

}  // namespace
