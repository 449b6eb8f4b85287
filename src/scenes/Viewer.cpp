/*
 * Turns the --viewer command line flags into a registered scene and loads it at once. The scene
 * builder puts up the stadium and the match layout, picks one camera, optionally starts a clip on
 * it and adds the wire boxes last; the sky is applied only after that build succeeds. A missing
 * ground or stadium ends the build, while an unknown camera or clip is only logged and the view
 * goes on without it.
 */
#include "scenes/Viewer.h"

#include <cstdlib>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "scenes/SceneData.h"

namespace game {

using namespace crease;

namespace {

// The twelve edges of a box of this size as bars of a fixed thickness, so small volumes and
// the boundary's tall ones both read.
std::shared_ptr<Mesh> wireBox(vec3 size) {
  // Added on both sides of an edge, so a bar is 0.24 across whatever the size of the box.
  constexpr float t = 0.12f;
  Primitive p;
  auto bar = [&](vec3 a, vec3 b, int axis) {
    vec3 lo = glm::min(a, b), hi = glm::max(a, b);
    // Only the two crosswise axes are widened; along its own axis the bar keeps the length of the
    // edge.
    for (int k = 0; k < 3; ++k)
      if (k != axis) lo[k] -= t, hi[k] += t;
    auto base = uint32_t(p.positions.size());
    // The bits of i pick the corner: bit 0 is x, bit 1 is y, bit 2 is z, so corner 5 is (hi.x,
    // lo.y, hi.z). kFaces relies on this numbering.
    for (int i = 0; i < 8; ++i) p.positions.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    // Both windings, so the bars show from inside the volume as well.
    constexpr uint32_t kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
      p.indices.insert(p.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
      p.indices.insert(p.indices.end(), {base + f[0], base + f[2], base + f[1], base + f[0], base + f[3], base + f[2]});
    }
  };
  const vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i < 4; ++i) {
      vec3 a = -h, b = -h;
      // The four edges along an axis differ only in the signs of the other two. For axis 1 (y), u
      // is 2 and v is 0, and i = 1 gives the edge at +z, -x.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      a[u] = b[u] = (i & 1) ? h[u] : -h[u];
      a[v] = b[v] = (i & 2) ? h[v] : -h[v];
      b[axis] = h[axis];
      bar(a, b, axis);
    }
  return Mesh::fromPrimitive(p);
}

vec4 wireColour(const std::string& tag) {
  if (tag == "StadiumBoundary") return {1, 0.3f, 0.3f, 1};
  if (tag == "Wide") return {1, 0.6f, 0.1f, 1};
  if (tag == "Fielder_Body") return {0.3f, 0.6f, 1, 1};
  // A prefix test: rfind from position 0 can match only at the start of the tag.
  if (tag.rfind("Crease", 0) == 0) return {1, 1, 0.2f, 1};
  return {0.4f, 1, 0.5f, 1};
}

void addWires(World& world) {
  // Gathered first because the loop below creates objects, which must not happen while
  // world.objects() is being walked.
  std::vector<GameObject*> volumes;
  for (const auto& o : world.objects())
    if (o->getComponent<BoxCollider>() || o->getComponent<SphereCollider>()) volumes.push_back(o.get());
  for (GameObject* o : volumes) {
    vec3 size{1}, center{0};
    if (auto* b = o->getComponent<BoxCollider>()) {
      // Only a solid box is skipped; a trigger tagged "Ground" still gets its wires.
      if (!b->isTrigger() && o->tag() == "Ground") continue;  // the ground itself: nothing to see
      size = b->size();
      center = b->center();
    } else if (auto* s = o->getComponent<SphereCollider>()) {
      // A sphere shows as the cube around it: radius 3 gives sides of 6.
      size = vec3(s->radius() * 2);
    }
    // As a child of its volume, the wire takes on the object's position, rotation and scale, so
    // the collider's own size and centre are used unchanged.
    GameObject& w = world.create("Wire", &o->transform());
    w.transform().setLocalPosition(center);
    Material m;
    m.lit = false;
    m.color = wireColour(o->tag());
    w.addComponent<MeshRenderer>(wireBox(size), m);
  }
}

// An exact name wins over an index. Returns an empty string and leaves index alone when neither
// fits.
std::string groundName(const SceneData& data, const std::string& arg, int& index) {
  for (size_t i = 0; i < data.grounds.size(); ++i)
    if (data.grounds[i] == arg) {
      index = int(i);
      return arg;
    }
  char* end = nullptr;
  const long n = std::strtol(arg.c_str(), &end, 10);
  // The whole argument must be a number: "3x" stops at the x and is refused. An empty argument
  // needs its own check, as strtol would leave end on the terminator.
  if (!arg.empty() && end && *end == 0 && n >= 0 && size_t(n) < data.grounds.size()) {
    index = int(n);
    return data.grounds[size_t(n)];
  }
  return {};
}

}  // namespace

