/*
 * Headless runs use the built-in backend, whose hooks do nothing; other modes go to the registered
 * factory.
 */
#include "platform/Backend.h"

#include "platform/Log.h"

namespace crease {
namespace {
BackendFactory gWindowFactory;

class HeadlessBackend final : public Backend {
 public:
  bool init(Engine&) override { return true; }
};
}  // namespace

void registerWindowBackend(BackendFactory factory) { gWindowFactory = std::move(factory); }

std::unique_ptr<Backend> makeBackend(RunMode mode) {
  if (mode == RunMode::Headless) return std::make_unique<HeadlessBackend>();
  // Calling an empty std::function throws, so this case logs and returns null.
  if (!gWindowFactory) {
    log::error("this build has no window backend; only --headless runs");
    return nullptr;
  }
  return gWindowFactory(mode);
}

}  // namespace crease
