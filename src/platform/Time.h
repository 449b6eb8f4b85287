#pragma once
// Game and real clocks. Kept in integer microseconds so a long match does not drift
// and a replay repeats; seconds only at the edges.
#include <cstdint>

namespace crease {

class Time {
 public:
  static constexpr int64_t kFixedStepUs = 20'000;   // the physics step, 0.02 s
  static constexpr int64_t kMaxFrameUs = 100'000;   // a frame counts at most 0.1 s
  static constexpr int kMaxStepsPerFrame = 5;       // drop the excess rather than spiral

  // Seconds of game time this frame (real frame time x time scale).
  float deltaTime() const { return float(deltaUs_) * 1e-6f; }
  float unscaledDeltaTime() const { return float(realDeltaUs_) * 1e-6f; }
  float fixedDeltaTime() const { return float(kFixedStepUs) * 1e-6f; }
  // Seconds of game time since start; inside a fixed step, the time of that step.
  double time() const { return double(gameUs_) * 1e-6; }
  double realTime() const { return double(realUs_) * 1e-6; }
  int64_t gameMicros() const { return gameUs_; }
  int64_t realMicros() const { return realUs_; }
  uint64_t frameCount() const { return frame_; }
  // After this frame's fixed steps: how far the clock is past the last step, as a share of
  // a step (0 to 1). What is drawn blends the last two steps by it.
  float stepFraction() const { return float(accumulatorUs_) / float(kFixedStepUs); }

  float timeScale() const { return scale_; }
  // Negative or non-finite scales are refused (0 is pause).
  void setTimeScale(float scale);

  // Engine side. Starts a frame of the given real length and adds its scaled time.
  void beginFrame(int64_t realFrameUs);
  // True while the accumulator holds another fixed step for this frame.
  bool takeFixedStep();
  void endFrame() { ++frame_; }

 private:
  float scale_ = 1.0f;
  int64_t realDeltaUs_ = 0, deltaUs_ = 0;
  int64_t realUs_ = 0, gameUs_ = 0;
  int64_t accumulatorUs_ = 0;
  int64_t frameEndGameUs_ = 0;
  int64_t scaledRemainder_ = 0;  // sub-microsecond rest of scaling, in millionths
  int stepsThisFrame_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace crease
