// The match screen: the HUD strip, the delivery indicator and spin arrows, the batting and
// bowling controls, run buttons, power-up buttons, announcement boards and their 3D glows, and
// the target-cursor and loading-spinner sheets.
#include "Icons.h"
#include "Textures.h"
#include "Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The HUD strip across the foot of the match screen (drawn at y 495). The layout follows the
// labels the HUD writes on it: batsmen left and right, the score in the raised middle box and the
// information line along the bottom.
void paintHudStrip(Canvas& c) {
  cairo_t* cr = c.cr();
  // The strip starts 64 units down because the score box rises above it, from y 42. The
  // coordinates here are fixed to the catalogue's 960 x 147, so 147 - top is the strip's height,
  // 83.
  const double top = 64;
  cairo_rectangle(cr, 0, top, 960, 147 - top);
  setVertical(cr, {0, top, 960, 147 - top}, hex(0x163A6C, 0.92), hex(0x0A1A33, 0.95));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 108, 960, 39);
  setColour(cr, hex(0x061226, 0.55));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, top, 960, 2.5);
  setColour(cr, pal::gold);
  cairo_fill(cr);
  // Batsman plates: the striker on the left, the non-striker on the right.
  for (double x : {150.0, 630.0})
    plate(c, {x, 70, 196, 34}, hex(0xFFFFFF, 0.1), hex(0xFFFFFF, 0.03), 8, hex(0x7FA8D8, 0.35), 1);
  cricketBat(c, {134, 72, 22, 30}, 30);
  cricketBall(c, 604, 124, 8);
  // The raised score box and its overs tab.
  auto box = [](cairo_t* t) {
    // The box covers y 42 to 108 and the tab y 90 to 147, so they overlap by 18 units and read as
    // one shape. It is a lambda because the outline is needed twice: softShadow() takes it for the
    // shadow, and the direct call below lays it for the fill.
    roundedRect(t, {348, 42, 264, 66}, 12);
    roundedRect(t, {420, 90, 120, 57}, 10);
  };
  softShadow(c, box, 0, -1, 5, hex(0x000814, 0.6));
  box(cr);
  // With the winding rule the overlap of the two rectangles stays filled; the even-odd rule would
  // leave a hole there. The gradient then runs once from y 42 to 147 over both, so no seam shows
  // where they meet.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setVertical(cr, {0, 42, 0, 105}, hex(0x23497E), hex(0x0B1D3A));
  cairo_fill(cr);
  roundedRect(cr, {350, 44, 260, 62}, 11);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 424, 110);
  cairo_line_to(cr, 536, 110);
  setColour(cr, alpha(pal::gold, 0.6));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Faint separators between the teams and the score.
  setColour(cr, hex(0x9FC0E8, 0.35));
  for (double x : {402.0, 558.0}) {
    cairo_move_to(cr, x, 54);
    cairo_line_to(cr, x, 98);
  }
  cairo_stroke(cr);
}

