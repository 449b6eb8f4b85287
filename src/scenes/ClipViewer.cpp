/*
 * Draws a contact sheet of a model's clips: one row per clip, with copies of the model frozen at
 * evenly spaced times. startClipViewer reads the command-line flags, registers a scene whose
 * builder is build, and loads it at once. build picks the clips, lays out the grid, poses the
 * copies, then sets a camera to frame the sheet. ClipLabels draws the captions on every GUI pass,
 * finding that camera by its name "Main Camera", so the two names must stay equal.
 */
#include "scenes/ClipViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/imgui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelInstance.h"
#include "platform/render/RenderSystem.h"

namespace game {

using namespace crease;

namespace {

constexpr float kColumn = 6.5f;  // units between copies
constexpr float kRow = 7.5f;     // units between clips
constexpr float kTurn = 150.0f;  // towards the camera, a little to their left: a three-quarter view

struct Row {
  std::string clip;
  float length;
  bool path;
};

// The names and times beside each row, drawn over the picture.
class ClipLabels : public Component {
 public:
  // The captions are formatted once, here, so the rows must be final when the component is added.
  ClipLabels(std::vector<Row> rows, std::vector<vec3> at) : rows_(std::move(rows)), at_(std::move(at)) {
    style_.normal.textColor = {1, 1, 1, 1};
    style_.fontSize = 13;
    for (const Row& r : rows_) {
      char line[160];
      std::snprintf(line, sizeof line, "%s  (%.2f s%s)", r.clip.c_str(), r.length, r.path ? ", path" : "");
      text_.emplace_back(line);
    }
  }
  void OnGUI() override {
    GameObject* o = world().find("Main Camera");
    Camera* camera = o ? o->getComponent<Camera>() : nullptr;
    if (!camera) return;
    const float screenHeight = camera->pixelRect().w;
    for (size_t i = 0; i < rows_.size(); ++i) {
      // Screen points run up from the bottom; GUI rectangles down from the top.
      const vec3 p = camera->worldToScreenPoint(at_[i] + vec3(-kColumn * 0.45f, 6.0f, 0));
      GUI::Label({p.x, screenHeight - p.y, 600, 18}, std::string_view(text_[i]), &style_);
    }
  }

