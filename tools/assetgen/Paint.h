// The drawing kit every picture is made with: a canvas measured in virtual units (the units the
// screens lay out in), the palette, rounded shapes, gradients, soft shadows and text.
//
// A canvas of virtual size w x h at scale s is a w*s x h*s pixel ARGB image; painters draw in
// virtual units, so a picture's layout can be read against the rectangles the screens use.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace assetgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba hex(std::uint32_t rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
Rgba mix(Rgba a, Rgba b, double t);
Rgba shade(Rgba c, double f);  // f < 0 darkens towards black, f > 0 lightens towards white
Rgba alpha(Rgba c, double a);

// The palette of the art direction.
namespace pal {
inline constexpr Rgba navyDeep = hex(0x0B1D3A);
inline constexpr Rgba navyMid = hex(0x16325C);
inline constexpr Rgba panel = hex(0x102A4C);
inline constexpr Rgba gold = hex(0xFFC83D);
inline constexpr Rgba goldTop = hex(0xFFD54A);
inline constexpr Rgba goldBottom = hex(0xF2A20C);
inline constexpr Rgba darkText = hex(0x2B1B00);
inline constexpr Rgba skyTop = hex(0x4FB3FF);
inline constexpr Rgba skyBottom = hex(0x1C6FD1);
inline constexpr Rgba redTop = hex(0xFF6B5B);
inline constexpr Rgba redBottom = hex(0xC62828);
inline constexpr Rgba greenTop = hex(0x6CD66C);
inline constexpr Rgba greenBottom = hex(0x2E9B3A);
inline constexpr Rgba orangeTop = hex(0xFFB347);
inline constexpr Rgba orangeBottom = hex(0xE8590C);
inline constexpr Rgba coin = {1.0, 0.867, 0.133, 1.0};  // the front end's NewMenuCoinColor
inline constexpr Rgba white = hex(0xFFFFFF);
inline constexpr Rgba outline = hex(0x0A1A33);  // navy ink around white text
inline constexpr Rgba grassDark = hex(0x3E8E2F);
inline constexpr Rgba grassLight = hex(0x4CA33A);
inline constexpr Rgba pitch = hex(0xC8B27A);
inline constexpr Rgba ballRed = hex(0xC8102E);
}  // namespace pal

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  Rect inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  Rect inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
  Rect moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
  // Sub-rectangle in fractions of this one (0..1 on each axis).
  Rect part(double fx, double fy, double fw, double fh) const {
    return {x + fx * w, y + fy * h, fw * w, fh * h};
  }
};

class Canvas {
 public:
  Canvas(double width, double height, double scale);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  double width() const { return width_; }
  double height() const { return height_; }
  double scale() const { return scale_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  int pixelWidth() const;
  int pixelHeight() const;

  // Writes the picture with fixed settings (no time stamps), so equal pictures give equal bytes.
  bool writePng(const std::string& path) const;

 private:
  double width_, height_, scale_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Saves and restores the cairo state around a scope.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

// Paths (they replace the current path).
void roundedRect(cairo_t* cr, Rect r, double radius);
void circle(cairo_t* cr, double cx, double cy, double radius);
void ellipse(cairo_t* cr, Rect r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg = 0);
void polygon(cairo_t* cr, std::initializer_list<double> xy);

void setColour(cairo_t* cr, Rgba c);
// A vertical gradient over the rectangle from top to bottom colour, as the current source.
void setVertical(cairo_t* cr, Rect r, Rgba top, Rgba bottom);
void setVertical3(cairo_t* cr, Rect r, Rgba top, Rgba mid, Rgba bottom, double midAt = 0.5);
void setRadial(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer);

// A soft shadow of whatever shape `path` draws, offset and blurred; drawn under what follows.
void softShadow(Canvas& c, const std::function<void(cairo_t*)>& path, double dx, double dy, double blur,
                Rgba colour);
// A soft glow: the shape blurred, without offset.
inline void softGlow(Canvas& c, const std::function<void(cairo_t*)>& path, double blur, Rgba colour) {
  softShadow(c, path, 0, 0, blur, colour);
}

// Text. Sizes are in virtual units (the em size).
enum class Face { Bold, Regular, Condensed };
enum class Align { Left, Center, Right };

struct TextStyle {
  Face face = Face::Bold;
  double size = 20;
  Rgba fill = pal::white;
  double outline = 0;  // stroke width around the letters, in virtual units
  Rgba outlineColour = pal::outline;
  double spacing = 0;  // extra advance after each letter, in em
  double shadow = 0;   // blur of a drop shadow; 0 for none
  double shadowDy = 0;
  Rgba shadowColour = hex(0x061226, 0.6);
  const cairo_pattern_t* fillPattern = nullptr;  // overrides fill when set (user space)
};

// Draws one line of text centred vertically in the box on the letters' cap height, aligned
// horizontally as asked; the size shrinks so that the line fits the box. Returns the size used.
double text(Canvas& c, std::string_view s, Rect box, TextStyle st, Align align = Align::Center);
// The advance width of a line at a size, in virtual units.
double textWidth(Canvas& c, std::string_view s, const TextStyle& st);
// Several lines, each fitted into its share of the box height (same size for all lines).
double textLines(Canvas& c, std::initializer_list<std::string_view> lines, Rect box, TextStyle st,
                 Align align = Align::Center, double lineGap = 0.25);

// The font files the pictures use; checked once before any drawing starts.
struct FontFiles {
  std::string bold;
  std::string regular;
};
const FontFiles& fontFiles();
// Points the kit at a folder holding DejaVuSans-Bold.ttf and DejaVuSans.ttf. Returns false,
// with the reason in `why`, when they cannot be opened.
bool useFontDirectory(const std::string& dir, std::string* why);

// A small deterministic random source for texture noise and sound (the same seed gives the same
// numbers on every machine).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  std::uint64_t next() {
    s_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = s_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t s_;
};

}  // namespace assetgen
