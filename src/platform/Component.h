#pragma once
// A piece of behaviour on a scene object. The engine calls the hooks below; each says when.
// Within one kind of hook, components are called in the order they were added to the
// world (so the ball's physics step runs before the striker's, which runs before the
// non-striker's). Only enabled components on objects active in the hierarchy are called.
#include <cstdint>

#include "platform/Events.h"
#include "platform/Scheduler.h"

namespace crease {

class GameObject;
class Transform;
class World;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  // Owner id for continuations; destroying the component drops its continuations.
  OwnerId ownerId() const { return id_; }
  uint64_t id() const { return id_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroyPending_; }

  // Right after the component is added, once.
  virtual void Awake() {}
  // Before the first hook of any other kind reaches it, once (deferred while inactive).
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // The per-frame hooks. A component that does not override one is called for it once; from
  // then on the world leaves it out of that hook's walk (the empty body below marks it), so an
  // override never calls the base hook.
  // Every frame, right after input is read and before the fixed steps.
  virtual void PreUpdate() { idleHooks_ |= kIdlePreUpdate; }
  // Every fixed 0.02 s step of game time, before the physics integration of that step.
  virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
  // Every frame after the fixed steps.
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  // Every frame after continuations have run: for whatever follows what others moved.
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  // Once per GUI pass, over the rendered 3D picture; runs at any time scale.
  virtual void OnGUI() { idleHooks_ |= kIdleGui; }
  // At the end of the frame in which destroy was asked, or when the scene is unloaded.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Physics, delivered after the step's integration, to the components of both objects.
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter(GameObject& other) {}
  virtual void OnTriggerExit(GameObject& other) {}
  // Animation events, when playback (or a forward scrub) passes their time.
  virtual void OnAnimationEvent(const AnimationEvent& event) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  enum : uint8_t {
    kIdlePreUpdate = 1,
    kIdleFixedUpdate = 2,
    kIdleUpdate = 4,
    kIdleLateUpdate = 8,
    kIdleGui = 16,
  };
  GameObject* object_ = nullptr;
  uint64_t id_ = 0;
  uint64_t order_ = 0;  // place in the world's call order
  bool enabled_ = true;
  bool started_ = false;
  bool destroyPending_ = false;
  uint8_t idleHooks_ = 0;  // kIdle* bits: hooks this component was found not to have
};

}  // namespace crease
