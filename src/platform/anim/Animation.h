#pragma once
// An animation player on a scene object (a model's root, or one of its parts): clips added
// under names, played, cross-faded and blended by weight onto the transforms below it.
//
// Binding: when a clip is added, each of its curves is bound to the transform its node names.
// The model's root node (of a model with one root), or a node named as this object, is this
// object itself; any other node is the first descendant of its name. So a clip that animates
// the model's root node moves the object it plays on (the bowler's run-up paths, played on the
// instantiated model), while body clips played on the first child (the root node's own object)
// move only the body.
// The values are local position, rotation and scale, as a track's keys are. Curves whose node
// is not found are skipped with a log line. Bindings are made once; renaming or re-parenting
// later does not move them, and a bound object that is destroyed is dropped from the pose.
//
// When things happen:
// - Update (in the Update step, in component order) advances every enabled state by the
//   scaled frame time x its speed, moves fades on, starts a queued clip when the one it waits
//   for completes, applies the pose, stops clips played once that reached their end, then
//   delivers the events passed.
// - Sample() applies the pose of the states as they stand now and delivers the events passed
//   since the last delivery (a forward scrub's events arrive here).
// - Events go to OnAnimationEvent of every active, enabled component on this object, in the
//   order they were added, after the pose they belong to is applied. Each event fires once
//   each time playback or a forward scrub passes its time, never on a scrub backwards. An
//   event raised while events are being delivered waits for the next Update or Sample.
//
// Blending: each property takes the weighted mean of the enabled states that animate it.
// Where their weights sum to less than 1, the rest is the pose the property held when the last
// Play or cross-fade began, so fading a clip in after Stop starts from where the body stood.
// Weights summing to more than 1 are normalised.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Events.h"
#include "platform/anim/AnimationState.h"

namespace crease {

class Transform;

class Animation : public Component {
 public:
  Animation();
  ~Animation() override;

  // Adds a clip under a name (or its own) and binds it. A name already in use with another
  // clip is replaced; the same clip again is a no-op, so "add it if absent" is one call.
  // A null clip is refused with a log line.
  void addClip(std::shared_ptr<const AnimationClip> clip, std::string_view name);
  void addClip(std::shared_ptr<const AnimationClip> clip);
  void removeClip(std::string_view name);
  bool hasClip(std::string_view name) const { return find(name) != nullptr; }
  size_t clipCount() const { return states_.size(); }

  // The default clip, which Play() plays; added under its own name when absent.
  void setClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* clip() const;

  // Plays at once, without blending, and stops every other state. A clip already playing
  // carries on from where it is; a stopped one starts from 0. False (with one log line per
  // name) for a name that was never added.
  bool Play();
  bool Play(std::string_view name);
  // Fades the clip in to weight 1 and every other playing clip out to 0 over `fadeLength`
  // seconds of game time; those that reach 0 stop. A fade of 0 or less is a Play.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  // Waits until the clip playing now completes (a clip played once or clamped reaches its
  // end, a loop ends its current pass), then cross-fades to this one, in the order queued.
  // With nothing playing it starts at once. Play, CrossFade and Stop drop the queue.
  void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
  // Stops and rewinds every state (or one). The pose stays where it is.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Null for a name never added.
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  // The named state; for an unknown name (one log line per name) a spare state that nothing
  // plays, so a caller's writes go nowhere.
  AnimationState& operator[](std::string_view name);

  // Applies the pose now and delivers the events passed so far.
  void Sample();

  // Whether a clip added here moves `t` (a recorder of poses keeps only those).
  bool animates(const Transform& t) const;

  void Update() override;

 private:
  friend class AnimationState;
  struct Node {
    Transform* transform;
    uint64_t objectId;  // checked each frame: ids are never reused, so a gone node is seen
  };
  struct Channel {
    uint32_t node;
    Track::Path path;
    vec4 rest;    // the pose held when the last Play or cross-fade began
    vec4 sum;     // blend accumulators, per pose
    float weight;
  };
  struct Pending {
    AnimationState* state;  // null once its clip is removed
    uint32_t event;
  };
  struct Queued {
    AnimationState* state;
    float fade;
  };

  AnimationState* find(std::string_view name) const;
  AnimationState* findOrComplain(std::string_view name);
  void bind(AnimationState& s);
  void dropNodesGone();
  void captureRest();
  void stopState(AnimationState& s);
  void startFade(AnimationState& target, float fadeLength);
  // Moves a state's time, queueing the events passed; true when it completed this move.
  bool advance(AnimationState& s, float dt, float& overshootSeconds);
  void passEvents(AnimationState& s, float to);
  void applyPose();
  void deliverEvents();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Node> nodes_;
  std::vector<Channel> channels_;
  std::vector<Pending> pending_;
  std::vector<Queued> queue_;
  std::vector<AnimationState*> toStop_;
  std::vector<std::string> complained_;
  std::unique_ptr<AnimationState> spare_;
  AnimationState* default_ = nullptr;
  AnimationState* current_ = nullptr;  // what a queued clip waits for
  AnimationEvent event_;               // reused so delivery does not allocate
  bool delivering_ = false;
  uint64_t seenDestroyRounds_ = ~uint64_t(0);  // the world's destroy round the nodes were last checked at
};

}  // namespace crease
