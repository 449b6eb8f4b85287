/*
 * Runs an immediate-mode GUI: each control call hashes an id, tests the pointer against its
 * clipped rectangle and appends draw items, and the answer goes straight back to the caller.
 * beginPass must come first, as it clears the lists and reads the pointer; endPass sorts the items
 * for painting and keeps the pass's control rectangles, which decide who gets the next press. The
 * pressed control, the focused field and its caret live on between passes, tied to controls by id
 * alone. Typed text and keys are queued by typeText and typeKey, read by the focused field, and
 * dropped at the end of the pass. Drawing code then reads text back through text, layoutText and
 * textBounds.
 */
#include "platform/imgui/GuiContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace crease {

namespace {
// The context between its beginPass and endPass, one for the whole process. It does not own the
// context, so the destructor clears it if a context dies in the middle of a pass.
GuiContext* gCurrent = nullptr;

// Control kinds, mixed into ids so a button and a toggle on the same spot differ.
enum : uint32_t { kButton = 1, kRepeat, kToggle, kTextField, kWindow };

constexpr uint64_t kFnvOffset = 1469598103934665603ull, kFnvPrime = 1099511628211ull;
// Folds bytes into a running hash, xor before multiply. The result is the seed of the next call,
// so the order in which parts are mixed matters.
uint64_t mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
  return h;
}
// Hashes the object's raw bytes, so T must have no padding. A pointer is hashed by its address,
// not by what it points to.
template <class T>
uint64_t mix(uint64_t h, const T& v) {
  return mix(h, &v, sizeof v);
}

// Encodes one code point in one to four bytes, the lead byte telling the length. For example
// 0x20AC takes the third branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Counts with nextCodepoint, so a malformed byte counts as one character, just as the other text
// code steps over it.
size_t codepointCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    nextCodepoint(s, i);
    ++n;
  }
  return n;
}

// The byte index of the code point before `at`.
size_t previousBoundary(std::string_view s, size_t at) {
  if (at == 0) return 0;
  // Continuation bytes look like 10xxxxxx, so step back over them to a lead byte. In a four-byte
  // string of 'a' and a three-byte character, `at` 4 gives 1.
  size_t i = at - 1;
  while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80) --i;
  return i;
}
}  // namespace

GuiContext* GuiContext::current() { return gCurrent; }

// defaultSkin_ must be declared before skin_, since members are initialised in declaration order.
// skin_ starts non-null and setSkin turns null into the default, which is why the controls use it
// without a check.
GuiContext::GuiContext() : defaultSkin_(GuiSkin::makeDefault()), skin_(defaultSkin_) {
  // Room for a busy screen, so steady passes do not allocate.
  items_.reserve(1024);
  textStore_.reserve(16 * 1024);
  registered_.reserve(256);
  previous_.reserve(256);
  seenIds_.reserve(256);
  groups_.reserve(16);
  idStack_.reserve(16);
  lines_.reserve(32);
  typed_.reserve(32);
  typedText_.reserve(256);
  masked_.reserve(256);
}

GuiContext::~GuiContext() {
  if (gCurrent == this) gCurrent = nullptr;
}

// The skin is not part of resetHookState, so it stays set across hooks and passes until it is
// changed again.
void GuiContext::setSkin(std::shared_ptr<GuiSkin> skin) { skin_ = skin ? std::move(skin) : defaultSkin_; }

// The control a press at `pos` belongs to: the lowest depth, then windows, then the one
// called first (0 for none).
uint64_t GuiContext::topmostAt(const std::vector<Registered>& controls, vec2 pos) {
  // A full tie keeps the earlier entry. Note that among equals the first call wins the press,
  // while painting puts the later call on top; window relies on this by registering its body after
  // its contents.
  const Registered* best = nullptr;
  for (const Registered& r : controls) {
    if (!r.rect.contains(pos)) continue;
    if (!best || r.depth < best->depth || (r.depth == best->depth && r.layer > best->layer) ||
        (r.depth == best->depth && r.layer == best->layer && r.order < best->order))
      best = &r;
  }
  return best ? best->id : 0;
}

