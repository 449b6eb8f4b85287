#pragma once
// A TrueType or OpenType font and its glyph atlases, one per pixel size, baked on first use and
// kept (sizes are whole pixels from 4 to 256, so the cache stays small). Layout runs on the CPU
// in every mode, so headless runs measure text exactly as a drawn frame places it. Glyphs come
// from FreeType, which answers a broken font file with an error rather than a crash: a file it
// can not read gives no font (the caller's fallback stands in), a glyph it can not draw is empty.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/imgui/GuiTypes.h"

namespace crease {

class Texture;

class Font : public std::enable_shared_from_this<Font> {
 public:
  static constexpr std::string_view kKind = "font";
  static constexpr std::array<std::string_view, 2> kExtensions = {".ttf", ".otf"};
  // Null, with a log line, for a file that is not a usable font.
  static std::shared_ptr<Font> load(const std::filesystem::path& file);
  static std::shared_ptr<Font> fromBytes(std::vector<uint8_t> bytes, std::string name);
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline, y down, pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, v up
    float advance = 0;
  };

  class Atlas {
   public:
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }    // pixels above the baseline
    float descent() const { return descent_; }  // pixels below it (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    // A character the atlas lacks draws as '?'.
    const Glyph& glyph(uint32_t codepoint) const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }

   private:
    friend class Font;
    int size_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<Glyph> latin_;                          // U+0000 to U+00FF
    std::vector<std::pair<uint32_t, Glyph>> extra_;     // punctuation, currency
    std::shared_ptr<Texture> texture_;
  };

  const std::string& name() const { return name_; }
  // The atlas for a size (clamped to 4-256 pixels). A size is the height from the font's
  // ascender to its descender, in pixels.
  const Atlas& atlas(int pixelSize);

  // One line of laid-out text: bytes [begin, end) of the text and its width in pixels.
  struct Line {
    uint32_t begin = 0, end = 0;
    float width = 0;
  };
  // Breaks at newlines and, with `wrap`, between words to fit `maxWidth`. `out` is cleared
  // and refilled (callers keep one, so a steady frame does not allocate).
  static void layout(const Atlas& atlas, std::string_view text, bool wrap, float maxWidth, std::vector<Line>& out);
  static float width(const Atlas& atlas, std::string_view text);

 private:
  std::string name_;
  std::vector<uint8_t> bytes_;  // FreeType reads the face from these for as long as it lives
  void* library_ = nullptr;     // FT_Library and FT_Face, kept opaque here
  void* face_ = nullptr;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
};

// UTF-8 to code points; a bad byte reads as U+FFFD and moves on by one.
uint32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace crease
