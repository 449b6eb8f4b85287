/*
 * Paints one of eight flags as vector shapes with cairo. paintFlag clips to a rounded rectangle,
 * moves the origin to its corner and calls the design for the team, which draws from 0,0 to W,H; a
 * wave of light and shade and two outlines go on top. Sizes are mostly fractions of W and H, so
 * the designs scale with the rectangle. Later shapes cover earlier ones, so the drawing order
 * inside a design matters.
 */
#include "Flags.h"

#include <cmath>

namespace assetgen {

namespace {

// Flag colours, close to the official ones.
constexpr Rgba kSaffron = hex(0xFF9933), kIndiaGreen = hex(0x138808), kChakra = hex(0x000080);
constexpr Rgba kPakGreen = hex(0x01411C);
constexpr Rgba kSaRed = hex(0xE03C31), kSaBlue = hex(0x001489), kSaGreen = hex(0x007749), kSaGold = hex(0xFFB81C);
constexpr Rgba kSlMaroon = hex(0x8D153A), kSlGold = hex(0xFFBE29), kSlGreen = hex(0x00534E), kSlOrange = hex(0xEB7400);
constexpr Rgba kUnionBlue = hex(0x012169), kUnionRed = hex(0xC8102E);
constexpr Rgba kEnglandRed = hex(0xCE1124);
constexpr Rgba kBanGreen = hex(0x006A4E), kBanRed = hex(0xF42A41);

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgba c) {
  cairo_rectangle(cr, x, y, w, h);
  setColour(cr, c);
  cairo_fill(cr);
}

// Layers from back to front: blue field, white diagonals, red diagonals, white cross, red cross.
// The clip trims the diagonal strokes, whose ends stick out past the corners.
void unionFlag(cairo_t* cr, double x, double y, double w, double h) {
  Saved s(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  fillRect(cr, x, y, w, h, kUnionBlue);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  auto diagonals = [&] {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
  };
  diagonals();
  setColour(cr, pal::white);
  cairo_set_line_width(cr, h * 0.2);
  cairo_stroke(cr);
  // The red saltire is counterchanged: each arm sits off the centre line, clockwise.
  const double off = h * 0.033;
  const double k = std::hypot(w, h);
  // A step of length off at right angles to a diagonal. At 200 by 100, off is 3.3 and the step is
  // about 1.5 across and 3.0 down.
  const double nx = h / k * off, ny = w / k * off;
  setColour(cr, kUnionRed);
  cairo_set_line_width(cr, h * 0.067);
  // Each red arm stops at the centre, so the two halves of a diagonal can be shifted to opposite
  // sides.
  cairo_move_to(cr, x + nx, y - ny);
  cairo_line_to(cr, x + w / 2 + nx, y + h / 2 - ny);
  cairo_move_to(cr, x + w - nx, y + h + ny);
  cairo_line_to(cr, x + w / 2 - nx, y + h / 2 + ny);
  cairo_move_to(cr, x + w + nx, y + ny);
  cairo_line_to(cr, x + w / 2 + nx, y + h / 2 + ny);
  cairo_move_to(cr, x - nx, y + h - ny);
  cairo_line_to(cr, x + w / 2 - nx, y + h / 2 - ny);
  cairo_stroke(cr);
  // White is h/3 wide and red h/5, which leaves a white edge of h/15 on both sides.
  fillRect(cr, x + w / 2 - h / 6, y, h / 3, h, pal::white);
  fillRect(cr, x, y + h / 3, w, h / 3, pal::white);
  fillRect(cr, x + w / 2 - h / 10, y, h / 5, h, kUnionRed);
  fillRect(cr, x, y + h * 0.4, w, h / 5, kUnionRed);
}

void whiteStar(cairo_t* cr, double cx, double cy, double r, int points) {
  star(cr, cx, cy, r, r * (points == 7 ? 0.48 : 0.42), points);
  setColour(cr, pal::white);
  cairo_fill(cr);
}

// The white star comes first and is a quarter larger, so it shows as a rim round the red one.
void redStar(cairo_t* cr, double cx, double cy, double r) {
  star(cr, cx, cy, r * 1.25, r * 0.55, 5);
  setColour(cr, pal::white);
  cairo_fill(cr);
  star(cr, cx, cy, r, r * 0.42, 5);
  setColour(cr, kUnionRed);
  cairo_fill(cr);
}

void india(cairo_t* cr, double W, double H) {
  // The extra half unit runs under the next band, so no background shows through at the soft edge
  // between them.
  fillRect(cr, 0, 0, W, H / 3 + 0.5, kSaffron);
  fillRect(cr, 0, H / 3, W, H / 3 + 0.5, pal::white);
  fillRect(cr, 0, 2 * H / 3, W, H / 3, kIndiaGreen);
  const double cx = W / 2, cy = H / 2, r = H * 0.13;
  setColour(cr, kChakra);
  circle(cr, cx, cy, r);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  circle(cr, cx, cy, r * 0.17);
  cairo_fill(cr);
  cairo_set_line_width(cr, r * 0.05);
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_stroke(cr);
}

void pakistan(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W / 4, H, pal::white);
  fillRect(cr, W / 4, 0, W * 0.75, H, kPakGreen);
  const double cx = W * 0.625, cy = H * 0.5;
  // The crescent: a white disc with a green one cut out of it, opening to the upper fly.
  circle(cr, cx, cy, H * 0.3);
  setColour(cr, pal::white);
  cairo_fill(cr);
  // The cutting disc is shifted by about 0.103 H, and 0.103 + 0.265 is more than the white radius
  // of 0.3, so it breaks through the edge and leaves the crescent open.
  circle(cr, cx + H * 0.08, cy - H * 0.065, H * 0.265);
  setColour(cr, kPakGreen);
  cairo_fill(cr);
  star(cr, cx + H * 0.17, cy - H * 0.14, H * 0.1, H * 0.04, 5, 56);
  setColour(cr, pal::white);
  cairo_fill(cr);
}

void southAfrica(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W, H / 2, kSaRed);
  fillRect(cr, 0, H / 2, W, H / 2, kSaBlue);
  const double jx = W * 0.39;  // where the arms of the Y meet
  // Stroked twice, wide in white and then narrower in green, which leaves a white border of H/15.
  // The arms start left of the hoist on the same slope and the stem ends past the fly, so the
  // stroke ends stay out of sight.
  auto ypath = [&] {
    cairo_move_to(cr, -H * 0.1, -H * 0.1 * H / 2 / jx);
    cairo_line_to(cr, jx, H / 2);
    cairo_line_to(cr, W + 2, H / 2);
    cairo_move_to(cr, -H * 0.1, H + H * 0.1 * H / 2 / jx);
    cairo_line_to(cr, jx, H / 2);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  ypath();
  setColour(cr, pal::white);
  cairo_set_line_width(cr, H / 3);
  cairo_stroke(cr);
  ypath();
  setColour(cr, kSaGreen);
  cairo_set_line_width(cr, H / 5);
  cairo_stroke(cr);
  // The hoist triangle sits inside the inner edges of the green arms: gold, then black.
  auto triangle = [&](double inset, Rgba colour) {
    const double L = std::hypot(jx, H / 2);
    const double nx = -(H / 2) / L, ny = jx / L;  // towards the hoist, below the upper arm
    // inset is the distance from the arm's centre line to the triangle's edge. t0 marks where that
    // shifted line meets the hoist and t1 where it meets mid-height; the lower edge mirrors it. At
    // 150 by 100 with an inset of 10, y0 is about 13.2 and apex about 43.1.
    const double t0 = inset * (H / 2) / L / jx;
    const double y0 = t0 * H / 2 + inset * ny;
    const double t1 = (H / 2 - inset * ny) / (H / 2);
    const double apex = t1 * jx + inset * nx;
    polygon(cr, {0, y0, apex, H / 2, 0, H - y0});
    setColour(cr, colour);
    cairo_fill(cr);
  };
  // Half the green stroke is H/10, so the gold starts at the green's edge, and the black begins
  // H/15 further in.
  triangle(H / 10, kSaGold);
  triangle(H / 10 + H / 15, hex(0x000000));
}

// The lion of the Sri Lankan flag as a simplified silhouette: standing towards the hoist, its
// right forepaw raised holding the sword upright, mane and tail in curls.
void lion(cairo_t* cr, double x, double y, double w, double h) {
  Saved s(cr);
  cairo_translate(cr, x, y);
  // The coordinates below sit in a 100 by 100 box. Unequal w and h stretch the figure and its line
  // widths alike.
  cairo_scale(cr, w / 100.0, h / 100.0);
  setColour(cr, kSlGold);
  // Body and the three standing legs, as one outline.
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 32);
  cairo_curve_to(cr, 48, 27, 66, 29, 80, 33);
  cairo_curve_to(cr, 89, 36, 93, 44, 91, 53);
  cairo_curve_to(cr, 90, 58, 89, 62, 89, 66);
  cairo_line_to(cr, 89, 86);
  cairo_line_to(cr, 94, 88);
  cairo_line_to(cr, 94, 92);
  cairo_line_to(cr, 80, 92);
  cairo_line_to(cr, 80, 70);
  cairo_curve_to(cr, 78, 67, 74, 66, 72, 66);
  cairo_line_to(cr, 72, 86);
  cairo_line_to(cr, 76, 88);
  cairo_line_to(cr, 76, 92);
  cairo_line_to(cr, 63, 92);
  cairo_line_to(cr, 64, 70);
  cairo_curve_to(cr, 58, 67, 52, 67, 47, 67);
  cairo_line_to(cr, 47, 86);
  cairo_line_to(cr, 51, 88);
  cairo_line_to(cr, 51, 92);
  cairo_line_to(cr, 37, 92);
  cairo_line_to(cr, 38, 66);
  cairo_curve_to(cr, 33, 62, 30, 56, 30, 50);
  cairo_curve_to(cr, 30, 43, 31, 37, 34, 32);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The raised foreleg and the sword in its paw.
  polygon(cr, {33, 46, 21, 43, 13, 36, 17, 32, 24, 38, 35, 40});
  cairo_fill(cr);
  circle(cr, 14, 35, 4.2);
  cairo_fill(cr);
  cairo_rectangle(cr, 12.2, 3, 3.6, 30);
  cairo_rectangle(cr, 7, 30.5, 14, 3.2);
  cairo_fill(cr);
  circle(cr, 14, 41.5, 2.2);
  cairo_fill(cr);
  // Head and curled mane.
  for (int i = 0; i < 9; ++i) {
    const double a = (140 + i * 26) * M_PI / 180;
    circle(cr, 32 + 12 * std::cos(a), 25 + 12 * std::sin(a), 5.2);
  }
  circle(cr, 32, 26, 12);
  cairo_fill(cr);
  circle(cr, 25, 26, 8.5);
  cairo_fill(cr);
  polygon(cr, {19, 21, 9, 25, 8, 30, 12, 33, 20, 33});
  cairo_fill(cr);
  // Tail, curling up over the back, with its tuft.
  cairo_new_path(cr);
  cairo_move_to(cr, 90, 46);
  cairo_curve_to(cr, 101, 40, 100, 24, 92, 19);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  circle(cr, 91, 17, 4.5);
  circle(cr, 95, 14, 3);
  circle(cr, 87, 14, 3);
  cairo_fill(cr);
  // Features cut in maroon: the eye, the mouth, the line of the raised leg.
  setColour(cr, kSlMaroon);
  circle(cr, 20, 24.5, 1.6);
  cairo_fill(cr);
  cairo_move_to(cr, 9.5, 30);
  cairo_line_to(cr, 17, 30.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 36, 47);
  cairo_curve_to(cr, 40, 54, 40, 60, 39, 66);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void sriLanka(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W, H, kSlGold);
  const double b = H * 0.055;  // the gold border and gaps
  const double stripe = W * 0.1;
  fillRect(cr, b, b, stripe, H - 2 * b, kSlGreen);
  fillRect(cr, b + stripe, b, stripe, H - 2 * b, kSlOrange);
  // Left border, two stripes and one gap: at 200 by 100 that is 5.5 + 40 + 5.5 = 51.
  const double px = 2 * stripe + 2 * b;
  const Rect maroon{px, b, W - px - b, H - 2 * b};
  fillRect(cr, maroon.x, maroon.y, maroon.w, maroon.h, kSlMaroon);
  // A bo leaf in each corner of the maroon panel.
  const double leaf = maroon.h * 0.1;
  const double corners[4][3] = {{maroon.x + leaf * 1.1, maroon.y + leaf * 1.1, 135},
                                {maroon.right() - leaf * 1.1, maroon.y + leaf * 1.1, 225},
                                {maroon.x + leaf * 1.1, maroon.bottom() - leaf * 1.1, 45},
                                {maroon.right() - leaf * 1.1, maroon.bottom() - leaf * 1.1, 315}};
  for (const auto& k : corners) {
    Saved s(cr);
    cairo_translate(cr, k[0], k[1]);
    // The angles turn the leaf's end at (0, -leaf) towards the middle of the panel from all four
    // corners.
    cairo_rotate(cr, k[2] * M_PI / 180);
    cairo_move_to(cr, 0, -leaf);
    cairo_curve_to(cr, leaf * 0.9, -leaf * 0.5, leaf * 0.6, leaf * 0.5, 0, leaf);
    cairo_curve_to(cr, -leaf * 0.6, leaf * 0.5, -leaf * 0.9, -leaf * 0.5, 0, -leaf);
    setColour(cr, kSlGold);
    cairo_fill(cr);
  }
  lion(cr, maroon.x + maroon.w * 0.12, maroon.y + maroon.h * 0.12, maroon.w * 0.76, maroon.h * 0.76);
}

