#pragma once
// The catalogue of GUI art: an IMAGE_TYPE to its texture "TEXTURES/<name>", loaded on first
// use and kept until the front end changes screen, so only the current screen's art stays.
#include <map>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/ImageType.h"

namespace crease {
class Texture;
}

class ImageTextures {
 public:
  // The texture, or null when the resource is missing (tried again at the next lookup).
  static std::shared_ptr<crease::Texture> getTexture(IMAGE_TYPE IMAGE_ID);
  // Empties the cache and unloads what nothing else holds; an empty cache is left alone.
  // The pass in progress may already have drawn the released pictures, so they are let go
  // on a later frame, not at once.
  static void ReleaseAllImages();
  static size_t cachedCount() { return imageCache.size(); }
  static size_t loads() { return loads_; }  // resource loads so far, for tests

 private:
  static std::map<IMAGE_TYPE, std::shared_ptr<crease::Texture>> imageCache;
  static size_t loads_;
  static std::vector<std::shared_ptr<crease::Texture>> retired_;
  static uint64_t retiredFrame_;
  static void dropRetired();
};
