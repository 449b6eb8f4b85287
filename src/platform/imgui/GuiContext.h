#pragma once
// The immediate-mode GUI: each pass, OnGUI hooks call controls in order and a control answers
// at once (a button whether it was clicked). The pass records what it would draw; the
// renderer draws the record over the 3D picture, and headless runs keep it for hit tests,
// layout and tests to read.
//
// Coordinates are GUI pixels, origin top left, y down, mapped to the screen by the pass's
// matrix (the game scales a 960 x 640 layout to the screen). Only scale and translation of
// the matrix are used; a rotation in it is ignored with a log line.
//
// Controls are told apart by a hash of their kind, rectangle, content and, for exact
// repeats, their order in the pass (or an explicit id pushed with pushId). Pointer semantics
// (touch 0, or the mouse):
//   - the control under the press becomes the active one: the lowest depth wins, a window
//     over what is behind it, and among equals the one called first (as in the toolkit the
//     game was designed against); the choice uses the last pass's layout, which is what
//     the player saw, and falls back to the first control hit when nothing was there;
//   - Button is true on the pass the pointer is released over the control it was pressed
//     on: press outside and release inside is no click, nor is press inside and release
//     outside;
//   - RepeatButton is true on every pass from the press while held over it;
//   - a disabled control (enabled = false) is drawn at half opacity and takes no input, so a
//     press goes to what is under it.
// Per hook state: before each component's OnGUI the matrix, depth, colour and enabled flag
// go back to identity, 0, white and true, so one component's settings do not leak into the
// next. Lower depth draws on top.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/imgui/Font.h"
#include "platform/imgui/GuiSkin.h"
#include "platform/imgui/GuiTypes.h"

namespace crease {

class Input;
class Texture;

// One thing the pass would draw, in screen pixels (origin top left).
struct GuiDrawItem {
  enum class Kind : uint8_t { Texture, Text, Solid };
  Kind kind = Kind::Texture;
  Rect rect;                   // where, on the screen
  Rect clip;                   // cut to this (the screen, a group, a control)
  Texture* texture = nullptr;  // pictures: the picture; text: none (the font's atlas)
  Rect uv{0, 0, 1, 1};         // texture coordinates, v up
  GuiOffset border;            // nine-slice borders in texels (pictures)
  vec2 borderScale{1};         // texels to screen pixels for the borders
  vec4 color{1};
  int depth = 0;
  uint8_t layer = 0;           // 1 for windows: over the rest of their depth
  uint32_t order = 0;
  uint64_t control = 0;        // the control that drew it (0: plain drawing)
  // Held until the record is drawn: a screen may release its pictures in the middle of
  // the pass that drew them (a front-end state change empties the texture cache).
  std::shared_ptr<const void> keep;
  // Text
  uint32_t textBegin = 0, textLength = 0;  // in the pass's text store
  Font* font = nullptr;
  float fontSize = 0;          // GUI pixels
  float scale = 1;             // GUI pixels to screen pixels
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wordWrap = false;
  float outline = 0;
  vec4 outlineColor{0};
  vec2 shadowOffset{0};
  vec4 shadowColor{0};
};

enum class GuiKey { Backspace, Delete, Left, Right, Home, End, Return };

class GuiContext {
 public:
  GuiContext();
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // The context of the pass in progress (null outside a pass); the GUI facade uses it.
  static GuiContext* current();

  // Engine side: a pass over the frame's input on a screen of that size.
  void beginPass(const Input& input, int screenWidth, int screenHeight, double realTime);
  void endPass();
  // Before each component's OnGUI.
  void resetHookState();
  // Typed text and editing keys for the focused text field, from the window backend.
  void typeText(std::string_view utf8);
  void typeKey(GuiKey key);

