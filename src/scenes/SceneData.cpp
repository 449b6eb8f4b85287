/*
 * Turns JSON scene data into live objects. SceneData::parse keeps the file's objects, templates
 * and values as JSON; buildSceneObjects then walks them, and buildObject makes one object with its
 * model, collider, camera, clips and children, calling itself for each child. buildStadium places
 * a ground's model and fills its stands with a crowd repeatable from a seed, and applySky sets the
 * renderer's sky and light from a sky file. The small readers at the top carry the error policy: a
 * missing or malformed value leaves a default in place, so one bad entry does not stop the rest of
 * the scene.
 */
#include "scenes/SceneData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/gltf/ModelAsset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MergedRenderer.h"
#include "platform/render/ModelInstance.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "presentation/CrowdMood.h"

namespace game {

using namespace crease;
using nlohmann::json;

namespace {

// Reads a number array of N into `out`; a missing key keeps `out`, a bad one logs once.
template <int N>
bool readVec(const json& o, const char* key, glm::vec<N, float>& out, std::string_view who) {
  auto it = o.find(key);
  if (it == o.end()) return false;
  // The length must match exactly: [1, 2] for a three-part position is refused, not padded.
  if (!it->is_array() || it->size() != size_t(N)) {
    log::warn("scene data: %.*s: \"%s\" is not %d numbers", int(who.size()), who.data(), key, N);
    return false;
  }
  // Filled aside and copied out only when each element has passed, so [1, "x", 3] leaves `out`
  // wholly unchanged, not half written.
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) {
    const json& e = (*it)[size_t(i)];
    if (!e.is_number() || !std::isfinite(e.get<double>())) {
      log::warn("scene data: %.*s: \"%s\" has a value that is not a number", int(who.size()), who.data(), key);
      return false;
    }
    v[i] = e.get<float>();
  }
  out = v;
  return true;
}

// A value present but of the wrong kind takes the default, with one line per file and key.
void wrongKind(std::string_view who, const char* key, const char* want, const json& v) {
  // The separator keeps the two parts apart: without it "ab" with key "c" and "a" with key "bc"
  // would count as the same complaint, and the second would go unlogged.
  if (log::firstTime(std::string(who) + "\x1f" + key))
    log::warn("%.*s: \"%s\" is %s, not %s; the default is used", int(who.size()), who.data(), key, v.type_name(),
              want);
}

float readFloat(const json& o, const char* key, float fallback, std::string_view who = "scene data") {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) {
    wrongKind(who, key, "a number", *it);
    return fallback;
  }
  // Past a float's range the cast itself is undefined.
  const double d = it->get<double>();
  // 1e39 is a valid double but above a float's largest value, about 3.4e38, so it takes the
  // fallback.
  if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max())) return float(d);
  wrongKind(who, key, "a number a float holds", *it);
  return fallback;
}

// Only JSON true and false count: 1 or "true" is reported and gives the fallback.
bool readBool(const json& o, const char* key, bool fallback, std::string_view who = "scene data") {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  wrongKind(who, key, "true or false", *it);
  return fallback;
}