bool buildViewerScene(World& world, Resources& resources, const ViewerSettings& s) {
  auto data = resources.load<SceneData>("Scenes/InGame");
  if (!data) return false;
  int index = 0;
  const std::string ground = groundName(*data, s.ground, index);
  if (ground.empty()) {
    log::error("viewer: no ground %s", s.ground.c_str());
    return false;
  }
  if (!buildStadium(world, resources, ground)) return false;
  buildSceneObjects(world, resources, *data);
  // Must follow buildSceneObjects, which registers the templates.
  world.instantiate("Stumps_Batsman");
  if (s.camera == "TossCamera") {
    // The toss as the match stages it: the ground moved aside, the figures on its pitch.
    if (GameObject* ground = world.findWithTag("Stadium", true)) ground->transform().setPosition({-704.0104f, 0, 0});
    for (const char* t : {"Toss/Toss - Umpire", "Toss/Toss - Player_Captain", "Toss/Toss -Opponent_Captain", "Toss/Coin"})
      world.instantiate(t);
  }
  GameObject* chosen = world.find(s.camera, true);
  Camera* cam = chosen ? chosen->getComponent<Camera>() : nullptr;
  if (!cam) {
    // Keeps the named object while chosen moves on to the main camera; null here means that
    // nothing had the name.
    GameObject* marker = chosen;
    chosen = world.find("Main Camera", true);
    cam = chosen ? chosen->getComponent<Camera>() : nullptr;
    if (marker && cam) {
      // A camera marker (stadium or side): the main camera stands there looking at the
      // middle, as the director puts it.
      if (auto* anim = chosen->getComponent<Animation>()) anim->Stop();
      chosen->transform().setPosition(marker->transform().position());
      chosen->transform().lookAt({0, 0, 10});
      cam->fieldOfView = 40;
    } else {
      log::error("viewer: no camera %s; showing the pitch view", s.camera.c_str());
    }
  }
  // With no camera found, cam is null and every camera is switched off.
  for (Camera* c : world.findComponents<Camera>(true)) c->setEnabled(c == cam);
  if (cam) {
    cam->setRect({0, 0, 1, 1});
    auto* anim = chosen->getComponent<Animation>();
    if (!anim && !s.clip.empty()) log::error("viewer: camera %s has no clip %s", s.camera.c_str(), s.clip.c_str());
    if (anim) {
      std::string clip = s.clip;
      if (clip.empty() && anim->hasClip(ground + "_GroundView")) clip = ground + "_GroundView";
      if (!clip.empty() && anim->Play(clip)) {
        // Setting the time does not move the camera by itself; Sample applies the pose, so the
        // view starts at clipTime.
        if (AnimationState* st = anim->state(clip)) st->setTime(s.clipTime);
        anim->Sample();
      } else if (!s.clip.empty()) {
        log::error("viewer: camera %s has no clip %s", s.camera.c_str(), s.clip.c_str());
      }
    }
  }
  // Runs last so that the stumps and toss figures made above are searched for colliders too.
  if (s.wire) addWires(world);
  return true;
}

bool startViewer(Engine& engine, const AppOptions& options) {
  auto it = options.gameFlags.find("--viewer");
  if (it == options.gameFlags.end()) return false;
  ViewerSettings s;
  s.ground = it->second;
  if (auto c = options.gameFlags.find("--camera"); c != options.gameFlags.end()) s.camera = c->second;
  if (auto c = options.gameFlags.find("--clip"); c != options.gameFlags.end()) s.clip = c->second;
  // Negative times become 0, and so does text that is not a number, since strtof returns 0 for it.
  if (auto c = options.gameFlags.find("--clip-time"); c != options.gameFlags.end())
    s.clipTime = std::max(0.0f, std::strtof(c->second.c_str(), nullptr));
  s.wire = options.gameFlags.count("--wire") > 0;
  Engine* e = &engine;
  // The settings are captured by value because the builder outlives this call; the engine is held
  // by pointer and must outlive the registered scene.
  engine.world.registerScene("Viewer", [e, s](World& w) {
    if (!buildViewerScene(w, e->resources, s)) return;
    auto data = e->resources.load<SceneData>("Scenes/InGame");
    int index = 0;
    for (size_t i = 0; data && i < data->grounds.size(); ++i)
      if (data->grounds[i] == s.ground || std::to_string(i) == s.ground) index = int(i);
    if (auto* render = e->system<RenderSystem>()) applySky(*render, e->resources, skyForGround(index));
  });
  engine.world.loadSceneNow("Viewer");
  // True means that the flag was given, even if the builder logged an error and stopped.
  return true;
}

}  // namespace game
