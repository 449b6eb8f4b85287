#include "platform/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace crease {

void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    log::warn("time scale %f refused", double(scale));
    return;
  }
  scale_ = std::min(scale, 100.0f);
}

void Time::beginFrame(int64_t realFrameUs) {
  realDeltaUs_ = std::clamp<int64_t>(realFrameUs, 0, kMaxFrameUs);
  realUs_ += realDeltaUs_;
  // Scale in fixed point so the same frames always give the same microseconds.
  const int64_t scaleMillionths = std::llround(double(scale_) * 1e6);
  const int64_t scaled = realDeltaUs_ * scaleMillionths + scaledRemainder_;
  deltaUs_ = scaled / 1'000'000;
  scaledRemainder_ = scaled % 1'000'000;
  accumulatorUs_ += deltaUs_;
  stepsThisFrame_ = 0;
  // The game clock moves step by step through the fixed steps, then to the frame's end.
  frameEndGameUs_ = gameUs_ + deltaUs_;
}

bool Time::takeFixedStep() {
  if (accumulatorUs_ < kFixedStepUs) {
    gameUs_ = frameEndGameUs_;
    return false;
  }
  if (stepsThisFrame_ == kMaxStepsPerFrame) {
    accumulatorUs_ %= kFixedStepUs;  // a long stall is forgotten, not replayed
    gameUs_ = frameEndGameUs_;
    return false;
  }
  accumulatorUs_ -= kFixedStepUs;
  ++stepsThisFrame_;
  gameUs_ = frameEndGameUs_ - accumulatorUs_;
  return true;
}

}  // namespace crease