void paintIndicatorBack(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  // The card hugs the screen's left edge, so only its right corners are round.
  auto card = [&](cairo_t* t) {
    // Filling consumes the path, so the card is laid once for the fill and again for the gold
    // edge. Cairo angles grow clockwise with y pointing down: -90 to 0 degrees is the top right
    // corner, 0 to 90 the bottom right. cairo_arc joins the current point to the start of the arc
    // by a line.
    cairo_new_path(t);
    cairo_move_to(t, 0, 0);
    cairo_line_to(t, b.w - 14, 0);
    cairo_arc(t, b.w - 14, 14, 14, -M_PI / 2, 0);
    cairo_line_to(t, b.w, b.h - 14);
    cairo_arc(t, b.w - 14, b.h - 14, 14, 0, M_PI / 2);
    cairo_line_to(t, 0, b.h);
    cairo_close_path(t);
  };
  card(cr);
  setVertical(cr, b, hex(0x163A6C, 0.88), hex(0x0A1A33, 0.9));
  cairo_fill(cr);
  card(cr);
  setColour(cr, alpha(pal::gold, 0.9));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  TextStyle cap = labelStyle(14);
  cap.spacing = 0.06;
  text(c, "SPEED", {2, 4, 60, 18}, cap, Align::Left);
  text(c, "SPIN", {33, 62, 89, 18}, cap);
  // The slot the speed bar fills.
  roundedRect(cr, {0.5, 24.5, 41, 172}, 4);
  setColour(cr, hex(0x020A18, 0.85));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x9FC0E8, 0.5));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int i = 0; i <= 10; ++i) {
    // Eleven ticks 17 units apart, from y 25.75 to 195.75. They span 170 units, the height of the
    // level bar, so each gap matches one of the ten bands that paintIndicatorLevel() marks. Ticks
    // 0, 5 and 10 reach x 50, the others x 46.
    const double y = 25.75 + 17 * i;
    cairo_move_to(cr, 42.5, y);
    cairo_line_to(cr, i % 5 == 0 ? 50 : 46, y);
  }
  setColour(cr, hex(0xD6E6FA, 0.7));
  cairo_stroke(cr);
  // The dial behind the spin arrow.
  circle(cr, 77.5, 127.5, 43);
  setRadial(cr, 77.5, 120, 50, hex(0x23497E), hex(0x061226));
  cairo_fill_preserve(cr);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void paintIndicatorLevel(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  // Full is fastest: red at the top (the no-ball end), through yellow, to green at the foot.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, b.h);
  cairo_pattern_add_color_stop_rgb(p, 0.0, 0.90, 0.12, 0.10);
  cairo_pattern_add_color_stop_rgb(p, 0.18, 1.00, 0.45, 0.10);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 1.00, 0.85, 0.20);
  cairo_pattern_add_color_stop_rgb(p, 1.0, 0.25, 0.80, 0.30);
  cairo_rectangle(cr, 1, 0, b.w - 2, b.h);
  cairo_set_source(cr, p);
  // The context took its own reference in cairo_set_source, so this gives up just the local one
  // and the fill below still has the pattern. Leaving it out would leak a pattern per call.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, b.w, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.4);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.2);
  cairo_rectangle(cr, 1, 0, b.w - 2, b.h);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_fill(cr);
  setColour(cr, hex(0x000000, 0.28));
  for (int i = 1; i < 10; ++i) cairo_rectangle(cr, 1, 17.0 * i - 0.6, b.w - 2, 1.2);
  cairo_fill(cr);
}

void paintRedLine(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  softGlow(c, [&](cairo_t* t) { roundedRect(t, b.inset(1.5, 1.8), 1.5); }, 2.5, hex(0xFF2020, 0.9));
  roundedRect(cr, b.inset(0.8, 1.6), 1.6);
  setVertical(cr, b, hex(0xFF6B5B), hex(0xC62828));
  cairo_fill(cr);
  cairo_rectangle(cr, 2, b.cy() - 0.4, b.w - 4, 0.8);
  setColour(cr, Rgba{1, 1, 1, 0.85});
  cairo_fill(cr);
}

