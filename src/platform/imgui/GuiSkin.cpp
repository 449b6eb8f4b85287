/*
 * Builds GUI skins: either the default look, painted into textures here, or a JSON skin laid over
 * that default. load reads the file and hands its text to fromText, which starts from makeDefault,
 * reads the skin-wide font and sizes, then runs readStyle for the styles the JSON gives. readStyle
 * goes from the general to the particular: the style's own colour and background fill its states
 * first, then keys such as "hover" refine them through readState. Missing keys leave what is
 * already there, so the order of these passes decides which value wins.
 */
#include "platform/imgui/GuiSkin.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/imgui/Font.h"
#include "platform/render/Texture.h"

namespace crease {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

struct Colour {
  float r, g, b, a;
};

// A rounded panel with a vertical gradient and a one-texel rim: the default look's pieces.
std::shared_ptr<Texture> panel(int size, float radius, Colour top, Colour bottom, Colour rim, float rimWidth,
                               bool check = false) {
  // Works texel by texel: the distance to the rounded outline gives both the coverage, which
  // softens the edge, and the blend from gradient to rim.
  ImageData img;
  img.width = img.height = size;
  img.rgba.resize(size_t(size) * size_t(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance outside the rounded rectangle (negative inside), sampled at the texel centre.
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // What remains after the subtraction is the part past the corner centres. For size 20 and
      // radius 4 the straight half-length is 6, so the leftmost texel of a middle row has qx = 9.5
      // - 6 = 3.5 and d = 3.5 - 4 = -0.5. The corner texel has 3.5 on both axes and d of about
      // 0.95, outside the curve.
      const float qx = std::max(std::abs(px - size * 0.5f) - (size * 0.5f - radius), 0.0f);
      const float qy = std::max(std::abs(py - size * 0.5f) - (size * 0.5f - radius), 0.0f);
      const float d = std::sqrt(qx * qx + qy * qy) - radius;
      // One texel of smoothing: full cover half a texel inside the outline, half on it, none half
      // a texel outside.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float t = py / float(size);
      Colour c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
               top.a + (bottom.a - top.a) * t};
      // The rim is measured inwards from the outline. With rimWidth 1.2, d = -0.5 clamps to a full
      // rim, d = -1.5 gives 0.2 and d = -2.5 gives plain gradient.
      const float rimMix = std::clamp(d + rimWidth + 0.5f, 0.0f, 1.0f);
      c = {c.r + (rim.r - c.r) * rimMix, c.g + (rim.g - c.g) * rimMix, c.b + (rim.b - c.b) * rimMix,
           c.a + (rim.a - c.a) * rimMix};
      if (check) {
        // A tick: two strokes from (0.25, 0.5) to (0.42, 0.7) to (0.75, 0.3) of the box.
        auto seg = [&](float ax, float ay, float bx, float by) {
          // Computed in fractions of the box and multiplied by size at the end, so the result is
          // in texels like the ink width below. Clamping h makes points past a stroke's end
          // measure to that end, which rounds it.
          const float ux = px / size - ax, uy = py / size - ay, vx = bx - ax, vy = by - ay;
          const float h = std::clamp((ux * vx + uy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
          const float dx = ux - vx * h, dy = uy - vy * h;
          return std::sqrt(dx * dx + dy * dy) * size;
        };
        const float dist = std::min(seg(0.25f, 0.5f, 0.42f, 0.7f), seg(0.42f, 0.7f, 0.76f, 0.28f));
        // Half the stroke's width is 9% of the size, 1.8 texels at size 20. Using the nearer
        // stroke joins the two at the bend without inking it twice.
        const float ink = std::clamp(size * 0.09f - dist + 0.5f, 0.0f, 1.0f);
        c = {c.r + (1 - c.r) * ink, c.g + (1 - c.g) * ink, c.b + (1 - c.b) * ink, c.a};
      }
      uint8_t* p = &img.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
      p[0] = uint8_t(std::lround(c.r * 255));
      p[1] = uint8_t(std::lround(c.g * 255));
      p[2] = uint8_t(std::lround(c.b * 255));
      // Coverage goes into alpha alone, so the colour stays at full strength along the soft edge
      // (straight alpha, not premultiplied).
      p[3] = uint8_t(std::lround(c.a * cover * 255));
    }
  return Texture::fromImage(std::move(img));
}

// A whole number from the skin, clamped as a double first: a huge one must not be cast to int.
int clampedInt(const json& j, int lo, int hi) {
  // The cast cuts fractions: 20.9 gives 20. Callers test is_number first, because get throws on a
  // string.
  return int(std::clamp(j.get<double>(), double(lo), double(hi)));
}

void setBorder(GuiStyle& s, float b) { s.border = {b, b, b, b}; }
void setPadding(GuiStyle& s, float l, float r, float t, float b) { s.padding = {l, r, t, b}; }

// Writes out only when the whole colour is valid, so a bad one leaves the caller's value standing.
// Three numbers mean alpha 1; elements after the fourth are ignored.
bool readColor(const json& j, vec4& out) {
  if (!j.is_array() || j.size() < 3) return false;
  for (size_t i = 0; i < std::min<size_t>(4, j.size()); ++i)
    if (!j[i].is_number()) return false;
  out = vec4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f);
  return true;
}

// Takes exactly four numbers in the order left, right, top, bottom; anything else leaves out
// untouched.
bool readOffset(const json& j, GuiOffset& out) {
  if (!j.is_array() || j.size() != 4) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  return true;
}

bool readVec2(const json& j, vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = vec2(j[0].get<float>(), j[1].get<float>());
  return true;
}

// A background is a picture file beside the skin, or a panel the skin describes:
// {"color": [r,g,b,a], "border": {"color": [...], "width": w}, "radius": r}, drawn here at
// twice the GUI size so it stays crisp on big screens.
std::shared_ptr<Texture> readBackground(const json& j, const fs::path& dir, GuiStyle& s, const std::string& where) {
  // A picture keeps the border and borderScale the style already has. If it fails to load, the
  // null is returned and the caller stores it, so the default's picture does not show through.
  if (j.is_string()) {
    auto t = Texture::load(dir / j.get<std::string>());
    if (!t) log::warn("skin %s: background %s does not load", where.c_str(), j.get<std::string>().c_str());
    return t;
  }
  // Other JSON values, such as null or false, give no background, which lets a skin remove the
  // default one.
  if (!j.is_object()) return nullptr;
  // These stand in for parts left out or malformed: an opaque white fill, no rim, square corners.
  vec4 fill(1), rim(0);
  float width = 0, radius = 0;
  if (auto it = j.find("color"); it != j.end()) readColor(*it, fill);
  // The limits here and on the width bound the texture: at 64 and 16, edge is 81 and the picture
  // 328 texels a side.
  if (auto it = j.find("radius"); it != j.end() && it->is_number()) radius = std::clamp(it->get<float>(), 0.0f, 64.0f);
  if (auto it = j.find("border"); it != j.end() && it->is_object()) {
    if (auto c = it->find("color"); c != it->end()) readColor(*c, rim);
    if (auto w = it->find("width"); w != it->end() && w->is_number()) width = std::clamp(w->get<float>(), 0.0f, 16.0f);
  }
  // The edge must hold the whole corner, so that the nine slices stretch only the flat middle.
  // Radius 9 and width 1.5 give ceil(11.5) = 12, a size of (24 + 2) * 2 = 52 texels and borders of
  // 24, leaving 4 texels to stretch.
  const float edge = std::ceil(radius + width + 1);
  const int size = int(edge * 2 + 2) * 2;
  // panel blends some rim into the outermost texels even at width 0, so the rim takes the fill's
  // colour to make that blend invisible.
  if (width <= 0) rim = fill;
  // Border and scale belong to the style, not to one state, so the last panel read sets them for
  // all its states. The 24 texels of the example become 12 GUI pixels at scale 0.5.
  s.border = {edge * 2, edge * 2, edge * 2, edge * 2};
  s.borderScale = 0.5f;
  return panel(size, radius * 2, {fill.x, fill.y, fill.z, fill.w}, {fill.x, fill.y, fill.z, fill.w},
               {rim.x, rim.y, rim.z, rim.w}, width * 2);
}

// s must come in holding the look to refine, since a key that is left out keeps its value. The
// whole style is passed as well because a described background sets the style's border.
void readState(const json& j, const fs::path& dir, GuiStyle& style, GuiStyleState& s, const std::string& where) {
  if (!j.is_object()) return;
  if (auto it = j.find("background"); it != j.end()) s.background = readBackground(*it, dir, style, where);
  if (auto it = j.find("textColor"); it != j.end()) readColor(*it, s.textColor);
}

// The fonts a skin names, loaded once each.
struct FontCache {
  fs::path dir;
  std::vector<std::pair<std::string, std::shared_ptr<Font>>> loaded;
  std::shared_ptr<Font> get(const std::string& name, const std::string& where) {
    for (auto& [n, f] : loaded)
      if (n == name) return f;
    auto f = Font::load(dir / name);
    if (!f) log::warn("skin %s: font %s does not load; the skin's font stands in", where.c_str(), name.c_str());
    // A failed load is remembered as null too, so a bad name used by several styles is tried and
    // logged once.
    loaded.emplace_back(name, f);
    return f;
  }
};

void readStyle(const json& j, const fs::path& dir, FontCache& fonts, GuiStyle& s, bool toggle,
               const std::string& where) {
  if (!j.is_object()) return;
  // s.font already holds the skin's font, so it is replaced only when the named one loads.
  if (auto it = j.find("font"); it != j.end() && it->is_string())
    if (auto f = fonts.get(it->get<std::string>(), where)) s.font = std::move(f);
  // Zero is allowed here, unlike for the skin's own size, because in a style it means the font's
  // default size.
  if (auto it = j.find("fontSize"); it != j.end() && it->is_number()) s.fontSize = clampedInt(*it, 0, 256);
  if (auto it = j.find("alignment"); it != j.end() && it->is_string())
    s.alignment = anchorFromName(it->get<std::string>(), s.alignment);
  if (auto it = j.find("wordWrap"); it != j.end() && it->is_boolean()) s.wordWrap = it->get<bool>();
  if (auto it = j.find("clipping"); it != j.end()) {
    if (it->is_boolean()) s.clipping = it->get<bool>();
    else if (it->is_string()) s.clipping = it->get<std::string>() != "Overflow";
  }
  if (auto it = j.find("padding"); it != j.end()) readOffset(*it, s.padding);
  // Read before the backgrounds: a picture uses these borders, while a described panel overwrites
  // them with ones that fit its corners.
  if (auto it = j.find("border"); it != j.end()) readOffset(*it, s.border);
  if (auto it = j.find("outline"); it != j.end() && it->is_number()) s.outline = std::max(0.0f, it->get<float>());
  if (auto it = j.find("outlineColor"); it != j.end()) readColor(*it, s.outlineColor);
  if (auto it = j.find("shadow"); it != j.end() && it->is_object()) {
    if (auto o = it->find("offset"); o != it->end()) readVec2(*o, s.shadowOffset);
    if (auto c = it->find("color"); c != it->end()) readColor(*c, s.shadowColor);
  }
  // The style's own colour and background are its normal look; "hover" and "active" and
  // the rest refine it. A toggle's "active" look is its look when on.
  GuiStyleState* all[] = {&s.normal, &s.hover, &s.active, &s.focused, &s.onNormal, &s.onHover, &s.onActive};
  vec4 colour;
  // A malformed colour fails the condition, so the states keep their own colours.
  if (auto it = j.find("textColor"); it != j.end() && readColor(*it, colour))
    for (GuiStyleState* st : all) st->textColor = colour;
  if (auto it = j.find("background"); it != j.end()) {
    // Read once and shared by the seven states. It also replaces the default's hover and pressed
    // pictures, which would otherwise appear over a skin's own background.
    auto picture = readBackground(*it, dir, s, where);
    for (GuiStyleState* st : all) st->background = picture;
  }
  // The order matters: "active" also writes the focused state, or the on states of a toggle, so
  // the keys naming those states come after it and win.
  const std::pair<const char*, std::vector<GuiStyleState*>> states[] = {
      {"normal", {&s.normal}},
      {"hover", {&s.hover}},
      {"active", toggle ? std::vector<GuiStyleState*>{&s.active, &s.onNormal, &s.onHover, &s.onActive}
                        : std::vector<GuiStyleState*>{&s.active, &s.focused}},
      {"focused", {&s.focused}},
      {"onNormal", {&s.onNormal}},
      {"onHover", {&s.onHover}},
      {"onActive", {&s.onActive}},
  };
  for (const auto& [key, targets] : states) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    // Starting from the first target's look lets a state give one key only: a button's "active"
    // with just a textColor keeps the background it had. The result then replaces each target in
    // full.
    GuiStyleState st = *targets.front();
    readState(*it, dir, s, st, where + "." + key);
    for (GuiStyleState* t : targets) *t = st;
  }
}

}  // namespace

