#include "platform/App.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/Automation.h"
#include "platform/Backend.h"
#include "platform/Log.h"
#include "platform/render/RenderSystem.h"

namespace crease {
namespace fs = std::filesystem;

// An empty variable counts as unset. With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/crease; with neither it is a directory relative to the current one.
std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "crease").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "crease").string();
  return "crease-data";
}

// Uses the Linux /proc link to the running binary, so assets are found whatever directory the game
// is started from. If the link can't be read, the current directory stands in.
fs::path executableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

namespace {
// A folder holds the game's assets when the generator's pictures are in it.
bool holdsAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "TEXTURES", ec);
}
}  // namespace

fs::path findAssetsRoot(const fs::path& binaryDir) {
  const fs::path beside = binaryDir / "assets";  // the build folder: build/crease, build/assets
  if (holdsAssets(beside)) return beside;
  const fs::path installed = (binaryDir / ".." / "share" / "crease").lexically_normal();  // PREFIX/bin/crease
  if (holdsAssets(installed)) return installed;
  return beside;  // neither: the loader says what is missing where
}

namespace {

// The whole string must be consumed, so "0.5s" fails, and the empty string needs its own test
// because strtod then stops exactly at its end. The isfinite test matters to callers: NaN would
// pass a check such as d < lo || d > hi. `out` is written even on failure.
bool parseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A whole number from 0 to `max`, nothing else around it.
bool parseCount(const std::string& s, unsigned long long max, unsigned long long& out) {
  // Digits are checked first because strtoull itself accepts spaces and a sign, and would wrap
  // "-1" to a huge value.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtoull reports overflow through errno but does not clear it on success, so a stale ERANGE
  // would reject a good number.
  errno = 0;
  out = std::strtoull(s.c_str(), nullptr, 10);
  return errno != ERANGE && out <= max;
}

// SIGTERM, SIGINT and SIGHUP end the run through the quit path (the store written and
// committed) at the next frame; the handler only notes which one came. SA_RESETHAND: a
// second one ends the process at once, should the quit itself hang.
volatile sig_atomic_t gStopSignal = 0;
void noteStop(int sig) { gStopSignal = sig; }
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Installs the handlers for the lifetime of the object and puts the former ones back on
// destruction. previous[i] belongs to kStopSignals[i], so both loops must walk the same array.
struct StopSignals {
  StopSignals() {
    // Cleared before the handlers go in, so a signal noted in an earlier run can't end this one at
    // its first frame.
    gStopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = noteStop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &sa, &previous[i]);
  }
  ~StopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
  }
  struct sigaction previous[std::size(kStopSignals)] {};
};

// The shortest frame time that still moves the clock: it counts whole microseconds.
constexpr double kMinDt = 1e-6;
// The unbiased clock's start: up to the last second of the year 9999.
constexpr double kMaxClock = 253402300799.0;

const char* kUsage =
    "usage: crease [--headless | --offscreen [--shots-only]] [--size WxH] [--data-dir DIR] [--assets DIR] [--seed N]\n"
    "              [--dt SECONDS] [--ads on|off|instant] [--script FILE] [--frames N]\n"
    "              [--dump-state FILE] [--screenshot FILE] [--clock EPOCH_SECONDS]";
}  // namespace

// The name is matched against the whole argument, so it includes its dashes. Flags must be added
// before parse runs; adding a name twice keeps the later definition.
void App::addFlag(const std::string& name, bool takesValue, const std::string& help) {
  flags_[name] = {takesValue, help};
}