// A missing key and a value of the wrong kind both give an empty string, so callers treat empty as
// "not given".
std::string readString(const json& o, const char* key, std::string_view who = "scene data") {
  auto it = o.find(key);
  if (it == o.end()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  wrongKind(who, key, "a text", *it);
  return std::string();
}

// Prefabs are made once per world through its templates, so every copy shares meshes. They
// are kept under their own prefix: the scene's templates use resource paths as names too
// ("Toss/Toss - Umpire" is both a figure's model and the template that places it).
GameObject* instantiatePrefab(World& world, Resources& resources, const std::string& path, Transform* parent) {
  const std::string key = "model:" + path;
  // The first request for a path registers the template and later ones find it by key. A model
  // that cannot be registered gives null, which callers must check.
  if (!world.hasTemplate(key) && !registerModelTemplate(world, resources, key, path)) return nullptr;
  return world.instantiate(key, parent);
}

// An empty `names` means every clip of the model, as buildObject asks; addCamera passes the names
// it wants, and each one not found is logged. A source that does not load adds nothing.
void addClips(Resources& resources, Animation& animation, const std::string& source,
              const std::vector<std::string>& names, std::string_view who) {
  auto model = resources.load<ModelAsset>(source);
  if (!model) return;
  if (names.empty()) {
    for (const ClipData& c : model->clips)
      if (auto clip = AnimationClip::fromModel(*model, c)) animation.addClip(clip, c.name);
    return;
  }
  for (const std::string& n : names) {
    if (auto clip = AnimationClip::fromModel(*model, n))
      animation.addClip(clip, n);
    else
      log::warn("scene data: %.*s: no clip %s in %s", int(who.size()), who.data(), n.c_str(), source.c_str());
  }
}

void addCamera(World& world, Resources& resources, GameObject& o, const json& c) {
  (void)world;
  Camera& cam = o.addComponent<Camera>();
  // Kept off 0 and 180 degrees, where a perspective projection breaks down.
  cam.fieldOfView = std::clamp(readFloat(c, "fov", 60), 1.0f, 179.0f);
  cam.nearClip = std::max(0.01f, readFloat(c, "near", 0.5f));
  // Needs nearClip settled first, as the far plane must lie beyond it: near 0.5 with far 0.2 gives
  // 1.5.
  cam.farClip = std::max(cam.nearClip + 1, readFloat(c, "far", 3000));
  cam.depth = readFloat(c, "depth", 0);
  vec4 rect{0, 0, 1, 1};
  readVec<4>(c, "rect", rect, o.name());
  cam.setRect(rect);
  std::vector<std::string> clips;
  if (auto it = c.find("clips"); it != c.end() && it->is_array())
    for (const json& n : *it)
      if (n.is_string()) clips.push_back(n.get<std::string>());
  if (!clips.empty()) {
    const std::string source = readString(c, "clipSource");
    Animation& a = o.addComponent<Animation>();
    if (!source.empty()) addClips(resources, a, source, clips, o.name());
  }
  // A camera is off unless its data says "enabled": true, unlike an object, which is active unless
  // told otherwise.
  cam.setEnabled(readBool(c, "enabled", false));
}

// A deterministic hash for the crowd, so every run seats the same faces.
uint32_t mix(uint32_t x) {
  // Each step can be undone (a shift-xor, or a multiplication by an odd number), so different
  // inputs never give the same result. Zero stays zero.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Shirts of the eight sides and a few plain colours, as a crowd in mixed colours wears them.
constexpr vec4 kShirts[] = {
    {0.11f, 0.31f, 0.62f, 1}, {0.00f, 0.65f, 0.32f, 1}, {0.00f, 0.48f, 0.30f, 1}, {0.04f, 0.18f, 0.43f, 1},
    {0.07f, 0.07f, 0.07f, 1}, {0.12f, 0.25f, 0.54f, 1}, {1.00f, 0.84f, 0.00f, 1}, {0.00f, 0.42f, 0.31f, 1},
    {0.95f, 0.95f, 0.95f, 1}, {0.81f, 0.08f, 0.17f, 1}, {1.00f, 0.60f, 0.20f, 1}, {0.95f, 0.95f, 0.95f, 1},
};
constexpr vec3 kSkins[] = {{0.96f, 0.80f, 0.69f}, {0.89f, 0.68f, 0.52f}, {0.78f, 0.56f, 0.40f},
                           {0.62f, 0.42f, 0.28f}, {0.46f, 0.30f, 0.20f}, {0.33f, 0.22f, 0.15f}};
constexpr int kGroupSeats = 7;  // neighbours who came together: one side's colours, one mood

// Maps the low 16 bits to 0 to 1, both ends included: 0x8000 gives about 0.5. Callers shift the
// hash first to draw on other bits.
float unit(uint32_t h) { return float(h & 0xffffu) / 65535.0f; }

// Seats the figures row by row from the file that shares the ground model's path. The model lends
// the figure's mesh and material; without a usable figure or rows it logs once per ground and
// leaves the ground without a crowd.
void buildCrowd(GameObject& stadium, Resources& resources, std::string_view ground) {
  const std::string path = "Prefabs/Stadium/" + std::string(ground);
  auto blob = resources.load<Blob>(path);
  Transform* figureNode = stadium.transform().findDeep("CrowdFigure");
  MeshRenderer* figure = figureNode ? figureNode->gameObject().getComponent<MeshRenderer>() : nullptr;
  Transform* farNode = stadium.transform().findDeep("CrowdFigureFar");  // optional
  MeshRenderer* far = farNode ? farNode->gameObject().getComponent<MeshRenderer>() : nullptr;
  // The far figure only lends its mesh, so its node is hidden whether or not a crowd follows.
  if (farNode) farNode->gameObject().setActive(false);
  if (!blob || !figure || figure->parts.empty()) {
    if (log::firstTime("crowd " + path)) log::warn("%s: no crowd (rows or figure missing)", path.c_str());
    return;
  }
  const json info = parseJsonText(blob->bytes);
  const auto rowsOf = [](const json& j) {
    const auto c = j.find("crowd");
    return c != j.end() && c->is_object() && c->contains("rows") && (*c)["rows"].is_array();
  };
  if (!info.is_object() || !rowsOf(info)) {
    if (log::firstTime("crowd " + path))
      log::warn("%s: %s; the ground has no crowd", path.c_str(),
                info.is_object() ? "no crowd rows" : "not a JSON object (or nests too deep)");
    return;
  }
  const json& crowd = info["crowd"];
  vec2 oval{1, 1};
  // Stretches the circular rows along x and z: 1.1 for x puts a seat of radius 100 at 110 on that
  // axis. 1, 1 keeps them round.
  readVec<2>(info, "oval", oval, path);
  // The distance between seats along the arc, in the radius's units. The floor also keeps the
  // division below away from zero.
  const float spacing = std::max(0.5f, readFloat(crowd, "spacing", 2.3f, path));
  const float fill = std::clamp(readFloat(crowd, "fill", 0.7f, path), 0.0f, 1.0f);
  // Clamped before the cast, which is undefined for a negative or oversized float; a fraction is
  // dropped, so 7.9 seeds as 7.
  const auto seed = uint32_t(std::clamp(readFloat(crowd, "seed", 1, path), 0.0f, 65535.0f));

  // Under the object tagged "Stadium", so the crowd goes wherever the toss moves the ground.
  Transform* holder = &stadium.transform();
  // Looks at direct children only, and the last one tagged wins; with none, the crowd hangs from
  // the stadium's root.
  for (Transform* t : stadium.transform().children())
    if (t->gameObject().compareTag("Stadium")) holder = t;
  GameObject& o = stadium.world().create("Crowd", holder);
  // One instanced mesh per stand: one draw each, and a stand out of the camera's view is culled.
  std::vector<InstancedMesh*> stands;
  // Makes a stand's mesh when a row first asks for it. Numbers outside 0 to 63 share the nearest
  // end, so stand 70 joins 63, and skipped numbers stay null in the list.
  const auto standMesh = [&](int index) -> InstancedMesh& {
    index = std::clamp(index, 0, 63);
    if (size_t(index) >= stands.size()) stands.resize(size_t(index) + 1, nullptr);
    if (!stands[size_t(index)]) {
      GameObject& s = stadium.world().create("Crowd Stand " + std::to_string(index), &o.transform());
      s.setLayer(Camera::kDetailLayer);
      InstancedMesh& m = s.addComponent<InstancedMesh>();
      m.mesh = figure->parts[0].mesh;
      if (far && !far->parts.empty()) m.farMesh = far->parts[0].mesh;
      m.material = figure->materials.empty() ? Material{} : figure->materials[0];
      m.figures = true;
      stands[size_t(index)] = &m;
    }
    return *stands[size_t(index)];
  };
  // Two counters run through all the rows, one step per seat and one per group, so adding a row or
  // changing the spacing gives later rows other faces. Unsigned arithmetic wraps by definition.
  uint32_t n = seed * 9781u, groups = seed * 7919u;
  if (auto rows = crowd.find("rows"); rows != crowd.end() && rows->is_array())
    for (const json& r : *rows) {
      if (!r.is_object()) continue;
      const float radius = readFloat(r, "radius", 0, path), y = readFloat(r, "y", 0, path);
      const float from = readFloat(r, "from", 0, path), to = readFloat(r, "to", 0, path);
      // Angles are in degrees and must rise: an arc across zero is written 350 to 370, since 350
      // to 10 is skipped.
      if (radius <= 0 || to <= from) continue;
      // A row of more seats than a stand holds is a broken file: skipped (and the count is
      // compared as a float, so a huge one is not cast to int).
      const float seatCount = radius * (to - from) * kDeg2Rad / spacing;
      // Written as a negation so that a NaN is refused too.
      if (!(seatCount < 100000.0f)) continue;
      const int seats = int(seatCount);
      InstancedMesh& m = standMesh(int(readFloat(r, "stand", 0)));
      uint32_t group = 0;
      for (int s = 0; s < seats; ++s) {
        // Seats 0 to 6 share one group hash and seat 7 draws the next; each row starts a new
        // group.
        if (s % kGroupSeats == 0) group = mix(++groups);
        // Drawn before the empty-seat test, so another `fill` adds or removes figures without
        // changing how the others look. The second hash supplies more bits for the choices below.
        const uint32_t h = mix(++n), h2 = mix(h ^ 0x9e3779b9u);
        // Some groups fill their seats, some leave gaps.
        const float groupFill = std::clamp(fill * (0.7f + 0.6f * unit(group)), 0.0f, 1.0f);
        if (float(h & 1023u) / 1023.0f > groupFill) continue;
        const float slip = (unit(h2) - 0.5f) * 0.5f;  // not every one sits square in his seat
        // The 0.5 aims at the middle of the seat: with 54 seats over 90 degrees, seat 0 sits at
        // about 0.83 degrees, and the slip moves it by at most a quarter of a seat.
        const float heading = from + (to - from) * (float(s) + 0.5f + slip) / float(seats);
        // Up to 0.3 nearer or farther than the row's radius, from bits the fill test did not use.
        const float jitter = (float((h >> 10) & 255u) / 255.0f - 0.5f) * 0.6f;
        InstancedMesh::Instance i;
        // Heading 0 points along +z and 90 along +x, hence sine for x and cosine for z.
        i.position = {std::sin(heading * kDeg2Rad) * (radius + jitter) * oval.x, y,
                      std::cos(heading * kDeg2Rad) * (radius + jitter) * oval.y};
        // Half a turn from the outward heading, give or take 12 degrees.
        i.heading = heading + 180 + (unit(h2 >> 16) - 0.5f) * 24;  // facing the middle, near enough
        // Six bits spread the scale from 0.86 to 1.12.
        i.scale = 0.86f + float((h >> 18) & 63u) / 63.0f * 0.26f;
        // Most of a group wear their side's shirt; the rest wear what they like.
        const bool groupShirt = ((h >> 24) & 3u) != 0;
        i.color = kShirts[(groupShirt ? group >> 8 : h >> 24) % std::size(kShirts)];
        i.skin = kSkins[(h2 >> 8) % std::size(kSkins)];
        i.build = 0.85f + unit(h2 >> 4) * 0.4f;
        i.phase = unit(h >> 7);
        // Just under half comes from the group, so neighbours lean the same way while each keeps a
        // share of his own.
        i.eagerness = std::clamp(0.55f * unit(h2 >> 12) + 0.45f * unit(group >> 16), 0.0f, 1.0f);
        m.instances.push_back(i);
      }
    }
  // Marked once, after the last instance is in; stand numbers no row used are null.
  for (InstancedMesh* m : stands)
    if (m) m->markDirty();
  o.addComponent<CrowdMood>();
  // Hidden last: its mesh and material are read above while stands are made, and the model itself
  // should not stand among the seats.
  figureNode->gameObject().setActive(false);
}

}  // namespace

// Null both when the file cannot be opened and when its content is not a JSON object; only the
// second is logged here.
std::shared_ptr<SceneData> SceneData::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file.string());
}

