#pragma once
// The state machine every actor runs (ball, batsmen, bowler, fielders, keeper, umpire, the
// camera director and the in-match controller): an enumeration, one constexpr row per state
// (its handler, how its clip starts, the clip's speed), and one setCurrentStateTo.
//
//   setCurrentStateTo(s): records the change, runs the exit of the state left (if its row names
//     one), swaps the current handler for s's, runs s's entry (if the row names one), then
//     starts s's clip on the actor's animation (the clip carries the state's name) at the row's
//     speed, or at what the row's speed function gives where the speed is known only once the
//     state is entered; a clip the state's name can not give is started by the row's own clip
//     function. It does not run the new handler; the next run() does. A handler may change
//     state: the
//     handler it replaced finishes its pass, the new one runs from the next run().
//   run(): the current handler, if the state has one. The actor calls it from the hook its
//     header names (a physics step for the ball and batsmen, Update for the fielding side,
//     the GUI pass for the in-match controller).
//   signalAfter / signalEvery: continuations owned by the actor's component, so they die with
//     it; naming one cancels the earlier one of that name first (a signal is re-posted, never
//     doubled). The actor declares its signals' names when it is set up (declareSignals), so a
//     signal posted in play allocates nothing; an undeclared name is logged when first posted.
//
// Every change goes to StateLog when a test or a tool has installed a sink, so a delivery can
// be checked state by state and hashed for determinism.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/DumpSection.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"

namespace crease {

// One change of one machine.
struct StateChange {
  std::string_view machine;
  int from = -1;
  int to = -1;
  int64_t gameUs = 0;
  uint64_t frame = 0;
};

// A class-wide record: the sink tests and tools install to see every change, in order.
// Off in play. reset() is part of the engine's class-wide resets.
class StateLog {
 public:
  static void install(std::vector<StateChange>* sink) { sink_ = sink; }
  static void reset() { sink_ = nullptr; }
  static void record(const StateChange& change) {
    if (sink_) sink_->push_back(change);
  }
  // FNV-1a over the machines, states and times: equal for two runs that changed alike.
  static uint64_t hash(std::span<const StateChange> changes);

 private:
  static inline std::vector<StateChange>* sink_ = nullptr;
};

inline uint64_t StateLog::hash(std::span<const StateChange> changes) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  for (const StateChange& c : changes) {
    for (char ch : c.machine) mix(uint8_t(ch));
    mix(uint64_t(c.from));
    mix(uint64_t(c.to));
    mix(uint64_t(c.gameUs));
  }
  return h;
}

// How a state's clip starts when the state is entered.
enum class ClipStart : uint8_t {
  None,       // the state has no clip: whatever plays goes on
  Play,       // at once, from the start
  CrossFade,  // faded in over the row's fade
  Queued,     // after the clip playing now completes
  Restart,    // stopped, then faded in again from the start over the row's fade
  Alone,      // every clip on the animation stopped (the queue too), then faded in from the
              // start over the row's fade
  Own,        // by the row's `ownClip`: a clip the state's name does not give (one chosen by
              // the actor's kind, or one with another queued behind it)
};

// For rows whose clip restarts at the speed the entry set (the fielders, the keeper): the clip
// restarted at a speed and faded in, and how far the current state's clip has played. A state
// whose clip is missing plays nothing and counts its own time against `fallbackSeconds`, so the
// actor moves on rather than wait for ever.
namespace clips {

inline AnimationState* state(Animation* animation, std::string_view name) {
  return animation ? animation->state(name) : nullptr;
}

inline void restart(Animation* animation, std::string_view name, float speed, float fade) {
  if (!animation || !animation->hasClip(name)) return;
  animation->Stop(name);
  (*animation)[name].setSpeed(speed);
  animation->CrossFade(name, fade);
}

inline float progress(Animation* animation, std::string_view name, double secondsInState, float speed,
                      float fallbackSeconds) {
  if (const AnimationState* s = state(animation, name)) return s->normalizedTime();
  return float(secondsInState) * std::max(speed, 0.01f) / fallbackSeconds;
}

inline bool finished(Animation* animation, std::string_view name, double secondsInState, float speed,
                     float fallbackSeconds) {
  if (state(animation, name)) return !animation->IsPlaying(name);
  return progress(animation, name, secondsInState, speed, fallbackSeconds) >= 1;
}

}  // namespace clips

template <class Actor, class State>
struct ActorState {
  using Handler = void (Actor::*)();
  using Speed = float (Actor::*)() const;
  State state;
  Handler handler = nullptr;
  ClipStart clip = ClipStart::CrossFade;
  float speed = 1.0f;
  float fade = 0.2f;
  Handler entry = nullptr;      // the state's entry actions, run once as it is entered
  Speed speedOnEntry = nullptr; // the clip's speed as the entry left it, in place of `speed`
  Handler ownClip = nullptr;    // ClipStart::Own: starts the state's clip, once the entry ran
  Handler exit = nullptr;       // run as the state is left, before the next state's entry
};

// True when row i holds state i for every row: the table is indexed by value.
template <class Actor, class State, size_t N>
constexpr bool tableInValueOrder(const std::array<ActorState<Actor, State>, N>& table) {
  for (size_t i = 0; i < N; ++i)
    if (static_cast<size_t>(table[i].state) != i) return false;
  return true;
}

template <class Actor, class State, size_t N>
class ActorStateMachine {
 public:
  using Row = ActorState<Actor, State>;
  using Table = std::array<Row, N>;

  // `clipNames` are the enumeration's names in value order: a state's clip carries its name.
  // Call tableInValueOrder in a static_assert beside each table.
  ActorStateMachine(Actor& actor, std::string_view machine, const Table& table,
                    std::span<const std::string_view> clipNames)
      : actor_(actor), machine_(machine), table_(table), clipNames_(clipNames) {}