// A linear search for the exact name, case included; an unknown name gives the fallback, so
// readStyle passes the current alignment.
TextAnchor anchorFromName(std::string_view name, TextAnchor fallback) {
  for (auto [n, a] : kAnchors)
    if (n == name) return a;
  return fallback;
}

std::shared_ptr<GuiSkin> GuiSkin::makeDefault() {
  auto skin = std::make_shared<GuiSkin>();
  // Without the file the font stays null, and the styles get that null at the end of this
  // function.
  if (fs::exists(kSystemFont)) skin->font = Font::load(kSystemFont);
  if (!skin->font && log::firstTime("gui:default-font"))
    log::warn("no default font at %s: text draws only with a skin's font", kSystemFont);

  const Colour white{1, 1, 1, 1};
  // Slate panels with a light rim, brighter when hovered, darker when pressed.
  auto buttonLook = [&](float lift) {
    return panel(32, 7, {0.36f + lift, 0.42f + lift, 0.52f + lift, 1}, {0.22f + lift, 0.27f + lift, 0.35f + lift, 1},
                 {0.70f, 0.76f, 0.85f, 1}, 1.2f);
  };
  GuiStyle& b = skin->button;
  b.normal = {buttonLook(0), vec4(1)};
  b.hover = {buttonLook(0.06f), vec4(1)};
  b.active = {buttonLook(-0.10f), vec4(0.9f)};
  // These copies share the pressed texture, so a button that is on looks held down.
  b.onNormal = b.active;
  b.onHover = b.active;
  b.onActive = b.active;
  b.focused = b.normal;
  b.alignment = TextAnchor::MiddleCenter;
  // The 8 texel slices contain the corner of radius 7 and leave 16 of the 32 texels to stretch.
  setBorder(b, 8);
  setPadding(b, 6, 6, 3, 3);

  GuiStyle& box = skin->box;
  box.normal = {panel(32, 6, {0.12f, 0.15f, 0.20f, 0.88f}, {0.10f, 0.12f, 0.17f, 0.88f}, {0.45f, 0.52f, 0.62f, 1}, 1),
                vec4(1)};
  box.alignment = TextAnchor::UpperCenter;
  setBorder(box, 8);
  setPadding(box, 4, 4, 4, 4);

  GuiStyle& w = skin->window;
  // Copies the box's alignment and border, so it has to follow the box's setup; the background and
  // padding are then replaced.
  w = box;
  w.normal.background = panel(32, 8, {0.18f, 0.22f, 0.30f, 0.96f}, {0.12f, 0.15f, 0.21f, 0.96f},
                              {0.55f, 0.62f, 0.72f, 1}, 1.5f);
  w.onNormal = w.normal;
  setPadding(w, 8, 8, 22, 8);  // the title sits in the top padding

  GuiStyle& t = skin->toggle;
  // Painted at 20 texels to match the default toggleBoxSize of 20.
  const auto off = panel(20, 4, {0.85f, 0.88f, 0.92f, 1}, {0.70f, 0.74f, 0.80f, 1}, {0.30f, 0.34f, 0.40f, 1}, 1.2f);
  const auto on = panel(20, 4, {0.25f, 0.55f, 0.95f, 1}, {0.15f, 0.40f, 0.80f, 1}, {0.10f, 0.25f, 0.55f, 1}, 1.2f, true);
  t.normal = {off, vec4(1)};
  t.hover = t.normal;
  t.active = t.normal;
  t.onNormal = {on, vec4(1)};
  t.onHover = t.onNormal;
  t.onActive = t.onNormal;
  t.alignment = TextAnchor::MiddleLeft;
  // Leaves room for the 20 unit check box and a gap of 6 before the text.
  setPadding(t, 26, 0, 0, 0);

  GuiStyle& f = skin->textField;
  f.normal = {panel(16, 3, {0.96f, 0.96f, 0.97f, 1}, {0.90f, 0.91f, 0.93f, 1}, {0.45f, 0.48f, 0.52f, 1}, 1),
              vec4(0.08f, 0.08f, 0.10f, 1)};
  f.hover = f.normal;
  f.active = f.normal;
  // Typing focus shows as a thicker blue rim around a whiter field.
  f.focused = {panel(16, 3, {1, 1, 1, 1}, {0.95f, 0.96f, 0.98f, 1}, {0.20f, 0.50f, 0.95f, 1}, 1.6f),
               vec4(0.05f, 0.05f, 0.08f, 1)};
  f.alignment = TextAnchor::MiddleLeft;
  f.clipping = true;
  setBorder(f, 4);
  setPadding(f, 5, 5, 2, 2);

  GuiStyle& l = skin->label;
  // A state's text colour starts out black, so all seven are set here; a state left out would turn
  // the label black.
  for (GuiStyleState* st : {&l.normal, &l.hover, &l.active, &l.focused, &l.onNormal, &l.onHover, &l.onActive})
    st->textColor = vec4(white.r, white.g, white.b, white.a);
  l.wordWrap = true;
  for (GuiStyle* s : {&b, &box, &w, &t, &f, &l}) s->font = skin->font;
  return skin;
}

