/*
 * Draws the interface's icons and small pictures with cairo. The functions in namespace icon add
 * shapes to the current path and paint nothing, so drawIcon can run the same one for the shadow
 * and again for the outlined, filled icon. The larger pictures, such as the coin, ball, bat and
 * stumps, paint themselves in layers from back to front, and powerIcon builds its pictures from
 * several of them. Nearly all geometry is given as fractions of the box or radius, so a picture
 * keeps its proportions at different sizes. What the functions share is the canvas's cairo
 * context, whose path, colour and line width carry over from one step to the next.
 */
#include "Icons.h"

#include "Widgets.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Unit coordinates (0..1) in the largest square centred in a box.
struct Unit {
  // x() and y() turn a fraction into a position and add the square's origin; d() is for widths,
  // radii and line widths and adds none. Swapping them shows up once the box is away from the
  // origin.
  double s, ox, oy;
  // The shorter side sets the scale, so shapes are not stretched. A box at (0, 0) of 100 by 60
  // gives s = 60, ox = 20 and oy = 0, so x(0.5) is 50, the box's centre.
  explicit Unit(Rect b) : s(std::min(b.w, b.h)), ox(b.cx() - s / 2), oy(b.cy() - s / 2) {}
  double x(double u) const { return ox + u * s; }
  double y(double v) const { return oy + v * s; }
  double d(double u) const { return u * s; }
};

// Adds one closed polygon from a flat list of x, y pairs in unit coordinates. Nothing is filled
// here, so several calls can build up one icon's path.
void poly(cairo_t* cr, const Unit& u, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  const double* p = xy.begin();
  // Testing i + 1 keeps the read inside the list: an odd trailing number is ignored, and an empty
  // list adds no points.
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i == 0)
      cairo_move_to(cr, u.x(p[i]), u.y(p[i + 1]));
    else
      cairo_line_to(cr, u.x(p[i]), u.y(p[i + 1]));
  }
  cairo_close_path(cr);
}

// An annulus sector, used for sound waves and handles (paths cannot hold strokes).
void ringArc(cairo_t* cr, double cx, double cy, double r, double width, double a0, double a1) {
  // Forgets the current point, since cairo_arc would otherwise draw a line from the previous shape
  // to the start of this arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r + width / 2, a0, a1);
  // The inner edge runs back from a1 to a0, so the joining lines close the two ends of the band.
  // The width is centred on r: r = 0.33 with width 0.08 covers 0.29 to 0.37.
  cairo_arc_negative(cr, cx, cy, r - width / 2, a1, a0);
  cairo_close_path(cr);
}

// Cairo takes radians, and with y running down its positive angles turn clockwise on the screen:
// 90 points down and 270 points up.
double rad(double deg) { return deg * M_PI / 180; }

}  // namespace

// Adds a thick line with round ends as a closed outline, so it can be filled and outlined like
// other shapes. The ends reach width / 2 beyond the two points.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  const double r = width / 2;
  cairo_new_sub_path(cr);
  // Half a circle around the far end, then half around the near end; cairo_arc draws the straight
  // sides itself by joining to the current point. If both points coincide, atan2(0, 0) gives 0 and
  // the two halves make a circle.
  cairo_arc(cr, x1, y1, r, a - M_PI / 2, a + M_PI / 2);
  cairo_arc(cr, x0, y0, r, a + M_PI / 2, a + 1.5 * M_PI);
  cairo_close_path(cr);
}

namespace icon {

// The bars cover 0.24 to 0.43 and 0.57 to 0.76, which leaves them the same distance from the
// centre line at 0.5.
void pause(cairo_t* cr, Rect b) {
  Unit u(b);
  roundedRect(cr, {u.x(0.24), u.y(0.2), u.d(0.19), u.d(0.6)}, u.d(0.05));
  roundedRect(cr, {u.x(0.57), u.y(0.2), u.d(0.19), u.d(0.6)}, u.d(0.05));
}

void play(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.3, 0.18, 0.82, 0.5, 0.3, 0.82});
}

void arrowLeft(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.12, 0.5, 0.48, 0.16, 0.48, 0.36, 0.86, 0.36, 0.86, 0.64, 0.48, 0.64, 0.48, 0.84});
}

// The mirror image of arrowLeft: each x is 1 minus the one there, as 0.12 becomes 0.88. Change the
// two together to keep a pair of buttons matched.
void arrowRight(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.88, 0.5, 0.52, 0.16, 0.52, 0.36, 0.14, 0.36, 0.14, 0.64, 0.52, 0.64, 0.52, 0.84});
}

void arrowUp(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.5, 0.1, 0.86, 0.48, 0.64, 0.48, 0.64, 0.88, 0.36, 0.88, 0.36, 0.48, 0.14, 0.48});
}

void skip(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.16, 0.2, 0.62, 0.5, 0.16, 0.8});
  roundedRect(cr, {u.x(0.66), u.y(0.2), u.d(0.16), u.d(0.6)}, u.d(0.04));
}

void chevronLeft(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.62, 0.1, 0.8, 0.26, 0.52, 0.5, 0.8, 0.74, 0.62, 0.9, 0.2, 0.5});
}

// Mirrors chevronLeft in the same way, x becoming 1 - x, so the two share their height and
// thickness.
void chevronRight(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.38, 0.1, 0.2, 0.26, 0.48, 0.5, 0.2, 0.74, 0.38, 0.9, 0.8, 0.5});
}

