#pragma once
// A set of styles and a font: the platform's own look for boxes, buttons, toggles, labels,
// text fields and windows. The default skin is drawn by the engine (a neutral look, like any
// toolkit's); a game skin is a JSON file with its fonts beside it, loaded through Resources
// ("FontSkin/FontSkin" finds FontSkin/FontSkin.json). Sizes are GUI units, colours RGBA 0..1:
//   {"font": "DejaVuSans-Bold.ttf", "fontSize": 20,
//    "label":  {"fontSize": 20, "textColor": [1,1,1,1], "alignment": "UpperLeft", "wordWrap": true,
//               "clipping": "Overflow" | "Clip", "padding": [left, right, top, bottom],
//               "shadow": {"offset": [1, 1.5], "color": [...]}, "outline": 2, "outlineColor": [...]},
//    "button": {"font": "DejaVuSans-Bold.ttf", "fontSize": 22, "textColor": [...],
//               "alignment": "MiddleCenter", "padding": [...],
//               "background": {"color": [...], "border": {"color": [...], "width": 1.5}, "radius": 9},
//               "active": {"textColor": [...], "background": {...}}},
//    "toggle": {...}, "textField": {...}, "box": {...}, "window": {...}}
// A background may also name a picture file ("background": "button.png", with "border": [l, r,
// t, b] in texels for its nine slices). "active" is the pressed look ("hover", "focused" and
// the "on" states may be given too); a toggle's "active" is its look when on. Files are relative
// to the skin's folder. Styles and fields a skin leaves out are the default skin's.
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/imgui/GuiTypes.h"

namespace crease {

struct GuiSkin {
  static constexpr std::string_view kKind = "skin";
  static constexpr std::array<std::string_view, 1> kExtensions = {".json"};
  // Null with a log line for a file that is not a skin; a missing font keeps the default one.
  static std::shared_ptr<GuiSkin> load(const std::filesystem::path& file);
  // The same from a skin's text; its fonts and pictures are looked for in `dir`.
  static std::shared_ptr<GuiSkin> fromText(std::string_view text, const std::filesystem::path& dir,
                                           const std::string& source);
  // The platform look; its font is the system's DejaVu Sans (none, with a log line, if absent).
  static std::shared_ptr<GuiSkin> makeDefault();

  std::shared_ptr<Font> font;
  int fontSize = 16;
  GuiStyle box, button, toggle, label, textField, window;
  // Toggles draw their check box at this size on the left, the text after it.
  float toggleBoxSize = 20;
};

TextAnchor anchorFromName(std::string_view name, TextAnchor fallback);

}  // namespace crease