bool App::parse(int argc, char** argv, std::string& error) {
  AppOptions o;
  o.engine.mode = RunMode::Windowed;
  o.engine.assetsDir = findAssetsRoot(executableDir());
  o.engine.dataDir = defaultDataDir();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    double d;
    if (a == "--headless") o.engine.mode = RunMode::Headless;
    else if (a == "--offscreen") o.engine.mode = RunMode::Offscreen;
    else if (a == "--shots-only") o.engine.drawShotsOnly = true;
    else if (a == "--size") {
      int w = 0, h = 0, used = 0;
      if (!value(v)) return false;
      // %n: the whole value must be the size, nothing after it.
      if (std::sscanf(v.c_str(), "%dx%d%n", &w, &h, &used) != 2 || size_t(used) != v.size() || w < 16 || h < 16 ||
          w > 16384 || h > 16384) {
        error = "--size takes WxH, for example 960x640";
        return false;
      }
      o.engine.width = w;
      o.engine.height = h;
      o.engine.sizeGiven = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.engine.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.engine.assetsDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      unsigned long long seed = 0;
      if (!parseCount(v, ULLONG_MAX, seed)) {
        error = "--seed takes a whole number from 0 to " + std::to_string(ULLONG_MAX);
        return false;
      }
      o.engine.seed = seed;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      if (!parseNumber(v, d) || d < kMinDt || d > 1) {
        error = "--dt takes seconds from 0.000001 to 1";
        return false;
      }
      o.dt = d;
      o.fixedDt = true;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v == "on") o.ads = AdsMode::On;
      else if (v == "off") o.ads = AdsMode::Off;
      else if (v == "instant") o.ads = AdsMode::Instant;
      else {
        error = "--ads takes on, off or instant";
        return false;
      }
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      unsigned long long frames = 0;
      if (!parseCount(v, INT32_MAX, frames)) {
        error = "--frames takes a whole number from 0 to " + std::to_string(INT32_MAX);
        return false;
      }
      o.frames = long(frames);
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      if (!parseNumber(v, d) || d < 0 || d > kMaxClock) {
        error = "--clock takes seconds since the epoch, up to the year 9999";
        return false;
      }
      o.clock = d;
    } else if (auto it = flags_.find(a); it != flags_.end()) {
      if (it->second.takesValue) {
        if (!value(v)) return false;
      } else {
        v = "1";
      }
      o.gameFlags[a] = v;
    } else if (a == "--help" || a == "-h") {
      error = kUsage;
      for (auto& [name, flag] : flags_) error += "\n  " + name + (flag.takesValue ? " VALUE" : "") + "  " + flag.help;
      return false;
    } else {
      error = "unknown option " + a + "\n" + kUsage;
      return false;
    }
  }
  options_ = std::move(o);
  return true;
}

