#pragma once
// GL for the engine's own .cpp files only (never from a header game code sees). OpenGL 3.3
// core through libepoxy, or WebGL 2 in a browser; everything used is also in OpenGL ES 3.0.
// Whether GL is there at all is the run mode's business: headless never calls it.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

namespace crease::gl {

// Shaders are written once, in the subset both dialects take; this is the one they get here.
#ifdef __EMSCRIPTEN__
inline constexpr bool kEs = true;
#else
inline constexpr bool kEs = false;
#endif

// Logs GL errors once per place; true when there were none.
bool check(const char* where);
// The same for a place every frame passes. In a browser glGetError waits for the GPU process
// to finish all that is queued (the whole frame drawn), so there a place looks only once in
// kEvery passes: an error stays raised until read, so none is missed, only its place is less
// sure.
class FrameCheck {
 public:
  static constexpr unsigned kEvery = kEs ? 240 : 1;
  explicit FrameCheck(const char* where) : where_(where) {}
  bool operator()() {
    if (++passes_ < kEvery) return true;
    passes_ = 0;
    return check(where_);
  }

 private:
  const char* where_;
  unsigned passes_ = 0;
};

// The window backend marks its context made and gone. GL objects remember the generation
// they were made in and are only deleted while it lives (a texture outliving the context
// is simply dropped).
void contextCreated();
void contextDestroyed();
// 0 while there is no context.
unsigned generation();

}  // namespace crease::gl