// Only a root that is not an object fails. A section that is missing or of the wrong kind keeps
// the member's default, and names in "grounds" that are not strings are dropped.
std::shared_ptr<SceneData> SceneData::parse(std::string_view text, std::string_view source) {
  json j = parseJsonText(text);
  if (!j.is_object()) {
    log::error("scene data %.*s: not a JSON object", int(source.size()), source.data());
    return nullptr;
  }
  auto d = std::make_shared<SceneData>();
  if (auto it = j.find("grounds"); it != j.end() && it->is_array())
    for (const json& g : *it)
      if (g.is_string()) d->grounds.push_back(g.get<std::string>());
  // Moved, not copied: `j` is local and not read for these keys again, and the object tree can be
  // large.
  if (auto it = j.find("objects"); it != j.end() && it->is_array()) d->objects = std::move(*it);
  if (auto it = j.find("templates"); it != j.end() && it->is_array()) d->templates = std::move(*it);
  if (auto it = j.find("values"); it != j.end() && it->is_object()) d->values = std::move(*it);
  return d;
}

float SceneData::value(std::string_view name, float fallback) const {
  // A string_view need not end in a zero, which the key parameter needs, so a temporary string is
  // made; it lives until the call returns.
  return readFloat(values, std::string(name).c_str(), fallback, "Scenes/InGame values");
}

