#pragma once
// The catalogue of GUI art: an IMAGE_TYPE to its texture "TEXTURES/<name>", loaded on first
// use and held for the screen until the front end changes screen.
//
// A screen change lets the screen's pictures go from the catalogue, but up to kKeptBytes of
// them (the most recently shown first) stay decoded, each with its file's size and change
// time: the next screen that asks for one gets it back without a decode when its file is
// unchanged, and a fresh load when the file changed or went. So a changed picture is still
// picked up after a state change, and a screen change costs no decode of art already seen.
//
// On a screen of at most 960 x 640 pixels the art (made at twice that) is held at half size
// (Texture::preferHalfSize); a picture the renderer finds drawn larger than that is loaded
// whole at its next lookup, and stays whole.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "gui/ImageType.h"

namespace crease {
class Texture;
}

class ImageTextures {
 public:
  static constexpr size_t kKeptBytes = size_t(48) << 20;

  // The texture, or null when the resource is missing (tried again at the next lookup).
  static std::shared_ptr<crease::Texture> getTexture(IMAGE_TYPE IMAGE_ID);
  // Empties the screen's cache (its pictures join the kept ones, the least recently shown
  // going past the budget) and unloads what nothing else holds; an empty cache is left alone.
  // The pass in progress may already have drawn the pictures let go, so they go on a later
  // frame, not at once.
  static void ReleaseAllImages();
  // Lets every picture go, kept ones too (a new GL context, a fresh front end in tests).
  static void forgetAll();

  static size_t cachedCount() {
    size_t n = 0;
    for (const auto& [id, texture] : imageCache) n += texture != nullptr;
    return n;
  }
  static size_t keptBytes() { return keptBytes_; }
  static size_t loads() { return loads_; }  // resource loads so far, for tests

 private:
  struct Stamp {
    std::filesystem::path file;
    uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const Stamp&) const = default;
  };
  struct Kept {
    std::shared_ptr<crease::Texture> texture;
    Stamp stamp;
    uint64_t shown = 0;  // the release that put it here: older ones go first
    size_t bytes = 0;
  };
  static bool stampOf(IMAGE_TYPE id, Stamp& out);
  static bool unchanged(const Stamp& stamp);  // the file it names still has that size and time
  static void retire(std::shared_ptr<crease::Texture> texture);
  static void keep(IMAGE_TYPE id, std::shared_ptr<crease::Texture> texture);
  static void dropRetired();

  static std::map<IMAGE_TYPE, std::shared_ptr<crease::Texture>> imageCache;
  static std::map<IMAGE_TYPE, Stamp> stamps_;  // of the screen's loaded pictures (and stale ones)
  static std::map<IMAGE_TYPE, Kept> kept_;
  static std::set<IMAGE_TYPE> whole_;  // drawn larger than half size: never halved again
  static size_t keptBytes_;
  static uint64_t releases_;
  static size_t loads_;
  static std::vector<std::shared_ptr<crease::Texture>> retired_;
  static uint64_t retiredFrame_;
};
