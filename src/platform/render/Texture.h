#pragma once
// A 2D picture for materials and the GUI. Loaded through Resources ("TEXTURES/ZT_TEX_COMMON_BG"
// finds the .png): the file is read in one read and its size taken from the header; the pixels
// are decoded on a worker thread when a renderer is up (setDecodeAhead), else when first asked
// for, so headless runs know every size and decode nothing they never look at. They go to GL
// the first time a GL pass draws the texture. Texture v runs up from the bottom row, as the
// materials' offsets and the GUI's texture coordinates expect.
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/gltf/ImageCodec.h"
#include "platform/gltf/ModelAsset.h"

namespace crease {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static constexpr std::string_view kKind = "texture";
  static constexpr std::array<std::string_view, 3> kExtensions = {".png", ".jpg", ".jpeg"};
  // Null for a missing file or one whose header does not read (Resources logs it once). A file
  // whose header reads but whose pixels do not decode gives a texture of that size that draws
  // nothing, with one log line when the decode fails.
  static std::shared_ptr<Texture> load(const std::filesystem::path& file);
  // On while a GL renderer exists: loads start their decode on the workers at once.
  static void setDecodeAhead(bool on);
  // While one lives (on this thread), loads wait to decode until the texture is first asked
  // whether it is ready to draw (the GUI's art: pictures loaded ahead for a moment of play
  // hold only their file's bytes until it comes, and the half-size choice made after the
  // load is always in time for the decode).
  struct DecodeWhenDrawn {
    DecodeWhenDrawn();
    ~DecodeWhenDrawn();
    DecodeWhenDrawn(const DecodeWhenDrawn&) = delete;
    DecodeWhenDrawn& operator=(const DecodeWhenDrawn&) = delete;
  };
  // From pixels in memory (model pictures, tests, generated looks); null for an empty image.
  static std::shared_ptr<Texture> fromImage(ImageData image);
  // A model's picture left encoded (ImageData::encoded): decoded the first time it is drawn, on
  // this thread, and let go once GL has it; one never drawn costs only its file's bytes.
  static std::shared_ptr<Texture> fromEncoded(const ImageData& image);
  // A picture another object keeps (a model's): no copy is made until the upload, which copies
  // it for GL and lets go of the owner. A model's pictures the game never draws (those its kits
  // replace) so cost nothing more than the model's own copy.
  static std::shared_ptr<Texture> borrow(const ImageData& image, std::shared_ptr<const void> owner);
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
  // Waits for a decode under way.
  const std::vector<uint8_t>& pixels() const;
  // Bytes the picture takes once decoded (in GL or in memory), mipmaps not counted.
  size_t byteSize() const { return size_t(storedWidth_) * size_t(storedHeight_) * (alphaOnly_ ? 1 : 4); }

  // GUI art is made at twice the size a 960 x 640 screen shows it. On such a screen the
  // catalogue asks for half the texels: the worker box-filters the decoded picture to half
  // size, a quarter of the memory and the same picture at that scale. width() and height()
  // stay the picture's own; GL holds storedWidth() x storedHeight() (and so do pixels()).
  // Asked after the decode has finished, or of a small picture, it changes nothing.
  void preferHalfSize();
  bool halved() const;
  int storedWidth() const;
  int storedHeight() const;
  // A halved picture drawn at more than half its size asks to be loaded whole again.
  void askFullSize() { wantsFullSize_ = true; }
  bool wantsFullSize() const { return wantsFullSize_; }

  // GL side (a GL context is current): uploads on first use and answers the texture name; 0 for
  // a picture that did not decode. Mipmaps are made the first time a use asks for them: the 3D
  // scene's materials do; the GUI, drawing its art at half its size or more, does not.
  unsigned glName(bool mipmaps = true);
  // False while a worker is still decoding it: a draw now would wait. A decode loaded to wait
  // for its first draw (DecodeWhenDrawn) starts here.
  bool ready() const;
  // Uploaded to a GL context that is gone, its pixels let go: it can not be drawn again.
  bool lost() const;

 private:
  struct Decode;
  // Brings the decoded rows in; `bottomFirst` leaves them in GL's order.
  void settle(bool bottomFirst) const;

  std::string name_;
  int width_ = 0, height_ = 0;
  bool alphaOnly_ = false;
  mutable std::vector<uint8_t> pixels_;
  const ImageData* borrowed_ = nullptr;  // the owner's, until the upload
  std::shared_ptr<const void> owner_;
  mutable std::unique_ptr<uint8_t, void (*)(void*)> decoded_{nullptr, nullptr};  // a worker's rows, for the upload
  mutable bool bottomFirst_ = false;        // pixels_ rows in GL's order, as a worker decodes them
  mutable std::shared_ptr<Decode> decode_;  // a decode not brought in yet
  mutable int storedWidth_ = 0, storedHeight_ = 0;
  bool wantsFullSize_ = false;
  unsigned gl_ = 0;
  unsigned glGeneration_ = 0;
  bool mipmapped_ = false;
};

}  // namespace crease
