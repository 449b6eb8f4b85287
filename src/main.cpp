#include <malloc.h>

#include "platform/App.h"
#include "scenes/Game.h"

int main(int argc, char** argv) {
  // Pictures decode on the worker threads; with an arena per thread, what they free after the
  // upload stays mapped in arenas no one allocates from again (some 30 MB in a match).
#ifdef M_ARENA_MAX  // glibc's allocator only
  mallopt(M_ARENA_MAX, 2);
#endif
  crease::App app;
  game::configure(app);
  return app.run(argc, argv);
}