// The limits are inclusive, and a value outside them is replaced, not clamped: an xLimit of 25
// where 20 is the highest gives the caller's fallback.
float SceneData::value(std::string_view name, float fallback, float lowest, float highest) const {
  const float v = value(name, fallback);
  if (v >= lowest && v <= highest) return v;
  log::warn("Scenes/InGame values: \"%.*s\" %g is outside %g to %g; %g is used", int(name.size()), name.data(),
            double(v), double(lowest), double(highest), double(fallback));
  return fallback;
}

// Null only when the definition is not an object. A model that fails to load still yields the
// object, with its other parts, so a result does not prove that there is anything to see. The
// world creates the object and callers get a plain pointer.
GameObject* buildObject(World& world, Resources& resources, const json& def, Transform* parent) {
  if (!def.is_object()) {
    log::warn("scene data: an object definition that is not an object");
    return nullptr;
  }
  std::string name = readString(def, "name");
  if (name.empty()) name = "Unnamed";
  GameObject& o = world.create(name, parent);
  if (auto tag = readString(def, "tag"); !tag.empty()) o.setTag(tag);
  // Clamped to 0 to 31 before the cast to int.
  if (def.contains("layer")) o.setLayer(int(std::clamp(readFloat(def, "layer", 0), 0.0f, 31.0f)));
  vec3 v{0};
  // `v` is shared by the three reads; each setter runs only on a successful read, so a bad "scale"
  // cannot pick up the rotation's numbers.
  if (readVec<3>(def, "position", v, name)) o.transform().setLocalPosition(v);
  if (readVec<3>(def, "rotation", v, name)) o.transform().setLocalEulerAngles(v);
  if (readVec<3>(def, "scale", v, name)) o.transform().setLocalScale(v);
  if (auto model = readString(def, "model"); !model.empty()) {
    if (GameObject* visual = instantiatePrefab(world, resources, model, nullptr)) {
      // The model's nodes become the object's own first children (the cursor's marker is
      // "its first child"); the empty root the model came under goes, renamed so it never
      // answers to a lookup before it does.
      visual->setName(name + " Model");
      // A copy of the list, because setParent takes nodes out of the original while the loop runs.
      std::vector<Transform*> nodes = visual->transform().children();
      for (Transform* t : nodes) t->setParent(&o.transform(), false);
      // Parts the model drew merged, the object draws merged.
      if (visual->getComponent<MergedRenderer>()) o.addComponent<MergedRenderer>().collect();
      // Comes after the nodes have moved out, since whatever is still under this root goes with
      // it.
      world.destroy(*visual);
    }
  }
  // Applies to whichever collider follows. With both given, the box wins and the sphere is
  // ignored.
  const bool trigger = readBool(def, "trigger", false);
  if (auto it = def.find("box"); it != def.end() && it->is_object()) {
    BoxCollider& b = o.addComponent<BoxCollider>();
    vec3 size{1}, center{0};
    readVec<3>(*it, "size", size, name);
    readVec<3>(*it, "center", center, name);
    b.setSize(size);
    b.setCenter(center);
    b.setTrigger(trigger);
  } else if (auto sp = def.find("sphere"); sp != def.end() && sp->is_object()) {
    SphereCollider& s = o.addComponent<SphereCollider>();
    s.setRadius(readFloat(*sp, "radius", 0.5f));
    s.setTrigger(trigger);
  }
  if (auto it = def.find("camera"); it != def.end() && it->is_object()) addCamera(world, resources, o, *it);
  if (auto it = def.find("animation"); it != def.end() && it->is_object()) {
    if (auto src = readString(*it, "clips"); !src.empty())
      addClips(resources, o.addComponent<Animation>(), src, {}, name);
  }
  // Built after the model's nodes have been attached, so the model's node stays the first child.
  if (auto it = def.find("children"); it != def.end() && it->is_array())
    for (const json& c : *it) buildObject(world, resources, c, &o.transform());
  // Switched off at the end, once its components and children are in place.
  if (!readBool(def, "active", true)) o.setActive(false);
  return &o;
}

