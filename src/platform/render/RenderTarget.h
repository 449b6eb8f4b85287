#pragma once
// The frame the renderer draws into: colour, depth and stencil at the screen's size. Drawing
// offscreen in every GL mode means the last frame can always be read back for a screenshot,
// and the window only gets a copy of it when presenting.
#include <cstdint>
#include <vector>

namespace crease {

class RenderTarget {
 public:
  ~RenderTarget();
  // Makes or resizes the buffers; false with a log line when GL refuses.
  bool ensure(int width, int height);
  void bind() const;
  int width() const { return width_; }
  int height() const { return height_; }
  unsigned framebuffer() const { return fbo_; }
  // The frame as RGBA, top row first, alpha forced opaque.
  bool read(std::vector<uint8_t>& rgba) const;
  // Copies the frame to the bound window framebuffer, scaled to its size.
  void blitToWindow(int windowWidth, int windowHeight) const;

 private:
  void release();
  unsigned fbo_ = 0, color_ = 0, depth_ = 0, generation_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace crease
