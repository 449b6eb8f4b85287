#include "platform/imgui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace crease {

namespace {
// Beyond Latin-1, what the game's texts may use: dashes, quotes, bullet, ellipsis, currency.
constexpr uint32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2022, 0x2026, 0x20AC, 0x20B9, 0xFFFD};
constexpr int kMinSize = 4, kMaxSize = 256;

const stbtt_fontinfo& info(const std::vector<uint8_t>& blob) {
  return *reinterpret_cast<const stbtt_fontinfo*>(blob.data());
}
}  // namespace

uint32_t nextCodepoint(std::string_view s, size_t& i) {
  const auto b = uint8_t(s[i]);
  auto cont = [&](size_t k) { return i + k < s.size() && (uint8_t(s[i + k]) & 0xC0) == 0x80; };
  auto bits = [&](size_t k) { return uint32_t(uint8_t(s[i + k]) & 0x3F); };
  if (b < 0x80) {
    i += 1;
    return b;
  }
  if ((b & 0xE0) == 0xC0 && cont(1)) {
    const uint32_t cp = (uint32_t(b & 0x1F) << 6) | bits(1);
    i += 2;
    return cp >= 0x80 ? cp : 0xFFFD;
  }
  if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const uint32_t cp = (uint32_t(b & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    i += 3;
    return cp >= 0x800 ? cp : 0xFFFD;
  }
  if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    const uint32_t cp = (uint32_t(b & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    i += 4;
    return cp >= 0x10000 && cp <= 0x10FFFF ? cp : 0xFFFD;
  }
  i += 1;
  return 0xFFFD;
}

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromBytes(std::move(bytes), file.stem().string());
}

std::shared_ptr<Font> Font::fromBytes(std::vector<uint8_t> bytes, std::string name) {
  if (bytes.size() < 12) return nullptr;
  auto f = std::make_shared<Font>();
  f->name_ = std::move(name);
  f->bytes_ = std::move(bytes);
  f->info_.resize(sizeof(stbtt_fontinfo));
  auto* fi = reinterpret_cast<stbtt_fontinfo*>(f->info_.data());
  const int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(fi, f->bytes_.data(), offset)) {
    log::warn("font %s is not a TrueType font", f->name_.c_str());
    return nullptr;
  }
  return f;
}

const Font::Glyph& Font::Atlas::glyph(uint32_t cp) const {
  if (cp < latin_.size()) {
    const Glyph& g = latin_[cp];
    if (g.advance > 0 || cp == ' ') return g;
  } else {
    for (const auto& [code, g] : extra_)
      if (code == cp) return g;
  }
  return latin_['?'];
}

const Font::Atlas& Font::atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  auto& slot = atlases_[pixelSize];
  if (slot) return *slot;
  slot = std::make_unique<Atlas>();
  Atlas& a = *slot;
  a.size_ = pixelSize;
  a.latin_.assign(256, Glyph{});
  const stbtt_fontinfo& fi = info(info_);
  const float scale = stbtt_ScaleForPixelHeight(&fi, float(pixelSize));
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&fi, &ascent, &descent, &gap);
  a.ascent_ = float(ascent) * scale;
  a.descent_ = -float(descent) * scale;
  a.lineGap_ = float(gap) * scale;

  // Pack Latin-1 and the extras; grow the atlas until they fit.
  std::vector<stbtt_packedchar> ascii(95), latin1(96), extra(std::size(kExtraCodepoints));
  std::vector<int> extraCodes(std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
  stbtt_pack_range ranges[3] = {};
  ranges[0].font_size = float(pixelSize);
  ranges[0].first_unicode_codepoint_in_range = 32;
  ranges[0].num_chars = 95;
  ranges[0].chardata_for_range = ascii.data();
  ranges[1].font_size = float(pixelSize);
  ranges[1].first_unicode_codepoint_in_range = 160;
  ranges[1].num_chars = 96;
  ranges[1].chardata_for_range = latin1.data();
  ranges[2].font_size = float(pixelSize);
  ranges[2].array_of_unicode_codepoints = extraCodes.data();
  ranges[2].num_chars = int(extraCodes.size());
  ranges[2].chardata_for_range = extra.data();
  int side = 64;
  while (side * side < pixelSize * pixelSize * 160) side *= 2;
  std::vector<uint8_t> pixels;
  for (;; side *= 2) {
    pixels.assign(size_t(side) * size_t(side), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) break;
    const bool fits = stbtt_PackFontRanges(&pc, bytes_.data(), 0, ranges, 3) != 0;
    stbtt_PackEnd(&pc);
    if (fits || side >= 4096) break;
  }
  const float inv = 1.0f / float(side);
  auto toGlyph = [&](const stbtt_packedchar& c) {
    Glyph g;
    g.x0 = c.xoff;
    g.y0 = c.yoff;
    g.x1 = c.xoff2;
    g.y1 = c.yoff2;
    // The atlas uploads bottom row first, so an atlas row y sits at v = 1 - y / side.
    g.u0 = float(c.x0) * inv;
    g.u1 = float(c.x1) * inv;
    g.v0 = 1.0f - float(c.y0) * inv;
    g.v1 = 1.0f - float(c.y1) * inv;
    g.advance = c.xadvance;
    return g;
  };
  for (int i = 0; i < 95; ++i) a.latin_[size_t(32 + i)] = toGlyph(ascii[size_t(i)]);
  for (int i = 0; i < 96; ++i) a.latin_[size_t(160 + i)] = toGlyph(latin1[size_t(i)]);
  for (size_t i = 0; i < extra.size(); ++i)
    if (extra[i].xadvance > 0) a.extra_.emplace_back(kExtraCodepoints[i], toGlyph(extra[i]));
  a.texture_ = Texture::fromAlpha(side, side, std::move(pixels));
  return a;
}

void Font::layout(const Atlas& atlas, std::string_view text, bool wrap, float maxWidth, std::vector<Line>& out) {
  out.clear();
  size_t lineStart = 0, i = 0;
  float w = 0;
  size_t lastSpace = std::string_view::npos;  // byte index of a break opportunity
  float widthAtSpace = 0;
  while (i < text.size()) {
    const size_t at = i;
    const uint32_t cp = nextCodepoint(text, i);
    if (cp == '\n') {
      out.push_back({uint32_t(lineStart), uint32_t(at), w});
      lineStart = i;
      w = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    const float adv = atlas.glyph(cp).advance;
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = w;
    }
    if (wrap && maxWidth > 0 && w + adv > maxWidth && at > lineStart && cp != ' ') {
      if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
        out.push_back({uint32_t(lineStart), uint32_t(lastSpace), widthAtSpace});
        lineStart = lastSpace + 1;
        i = lineStart;  // lay the rest of the word out again on the new line
        w = 0;
        lastSpace = std::string_view::npos;
        continue;
      }
      out.push_back({uint32_t(lineStart), uint32_t(at), w});  // one long word: break it
      lineStart = at;
      w = 0;
    }
    w += adv;
  }
  out.push_back({uint32_t(lineStart), uint32_t(text.size()), w});
}

float Font::width(const Atlas& atlas, std::string_view text) {
  float w = 0, best = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = nextCodepoint(text, i);
    if (cp == '\n') {
      best = std::max(best, w);
      w = 0;
    } else {
      w += atlas.glyph(cp).advance;
    }
  }
  return std::max(best, w);
}

}  // namespace crease