// Five frames, spin -2 to +2: the arrow bends towards the side the ball turns to (+ turns to the
// right of the bowler's view), more for a bigger number.
void paintSpinArrows(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgba colours[5] = {hex(0xFF7A3D), hex(0xFFD54A), hex(0xFFFFFF), hex(0xFFD54A), hex(0xFF7A3D)};
  for (int f = 0; f < 5; ++f) {
    const int spin = f - 2;
    // The state is restored at the end of each pass. Without that the translations would add up,
    // 89 and then 178 more, and each clip would be cut by the one before, leaving nothing visible
    // after the first frame.
    Saved s(cr);
    cairo_translate(cr, 89.0 * f, 0);
    cairo_rectangle(cr, 0, 0, 89, 89);
    // Keeps the shadow and the thick outline inside this frame; anything spilling over would show
    // at the edge of the neighbouring frame when the strip is cut up.
    cairo_clip(cr);
    const double x0 = 44.5, y0 = 76, y1 = 16;
    // For spin +2 the bend is 24, so the tip lands at x 44.5 + 25.2 = 69.7 and drops from y 16 to
    // 28. Spin 0 gives a straight arrow to (44.5, 16), and a negative spin mirrors the positive
    // one.
    const double bend = spin * 12.0;
    const double ex = x0 + bend * 1.05, ey = y1 + std::abs(spin) * 6.0;
    // Direction of travel at the tip, for the arrow head.
    const double cx1 = x0, cy1 = 40, tx = ex - (x0 + bend * 0.2), ty = ey - cy1;
    // A Bezier curve arrives along the line from its second control point to its end, so (ux, uy)
    // is the unit direction of the tip. The length cannot be zero: ty is -24 for spin 0 and still
    // -12 for a spin of 2 either way. For +2, tx is 20.4 and len about 23.7.
    const double len = std::hypot(tx, ty), ux = tx / len, uy = ty / len;
    auto shaft = [&](cairo_t* t) {
      cairo_move_to(t, x0, y0);
      cairo_curve_to(t, cx1, cy1, x0 + bend * 0.2, cy1, ex - ux * 10, ey - uy * 10);
    };
    auto head = [&](cairo_t* t) {
      const double hx = ex + ux * 4, hy = ey + uy * 4;
      // Three corners: the point 4 units past the tip, and two that lie 14 units back and 11 to
      // either side along the perpendicular (-uy, ux). The head is thus 18 long and 22 wide, and
      // turns with the curve.
      polygon(t, {hx, hy, ex - ux * 14 - uy * 11, ey - uy * 14 + ux * 11, ex - ux * 14 + uy * 11,
                  ey - uy * 14 - ux * 11});
    };
    softShadow(c, [&](cairo_t* t) {
      // The shadow mask is filled after this path is built: stroke the shaft into it first.
      shaft(t);
      cairo_set_line_width(t, 11);
      cairo_set_line_cap(t, CAIRO_LINE_CAP_ROUND);
      cairo_set_source_rgba(t, 0, 0, 0, 1);
      cairo_stroke(t);
      head(t);
    }, 0, 1.5, 2.5, hex(0x000814, 0.7));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shaft(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    head(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, colours[f]);
    cairo_fill(cr);
    // The coloured shaft goes on after the head, so it covers the part of the head's outline that
    // would cut across the join. At 7 units over the 12-unit dark stroke it leaves 2.5 units of
    // outline on each side. The path is laid again because the earlier stroke consumed it.
    shaft(cr);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The ball at the start of the arrow.
    cricketBall(c, x0, y0, 7);
  }
}

// Loft is a switch: being on changes the tone, the arrow's colour and the glow, while the button
// itself is drawn unpressed in both states.
void paintLoft(Canvas& c, bool on) {
  button(c, c.bounds(), on ? Tone::Gold : Tone::Navy, false, [&](Rect face) {
    if (on) {
      softGlow(c, [&](cairo_t* t) { circle(t, face.cx(), face.cy(), face.w * 0.42); }, 5, hex(0xFFFFFF, 0.5));
    }
    cricketBat(c, {face.x + face.w * 0.16, face.y + face.h * 0.06, face.w * 0.46, face.h * 0.56}, 30);
    drawIcon(c, icon::arrowUp, {face.x + face.w * 0.5, face.y + face.h * 0.05, face.w * 0.38, face.h * 0.42},
             on ? hex(0x2E9B3A) : pal::white);
    TextStyle st = toneLabel(on ? Tone::Gold : Tone::Navy, face.h * 0.3);
    text(c, "LOFT", {face.x + 2, face.y + face.h * 0.6, face.w - 4, face.h * 0.34}, st);
  }, Shape::Circle);
}

void paintSideToggle(Canvas& c, bool left) {
  const Rect b = c.bounds();
  panel(c, b, PanelLook{alpha(pal::panel, 0.88), alpha(shade(pal::panel, -0.3), 0.9), pal::gold, 1.3, 10, 4});
  TextStyle cap = labelStyle(15);
  cap.spacing = 0.06;
  text(c, "BOWL FROM", {8, 7, b.w - 16, 22}, cap);
  for (int side = 0; side < 2; ++side) {
    // True for exactly one segment. With left true, side 0 gives true == true and side 1 gives
    // false == true; with left false the results swap. Both halves are in each picture, so the two
    // pictures differ in which half is lit.
    const bool chosen = (side == 0) == left;
    const Rect seg{9.0 + side * 66.5, 32, 64, 52};
    button(c, seg, chosen ? Tone::Gold : Tone::Navy, chosen, [&](Rect face) {
      const double ic = face.h * 0.5;
      drawIcon(c, side == 0 ? icon::chevronLeft : icon::chevronRight,
               {face.cx() - ic / 2, face.y + face.h * 0.04, ic, ic}, chosen ? pal::darkText : pal::white,
               chosen ? Rgba{0, 0, 0, 0} : pal::outline);
      text(c, side == 0 ? "LEFT" : "RIGHT", {face.x + 2, face.y + face.h * 0.56, face.w - 4, face.h * 0.4},
           toneLabel(chosen ? Tone::Gold : Tone::Navy, face.h * 0.34));
    });
  }
}

void paintSideStep(Canvas& c, bool pressed, bool left) {
  button(c, c.bounds(), Tone::Sky, pressed, [&](Rect face) {
    const double s = std::min(face.w, face.h) * 0.8;
    drawIcon(c, left ? icon::chevronLeft : icon::chevronRight, {face.cx() - s / 2, face.cy() - s / 2, s, s});
  });
}

void paintRunButton(Canvas& c, bool pressed, bool take) {
  const Tone tone = take ? Tone::Green : Tone::Red;
  button(c, c.bounds(), tone, pressed, [&](Rect face) {
    // Sized from the height because the two run buttons share 95 units of height but are 72 and
    // 141 wide. The icon ends at 0.66 of the height and the label starts at 0.68, so they do not
    // overlap.
    const double s = face.h * 0.62;
    drawIcon(c, take ? icon::runner : icon::hand, {face.cx() - s / 2, face.y + face.h * 0.04, s, s});
    TextStyle st = toneLabel(tone, face.h * 0.26);
    st.spacing = 0.05;
    text(c, take ? "RUN" : "NO RUN", {face.x + 4, face.y + face.h * 0.68, face.w - 8, face.h * 0.28}, st);
  });
}

// The arcade stroke buttons point the way the stroke goes from the batsman's crease.
void paintStrokeButton(Canvas& c, bool pressed, double angleDeg) {
  button(c, c.bounds(), Tone::Sky, pressed, [&](Rect face) {
    cairo_t* cr = c.cr();
    circle(cr, face.cx(), face.cy(), face.w * 0.36);
    setColour(cr, hex(0x0A1A33, 0.25));
    cairo_fill(cr);
    Saved s(cr);
    cairo_translate(cr, face.cx(), face.cy());
    // The arrow below is drawn pointing right around the origin, so the origin is moved to the
    // button's centre first and then turned. Positive angles turn clockwise on screen: 45 points
    // down and right, -135 up and left.
    cairo_rotate(cr, angleDeg * M_PI / 180);
    const double r = face.w * 0.32;
    auto arrow = [&](cairo_t* t) {
      polygon(t, {r, 0, r * 0.1, -r * 0.8, r * 0.1, -r * 0.36, -r * 0.85, -r * 0.36, -r * 0.85, r * 0.36, r * 0.1,
                  r * 0.36, r * 0.1, r * 0.8});
    };
    arrow(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, face.w * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_fill(cr);
  }, Shape::Circle);
}

void paintPowerButton(Canvas& c, bool pressed, Power p) {
  button(c, c.bounds(), Tone::Purple, pressed, [&](Rect face) { powerIcon(c, face.inset(face.w * 0.14), p); });
}

void paintTapToPlay(Canvas& c) {
  button(c, c.bounds(), Tone::Gold, false, [&](Rect face) {
    const double s = face.h * 0.9;
    fingerTap(c, face.x + face.h * 0.55, face.y + face.h * 0.22, s * 0.7);
    TextStyle st = toneLabel(Tone::Gold, face.h * 0.36);
    st.spacing = 0.04;
    textLines(c, {"TAP TO", "PLAY"}, {face.x + face.h * 0.95, face.y + 4, face.w - face.h * 1.05, face.h - 8}, st);
  });
}

// An announcement board: lettering in the tone's colour with a thick white and navy outline,
// over a starburst.
struct Board {
  // The board owns no text. addMatchTextures() fills these pointers with string literals, so
  // copies of a Board may be kept by painters that run later. Any other text would have to outlive
  // those painters.
  const char* line1;
  const char* line2;  // may be null
  Rgba top, bottom;   // lettering gradient
  const char* ribbon = nullptr;
};

void paintBoard(Canvas& c, const Board& b) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds();
  {
    // The burst fades out inside the board's ellipse, so the board has no hard edge on screen.
    Saved s(cr);
    // Moving the origin and scaling by half the sides turns the unit circle into the board's
    // ellipse: on a 256 x 224 board one unit is 128 across and 112 down. The block ends before the
    // lettering so that the stretch does not apply to it.
    cairo_translate(cr, r.cx(), r.cy());
    cairo_scale(cr, r.w / 2, r.h / 2);
    starburst(cr, 0, 0, 1.0, 16, alpha(b.bottom, 0.6), alpha(b.top, 0.2), 6);
    setRadial(cr, 0, 0, 0.8, hex(0xFFFFFF, 0.35), hex(0xFFFFFF, 0));
    cairo_paint(cr);
  }
  const double ribbonH = b.ribbon ? r.h * 0.2 : 0;
  const Rect area = r.inset(r.w * 0.05, r.h * 0.06);
  const Rect letters{area.x, area.y, area.w, area.h - ribbonH};
  // Draws a line of text twice. The first pass lays down a thick dark outline with the shadow and
  // returns the size text() settled on. The second repeats the text at that size with a thinner
  // white outline and the gradient, so the letters coincide and the dark colour shows as an outer
  // rim.
  auto letter = [&](const char* s, Rect box) {
    TextStyle st;
    st.face = Face::Condensed;
    st.size = box.h * 1.2;
    st.outline = box.h * 0.13;
    st.outlineColour = pal::outline;
    st.fill = pal::outline;
    st.shadow = box.h * 0.08;
    st.shadowDy = box.h * 0.05;
    st.shadowColour = hex(0x000814, 0.7);
    const double size = text(c, s, box, st);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, box.cy() - size * 0.4, 0, box.cy() + size * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0, b.top.r, b.top.g, b.top.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, b.bottom.r, b.bottom.g, b.bottom.b, 1);
    TextStyle inner = st;
    inner.size = size;
    inner.outline = size * 0.06;
    inner.outlineColour = pal::white;
    inner.shadow = 0;
    inner.fillPattern = p;
    text(c, s, box, inner);
    cairo_pattern_destroy(p);
  };
  if (b.line2) {
    letter(b.line1, letters.part(0, 0, 1, 0.5));
    letter(b.line2, letters.part(0, 0.5, 1, 0.5));
  } else {
    letter(b.line1, letters);
  }
  if (b.ribbon) {
    const Rect band{r.x + r.w * 0.1, r.bottom() - ribbonH - r.h * 0.04, r.w * 0.8, ribbonH};
    roundedRect(cr, band, band.h * 0.3);
    setVertical(cr, band, hex(0x23497E), hex(0x0B1D3A));
    cairo_fill_preserve(cr);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TextStyle st = labelStyle(band.h * 0.6);
    st.spacing = 0.1;
    text(c, b.ribbon, band.inset(8, 2), st);
  }
}

