#pragma once
// The game executable's shell: flags, the engine, the backend and the frame loop.
//   crease [--headless | --offscreen] [--size WxH] [--data-dir DIR] [--assets DIR] [--seed N]
//          [--dt SECONDS] [--ads on|off|instant] [--script FILE] [--frames N]
//          [--dump-state FILE] [--screenshot FILE] [--clock EPOCH_SECONDS]
// The game adds its own flags (addFlag) and its scenes and systems (onStart).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace crease {

class Backend;

enum class AdsMode { On, Off, Instant };

struct AppOptions {
  EngineConfig engine;
  double dt = 1.0 / 60.0;          // the frame time of headless and offscreen runs
  bool fixedDt = false;            // --dt given: a window runs on that frame time too
  AdsMode ads = AdsMode::On;
  std::string script, dumpState, screenshot;
  long frames = -1;                // -1: until quit
  std::optional<double> clock;     // --clock EPOCH: fixes the unbiased clock's start (repeatable runs)
  std::map<std::string, std::string> gameFlags;  // flags the game added, as given
};

class App {
 public:
  // A flag of the game's own (for example --viewer GROUND); `takesValue` says whether it has one.
  void addFlag(const std::string& name, bool takesValue, const std::string& help);
  // Parses argv; false with a message for a bad command line.
  bool parse(int argc, char** argv, std::string& error);
  const AppOptions& options() const { return options_; }

  // Runs after the engine exists and before the first frame: register systems and scenes,
  // load the first scene.
  std::function<void(Engine&, const AppOptions&)> onStart;

  // Parses, runs until quit, and returns the process status: 0; 1 for a failed script or
  // a --dump-state or --screenshot that could not be written; 2 for a bad command line or
  // a mode that can not run here; 128 + N when signal N (SIGTERM, SIGINT, SIGHUP) ended
  // the run, which still quits as a player's quit does (the store written and committed).
  int run(int argc, char** argv);

 private:
  int loop();

  struct Flag {
    bool takesValue;
    std::string help;
  };
  std::map<std::string, Flag> flags_;
  AppOptions options_;
};

std::string defaultDataDir();

// The folder this executable runs from (where /proc/self/exe points).
std::filesystem::path executableDir();
// The assets root when no --assets is given: `assets` beside the binary (the build folder),
// else `../share/crease` from it (an installed game under any prefix), else `assets` beside
// it all the same, so the loader's log names where it looked.
std::filesystem::path findAssetsRoot(const std::filesystem::path& binaryDir);

}  // namespace crease
