/*
 * Opens links through a hook, looks for a live network interface, passes on the keep-awake wish
 * and keeps a clock that ignores changes to the system time. That clock rests on a pair, a wall
 * time and the monotonic reading it belongs to, so whatever replaces one must take the other
 * afresh.
 */
#include "platform/Services.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>

#include "platform/Log.h"

namespace crease {
namespace {
int64_t monotonicUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Services::Services() {
  using namespace std::chrono;
  wallAtStart_ = duration<double>(system_clock::now().time_since_epoch()).count();
  monoAtStartUs_ = monotonicUs();
}

void Services::openUrl(const std::string& url) {
  lastUrl_ = url;
  if (urlOpener && urlOpener(url)) {
    log::info("opened %s", url.c_str());
    return;
  }
  log::info("would open %s (no browser in this mode)", url.c_str());
}

bool Services::reachable() const {
  if (reachableOverride_) return *reachableOverride_;
#ifdef __EMSCRIPTEN__
  return false;  // a browser has no interfaces to list: its backend tells (navigator.onLine)
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // An interface may carry no address, hence the null test; the first match ends the walk.
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
#endif
}

void Services::setKeepAwake(bool on) {
  keepAwake_ = on;
  if (keepAwakeHook) keepAwakeHook(on);
}

double Services::unbiasedNow() const {
  const int64_t now = mono_ ? mono_() : monotonicUs();
  // With a wall start of 1000.0 and a monotonic start of 5000000, a reading of 7500000 gives
  // 1002.5.
  return wallAtStart_ + double(now - monoAtStartUs_) * 1e-6;
}

void Services::setUnbiasedStart(double epochSeconds) {
  wallAtStart_ = epochSeconds;
  monoAtStartUs_ = mono_ ? mono_() : monotonicUs();
}

void Services::setMonotonicSource(std::function<int64_t()> microsSinceStart) {
  mono_ = std::move(microsSinceStart);
  // Readings of two sources can not be subtracted from each other, so elapsed time restarts at
  // zero here.
  monoAtStartUs_ = mono_ ? mono_() : monotonicUs();
}

}  // namespace crease
