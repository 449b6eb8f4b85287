#include "platform/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/gltf/ImageCodec.h"
#include "platform/render/Gl.h"

namespace crease {

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageData img;
  if (!decodeImage(bytes.data(), bytes.size(), img)) return nullptr;
  img.name = file.stem().string();
  return fromImage(std::move(img));
}

std::shared_ptr<Texture> Texture::fromImage(ImageData image) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return nullptr;
  auto t = std::make_shared<Texture>();
  t->name_ = std::move(image.name);
  t->width_ = image.width;
  t->height_ = image.height;
  t->pixels_ = std::move(image.rgba);
  return t;
}

std::shared_ptr<Texture> Texture::fromAlpha(int width, int height, std::vector<uint8_t> alpha) {
  if (width <= 0 || height <= 0 || alpha.size() != size_t(width) * size_t(height)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width_ = width;
  t->height_ = height;
  t->alphaOnly_ = true;
  t->pixels_ = std::move(alpha);
  return t;
}

Texture::~Texture() {
  // Only a texture that was uploaded has a GL name, so headless never gets here with one.
  if (gl_ && glGeneration_ == gl::generation()) glDeleteTextures(1, &gl_);
}

unsigned Texture::glName() {
  if (gl_ && glGeneration_ == gl::generation()) return gl_;
  if (pixels_.empty()) return 0;
  glGeneration_ = gl::generation();
  glGenTextures(1, &gl_);
  glBindTexture(GL_TEXTURE_2D, gl_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up bottom first, so texture v = 0 is the picture's bottom edge.
  const size_t bpp = alphaOnly_ ? 1 : 4;
  const size_t row = size_t(width_) * bpp;
  std::vector<uint8_t> flipped(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.data() + size_t(height_ - 1 - y) * row, row, flipped.data() + size_t(y) * row);
  if (alphaOnly_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::check("texture upload");
  std::vector<uint8_t>().swap(pixels_);  // the copy in GL is the one that counts now
  return gl_;
}

}  // namespace crease