void paintRoundGlow(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds();
  starburst(cr, r.cx(), r.cy(), r.w / 2, 24, hex(0xFFF3B0, 0.55), hex(0xFFFFFF, 0.0));
  setRadial(cr, r.cx(), r.cy(), r.w / 2, hex(0xFFFFFF, 0.9), hex(0xFFD54A, 0.0));
  cairo_paint(cr);
}

void paintYellowPatch(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds();
  star(cr, r.cx(), r.cy(), r.w * 0.48, r.w * 0.36, 20);
  setRadial(cr, r.cx(), r.cy(), r.w * 0.48, hex(0xFFE45A), hex(0xF2A20C));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0xFFFFFF, 0.8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  circle(cr, r.cx(), r.cy(), r.w * 0.3);
  setRadial(cr, r.cx(), r.cy(), r.w * 0.3, hex(0xFFFBE0, 0.9), hex(0xFFE45A, 0.0));
  cairo_fill(cr);
}

// Nine cells of a speed burst opening out. The announcement holds on the seventh; the last two go
// on thinning out, for a board that plays the whole sheet.
void paintBlurSheet(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cell = c.width() / 3;
  // A constant seed makes the burst come out the same on each run. The 48 rays are worked out
  // before the cells, so a ray keeps its direction and relative length through the nine frames and
  // grows instead of flickering.
  Rng rng(239);
  double angles[48], lengths[48];
  for (int i = 0; i < 48; ++i) {
    angles[i] = 2 * M_PI * i / 48 + rng.range(-0.04, 0.04);
    lengths[i] = rng.range(0.6, 1.0);
  }
  for (int k = 0; k < 9; ++k) {
    Saved s(cr);
    cairo_translate(cr, cell * (k % 3), cell * (k / 3));
    cairo_rectangle(cr, 0, 0, cell, cell);
    cairo_clip(cr);
    // Growth runs from 1/7 in the first cell to 1 in the seventh and is held there by the min. The
    // fade is 1 until then and falls to 0.75 and 0.5 in the last two cells.
    const double t = std::min(1.0, (k + 1) / 7.0);
    const double fade = k < 7 ? 1.0 : 1.0 - 0.25 * (k - 6);
    const double cx = cell / 2, cy = cell / 2, R = cell * 0.5;
    for (int i = 0; i < 48; ++i) {
      // Each ray is a thin triangle, wide at r0 and pointed at r1. The outer end stays beyond the
      // inner one: even the shortest length, 0.6, gives 0.67 R against 0.55 R when t is 1.
      const double r0 = R * (0.1 + 0.45 * t), r1 = R * (0.25 + 0.7 * t * lengths[i]);
      const double a = angles[i], w = 0.018;
      polygon(cr, {cx + r0 * std::cos(a - w), cy + r0 * std::sin(a - w), cx + r1 * std::cos(a), cy + r1 * std::sin(a),
                   cx + r0 * std::cos(a + w), cy + r0 * std::sin(a + w)});
    }
    setRadial(cr, cx, cy, R, hex(0xFFFFFF, 0.9 * fade), hex(0xFFFFFF, 0.0));
    cairo_fill(cr);
    setRadial(cr, cx, cy, R * (0.3 + 0.3 * t), hex(0xFFF6C0, 0.5 * (1.2 - t) + 0.05), hex(0xFFF6C0, 0));
    cairo_paint(cr);
  }
}

}  // namespace

