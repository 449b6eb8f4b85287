#pragma once
// A clip ready to play: a model's animation with its tracks naming their nodes, checked once
// when it is made so playback never meets bad keys. Shared, immutable, cheap to hand around;
// the game keeps its clip lists (one clip per actor state) as these.
//   auto model = engine.resources.load<ModelAsset>("Prefabs/Characters/Bowler");
//   auto runUp = AnimationClip::fromModel(*model, "RUNUP_PACE_LEFT");
//   bowler.getComponent<Animation>()->addClip(runUp, "RUNUP_PACE_LEFT");
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/gltf/ModelAsset.h"

namespace crease {

class AnimationClip {
 public:
  // One animated property of one node, found by the node's name under the animated object.
  struct Curve {
    Track::Path path = Track::Path::Translation;
    std::string node;
    bool modelRoot = false;     // the model's only root node: it moves the object the clip plays on
    std::vector<float> times;   // ascending, at least one key
    std::vector<vec4> values;   // xyz, or a unit quaternion as xyzw
    // Rotations only, per span between keys: the angle it turns through and 1 / its sine, so a
    // slerp costs two sines and no arc cosine.
    std::vector<vec2> spans;
  };

  // The model's clip with its nodes named by the model. Tracks that can not be played (a node
  // out of range, keys out of order, counts that differ, values that are not finite) are left
  // out with one log line each; the rest of the clip plays.
  static std::shared_ptr<const AnimationClip> fromModel(const ModelAsset& model, const ClipData& clip);
  // Null with a log line when the model has no clip of that name.
  static std::shared_ptr<const AnimationClip> fromModel(const ModelAsset& model, std::string_view clipName);
  // A clip made in code: nodeNames[i] names node index i of the tracks; `rootNode` is the node
  // (if any) that stands for the object the clip plays on, as a model's only root does.
  static std::shared_ptr<const AnimationClip> fromData(const ClipData& clip, const std::vector<std::string>& nodeNames,
                                                       int rootNode = -1);

  const std::string& name() const { return name_; }
  // Seconds; never negative, and never before the last key.
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrap_; }
  const std::vector<Curve>& curves() const { return curves_; }
  // Sorted by time, each within [0, length].
  const std::vector<ClipEventData>& events() const { return events_; }

  // The value of a curve at a clip time, held at the first and last keys; translations and
  // scales interpolate linearly, rotations by slerp the short way. `hint` is the key the last
  // read found, so reading forward frame by frame costs no search.
  vec4 sample(size_t curve, float time, uint32_t& hint) const;

 private:
  static std::shared_ptr<const AnimationClip> build(const ClipData& clip, const std::vector<std::string>& nodeNames,
                                                    const std::vector<bool>& rootNodes, std::string_view source);
  std::string name_;
  float length_ = 0;
  WrapMode wrap_ = WrapMode::Once;
  std::vector<Curve> curves_;
  std::vector<ClipEventData> events_;
};

}  // namespace crease