 private:
  std::vector<Row> rows_;
  std::vector<vec3> at_;  // each row's first copy
  std::vector<std::string> text_;
  GuiStyle style_;
};

void build(World& w, Engine& engine, const std::string& what, int frames, float turn) {
  std::string model = what, only;
  // "Bowler:RUN" gives model "Bowler" and clip "RUN"; no clip, an empty one or "*" selects every
  // clip.
  if (const size_t colon = what.find(':'); colon != std::string::npos) {
    model = what.substr(0, colon);
    only = what.substr(colon + 1);
  }
  if (only == "*") only.clear();
  const std::string path = model.find('/') == std::string::npos ? "Prefabs/Characters/" + model : model;
  auto asset = engine.resources.load<ModelAsset>(path);
  if (!asset) {
    log::error("--viewer-clip: no model %s", path.c_str());
    return;
  }
  auto prefab = ModelPrefab::make(asset);
  std::vector<Row> rows;
  for (const ClipData& c : asset->clips)
    if (only.empty() || c.name == only) rows.push_back({c.name, c.length, false});
  if (rows.empty()) {
    log::error("--viewer-clip: %s has no clip %s", path.c_str(), only.c_str());
    return;
  }

  // Many clips wrap into columns of strips, so the sheet keeps the screen's shape.
  const float strip = kColumn * float(frames) + kColumn * 0.8f;
  float aspect = 1.6f;
  if (engine.config().height > 0) aspect = float(engine.config().width) / float(engine.config().height);
  // Picks the column count that brings sheet width over height near the aspect. With 20 clips, 8
  // frames and aspect 1.6 a strip is 57.2 wide: 20 * 7.5 * 1.6 / 57.2 is 4.2, whose root rounds to
  // 2 columns.
  const int columns = std::max(1, int(std::lround(std::sqrt(float(rows.size()) * kRow * aspect / strip))));
  // Rounded up so that every row has a place; 20 clips in 2 columns give 10 each. It is at least 1
  // because rows is not empty here, and origin divides by it.
  const int perColumn = int((rows.size() + size_t(columns) - 1) / size_t(columns));
  // Fills a column downwards before starting the next: with 10 per column, row 13 stands at x
  // 57.2, y -22.5.
  auto origin = [&](size_t r) { return vec3(float(int(r) / perColumn) * strip, -float(int(r) % perColumn) * kRow, 0); };

  for (size_t r = 0; r < rows.size(); ++r) {
    auto clip = AnimationClip::fromModel(*asset, rows[r].clip);
    // A clip that cannot be made leaves its row without copies, but the row keeps its place and
    // its caption.
    if (!clip) continue;
    bool moves = false;
    for (const AnimationClip::Curve& c : clip->curves()) moves |= c.modelRoot;
    rows[r].path = moves;
    for (int i = 0; i < frames; ++i) {
      GameObject& slot = w.create("Slot");
      GameObject* copy = instantiateModel(w, *prefab, &slot.transform());
      if (!copy) continue;
      // The first copy shows time 0 and the last the clip's full length. This needs at least two
      // frames, which startClipViewer ensures.
      const float t = clip->length() * float(i) / float(frames - 1);
      if (moves) {
        Animation& anim = copy->addComponent<Animation>();
        // The path plays on the model object; its first child keeps the body still. Lay the
        // path along the row: the run goes left to right across the sheet.
        anim.addClip(clip, rows[r].clip);
        uint32_t hint = 0;
        const vec3 start = vec3(clip->sample(0, 0, hint));
        const vec3 end = vec3(clip->sample(0, clip->length(), hint));
        // The floor of 1 keeps the division below sound for a path that ends where it began.
        const float span = std::max(1.0f, glm::length(end - start));
        // With 8 frames the row is 45.5 units long, so a 20 unit path is scaled by 2.275 and a
        // copy 10 units along it stands at 22.75.
        const float scale = kColumn * float(frames - 1) / span;
        slot.transform().setLocalPosition(origin(r));
        slot.transform().setLocalRotation(fromHeading(90));  // the run goes left to right
        slot.transform().setLocalScale({1, 1, 1});
        anim.Play(rows[r].clip);
        anim[rows[r].clip].setTime(t);
        anim.Sample();
        // Keep the copies on the row: the path's progress maps onto the columns.
        const vec3 at = copy->transform().localPosition();
        copy->transform().setLocalPosition({0, 0, glm::length(at - start) * scale});
        anim.setEnabled(false);
      } else {
        slot.transform().setLocalPosition(origin(r) + vec3(float(i) * kColumn, 0, 0));
        slot.transform().setLocalRotation(fromHeading(turn));
        Transform& body = copy->transform();
        // A clip without a path plays on the model's first child, or on the model object itself
        // when it has no children.
        GameObject* first = body.children().empty() ? copy : &body.children()[0]->gameObject();
        Animation& a = first->addComponent<Animation>();
        a.addClip(clip, rows[r].clip);
        a.Play(rows[r].clip);
        a[rows[r].clip].setTime(t);
        a.Sample();
        a.setEnabled(false);
      }
    }
  }

  // One camera far off in front, with a narrow view, so the sheet is nearly flat.
  GameObject& cam = w.create("Main Camera");
  Camera& camera = cam.addComponent<Camera>();
  camera.clearFlags = ClearFlags::SolidColor;
  camera.backgroundColor = {0.24f, 0.45f, 0.22f, 1};
  camera.fieldOfView = 12;
  const float width = strip * float(columns), height = kRow * float(perColumn);
  const float half = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  // Far enough for both the height and the width to fit, plus 5 percent. A sheet 75 high and 114.4
  // wide at aspect 1.6 needs about 357 for its height and 340 for its width, so the camera stands
  // about 375 away.
  const float distance = 1.05f * std::max(height * 0.5f / half, width * 0.5f / (half * camera.aspect()));
  const vec3 centre(width * 0.5f - kColumn * 0.9f, -height * 0.5f + kRow * 0.62f, 0);
  cam.transform().setLocalPosition(centre - vec3(0, 0, distance));
  camera.farClip = distance * 2 + 100;
  camera.nearClip = std::max(0.3f, distance * 0.5f);
  if (auto* render = engine.system<RenderSystem>()) render->shadows.enabled = false;
  std::vector<vec3> at;
  for (size_t r = 0; r < rows.size(); ++r) at.push_back(origin(r));
  // Added after the loop above has filled in each row's path flag, because ClipLabels copies the
  // rows.
  w.create("Clip Labels").addComponent<ClipLabels>(rows, at);
}

}  // namespace

// Returns false, with nothing registered, when the flag is absent. Otherwise it returns true, even
// if build logs an error and leaves the scene empty.
bool startClipViewer(Engine& engine, const AppOptions& options) {
  const auto it = options.gameFlags.find("--viewer-clip");
  if (it == options.gameFlags.end()) return false;
  std::string what = it->second;
  // A clip already named after a colon wins over "--clip".
  if (auto clip = options.gameFlags.find("--clip"); clip != options.gameFlags.end() && what.find(':') == std::string::npos)
    what += ":" + clip->second;
  float turn = kTurn;
  if (auto t = options.gameFlags.find("--clip-turn"); t != options.gameFlags.end()) {
    char* end = nullptr;
    const float asked = std::strtof(t->second.c_str(), &end);
    // Text with no leading number, an infinity or a NaN keeps the default turn; "90x" is read as
    // 90.
    if (end != t->second.c_str() && std::isfinite(asked)) turn = asked;
    else log::error("--clip-turn: not a heading: %s", t->second.c_str());
  }
  const long frames = options.frames;
  // Fewer than 2 frames asked for means 8, and more than 24 are cut to 24.
  const int n = frames >= 2 ? int(std::min<long>(frames, 24)) : 8;
  // The engine is captured by reference and must outlive the registered scene; the other values
  // are copied.
  engine.world.registerScene("ClipViewer", [&engine, what, n, turn](World& w) { build(w, engine, what, n, turn); });
  engine.world.loadSceneNow("ClipViewer");
  return true;
}

}  // namespace game
