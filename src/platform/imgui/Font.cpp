#include "platform/imgui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <stb_rect_pack.h>

#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace crease {

namespace {
// Beyond Latin-1, what the game's texts may use: dashes, quotes, bullet, ellipsis, currency.
constexpr uint32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2022, 0x2026, 0x20AC, 0x20B9, 0xFFFD};
constexpr int kMinSize = 4, kMaxSize = 256;
// No real glyph is this many times the size; a bigger box is a broken file asking for memory.
constexpr int kMaxGlyphSpan = 4;
constexpr int kPadding = 1;

FT_Face faceOf(void* f) { return static_cast<FT_Face>(f); }

// Font units to pixels, as a size is meant: the ascender-to-descender height is the size.
float unitsToPixels(FT_Face face, int pixelSize) {
  return float(pixelSize) / float(int(face->ascender) - int(face->descender));
}

// One glyph's outline in pixels (y up), scaled from font units without hinting, so every size
// keeps the designer's shapes; its pixel box (y up) from the outline's control box.
struct Outline {
  bool ok = false;
  float advance = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // whole pixels
};

Outline loadOutline(FT_Face face, uint32_t codepoint, float scale, int pixelSize) {
  Outline o;
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);  // 0: the font's missing-glyph box
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return o;
  FT_GlyphSlot slot = face->glyph;
  o.advance = std::clamp(float(slot->metrics.horiAdvance) * scale, 0.0f, float(pixelSize * kMaxGlyphSpan));
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return o;
  // Font units read as 26.6 pixels; this matrix makes them 26.6 pixels at the size.
  const auto fixed = FT_Fixed(std::lround(double(scale) * 64.0 * 65536.0));
  FT_Matrix m{fixed, 0, 0, fixed};
  FT_Outline_Transform(&slot->outline, &m);
  o.ok = true;
  if (slot->outline.n_points == 0) return o;
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  o.x0 = int(std::floor(double(box.xMin) / 64.0));
  o.y0 = int(std::floor(double(box.yMin) / 64.0));
  o.x1 = int(std::ceil(double(box.xMax) / 64.0));
  o.y1 = int(std::ceil(double(box.yMax) / 64.0));
  const int span = pixelSize * kMaxGlyphSpan;
  if (o.x1 - o.x0 > span || o.y1 - o.y0 > span || std::abs(o.x0) > span || std::abs(o.y1) > span) {
    o.x0 = o.y0 = o.x1 = o.y1 = 0;  // drawn as nothing
  }
  return o;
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
  if (bytes.size() < 12) {
    log::warn("font %s is not a font file", name.c_str());
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->name_ = std::move(name);
  f->bytes_ = std::move(bytes);
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    log::warn("font %s: FreeType does not start", f->name_.c_str());
    return nullptr;
  }
  f->library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, f->bytes_.data(), FT_Long(f->bytes_.size()), 0, &face) != 0) {
    log::warn("font %s is not a TrueType or OpenType font", f->name_.c_str());
    return nullptr;
  }
  f->face_ = face;
  // A font we can size and draw: scalable, a Unicode map, a sane height, and a '?' to stand in
  // for what it lacks.
  const bool usable = FT_IS_SCALABLE(face) && face->units_per_EM > 0 && face->charmap &&
                      face->charmap->encoding == FT_ENCODING_UNICODE &&
                      int(face->ascender) - int(face->descender) > 0 &&
                      loadOutline(face, '?', unitsToPixels(face, 32), 32).ok;
  if (!usable) {
    log::warn("font %s can not be drawn (no outlines, character map or height)", f->name_.c_str());
    return nullptr;
  }
  return f;
}

Font::~Font() {
  if (face_) FT_Done_Face(faceOf(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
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
  FT_Face face = faceOf(face_);
  const float scale = unitsToPixels(face, pixelSize);
  a.ascent_ = float(face->ascender) * scale;
  a.descent_ = -float(face->descender) * scale;
  a.lineGap_ = std::max(0.0f, float(int(face->height) - int(face->ascender) + int(face->descender)) * scale);

  // Printable ASCII, the rest of Latin-1, the extras: measured, packed, then drawn in place.
  std::vector<uint32_t> codes;
  for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) codes.push_back(c);
  codes.insert(codes.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
  std::vector<Outline> outlines(codes.size());
  std::vector<stbrp_rect> rects(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    outlines[i] = loadOutline(face, codes[i], scale, pixelSize);
    rects[i].id = int(i);
    rects[i].w = stbrp_coord(outlines[i].x1 - outlines[i].x0 + kPadding);
    rects[i].h = stbrp_coord(outlines[i].y1 - outlines[i].y0 + kPadding);
  }
  // Grow the atlas until they fit.
  int side = 64;
  while (side * side < pixelSize * pixelSize * 160) side *= 2;
  std::vector<stbrp_node> nodes;
  for (;; side *= 2) {
    nodes.resize(size_t(side));
    stbrp_context pc;
    stbrp_init_target(&pc, side - kPadding, side - kPadding, nodes.data(), int(nodes.size()));
    for (stbrp_rect& r : rects) r.was_packed = 0;
    if (stbrp_pack_rects(&pc, rects.data(), int(rects.size())) || side >= 4096) break;
  }
  std::vector<uint8_t> pixels(size_t(side) * size_t(side), 0);
  const float inv = 1.0f / float(side);
  auto bake = [&](size_t i) {
    const Outline& o = outlines[i];
    const stbrp_rect& r = rects[i];
    Glyph g;
    g.advance = o.advance;
    if (!r.was_packed) return g;
    const int x = r.x + kPadding, y = r.y + kPadding;  // the glyph's top left in the atlas
    const int w = o.x1 - o.x0, h = o.y1 - o.y0;
    if (w > 0 && h > 0 && loadOutline(face, codes[i], scale, pixelSize).ok) {
      FT_Outline& outline = face->glyph->outline;
      FT_Outline_Translate(&outline, -o.x0 * 64, -o.y0 * 64);
      FT_Bitmap target{};
      target.rows = unsigned(h);
      target.width = unsigned(w);
      target.pitch = side;  // rows top first, straight into the atlas
      target.buffer = pixels.data() + size_t(y) * size_t(side) + size_t(x);
      target.num_grays = 256;
      target.pixel_mode = FT_PIXEL_MODE_GRAY;
      FT_Outline_Get_Bitmap(static_cast<FT_Library>(library_), &outline, &target);
    }
    // Quad from the pen, y down; the atlas uploads bottom row first, so atlas row y sits at
    // v = 1 - y / side.
    g.x0 = float(o.x0);
    g.y0 = float(-o.y1);
    g.x1 = float(o.x1);
    g.y1 = float(-o.y0);
    g.u0 = float(x) * inv;
    g.u1 = float(x + w) * inv;
    g.v0 = 1.0f - float(y) * inv;
    g.v1 = 1.0f - float(y + h) * inv;
    return g;
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    const Glyph g = bake(i);
    if (codes[i] < 256) a.latin_[codes[i]] = g;
    else if (g.advance > 0) a.extra_.emplace_back(codes[i], g);
  }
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
