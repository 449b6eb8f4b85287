#pragma once
// Application services: quit, an external link, reachability, keeping the screen awake and
// the unbiased clock. The window backend plugs in what only it can do; headless runs record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace crease {

class Services {
 public:
  Services();

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void cancelQuit() { quitRequested_ = false; }

  // Opens a link in the browser. Links come from the game's settings, never from input.
  void openUrl(const std::string& url);
  const std::string& lastOpenedUrl() const { return lastUrl_; }

  // True when some network interface other than loopback is up (or as a test set it).
  bool reachable() const;
  void overrideReachable(std::optional<bool> value) { reachableOverride_ = value; }

  void setKeepAwake(bool on);
  bool keepAwake() const { return keepAwake_; }

  // Seconds since the epoch: the wall clock read once at start plus the monotonic time
  // since, so changing the device clock during a run does not move it.
  double unbiasedNow() const;
  // Tests (and a restored session) move the start point; the monotonic part stays.
  void setUnbiasedStart(double epochSeconds);

  // Headless runs count the engine's fixed frame clock instead of the machine's, so they repeat.
  void setMonotonicSource(std::function<int64_t()> microsSinceStart);

  // Hooks the window backend fills.
  std::function<bool(const std::string&)> urlOpener;
  std::function<void(bool)> keepAwakeHook;

 private:
  bool quitRequested_ = false;
  bool keepAwake_ = false;
  std::string lastUrl_;
  std::optional<bool> reachableOverride_;
  double wallAtStart_ = 0;
  int64_t monoAtStartUs_ = 0;
  std::function<int64_t()> mono_;
};

}  // namespace crease