// Starts a pass of w by h pixels. Clearing the lists keeps their storage, but it ends the life of
// the last pass's items and of any view text() gave out.
void GuiContext::beginPass(const Input& input, int w, int h, double realTime) {
  gCurrent = this;
  inPass_ = true;
  screenW_ = w;
  screenH_ = h;
  realTime_ = realTime;
  items_.clear();
  textStore_.clear();
  registered_.clear();
  seenIds_.clear();
  order_ = 0;
  layer_ = 0;
  idStack_.clear();
  groups_.clear();
  // The root group: no offset, clipped to the screen. Code throughout reads groups_.back(), so
  // this entry must stay until the next pass.
  groups_.push_back({vec2(0), Rect(0, 0, float(w), float(h))});
  resetHookState();
  hot_ = 0;

  // Touch 0 (the mouse on a desktop is touch 0 too); without a touch the mouse only hovers.
  pointer_ = Pointer{};
  if (input.touchCount() > 0) {
    const Touch& t = input.getTouch(0);
    // Input has y up from the bottom and the GUI has y down from the top: on a screen 720 high, a
    // touch at y 700 lands at 20.
    pointer_.pos = vec2(t.position.x, float(h) - t.position.y);
    pointer_.present = true;
    pointer_.began = t.phase == TouchPhase::Began;
    pointer_.ended = t.phase == TouchPhase::Ended;
    pointer_.canceled = t.phase == TouchPhase::Canceled;
    pointer_.held = !pointer_.ended && !pointer_.canceled;
  } else {
    const vec2 m = input.mousePosition();
    pointer_.pos = vec2(m.x, float(h) - m.y);
    pointer_.present = true;
  }

  pressTaken_ = false;
  pressTarget_ = 0;
  if (pointer_.began) {
    // A new press forgets the old owner before any control runs. If the last pass showed nothing
    // at that spot, pressTarget_ stays 0 and the first control called under the pointer may take
    // the press.
    active_ = 0;
    // What the player pressed is what the last pass showed there.
    pressTarget_ = topmostAt(previous_, pointer_.pos);
  }
}

