/*
 * Paints the shared interface pieces with cairo, layer by layer from back to front: shadow, body,
 * highlight, edge lines, then lettering or caller content. A tone is first turned into a set of
 * colours, which buttons, ribbons and labels then draw from, so one switch decides how a tone
 * looks. Shapes are built as path callbacks or small helpers, because the same outline has to be
 * filled, clipped and stroked in turn. Clips are confined to a Saved scope, since a cairo clip can
 * only shrink until the state is restored.
 */
#include "Widgets.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// The braces fill ToneColours by position: top, bottom, lip, ink, inkOutline. Reordering the
// struct's fields would silently swap colours here.
ToneColours toneColours(Tone t) {
  switch (t) {
    case Tone::Gold:
      return {pal::goldTop, pal::goldBottom, hex(0xB36F00), pal::darkText, hex(0xFFF1B8, 0.0)};
    case Tone::Sky:
      return {pal::skyTop, pal::skyBottom, hex(0x0F4A94), pal::white, pal::outline};
    case Tone::Red:
      return {pal::redTop, pal::redBottom, hex(0x8A1414), pal::white, hex(0x4A0A0A)};
    case Tone::Green:
      return {pal::greenTop, pal::greenBottom, hex(0x1C6B25), pal::white, hex(0x0B3A10)};
    case Tone::Navy:
      return {hex(0x23497E), hex(0x12305A), hex(0x0A1E3C), pal::white, pal::outline};
    case Tone::Grey:
      return {hex(0xA7B0BE), hex(0x6B7585), hex(0x454D5A), hex(0xF2F4F7), hex(0x2A3038)};
    case Tone::Orange:
      return {pal::orangeTop, pal::orangeBottom, hex(0x9A3A06), pal::white, hex(0x4A1A00)};
    case Tone::Purple:
      return {hex(0xB57BFF), hex(0x6A2BC9), hex(0x41168A), pal::white, hex(0x22094A)};
  }
  // Reached only for a value outside the enum. With no default case, compilers can warn when a new
  // Tone lacks a row.
  return {};
}

// Outline and shadow scale with the size but have floors so small text keeps them. At size 50 they
// are 4, 6 and 3; at size 10 the shadow offset would be 0.6 and is raised to 0.8.
TextStyle labelStyle(double size, Face face) {
  TextStyle st;
  st.face = face;
  st.size = size;
  st.fill = pal::white;
  st.outline = std::max(0.8, size * 0.08);
  st.outlineColour = pal::outline;
  st.shadow = std::max(1.0, size * 0.12);
  st.shadowDy = std::max(0.8, size * 0.06);
  return st;
}

TextStyle toneLabel(Tone tone, double size, Face face) {
  const ToneColours tc = toneColours(tone);
  TextStyle st = labelStyle(size, face);
  st.fill = tc.ink;
  st.outlineColour = tc.inkOutline;
  if (tone == Tone::Gold) {
    // Dark lettering on gold reads without an outline; a light emboss line replaces the shadow.
    st.outline = 0;
    st.shadow = std::max(0.6, size * 0.05);
    st.shadowDy = std::max(0.6, size * 0.05);
    st.shadowColour = hex(0xFFF3C4, 0.7);
  }
  return st;
}

namespace {

// Only adds to the current path; the caller fills, clips or strokes. A circle ignores the radius
// and takes the shorter side as its diameter.
void shapePath(cairo_t* cr, Rect r, Shape shape, double radius) {
  if (shape == Shape::Circle)
    circle(cr, r.cx(), r.cy(), std::min(r.w, r.h) / 2);
  else
    roundedRect(cr, r, radius);
}

}  // namespace

// The ellipse is wider than the rect by 15% on each side and ends 53% of the way down, so the clip
// to the path trims it to the shape.
void gloss(Canvas& c, const std::function<void(cairo_t*)>& path, Rect r, double strength) {
  cairo_t* cr = c.cr();
  Saved s(cr);
  path(cr);
  cairo_clip(cr);
  // A soft-edged ellipse over the upper half reads as a rounded, glossy face.
  ellipse(cr, {r.x - r.w * 0.15, r.y - r.h * 0.62, r.w * 1.3, r.h * 1.15});
  setVertical(cr, {r.x, r.y, r.w, r.h * 0.55}, Rgba{1, 1, 1, strength}, Rgba{1, 1, 1, strength * 0.08});
  cairo_fill(cr);
}