// The shift is in unit coordinates and moves the whole speaker sideways: -0.04 takes its back edge
// from 0.12 to 0.08.
static void speakerBody(cairo_t* cr, const Unit& u, double shift) {
  poly(cr, u, {0.12 + shift, 0.37, 0.3 + shift, 0.37, 0.52 + shift, 0.17, 0.52 + shift, 0.83, 0.3 + shift, 0.63,
               0.12 + shift, 0.63});
}

void speakerWaves(cairo_t* cr, Rect b) {
  Unit u(b);
  speakerBody(cr, u, 0);
  // Both waves are centred on the speaker's front edge at x = 0.52. Their bands cover radii 0.13
  // to 0.21 and 0.29 to 0.37, which keeps a gap of 0.08 between them and ends the outer one at x =
  // 0.89.
  ringArc(cr, u.x(0.52), u.y(0.5), u.d(0.17), u.d(0.08), rad(-48), rad(48));
  ringArc(cr, u.x(0.52), u.y(0.5), u.d(0.33), u.d(0.08), rad(-50), rad(50));
}

void speakerMuted(cairo_t* cr, Rect b) {
  Unit u(b);
  speakerBody(cr, u, -0.04);
}

void cross(cairo_t* cr, Rect b) {
  Unit u(b);
  capsule(cr, u.x(0.25), u.y(0.25), u.x(0.75), u.y(0.75), u.d(0.17));
  capsule(cr, u.x(0.75), u.y(0.25), u.x(0.25), u.y(0.75), u.d(0.17));
}

void check(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.14, 0.52, 0.28, 0.38, 0.42, 0.54, 0.74, 0.2, 0.88, 0.34, 0.42, 0.82});
}

// Walks once round the wheel as a single outline: four corners for a tooth, then an arc along the
// rim to the next one.
void gear(cairo_t* cr, Rect b) {
  Unit u(b);
  const double cx = u.x(0.5), cy = u.y(0.5);
  const double ro = u.d(0.42), ri = u.d(0.32);
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth; ++i) {
    const double a = 2 * M_PI * i / teeth;
    // Half a tooth's angle before the flanks are sloped. With 8 teeth it is about 12.4 degrees, so
    // the foot reaches 15.5 degrees to each side and the tip 9.9, inside a pitch of 45 degrees.
    const double w = M_PI / teeth * 0.55;
    const double pts[4][2] = {{a - w * 1.25, ri}, {a - w * 0.8, ro}, {a + w * 0.8, ro}, {a + w * 1.25, ri}};
    for (int k = 0; k < 4; ++k) {
      const double x = cx + pts[k][1] * std::cos(pts[k][0]), y = cy + pts[k][1] * std::sin(pts[k][0]);
      if (i == 0 && k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    // The rim between two teeth, here from 15.5 to 29.5 degrees for the first gap. The end angle
    // must stay above the start: with teeth wide enough to meet, cairo_arc would add a full turn
    // and draw round the whole wheel.
    cairo_arc(cr, cx, cy, ri, a + w * 1.25, a + 2 * M_PI / teeth - w * 1.25);
  }
  cairo_close_path(cr);
  // The hub hole (the caller fills with the even-odd rule).
  cairo_new_sub_path(cr);
  // The hole is swept against the direction of the wheel's outline, so it would stay open under
  // the winding rule as well.
  cairo_arc_negative(cr, cx, cy, u.d(0.13), 2 * M_PI, 0);
  cairo_close_path(cr);
}

void bubble(cairo_t* cr, Rect b) {
  Unit u(b);
  roundedRect(cr, {u.x(0.1), u.y(0.14), u.d(0.8), u.d(0.56)}, u.d(0.16));
  poly(cr, u, {0.28, 0.64, 0.44, 0.66, 0.24, 0.88});
  for (double x : {0.3, 0.5, 0.7}) {
    cairo_new_sub_path(cr);
    // The three dots lie inside the bubble as subpaths of their own, so the even-odd rule leaves
    // them open. Their y of 0.42 is the middle of the bubble's body, which runs from 0.14 to 0.7.
    cairo_arc_negative(cr, u.x(x), u.y(0.42), u.d(0.06), 2 * M_PI, 0);
    cairo_close_path(cr);
  }
}

void microphone(cairo_t* cr, Rect b) {
  Unit u(b);
  roundedRect(cr, {u.x(0.37), u.y(0.06), u.d(0.26), u.d(0.5)}, u.d(0.13));  // the head
  // Angles from 0 to pi give the lower half of the ring. Its inner radius of 0.215 clears the
  // head, whose half width is 0.13.
  ringArc(cr, u.x(0.5), u.y(0.36), u.d(0.25), u.d(0.07), 0, M_PI);             // its holder
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, u.x(0.465), u.y(0.64), u.d(0.07), u.d(0.17));  // the stem
  cairo_new_sub_path(cr);
  roundedRect(cr, {u.x(0.3), u.y(0.8), u.d(0.4), u.d(0.08)}, u.d(0.04));  // the foot
}

void fourSquares(cairo_t* cr, Rect b) {
  Unit u(b);
  // Squares of 0.32 starting at 0.14 and 0.54 leave a gap of 0.08 and equal margins of 0.14.
  for (double x : {0.14, 0.54})
    for (double y : {0.14, 0.54}) roundedRect(cr, {u.x(x), u.y(y), u.d(0.32), u.d(0.32)}, u.d(0.07));
}

void bag(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.18, 0.34, 0.82, 0.34, 0.88, 0.88, 0.12, 0.88});
  ringArc(cr, u.x(0.5), u.y(0.36), u.d(0.17), u.d(0.07), rad(180), rad(360));
}

