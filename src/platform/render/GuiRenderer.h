#pragma once
// Draws a GUI pass's record with GL: textured quads batched by picture (clipping is done on
// the quads themselves, so it never splits a batch), nine-slice backgrounds, and text from
// the fonts' glyph atlases.
#include <vector>

#include "platform/imgui/GuiContext.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Shader.h"

namespace crease {

class GuiRenderer {
 public:
  GuiRenderer();
  ~GuiRenderer();
  bool init();
  // Into the bound frame buffer of that size.
  void draw(GuiContext& gui, int width, int height, RenderStats& stats);

 private:
  struct Batch {
    Texture* texture;
    int mode;  // 0 picture, 1 coverage, 2 flat
    bool mipmaps;  // drawn at under half its size somewhere in the batch
    int first, count;
  };
  void quad(const Rect& r, float u0, float v0, float u1, float v1, vec4 c);
  void begin(Texture* texture, int mode, bool mipmaps = false);
  void nineSlice(const GuiDrawItem& it);
  void text(GuiContext& gui, const GuiDrawItem& it);
  void glyphs(const Font::Atlas& atlas, std::string_view s, vec2 origin, const GuiDrawItem& it, float lineHeight,
              float glyphScale, vec2 offset, vec4 color);

  Shader shader_;
  unsigned vao_ = 0, vbo_ = 0, generation_ = 0;
  unsigned linear_ = 0, mipmapped_ = 0;  // samplers: art at half size or more; art drawn smaller
  size_t capacity_ = 0;
  std::vector<float> verts_;
  std::vector<Batch> batches_;
  std::vector<Font::Line> lines_;
  Rect screen_, clip_;
};

}  // namespace crease