void paintBallCursorSheet(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cell = c.width() / 5;
  for (int k = 0; k < 25; ++k) {
    Saved s(cr);
    cairo_translate(cr, cell * (k % 5), cell * (k / 5));
    cairo_rectangle(cr, 0, 0, cell, cell);
    cairo_clip(cr);
    // Phase goes from 0 to 0.96, and the step from the last cell back to the first is as big as
    // the others, so the animation loops without a jump: the ripple has faded to nearly nothing,
    // the ring of four equal arcs has turned almost a quarter, and the pulse is finishing a full
    // sine.
    const double phase = k / 25.0;
    const double cx = cell / 2, cy = cell / 2, R = cell * 0.44;
    // A ripple running outwards from the centre, fading as it goes.
    const double rr = R * (0.25 + 0.75 * phase);
    circle(cr, cx, cy, rr);
    setColour(cr, Rgba{1, 1, 1, 0.85 * (1 - phase)});
    cairo_set_line_width(cr, cell * 0.03);
    cairo_stroke(cr);
    // The reticle: an outer ring broken in four, turning slowly.
    const double turn = phase * M_PI / 2;
    for (int q = 0; q < 4; ++q) {
      const double a0 = turn + q * M_PI / 2 + 0.25, a1 = turn + (q + 1) * M_PI / 2 - 0.25;
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, R * 0.9, a0, a1);
      setColour(cr, hex(0x0A1A33, 0.7));
      cairo_set_line_width(cr, cell * 0.085);
      cairo_stroke_preserve(cr);
      setColour(cr, hex(0xFFD54A));
      cairo_set_line_width(cr, cell * 0.05);
      cairo_stroke(cr);
    }
    for (int q = 0; q < 4; ++q) {
      const double a = q * M_PI / 2;
      capsule(cr, cx + std::cos(a) * R * 0.3, cy + std::sin(a) * R * 0.3, cx + std::cos(a) * R * 0.62,
              cy + std::sin(a) * R * 0.62, cell * 0.045);
    }
    setColour(cr, pal::white);
    cairo_fill(cr);
    const double pulse = 1 + 0.15 * std::sin(phase * 2 * M_PI);
    circle(cr, cx, cy, cell * 0.075 * pulse);
    setColour(cr, hex(0xFF3B30));
    cairo_fill_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, cell * 0.02);
    cairo_stroke(cr);
  }
}

