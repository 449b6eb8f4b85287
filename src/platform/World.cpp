/*
 * Owns the scene objects, finds them by id, name or tag, and drives their components through the
 * frame hooks and their destruction. Objects and components take their ids from the scheduler, so
 * removing one can also cancel its timers. Destroying has two phases: destroy() only marks, which
 * hides an object from the searches by name and tag, and endFrame() later runs OnDestroy, unlinks
 * and frees. A scene change asked for with loadScene() waits for endFrame() too, and comes after
 * that collection.
 */
#include "platform/World.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

namespace crease {
namespace {
World* gCurrent = nullptr;
}

World::World(Scheduler& scheduler) : scheduler_(scheduler) {}

World::~World() {
  // Comes before gCurrent is reset, so an OnDestroy that asks for the current world still gets
  // this one.
  clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World& World::current() {
  assert(gCurrent && "no world: the engine (or the test's fixture) makes one");
  return *gCurrent;
}

void World::setCurrent(World* world) { gCurrent = world; }

GameObject& World::create(std::string name, Transform* parent) {
  const uint64_t id = Scheduler::newOwnerId();
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, id, std::move(name))));
  GameObject& o = *objects_.back();
  objectsById_.emplace(id, &o);
  // False keeps the local values, so a new object sits at its parent's origin and not at the
  // world's.
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void World::registerComponent(Component& c) {
  c.id_ = Scheduler::newOwnerId();
  lastComponentId_ = c.id_;
  c.order_ = nextOrder_++;
  componentsById_.emplace(c.id_, &c);
  order_.push_back(&c);
  for (auto& list : hooked_) list.push_back(&c);
}

void World::unregisterComponent(Component& c) {
  componentsById_.erase(c.id_);
  std::erase(order_, &c);
  for (auto& list : hooked_) std::erase(list, &c);
}

void World::ensureStarted(Component& c) {
  if (c.started_) return;
  // Set before the call, so a Start that leads back here does not run a second time.
  c.started_ = true;
  c.Start();
}

// Marks the whole subtree and its components at once: searches skip them from here on, while
// pointers to them stay good until the collection. An object marked already is left as it is.
void World::markDestroyed(GameObject& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  for (auto& c : o.components_) c->destroyPending_ = true;
  for (Transform* child : o.transform().children()) markDestroyed(child->gameObject());
}

void World::destroy(GameObject& object) {
  markDestroyed(object);
  destroyPending_ = true;
}

void World::destroy(Component& component) {
  component.destroyPending_ = true;
  destroyPending_ = true;
}

void World::dontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    log::warn("'%s' survives scene loads only as a root object", object.name().c_str());
    return;
  }
  object.surviveLoad_ = true;
}

// Among several matches the oldest wins, as objects_ keeps the order of creation. A path such as
// "A/B/C" is cut at its first slash: a root named "A" is sought and "B/C" is left to
// Transform::find. When that root has no such descendant, the next root named "A" is tried.
GameObject* World::find(std::string_view name, bool includeInactive) const {
  const size_t slash = name.find('/');
  for (auto& o : objects_) {
    if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
    if (slash == std::string_view::npos) {
      if (o->name() == name) return o.get();
      continue;
    }
    // A path starts at a root object.
    if (o->transform().parent() || o->name() != name.substr(0, slash)) continue;
    if (Transform* t = o->transform().find(name.substr(slash + 1))) {
      GameObject& found = t->gameObject();
      if (includeInactive || found.activeInHierarchy()) return &found;
    }
  }
  return nullptr;
}

GameObject* World::findWithTag(TagId tag, bool includeInactive) const {
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->tag_ == tag && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

void World::findAllWithTag(TagId tag, std::vector<GameObject*>& out, bool includeInactive) const {
  out.clear();
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->tag_ == tag && (includeInactive || o->activeInHierarchy()))
      out.push_back(o.get());
}

std::vector<GameObject*> World::findAllWithTag(TagId tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  findAllWithTag(tag, out, includeInactive);
  return out;
}

// A text no object was ever given finds nothing, and is not interned by looking.
GameObject* World::findWithTag(std::string_view tag, bool includeInactive) const {
  const std::optional<TagId> id = TagId::find(tag);
  return id ? findWithTag(*id, includeInactive) : nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag, bool includeInactive) const {
  const std::optional<TagId> id = TagId::find(tag);
  return id ? findAllWithTag(*id, includeInactive) : std::vector<GameObject*>{};
}

GameObject* World::object(uint64_t id) const {
  auto it = objectsById_.find(id);
  return it == objectsById_.end() ? nullptr : it->second;
}

Component* World::component(uint64_t id) const {
  auto it = componentsById_.find(id);
  return it == componentsById_.end() ? nullptr : it->second;
}

void World::registerTemplate(std::string name, TemplateBuilder builder) {
  // A second template of the same name replaces the first, unlike registerScene(), where emplace
  // keeps the first.
  templates_[std::move(name)] = std::move(builder);
}

bool World::hasTemplate(std::string_view name) const { return templates_.count(std::string(name)) > 0; }

GameObject* World::instantiate(std::string_view name, Transform* parent) {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) {
    if (log::firstTime(std::string("template:").append(name)))
      log::warn("no template named '%.*s'", int(name.size()), name.data());
    return nullptr;
  }
  GameObject* o = it->second(*this);
  if (o && parent) o->transform().setParent(parent, false);
  return o;
}

