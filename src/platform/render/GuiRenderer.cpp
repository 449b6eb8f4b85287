/*
 * Turns a GUI draw list into one array of clipped quads and draws it in a few calls. draw walks
 * the items in order; each extends or opens a batch through begin, then its quads are appended to
 * that batch. Only after the walk is the array uploaded and each batch drawn with its own picture,
 * mode and sampler. clip_ and lines_ are scratch for the current item, read by quad and glyphs, so
 * they must be set before those run. init needs a live GL context and has to succeed before draw
 * does anything.
 */
#include "platform/render/GuiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Gl.h"
#include "platform/render/Texture.h"

namespace crease {

namespace {
constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a
}

GuiRenderer::GuiRenderer() {
  // Room for 4096 quads of six vertices before the vector has to grow.
  verts_.reserve(6 * kFloatsPerVertex * 4096);
  batches_.reserve(256);
  lines_.reserve(32);
}

GuiRenderer::~GuiRenderer() {
  // GL names belong to the context they were made in. Once it is gone the same numbers may name
  // another context's objects, so they are dropped instead.
  if (vao_ && generation_ == gl::generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteSamplers(1, &linear_);
    glDeleteSamplers(1, &mipmapped_);
  }
}

bool GuiRenderer::init() {
  if (!shader_.build("gui", shaders::kGuiVertex, shaders::kGuiFragment)) return false;
  generation_ = gl::generation();
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // Bound before the pointers are set, since each attribute pointer records the buffer bound at
  // that moment. A vertex takes 32 bytes: position at 0, uv at 8, colour at 16.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // Sprite sheets and panels must not bleed across their edges. The art is made at twice the
  // size it is drawn at, so linear filtering shows it whole; mipmaps (which cost their making
  // and a slower raster) only for a picture drawn at under half its size.
  for (unsigned* s : {&linear_, &mipmapped_}) {
    // A sampler bound to a unit overrides the texture's own wrap and filter settings, so one
    // picture can be drawn either way without changing it.
    glGenSamplers(1, s);
    glSamplerParameteri(*s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(*s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(*s, GL_TEXTURE_MIN_FILTER, s == &linear_ ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(*s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  return gl::check("gui init");
}

// Must come before quad, which adds to the last batch. An earlier batch with the same picture is
// not reopened, because items cover each other in list order.
void GuiRenderer::begin(Texture* texture, int mode, bool mipmaps) {
  // Counted in vertices, as glDrawArrays wants: 96 floats already stored are 12 vertices, so the
  // batch starts at 12.
  const int first = int(verts_.size() / kFloatsPerVertex);
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    if (b.texture == texture && b.mode == mode) {
      b.mipmaps = b.mipmaps || mipmaps;
      return;
    }
    // All quads of the last batch were clipped away, so its place is reused.
    if (b.count == 0) {
      b = {texture, mode, mipmaps, first, 0};
      return;
    }
  }
  batches_.push_back({texture, mode, mipmaps, first, 0});
}

namespace {
// Screen pixels per texel of the picture's own size, on the smaller axis (a nine-slice's rims
// are drawn at their border scale).
float drawScale(const GuiDrawItem& it) {
  // A picture 128 texels wide with uv.width 0.5 shows 64 of them; drawn 32 pixels wide, its scale
  // is 0.5. The sign is dropped, so a flipped uv counts by its size.
  const float tw = float(it.texture->width()) * std::abs(it.uv.width);
  const float th = float(it.texture->height()) * std::abs(it.uv.height);
  if (tw <= 0 || th <= 0) return 1;
  const bool sliced = it.border.left + it.border.right + it.border.top + it.border.bottom > 0;
  const float sx = sliced ? it.borderScale.x : it.rect.width / tw;
  const float sy = sliced ? it.borderScale.y : it.rect.height / th;
  return std::min(std::abs(sx), std::abs(sy));
}
}  // namespace

void GuiRenderer::quad(const Rect& r, float u0, float v0, float u1, float v1, vec4 c) {
  // Clipped here rather than by scissor, so items with different clips still share a batch.
  float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
  if (r.width <= 0 || r.height <= 0) return;
  const float cx0 = std::max(x0, clip_.x), cy0 = std::max(y0, clip_.y);
  const float cx1 = std::min(x1, clip_.xMax()), cy1 = std::min(y1, clip_.yMax());
  if (cx1 <= cx0 || cy1 <= cy0) return;
  if (cx0 != x0 || cx1 != x1) {
    // The uv is cut in proportion: x 0..100 with u 0..1, clipped at 25, gives du 0.01 and a new u0
    // of 0.25. Both ends are worked out before either is stored, since both need the old u0 and
    // x0.
    const float du = (u1 - u0) / (x1 - x0);
    const float nu0 = u0 + (cx0 - x0) * du, nu1 = u0 + (cx1 - x0) * du;
    u0 = nu0;
    u1 = nu1;
    x0 = cx0;
    x1 = cx1;
  }
  if (cy0 != y0 || cy1 != y1) {
    const float dv = (v1 - v0) / (y1 - y0);
    const float nv0 = v0 + (cy0 - y0) * dv, nv1 = v0 + (cy1 - y0) * dv;
    v0 = nv0;
    v1 = nv1;
    y0 = cy0;
    y1 = cy1;
  }
  // Two triangles; the GUI does not cull, so their winding does not matter.
  const float v[6][4] = {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1},
                         {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
  for (const auto& p : v) verts_.insert(verts_.end(), {p[0], p[1], p[2], p[3], c.x, c.y, c.z, c.w});
  batches_.back().count += 6;
}

void GuiRenderer::nineSlice(const GuiDrawItem& it) {
  const Rect& r = it.rect;
  const Rect& uv = it.uv;
  const float tw = float(std::max(1, it.texture->width())), th = float(std::max(1, it.texture->height()));
  // Borders in screen pixels, never more than half the rectangle.
  float l = std::min(it.border.left * it.borderScale.x, r.width * 0.5f);
  // Two 40 pixel borders on a rectangle 60 wide become 30 each; they meet, and the middle column
  // is left without width.
  float rr = std::min(it.border.right * it.borderScale.x, r.width * 0.5f);
  float t = std::min(it.border.top * it.borderScale.y, r.height * 0.5f);
  float b = std::min(it.border.bottom * it.borderScale.y, r.height * 0.5f);
  const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.y, r.y + t, r.yMax() - b, r.yMax()};
  // These cuts keep the full border even where the screen border was shrunk, so a corner is
  // squeezed, not cropped. With the whole picture shown, a left border of 16 in 64 texels cuts at
  // u 0.25.
  const float us[4] = {uv.x, uv.x + it.border.left / tw * uv.width, uv.xMax() - it.border.right / tw * uv.width,
                       uv.xMax()};
  // Screen rows go down; texture v goes up.
  const float vs[4] = {uv.yMax(), uv.yMax() - it.border.top / th * uv.height, uv.y + it.border.bottom / th * uv.height,
                       uv.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.empty()) continue;
      quad(cell, us[i], vs[j], us[i + 1], vs[j + 1], it.color);
    }
}

// Draws the lines text left in lines_ once, moved by offset and in one colour. The batch on the
// atlas must already be open.
void GuiRenderer::glyphs(const Font::Atlas& atlas, std::string_view s, vec2 origin, const GuiDrawItem& it,
                         float lineHeight, float glyphScale, vec2 offset, vec4 color) {
  const int col = int(it.anchor) % 3;
  float baseline = origin.y + offset.y;
  for (const Font::Line& line : lines_) {
    const float w = line.width * glyphScale;
    float pen = it.rect.x + (it.rect.width - w) * float(col) * 0.5f + offset.x;
    // At the atlas's own size a whole-pixel start keeps the glyphs sharp; scaled glyphs are
    // resampled anyway.
    if (glyphScale == 1.0f) pen = std::round(pen);
    const std::string_view part = s.substr(line.begin, line.end - line.begin);
    for (size_t i = 0; i < part.size();) {
      // Moves i past the bytes it read, which is why the loop has no step of its own.
      const uint32_t cp = nextCodepoint(part, i);
      const Font::Glyph& g = atlas.glyph(cp);
      // A glyph without width, such as a space, only moves the pen.
      if (g.x1 > g.x0) {
        const Rect q{pen + g.x0 * glyphScale, baseline + g.y0 * glyphScale, (g.x1 - g.x0) * glyphScale,
                     (g.y1 - g.y0) * glyphScale};
        quad(q, g.u0, g.v0, g.u1, g.v1, color);
      }
      pen += g.advance * glyphScale;
    }
    baseline += lineHeight;
  }
}

void GuiRenderer::text(GuiContext& gui, const GuiDrawItem& it) {
  vec2 origin;
  float lineHeight = 0, glyphScale = 1;
  const Font::Atlas* atlas = gui.layoutText(it, lines_, origin, lineHeight, glyphScale);
  if (!atlas || !atlas->texture() || lines_.empty()) return;
  begin(atlas->texture().get(), 1);
  const std::string_view s = gui.text(it);
  // Shadow, outline and fill go into the same batch from back to front, so the order of these
  // calls decides what covers what.
  if (it.shadowOffset != vec2(0) && it.shadowColor.w > 0)
    glyphs(*atlas, s, origin, it, lineHeight, glyphScale, it.shadowOffset, it.shadowColor);
  if (it.outline > 0 && it.outlineColor.w > 0) {
    // The diagonal copies are pulled in so that all eight lie at the same distance: an outline of
    // 2 gives d of about 1.41, and (1.41, 1.41) is 2 long.
    const float o = it.outline, d = o * 0.7071f;
    const vec2 around[8] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (vec2 a : around) glyphs(*atlas, s, origin, it, lineHeight, glyphScale, a, it.outlineColor);
  }
  glyphs(*atlas, s, origin, it, lineHeight, glyphScale, vec2(0), it.color);
}

void GuiRenderer::draw(GuiContext& gui, int width, int height, RenderStats& stats) {
  if (!shader_.ok() || gui.drawList().empty()) return;
  verts_.clear();
  batches_.clear();
  screen_ = Rect(0, 0, float(width), float(height));
  for (const GuiDrawItem& it : gui.drawList()) {
    if (it.clip.empty() || it.color.w <= 0) continue;
    clip_ = it.clip.intersect(screen_);
    switch (it.kind) {
      case GuiDrawItem::Kind::Texture:
      {
        if (!it.texture) break;
        // Mipmaps only where the texels GL holds are drawn at under half their size.
        const float scale = drawScale(it);
        // Scale against the texels really held: a picture 256 wide stored at 128 and drawn at
        // scale 0.4 gives 0.8, so it needs no mipmaps.
        const float stored = scale * float(it.texture->width()) / float(std::max(1, it.texture->storedWidth()));
        const bool mip = stored < 0.5f;
        if (!it.texture->glName(mip)) break;
        // Half the texels are enough up to a scale of 0.5; the small margin keeps rounding from
        // asking for the full size.
        if (it.texture->halved() && scale > 0.51f) it.texture->askFullSize();
        begin(it.texture, it.texture->alphaOnly() ? 1 : 0, mip);
        if (it.border.left + it.border.right + it.border.top + it.border.bottom > 0) nineSlice(it);
        else quad(it.rect, it.uv.x, it.uv.yMax(), it.uv.xMax(), it.uv.y, it.color);
        break;
      }
      case GuiDrawItem::Kind::Text: text(gui, it); break;
      case GuiDrawItem::Kind::Solid:
        begin(nullptr, 2);
        quad(it.rect, 0, 0, 0, 0, it.color);
        break;
    }
  }
  // Nothing visible, so the GL state is left untouched.
  if (verts_.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
  shader_.use();
  glUniform2f(shader_.uniform("uScreen"), float(width), float(height));
  glUniform1i(shader_.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = verts_.size() * sizeof(float);
  // Doubling the size keeps a slowly growing GUI from reallocating every frame.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), verts_.data());
  const int modeLoc = shader_.uniform("uMode");
  for (const Batch& b : batches_) {
    // The last batch can still be empty if everything in it was clipped.
    if (b.count == 0) continue;
    if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture->glName(b.mipmaps));
    glBindSampler(0, b.mipmaps ? mipmapped_ : linear_);
    glUniform1f(modeLoc, float(b.mode));
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
    ++stats.guiDrawCalls;
  }
  // A sampler left on unit 0 would override the filtering of whatever is drawn there next.
  glBindSampler(0, 0);
  glBindVertexArray(0);
  static gl::FrameCheck check("gui draw");
  check();
}

}  // namespace crease