  // The animation the clips play on; none (the ball, the controller) plays nothing.
  void setAnimation(Animation* animation) { animation_ = animation; }
  Animation* animation() const { return animation_; }

  void setCurrentStateTo(State state) {
    const size_t i = static_cast<size_t>(state);
    if (i >= N) return;  // a number that names no state: refused, the machine stays put
    const Row& row = table_[i];
    StateLog::record({machine_, hasState_ ? int(current_) : -1, int(state), gameTime().gameMicros(),
                      gameTime().frameCount()});
    if (hasState_)
      if (const typename Row::Handler exit = table_[static_cast<size_t>(current_)].exit) (actor_.*exit)();
    previous_ = current_;
    current_ = state;
    hasState_ = true;
    ++changes_;
    enteredUs_ = gameTime().gameMicros();
    handler_ = row.handler;
    if (row.entry) (actor_.*row.entry)();
    if (!clipsHeld()) startClip(row, i);
  }

  // While the actor's `held` says so, no row starts a clip (a state entered then keeps whatever
  // plays).
  using Held = bool (Actor::*)() const;
  void holdClipsWhile(Held held) { held_ = held; }

  // For actors whose entry sets the clip's speed (the fielders, the keeper): the current state's
  // clip, and how far it has played (a missing clip counts its time in the state against
  // `fallbackSeconds`; see clips::).
  AnimationState* currentClip() const { return clips::state(animation_, name(current_)); }
  float clipProgress(float speed, float fallbackSeconds) const {
    return clips::progress(animation_, name(current_), secondsInState(), speed, fallbackSeconds);
  }
  bool clipFinished(float speed, float fallbackSeconds) const {
    return clips::finished(animation_, name(current_), secondsInState(), speed, fallbackSeconds);
  }

  // Runs the current state's handler, if it has one.
  void run() {
    if (handler_) (actor_.*handler_)();
  }

  State current() const { return current_; }
  State previous() const { return previous_; }
  bool is(State state) const { return hasState_ && current_ == state; }
  bool started() const { return hasState_; }
  uint32_t changes() const { return changes_; }
  double secondsInState() const { return double(gameTime().gameMicros() - enteredUs_) * 1e-6; }
  std::string_view name(State state) const {
    const size_t i = static_cast<size_t>(state);
    return i < clipNames_.size() ? clipNames_[i] : std::string_view{};
  }
  std::string_view currentName() const { return hasState_ ? name(current_) : std::string_view{}; }

  // The names of the actor's signals, kept by the scheduler from now on.
  void declareSignals(std::span<const std::string_view> names) {
    for (std::string_view n : names) engine().scheduler.intern(n);
  }
  // A timed signal owned by the actor: `name` replaces a pending one of the same name.
  void signalAfter(std::string_view name, double seconds, Callback<void()> fn) {
    Scheduler& s = engine().scheduler;
    undeclared(s, name);
    s.cancel(actor_.ownerId(), name);
    s.after(actor_.ownerId(), seconds, std::move(fn), name);
  }
  void signalEvery(std::string_view name, double first, double interval, Callback<Repeat()> fn) {
    Scheduler& s = engine().scheduler;
    undeclared(s, name);
    s.cancel(actor_.ownerId(), name);
    s.every(actor_.ownerId(), first, interval, std::move(fn), name);
  }
  void cancelSignal(std::string_view name) { engine().scheduler.cancel(actor_.ownerId(), name); }
  void cancelSignals() { engine().scheduler.cancel(actor_.ownerId()); }
  bool signalPending(std::string_view name) const { return engine().scheduler.pending(actor_.ownerId(), name); }

 private:
  void undeclared(const Scheduler& s, std::string_view name) const {
    if (!s.knows(name))
      log::warn("%.*s: signal '%.*s' was not declared; its first posting allocates", int(machine_.size()),
                machine_.data(), int(name.size()), name.data());
  }
  bool clipsHeld() const { return held_ && (actor_.*held_)(); }
  void startClip(const Row& row, size_t i) {
    if (row.clip == ClipStart::Own) {
      if (row.ownClip) (actor_.*row.ownClip)();
      return;
    }
    if (!animation_ || row.clip == ClipStart::None || i >= clipNames_.size()) return;
    const std::string_view clip = clipNames_[i];
    const float speed = row.speedOnEntry ? (actor_.*row.speedOnEntry)() : row.speed;
    if (row.clip == ClipStart::Restart) return clips::restart(animation_, clip, speed, row.fade);
    if (!animation_->hasClip(clip)) return;  // a missing clip plays nothing
    (*animation_)[clip].setSpeed(speed);
    switch (row.clip) {
      case ClipStart::Play:
        (*animation_)[clip].setTime(0);
        animation_->Play(clip);
        break;
      case ClipStart::CrossFade: animation_->CrossFade(clip, row.fade); break;
      case ClipStart::Queued: animation_->CrossFadeQueued(clip, row.fade); break;
      case ClipStart::Alone:
        animation_->Stop();
        animation_->CrossFade(clip, row.fade);
        break;
      case ClipStart::None:
      case ClipStart::Restart:
      case ClipStart::Own: break;
    }
  }

  Actor& actor_;
  std::string_view machine_;
  const Table& table_;
  std::span<const std::string_view> clipNames_;
  Animation* animation_ = nullptr;
  Held held_ = nullptr;
  typename Row::Handler handler_ = nullptr;
  State current_{};
  State previous_{};
  bool hasState_ = false;
  uint32_t changes_ = 0;
  int64_t enteredUs_ = 0;
};



}  // namespace crease