void newZealand(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W, H, kUnionBlue);
  unionFlag(cr, 0, 0, W / 2, H / 2);
  redStar(cr, W * 0.75, H * 0.22, H * 0.065);
  redStar(cr, W * 0.635, H * 0.5, H * 0.058);
  redStar(cr, W * 0.875, H * 0.43, H * 0.052);
  redStar(cr, W * 0.75, H * 0.8, H * 0.07);
}

void england(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W, H, pal::white);
  fillRect(cr, W / 2 - H / 10, 0, H / 5, H, kEnglandRed);
  fillRect(cr, 0, H * 0.4, W, H / 5, kEnglandRed);
}

void australia(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W, H, kUnionBlue);
  unionFlag(cr, 0, 0, W / 2, H / 2);
  whiteStar(cr, W / 4, H * 0.75, H * 0.15, 7);
  whiteStar(cr, W * 0.75, H * 0.83, H * 0.07, 7);
  whiteStar(cr, W * 0.62, H * 0.5, H * 0.07, 7);
  whiteStar(cr, W * 0.75, H * 0.19, H * 0.07, 7);
  whiteStar(cr, W * 0.87, H * 0.42, H * 0.065, 7);
  whiteStar(cr, W * 0.8, H * 0.6, H * 0.038, 5);
}

