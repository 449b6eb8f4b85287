#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace crease {
namespace {

const char* pathName(Track::Path p) {
  switch (p) {
    case Track::Path::Translation: return "translation";
    case Track::Path::Rotation: return "rotation";
    case Track::Path::Scale: return "scale";
  }
  return "?";
}

bool finite(vec4 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

// Below this angle between keys (radians) slerp and a normalised lerp agree to float precision,
// and the sine would divide by next to nothing.
constexpr float kSlerpMinAngle = 1e-3f;

// Why a track can not be played, or null when it can.
const char* trackFault(const Track& t, size_t nodeCount) {
  if (t.node < 0 || size_t(t.node) >= nodeCount) return "its node is not in the model";
  if (t.times.empty()) return "it has no keys";
  if (t.times.size() != t.values.size()) return "its key and value counts differ";
  for (size_t i = 0; i < t.times.size(); ++i) {
    if (!std::isfinite(t.times[i]) || !finite(t.values[i])) return "a key is not a finite number";
    if (i && t.times[i] < t.times[i - 1]) return "its key times go backwards";
  }
  if (t.path == Track::Path::Rotation)
    for (const vec4& v : t.values)
      if (glm::dot(v, v) < 1e-12f) return "a rotation key is zero";
  return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::fromModel(const ModelAsset& model, const ClipData& clip) {
  std::vector<std::string> names;
  names.reserve(model.nodes.size());
  for (const NodeData& n : model.nodes) names.push_back(n.name);
  // Only a model with one root has a node that stands for the whole model; the roots of a
  // model of many (a ground's stands, screens and cameras) are each their own object.
  std::vector<bool> roots(model.nodes.size(), false);
  if (model.roots.size() == 1 && model.roots[0] >= 0 && size_t(model.roots[0]) < roots.size())
    roots[size_t(model.roots[0])] = true;
  return build(clip, names, roots, model.name);
}

std::shared_ptr<const AnimationClip> AnimationClip::fromModel(const ModelAsset& model, std::string_view clipName) {
  const ClipData* clip = model.findClip(clipName);
  if (!clip) {
    log::warn("model '%s' has no clip '%.*s'", model.name.c_str(), int(clipName.size()), clipName.data());
    return nullptr;
  }
  return fromModel(model, *clip);
}

std::shared_ptr<const AnimationClip> AnimationClip::fromData(const ClipData& clip,
                                                             const std::vector<std::string>& nodeNames, int rootNode) {
  std::vector<bool> roots(nodeNames.size(), false);
  if (rootNode >= 0 && size_t(rootNode) < roots.size()) roots[size_t(rootNode)] = true;
  return build(clip, nodeNames, roots, "code");
}

std::shared_ptr<const AnimationClip> AnimationClip::build(const ClipData& clip,
                                                          const std::vector<std::string>& nodeNames,
                                                          const std::vector<bool>& rootNodes, std::string_view source) {
  auto out = std::make_shared<AnimationClip>();
  out->name_ = clip.name;
  out->wrap_ = clip.wrap;
  float lastKey = 0;
  for (const Track& t : clip.tracks) {
    if (const char* fault = trackFault(t, nodeNames.size())) {
      const size_t index = size_t(&t - clip.tracks.data());
      if (log::firstTime("clip-track/" + std::string(source) + "/" + clip.name + "/" + std::to_string(index)))
        log::warn("clip '%s' of '%.*s': a %s track is left out because %s", clip.name.c_str(),
                  int(source.size()), source.data(), pathName(t.path), fault);
      continue;
    }
    const std::string& node = nodeNames[size_t(t.node)];
    const bool twice = std::any_of(out->curves_.begin(), out->curves_.end(),
                                   [&](const Curve& c) { return c.node == node && c.path == t.path; });
    if (twice) {
      // Two curves for one property would count that property twice in a blend.
      log::warn("clip '%s' of '%.*s': a second %s track of node '%s' is left out", clip.name.c_str(),
                int(source.size()), source.data(), pathName(t.path), node.c_str());
      continue;
    }
    Curve c;
    c.path = t.path;
    c.node = node;
    c.modelRoot = rootNodes[size_t(t.node)];
    c.times = t.times;
    c.values = t.values;
    // Store rotations unit length and each on the same side as the key before it, so slerp
    // between keys and the blend of clips never take the long way round.
    if (c.path == Track::Path::Rotation) {
      for (size_t i = 0; i < c.values.size(); ++i) {
        c.values[i] = glm::normalize(c.values[i]);
        if (i && glm::dot(c.values[i], c.values[i - 1]) < 0) c.values[i] = -c.values[i];
      }
      for (size_t i = 0; i + 1 < c.values.size(); ++i) {
        const float angle = std::acos(std::clamp(glm::dot(c.values[i], c.values[i + 1]), -1.0f, 1.0f));
        c.spans.emplace_back(angle, angle > kSlerpMinAngle ? 1.0f / std::sin(angle) : 0.0f);
      }
    }
    lastKey = std::max(lastKey, c.times.back());
    out->curves_.push_back(std::move(c));
  }

  float length = std::isfinite(clip.length) ? std::max(clip.length, 0.0f) : 0.0f;
  if (length < lastKey) length = lastKey;
  out->length_ = length;

  // A model's clips are made again for every copy of it (the stumps, every delivery): a bad
  // event is told once per model, clip and event.
  const auto firstWord = [&](const ClipEventData& e) {
    return log::firstTime("clip-event/" + std::string(source) + "/" + clip.name + "/" + e.name);
  };
  for (const ClipEventData& e : clip.events) {
    if (!std::isfinite(e.time)) {
      if (firstWord(e))
        log::warn("clip '%s': event '%s' has no usable time and is left out", clip.name.c_str(), e.name.c_str());
      continue;
    }
    ClipEventData ev = e;
    if (ev.time < 0 || ev.time > length) {
      if (firstWord(e))
        log::warn("clip '%s': event '%s' at %g s is moved inside the clip (0 to %g s)", clip.name.c_str(),
                  e.name.c_str(), double(e.time), double(length));
      ev.time = std::clamp(ev.time, 0.0f, length);
    }
    out->events_.push_back(std::move(ev));
  }
  std::stable_sort(out->events_.begin(), out->events_.end(),
                   [](const ClipEventData& a, const ClipEventData& b) { return a.time < b.time; });
  return out;
}

vec4 AnimationClip::sample(size_t curve, float time, uint32_t& hint) const {
  const Curve& c = curves_[curve];
  const size_t n = c.times.size();
  if (n == 1 || !(time > c.times.front())) {
    hint = 0;
    return c.values.front();
  }
  if (time >= c.times.back()) {
    hint = uint32_t(n - 1);
    return c.values.back();
  }
  // The key span [i, i + 1) holding the time: the last one, the next one, or a search.
  size_t i = hint < n - 1 ? hint : 0;
  if (!(c.times[i] <= time && time < c.times[i + 1])) {
    if (i + 2 < n && c.times[i + 1] <= time && time < c.times[i + 2]) ++i;
    else i = size_t(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin()) - 1;
  }
  hint = uint32_t(i);
  const float u = (time - c.times[i]) / (c.times[i + 1] - c.times[i]);
  if (c.path != Track::Path::Rotation) return glm::mix(c.values[i], c.values[i + 1], u);
  const vec2 span = c.spans[i];
  if (span.x <= kSlerpMinAngle) return glm::normalize(glm::mix(c.values[i], c.values[i + 1], u));
  return (std::sin((1 - u) * span.x) * c.values[i] + std::sin(u * span.x) * c.values[i + 1]) * span.y;
}

}  // namespace crease
