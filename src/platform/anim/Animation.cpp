/*
 * Plays animation clips on an object's hierarchy. Every clip has a state with its own time, weight
 * and fade, while all states write through one shared table of channels, a channel being one
 * property of one node. A frame advances the enabled states, moves their fades, starts a queued
 * clip if its turn has come, blends the samples into the transforms and only then hands passed
 * events to the object's components. Events wait in a list until that last step, so handlers see
 * the finished pose and may start, stop or remove clips.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace crease {
namespace {

// A loop whose passes are tiny next to the frame would queue the same events many times over;
// past this many passes in one step the earlier ones are skipped.
constexpr long kMaxLoopPassesPerStep = 8;

// Gives the spare state a clip to hold, because the state constructor reads the wrap mode from its
// clip and so can not take null.
const std::shared_ptr<const AnimationClip>& emptyClip() {
  static const std::shared_ptr<const AnimationClip> clip = AnimationClip::fromData(ClipData{}, {});
  return clip;
}

// Packs each property into a vec4, so blending uses the same arithmetic for all three. A rotation
// is stored as x, y, z, w, while the quat constructor in writeLocal takes w first.
vec4 readLocal(const Transform& t, Track::Path path) {
  switch (path) {
    case Track::Path::Translation: return vec4(t.localPosition(), 0);
    case Track::Path::Rotation: {
      const quat q = t.localRotation();
      return vec4(q.x, q.y, q.z, q.w);
    }
    case Track::Path::Scale: return vec4(t.localScale(), 0);
  }
  return vec4(0);
}

void writeLocal(Transform& t, Track::Path path, vec4 v) {
  switch (path) {
    case Track::Path::Translation: t.setLocalPosition(vec3(v)); break;
    case Track::Path::Rotation:
      // Weighted rotations can cancel out to nearly zero, which names no direction, so the node
      // keeps the rotation it has. The limit is on the squared length: 1e-12 means a length of
      // 1e-6.
      if (glm::dot(v, v) > 1e-12f) t.setLocalRotation(quat(v.w, v.x, v.y, v.z));
      break;
    case Track::Path::Scale: t.setLocalScale(vec3(v)); break;
  }
}

// True for NaN and infinities, on which the setters return before changing anything. A NaN let
// into a time or weight would stay there through every later addition.
bool refuse(float value, const char* what) {
  if (std::isfinite(value)) return false;
  if (log::firstTime(what)) log::warn("animation %s %f refused", what, double(value));
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// AnimationState

AnimationState::AnimationState(Animation& owner, std::shared_ptr<const AnimationClip> clip, std::string name)
    : owner_(owner), clip_(std::move(clip)), name_(std::move(name)), wrap_(clip_->wrapMode()) {}

// On an enabled state a jump forward queues the events it skips over; on a disabled one only the
// cursor moves, so nothing is raised. The cursor value -1 lies before zero, which lets an event at
// time 0 still count as ahead.
void AnimationState::setTime(float seconds) {
  if (refuse(seconds, "time")) return;
  if (enabled_) owner_.passEvents(*this, seconds);
  else eventCursor_ = seconds <= 0 ? -1 : seconds;
  // Going back before the end releases a state held on its last frame, so Update advances it
  // again.
  if (seconds < length()) heldAtEnd_ = false;
  time_ = seconds;
}

// Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5.
float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0 ? time_ / len : 0.0f;
}

void AnimationState::setNormalizedTime(float t) {
  if (refuse(t, "normalized time")) return;
  setTime(t * length());
}

void AnimationState::setSpeed(float speed) {
  if (refuse(speed, "speed")) return;
  speed_ = speed;
}

float AnimationState::normalizedSpeed() const {
  const float len = length();
  return len > 0 ? speed_ / len : 0.0f;
}

// The inverse of normalizedSpeed: 0.5 on a 4 second clip sets a speed of 2. A clip without length
// ends up with speed 0.
void AnimationState::setNormalizedSpeed(float speed) {
  if (refuse(speed, "normalized speed")) return;
  speed_ = speed * length();
}

void AnimationState::setWeight(float weight) {
  if (refuse(weight, "weight")) return;
  weight_ = std::max(weight, 0.0f);
  // A running fade would move the weight away again in the next Update. There is no upper limit
  // here, since applyPose divides by the total once it exceeds 1.
  fading_ = false;
}

// Time and weight are kept, unlike in stopState, so switching on again resumes where the state
// was. An enabled state of weight 0 still advances and passes events, but adds nothing to the
// pose.
void AnimationState::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!on) fading_ = false;
}

float AnimationState::sampleTime() const {
  const float len = length();
  if (len <= 0) return 0;
  if (wrap_ == WrapMode::Loop) {
    // The stored time keeps growing over the passes and is wrapped only here. fmod keeps the sign,
    // so -0.5 in a 2 second clip becomes 1.5.
    float t = std::fmod(time_, len);
    if (t < 0) t += len;
    return t;
  }
  return std::clamp(time_, 0.0f, len);
}

// ---------------------------------------------------------------------------------------------
// Animation: clips and bindings

Animation::Animation() : spare_(new AnimationState(*this, emptyClip(), std::string())) {
  pending_.reserve(16);
  queue_.reserve(4);
  toStop_.reserve(4);
}

Animation::~Animation() = default;

AnimationState* Animation::find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::findOrComplain(std::string_view name) {
  if (AnimationState* s = find(name)) return s;
  // Warns once per name on this object, so a call repeated every frame does not fill the log.
  if (std::find(complained_.begin(), complained_.end(), name) == complained_.end()) {
    complained_.emplace_back(name);
    log::warn("'%s' has no animation clip '%.*s'", gameObject().name().c_str(), int(name.size()), name.data());
  }
  return nullptr;
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    log::warn("a missing animation clip can not be added to '%s'", gameObject().name().c_str());
    return;
  }
  // Copied before the call, because the clip is moved into it and the order in which arguments are
  // evaluated is not fixed.
  const std::string name = clip->name();
  addClip(std::move(clip), name);
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string_view name) {
  if (!clip) {
    log::warn("a missing animation clip can not be added to '%s' as '%.*s'", gameObject().name().c_str(),
              int(name.size()), name.data());
    return;
  }
  if (AnimationState* old = find(name)) {
    // The same clip under the same name keeps its state, with its time and weight. A different
    // clip replaces the state, and pointers to the old one become invalid.
    if (old->clip_ == clip) return;
    removeClip(name);
  }
  auto s = std::unique_ptr<AnimationState>(new AnimationState(*this, std::move(clip), std::string(name)));
  bind(*s);
  states_.push_back(std::move(s));
}

// Resolves each curve to a channel once, so applyPose needs no name lookups. Two clips that both
// rotate the same arm node share one node entry and one channel, which is where their weights
// meet. A curve whose node is not found keeps channel -1 and is skipped.
void Animation::bind(AnimationState& s) {
  // The event handed to handlers has room for this clip's names, so delivering one allocates nothing.
  event_.clip.reserve(s.name_.size());
  for (const ClipEventData& e : s.clip_->events()) event_.name.reserve(e.name.size());
  const auto& curves = s.clip_->curves();
  s.hints_.assign(curves.size(), 0);
  s.channels_.assign(curves.size(), -1);
  GameObject& self = gameObject();
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimationClip::Curve& c = curves[i];
    Transform* t = nullptr;
    if (c.node == self.name() || c.modelRoot) t = &transform();
    else t = transform().findDeep(c.node);
    if (!t) {
      if (log::firstTime("anim-unbound/" + self.name() + "/" + s.name_ + "/" + c.node))
        log::warn("clip '%s' on '%s': no node '%s' below it, so its curve is skipped", s.name_.c_str(),
                  self.name().c_str(), c.node.c_str());
      continue;
    }
    uint32_t node = 0;
    while (node < nodes_.size() && nodes_[node].transform != t) ++node;
    // The object id is kept beside the pointer so dropNodesGone can check for destruction without
    // touching the transform.
    if (node == nodes_.size()) nodes_.push_back({t, t->gameObject().id()});
    size_t ch = 0;
    while (ch < channels_.size() && !(channels_[ch].node == node && channels_[ch].path == c.path)) ++ch;
    if (ch == channels_.size()) channels_.push_back({node, c.path, readLocal(*t, c.path), vec4(0), 0});
    s.channels_[i] = int32_t(ch);
  }
}

void Animation::removeClip(std::string_view name) {
  AnimationState* s = find(name);
  if (!s) return;
  // Waiting events are blanked, not erased: deliverEvents may be walking this list by index and
  // erases a fixed count afterwards.
  for (Pending& p : pending_)
    if (p.state == s) p.state = nullptr;
  std::erase_if(queue_, [s](const Queued& q) { return q.state == s; });
  std::erase(toStop_, s);
  if (default_ == s) default_ = nullptr;
  if (current_ == s) current_ = nullptr;
  // Last, since this frees the state the lines above compare against. Nodes and channels stay,
  // because other states refer to them by index.
  std::erase_if(states_, [s](const std::unique_ptr<AnimationState>& p) { return p.get() == s; });
}

// Only chooses what Play() without a name starts; nothing begins to play here. Null clears the
// choice but leaves the clip added.
void Animation::setClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    default_ = nullptr;
    return;
  }
  AnimationState* s = find(clip->name());
  if (!s || s->clip_ != clip) {
    const std::string name = clip->name();
    addClip(std::move(clip), name);
    s = find(name);
  }
  default_ = s;
}

const AnimationClip* Animation::clip() const { return default_ ? default_->clip_.get() : nullptr; }

AnimationState* Animation::state(std::string_view name) { return find(name); }
const AnimationState* Animation::state(std::string_view name) const { return find(name); }

AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = findOrComplain(name)) return *s;
  // One spare serves every unknown name and is reset on each lookup. It is not in states_, so what
  // a caller sets on it never reaches the pose.
  AnimationState& spare = *spare_;
  spare.time_ = 0;
  spare.speed_ = 1;
  spare.weight_ = 0;
  spare.enabled_ = false;
  spare.fading_ = false;
  spare.heldAtEnd_ = false;
  spare.eventCursor_ = -1;
  return spare;
}

// ---------------------------------------------------------------------------------------------
// Playback control

void Animation::stopState(AnimationState& s) {
  // Only the bookkeeping is reset; the transforms keep the pose last written. With the cursor at
  // -1 an event at time 0 is raised again on the next play.
  s.enabled_ = false;
  s.time_ = 0;
  s.weight_ = 0;
  s.fading_ = false;
  s.heldAtEnd_ = false;
  s.eventCursor_ = -1;
}

// The rest pose fills whatever share the clips leave below a total weight of 1. Taking it just
// before a fade starts makes the blend begin from the pose the object has at that moment.
void Animation::captureRest() {
  for (Channel& ch : channels_)
    if (Transform* t = nodes_[ch.node].transform) ch.rest = readLocal(*t, ch.path);
}

bool Animation::Play() {
  if (!default_) {
    if (log::firstTime("anim-nodefault/" + gameObject().name()))
      log::warn("'%s' has no default animation clip to play", gameObject().name().c_str());
    return false;
  }
  return Play(default_->name_);
}

bool Animation::Play(std::string_view name) {
  AnimationState* s = findOrComplain(name);
  if (!s) return false;
  queue_.clear();
  captureRest();
  // A length of 0 is a cut. A clip that is already playing carries on from its current time
  // instead of restarting, unless it was being held at its end.
  startFade(*s, 0);
  return true;
}

void Animation::startFade(AnimationState& target, float fadeLength) {
  // A clip that already ended and only waits to fade out starts again from its beginning.
  if (target.heldAtEnd_) stopState(target);
  // Written as a negation so that NaN also counts as a cut, like zero, negative and infinite
  // lengths.
  const bool cut = !(fadeLength > 0) || !std::isfinite(fadeLength);
  // Weight per second: a fade of 0.25 seconds gives 4, so a frame of 0.05 seconds moves the weight
  // by 0.2. A state that starts at weight 0.5 is therefore done in half the fade length.
  const float rate = cut ? 0.0f : 1.0f / fadeLength;
  for (auto& p : states_) {
    AnimationState& s = *p;
    if (&s == &target || !s.enabled_) continue;
    if (cut || s.weight_ <= 0) {
      stopState(s);
    } else {
      s.fading_ = true;
      s.fadeTarget_ = 0;
      s.fadeRate_ = rate;
    }
  }
  if (!target.enabled_) {
    target.enabled_ = true;
    target.weight_ = 0;
  }
  if (cut) {
    target.weight_ = 1;
    target.fading_ = false;
  } else {
    target.fading_ = target.weight_ != 1;
    target.fadeTarget_ = 1;
    target.fadeRate_ = rate;
  }
  current_ = &target;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* s = findOrComplain(name);
  if (!s) return;
  queue_.clear();
  captureRest();
  startFade(*s, fadeLength);
}

// Starts at once when nothing plays. Otherwise it waits for the current clip to complete, which
// for a loop means the end of its present pass.
void Animation::CrossFadeQueued(std::string_view name, float fadeLength) {
  AnimationState* s = findOrComplain(name);
  if (!s) return;
  if (!IsPlaying()) {
    captureRest();
    startFade(*s, fadeLength);
    return;
  }
  queue_.push_back({s, fadeLength});
}

// Events already passed stay in the pending list and are still delivered by the next Update or
// Sample.
void Animation::Stop() {
  queue_.clear();
  for (auto& s : states_) stopState(*s);
}

void Animation::Stop(std::string_view name) {
  AnimationState* s = find(name);
  if (!s) return;
  std::erase_if(queue_, [s](const Queued& q) { return q.state == s; });
  stopState(*s);
}

bool Animation::animates(const Transform& t) const {
  for (const Node& n : nodes_)
    if (n.transform == &t) return true;
  return false;
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = find(name);
  return s && s->enabled_;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Animation::passEvents(AnimationState& s, float to) {
  // Covers the times after the cursor up to and including the new time, so consecutive steps
  // neither repeat nor miss an event. In a 2 second loop with an event at 0.5, going from 1.8 to
  // 4.6 tries passes 0 to 2 and queues it at 2.5 and 4.5.
  const float from = s.eventCursor_;
  if (!(to > from)) {
    if (to < from) s.eventCursor_ = to <= 0 ? -1.0f : to;  // back: nothing passed
    return;
  }
  s.eventCursor_ = to;
  const auto& events = s.clip_->events();
  if (events.empty()) return;
  auto passRange = [&](float offset) {
    for (uint32_t j = 0; j < events.size(); ++j) {
      const float t = events[j].time + offset;
      if (t > from && t <= to) pending_.push_back({&s, j});
    }
  };
  const float len = s.length();
  if (s.wrap_ != WrapMode::Loop || len <= 0) {
    passRange(0);
    return;
  }
  long first = from < 0 ? 0 : long(std::floor(from / len));
  const long last = long(std::floor(to / len));
  if (last - first >= kMaxLoopPassesPerStep) {
    if (log::firstTime("anim-loop-passes/" + s.name_))
      log::warn("clip '%s' loops many times in one step; only its last passes raise events", s.name_.c_str());
    // With passes 0 to 20 in one step this starts at 13, leaving exactly eight.
    first = last - kMaxLoopPassesPerStep + 1;
  }
  for (long k = first; k <= last; ++k) passRange(float(k) * len);
}

// Returns whether the clip completed in this step, and how much frame time was left after that. At
// speed 2, a 3 second clip that reaches 3.4 is 0.4 clip seconds over, which is 0.2 seconds of
// frame time. Played backwards, Once completes at 0, while Clamp and Loop do not complete.
bool Animation::advance(AnimationState& s, float dt, float& overshootSeconds) {
  overshootSeconds = 0;
  const float before = s.time_;
  s.time_ += dt * s.speed_;
  passEvents(s, s.time_);
  const float len = s.length();
  const float rate = std::abs(s.speed_);
  auto over = [&](float clipSeconds) {
    return rate > 0 ? std::clamp(clipSeconds / rate, 0.0f, dt) : 0.0f;
  };
  switch (s.wrap_) {
    case WrapMode::Once:
      if (s.speed_ < 0) {
        if (s.time_ > 0) return false;
        overshootSeconds = over(-s.time_);
        return true;
      }
      if (s.time_ < len) return false;
      overshootSeconds = over(s.time_ - len);
      return true;
    case WrapMode::Clamp:
      if (s.speed_ < 0 || s.time_ < len) return false;
      overshootSeconds = over(s.time_ - len);
      return true;
    case WrapMode::Loop: {
      if (len <= 0 || s.speed_ <= 0) return false;
      // A loop completes each time it enters a new pass: from 1.9 to 2.1 in a 2 second clip the
      // pass number goes from 0 to 1.
      const float pass = std::floor(s.time_ / len);
      if (pass <= std::floor(before / len)) return false;
      overshootSeconds = over(s.time_ - pass * len);
      return true;
    }
  }
  return false;
}

void Animation::dropNodesGone() {
  World& w = world();
  // The ids are looked up only after something in the world was destroyed. A lost node is set to
  // null and keeps its slot, as channels refer to nodes by index.
  if (w.destroyRounds() == seenDestroyRounds_) return;
  seenDestroyRounds_ = w.destroyRounds();
  for (Node& n : nodes_)
    if (n.transform && !w.object(n.objectId)) {
      n.transform = nullptr;
      log::warn("'%s': an animated part was destroyed; the clips leave it out", gameObject().name().c_str());
    }
}

void Animation::applyPose() {
  const bool any = std::any_of(states_.begin(), states_.end(),
                               [](const auto& s) { return s->enabled_ && s->weight_ > 0; });
  // Without a weighted state the transforms are left alone, so other code can move them.
  if (!any) return;
  for (Channel& ch : channels_) {
    ch.sum = vec4(0);
    ch.weight = 0;
  }
  for (auto& p : states_) {
    AnimationState& s = *p;
    if (!s.enabled_ || s.weight_ <= 0) continue;
    const float t = s.sampleTime();
    const float w = s.weight_;
    const AnimationClip& clip = *s.clip_;
    for (size_t i = 0; i < s.channels_.size(); ++i) {
      const int32_t c = s.channels_[i];
      if (c < 0) continue;
      Channel& ch = channels_[size_t(c)];
      vec4 v = clip.sample(i, t, s.hints_[i]);
      // q and -q are one rotation: add each on the side of what is summed already.
      if (ch.path == Track::Path::Rotation && glm::dot(ch.sum, v) < 0) v = -v;
      ch.sum += v * w;
      ch.weight += w;
    }
  }
  for (const Channel& ch : channels_) {
    // A channel that no contributing clip animates is not written and keeps its present value.
    if (ch.weight <= 0) continue;
    Transform* t = nodes_[ch.node].transform;
    if (!t) continue;
    vec4 v;
    // Weights 0.5 and 0.25 leave 0.25 for the rest pose; weights 1 and 1 are averaged by dividing
    // by 2.
    if (ch.weight < 1) {
      vec4 rest = ch.rest;
      if (ch.path == Track::Path::Rotation && glm::dot(ch.sum, rest) < 0) rest = -rest;
      v = ch.sum + rest * (1 - ch.weight);
    } else {
      v = ch.sum / ch.weight;
    }
    writeLocal(*t, ch.path, v);
  }
}

void Animation::deliverEvents() {
  // A handler may call Sample, which ends up here again. The nested call returns, and events it
  // queued lie beyond the count taken below, so they wait for the next delivery.
  if (delivering_ || pending_.empty()) return;
  delivering_ = true;
  GameObject& self = gameObject();
  const size_t n = pending_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, since a handler can queue more events and make the vector reallocate.
    const Pending p = pending_[i];
    if (!p.state) continue;
    const ClipEventData& e = p.state->clip_->events()[p.event];
    event_.clip = p.state->name_;
    event_.name = e.name;
    event_.intParameter = e.intParameter;
    event_.time = e.time;
    // By index and to the count at the start: a handler may add components. One that removes
    // this clip does not keep the event from the rest: they get the copy in event_.
    const size_t count = self.components().size();
    for (size_t j = 0; j < count; ++j) {
      Component* c = self.components()[j].get();
      if (!c->destroyPending() && c->isActiveAndEnabled()) c->OnAnimationEvent(event_);
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + long(n));
  delivering_ = false;
}

// Poses the object at the present times without advancing them, first queueing events up to those
// times that have not been passed yet.
void Animation::Sample() {
  for (auto& s : states_)
    if (s->enabled_) passEvents(*s, s->time_);
  applyPose();
  deliverEvents();
}

void Animation::Update() {
  // Stopped, nothing queued, no events waiting: nothing moves, so no work.
  const bool anyEnabled = std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
  if (!anyEnabled && queue_.empty() && pending_.empty()) return;
  dropNodesGone();
  const float dt = Engine::get().time.deltaTime();

  bool currentDone = false;
  float currentOver = 0;
  for (auto& p : states_) {
    AnimationState& s = *p;
    if (!s.enabled_) continue;
    if (s.heldAtEnd_) {
      // Held only while it fades out; a caller that took over its weight ends it.
      if (!(s.fading_ && s.fadeTarget_ == 0)) toStop_.push_back(&s);
      continue;
    }
    float over = 0;
    if (!advance(s, dt, over)) continue;
    if (&s == current_) {
      currentDone = true;
      currentOver = over;
    }
    // A finished Once clip still has to show its last frame, so it is stopped only after the pose.
    // If it is fading out or a queued clip is about to take over, it is held there instead, giving
    // the fade something to blend from.
    if (s.wrap_ == WrapMode::Once) {
      const bool fadingOut = s.fading_ && s.fadeTarget_ == 0;
      const bool handsOver = &s == current_ && !queue_.empty();
      if (fadingOut || handsOver) s.heldAtEnd_ = true;
      else toStop_.push_back(&s);
    }
  }

  for (auto& p : states_) {
    AnimationState& s = *p;
    if (!s.enabled_ || !s.fading_) continue;
    // Fades move after the clips have advanced, so the pose below uses this frame's time and
    // weight together.
    s.weight_ = moveTowards(s.weight_, s.fadeTarget_, s.fadeRate_ * dt);
    if (s.weight_ != s.fadeTarget_) continue;
    s.fading_ = false;
    if (s.fadeTarget_ == 0) stopState(s);  // weight 0 counts for nothing: no need to wait for the pose
  }

  // Also true when the current clip was stopped or removed, so the queue can not get stuck behind
  // it. At most one queued clip starts per frame.
  if (!queue_.empty() && (currentDone || !current_ || !current_->enabled_)) {
    const Queued q = queue_.front();
    queue_.erase(queue_.begin());
    AnimationState& next = *q.state;
    // A queued clip starts from its beginning, carried on by the time since the other completed.
    std::erase(toStop_, &next);
    captureRest();
    if (next.enabled_) stopState(next);  // queued after itself: it plays again, faded in from its end
    startFade(next, q.fade);
    // If the previous clip ended 0.01 seconds before the end of the frame, a clip at speed 2
    // starts at 0.02, and the next line queues its events up to there.
    next.time_ = currentOver * next.speed_;
    passEvents(next, next.time_);
  }

  applyPose();
  for (AnimationState* s : toStop_) stopState(*s);
  toStop_.clear();
  // Last, when no loop over the states is running any more, so a handler can add or remove clips
  // without upsetting this frame.
  deliverEvents();
}

}  // namespace crease