GameObject* World::instantiate(std::string_view name, vec3 position, quat rotation, Transform* parent) {
  GameObject* o = instantiate(name, parent);
  if (o) {
    // Set after the parent is, because these are world values: parenting with kept local values
    // would move the object again.
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
  }
  return o;
}

void World::registerScene(std::string name, SceneBuilder builder) { scenes_.emplace(std::move(name), std::move(builder)); }

bool World::hasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }

void World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log::error("no scene named '%.*s'", int(name.size()), name.data());
    return;
  }
  // Only noted here, so the objects now running stay alive until the frame ends. A later call in
  // the same frame replaces the name.
  pendingScene_ = name;
}

void World::loadSceneNow(std::string_view name) {
  auto it = scenes_.find(std::string(name));
  if (it == scenes_.end()) {
    log::error("no scene named '%.*s'", int(name.size()), name.data());
    return;
  }
  // Objects marked earlier go first, so that the list below holds just what the scene change
  // itself removes.
  collectDestroyed();
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (!o->transform().root()->gameObject().surviveLoad_) {
      markDestroyed(*o);
      doomed.push_back(o.get());
    }
  destroyNow(doomed);
  scene_ = it->first;
  ++sceneLoads_;
  log::info("scene '%s' loaded", scene_.c_str());
  SceneBuilder build = it->second;  // the builder may register more scenes
  build(*this);
}

void World::preUpdate() { dispatchHook(0, Component::kIdlePreUpdate, [](Component& c) { c.PreUpdate(); }); }
void World::fixedUpdate() { dispatchHook(1, Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); }); }
void World::update() { dispatchHook(2, Component::kIdleUpdate, [](Component& c) { c.Update(); }); }
void World::lateUpdate() { dispatchHook(3, Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); }); }
void World::gui() {
  dispatchHook(4, Component::kIdleGui, [this](Component& c) {
    if (beforeEachGui) beforeEachGui();
    c.OnGUI();
  });
}

void World::applicationPause(bool paused) {
  // Goes by index and reads the size each time, since a handler may register components and make
  // order_ reallocate.
  for (size_t i = 0; i < order_.size(); ++i)
    if (!order_[i]->destroyPending_) order_[i]->OnApplicationPause(paused);
}

void World::applicationQuit() {
  for (size_t i = 0; i < order_.size(); ++i)
    if (!order_[i]->destroyPending_) order_[i]->OnApplicationQuit();
}

// Destroys what is marked: whole objects, and lone components on living objects.
void World::collectDestroyed() {
  // OnDestroy may destroy more: repeat until quiet, with a bound against a loop.
  for (int round = 0; destroyPending_ && round < 16; ++round) {
    // Cleared before the work, so a destroy() called from an OnDestroy sets it again and brings on
    // another round.
    destroyPending_ = false;
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
      if (o->destroyPending_) doomed.push_back(o.get());
    destroyNow(doomed);
    for (auto& o : objects_) {
      auto& cs = o->components_;
      for (auto& c : cs)
        if (c->destroyPending_) {
          c->OnDestroy();
          // The timers go before the component is freed, as their callables may still point at it.
          scheduler_.cancel(c->id_);
          unregisterComponent(*c);
        }
      std::erase_if(cs, [](auto& c) { return c->destroyPending_; });
    }
  }
}

void World::destroyNow(std::vector<GameObject*>& doomed) {
  if (doomed.empty()) return;
  ++destroyRounds_;
  // A pass of its own: each OnDestroy runs while the ids of all the doomed can still be looked up
  // and none of them is freed.
  for (GameObject* o : doomed)
    for (auto& c : o->components_) c->OnDestroy();
  for (GameObject* o : doomed) {
    scheduler_.cancel(o->id_);
    objectsById_.erase(o->id_);
    for (auto& c : o->components_) {
      scheduler_.cancel(c->id_);
      componentsById_.erase(c->id_);
    }
  }
  // Both this and the hook lists read the component's object, so they must be swept before
  // objects_ lets go of the memory.
  std::erase_if(order_, [](Component* c) { return c->object_->destroyPending_; });
  for (auto& list : hooked_) std::erase_if(list, [](Component* c) { return c->object_->destroyPending_; });
  // Unhook from surviving parents; links among the doomed go with them.
  for (GameObject* o : doomed) {
    // A surviving parent holds a plain pointer to this child, which would dangle once the child is
    // freed.
    Transform* p = o->transform().parent();
    if (p && !p->gameObject().destroyPending_) o->transform().setParent(nullptr, false);
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

void World::endFrame() {
  collectDestroyed();
  if (!pendingScene_.empty()) {
    // The name is taken out and the field emptied before loading, so a loadScene() made by the
    // scene's builder is kept for the next endFrame().
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(name);
  }
}

void World::clear() {
  // Scene survivors are marked as well: surviveLoad_ counts only in loadSceneNow().
  for (auto& o : objects_) markDestroyed(*o);
  std::vector<GameObject*> all;
  for (auto& o : objects_) all.push_back(o.get());
  destroyNow(all);
  destroyPending_ = false;
}

}  // namespace crease
