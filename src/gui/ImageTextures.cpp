#include "gui/ImageTextures.h"

#include "platform/Engine.h"
#include "platform/render/Texture.h"

using namespace crease;

std::map<IMAGE_TYPE, std::shared_ptr<Texture>> ImageTextures::imageCache;
size_t ImageTextures::loads_ = 0;
std::vector<std::shared_ptr<Texture>> ImageTextures::retired_;
uint64_t ImageTextures::retiredFrame_ = 0;

void ImageTextures::dropRetired() {
  if (retired_.empty() || Engine::get().time.frameCount() == retiredFrame_) return;
  retired_.clear();
  Engine::get().resources.unloadUnused();
}

std::shared_ptr<Texture> ImageTextures::getTexture(IMAGE_TYPE IMAGE_ID) {
  dropRetired();
  auto& entry = imageCache[IMAGE_ID];
  if (!entry) {
    Resources& r = Engine::get().resources;
    const std::string path = std::string("TEXTURES/") + std::string(enumName(IMAGE_ID));
    entry = r.load<Texture>(path);
    ++loads_;
    // The loader remembers a failure; forget it so a missing texture is looked for again.
    if (!entry) r.unload(path);
  }
  return entry;
}

void ImageTextures::ReleaseAllImages() {
  dropRetired();
  if (imageCache.empty()) return;
  for (auto& [id, texture] : imageCache)
    if (texture) retired_.push_back(std::move(texture));
  imageCache.clear();
  retiredFrame_ = Engine::get().time.frameCount();
  if (retired_.empty()) Engine::get().resources.unloadUnused();
}