void hand(cairo_t* cr, Rect b) {
  Unit u(b);
  roundedRect(cr, {u.x(0.27), u.y(0.42), u.d(0.5), u.d(0.46)}, u.d(0.14));
  const double fingers[4][2] = {{0.31, 0.2}, {0.43, 0.12}, {0.55, 0.14}, {0.67, 0.22}};
  for (const auto& f : fingers) capsule(cr, u.x(f[0] + 0.03), u.y(f[1] + 0.04), u.x(f[0] + 0.03), u.y(0.55), u.d(0.1));
  capsule(cr, u.x(0.32), u.y(0.68), u.x(0.14), u.y(0.46), u.d(0.11));
}

void runner(cairo_t* cr, Rect b) {
  Unit u(b);
  circle(cr, u.x(0.6), u.y(0.14), u.d(0.1));
  const double w = u.d(0.11);
  capsule(cr, u.x(0.56), u.y(0.28), u.x(0.46), u.y(0.56), w);  // body
  capsule(cr, u.x(0.55), u.y(0.32), u.x(0.74), u.y(0.44), w * 0.85);
  capsule(cr, u.x(0.74), u.y(0.44), u.x(0.84), u.y(0.34), w * 0.85);  // front arm
  capsule(cr, u.x(0.53), u.y(0.33), u.x(0.34), u.y(0.4), w * 0.85);
  capsule(cr, u.x(0.34), u.y(0.4), u.x(0.24), u.y(0.52), w * 0.85);  // back arm
  capsule(cr, u.x(0.46), u.y(0.56), u.x(0.66), u.y(0.7), w);
  capsule(cr, u.x(0.66), u.y(0.7), u.x(0.62), u.y(0.9), w);  // front leg
  capsule(cr, u.x(0.46), u.y(0.56), u.x(0.34), u.y(0.74), w);
  capsule(cr, u.x(0.34), u.y(0.74), u.x(0.14), u.y(0.8), w);  // back leg
}

// The doorway is a notch in the one outline, from 0.42 to 0.58 and up to y = 0.64, so it stays
// open whichever fill rule is in use.
void home(cairo_t* cr, Rect b) {
  Unit u(b);
  poly(cr, u, {0.5, 0.12, 0.9, 0.48, 0.78, 0.48, 0.78, 0.86, 0.58, 0.86, 0.58, 0.64, 0.42, 0.64, 0.42, 0.86,
               0.22, 0.86, 0.22, 0.48, 0.1, 0.48});
}

void scoreList(cairo_t* cr, Rect b) {
  Unit u(b);
  // Three rows at a pitch of 0.24, with a small square and a long bar in each. At a height of 0.13
  // that leaves 0.11 between rows.
  for (double y : {0.2, 0.44, 0.68}) {
    roundedRect(cr, {u.x(0.12), u.y(y), u.d(0.14), u.d(0.13)}, u.d(0.03));
    roundedRect(cr, {u.x(0.32), u.y(y), u.d(0.56), u.d(0.13)}, u.d(0.04));
  }
}

void padlock(cairo_t* cr, Rect b) {
  Unit u(b);
  // The upper half of a ring. Radius 0.2 and width 0.1 put its ends at 0.25 to 0.35 and 0.65 to
  // 0.75, the same spans as the two straight legs below; change the radius or width and the legs
  // must follow.
  ringArc(cr, u.x(0.5), u.y(0.4), u.d(0.2), u.d(0.1), rad(180), rad(360));
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, u.x(0.25), u.y(0.39), u.d(0.1), u.d(0.08));
  cairo_rectangle(cr, u.x(0.65), u.y(0.39), u.d(0.1), u.d(0.08));
  roundedRect(cr, {u.x(0.18), u.y(0.44), u.d(0.64), u.d(0.46)}, u.d(0.08));
  // Keyhole (a hole under the even-odd rule).
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, u.x(0.5), u.y(0.6), u.d(0.065), 2 * M_PI, 0);
  cairo_close_path(cr);
  poly(cr, u, {0.47, 0.62, 0.45, 0.78, 0.55, 0.78, 0.53, 0.62});
}

// The "?" and "i" marks are drawn as shapes too, so they keep the icon outline and weight.
void question(cairo_t* cr, Rect b) {
  Unit u(b);
  // The hook runs clockwise from just below the left side, over the top, to 35 degrees below the
  // right side: 395 is 360 + 35.
  ringArc(cr, u.x(0.5), u.y(0.36), u.d(0.19), u.d(0.13), rad(175), rad(395));
  poly(cr, u, {0.6, 0.46, 0.56, 0.54, 0.565, 0.64, 0.435, 0.64, 0.435, 0.53, 0.48, 0.44});
  circle(cr, u.x(0.5), u.y(0.8), u.d(0.08));
}

void info(cairo_t* cr, Rect b) {
  Unit u(b);
  circle(cr, u.x(0.5), u.y(0.2), u.d(0.085));
  roundedRect(cr, {u.x(0.42), u.y(0.36), u.d(0.16), u.d(0.48)}, u.d(0.04));
  roundedRect(cr, {u.x(0.34), u.y(0.36), u.d(0.16), u.d(0.1)}, u.d(0.03));
  roundedRect(cr, {u.x(0.34), u.y(0.78), u.d(0.32), u.d(0.1)}, u.d(0.03));
}

}  // namespace icon