void bangladesh(cairo_t* cr, double W, double H) {
  fillRect(cr, 0, 0, W, H, kBanGreen);
  // The width limit takes over when W is less than 1.5 H; at 200 by 100 the radius is 30, not 40.
  circle(cr, W * 0.45, H * 0.5, std::min(W * 0.2, H * 0.3));
  setColour(cr, kBanRed);
  cairo_fill(cr);
}

}  // namespace

void paintFlag(Canvas& c, int team, Rect r, double cornerRadius) {
  cairo_t* cr = c.cr();
  {
    Saved s(cr);
    roundedRect(cr, r, cornerRadius);
    cairo_clip(cr);
    cairo_translate(cr, r.x, r.y);
    using Design = void (*)(cairo_t*, double, double);
    // The order here decides which team number gets which flag. team indexes the table directly,
    // so it must be 0 to 7.
    static constexpr Design kDesigns[8] = {india, pakistan, southAfrica, sriLanka, newZealand, england, australia,
                                           bangladesh};
    kDesigns[team](cr, r.w, r.h);
    // A soft wave across the cloth: light and shade in slow bands.
    cairo_pattern_t* wave = cairo_pattern_create_linear(0, 0, r.w, r.h * 0.3);
    for (int i = 0; i <= 12; ++i) {
      const double t = i / 12.0;
      // One and a half sine cycles: a light band near each end and a dark one in the middle.
      const double v = std::sin(t * 2 * M_PI * 1.5);
      if (v >= 0)
        cairo_pattern_add_color_stop_rgba(wave, t, 1, 1, 1, 0.13 * v);
      else
        cairo_pattern_add_color_stop_rgba(wave, t, 0, 0, 0.05, -0.16 * v);
    }
    cairo_set_source(cr, wave);
    cairo_pattern_destroy(wave);
    cairo_paint(cr);
  }
  const double line = std::max(1.0, std::min(r.w, r.h) * 0.012);
  // Drawn outside the clip's scope, or the outer half of the dark line would be cut off. The light
  // line is inset by half its width so that it lies inside the edge.
  roundedRect(cr, r.inset(line / 2), cornerRadius);
  setColour(cr, Rgba{1, 1, 1, 0.75});
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  roundedRect(cr, r, cornerRadius);
  setColour(cr, hex(0x06142B, 0.7));
  cairo_set_line_width(cr, line * 0.6);
  cairo_stroke(cr);
}

}  // namespace assetgen
