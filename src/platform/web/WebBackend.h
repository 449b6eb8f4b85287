#pragma once
// The browser backend (a WebAssembly build): a WebGL 2 context on the page's canvas, sized
// to the canvas at the device's pixel ratio; touch events (the first finger down is touch 0,
// other fingers are ignored until it lifts), the mouse as a finger, Escape and the page's
// history back as Key::Back; a hidden tab pauses and a shown one resumes. The frame loop is
// driven by the browser's animation frames. The page's script (tools/web/site) mounts the
// store's folder on IndexedDB before the game starts and copies it there after each commit.
#include <memory>

#include "platform/Backend.h"

namespace crease {

std::unique_ptr<Backend> makeWebBackend(RunMode mode);

}  // namespace crease
