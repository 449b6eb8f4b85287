// The animation cost of a match frame: 25 characters (both teams' players on the field, the
// umpire and spares) of 20 rigid parts, each blending two looping clips, on the headless engine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"

#include "AllocationCounter.h"

namespace {

using namespace crease;

constexpr int kCharacters = 25;
constexpr int kParts = 20;
constexpr int kKeys = 31;  // 30 frames a second over a second

// A batsman's 20 rigid parts, by parent (-1 for the root).
constexpr int kParent[kParts] = {
    -1,         // hips
    0, 1, 2, 3, // spine, chest, neck
    4,          // head
    3, 6, 7,    // left arm, forearm, hand
    3, 9, 10,   // right arm, forearm, hand
    0, 12, 13,  // left thigh, shin, foot
    0, 15, 16,  // right thigh, shin, foot
    11,         // bat
    5,          // cap
};

std::shared_ptr<const AnimationClip> swingClip(const std::string& name, float amplitude,
                                               const std::vector<std::string>& nodes) {
  ClipData d;
  d.name = name;
  d.wrap = WrapMode::Loop;
  for (int n = 0; n < kParts; ++n) {
    Track r;
    r.path = Track::Path::Rotation;
    r.node = n;
    for (int k = 0; k < kKeys; ++k) {
      const float t = float(k) / (kKeys - 1);
      r.times.push_back(t);
      const quat q = fromEuler(vec3(amplitude * std::sin(6.2831853f * t + float(n)), 0, 0));
      r.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    d.tracks.push_back(std::move(r));
  }
  Track m;  // the root bobs as it runs
  m.path = Track::Path::Translation;
  m.node = 0;
  for (int k = 0; k < kKeys; ++k) {
    const float t = float(k) / (kKeys - 1);
    m.times.push_back(t);
    m.values.emplace_back(0, 0.2f * std::sin(12.566f * t), 0, 0);
  }
  d.tracks.push_back(std::move(m));
  return AnimationClip::fromData(d, nodes, 0);
}

void BM_Animate25CharactersBlendingTwoClips(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  std::vector<std::string> nodes;
  for (int n = 0; n < kParts; ++n) nodes.push_back("Part" + std::to_string(n));
  const auto run = swingClip("Run", 40, nodes), walk = swingClip("Walk", 15, nodes);
  for (int c = 0; c < kCharacters; ++c) {
    std::vector<GameObject*> parts;
    for (int n = 0; n < kParts; ++n)
      parts.push_back(&engine.world.create(nodes[size_t(n)], n ? &parts[size_t(kParent[n])]->transform() : nullptr));
    Animation& a = parts[0]->addComponent<Animation>();
    a.addClip(run);
    a.addClip(walk);
    a.Play("Run");
    a.CrossFade("Walk", 1e6f);  // a fade that lasts the run: both clips count every frame
    a["Run"].setSpeed(1.0f + 0.01f * float(c));
  }
  engine.tick(16667);
  const long before = gAllocations;
  for (auto _ : state) engine.tick(16667);
  state.counters["allocs/frame"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
  state.SetLabel("per frame");
}
BENCHMARK(BM_Animate25CharactersBlendingTwoClips)->Unit(benchmark::kMicrosecond);

}  // namespace
