#pragma once
// A small character on the headless engine (Bowler > Body > Arm) with an animation player on
// its root, a recorder of the events it receives, and clips made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"

namespace crease::test {

inline const std::vector<std::string> kNodes = {"Bowler", "Body", "Arm"};
enum Node { kRoot = 0, kBody = 1, kArm = 2 };

// 64 frames a second: every frame and clip time below is exact in float.
constexpr int64_t kFrameUs = 15625;
constexpr float kFrame = 1.0f / 64;

inline Track move(int node, std::vector<float> times, std::vector<vec3> values) {
  Track t;
  t.path = Track::Path::Translation;
  t.node = node;
  t.times = std::move(times);
  for (vec3 v : values) t.values.emplace_back(v, 0);
  return t;
}

inline Track turn(int node, std::vector<float> times, std::vector<quat> values) {
  Track t;
  t.path = Track::Path::Rotation;
  t.node = node;
  t.times = std::move(times);
  for (quat q : values) t.values.emplace_back(q.x, q.y, q.z, q.w);
  return t;
}

inline std::shared_ptr<const AnimationClip> makeClip(std::string name, WrapMode wrap, std::vector<Track> tracks,
                                                     std::vector<ClipEventData> events = {}, float length = 0) {
  ClipData d;
  d.name = std::move(name);
  d.wrap = wrap;
  d.tracks = std::move(tracks);
  d.events = std::move(events);
  d.length = length;
  return AnimationClip::fromData(d, kNodes, kRoot);
}

// The arm at a fixed x for a second.
inline std::shared_ptr<const AnimationClip> holdArm(std::string name, float x, WrapMode wrap = WrapMode::Loop) {
  return makeClip(std::move(name), wrap, {move(kArm, {0, 1}, {{x, 0, 0}, {x, 0, 0}})});
}

// The arm's x runs 0 to 10 over a second, so the pose shows the clip time.
inline std::shared_ptr<const AnimationClip> rampArm(std::string name, WrapMode wrap = WrapMode::Once,
                                                    std::vector<ClipEventData> events = {}) {
  return makeClip(std::move(name), wrap, {move(kArm, {0, 1}, {{0, 0, 0}, {10, 0, 0}})}, std::move(events));
}

struct Recorder : Component {
  std::vector<std::string> seen;  // "name:int"
  void OnAnimationEvent(const AnimationEvent& e) override {
    seen.push_back(e.name + ":" + std::to_string(e.intParameter));
  }
  std::string take() {
    std::string out;
    for (const std::string& s : seen) out += (out.empty() ? "" : " ") + s;
    seen.clear();
    return out;
  }
};

class AnimFixture : public ::testing::Test {
 public:  // the case tables' steps drive it from outside
  AnimFixture() { log::setQuiet(true); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrameUs);
  }
  float armX() const { return arm.transform().localPosition().x; }

  Engine engine;
  GameObject& root = engine.world.create("Bowler");
  GameObject& body = engine.world.create("Body", &root.transform());
  GameObject& arm = engine.world.create("Arm", &body.transform());
  Animation& anim = root.addComponent<Animation>();
  Recorder& events = root.addComponent<Recorder>();
};

}  // namespace crease::test