// For a 100 by 100 rect the margin is 4.5 and the lip 7, giving a face 91 by 84 whose lip ends at
// 95.5, the same margin from the bottom. The content callback must not be empty, as it is called
// unconditionally.
void button(Canvas& c, Rect r, Tone tone, bool pressed, const std::function<void(Rect face)>& content,
            Shape shape) {
  cairo_t* cr = c.cr();
  const ToneColours tc = toneColours(tone);
  const double small = std::min(r.w, r.h);
  const double margin = std::max(1.5, small * 0.045);
  const double lip = std::max(2.5, small * 0.07);
  // The lip is at least 2.5, so this comes to 2 and some lip still shows under a pressed face.
  const double press = std::min(2.0, lip - 0.5);
  Rect face{r.x + margin, r.y + margin, r.w - 2 * margin, r.h - 2 * margin - lip};
  if (shape == Shape::Circle) {
    const double d = std::min(face.w, face.h);
    face = {face.cx() - d / 2, face.cy() - d / 2, d, d};
  }
  const double radius = shape == Shape::Circle ? face.w / 2 : std::min(face.h * 0.32, 14.0);
  // Taken before the press moves the face, so the lip stays put and the button keeps its bottom
  // edge.
  const Rect lipRect = face.moved(0, lip);
  if (pressed) face = face.moved(0, press);

  // Two overlapping subpaths: as a clip under cairo's default winding rule they cover lip and face
  // together.
  auto whole = [&](cairo_t* t) {
    shapePath(t, lipRect, shape, radius);
    shapePath(t, face, shape, radius);
  };
  softShadow(c, [&](cairo_t* t) { shapePath(t, lipRect, shape, radius); }, 0, pressed ? 0.8 : 1.6,
             std::max(2.0, small * 0.06), hex(0x020915, 0.55));
  // The lip: the button's side, seen below its face.
  shapePath(cr, lipRect, shape, radius);
  setVertical(cr, lipRect, shade(tc.lip, 0.1), shade(tc.lip, -0.2));
  cairo_fill(cr);
  // The face.
  shapePath(cr, face, shape, radius);
  setVertical(cr, face, tc.top, tc.bottom);
  cairo_fill(cr);
  gloss(c, [&](cairo_t* t) { shapePath(t, face, shape, radius); }, face, 0.32);
  // A fine light rim inside the face and a dark ink line around the whole button.
  {
    Saved s(cr);
    shapePath(cr, face.inset(0.9), shape, std::max(0.0, radius - 0.9));
    setColour(cr, Rgba{1, 1, 1, 0.35});
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  {
    Saved s(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    whole(cr);
    setColour(cr, hex(0x06142B, 0.55));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  // Gets the face after any press offset, so the label moves with it, and is drawn before the
  // darkening below so that it dims too.
  content(face);
  if (pressed) {
    Saved s(cr);
    whole(cr);
    cairo_clip(cr);
    setColour(cr, Rgba{0, 0, 0, 0.12});
    cairo_paint(cr);
    // Inner shadow along the top edge: the face sits lower than its rim.
    shapePath(cr, face, shape, radius);
    // Intersects with the clip already set, narrowing it from the whole button to the face.
    cairo_clip(cr);
    setVertical(cr, {face.x, face.y, face.w, face.h * 0.3}, Rgba{0, 0, 0, 0.32}, Rgba{0, 0, 0, 0});
    cairo_rectangle(cr, face.x, face.y, face.w, face.h * 0.3);
    cairo_fill(cr);
  }
}

void panel(Canvas& c, Rect r, const PanelLook& look, const std::function<void(Rect body)>& interior) {
  cairo_t* cr = c.cr();
  // Leaves room for the shadow within r: the default shadow of 6 insets the body by 5.4 on each
  // side.
  const Rect body = r.inset(look.shadow * 0.9);
  softShadow(c, [&](cairo_t* t) { roundedRect(t, body, look.radius); }, 0, look.shadow * 0.35, look.shadow,
             hex(0x000814, 0.6));
  roundedRect(cr, body, look.radius);
  setVertical(cr, body, look.fill, look.fillBottom);
  cairo_fill(cr);
  // A faint sheen at the top so the panel does not look flat.
  {
    Saved s(cr);
    roundedRect(cr, body, look.radius);
    cairo_clip(cr);
    setVertical(cr, {body.x, body.y, body.w, std::min(body.h * 0.35, 90.0)}, Rgba{1, 1, 1, 0.07},
                Rgba{1, 1, 1, 0});
    cairo_paint(cr);
    // Runs while the clip is active and after the sheen, so bands cover the sheen and cannot spill
    // past the rounded corners.
    if (interior) interior(body);
  }
  // With the default width of 1.5 the line is centred 2.25 inside the body, covering 1.5 to 3,
  // which leaves a strip of fill outside it.
  const Rect edge = body.inset(look.borderWidth * 1.5);
  roundedRect(cr, edge, std::max(0.0, look.radius - look.borderWidth * 1.5));
  setColour(cr, look.border);
  cairo_set_line_width(cr, look.borderWidth);
  cairo_stroke(cr);
  roundedRect(cr, body, look.radius);
  setColour(cr, hex(0x050E1E, 0.8));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void plate(Canvas& c, Rect r, Rgba top, Rgba bottom, double radius, Rgba edge, double edgeWidth) {
  cairo_t* cr = c.cr();
  roundedRect(cr, r, radius);
  setVertical(cr, r, top, bottom);
  cairo_fill(cr);
  if (edgeWidth > 0) {
    // Insetting by half the width keeps the whole stroke within r, and the radius shrinks equally
    // to keep the corners parallel.
    roundedRect(cr, r.inset(edgeWidth / 2), std::max(0.0, radius - edgeWidth / 2));
    setColour(cr, edge);
    cairo_set_line_width(cr, edgeWidth);
    cairo_stroke(cr);
  }
}

void titleRibbon(Canvas& c, Rect r, std::string_view title, Tone tone) {
  cairo_t* cr = c.cr();
  const ToneColours tc = toneColours(tone);
  TextStyle st = labelStyle(r.h * 0.5);
  st.spacing = 0.12;
  const double bandH = r.h * 0.78;
  const double textW = textWidth(c, title, st);
  // std::clamp needs its lower bound not to exceed the upper, so r must be at least 360 wide. The
  // spacing is set before measuring because it changes the text width.
  const double bandW = std::clamp(textW + bandH * 2.4, 320.0, r.w - 40);
  const Rect band{r.cx() - bandW / 2, r.cy() - bandH / 2, bandW, bandH};
  const double tail = bandH * 0.55;
  const double drop = bandH * 0.22;
  // Folded tails behind both ends.
  for (int side : {-1, 1}) {
    const double x0 = side < 0 ? band.x + bandH * 0.35 : band.right() - bandH * 0.35;
    // Ends one tail length beyond the band; side mirrors the geometry, so the left tail runs from
    // inside the band to band.x - tail.
    const double x1 = x0 + side * (bandH * 0.35 + tail);
    const double y0 = band.y + drop, y1 = band.bottom() + drop;
    polygon(cr, {x0, y0, x1, y0, x1 - side * tail * 0.45, (y0 + y1) / 2, x1, y1, x0, y1});
    setVertical(cr, {0, y0, 0, y1 - y0}, shade(tc.bottom, -0.25), shade(tc.lip, -0.15));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x06142B, 0.6));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The fold: a dark triangle where the tail tucks under the band.
    polygon(cr, {x0, band.bottom(), x0, y1, x0 - side * bandH * 0.35, band.bottom()});
    setColour(cr, shade(tc.lip, -0.45));
    cairo_fill(cr);
  }
  auto bandPath = [&](cairo_t* t) {
    const double k = bandH * 0.18;
    polygon(t, {band.x, band.y, band.right(), band.y, band.right() - k, band.cy(), band.right(), band.bottom(),
                band.x, band.bottom(), band.x + k, band.cy()});
  };
  // Drawn after the tails so the band's shadow falls on them.
  softShadow(c, bandPath, 0, 2, 4, hex(0x000814, 0.55));
  bandPath(cr);
  setVertical3(cr, band, shade(tc.top, 0.1), tc.bottom, shade(tc.bottom, -0.2), 0.6);
  cairo_fill(cr);
  gloss(c, bandPath, band, 0.25);
  // Gold piping along the band's long edges.
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 1.6);
  for (double y : {band.y + 2.6, band.bottom() - 2.6}) {
    cairo_move_to(cr, band.x + bandH * 0.2, y);
    cairo_line_to(cr, band.right() - bandH * 0.2, y);
  }
  cairo_stroke(cr);
  bandPath(cr);
  setColour(cr, hex(0x06142B, 0.7));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  text(c, title, band.inset(bandH * 0.5, bandH * 0.16), st);
}

// Here rays counts the wedges of one colour: 12 rays give 24 wedges of 15 degrees, a first and b
// in the gaps. Each colour needs its own pass because a fill has one source, and each fades to its
// own transparent form at the rim.
void starburst(cairo_t* cr, double cx, double cy, double radius, int rays, Rgba a, Rgba b, double turnDeg) {
  Saved s(cr);
  setRadial(cr, cx, cy, radius, a, alpha(a, 0));
  for (int i = 0; i < rays; ++i) {
    const double a0 = (turnDeg + 360.0 * i / rays) * M_PI / 180;
    const double a1 = (turnDeg + 360.0 * (i + 0.5) / rays) * M_PI / 180;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, radius, a0, a1);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  setRadial(cr, cx, cy, radius, b, alpha(b, 0));
  for (int i = 0; i < rays; ++i) {
    const double a0 = (turnDeg + 360.0 * (i + 0.5) / rays) * M_PI / 180;
    const double a1 = (turnDeg + 360.0 * (i + 1) / rays) * M_PI / 180;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, radius, a0, a1);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

}  // namespace assetgen
