// A review of character clips:
//   crease --offscreen --viewer-clip MODEL [--clip CLIP] --frames N --screenshot FILE
// (or MODEL:CLIP) lays N copies of the model side by side, each posed at an even step through the clip (the
// first at its start, the last at its end), with the clip's name and length. Without a clip,
// or with `*`, it shows every clip of the model, one row each: a contact sheet. MODEL is a
// resource path ("Toss/Toss - Umpire") or a name under Prefabs/Characters ("Batsman").
// A clip that moves the model's root (a run-up path) shows the copies where the path takes
// them, along one line.
#pragma once

#include <string>

namespace crease {
class Engine;
struct AppOptions;
}

namespace game {

// With --viewer-clip given: registers and loads the viewer scene and answers true. `--frames`
// below 2 means 8 (at most 24). A model or clip that does not load leaves an empty scene with a
// log line.
bool startClipViewer(crease::Engine& engine, const crease::AppOptions& options);

}  // namespace game