// The steps depend on their order: the press finds its owner first, then focus is compared with
// that owner, and only then is the owner released.
void GuiContext::endPass() {
  if (groups_.size() != 1 && log::firstTime("gui:groups"))
    log::warn("a GUI pass ended with %zu groups open", groups_.size() - 1);
  // The control the last pass showed under the press was not drawn this pass (the screen
  // changed under the finger, or the control's look did): the press goes to what this pass
  // showed there, so a quick second tap is not lost.
  if (pointer_.began && !pressTaken_) {
    // Only ownership is handed over here. The control reports the click in a later pass, when the
    // pointer is released inside it.
    if (const uint64_t id = topmostAt(registered_, pointer_.pos)) active_ = id;
  }
  // Focus is given on release, so a press on a new field first ends the old field's typing, and
  // the release then focuses the new one.
  if (pointer_.began && focus_ && active_ != focus_) focus_ = 0;  // a press elsewhere ends typing
  // Cleared after the controls have run, because a click needs active_ still set in the pass where
  // the pointer ends.
  if (!pointer_.held) active_ = 0;
  // Typing lasts one pass: what no focused field took is lost rather than kept for a later one.
  typed_.clear();
  typedText_.clear();
  previous_.swap(registered_);
  // Higher depth first, windows over their depth, then call order: the painter's order.
  std::sort(items_.begin(), items_.end(), [](const GuiDrawItem& a, const GuiDrawItem& b) {
    // Controls and items draw `order` from one counter, so no two items of a pass share a value
    // and the unstable sort still gives one fixed result.
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  inPass_ = false;
  if (gCurrent == this) gCurrent = nullptr;
}

// Puts back what a hook may change so that it does not leak into the next one. scale_ and
// translate_ are derived from matrix_ and must be reset with it. The id stack and the skin are
// left as they are.
void GuiContext::resetHookState() {
  if (groups_.size() > 1) {
    if (log::firstTime("gui:hook-groups")) log::warn("an OnGUI hook left a GUI group open");
    groups_.resize(1);
  }
  matrix_ = mat4(1);
  scale_ = vec2(1);
  translate_ = vec2(0);
  depth_ = 0;
  enabled_ = true;
  color_ = vec4(1);
}

void GuiContext::typeText(std::string_view utf8) {
  // Text is recorded as an offset and length, since a later append may move the buffer. The key in
  // a text entry is a filler that textField does not read.
  const uint32_t begin = uint32_t(typedText_.size());
  typedText_.append(utf8);
  typed_.push_back({true, GuiKey::Return, begin, uint32_t(utf8.size())});
}

// Keys share one queue with text, so typing "a", Backspace, "b" is replayed in that order and
// leaves "b".
void GuiContext::typeKey(GuiKey key) { typed_.push_back({false, key, 0, 0}); }

// Keeps the whole matrix for matrix(), but positions use only scale and translation. glm stores
// columns first, so the translation is in m[3]: with scale 2 and translation 10, x = 5 lands at
// 20.
void GuiContext::setMatrix(const mat4& m) {
  matrix_ = m;
  if ((std::abs(m[0][1]) > 1e-6f || std::abs(m[1][0]) > 1e-6f) && log::firstTime("gui:rotation"))
    log::warn("the GUI matrix has a rotation; only its scale and translation are used");
  scale_ = vec2(m[0][0], m[1][1]);
  translate_ = vec2(m[3][0], m[3][1]);
}

// Each entry is seeded by the one below it, so the same id under two different parents gives
// different control ids.
void GuiContext::pushId(uint64_t id) { idStack_.push_back(mix(idStack_.empty() ? kFnvOffset : idStack_.back(), id)); }

void GuiContext::popId() {
  if (!idStack_.empty()) idStack_.pop_back();
}

// Group offsets are stored already summed, so the innermost one is enough. A group at (100, 50)
// inside one at (10, 10) holds (110, 60), and a control at (5, 5) in it comes to (115, 65).
Rect GuiContext::absolute(const Rect& r) const {
  const vec2 o = groups_.back().offset;
  return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// A negative scale swaps the edges, so they are put back in order to keep the size positive. With
// scale -1 and no translation, x 10 to 30 becomes -30 to -10, 20 wide.
Rect GuiContext::toScreen(const Rect& g) const {
  float x0 = g.x * scale_.x + translate_.x, x1 = g.xMax() * scale_.x + translate_.x;
  float y0 = g.y * scale_.y + translate_.y, y1 = g.yMax() * scale_.y + translate_.y;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Builds a control's identity from its scope, kind, rectangle and content. The rectangle is taken
// before the matrix is applied, so rescaling the GUI keeps the id, while a new caption or a moved
// control gets a new one and loses a press in progress. Zero is reserved for "no control" and is
// hashed again.
uint64_t GuiContext::controlId(uint32_t kind, const Rect& abs, const GuiContent& content) {
  uint64_t h = idStack_.empty() ? kFnvOffset : idStack_.back();
  h = mix(h, kind);
  // Rounded, so a rectangle that comes out of the same sums each pass keeps its id.
  const int32_t q[4] = {int32_t(std::lround(abs.x * 8)), int32_t(std::lround(abs.y * 8)),
                        int32_t(std::lround(abs.width * 8)), int32_t(std::lround(abs.height * 8))};
  h = mix(h, q, sizeof q);
  h = mix(h, content.text.data(), content.text.size());
  h = mix(h, content.image);
  // The same control twice in a pass: the repeat is told apart by its turn.
  while (h == 0 || std::find(seenIds_.begin(), seenIds_.end(), h) != seenIds_.end()) h = mix(h, uint32_t(0x9e3779b9));
  seenIds_.push_back(h);
  return h;
}

// Registers the control for later presses and works out how the pointer meets it. It must run once
// per control per pass, after controlId.
GuiContext::Interaction GuiContext::behave(uint64_t id, const Rect& screen) {
  Interaction in;
  const uint32_t order = order_++;
  // A disabled control is not registered either, so a press there can go to a control behind it.
  if (!enabled_ || !inPass_) return in;
  // Clipped to the group, so a part that is not visible can not be pressed.
  const Rect hit = screen.intersect(groups_.back().clip);
  if (!hit.empty()) registered_.push_back({id, hit, depth_, layer_, order});
  in.inside = pointer_.present && hit.contains(pointer_.pos);
  // One control takes each press, and if the last pass showed something at that spot, only that
  // control may.
  if (pointer_.began && !pressTaken_ && in.inside && (pressTarget_ == 0 || pressTarget_ == id)) {
    active_ = id;
    pressTaken_ = true;
  }
  in.active = active_ == id;
  in.pressed = in.active && in.inside && pointer_.held;
  // A click needs the press to have started here and to end here. Sliding off and letting go gives
  // nothing; sliding back before letting go still clicks.
  in.click = in.active && in.inside && pointer_.ended;
  // The first control under the pointer becomes hot. While another control holds the press none
  // does, so dragging across buttons does not light them.
  if (in.inside && !hot_ && (active_ == 0 || in.active)) hot_ = id;
  return in;
}

const GuiStyle& GuiContext::styleOr(const GuiStyle* style, const GuiStyle& fallback) const {
  return style ? *style : fallback;
}

vec4 GuiContext::tint(vec4 c) const {
  // The GUI colour multiplies every channel, and a disabled control then keeps half its alpha: 0.8
  // becomes 0.4.
  c *= color_;
  if (!enabled_) c.w *= 0.5f;
  return c;
}

// May be null when neither the style nor the skins have a font, so callers must check.
Font* GuiContext::fontOf(const GuiStyle& s) const {
  if (s.font) return s.font.get();
  if (skin_->font) return skin_->font.get();
  return defaultSkin_->font.get();
}

float GuiContext::fontSizeOf(const GuiStyle& s) const {
  return float(s.fontSize > 0 ? s.fontSize : std::max(1, skin_->fontSize));
}

const GuiStyleState& GuiContext::stateOf(const GuiStyle& s, bool on, const Interaction& in, bool focused) const {
  // A state without a picture falls back towards normal, so a style that only sets the
  // normal and pressed looks still shows something while hovered.
  const bool pressed = in.pressed, hover = in.inside && !pressed && (active_ == 0 || in.active);
  // Candidates run from the most specific look to normal; at most three are filled. Focus comes
  // before pressed and hovered.
  const GuiStyleState* chain[4] = {};
  int n = 0;
  if (on) {
    if (pressed) chain[n++] = &s.onActive;
    else if (hover) chain[n++] = &s.onHover;
    chain[n++] = &s.onNormal;
  } else if (focused) {
    chain[n++] = &s.focused;
  } else if (pressed) {
    chain[n++] = &s.active;
  } else if (hover) {
    chain[n++] = &s.hover;
  }
  chain[n++] = &s.normal;
  // The whole state is taken from the first candidate with a picture, so its text colour comes
  // along too.
  for (int i = 0; i < n; ++i)
    if (chain[i]->background) return *chain[i];
  // With no pictures at all, the most specific state wins, so a style can still change only its
  // text colour.
  return *chain[0];
}

void GuiContext::pushItem(GuiDrawItem item) {
  if (!inPass_) return;
  // The item holds a raw pointer, so a shared owner is kept with it until the items are cleared; a
  // caller may let go of the texture or font before it is drawn. An object not held by a
  // shared_ptr gives no owner and must outlive the item by itself.
  if (item.texture) item.keep = item.texture->weak_from_this().lock();
  else if (item.font) item.keep = item.font->weak_from_this().lock();
  item.depth = depth_;
  item.layer = layer_;
  item.order = order_++;
  items_.push_back(std::move(item));
}

void GuiContext::drawBackground(const Rect& screen, const GuiStyleState& state, const GuiStyle& style,
                                uint64_t control) {
  if (!state.background) return;
  GuiDrawItem it;
  it.kind = GuiDrawItem::Kind::Texture;
  it.rect = screen;
  it.clip = groups_.back().clip;
  it.texture = state.background.get();
  it.border = style.border;
  // Borders follow the size of the scale but not its sign, so a mirrored GUI does not get negative
  // borders.
  it.borderScale = glm::abs(scale_) * style.borderScale;
  it.color = tint(vec4(1));
  it.control = control;
  pushItem(it);
}

void GuiContext::drawText(const Rect& screen, std::string_view text, const GuiStyle& style, vec4 color,
                          uint64_t control, bool clip) {
  if (text.empty()) return;
  Font* font = fontOf(style);
  if (!font) return;
  GuiDrawItem it;
  it.kind = GuiDrawItem::Kind::Text;
  it.rect = screen;
  // With `clip` the text is also held inside the given rectangle; without it, it may run over as
  // far as the group allows.
  it.clip = clip ? screen.intersect(groups_.back().clip) : groups_.back().clip;
  it.color = tint(color);
  it.control = control;
  // The text is copied, so the caller's string need not outlive the call. Items keep offsets
  // because the store may move as it grows.
  it.textBegin = uint32_t(textStore_.size());
  it.textLength = uint32_t(text.size());
  textStore_.append(text);
  it.font = font;
  it.fontSize = fontSizeOf(style);
  // Vertical scale alone sizes the text, so uneven scaling does not stretch the letters. fontSize
  // stays unscaled, and layoutText multiplies the two.
  it.scale = std::abs(scale_.y);
  it.anchor = style.alignment;
  it.wordWrap = style.wordWrap;
  it.outline = style.outline * it.scale;
  it.outlineColor = tint(style.outlineColor);
  it.shadowOffset = style.shadowOffset * glm::abs(scale_);
  it.shadowColor = tint(style.shadowColor);
  pushItem(it);
}

void GuiContext::drawContent(const Rect& screen, const GuiContent& content, const GuiStyle& style, vec4 textColor,
                             uint64_t control, bool clip) {
  const vec2 s = glm::abs(scale_);
  Rect inner{screen.x + style.padding.left * s.x, screen.y + style.padding.top * s.y,
             screen.width - (style.padding.left + style.padding.right) * s.x,
             screen.height - (style.padding.top + style.padding.bottom) * s.y};
  if (content.image && content.image->width() > 0 && content.image->height() > 0 && !inner.empty()) {
    // A picture in a control keeps its shape: shrunk to fit, never grown past its own size.
    const float nativeW = float(content.image->width()) * s.x, nativeH = float(content.image->height()) * s.y;
    // At scale 1, a 200 x 100 picture in a 50 x 50 space gets min(1, 0.25, 0.5) = 0.25 and is
    // drawn 50 x 25.
    const float fit = std::min({1.0f, inner.width / nativeW, inner.height / nativeH});
    const float w = nativeW * fit, h = nativeH * fit;
    // This relies on the anchors being numbered row by row, three to a row: 5 gives column 1.0 and
    // row 0.5, the middle of the right edge.
    const int a = int(style.alignment);
    const float col = float(a % 3) * 0.5f, row = float(a / 3) * 0.5f;
    const bool withText = !content.text.empty();
    GuiDrawItem it;
    it.kind = GuiDrawItem::Kind::Texture;
    // Next to text the picture sits at the left edge whatever the alignment, and the text is then
    // aligned in the width that remains.
    it.rect = {withText ? inner.x : inner.x + (inner.width - w) * col, inner.y + (inner.height - h) * row, w, h};
    it.clip = clip ? screen.intersect(groups_.back().clip) : groups_.back().clip;
    it.texture = const_cast<Texture*>(content.image);
    it.color = tint(vec4(1));
    it.control = control;
    pushItem(it);
    if (withText) inner = {inner.x + w, inner.y, inner.width - w, inner.height};
  }
  drawText(inner, content.text, style, textColor, control, clip);
}

// The usual shape of a control: id, then behave, then the look chosen from its answer, then
// background and content. True only in the pass where the pointer is released.
bool GuiContext::button(const Rect& r, GuiContent content, const GuiStyle* style) {
  const GuiStyle& s = styleOr(style, skin_->button);
  const Rect abs = absolute(r), scr = toScreen(abs);
  const uint64_t id = controlId(kButton, abs, content);
  const Interaction in = behave(id, scr);
  const GuiStyleState& st = stateOf(s, false, in, false);
  drawBackground(scr, st, s, id);
  drawContent(scr, content, s, st.textColor, id, s.clipping);
  return in.click;
}

// Like button, but true in every pass while it is held with the pointer inside, so the rate of
// repeats is that of the passes.
bool GuiContext::repeatButton(const Rect& r, GuiContent content, const GuiStyle* style) {
  const GuiStyle& s = styleOr(style, skin_->button);
  const Rect abs = absolute(r), scr = toScreen(abs);
  const uint64_t id = controlId(kRepeat, abs, content);
  const Interaction in = behave(id, scr);
  const GuiStyleState& st = stateOf(s, false, in, false);
  drawBackground(scr, st, s, id);
  drawContent(scr, content, s, st.textColor, id, s.clipping);
  return in.pressed;
}

bool GuiContext::toggle(const Rect& r, bool value, GuiContent content, const GuiStyle* style) {
  const GuiStyle& s = styleOr(style, skin_->toggle);
  const Rect abs = absolute(r), scr = toScreen(abs);
  const uint64_t id = controlId(kToggle, abs, content);
  const Interaction in = behave(id, scr);
  // Flipped before the look is chosen, so the new state already shows in this pass.
  if (in.click) value = !value;
  const GuiStyleState& st = stateOf(s, value, in, false);
  // Compares addresses: the check box is for the skin's own toggle style, and any other style
  // fills the whole rectangle.
  if (&s == &skin_->toggle && skin_->toggleBoxSize > 0) {
    // The platform look: a check box on the left, the text after it.
    const float side = std::min(skin_->toggleBoxSize * std::abs(scale_.y), scr.height);
    // The side is limited by the control's height, and the width follows the horizontal scale: a
    // box of 20 at scale (2, 1) is 40 wide and 20 high. The text below still starts from the full
    // rectangle, so the style's left padding must make room for the box.
    drawBackground({scr.x, scr.y + (scr.height - side) * 0.5f, side * std::abs(scale_.x) / std::abs(scale_.y), side},
                   st, GuiStyle::none(), id);
  } else {
    drawBackground(scr, st, s, id);
  }
  drawContent(scr, content, s, st.textColor, id, s.clipping);
  return value;
}

// Labels and boxes draw with control 0 and skip behave, so they take no presses and do not shield
// what is behind them.
void GuiContext::label(const Rect& r, GuiContent content, const GuiStyle* style) {
  const GuiStyle& s = styleOr(style, skin_->label);
  const Rect scr = toScreen(absolute(r));
  drawBackground(scr, s.normal, s, 0);
  drawContent(scr, content, s, s.normal.textColor, 0, s.clipping);
}

void GuiContext::box(const Rect& r, GuiContent content, const GuiStyle* style) {
  const GuiStyle& s = styleOr(style, skin_->box);
  const Rect scr = toScreen(absolute(r));
  drawBackground(scr, s.normal, s, 0);
  drawContent(scr, content, s, s.normal.textColor, 0, s.clipping);
}

void GuiContext::drawTexture(const Rect& r, Texture* texture, Rect uv, vec4 tintColor) {
  if (!texture) return;
  GuiDrawItem it;
  it.kind = GuiDrawItem::Kind::Texture;
  it.rect = toScreen(absolute(r));
  it.clip = groups_.back().clip;
  it.texture = texture;
  it.uv = uv;
  it.color = tint(tintColor);
  pushItem(it);
}

void GuiContext::beginGroup(const Rect& r, GuiContent content, const GuiStyle* style) {
  const Rect abs = absolute(r), scr = toScreen(abs);
  if (style) {
    // Drawn before the group is pushed, so the group's own background is clipped by its parent.
    drawBackground(scr, style->normal, *style, 0);
    drawContent(scr, content, *style, style->normal.textColor, 0, true);
  }
  // The offset is in GUI units but the clip is in screen pixels, fixed with the matrix of this
  // moment. A later setMatrix moves the contents, not the clip.
  groups_.push_back({vec2(abs.x, abs.y), scr.intersect(groups_.back().clip)});
}

void GuiContext::endGroup() {
  // The root group must stay, as later calls read groups_.back().
  if (groups_.size() <= 1) {
    if (log::firstTime("gui:endgroup")) log::warn("EndGroup without BeginGroup");
    return;
  }
  groups_.pop_back();
}

Rect GuiContext::window(int id, const Rect& r, const std::function<void(int)>& draw, std::string_view title,
                        const GuiStyle* style) {
  const GuiStyle& s = styleOr(style, skin_->window);
  // Saved and put back, so controls after the window return to their layer even when windows are
  // nested.
  const uint8_t outerLayer = layer_;
  layer_ = 1;
  // The id fills the low half and the kind the high half. Going through uint32_t keeps a negative
  // id from spreading its sign bits into the kind.
  pushId(uint64_t(uint32_t(id)) | (uint64_t(kWindow) << 32));
  const Rect abs = absolute(r), scr = toScreen(abs);
  drawBackground(scr, s.normal, s, 0);
  if (!title.empty()) {
    GuiStyle titleStyle = s;
    titleStyle.alignment = TextAnchor::MiddleCenter;
    titleStyle.wordWrap = false;
    // The title strip is as high as the top padding, at least 4 units: a padding of 20 at scale
    // 1.5 gives 30 pixels.
    drawText({scr.x, scr.y, scr.width, std::max(s.padding.top, 4.0f) * std::abs(scale_.y)}, title, titleStyle,
             s.normal.textColor, 0, true);
  }
  groups_.push_back({vec2(abs.x, abs.y), scr.intersect(groups_.back().clip)});
  const size_t depthOfGroups = groups_.size();
  if (draw) draw(id);
  // Groups that `draw` left open are dropped, so the pop below removes the window's own group.
  if (groups_.size() > depthOfGroups) groups_.resize(depthOfGroups);
  groups_.pop_back();
  // The body last, so its own controls come first; it keeps presses off what is behind it.
  behave(controlId(kWindow, abs, {}), scr);
  popId();
  layer_ = outerLayer;
  return r;
}

bool GuiContext::textField(const Rect& r, std::string& text, int maxLength, const GuiStyle* style, char32_t mask) {
  const GuiStyle& s = styleOr(style, skin_->textField);
  const Rect abs = absolute(r), scr = toScreen(abs);
  // The id leaves the text out, because it changes with each key typed and the field would lose
  // its focus.
  const uint64_t id = controlId(kTextField, abs, {});
  const Interaction in = behave(id, scr);
  if (in.click && focus_ != id) {
    focus_ = id;
    caret_ = text.size();
  }
  // A disabled field keeps its focus but ignores typing until it is enabled again.
  const bool focused = focus_ == id && enabled_;
  bool changed = false;
  if (focused) {
    // The caller owns the text and may have shortened it since the last pass, so the caret is
    // brought back inside.
    caret_ = std::min(caret_, text.size());
    for (const Typed& t : typed_) {
      if (t.isText) {
        std::string_view run(typedText_.data() + t.begin, t.length);
        for (size_t i = 0; i < run.size();) {
          const size_t at = i;
          const uint32_t cp = nextCodepoint(run, i);
          if (cp < 32 || cp == 127) continue;  // a single line: no control characters
          // The limit counts characters, not bytes, and a negative one means no limit. With a
          // limit of 3, typing "cd" after "ab" gives "abc".
          if (maxLength >= 0 && codepointCount(text) >= size_t(maxLength)) break;
          text.insert(caret_, run.substr(at, i - at));
          caret_ += i - at;
          changed = true;
        }
        continue;
      }
      switch (t.key) {
        case GuiKey::Backspace:
          if (caret_ > 0) {
            const size_t from = previousBoundary(text, caret_);
            text.erase(from, caret_ - from);
            caret_ = from;
            changed = true;
          }
          break;
        case GuiKey::Delete:
          if (caret_ < text.size()) {
            size_t to = caret_;
            nextCodepoint(text, to);
            text.erase(caret_, to - caret_);
            changed = true;
          }
          break;
        case GuiKey::Left: caret_ = previousBoundary(text, caret_); break;
        case GuiKey::Right:
          // The caret is passed by reference, so decoding the character moves it past.
          if (caret_ < text.size()) nextCodepoint(text, caret_);
          break;
        case GuiKey::Home: caret_ = 0; break;
        case GuiKey::End: caret_ = text.size(); break;
        case GuiKey::Return: break;  // single line: Return is not text
      }
    }
  }
  std::string_view shown = text;
  size_t shownCaret = caret_;
  if (mask) {
    masked_.clear();
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
      // The caret is a byte offset into the real text and must become one into the masked text.
      // After a two-byte letter the caret is at 2, but with a '*' mask it shows at 1.
      if (i == caret_) shownCaret = masked_.size();
      nextCodepoint(text, i);
      appendUtf8(masked_, mask);
      ++n;
    }
    if (caret_ >= text.size()) shownCaret = masked_.size();
    shown = masked_;
  }
  const GuiStyleState& st = stateOf(s, false, in, focused);
  drawBackground(scr, st, s, id);
  GuiStyle line = s;
  line.wordWrap = false;
  // Text is clipped here whatever the style says, so a long entry does not run out of the field.
  drawContent(scr, GuiContent(shown), line, st.textColor, id, true);
  // The caret blinks twice a second where the next character goes.
  if (focused && std::fmod(realTime_, 1.0) < 0.5) {
    if (Font* font = fontOf(s)) {
      const float size = fontSizeOf(s) * std::abs(scale_.y);
      // Picks the atlas and scale as layoutText does, so the caret is measured with the same glyph
      // widths as the drawn text.
      const Font::Atlas& atlas = font->atlas(int(std::lround(size)));
      const float glyphScale = size / float(atlas.pixelSize());
      const vec2 sc = glm::abs(scale_);
      const Rect inner{scr.x + s.padding.left * sc.x, scr.y + s.padding.top * sc.y,
                       scr.width - (s.padding.left + s.padding.right) * sc.x,
                       scr.height - (s.padding.top + s.padding.bottom) * sc.y};
      const float x = inner.x + Font::width(atlas, shown.substr(0, std::min(shownCaret, shown.size()))) * glyphScale;
      const float h = atlas.lineHeight() * glyphScale;
      GuiDrawItem caret;
      caret.kind = GuiDrawItem::Kind::Solid;
      caret.rect = {x, inner.y + (inner.height - h) * 0.5f, std::max(1.0f, sc.x), h};
      caret.clip = scr.intersect(groups_.back().clip);
      caret.color = tint(st.textColor);
      caret.control = id;
      pushItem(caret);
    }
  }
  return changed;
}

std::string_view GuiContext::text(const GuiDrawItem& item) const {
  // Other kinds and spans outside the store give an empty view. The sum is made in size_t so it
  // can not wrap at 32 bits where size_t is wider.
  if (item.kind != GuiDrawItem::Kind::Text || size_t(item.textBegin) + item.textLength > textStore_.size()) return {};
  return std::string_view(textStore_).substr(item.textBegin, item.textLength);
}

// Breaks an item's text into lines and finds the first baseline. Null, with `lines` empty, means
// there is nothing to draw. Only the vertical alignment is applied; origin.x is the rectangle's
// left edge, and each line still has to be placed across by its width, as textBounds does.
const Font::Atlas* GuiContext::layoutText(const GuiDrawItem& item, std::vector<Font::Line>& lines, vec2& origin,
                                          float& lineHeight, float& glyphScale) {
  lines.clear();
  if (item.kind != GuiDrawItem::Kind::Text || !item.font) return nullptr;
  const float size = item.fontSize * item.scale;
  if (size < 0.5f) return nullptr;
  const Font::Atlas& atlas = item.font->atlas(int(std::lround(size)));
  // Makes up for the atlas having a whole, limited size: 300 pixels uses the 256 atlas at a scale
  // of about 1.17.
  glyphScale = size / float(atlas.pixelSize());
  // Layout measures in atlas pixels, so the width is converted first: 300 pixels at a glyph scale
  // of 1.5 wraps at 200.
  Font::layout(atlas, text(item), item.wordWrap, item.rect.width / glyphScale, lines);
  lineHeight = atlas.lineHeight() * glyphScale;
  const float total = lineHeight * float(lines.size());
  const int row = int(item.anchor) / 3;
  float top = item.rect.y;
  if (row == 1) top = item.rect.y + (item.rect.height - total) * 0.5f;
  if (row == 2) top = item.rect.yMax() - total;
  // The baseline is rounded to a whole pixel, so text does not sit between pixel rows.
  origin = vec2(item.rect.x, std::round(top + atlas.ascent() * glyphScale));
  return &atlas;
}

// Gives the box around the text itself, not the item's rectangle. It reuses lines_ as scratch, so
// each call overwrites the lines of the one before.
Rect GuiContext::textBounds(const GuiDrawItem& item) {
  vec2 origin;
  float lineHeight = 0, glyphScale = 1;
  const Font::Atlas* atlas = layoutText(item, lines_, origin, lineHeight, glyphScale);
  if (!atlas || lines_.empty()) return {};
  const int col = int(item.anchor) % 3;
  float x0 = INFINITY, x1 = -INFINITY;
  for (const Font::Line& l : lines_) {
    const float w = l.width * glyphScale;
    // Columns 0, 1 and 2 shift a line by none, half or all of the spare width: 120 centred in 200
    // starts 40 in.
    const float x = item.rect.x + (item.rect.width - w) * float(col) * 0.5f;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x + w);
  }
  // Takes the ascent off the baseline again to get back to the top of the first line.
  const float top = origin.y - atlas->ascent() * glyphScale;
  return {x0, top, x1 - x0, lineHeight * float(lines_.size())};
}

}  // namespace crease
