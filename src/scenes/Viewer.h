#pragma once
// A development view of a ground with the match scene's layout:
//   crease --viewer GROUND [--camera NAME] [--clip NAME] [--clip-time SECONDS] [--wire]
// GROUND is a ground name ("EDGBASTON") or its index. The named camera (default the pitch
// view of "Main Camera") is the only one drawn; when it has clips it plays the one named, or
// its ground's fly-over, or its first, from --clip-time on. --wire draws every trigger volume
// as a wire box. Works with --offscreen --frames N --screenshot FILE.
#include <string>

namespace crease {
class App;
class Engine;
struct AppOptions;
class World;
class Resources;
}  // namespace crease

namespace game {

// Loads the viewer scene when --viewer was given; false (nothing done) otherwise.
bool startViewer(crease::Engine& engine, const crease::AppOptions& options);

struct ViewerSettings {
  std::string ground;      // name or index
  std::string camera = "Main Camera";
  std::string clip;        // empty: the ground's fly-over, else the camera's first clip
  float clipTime = 0;
  bool wire = false;
};
// Builds the viewed ground into the world (the scene builder of the viewer, and the
// benchmark's). False, logged, when the scene data or the ground is missing.
bool buildViewerScene(crease::World& world, crease::Resources& resources, const ViewerSettings& settings);

}  // namespace game
