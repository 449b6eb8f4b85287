#include "platform/Resources.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/Log.h"
#include "platform/Tasks.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/render/Gl.h"

namespace crease {

namespace {
std::atomic<bool> decodeAhead{false};
thread_local int gDecodeWhenDrawn = 0;

}  // namespace

// The encoded file and, once decoded, its rows. A worker fills `image`; the game thread reads
// it only after the task is done.
struct Texture::Decode {
  std::vector<uint8_t> bytes;
  std::shared_ptr<const std::vector<uint8_t>> shared;  // another's bytes (a model's), read in place
  DecodedPixels image;
  bool ok = false;
  bool bottomFirst = false;
  std::atomic<bool> halve{false};
  bool halved = false;
  bool whenDrawn = false;  // a worker takes it up at the first ready()
  std::shared_ptr<Task> task;
  void run() {
    const std::vector<uint8_t>& b = shared ? *shared : bytes;
    ok = decodeImagePixels(b.data(), b.size(), image, bottomFirst);
    std::vector<uint8_t>().swap(bytes);
    shared.reset();
    if (ok && halve.load()) halveInPlace();
  }
  // A 2 x 2 box filter, written over the front of the buffer: every output texel lies at or
  // before the texels it reads, and after those still to be read by the texels before it.
  void halveInPlace() {
    const int w = image.width, h = image.height, w2 = w / 2, h2 = h / 2;
    uint8_t* p = image.rgba.get();
    for (int y = 0; y < h2; ++y)
      for (int x = 0; x < w2; ++x) {
        const uint8_t* a = p + (size_t(2 * y) * size_t(w) + size_t(2 * x)) * 4;
        const uint8_t* b = a + size_t(w) * 4;
        uint8_t* out = p + (size_t(y) * size_t(w2) + size_t(x)) * 4;
        for (int c = 0; c < 4; ++c) out[c] = uint8_t((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
      }
    image.width = w2;
    image.height = h2;
    halved = true;
  }
};

void Texture::setDecodeAhead(bool on) { decodeAhead.store(on); }

Texture::DecodeWhenDrawn::DecodeWhenDrawn() { ++gDecodeWhenDrawn; }
Texture::DecodeWhenDrawn::~DecodeWhenDrawn() { --gDecodeWhenDrawn; }

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
  auto d = std::make_shared<Decode>();
  if (!readFileBytes(file, d->bytes)) return nullptr;
  int w = 0, h = 0;
  if (!imageSize(d->bytes.data(), d->bytes.size(), w, h)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->name_ = file.stem().string();
  t->width_ = t->storedWidth_ = w;
  t->height_ = t->storedHeight_ = h;
  if (decodeAhead.load()) {
    // Decoded straight into GL's row order: the upload then copies nothing.
    d->bottomFirst = true;
    if (gDecodeWhenDrawn > 0) d->whenDrawn = true;
    else d->task = Tasks::start([d] { d->run(); });
  }
  t->decode_ = std::move(d);
  return t;
}

void Texture::settle(bool bottomFirst) const {
  if (decode_) {
    std::shared_ptr<Decode> d = std::move(decode_);
    if (d->task) d->task->runOrWait();
    else {
      d->bottomFirst = bottomFirst;
      d->run();
    }
    const bool sized = d->halved ? d->image.width == width_ / 2 && d->image.height == height_ / 2
                                 : d->image.width == width_ && d->image.height == height_;
    if (d->ok && sized) {
      decoded_ = std::move(d->image.rgba);
      bottomFirst_ = d->bottomFirst;
      storedWidth_ = d->image.width;
      storedHeight_ = d->image.height;
    } else if (log::firstTime("texture-decode:" + name_)) {
      log::warn("texture '%s' does not decode: it draws nothing", name_.c_str());
    }
  }
  // The upload takes the decoder's buffer as it is; pixels() wants them in a vector, top first.
  if (decoded_ && (!bottomFirst || !bottomFirst_)) {
    pixels_.assign(decoded_.get(), decoded_.get() + byteSize());
    decoded_.reset();
  }
  if (bottomFirst_ == bottomFirst || pixels_.empty()) return;
  const size_t row = size_t(storedWidth_) * (alphaOnly_ ? 1 : 4);
  for (int y = 0, y2 = storedHeight_ - 1; y < y2; ++y, --y2)
    std::swap_ranges(pixels_.data() + size_t(y) * row, pixels_.data() + size_t(y + 1) * row,
                     pixels_.data() + size_t(y2) * row);
  bottomFirst_ = bottomFirst;
}

void Texture::preferHalfSize() {
  // Small pictures gain nothing and keep their crisp edges.
  if (decode_ && width_ >= 128 && height_ >= 128) decode_->halve.store(true);
}

bool Texture::halved() const {
  settle(bottomFirst_);
  return storedWidth_ != width_;
}

int Texture::storedWidth() const {
  settle(bottomFirst_);
  return storedWidth_;
}

int Texture::storedHeight() const {
  settle(bottomFirst_);
  return storedHeight_;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (borrowed_) return borrowed_->rgba;
  settle(false);
  return pixels_;
}

std::shared_ptr<Texture> Texture::fromImage(ImageData image) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return nullptr;
  auto t = std::make_shared<Texture>();
  t->name_ = std::move(image.name);
  t->width_ = t->storedWidth_ = image.width;
  t->height_ = t->storedHeight_ = image.height;
  t->pixels_ = std::move(image.rgba);
  return t;
}

std::shared_ptr<Texture> Texture::fromEncoded(const ImageData& image) {
  if (!image.rgba.empty()) return fromImage(image);
  if (!image.encoded || image.width <= 0 || image.height <= 0) return nullptr;
  auto t = std::make_shared<Texture>();
  t->name_ = image.name;
  t->width_ = t->storedWidth_ = image.width;
  t->height_ = t->storedHeight_ = image.height;
  t->decode_ = std::make_shared<Decode>();
  t->decode_->shared = image.encoded;
  return t;
}

std::shared_ptr<Texture> Texture::borrow(const ImageData& image, std::shared_ptr<const void> owner) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return nullptr;
  auto t = std::make_shared<Texture>();
  t->name_ = image.name;
  t->width_ = t->storedWidth_ = image.width;
  t->height_ = t->storedHeight_ = image.height;
  t->borrowed_ = &image;
  t->owner_ = std::move(owner);
  return t;
}

std::shared_ptr<Texture> Texture::fromAlpha(int width, int height, std::vector<uint8_t> alpha) {
  if (width <= 0 || height <= 0 || alpha.size() != size_t(width) * size_t(height)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width_ = t->storedWidth_ = width;
  t->height_ = t->storedHeight_ = height;
  t->alphaOnly_ = true;
  t->pixels_ = std::move(alpha);
  return t;
}

Texture::~Texture() {
  // A decode still running finishes on its worker: its task holds what it writes to.
  // Only a texture that was uploaded has a GL name, so headless never gets here with one.
  if (gl_ && glGeneration_ == gl::generation()) glDeleteTextures(1, &gl_);
}

bool Texture::ready() const {
  if (!decode_) return true;
  if (decode_->whenDrawn && !decode_->task) {
    std::shared_ptr<Decode> d = decode_;
    d->task = Tasks::start([d] { d->run(); });
  }
  return !decode_->task || decode_->task->done();
}

bool Texture::lost() const {
  return gl_ && glGeneration_ != gl::generation() && pixels_.empty() && !decoded_ && !decode_ && !borrowed_;
}

unsigned Texture::glName(bool mipmaps) {
  if (gl_ && glGeneration_ == gl::generation()) {
    if (mipmaps && !mipmapped_) {
      glBindTexture(GL_TEXTURE_2D, gl_);
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      mipmapped_ = true;
    }
    return gl_;
  }
  if (borrowed_) {
    // The owner's rows are top first and stay as they are: GL gets a flipped copy, for the upload only.
    pixels_ = borrowed_->rgba;
    bottomFirst_ = false;
    borrowed_ = nullptr;
    owner_.reset();
  }
  settle(true);
  const uint8_t* rows = decoded_ ? decoded_.get() : pixels_.data();
  if (!decoded_ && pixels_.empty()) return 0;
  glGeneration_ = gl::generation();
  glGenTextures(1, &gl_);
  glBindTexture(GL_TEXTURE_2D, gl_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up bottom first, so texture v = 0 is the picture's bottom edge.
  if (alphaOnly_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, storedWidth_, storedHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, rows);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storedWidth_, storedHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
  }
  mipmapped_ = mipmaps;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::check("texture upload");
  std::vector<uint8_t>().swap(pixels_);  // the copy in GL is the one that counts now
  decoded_.reset();
  return gl_;
}

}  // namespace crease