// Paints an icon path in one ink colour with a soft shadow and an optional outline; an outline
// with zero alpha is left out. The path function runs twice, once for the shadow and once for the
// icon, so it must give the same shape both times.
void drawIcon(Canvas& c, IconPath path, Rect box, Rgba ink, Rgba outline) {
  cairo_t* cr = c.cr();
  Saved s(cr);
  const double unit = std::min(box.w, box.h);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  softShadow(c, [&](cairo_t* m) {
    // The fill rule belongs to a context, so it is set on the one the shadow is drawn with too;
    // otherwise the shadow could fill in holes the icon leaves open.
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
    path(m, box);
  }, 0, unit * 0.04, unit * 0.06, hex(0x020915, 0.55));
  // Cairo's save and restore do not cover the current path, so leftovers from an earlier drawing
  // would be painted along with the icon.
  cairo_new_path(cr);
  path(cr, box);
  if (outline.a > 0) {
    setColour(cr, outline);
    // The stroke is centred on the edge and the fill comes after it, so opaque ink covers the
    // inner half. In a box of 100 the line is 6 wide and 3 of it show outside the shape; the
    // minimum of 1 keeps it visible on small icons.
    cairo_set_line_width(cr, std::max(1.0, unit * 0.06));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path, which the fill below still needs.
    cairo_stroke_preserve(cr);
  }
  setColour(cr, ink);
  cairo_fill(cr);
}

// Builds the coin from discs painted one over the other, so the order of the blocks matters. The
// radius of 0.46 leaves room in the unit square for the edge that shows 0.07 r below the face.
void coinIcon(Canvas& c, Rect box, bool playBadge) {
  cairo_t* cr = c.cr();
  Unit u(box);
  const double cx = u.x(0.5), cy = u.y(0.5), r = u.d(0.46);
  softShadow(c, [&](cairo_t* m) { circle(m, cx, cy + r * 0.06, r); }, 0, r * 0.06, r * 0.12, hex(0x020915, 0.5));
  // The coin's edge, seen a little below its face, makes it read as metal.
  circle(cr, cx, cy + r * 0.07, r);
  setColour(cr, hex(0xA86A00));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  setRadial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.6, hex(0xFFF3A0), hex(0xE8A400));
  cairo_fill(cr);
  circle(cr, cx, cy, r * 0.78);
  setColour(cr, hex(0xC98500, 0.85));
  cairo_set_line_width(cr, r * 0.09);
  cairo_stroke(cr);
  circle(cr, cx, cy, r * 0.7);
  setRadial(cr, cx - r * 0.2, cy - r * 0.25, r, pal::coin, hex(0xF0B000));
  cairo_fill(cr);
  // The embossed "C": a ring open to the right.
  ringArc(cr, cx, cy, r * 0.36, r * 0.2, rad(40), rad(320));
  setColour(cr, hex(0xB87800));
  cairo_fill(cr);
  // The light ring is the dark one moved up and left by 0.03 r. The sliver of dark left at the
  // lower right makes the letter look raised.
  ringArc(cr, cx - r * 0.03, cy - r * 0.03, r * 0.36, r * 0.2, rad(40), rad(320));
  setColour(cr, hex(0xFFF0A0));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  setColour(cr, hex(0x6B4300, 0.8));
  cairo_set_line_width(cr, std::max(0.8, r * 0.05));
  cairo_stroke(cr);
  if (playBadge) {
    // The badge sits over the coin's lower right rim. Its right side reaches 0.62 r + 0.42 r =
    // 1.04 r from the centre, about 0.98 in unit coordinates, so it stays in the box.
    const double br = r * 0.42, bx = cx + r * 0.62, by = cy + r * 0.58;
    circle(cr, bx, by, br);
    setVertical(cr, {bx - br, by - br, 2 * br, 2 * br}, pal::redTop, pal::redBottom);
    cairo_fill_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, br * 0.16);
    cairo_stroke(cr);
    polygon(cr, {bx - br * 0.32, by - br * 0.45, bx + br * 0.5, by, bx - br * 0.32, by + br * 0.45});
    setColour(cr, pal::white);
    cairo_fill(cr);
  }
}