// Objects are built now; templates are only registered, and each is built when something
// instantiates it by name.
void buildSceneObjects(World& world, Resources& resources, const SceneData& data) {
  for (const json& def : data.objects) buildObject(world, resources, def, nullptr);
  for (const json& t : data.templates) {
    const std::string name = t.is_object() ? readString(t, "name") : std::string();
    if (name.empty() || !t.contains("object")) {
      log::warn("scene data: a template without a name or an object");
      continue;
    }
    Resources* res = &resources;
    // The lambda keeps its own copy of the definition, because `data` may be gone by the time the
    // template is used. Resources is held by pointer and must outlive the registration.
    json object = t["object"];
    world.registerTemplate(name, [res, object](World& w) { return buildObject(w, *res, object, nullptr); });
  }
}

// The one path names both the model and the crowd's rows. Null means the ground's model failed; a
// missing crowd still returns the stadium.
GameObject* buildStadium(World& world, Resources& resources, std::string_view ground) {
  const std::string path = "Prefabs/Stadium/" + std::string(ground);
  GameObject* stadium = instantiatePrefab(world, resources, path, nullptr);
  if (!stadium) return nullptr;
  buildCrowd(*stadium, resources, ground);
  return stadium;
}

// Index 0 gets the sunny sky; any other number, negative ones included, gets the starry one.
std::string_view skyForGround(int groundIndex) {
  return groundIndex == 0 ? "SkyBox/Sunny3 Skybox" : "SkyBox/StarryNight Skybox";
}

