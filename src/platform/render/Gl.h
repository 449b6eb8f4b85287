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

// The window backend marks its context made and gone. GL objects remember the generation
// they were made in and are only deleted while it lives (a texture outliving the context
// is simply dropped).
void contextCreated();
void contextDestroyed();
// 0 while there is no context.
unsigned generation();

}  // namespace crease::gl