// Draws flat coins from the bottom up, so that each later one covers part of the one beneath, and
// then an upright coin on top. With zero coins just the upright one is drawn.
void coinStack(Canvas& c, Rect box, int coins) {
  // Caps the width by the height, so a wide, low box gets a smaller stack: 100 by 50 gives w = 60.
  const double w = std::min(box.w, box.h * 1.2);
  const double coinH = w * 0.28;
  cairo_t* cr = c.cr();
  for (int i = 0; i < coins; ++i) {
    const double y = box.bottom() - coinH * 0.9 - i * coinH * 0.42;
    const Rect e{box.cx() - w / 2, y, w, coinH};
    ellipse(cr, e.moved(0, coinH * 0.22));
    setColour(cr, hex(0xA86A00));
    cairo_fill(cr);
    ellipse(cr, e);
    setVertical(cr, e, hex(0xFFF0A0), hex(0xF0B000));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x6B4300, 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // With w = 100 and 3 coins, coinH is 28 and the upright coin starts 25.2 + 35.3 + 50 = 110.5
  // above the box's bottom. Being 72 high, it ends 38.5 above it, overlapping the top flat coin,
  // whose upper edge is at 48.7.
  const double top = box.bottom() - coinH * 0.9 - coins * coinH * 0.42 - w * 0.5;
  coinIcon(c, {box.cx() - w * 0.36, top, w * 0.72, w * 0.72});
}

void trophyIcon(Canvas& c, Rect box) {
  cairo_t* cr = c.cr();
  Unit u(box);
  // Cup and handles as one path, taking the context as a parameter so that the shadow and the
  // painted cup use the same outline.
  auto cup = [&](cairo_t* t) {
    cairo_new_sub_path(t);
    cairo_move_to(t, u.x(0.22), u.y(0.1));
    cairo_line_to(t, u.x(0.78), u.y(0.1));
    cairo_curve_to(t, u.x(0.78), u.y(0.42), u.x(0.68), u.y(0.56), u.x(0.56), u.y(0.6));
    cairo_line_to(t, u.x(0.56), u.y(0.72));
    cairo_line_to(t, u.x(0.68), u.y(0.78));
    cairo_line_to(t, u.x(0.32), u.y(0.78));
    cairo_line_to(t, u.x(0.44), u.y(0.72));
    cairo_line_to(t, u.x(0.44), u.y(0.6));
    cairo_curve_to(t, u.x(0.32), u.y(0.56), u.x(0.22), u.y(0.42), u.x(0.22), u.y(0.1));
    cairo_close_path(t);
    ringArc(t, u.x(0.22), u.y(0.27), u.d(0.13), u.d(0.055), rad(90), rad(270));
    ringArc(t, u.x(0.78), u.y(0.27), u.d(0.13), u.d(0.055), rad(-90), rad(90));
  };
  softShadow(c, cup, 0, u.d(0.03), u.d(0.05), hex(0x020915, 0.55));
  // Plinth.
  roundedRect(cr, {u.x(0.24), u.y(0.78), u.d(0.52), u.d(0.14)}, u.d(0.03));
  // The gradient runs vertically, so the rectangle gives just a top and a height and its width is
  // left at 0.
  setVertical(cr, {0, u.y(0.78), 0, u.d(0.14)}, hex(0x3A2A6E), hex(0x1E1440));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x0A0620, 0.8));
  cairo_set_line_width(cr, u.d(0.012));
  cairo_stroke(cr);
  roundedRect(cr, {u.x(0.36), u.y(0.82), u.d(0.28), u.d(0.05)}, u.d(0.01));
  setColour(cr, pal::gold);
  cairo_fill(cr);
  cup(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(u.x(0.2), 0, u.x(0.8), 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.62, 0.05);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 1.0, 0.93, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.80, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.48, 0.02);
  cairo_set_source(cr, p);
  // cairo_set_source holds its own reference to the pattern, so ours can be dropped before the
  // fill uses it.
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x5A3600, 0.85));
  cairo_set_line_width(cr, u.d(0.015));
  cairo_stroke(cr);
  star(cr, u.x(0.5), u.y(0.3), u.d(0.11), u.d(0.045), 5);
  setColour(cr, hex(0xFFFBE0));
  cairo_fill(cr);
}

// Paints a ball of radius r centred on (cx, cy). Only the seam turns with seamTurnDeg; the shading
// and the shine stay at the upper left, so the light keeps its direction.
void cricketBall(Canvas& c, double cx, double cy, double r, double seamTurnDeg) {
  cairo_t* cr = c.cr();
  softShadow(c, [&](cairo_t* m) { circle(m, cx, cy, r); }, 0, r * 0.08, r * 0.15, hex(0x020915, 0.5));
  circle(cr, cx, cy, r);
  setRadial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.5, hex(0xFF5A5A), hex(0x7A0414));
  cairo_fill(cr);
  {
    Saved s(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(seamTurnDeg));
    // The seam: a band across the ball with two rows of stitches.
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      // The stitches run from -1.1 r to 1.1 r, past the ball's edge, and the clip cuts them off at
      // the rim, whatever the turn.
      cairo_move_to(cr, -r * 1.1, side * r * 0.1);
      cairo_curve_to(cr, -r * 0.4, side * r * 0.2, r * 0.4, side * r * 0.2, r * 1.1, side * r * 0.1);
      setColour(cr, hex(0xFFF4E8, 0.95));
      cairo_set_line_width(cr, r * 0.05);
      const double dash[] = {r * 0.08, r * 0.07};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_stroke(cr);
    }
    // Turns dashing off again, or the seam's centre line would be broken up like the stitches.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, -r * 1.1, 0);
    cairo_curve_to(cr, -r * 0.4, r * 0.1, r * 0.4, r * 0.1, r * 1.1, 0);
    setColour(cr, hex(0x5A0010, 0.5));
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
  }
  // Shine.
  ellipse(cr, {cx - r * 0.6, cy - r * 0.72, r * 0.6, r * 0.38});
  // Drawn after the block with the clip and rotation, in canvas coordinates, which is why the
  // highlight does not turn with the seam.
  setRadial(cr, cx - r * 0.3, cy - r * 0.53, r * 0.35, Rgba{1, 1, 1, 0.55}, Rgba{1, 1, 1, 0});
  cairo_fill(cr);
}

