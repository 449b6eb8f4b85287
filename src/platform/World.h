#pragma once
// The scene: every live object, the call order of components, templates and scenes.
// Destroy and scene loads are deferred to the end of the frame, so nothing a hook holds
// disappears under it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scheduler.h"

namespace crease {

class World {
 public:
  explicit World(Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the running engine (or a test) uses; set by Engine.
  static World& current();
  static void setCurrent(World* world);

  GameObject& create(std::string name, Transform* parent = nullptr);
  // Marks the object, its children and their components; they go at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // A root object marked so survives scene loads, with its children.
  void dontDestroyOnLoad(GameObject& object);

  // By name ("Ball"), or by hierarchy path from a root ("Toss/Toss - Umpire").
  GameObject* find(std::string_view name, bool includeInactive = false) const;
  // By tag. The TagId forms are the ones for frame code; the one that
  // fills `out` (cleared first) allocates nothing once `out` has grown to fit.
  GameObject* findWithTag(TagId tag, bool includeInactive = false) const;
  void findAllWithTag(TagId tag, std::vector<GameObject*>& out, bool includeInactive = false) const;
  std::vector<GameObject*> findAllWithTag(TagId tag, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;

  // Handles: ids are never reused, so a stale one resolves to null.
  GameObject* object(uint64_t id) const;
  Component* component(uint64_t id) const;
  // The id of the component added last to this world (ids are unique over every world), 0
  // before any: it changes whenever a component may have joined.
  uint64_t lastComponentId() const { return lastComponentId_; }
  bool alive(uint64_t id) const { return object(id) || component(id); }

  // Templates: a builder that makes an object (a loaded model, or code).
  using TemplateBuilder = std::function<GameObject*(World&)>;
  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  // Null with a log line for an unknown template.
  GameObject* instantiate(std::string_view name, Transform* parent = nullptr);
  GameObject* instantiate(std::string_view name, vec3 position, quat rotation, Transform* parent = nullptr);

  // Scenes: loading one at the end of a frame destroys every object not marked to survive,
  // then runs its builder. The first registration of a name wins.
  using SceneBuilder = std::function<void(World&)>;
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  void loadScene(std::string_view name);  // deferred; unknown names are refused with a log line
  void loadSceneNow(std::string_view name);
  const std::string& sceneName() const { return scene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  uint64_t sceneLoads() const { return sceneLoads_; }

  // Engine side: the per-frame hooks, in component order.
  void preUpdate();
  void fixedUpdate();
  void update();
  void lateUpdate();
  void gui();
  // Called before each component's OnGUI: the GUI resets its per-component state there.
  std::function<void()> beforeEachGui;
  void applicationPause(bool paused);
  void applicationQuit();
  // Runs fn on every active, enabled component (Start first where due).
  template <class Fn>
  void dispatch(Fn&& fn);
  // Deferred destroys, then a pending scene load.
  void endFrame();
  // Destroys everything at once, survivors included (tests, shutdown).
  void clear();
  size_t objectCount() const { return objects_.size(); }
  // Grows each time objects are destroyed: a holder of object pointers rechecks them only then.
  uint64_t destroyRounds() const { return destroyRounds_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Component;
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  // A per-frame hook's walk: the components that may have it, in component order.
  template <class Fn>
  void dispatchHook(size_t hook, uint8_t idleBit, Fn&& fn);
  void ensureStarted(Component& c);
  // A component a hook may run now: alive, enabled, its object active in the hierarchy, and
  // started (Start runs here the first time, and may switch it off again).
  bool readyForHook(Component& c);
  void markDestroyed(GameObject& o);
  void collectDestroyed();
  void destroyNow(std::vector<GameObject*>& doomed);

  Scheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<uint64_t, GameObject*> objectsById_;
  std::unordered_map<uint64_t, Component*> componentsById_;
  std::vector<Component*> order_;
  // Per hook (pre-update, fixed, update, late, GUI): order_ less the components found not to
  // override it.
  std::array<std::vector<Component*>, 5> hooked_;
  std::unordered_map<std::string, TemplateBuilder> templates_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string scene_, pendingScene_;
  uint64_t sceneLoads_ = 0;
  uint64_t nextOrder_ = 0;
  uint64_t lastComponentId_ = 0;
  uint64_t destroyRounds_ = 0;
  bool destroyPending_ = false;
};

inline bool World::readyForHook(Component& c) {
  auto live = [&] { return !c.destroyPending_ && c.enabled_ && c.object_->inHierarchy_; };
  if (!live()) return false;
  if (!c.started_) ensureStarted(c);
  return live();
}

template <class Fn>
void World::dispatch(Fn&& fn) {
  // By index: hooks may add components (they join from the next dispatch on).
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (!readyForHook(*c)) continue;
    fn(*c);
  }
}

template <class Fn>
void World::dispatchHook(size_t hook, uint8_t idleBit, Fn&& fn) {
  std::vector<Component*>& list = hooked_[hook];
  // By index: hooks may add components (they join from the next walk on).
  const size_t n = list.size();
  bool idle = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!readyForHook(*c)) continue;
    fn(*c);
    idle |= (c->idleHooks_ & idleBit) != 0;
  }
  if (idle) std::erase_if(list, [idleBit](Component* c) { return (c->idleHooks_ & idleBit) != 0; });
}

template <class T>
T* World::findComponent(bool includeInactive) const {
  for (Component* c : order_) {
    if (c->destroyPending_) continue;
    if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : order_) {
    if (c->destroyPending_) continue;
    if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
      out.push_back(t);
  }
  return out;
}

// A cached lookup of a scene singleton: found on first use, forgotten when its object goes.
template <class T>
class SharedInstance {
 public:
  static T* get() {
    World& w = World::current();
    if (id_ && w.component(id_) == ptr_) return ptr_;
    // A lookup that found none is not walked again until a component is added somewhere (the
    // front end asks for the match's actors every pass).
    if (!id_ && missedAt_ && missedAt_ == w.lastComponentId()) return nullptr;
    ptr_ = w.findComponent<T>(true);
    id_ = ptr_ ? ptr_->id() : 0;
    missedAt_ = ptr_ ? 0 : w.lastComponentId();
    return ptr_;
  }

 private:
  static inline uint64_t id_ = 0;
  static inline T* ptr_ = nullptr;
  static inline uint64_t missedAt_ = 0;  // World::lastComponentId() when the lookup found none
};

// A handle to a scene object or component that knows when it is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : id_(target ? target->id() : 0) {}  // NOLINT: implicit on purpose
  T* get() const;
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  uint64_t id() const { return id_; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }

 private:
  uint64_t id_ = 0;
};

template <class T>
T* Ref<T>::get() const {
  if (!id_) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    GameObject* o = World::current().object(id_);
    return o && !o->destroyPending() ? o : nullptr;
  } else {
    Component* c = World::current().component(id_);
    return c && !c->destroyPending() ? dynamic_cast<T*>(c) : nullptr;
  }
}

}  // namespace crease
