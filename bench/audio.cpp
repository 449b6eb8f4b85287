// The mixer's cost: one device buffer (1024 frames, about 21 ms of sound) of 16 sources
// playing at once (crowd loop, commentary, hits, clicks), mono and stereo.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

#include "AllocationCounter.h"

namespace {

using namespace crease;

constexpr int kSources = 16;

std::shared_ptr<AudioClip> tone(int channels, float hz, double seconds) {
  std::vector<float> s(size_t(seconds * AudioClip::kSampleRate) * size_t(channels));
  // Samples are interleaved, so i / channels is the frame: in stereo, samples 6 and 7 both belong
  // to frame 3 and get the same value, leaving left and right identical.
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.1f * std::sin(6.2831853f * hz * float(i / size_t(channels)) / AudioClip::kSampleRate);
  return AudioClip::fromSamples(std::move(s), channels, "tone");
}

void BM_Mix16Sources(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
  const auto mono = tone(1, 440, 2), stereo = tone(2, 220, 2);
  for (int i = 0; i < kSources; ++i) {
    AudioSource& s = engine.world.create("Source").addComponent<AudioSource>();
    // Odd sources share the one stereo clip and even ones the mono clip, eight of each.
    s.setClip(i % 2 ? stereo : mono);
    // A two-second clip lasts fewer than a hundred buffers, so without looping the sources would
    // run out during the timed loop.
    s.setLoop(true);
    s.setVolume(0.5f + 0.03f * float(i));
    s.Play();
  }
  std::array<int16_t, AudioMixer::kBufferFrames * AudioMixer::kChannels> out{};
  // Read after the setup, so that clips and sources are left out; whatever the first mix allocates
  // is counted.
  const long before = gAllocations;
  for (auto _ : state) {
    mixer.mix(out.data(), AudioMixer::kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
  // The total is divided by the iterations: 5 allocations over 1000 buffers show as 0.005.
  state.counters["allocs/buffer"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
  state.SetLabel("per 1024-frame buffer");
}
BENCHMARK(BM_Mix16Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
