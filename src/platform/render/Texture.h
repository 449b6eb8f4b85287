#pragma once
// A 2D picture for materials and the GUI. Loaded through Resources ("TEXTURES/ZT_TEX_COMMON_BG"
// finds the .png); the pixels go to GL the first time a GL pass draws it, and headless runs
// never touch GL but still know the size. Texture v runs up from the bottom row, as the
// materials' offsets and the GUI's texture coordinates expect.
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/gltf/ModelAsset.h"

namespace crease {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static constexpr std::string_view kKind = "texture";
  static constexpr std::array<std::string_view, 3> kExtensions = {".png", ".jpg", ".jpeg"};
  // Null for a missing file or one that does not decode (Resources logs it once).
  static std::shared_ptr<Texture> load(const std::filesystem::path& file);
  // From pixels in memory (model pictures, tests, generated looks); null for an empty image.
  static std::shared_ptr<Texture> fromImage(ImageData image);
  // A single-channel coverage picture (glyph atlases): drawn as tint x coverage.
  static std::shared_ptr<Texture> fromAlpha(int width, int height, std::vector<uint8_t> alpha);

  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool alphaOnly() const { return alphaOnly_; }
  const std::string& name() const { return name_; }
  // The pixels until the upload (afterwards they live only in GL); RGBA or coverage, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // GL side (a GL context is current): uploads on first use and answers the texture name.
  unsigned glName();

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  bool alphaOnly_ = false;
  std::vector<uint8_t> pixels_;
  unsigned gl_ = 0;
  unsigned glGeneration_ = 0;
};

}  // namespace crease
