#pragma once
// The playback of one clip in an Animation: where it is, how fast it runs and how much it
// counts in the blend. Made by Animation::addClip and owned by that component; a pointer to
// one stays valid until the clip is removed or replaced, or the component goes.
//
// Time is in clip seconds. A looping clip's time keeps growing (its normalised time passes 1
// as it repeats); a clip that plays once is rewound to 0 when it stops.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace crease {

class Animation;

class AnimationState {
 public:
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length(); }

  float time() const { return time_; }
  // A move forward passes the events on the way (they are delivered at the next Sample or
  // Update of the component); a move back passes none. Non-finite values are refused.
  void setTime(float seconds);
  // time / length; 0 for a clip of no length.
  float normalizedTime() const;
  void setNormalizedTime(float t);

  // Clip seconds per second of game time. 0 holds the pose where it is, so a caller can
  // drive the clip by writing its time.
  float speed() const { return speed_; }
  void setSpeed(float speed);
  // Lengths of the clip per second (speed / length).
  float normalizedSpeed() const;
  void setNormalizedSpeed(float speed);

  // Share of the pose; writing it ends a fade in progress on this state.
  float weight() const { return weight_; }
  void setWeight(float weight);

  // Only enabled states advance and count in the pose. Disabling keeps the time (a pause);
  // enabling keeps the weight, so a stopped state enabled by hand needs a weight too.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  WrapMode wrapMode() const { return wrap_; }
  void setWrapMode(WrapMode mode) { wrap_ = mode; }

 private:
  friend class Animation;
  AnimationState(Animation& owner, std::shared_ptr<const AnimationClip> clip, std::string name);
  // The clip time the pose is read at: held inside the clip, or wrapped for a loop.
  float sampleTime() const;

  Animation& owner_;
  std::shared_ptr<const AnimationClip> clip_;
  std::string name_;
  float time_ = 0;
  float speed_ = 1;
  float weight_ = 0;
  bool enabled_ = false;
  WrapMode wrap_;
  // Events at or before this time have been passed; below 0 means none yet (so an event at
  // 0 fires when playback starts).
  float eventCursor_ = -1;
  // A fade moves the weight towards its target at a fixed rate (weight per second).
  bool fading_ = false;
  float fadeTarget_ = 0;
  float fadeRate_ = 0;
  // A clip played once that reached its end while fading out holds its last pose until faded.
  bool heldAtEnd_ = false;
  std::vector<uint32_t> hints_;    // per curve: the key span found by the last read
  std::vector<int32_t> channels_;  // per curve: the component's channel, -1 when unbound
};

}  // namespace crease
