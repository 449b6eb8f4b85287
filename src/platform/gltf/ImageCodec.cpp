#include "platform/gltf/ImageCodec.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace crease {

namespace {
// Far beyond any picture of the game (the largest is 1920 x 1280): a file that claims more is
// broken, and decoding it would take seconds and gigabytes.
constexpr int kMaxSide = 8192;
constexpr int64_t kMaxPixels = int64_t(1) << 25;

// Every picture of the game, and every picture its models embed, is a PNG. stb_image reads
// more: formats without a signature, which random bytes pass for, and JPEG, whose reader in
// this stb writes past a table on a crafted file (found by fuzzing). Only PNG is decoded.
bool isPng(const uint8_t* b, size_t size) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(b, kPng, 8) == 0;
}

// A picture worth decoding: its format, and the size its header claims.
bool acceptable(const uint8_t* bytes, size_t size, int& w, int& h) {
  int channels = 0;
  if (!bytes || size == 0 || size > size_t(INT_MAX) || !isPng(bytes, size)) return false;
  return stbi_info_from_memory(bytes, int(size), &w, &h, &channels) == 1 && w > 0 && h > 0 && w <= kMaxSide &&
         h <= kMaxSide && int64_t(w) * int64_t(h) <= kMaxPixels;
}
}  // namespace

bool decodeImage(const uint8_t* bytes, size_t size, ImageData& out, bool bottomRowFirst) {
  int w = 0, h = 0, channels = 0;
  if (!acceptable(bytes, size, w, h)) return false;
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
  int w = 0, h = 0, channels = 0;
  if (!acceptable(bytes, size, w, h)) return false;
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
  return acceptable(bytes, size, width, height);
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

bool decodeEncoded(ImageData& image) {
  if (!image.rgba.empty()) return true;
  if (!image.encoded) return false;
  ImageData d;
  if (!decodeImage(image.encoded->data(), image.encoded->size(), d)) return false;
  image.width = d.width;
  image.height = d.height;
  image.rgba = std::move(d.rgba);
  return true;
}

}  // namespace crease