// False means the file was missing or not an object, and the renderer is then untouched. On
// success the sky is replaced whole, while light, fog and shadow values absent from the file keep
// what the renderer already had.
bool applySky(RenderSystem& render, Resources& resources, std::string_view skyPath) {
  auto blob = resources.load<Blob>(skyPath);
  if (!blob) return false;
  const json j = parseJsonText(blob->bytes);
  if (!j.is_object()) {
    log::warn("%.*s: not a sky", int(skyPath.size()), skyPath.data());
    return false;
  }
  const std::string who(skyPath);
  Sky sky;
  readVec<3>(j, "zenith", sky.zenith, who);
  readVec<3>(j, "horizon", sky.horizon, who);
  readVec<3>(j, "ground", sky.ground, who);
  sky.sunDisc = readBool(j, "sunDisc", true, who);
  if (auto pano = readString(j, "panorama", who); !pano.empty()) sky.panorama = resources.load<Texture>(pano);
  render.sky = sky;
  Lighting& l = render.lighting;
  vec3 dir = l.sunDirection;
  // A zero vector has no direction and cannot be normalised, so the current sun direction stays.
  if (readVec<3>(j, "sunDirection", dir, who) && glm::length(dir) > 0) l.sunDirection = glm::normalize(dir);
  readVec<3>(j, "sunColor", l.sunColor, who);
  l.sunIntensity = readFloat(j, "sunIntensity", l.sunIntensity, who);
  readVec<3>(j, "ambient", l.ambient, who);
  if (auto fog = j.find("fog"); fog != j.end() && fog->is_object()) {
    // The presence of a "fog" object turns fog on, even an empty one.
    l.fog = true;
    readVec<3>(*fog, "color", l.fogColor, who);
    l.fogStart = readFloat(*fog, "start", l.fogStart, who);
    // The end is kept at least 1 past the start: 200 with an end of 150 gives 201.
    l.fogEnd = std::max(l.fogStart + 1, readFloat(*fog, "end", l.fogEnd, who));
  }
  render.shadows.color.w = std::clamp(readFloat(j, "shadow", render.shadows.color.w, who), 0.0f, 1.0f);
  return true;
}

}  // namespace game
