/*
 * Owns the offscreen frame in GL. ensure() keeps or rebuilds the buffers for a size, and the other
 * calls then draw into them, read them back or scale them onto the window. The object names count
 * only for the context generation they were made in, so ensure() has to succeed first: without a
 * frame, bind() selects frame buffer 0, the window's own.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/Gl.h"

namespace crease {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  // Names from an earlier generation are just forgotten: in the present context the same numbers
  // may belong to other objects, which a delete would destroy.
  if (fbo_ && generation_ == gl::generation()) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool RenderTarget::ensure(int width, int height) {
  // Cheap to call every frame, but this path binds nothing, while a rebuild leaves the new frame
  // buffer bound; call bind() either way.
  if (fbo_ && generation_ == gl::generation() && width == width_ && height == height_) return true;
  // Released before the size check, so an empty size leaves no frame at all rather than the old
  // one.
  release();
  if (width <= 0 || height <= 0) return false;
  generation_ = gl::generation();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::error("the frame buffer of %dx%d is incomplete (0x%x)", width, height, unsigned(status));
    release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

bool RenderTarget::read(std::vector<uint8_t>& rgba) const {
  if (!fbo_ || generation_ != gl::generation()) return false;
  const size_t row = size_t(width_) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(bottomUp.size());
  // GL hands rows over bottom first: at height 3, output row 0 comes from row 2.
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.data() + size_t(height_ - 1 - y) * row, row, rgba.data() + size_t(y) * row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return gl::check("read frame");
}

void RenderTarget::blitToWindow(int windowWidth, int windowHeight) const {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy texel for texel; otherwise linear filtering smooths the scaling, which GL
  // allows only because the mask holds colour alone.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    width_ == windowWidth && height_ == windowHeight ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace crease