// Draws the bat about the box's centre, with the handle up at 0 degrees and positive angles
// turning it clockwise. The longer side sets the length, so in a narrow box a slanted bat can
// reach past the short sides.
void cricketBat(Canvas& c, Rect box, double angleDeg) {
  cairo_t* cr = c.cr();
  const double len = std::max(box.w, box.h) * 0.95;
  Saved s(cr);
  cairo_translate(cr, box.cx(), box.cy());
  cairo_rotate(cr, rad(angleDeg));
  const double bw = len * 0.2;  // blade width
  auto blade = [&](cairo_t* t) {
    // The blade ends at 0.48 len and the handle starts at -0.48 len, so the bat is centred on the
    // pivot. For a longer side of 100, len is 95 and the bat spans -45.6 to 45.6.
    roundedRect(t, {-bw / 2, -len * 0.12, bw, len * 0.6}, bw * 0.3);
    polygon(t, {-bw / 2, -len * 0.08, -bw * 0.2, -len * 0.18, bw * 0.2, -len * 0.18, bw / 2, -len * 0.08});
  };
  auto handle = [&](cairo_t* t) { roundedRect(t, {-bw * 0.16, -len * 0.48, bw * 0.32, len * 0.34}, bw * 0.1); };
  softShadow(c, [&](cairo_t* m) {
    blade(m);
    handle(m);
  }, 0, len * 0.02, len * 0.03, hex(0x020915, 0.5));
  // The handle goes first because the blade's shoulders, from -0.18 len, must cover its lower end
  // at -0.14 len.
  handle(cr);
  setColour(cr, hex(0x2B2B2B));
  cairo_fill(cr);
  // Grip rings.
  for (int i = 0; i < 5; ++i) {
    // Five rings at a pitch of 0.055 len; the last ends at -0.222 len, just above the shoulders.
    cairo_rectangle(cr, -bw * 0.16, -len * 0.46 + i * len * 0.055, bw * 0.32, len * 0.018);
    setColour(cr, hex(0xD23434));
    cairo_fill(cr);
  }
  blade(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(-bw / 2, 0, bw / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.84, 0.66, 0.40);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 0.98, 0.88, 0.66);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.58, 0.33);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x5C3A14, 0.9));
  cairo_set_line_width(cr, std::max(0.6, bw * 0.06));
  cairo_stroke(cr);
  // A sticker band near the toe.
  cairo_rectangle(cr, -bw / 2 + bw * 0.06, len * 0.3, bw * 0.88, len * 0.06);
  setColour(cr, hex(0x1C6FD1));
  cairo_fill(cr);
}

// Fills the box rather than a centred square, so the stumps take on its proportions. With
// bailsFlying the outer stumps lean and the bails are thrown clear.
void stumps(Canvas& c, Rect box, bool bailsFlying) {
  cairo_t* cr = c.cr();
  const double h = box.h, w = box.w;
  const double sw = w * 0.14;
  for (int i = 0; i < 3; ++i) {
    const double x = box.x + w * (0.15 + 0.35 * i);
    const double tilt = bailsFlying ? (i - 1) * 9.0 : 0;
    Saved s(cr);
    // The origin moves to the stump's foot, so the tilt of -9, 0 or 9 degrees swings the top and
    // leaves the foot in place. The positions are absolute, so the loop relies on Saved undoing
    // the transform at the end of a pass.
    cairo_translate(cr, x, box.bottom());
    cairo_rotate(cr, rad(tilt));
    roundedRect(cr, {-sw / 2, -h * 0.82, sw, h * 0.82}, sw * 0.4);
    setVertical(cr, {-sw / 2, -h * 0.82, sw, h * 0.82}, hex(0xFFFDF5), hex(0xD8D0BC));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3A2E1A, 0.8));
    cairo_set_line_width(cr, std::max(0.6, sw * 0.12));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 2; ++i) {
    // The bails start at 0.2 w and 0.55 w and are 0.3 w long, so they lie between neighbouring
    // stumps, whose centres are at 0.15 w, 0.5 w and 0.85 w.
    const double x = box.x + w * (0.15 + 0.35 * i) + w * 0.05;
    Saved s(cr);
    if (bailsFlying) {
      // The right bail starts at 0.9 w and, turned by 35 degrees, reaches about 1.15 w, so a
      // caller needs some room to the right of the box.
      cairo_translate(cr, x + w * (i ? 0.35 : -0.05), box.y + h * (i ? 0.02 : 0.06));
      cairo_rotate(cr, rad(i ? 35 : -30));
    } else {
      cairo_translate(cr, x, box.y + h * 0.14);
    }
    roundedRect(cr, {0, -h * 0.035, w * 0.3, h * 0.07}, h * 0.03);
    setColour(cr, hex(0xF4E9D0));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3A2E1A, 0.8));
    cairo_set_line_width(cr, std::max(0.5, sw * 0.1));
    cairo_stroke(cr);
  }
}