void paintLoadingSpinnerSheet(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cw = c.width() / 3, ch = c.height() / 3;
  for (int k = 0; k < 9; ++k) {
    Saved s(cr);
    cairo_translate(cr, cw * (k % 3), ch * (k / 3));
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_clip(cr);
    // The ball sits in the upper part of the cell: the loading strip covers the lower part.
    const double cx = cw / 2, cy = ch * 0.36, r = ch * 0.2;
    // Nine steps of 40 degrees make a full orbit, so the cells loop. Vertically there is no slack:
    // the orbit radius 1.6 r plus the leading dot's 0.2 r is 0.36 of the cell height, equal to cy,
    // so a larger ball or orbit could be clipped at the top.
    const double a = k * 2 * M_PI / 9;
    // A comet trail orbiting the ball.
    for (int i = 0; i < 14; ++i) {
      // Each dot lags 0.16 radians behind the one before and is smaller and fainter: the
      // fourteenth has radius 0.044 r and alpha 0.12. Two more dots would bring the alpha down to
      // 0, at i = 15.
      const double ta = a - i * 0.16;
      circle(cr, cx + std::cos(ta) * r * 1.6, cy + std::sin(ta) * r * 1.6, r * (0.2 - i * 0.012));
      setColour(cr, alpha(pal::gold, 0.9 - i * 0.06));
      cairo_fill(cr);
    }
    cricketBall(c, cx, cy, r, -25 + k * 40.0);
  }
}

