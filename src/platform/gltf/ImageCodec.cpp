#include "platform/gltf/ImageCodec.h"

#include <climits>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace crease {

bool decodeImage(const uint8_t* bytes, size_t size, ImageData& out, bool bottomRowFirst) {
  if (!bytes || size == 0 || size > size_t(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // Per thread: pictures decode on several threads at once.
  stbi_set_flip_vertically_on_load_thread(bottomRowFirst ? 1 : 0);
  stbi_uc* pixels = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (!pixels) return false;
  if (w <= 0 || h <= 0) {
    stbi_image_free(pixels);
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

bool decodeImagePixels(const uint8_t* bytes, size_t size, DecodedPixels& out, bool bottomRowFirst) {
  if (!bytes || size == 0 || size > size_t(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load_thread(bottomRowFirst ? 1 : 0);
  stbi_uc* pixels = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (!pixels) return false;
  out.rgba = std::unique_ptr<uint8_t, void (*)(void*)>(pixels, stbi_image_free);
  out.width = w;
  out.height = h;
  return w > 0 && h > 0;
}

bool imageSize(const uint8_t* bytes, size_t size, int& width, int& height) {
  if (!bytes || size == 0 || size > size_t(INT_MAX)) return false;
  int channels = 0;
  return stbi_info_from_memory(bytes, int(size), &width, &height, &channels) == 1 && width > 0 && height > 0;
}

namespace {
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || !rgba) return out;
  if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

bool writePngFile(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomRowFirst) {
  if (width <= 0 || height <= 0 || !rgba) return false;
  const size_t row = size_t(width) * 4;
  if (!bottomRowFirst) return stbi_write_png(path.c_str(), width, height, 4, rgba, int(row)) != 0;
  // A negative stride reads the rows upwards, so no flipped copy is needed.
  const uint8_t* last = rgba + row * size_t(height - 1);
  return stbi_write_png(path.c_str(), width, height, 4, last, -int(row)) != 0;
}

}  // namespace crease