namespace {

// Adds one flame to the path, with its wide end at (x, y) and its tip len away, to the left at
// angle 0. The path outlives the Saved scope, because cairo stores points already transformed and
// does not restore the path; callers fill it afterwards.
void flame(cairo_t* cr, double x, double y, double len, double width, double angle) {
  Saved s(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -width / 2);
  cairo_curve_to(cr, -len * 0.4, -width * 0.7, -len * 0.7, -width * 0.1, -len, 0);
  cairo_curve_to(cr, -len * 0.7, width * 0.1, -len * 0.4, width * 0.7, 0, width / 2);
  cairo_close_path(cr);
}

// Takes the caller's Unit so that the raised hand in powerIcon lines up with the head. The hat is
// painted after the face and covers its top.
void umpireHead(Canvas& c, const Unit& u) {
  cairo_t* cr = c.cr();
  // Face.
  circle(cr, u.x(0.5), u.y(0.56), u.d(0.25));
  setRadial(cr, u.x(0.45), u.y(0.5), u.d(0.32), hex(0xF6C99B), hex(0xD9955E));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x4A2A10, 0.9));
  cairo_set_line_width(cr, u.d(0.02));
  cairo_stroke(cr);
  // Wide-brimmed white hat.
  ellipse(cr, {u.x(0.12), u.y(0.3), u.d(0.76), u.d(0.14)});
  setVertical(cr, {0, u.y(0.3), 0, u.d(0.14)}, hex(0xFFFFFF), hex(0xCFD6DE));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x1A2433, 0.8));
  cairo_set_line_width(cr, u.d(0.02));
  cairo_stroke(cr);
  roundedRect(cr, {u.x(0.3), u.y(0.14), u.d(0.4), u.d(0.22)}, u.d(0.08));
  setVertical(cr, {0, u.y(0.14), 0, u.d(0.22)}, hex(0xFFFFFF), hex(0xDDE3EA));
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_rectangle(cr, u.x(0.3), u.y(0.29), u.d(0.4), u.d(0.04));
  setColour(cr, hex(0x1C3F8A));
  cairo_fill(cr);
  // Wild eyes, angry brows, open shouting mouth.
  for (double ex : {0.42, 0.58}) {
    circle(cr, u.x(ex), u.y(0.54), u.d(0.055));
    setColour(cr, pal::white);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x1A1A1A));
    cairo_set_line_width(cr, u.d(0.012));
    cairo_stroke(cr);
    // The pupils sit 0.015 towards the nose, at 0.435 and 0.565. They are filled with the dark
    // colour still set from the eye's outline.
    circle(cr, u.x(ex + (ex < 0.5 ? 0.015 : -0.015)), u.y(0.55), u.d(0.022));
    cairo_fill(cr);
  }
  // The inner ends are lower than the outer ones, 0.49 against 0.45, which gives the frown. Both
  // brows go into one path and share a fill.
  capsule(cr, u.x(0.35), u.y(0.45), u.x(0.47), u.y(0.49), u.d(0.03));
  capsule(cr, u.x(0.65), u.y(0.45), u.x(0.53), u.y(0.49), u.d(0.03));
  setColour(cr, hex(0x3A2410));
  cairo_fill(cr);
  ellipse(cr, {u.x(0.43), u.y(0.64), u.d(0.14), u.d(0.1)});
  setColour(cr, hex(0x6A1010));
  cairo_fill(cr);
}

}  // namespace