std::shared_ptr<GuiSkin> GuiSkin::load(const fs::path& file) {
  // Returns null if the file cannot be opened. Otherwise its folder becomes the place where fonts
  // and pictures are looked up.
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream ss;
  ss << in.rdbuf();
  return fromText(ss.str(), file.parent_path(), file.string());
}

std::shared_ptr<GuiSkin> GuiSkin::fromText(std::string_view text, const fs::path& dir, const std::string& source) {
  const json j = parseJsonText(text);
  if (j.is_discarded() || !j.is_object()) {
    log::warn("skin %s is not a JSON object (or nests too deep)", source.c_str());
    return nullptr;
  }
  // Starting from a complete default means the JSON needs to hold only what differs.
  auto skin = makeDefault();
  FontCache fonts{dir, {}};
  // Used in log lines: a source of FontSkin/FontSkin.json gives "FontSkin", and a state is
  // reported as "FontSkin.button.active".
  const std::string name = fs::path(source).stem().string();
  if (auto it = j.find("font"); it != j.end() && it->is_string())
    if (auto font = fonts.get(it->get<std::string>(), name)) skin->font = std::move(font);
  if (auto it = j.find("fontSize"); it != j.end() && it->is_number())
    skin->fontSize = clampedInt(*it, 4, 256);
  if (auto it = j.find("toggleBoxSize"); it != j.end() && it->is_number())
    skin->toggleBoxSize = std::max(0.0f, it->get<float>());
  const std::pair<const char*, GuiStyle*> styles[] = {
      {"box", &skin->box},     {"button", &skin->button},       {"toggle", &skin->toggle},
      {"label", &skin->label}, {"textField", &skin->textField}, {"window", &skin->window},
  };
  for (auto [key, style] : styles) {
    // Done before the lookup so that styles the JSON leaves out also change to the skin's font,
    // and before readStyle so that a style's own font can replace it.
    style->font = skin->font;
    auto it = j.find(key);
    if (it == j.end()) continue;
    const bool toggle = style == &skin->toggle;
    readStyle(*it, dir, fonts, *style, toggle, name + "." + key);
    // A skin that draws its own toggle face does without the check box.
    if (toggle && it->contains("background")) skin->toggleBoxSize = 0;
  }
  return skin;
}

}  // namespace crease
