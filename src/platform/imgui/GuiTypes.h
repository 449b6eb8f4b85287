#pragma once
// The plain types of the immediate-mode GUI: rectangles in GUI pixels (origin top left,
// y down), text anchors, styles and content.
#include <memory>
#include <string_view>

#include "platform/Math.h"

namespace crease {

class Texture;
class Font;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Left and top edges are inside, right and bottom edges outside.
  bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Rect intersect(const Rect& o) const;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Rect&) const = default;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// What a style state draws behind the content, and the content's text colour.
struct GuiStyleState {
  std::shared_ptr<Texture> background;
  vec4 textColor{0, 0, 0, 1};
};

// Margins in GUI pixels (a background's nine-slice borders, a content padding).
struct GuiOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// The look of a control. `normal` when idle, `hover` under a resting pointer, `active` while
// pressed; the on* states for a toggle that is on; `focused` for a text field being typed in.
struct GuiStyle {
  GuiStyleState normal, hover, active, focused, onNormal, onHover, onActive;
  std::shared_ptr<Font> font;  // none: the skin's font
  int fontSize = 0;            // GUI pixels; 0: the font's default size
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool clipping = true;        // content is cut at the control's rectangle
  GuiOffset border;            // nine-slice borders of the backgrounds, in texels
  float borderScale = 1;       // GUI pixels per border texel (0.5 for a picture made at twice the size)
  GuiOffset padding;           // between the rectangle and the content
  // Text effects for titles and captions: an outline of this width and a drop shadow.
  float outline = 0;
  vec4 outlineColor{0, 0, 0, 1};
  vec2 shadowOffset{0};
  vec4 shadowColor{0, 0, 0, 0.5f};

  // The empty style: no background and no padding; content (text, picture) still draws,
  // so an empty text in it is an invisible hot area.
  static const GuiStyle& none();
};

// What a control shows: a text, a picture, or both.
struct GuiContent {
  std::string_view text;
  const Texture* image = nullptr;
  GuiContent() = default;
  GuiContent(std::string_view t) : text(t) {}         // NOLINT: implicit, like a label
  GuiContent(const char* t) : text(t ? t : "") {}     // NOLINT
  GuiContent(const Texture* i) : image(i) {}          // NOLINT
  GuiContent(std::string_view t, const Texture* i) : text(t), image(i) {}
};

}  // namespace crease