// Paints the picture for one power, later parts covering earlier ones. A value without a case here
// draws nothing.
void powerIcon(Canvas& c, Rect box, Power p) {
  cairo_t* cr = c.cr();
  Unit u(box);
  switch (p) {
    case Power::SpringBat: {
      // A coil spring under a bat: the bat bounces the ball away.
      Saved s(cr);
      // The coils are gathered into one path and stroked together below; stroked one by one, a
      // coil's dark edge would cross the light wire of the coil before it.
      for (int i = 0; i < 5; ++i) {
        const double y = u.y(0.62 + i * 0.065);
        ellipse(cr, {u.x(0.3), y, u.d(0.4), u.d(0.09)});
      }
      setColour(cr, hex(0x0A1A33));
      // A wide dark stroke under a narrower light one makes an outlined wire: 0.07 against 0.04
      // leaves 0.015 of dark on either side.
      cairo_set_line_width(cr, u.d(0.07));
      cairo_stroke_preserve(cr);
      setColour(cr, hex(0xC9D6E3));
      cairo_set_line_width(cr, u.d(0.04));
      cairo_stroke(cr);
      cricketBat(c, {u.x(0.2), u.y(0.0), u.d(0.6), u.d(0.66)}, 35);
      break;
    }
    case Power::FangedBat: {
      // A purple bat with red eyes and two white fangs: the vampire batsman.
      Saved s(cr);
      // The bat is drawn upright around this origin and the rotation lasts to the end of the case,
      // so the eyes, fangs and mouth lean with it.
      cairo_translate(cr, u.x(0.5), u.y(0.5));
      cairo_rotate(cr, rad(30));
      const double bw = u.d(0.3), len = u.d(0.9);
      auto shape = [&](cairo_t* t) {
        roundedRect(t, {-bw / 2, -len * 0.15, bw, len * 0.62}, bw * 0.35);
        roundedRect(t, {-bw * 0.14, -len * 0.48, bw * 0.28, len * 0.36}, bw * 0.1);
      };
      shape(cr);
      setVertical(cr, {-bw / 2, -len * 0.5, bw, len}, hex(0xB57BFF), hex(0x4B148F));
      cairo_fill_preserve(cr);
      setColour(cr, hex(0x1A0630));
      cairo_set_line_width(cr, u.d(0.025));
      cairo_stroke(cr);
      for (int side : {-1, 1}) {
        circle(cr, side * bw * 0.2, len * 0.02, bw * 0.11);
        setColour(cr, hex(0xFF2A2A));
        cairo_fill(cr);
        polygon(cr, {side * bw * 0.3, len * 0.16, side * bw * 0.1, len * 0.16, side * bw * 0.2, len * 0.3});
        setColour(cr, pal::white);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x1A0630));
        cairo_set_line_width(cr, u.d(0.012));
        cairo_stroke(cr);
      }
      // The mouth comes after the fangs, so its line crosses their upper edges and they seem to
      // hang from it.
      cairo_move_to(cr, -bw * 0.35, len * 0.15);
      cairo_curve_to(cr, -bw * 0.1, len * 0.2, bw * 0.1, len * 0.2, bw * 0.35, len * 0.15);
      setColour(cr, hex(0x1A0630));
      cairo_set_line_width(cr, u.d(0.02));
      cairo_stroke(cr);
      break;
    }
    case Power::MadUmpire: {
      umpireHead(c, u);
      // The raised finger: out!
      capsule(cr, u.x(0.84), u.y(0.48), u.x(0.84), u.y(0.16), u.d(0.08));
      roundedRect(cr, {u.x(0.76), u.y(0.44), u.d(0.16), u.d(0.16)}, u.d(0.05));
      setColour(cr, hex(0xE9AE7C));
      cairo_fill_preserve(cr);
      setColour(cr, hex(0x4A2A10));
      cairo_set_line_width(cr, u.d(0.02));
      cairo_stroke(cr);
      break;
    }
    case Power::FlamingBall: {
      for (int i = 0; i < 3; ++i) {
        // The middle flame is 0.5 long and the outer two 0.42. Their angles of -30, -20 and -10
        // degrees send the tips down and left and draw them together: the bases are 0.2 apart from
        // first to last, the tips only about 0.06.
        flame(cr, u.x(0.58), u.y(0.56) + u.d(0.1) * (i - 1), u.d(0.5 - 0.08 * std::abs(i - 1)), u.d(0.3),
              rad(-20 + 10 * (i - 1)));
        // The gradient spans the whole box rather than one flame, so the three flames have the
        // same colour at the same height.
        setVertical(cr, box, hex(0xFFE14A), hex(0xFF4A10));
        cairo_fill(cr);
      }
      flame(cr, u.x(0.58), u.y(0.56), u.d(0.4), u.d(0.2), rad(-20));
      setColour(cr, hex(0xFFF6B0));
      cairo_fill(cr);
      cricketBall(c, u.x(0.62), u.y(0.5), u.d(0.26), -35);
      break;
    }
    case Power::SpeedStreak: {
      for (int i = 0; i < 3; ++i) {
        // The middle streak starts further left, at 0.08 against 0.14, and is level with the
        // ball's centre at 0.52. The right ends lie under the ball, which is painted last.
        capsule(cr, u.x(0.08 + 0.06 * std::abs(i - 1)), u.y(0.38 + 0.14 * i), u.x(0.5), u.y(0.38 + 0.14 * i),
                u.d(0.07));
        setColour(cr, i == 1 ? hex(0xFFFFFF) : hex(0x9FD8FF));
        cairo_fill(cr);
      }
      cricketBall(c, u.x(0.64), u.y(0.52), u.d(0.25), -20);
      break;
    }
    case Power::Magnifier: {
      capsule(cr, u.x(0.56), u.y(0.56), u.x(0.86), u.y(0.86), u.d(0.13));
      setVertical(cr, box, hex(0x6A4A2A), hex(0x2E1C0C));
      cairo_fill(cr);
      // The stumps come before the glass, whose tint has an alpha of 0.35, so they show through
      // it.
      stumps(c, {u.x(0.26), u.y(0.22), u.d(0.26), u.d(0.3)});
      circle(cr, u.x(0.4), u.y(0.4), u.d(0.28));
      setColour(cr, Rgba{0.75, 0.9, 1.0, 0.35});
      cairo_fill_preserve(cr);
      setColour(cr, hex(0x0A1A33));
      cairo_set_line_width(cr, u.d(0.1));
      cairo_stroke_preserve(cr);
      setColour(cr, hex(0xD8E2EC));
      cairo_set_line_width(cr, u.d(0.06));
      cairo_stroke(cr);
      ellipse(cr, {u.x(0.22), u.y(0.2), u.d(0.16), u.d(0.1)});
      setColour(cr, Rgba{1, 1, 1, 0.6});
      cairo_fill(cr);
      break;
    }
    case Power::Walkover: {
      trophyIcon(c, {u.x(0.0), u.y(0.06), u.d(0.72), u.d(0.72)});
      // The chevrons' boxes are 0.18 apart but 0.32 wide, so the second nests into the first
      // instead of standing apart.
      drawIcon(c, icon::chevronRight, {u.x(0.48), u.y(0.44), u.d(0.32), u.d(0.42)});
      drawIcon(c, icon::chevronRight, {u.x(0.66), u.y(0.44), u.d(0.32), u.d(0.42)});
      break;
    }
  }
}

// Marks a tap with two rings, of radius 0.3 and 0.48 times size, the outer one fainter, and a
// finger coming in from the lower right.
void fingerTap(Canvas& c, double x, double y, double size) {
  cairo_t* cr = c.cr();
  for (int i = 0; i < 2; ++i) {
    circle(cr, x, y, size * (0.3 + 0.18 * i));
    setColour(cr, Rgba{1, 1, 1, 0.55 - 0.2 * i});
    cairo_set_line_width(cr, size * 0.04);
    cairo_stroke(cr);
  }
  // A pointing finger, its tip at (x, y).
  Saved s(cr);
  // Makes the tapped point the pivot, so a change of angle swings the hand while the fingertip
  // stays put.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rad(-20));
  auto finger = [&](cairo_t* t) {
    capsule(t, 0, size * 0.05, 0, size * 0.55, size * 0.2);
    roundedRect(t, {-size * 0.14, size * 0.4, size * 0.5, size * 0.5}, size * 0.15);
  };
  softShadow(c, finger, size * 0.03, size * 0.05, size * 0.06, hex(0x020915, 0.5));
  finger(cr);
  setVertical(cr, {-size * 0.2, 0, size * 0.6, size}, hex(0xFFE2C4), hex(0xE9B48A));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x4A2A10));
  cairo_set_line_width(cr, size * 0.035);
  cairo_stroke(cr);
}

}  // namespace assetgen