// Fills in the table's entries for the match screen; nothing is painted until a job runs the
// stored function. A second registration of the same identifier would replace the first without
// notice.
void addMatchTextures(PainterTable& t) {
  t.set(ZT_TEX_INGAME_HUD_SCOREBOARD_DETAILS_BG, paintHudStrip);
  t.set(ZT_TEX_HUD_SCORE_BOARD, [](Canvas& c) {
    panel(c, c.bounds(), PanelLook{alpha(pal::panel, 0.9), alpha(shade(pal::panel, -0.3), 0.9), pal::gold, 1.5, 10, 4});
  });
  t.set(ZT_TEX_INGAME_OPPONENT_TEAM_TRANSPARENT, [](Canvas& c) {
    plate(c, c.bounds().inset(2), hex(0x0B1D3A, 0.55), hex(0x0B1D3A, 0.35), 10, hex(0xFFFFFF, 0.25), 1);
  });
  t.set(ZT_TEX_BALL_INDICATOR_BG, paintIndicatorBack);
  t.set(ZT_TEX_BALL_INDICATOR_LEVEL, paintIndicatorLevel);
  t.set(ZT_TEX_BALL_INDICATOR_RED_LINE, paintRedLine);
  t.set(ZT_TEX_BALL_SPIN_ARROWS, paintSpinArrows);

  t.set(ZT_BTN_LOFT_NORMAL, [](Canvas& c) { paintLoft(c, false); });
  t.set(ZT_BTN_LOFT_ACTIVE, [](Canvas& c) { paintLoft(c, true); });
  // These go in with set() since the two pictures show which side is chosen, not a normal and a
  // pressed look.
  t.set(ZT_BTN_LEFT_SIDE_ACTIVE, [](Canvas& c) { paintSideToggle(c, true); });
  t.set(ZT_BTN_RIGHT_SIDE_ACTIVE, [](Canvas& c) { paintSideToggle(c, false); });
  t.pair(ZT_BTN_INGAME_LEFT_ARROW_NORMAL, ZT_BTN_INGAME_LEFT_ARROW_ACTIVE,
         [](Canvas& c, bool p) { paintSideStep(c, p, true); });
  t.pair(ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, ZT_BTN_INGAME_RIGHT_ARROW_ACTIVE,
         [](Canvas& c, bool p) { paintSideStep(c, p, false); });
  t.pair(ZT_BTN_CANCEL_RUN_NORMAL, ZT_BTN_CANCEL_ACTIVE, [](Canvas& c, bool p) { paintRunButton(c, p, false); });
  t.pair(ZT_BTN_TAKE_RUN_NORMAL, ZT_BTN_TAKE_RUN_ACTIVE, [](Canvas& c, bool p) { paintRunButton(c, p, true); });
  t.set(ZT_TEX_TAP_TO_PLAY, paintTapToPlay);

  // Screen angles of the six stroke buttons around the batsman (0 points right, 90 down).
  const struct {
    IMAGE_TYPE normal, active;
    double angle;
  } strokes[] = {
      {BTN_LFT_TOP_NORMAL, BTN_LFT_TOP_ACTIVE, -135}, {BTN_LFT_MID_NORMAL, BTN_LFT_MID_ACTIVE, 180},
      {BTN_LFT_BTM_NORMAL, BTN_LFT_BTM_ACTIVE, 135},  {BTN_RH_TOP_NORMAL, BTN_RH_TOP_ACTIVE, -45},
      {BTN_RH_MID_NORMAL, BTN_RH_MID_ACTIVE, 0},      {BTN_RH_BTM_NORMAL, BTN_RH_BTM_ACTIVE, 45},
  };
  for (const auto& s : strokes) {
    // Copied out of the local array, which is gone by the time the painter runs.
    const double a = s.angle;
    t.pair(s.normal, s.active, [a](Canvas& c, bool p) { paintStrokeButton(c, p, a); });
  }

  // Power-up buttons carry the picture of the product the store sells under that value: value 4
  // (FIRE_BALL) is sold as "SUPERFAST BALL" and value 5 (SPEED_BALL) as "FIRE BALL".
  const struct {
    IMAGE_TYPE normal, active;
    Power picture;
  } powers[] = {
      {BTN_SPRING_BAT_NORMAL, BTN_SPRING_BAT_ACTIVE, Power::SpringBat},
      {BTN_VAMPIRE_BATSMAN_NORMAL, BTN_VAMPIRE_BATSMAN_ACTIVE, Power::FangedBat},
      {BTN_BAT_MAD_UMPIRE_NORMAL, BTN_BAT_MAD_UMPIRE_ACTIVE, Power::MadUmpire},
      {BTN_JUMP_TO_SEMIFINAL_NORMAL, BTN_JUMP_TO_SEMIFINAL_ACTIVE, Power::Walkover},
      {BTN_FIRE_BALL_NORMAL, BTN_FIRE_BALL_ACTIVE, Power::SpeedStreak},
      {BTN_SPEED_BALL_NORMAL, BTN_SPEED_BALL_ACTIVE, Power::FlamingBall},
      {BTN_BALL_MAD_UMPIRE_NORMAL, BTN_BALL_MAD_UMPIRE_ACTIVE, Power::Magnifier},
  };
  for (const auto& p : powers) {
    const Power picture = p.picture;
    t.pair(p.normal, p.active, [picture](Canvas& c, bool pressed) { paintPowerButton(c, pressed, picture); });
  }

  // Each pair is a light colour for the top of the lettering and a strong one for its foot, in the
  // order Board expects; paintBoard() also uses both, made see-through, for the burst.
  const Rgba sky0 = hex(0xBFE6FF), sky1 = hex(0x1C6FD1);
  const Rgba gold0 = hex(0xFFF3A0), gold1 = hex(0xF29A0C);
  const Rgba red0 = hex(0xFFB0A6), red1 = hex(0xC62828);
  const Rgba green0 = hex(0xC9F5C0), green1 = hex(0x2E9B3A);
  const Rgba orange0 = hex(0xFFE0A0), orange1 = hex(0xE8590C);
  const Rgba purple0 = hex(0xE6D0FF), purple1 = hex(0x6A2BC9);
  // Where a board has one line and a ribbon, the nullptr holds the place of line2 so that the
  // fifth value lands in ribbon. Boards with four values get a null ribbon from the default.
  const std::pair<IMAGE_TYPE, Board> boards[] = {
      {ZT_TEX_EFFECT_1_RUN, {"1", "RUN", sky0, sky1}},
      {ZT_TEX_EFFECT_2_RUNS, {"2", "RUNS", sky0, sky1}},
      {ZT_TEX_EFFECT_3_RUNS, {"3", "RUNS", sky0, sky1}},
      // The boundary boards are tall: the number over the word.
      {ZT_TEX_EFFECT_4_RUNS, {"4", "FOUR", sky0, sky1}},
      {ZT_TEX_EFFECT_6_RUNS, {"6", "SIX", gold0, gold1}},
      {ZT_TEX_EFFECT_50_RUNS, {"50", nullptr, gold0, gold1, "HALF CENTURY"}},
      {ZT_TEX_EFFECT_100_RUNS, {"100", nullptr, gold0, gold1, "CENTURY"}},
      {ZT_TEX_EFFECT_FREE_HITS, {"FREE", "HIT", orange0, orange1}},
      {ZT_TEX_EFFECT_NO_BALL, {"NO", "BALL", orange0, orange1}},
      {ZT_TEX_EFFECT_NOT_OUT, {"NOT", "OUT", green0, green1}},
      {ZT_TEX_EFFECT_OUT, {"OUT", nullptr, red0, red1}},
      {ZT_TEX_EFFECT_POWER_PLAY, {"POWER", "PLAY", purple0, purple1}},
      {ZT_TEX_EFFECT_RUN_OUT, {"RUN", "OUT", red0, red1}},
      {ZT_TEX_EFFECT_WIDE, {"WIDE", nullptr, orange0, orange1}},
  };
  for (const auto& [id, board] : boards) {
    // A structured binding cannot be captured by a lambda before C++20, and board refers into a
    // local array, so the painter keeps its own copy.
    const Board b = board;
    t.set(id, [b](Canvas& c) { paintBoard(c, b); });
  }
  t.set(TEX_ROUND_GLOW_PATCH, paintRoundGlow);
  t.set(TEX_YELLOW_PATCH, paintYellowPatch);
  t.set(TEX_BLUR_SPRITE, paintBlurSheet);
}

}  // namespace assetgen