int App::run(int argc, char** argv) {
  std::string error;
  if (!parse(argc, argv, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return loop();
}

namespace {

// One run of the game: everything the frame loop needs, on the heap, so a browser that calls
// the frame once per animation frame (after run() has returned) still finds it.
struct Run {
  AppOptions o;
  std::function<void(Engine&, const AppOptions&)> onStart;
  Automation script;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Engine> engine;
  std::optional<StopSignals> stopSignals;
  bool fixedClock = false, scripted = false;
  int64_t fixedUs = 0;
  std::chrono::steady_clock::time_point last;
  long framesLeft = -1;
  int status = 0;
  // CREASE_FIRST_FRAME set (tools/bench-process.sh): the wall clock when the first frame drawn
  // whole has been presented, on stderr, so a script measures exec to the first picture alone.
  bool reportFirstFrame = false;

  int begin();
  bool frame();
  int end();
  bool finish();  // false when an asked-for file was not written
};

}  // namespace

int App::loop() {
  auto run = std::make_shared<Run>();
  run->o = options_;
  run->onStart = onStart;
  if (const int status = run->begin(); status >= 0) return status;
  // A browser's loop outlives this call: the status is kept with the run.
  run->backend->runLoop([run] { return run->frame(); }, [run] { run->status = run->end(); });
  return run->status;
}

namespace {

// -1 when the frame loop is to start, or the status of a run that can not.
int Run::begin() {
  std::error_code ec;
  fs::create_directories(o.engine.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "crease: can not make the data directory %s: %s\n", o.engine.dataDir.c_str(),
                 ec.message().c_str());
    return 2;
  }
  log::openFile((o.engine.dataDir / "crease.log").c_str());
  log::info("assets from %s", o.engine.assetsDir.c_str());

  if (!o.script.empty() && !script.load(o.script)) {
    std::fprintf(stderr, "%s\n", script.error().c_str());
    log::closeFile();
    return 1;
  }

  backend = makeBackend(o.engine.mode);
  if (!backend) {
    log::closeFile();
    return 2;
  }
  engine = std::make_unique<Engine>(o.engine);
  if (o.clock) engine->services.setUnbiasedStart(*o.clock);
  if (!backend->init(*engine)) {
    engine.reset();
    log::closeFile();
    return 2;
  }
  if (onStart) onStart(*engine, o);
  stopSignals.emplace();  // after the backend, whose own handlers it replaces

  // A window runs on the real clock unless --dt fixes the frame time.
  fixedClock = o.engine.mode != RunMode::Windowed || o.fixedDt;
  fixedUs = std::llround(o.dt * 1e6);
  last = std::chrono::steady_clock::now();
  framesLeft = o.frames;
  scripted = !o.script.empty();
  reportFirstFrame = std::getenv("CREASE_FIRST_FRAME") != nullptr;
  return -1;
}

bool Run::frame() {
  if (framesLeft == 0 && !scripted) return false;  // --frames 0: start, then finish at once
  if (gStopSignal) return false;
  backend->pollEvents(*engine);
  bool paused;
  if (backend->takePauseChange(paused)) {
    engine->world.applicationPause(paused);
    engine->prefs.save();
  }
  if (engine->services.quitRequested()) return false;
  if (scripted) script.beforeFrame(*engine, *backend);
  if (script.failed()) {
    status = 1;
    return false;
  }
  if (engine->services.quitRequested()) return false;
  // --frames counts the frames after the script; a finished script with no --frames
  // ends a headless or offscreen run (nobody is there to close it).
  const bool afterScript = !scripted || script.finished();
  if (afterScript && scripted && (framesLeft == 0 || (framesLeft < 0 && fixedClock))) return false;

  int64_t frameUs = fixedUs;
  if (!fixedClock) {
    const auto now = std::chrono::steady_clock::now();
    frameUs = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
    last = now;
  }
  engine->tick(frameUs);
  backend->present(*engine);
  if (reportFirstFrame)
    if (const RenderSystem* r = engine->system<RenderSystem>(); r && r->drawing() && !r->frameHeld()) {
      reportFirstFrame = false;
      const auto since = std::chrono::system_clock::now().time_since_epoch();
      std::fprintf(stderr, "first drawn frame at %lld ns: frame %llu\n",
                   static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()),
                   static_cast<unsigned long long>(engine->time.frameCount()));
    }

  if (scripted) {
    script.afterFrame(*engine, *backend);
    if (script.failed()) {
      status = 1;
      return false;
    }
  }
  if (engine->services.quitRequested()) return false;
  if (afterScript && framesLeft > 0 && --framesLeft == 0) return false;
  return true;
}

int Run::end() {
  if (gStopSignal) {
    log::info("signal %d: quitting", int(gStopSignal));
    status = 128 + int(gStopSignal);  // as a shell reports it, though the run ended cleanly
  }
  if (!finish() && status == 0) status = 1;
  backend->shutdown(*engine);
  stopSignals.reset();
  engine.reset();
  log::closeFile();
  return status;
}

bool Run::finish() {
  engine->world.applicationQuit();
  if (!engine->prefs.save()) log::error("the preference store did not commit at exit");
  bool ok = true;
  if (!o.screenshot.empty() && !backend->screenshot(o.screenshot)) {
    std::fprintf(stderr, "crease: can not save the last frame as %s%s\n", o.screenshot.c_str(),
                 engine->headless() ? " (screenshots need --offscreen or a window)" : "");
    ok = false;
  }
  if (!o.dumpState.empty() && !engine->dump.writeFile(o.dumpState)) ok = false;  // it says why
  return ok;
}

}  // namespace

}  // namespace crease