  // Pass state.
  void setMatrix(const mat4& m);
  const mat4& matrix() const { return matrix_; }
  void setDepth(int depth) { depth_ = depth; }
  int depth() const { return depth_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void setColor(vec4 tint) { color_ = tint; }
  vec4 color() const { return color_; }
  void setSkin(std::shared_ptr<GuiSkin> skin);
  GuiSkin& skin() { return *skin_; }
  GuiSkin& defaultSkin() { return *defaultSkin_; }
  void pushId(uint64_t id);
  void popId();

  // Controls. A null style means the skin's style of that kind.
  bool button(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
  bool repeatButton(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
  bool toggle(const Rect& r, bool value, GuiContent content, const GuiStyle* style = nullptr);
  void label(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
  void box(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
  // Stretched to the rectangle; `uv` picks part of the picture (v up), tinted by `tint` and
  // the GUI colour. A null texture draws nothing.
  void drawTexture(const Rect& r, Texture* texture, Rect uv = {0, 0, 1, 1}, vec4 tint = vec4(1));
  // Drawing between them is relative to the group's top left and clipped to it.
  void beginGroup(const Rect& r, GuiContent content = {}, const GuiStyle* style = nullptr);
  void endGroup();
  // A panel with a title whose content `draw` fills, in the window's own coordinates. It stays
  // where it is given (no dragging on a phone) and answers that rectangle.
  Rect window(int id, const Rect& r, const std::function<void(int)>& draw, std::string_view title,
              const GuiStyle* style = nullptr);
  // Single-line entry; true when the text changed this pass. `mask` non-zero shows every
  // character as it (a password field).
  bool textField(const Rect& r, std::string& text, int maxLength = -1, const GuiStyle* style = nullptr,
                 char32_t mask = 0);

  // What the pass recorded (the last finished pass once it ended), in drawing order after
  // endPass: higher depth first.
  const std::vector<GuiDrawItem>& drawList() const { return items_; }
  std::string_view text(const GuiDrawItem& item) const;
  // Where a text item's glyphs land on the screen (the laid-out lines' bounds).
  Rect textBounds(const GuiDrawItem& item);
  // Lays out a text item: its lines and the pixel size of the atlas that draws them.
  const Font::Atlas* layoutText(const GuiDrawItem& item, std::vector<Font::Line>& lines, vec2& origin,
                                float& lineHeight, float& glyphScale);

  // Control state, for tests and the default look.
  uint64_t activeControl() const { return active_; }
  uint64_t hotControl() const { return hot_; }
  uint64_t focusedControl() const { return focus_; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

 private:
  struct Pointer {
    vec2 pos{0};  // screen pixels, origin top left
    bool present = false, began = false, held = false, ended = false, canceled = false;
  };
  struct Registered {
    uint64_t id;
    Rect rect;  // screen, clipped
    int depth;
    uint8_t layer;
    uint32_t order;
  };
  static uint64_t topmostAt(const std::vector<Registered>& controls, vec2 pos);
  struct Group {
    vec2 offset;  // GUI pixels, absolute
    Rect clip;    // screen pixels
  };
  struct Interaction {
    bool inside = false, active = false, pressed = false, click = false;
  };

  Rect toScreen(const Rect& gui) const;
  Rect absolute(const Rect& r) const;
  uint64_t controlId(uint32_t kind, const Rect& abs, const GuiContent& content);
  Interaction behave(uint64_t id, const Rect& screen);
  const GuiStyle& styleOr(const GuiStyle* style, const GuiStyle& fallback) const;
  vec4 tint(vec4 c) const;
  Font* fontOf(const GuiStyle& s) const;
  float fontSizeOf(const GuiStyle& s) const;
  void pushItem(GuiDrawItem item);
  void drawBackground(const Rect& screen, const GuiStyleState& state, const GuiStyle& style, uint64_t control);
  void drawContent(const Rect& screen, const GuiContent& content, const GuiStyle& style, vec4 textColor,
                   uint64_t control, bool clip);
  void drawText(const Rect& screen, std::string_view text, const GuiStyle& style, vec4 color, uint64_t control,
                bool clip);
  const GuiStyleState& stateOf(const GuiStyle& s, bool on, const Interaction& in, bool focused) const;

  std::shared_ptr<GuiSkin> defaultSkin_, skin_;
  // Pass state
  mat4 matrix_{1};
  vec2 scale_{1}, translate_{0};
  int depth_ = 0;
  bool enabled_ = true;
  vec4 color_{1};
  uint8_t layer_ = 0;
  std::vector<Group> groups_;
  std::vector<uint64_t> idStack_;
  int screenW_ = 0, screenH_ = 0;
  double realTime_ = 0;
  Pointer pointer_;
  bool inPass_ = false;
  uint32_t order_ = 0;
  // Controls
  uint64_t active_ = 0, hot_ = 0, focus_ = 0, pressTarget_ = 0;
  bool pressTaken_ = false;
  std::vector<Registered> registered_, previous_;
  std::vector<uint64_t> seenIds_;
  size_t caret_ = 0;
  // Typing since the last pass, in order: keys and runs of text.
  struct Typed {
    bool isText;
    GuiKey key;
    uint32_t begin, length;
  };
  std::string typedText_;
  std::vector<Typed> typed_;
  // The record.
  std::vector<GuiDrawItem> items_;
  std::string textStore_;
  std::vector<Font::Line> lines_;
  std::string masked_;
};

}  // namespace crease
