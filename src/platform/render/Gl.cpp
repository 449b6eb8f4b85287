/*
 * Numbers GL contexts by counting up, so an object from an earlier context can be told apart, and
 * reports GL errors.
 */
#include "platform/render/Gl.h"

#include <string>

#include "platform/Log.h"

namespace crease::gl {

namespace {
unsigned gGeneration = 0, gNext = 0;
}

void contextCreated() { gGeneration = ++gNext; }
void contextDestroyed() { gGeneration = 0; }
unsigned generation() { return gGeneration; }

bool check(const char* where) {
  bool clean = true;
  // glGetError returns one recorded error per call, so it is read until none is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    clean = false;
    if (log::firstTime(std::string("gl:") + where)) log::warn("GL error 0x%x at %s", unsigned(e), where);
  }
  return clean;
}

}  // namespace crease::gl
