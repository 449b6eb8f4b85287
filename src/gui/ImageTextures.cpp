#include "gui/ImageTextures.h"

#include "platform/Engine.h"
#include "platform/render/Texture.h"

using namespace crease;

std::map<IMAGE_TYPE, std::shared_ptr<Texture>> ImageTextures::imageCache;
std::map<IMAGE_TYPE, ImageTextures::Stamp> ImageTextures::stamps_;
std::map<IMAGE_TYPE, ImageTextures::Kept> ImageTextures::kept_;
std::set<IMAGE_TYPE> ImageTextures::whole_;
size_t ImageTextures::keptBytes_ = 0;
uint64_t ImageTextures::releases_ = 0;
size_t ImageTextures::loads_ = 0;
std::vector<std::shared_ptr<Texture>> ImageTextures::retired_;
uint64_t ImageTextures::retiredFrame_ = 0;

namespace {
std::string resourcePath(IMAGE_TYPE id) { return std::string("TEXTURES/") + std::string(enumName(id)); }
// The art is made for a 1920 x 1280 screen; this one shows at most half of its texels.
bool smallScreen() {
  const Engine& e = Engine::get();
  return e.screenWidth() <= 960 && e.screenHeight() <= 640;
}
}  // namespace

void ImageTextures::retire(std::shared_ptr<Texture> texture) {
  // The pass may have drawn the picture already: it goes a frame later.
  retired_.push_back(std::move(texture));
  retiredFrame_ = Engine::get().time.frameCount();
}

void ImageTextures::dropRetired() {
  if (retired_.empty() || Engine::get().time.frameCount() == retiredFrame_) return;
  retired_.clear();
  Engine::get().resources.unloadUnused();
}

bool ImageTextures::stampOf(IMAGE_TYPE id, Stamp& out) {
  auto file = Engine::get().resources.resolve(resourcePath(id), Texture::kExtensions);
  if (!file) return false;
  std::error_code ec;
  out.file = std::move(*file);
  out.size = std::filesystem::file_size(out.file, ec);
  if (ec) return false;
  out.time = std::filesystem::last_write_time(out.file, ec);
  return !ec;
}

bool ImageTextures::unchanged(const Stamp& stamp) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(stamp.file, ec);
  if (ec || size != stamp.size) return false;
  const auto time = std::filesystem::last_write_time(stamp.file, ec);
  return !ec && time == stamp.time;
}

// A picture the screen had before, taken back from the kept ones, costs no allocation: the
// catalogue's entries stay when a screen lets its pictures go, and the kept file is checked
// where it was found.
std::shared_ptr<Texture> ImageTextures::getTexture(IMAGE_TYPE IMAGE_ID) {
  dropRetired();
  auto& entry = imageCache[IMAGE_ID];
  if (entry && !entry->wantsFullSize()) return entry;
  Resources& r = Engine::get().resources;
  if (entry) {
    // Drawn larger than the half-size copy shows well: load it whole from now on.
    whole_.insert(IMAGE_ID);
    retire(std::move(entry));
    r.unload(resourcePath(IMAGE_ID));
  }
  if (auto k = kept_.find(IMAGE_ID); k != kept_.end()) {
    Kept kept = std::move(k->second);
    kept_.erase(k);
    keptBytes_ -= kept.bytes;
    if (!kept.texture->lost() && !kept.texture->wantsFullSize() && unchanged(kept.stamp)) {
      stamps_[IMAGE_ID] = std::move(kept.stamp);
      return entry = std::move(kept.texture);
    }
    // The file changed or went: the loader's copy is stale too.
    retire(std::move(kept.texture));
    r.unload(resourcePath(IMAGE_ID));
  }
  Stamp stamp;
  stampOf(IMAGE_ID, stamp);
  const std::string path = resourcePath(IMAGE_ID);
  {
    // Decoded when first drawn: art loaded ahead for a moment of play waits encoded.
    Texture::DecodeWhenDrawn later;
    entry = r.load<Texture>(path);
  }
  ++loads_;
  if (entry && smallScreen() && !whole_.count(IMAGE_ID)) entry->preferHalfSize();
  if (entry) stamps_[IMAGE_ID] = stamp;
  // The loader remembers a failure; forget it so a missing texture is looked for again.
  else r.unload(path);
  return entry;
}

void ImageTextures::warm(std::span<const IMAGE_TYPE> pictures) {
  for (IMAGE_TYPE id : pictures) getTexture(id);
}

void ImageTextures::keep(IMAGE_TYPE id, std::shared_ptr<Texture> texture) {
  auto s = stamps_.find(id);
  if (s == stamps_.end() || texture->byteSize() > kKeptBytes) {
    retired_.push_back(std::move(texture));
    return;
  }
  const size_t bytes = texture->byteSize();
  keptBytes_ += bytes;
  kept_[id] = Kept{std::move(texture), std::move(s->second), releases_, bytes};
  // Over the budget: the pictures shown longest ago go first.
  while (keptBytes_ > kKeptBytes) {
    auto oldest = kept_.begin();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->second.shown < oldest->second.shown) oldest = it;
    keptBytes_ -= oldest->second.bytes;
    retired_.push_back(std::move(oldest->second.texture));
    kept_.erase(oldest);
  }
}

void ImageTextures::ReleaseAllImages() {
  dropRetired();
  if (imageCache.empty()) return;
  bool any = false;
  for (auto& [id, texture] : imageCache) any |= texture != nullptr;
  if (!any) return;
  ++releases_;
  const size_t retiredBefore = retired_.size();
  // The entries stay, empty, so the next screen's lookups allocate nothing.
  for (auto& [id, texture] : imageCache)
    if (texture) keep(id, std::move(texture));
  retiredFrame_ = Engine::get().time.frameCount();
  if (retired_.size() == retiredBefore && retired_.empty()) Engine::get().resources.unloadUnused();
}

void ImageTextures::forgetAll() {
  imageCache.clear();
  whole_.clear();
  stamps_.clear();
  kept_.clear();
  keptBytes_ = 0;
  retired_.clear();
}
