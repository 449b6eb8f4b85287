// Menus and popups: the stadium background, frames, title ribbons, the main-menu buttons, the
// round icon buttons, the pause menu, confirmations, settings choices and the loading strip.
#include "Icons.h"
#include "Textures.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen {

namespace {

// The screen background: a stadium at dusk under the floodlights. Kept calm: every screen lays
// panels and buttons over it.
void paintCommonBg(Canvas& c) {
  // The scene is laid out in fixed coordinates for a canvas 960 wide and 640 high; only the sky
  // rectangle follows the bounds. It is painted from back to front, so moving a block changes what
  // covers what.
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  cairo_rectangle(cr, 0, 0, b.w, b.h);
  setVertical3(cr, b, pal::navyDeep, mix(pal::navyDeep, pal::navyMid, 0.6), pal::navyMid, 0.55);
  cairo_fill(cr);
  // Floodlight glow over the middle of the ground.
  setRadial(cr, 480, -60, 560, hex(0x8FC4FF, 0.38), hex(0x8FC4FF, 0));
  // A paint needs no path: the gradient itself ends the glow. With its centre at y = -60 and a
  // radius of 560 it fades out at y = 500 on the middle line, level with the foot of the stands.
  cairo_paint(cr);
  // The far stands: a curved silhouette with tiers and a scatter of coloured seats.
  auto stands = [&](cairo_t* t) {
    // Traces the outline without painting it, so the same shape serves as the fill and then as the
    // clip for the seats. The curve starts at y = 372 and is pulled towards 318, which puts its
    // crest at 0.25 * 372 + 0.75 * 318 = 331.5.
    cairo_new_path(t);
    cairo_move_to(t, 0, 372);
    cairo_curve_to(t, 250, 318, 710, 318, 960, 372);
    cairo_line_to(t, 960, 500);
    cairo_line_to(t, 0, 500);
    cairo_close_path(t);
  };
  stands(cr);
  setVertical(cr, {0, 320, 960, 180}, hex(0x0D2140, 0.95), hex(0x0A1A33, 0.95));
  cairo_fill(cr);
  {
    // A cairo clip can only be narrowed, so the state is saved first; the boards and the outfield
    // painted later lie partly or wholly below the stands and must not be cut by it.
    Saved s(cr);
    stands(cr);
    cairo_clip(cr);
    // The seed is fixed so that the seats fall in the same places on each run. Each seat draws x,
    // y, colour, radius and opacity in that order; adding or dropping a draw shifts all the seats
    // after it.
    Rng rng(16);
    const Rgba seats[] = {hex(0x4FB3FF), hex(0xFFC83D), hex(0xFF6B5B), hex(0x6CD66C), hex(0xFFFFFF)};
    for (int i = 0; i < 1300; ++i) {
      const double x = rng.range(0, 960), y = rng.range(330, 498);
      const Rgba col = seats[rng.next() % 5];
      circle(cr, x, y, rng.range(0.6, 1.4));
      setColour(cr, alpha(col, rng.range(0.08, 0.28)));
      cairo_fill(cr);
    }
    setColour(cr, hex(0x24406A, 0.55));
    cairo_set_line_width(cr, 1.0);
    // The tier lines flatten as they come nearer. For k = 0 the ends are at y = 380 and the
    // control points at 326, a pull of 54; for k = 4 they are at 484 and 458, a pull of 26. The
    // clip is still on, so no line leaves the stands.
    for (int k = 0; k < 5; ++k) {
      const double y = 372 + k * 26;
      cairo_move_to(cr, 0, y + 8);
      cairo_curve_to(cr, 250, y - 46 + k * 7, 710, y - 46 + k * 7, 960, y + 8);
      cairo_stroke(cr);
    }
  }
  // Advertising boards along the boundary.
  const Rgba boards[] = {hex(0x1C6FD1), hex(0xF2A20C), hex(0xC62828), hex(0x2E9B3A), hex(0x6A2BC9), hex(0x0F4A94)};
  // Twelve boards of 80 fill the width of 960, and the six colours go round twice. Each board is
  // drawn one unit short at either side, which leaves a gap of two between neighbours.
  for (int i = 0; i < 12; ++i) {
    const Rect board{i * 80.0, 498, 80, 16};
    cairo_rectangle(cr, board.x + 1, board.y, board.w - 2, board.h);
    setVertical(cr, board, alpha(shade(boards[i % 6], 0.15), 0.55), alpha(shade(boards[i % 6], -0.2), 0.55));
    cairo_fill(cr);
    cairo_rectangle(cr, board.x + 14, board.y + 6, board.w - 28, 3);
    setColour(cr, hex(0xFFFFFF, 0.3));
    cairo_fill(cr);
  }
  // The outfield: pitch green with mowing stripes running away from the eye.
  cairo_rectangle(cr, 0, 514, 960, 126);
  setVertical(cr, {0, 514, 960, 126}, hex(0x2E7A2A, 0.45), hex(0x2E7A2A, 0.6));
  cairo_fill(cr);
  {
    Saved s(cr);
    cairo_rectangle(cr, 0, 514, 960, 126);
    cairo_clip(cr);
    // Steps of two leave a plain stripe between painted ones. Edges are 60 apart at the top and
    // 150 at the foot, so they fan out from a point above the grass. The first stripe runs from x
    // = 0 to 60 at the top but from -720 to -570 at the foot, which is why the outfield is
    // clipped.
    for (int i = -8; i < 8; i += 2) {
      polygon(cr, {480 + i * 60.0, 514, 480 + (i + 1) * 60.0, 514, 480 + (i + 1) * 150.0, 640, 480 + i * 150.0, 640});
      setColour(cr, hex(0x4CA33A, 0.14));
      cairo_fill(cr);
    }
    // The boundary rope.
    cairo_move_to(cr, -20, 552);
    cairo_curve_to(cr, 300, 526, 660, 526, 980, 552);
    setColour(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Floodlight towers with their lamp banks and beams.
  // They stand in from the corners, which the screens keep for their buttons and flags.
  for (int side : {-1, 1}) {
    // The towers stand at x = 162 and x = 798, and ly is the top of the lamp bank. The mast begins
    // at 144, behind the bank, and ends at 372; the gradient height 332 - ly is that same length,
    // 228.
    const double tx = 480 + side * 318, ly = 104;
    polygon(cr, {tx - 4, ly + 40, tx + 4, ly + 40, tx + 8, 372, tx - 8, 372});
    setVertical(cr, {0, ly + 40, 0, 332 - ly}, hex(0x1E3A63), hex(0x0B1D3A));
    cairo_fill(cr);
    // The beam leans inwards but stays on its own half: from the right tower it widens to x = 510
    // to 780 at the foot. It is drawn before the lamp bank, so the bank hides its sharp tip.
    polygon(cr, {tx, ly + 20, 480 + side * 30.0, 640, 480 + side * 300.0, 640});
    cairo_pattern_t* p = cairo_pattern_create_linear(tx, ly + 20, 480 + side * 160.0, 640);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.93, 1.0, 0.13);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.93, 1.0, 0.0);
    cairo_set_source(cr, p);
    // The context holds its own reference to the source, so dropping ours before the fill is fine,
    // and leaving it out would leak the pattern.
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    softGlow(c, [&](cairo_t* t) { roundedRect(t, {tx - 34, ly - 4, 68, 46}, 6); }, 22, hex(0xCFE6FF, 0.5));
    roundedRect(cr, {tx - 30, ly, 60, 38}, 5);
    setColour(cr, hex(0x1B355C));
    cairo_fill(cr);
    // The lamp centres reach 22 to either side of tx and from 8 to 30 below ly, which keeps all
    // fifteen inside the bank of 60 by 38.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 5; ++col) {
        circle(cr, tx - 22 + col * 11, ly + 8 + row * 11, 3.6);
        setColour(cr, hex(0xF4FAFF));
        cairo_fill(cr);
      }
  }
  // A soft vignette keeps the eye on the middle.
  cairo_pattern_t* v = cairo_pattern_create_radial(480, 300, 250, 480, 320, 720);
  // Inside the inner circle the picture is untouched. The corners are about 577 from the outer
  // centre, short of the radius of 720, so they darken but don't reach the full 0.55. This comes
  // last so that it shades the towers too.
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.0, 0.02, 0.06, 0.55);
  cairo_set_source(cr, v);
  cairo_pattern_destroy(v);
  cairo_paint(cr);
}

// The icon is a centred square measured from the face that button() hands over, not from the
// canvas. With a face 100 wide the default scale gives an icon of 62 with 19 free at each side;
// callers pass a smaller scale for shapes that would look too heavy.
void roundIcon(Canvas& c, bool pressed, Tone tone, IconPath path, double iconScale = 0.62) {
  button(c, c.bounds(), tone, pressed, [&](Rect face) {
    const double s = face.w * iconScale;
    drawIcon(c, path, {face.cx() - s / 2, face.cy() - s / 2, s, s});
  }, Shape::Circle);
}

// A wide button: an icon at the left and the label filling the rest.
void wideButton(Canvas& c, bool pressed, Tone tone, std::string_view label,
                const std::function<void(Rect iconBox)>& iconPainter) {
  // All distances are shares of the face height, so the layout holds at other sizes. For a face of
  // 400 by 100 at x = 0 the icon takes 35 to 107, the label starts at 127 and is 233 wide, which
  // leaves 40 at the right. An empty iconPainter gives a centred label from 40 to 360 instead.
  button(c, c.bounds(), tone, pressed, [&](Rect face) {
    const double s = face.h * 0.72;
    const Rect iconBox{face.x + face.h * 0.35, face.cy() - s / 2, s, s};
    if (iconPainter) iconPainter(iconBox);
    const double left = iconPainter ? iconBox.right() + face.h * 0.2 : face.x + face.h * 0.4;
    TextStyle st = toneLabel(tone, face.h * 0.5);
    st.spacing = 0.04;
    text(c, label, {left, face.y, face.right() - left - face.h * 0.4, face.h}, st,
         iconPainter ? Align::Left : Align::Center);
  });
}

// The padding is a quarter of the face height at each side, and the letter size is a share of that
// height too, so a wider button gains room and not larger letters.
void textButton(Canvas& c, bool pressed, Tone tone, std::string_view label, double sizeOfHeight = 0.56) {
  button(c, c.bounds(), tone, pressed, [&](Rect face) {
    TextStyle st = toneLabel(tone, face.h * sizeOfHeight);
    st.spacing = 0.06;
    text(c, label, face.inset(face.h * 0.25, 0), st);
  });
}

// The returned function keeps a reference to the canvas, so it must be used while that canvas is
// alive. The pause buttons make it inside the painter call that uses it, and it must not be stored
// in the table.
std::function<void(Rect)> iconIn(Canvas& c, IconPath p) {
  return [&c, p](Rect box) { drawIcon(c, p, box); };
}

void paintTournamentTile(Canvas& c, bool pressed) {
  const Rect b = c.bounds();
  cairo_t* cr = c.cr();
  // Pressing moves the tile and leaves the lip where it is. At rest the tile is 6 below the top
  // and the lip 8 lower, at 14; pressed, the tile is at 9 and the lip 5 lower, again at 14. So the
  // button seems to sink into its base.
  const double press = pressed ? 3 : 0;
  const Rect tile{b.x + 8, b.y + 6 + press, b.w - 16, b.h - 22};
  const Rect lip = tile.moved(0, 8 - press);
  softShadow(c, [&](cairo_t* t) { roundedRect(t, lip, 26); }, 0, 3, 10, hex(0x000814, 0.6));
  roundedRect(cr, lip, 26);
  setColour(cr, hex(0x3A1C7A));
  cairo_fill(cr);
  roundedRect(cr, tile, 26);
  setVertical3(cr, tile, hex(0x4D7DFF), hex(0x3A3FC4), hex(0x2A1A7A), 0.55);
  cairo_fill(cr);
  {
    Saved s(cr);
    roundedRect(cr, tile, 26);
    // The burst reaches three quarters of the tile width from its centre, past both sides, and the
    // glow is painted without a path. Without this clip both would spill over the rest of the
    // canvas.
    cairo_clip(cr);
    starburst(cr, tile.cx(), tile.y + tile.h * 0.42, tile.w * 0.75, 18, hex(0xFFFFFF, 0.16), hex(0xFFFFFF, 0.02));
    setRadial(cr, tile.cx(), tile.y + tile.h * 0.4, tile.w * 0.45, hex(0xFFE9A0, 0.45), hex(0xFFE9A0, 0));
    cairo_paint(cr);
  }
  gloss(c, [&](cairo_t* t) { roundedRect(t, tile, 26); }, tile, 0.22);
  // The rim lies 5 inside the tile, and its corner radius is 5 less than the tile's 26, so the two
  // curves stay parallel.
  roundedRect(cr, tile.inset(5), 21);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  roundedRect(cr, tile, 26);
  setColour(cr, hex(0x06142B, 0.7));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  trophyIcon(c, {tile.cx() - 100, tile.y + 22, 200, 200});
  // Ribbon with the name across the foot of the tile.
  const Rect ribbon{tile.x - 2, tile.bottom() - 86, tile.w + 4, 56};
  // The ribbon sticks out 2 past the tile at each side and stops 30 above its foot. It is painted
  // after the trophy and the rim, so it covers both where they meet.
  softShadow(c, [&](cairo_t* t) { roundedRect(t, ribbon, 10); }, 0, 2, 5, hex(0x000814, 0.5));
  roundedRect(cr, ribbon, 10);
  setVertical(cr, ribbon, pal::goldTop, pal::goldBottom);
  cairo_fill(cr);
  gloss(c, [&](cairo_t* t) { roundedRect(t, ribbon, 10); }, ribbon, 0.3);
  roundedRect(cr, ribbon, 10);
  setColour(cr, hex(0x5A3600, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  TextStyle st = toneLabel(Tone::Gold, 34);
  st.spacing = 0.08;
  text(c, "TOURNAMENT", ribbon.inset(16, 6), st);
  // The shade comes last so that it dims the trophy and the lettering along with the tile. It
  // follows the tile's outline, so the ribbon's overhanging ends keep their colour.
  if (pressed) {
    roundedRect(cr, tile, 26);
    setColour(cr, Rgba{0, 0, 0, 0.12});
    cairo_fill(cr);
  }
}

void paintBigMenuButton(Canvas& c, bool pressed, std::string_view label,
                        const std::function<void(Canvas&, Rect)>& iconPainter) {
  // For a face 100 high the icon box runs from 22 to 100, the label starts at 110 and ends 12
  // before the right edge. iconPainter is called without a test, so it must not be empty.
  button(c, c.bounds(), Tone::Sky, pressed, [&](Rect face) {
    const double s = face.h * 0.78;
    const Rect iconBox{face.x + face.h * 0.22, face.cy() - s / 2, s, s};
    // A light disc behind the icon so it stands out from the face.
    circle(c.cr(), iconBox.cx(), iconBox.cy(), s * 0.5);
    setRadial(c.cr(), iconBox.cx(), iconBox.cy(), s * 0.5, hex(0xFFFFFF, 0.35), hex(0xFFFFFF, 0.05));
    cairo_fill(c.cr());
    iconPainter(c, iconBox.inset(s * 0.12));
    TextStyle st = labelStyle(face.h * 0.3);
    st.spacing = 0.06;
    text(c, label, {iconBox.right() + 10, face.y, face.right() - iconBox.right() - 22, face.h}, st);
  });
}

void paintCoinsHud(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  // The pill starts 30 in from the left because the coin, nearly as tall as the canvas, is painted
  // over that end. With a height of 50 the coin covers x = 2 to 51. No amount is painted, and the
  // rest of the pill stays bare.
  const Rect pill{b.x + 30, b.y + 9, b.w - 34, b.h - 18};
  softShadow(c, [&](cairo_t* t) { roundedRect(t, pill, pill.h / 2); }, 0, 2, 4, hex(0x000814, 0.6));
  roundedRect(cr, pill, pill.h / 2);
  setVertical(cr, pill, hex(0x183A6A, 0.92), hex(0x0B1D3A, 0.92));
  cairo_fill(cr);
  roundedRect(cr, pill.inset(1.6), pill.h / 2 - 1.6);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  coinIcon(c, {b.x + 2, b.y + 0.5, b.h - 1, b.h - 1});
}

void paintLoadingStrip(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  cairo_rectangle(cr, 0, 4, b.w, b.h - 8);
  // The band fades in over the first quarter of the width and out over the last, so the strip has
  // no hard ends.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, b.w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.11, 0.23, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.25, 0.04, 0.11, 0.23, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 0.04, 0.11, 0.23, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.04, 0.11, 0.23, 0.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // Each gold line is 2 thick and lies just inside an edge of the band: 4 to 6 at the top, and the
  // mirror of that at the foot. It is brightest in the middle and clear at both ends.
  for (double y : {5.0, b.h - 5.0}) {
    cairo_rectangle(cr, 0, y - 1, b.w, 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, b.w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.78, 0.24, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.78, 0.24, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.78, 0.24, 0);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(p);
  TextStyle st = labelStyle(28);
  st.spacing = 0.3;
  // The word's box is centred on x = 480 and the dots start at 620, so these suit a strip 960
  // wide, although the band and the lines follow the real width. The dots fade to the right: 1.0,
  // 0.72, 0.44.
  text(c, "LOADING", {330, 8, 300, b.h - 16}, st);
  for (int i = 0; i < 3; ++i) {
    circle(cr, 620 + i * 16, b.h / 2 + 8, 4);
    setColour(cr, alpha(pal::gold, 1.0 - 0.28 * i));
    cairo_fill(cr);
  }
}

// Picks the small drawing at the right of a settings choice. paintSettingsChoice tests for Swipe
// and Clock and draws the buttons for anything else, so a new value needs its own branch there.
enum class ChoicePicture { Swipe, Buttons, Clock };

// The chosen state shows in the tone and the radio mark, so button() is told it is not pressed in
// both looks. For a face of 400 by 100 the mark ends at x = 85, the label runs from 93 to 279 and
// the picture from 285 to 375. The label takes what is left, so a narrow face squeezes the text
// first.
void paintSettingsChoice(Canvas& c, bool chosen, std::string_view label, ChoicePicture picture) {
  const bool swipe = picture == ChoicePicture::Swipe;
  const Tone tone = chosen ? Tone::Gold : Tone::Navy;
  button(c, c.bounds(), tone, false, [&](Rect face) {
    cairo_t* cr = c.cr();
    // The radio mark shows which control type is in use.
    const double r = face.h * 0.3;
    const double cx = face.x + face.h * 0.55, cy = face.cy();
    circle(cr, cx, cy, r);
    setColour(cr, chosen ? hex(0xFFFFFF) : hex(0x0A1A33, 0.6));
    // Filling with preserve keeps the circle as the current path, so the stroke below outlines it
    // without tracing it again.
    cairo_fill_preserve(cr);
    setColour(cr, chosen ? hex(0x7A4A00) : hex(0x9FB4D0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (chosen) drawIcon(c, icon::check, {cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8}, hex(0x2E9B3A), hex(0x0B3A10));
    // A small picture of the control: a swipe trail, or the stroke buttons.
    const Rect pic{face.right() - face.h * 1.15, face.y + face.h * 0.12, face.h * 0.9, face.h * 0.76};
    if (swipe) {
      cairo_move_to(cr, pic.x + pic.w * 0.1, pic.bottom() - pic.h * 0.15);
      cairo_curve_to(cr, pic.x + pic.w * 0.4, pic.y + pic.h * 0.6, pic.x + pic.w * 0.6, pic.y + pic.h * 0.3,
                     pic.right() - pic.w * 0.1, pic.y + pic.h * 0.15);
      setColour(cr, chosen ? hex(0x7A4A00, 0.8) : hex(0x9FD8FF, 0.9));
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      // The finger is placed close to the upper end of the trail and painted after it, so it
      // covers the tip and seems to have drawn the line.
      fingerTap(c, pic.right() - pic.w * 0.15, pic.y + pic.h * 0.2, pic.h * 0.75);
    } else if (picture == ChoicePicture::Clock) {
      // A clock face: the next ball comes along by itself after a moment.
      const double cr0 = pic.h * 0.42, ccx = pic.cx(), ccy = pic.cy();
      circle(cr, ccx, ccy, cr0);
      setColour(cr, chosen ? hex(0xFFF4D6) : hex(0xDDE8F5));
      cairo_fill_preserve(cr);
      setColour(cr, chosen ? hex(0x7A4A00) : hex(0x06142B, 0.8));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      // Each move starts a new piece of the same path, so one stroke draws both hands. y grows
      // downwards: the long hand points straight up at 0.7 of the radius, and the short one right
      // and slightly down.
      cairo_move_to(cr, ccx, ccy);
      cairo_line_to(cr, ccx, ccy - cr0 * 0.7);
      cairo_move_to(cr, ccx, ccy);
      cairo_line_to(cr, ccx + cr0 * 0.5, ccy + cr0 * 0.15);
      cairo_stroke(cr);
    } else {
      for (int i = 0; i < 6; ++i) {
        // i % 3 is the column and i / 3, a whole-number division, the row. Button 4 is in column 1
        // of row 1, so its centre is at 0.18 + 0.32 = 0.50 of the width and 0.30 + 0.42 = 0.72 of
        // the height.
        const double x = pic.x + pic.w * (0.18 + 0.32 * (i % 3)), y = pic.y + pic.h * (0.3 + 0.42 * (i / 3));
        circle(cr, x, y, pic.h * 0.15);
        setVertical(cr, {x, y - pic.h * 0.15, 1, pic.h * 0.3}, pal::skyTop, pal::skyBottom);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x06142B, 0.8));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
    }
    TextStyle st = toneLabel(tone, face.h * 0.38);
    text(c, label, {cx + r + 8, face.y, pic.x - cx - r - 14, face.h}, st, Align::Left);
  });
}

void paintFreeCoins(Canvas& c, bool pressed, Tone tone, bool stacked) {
  button(c, c.bounds(), tone, pressed, [&](Rect face) {
    // Stacked, a face 100 high has the coin from 6 to 56, the title from 56 to 82 and the small
    // line from 79 to 99; the two text boxes overlap by 3, so larger letters could touch.
    if (stacked) {
      const double s = face.h * 0.5;
      coinIcon(c, {face.cx() - s / 2, face.y + face.h * 0.06, s, s}, true);
      TextStyle st = toneLabel(tone, face.h * 0.24);
      text(c, "FREE COINS", {face.x + 8, face.y + face.h * 0.56, face.w - 16, face.h * 0.26}, st);
      TextStyle small = toneLabel(tone, face.h * 0.17, Face::Bold);
      text(c, "WATCH A VIDEO", {face.x + 8, face.y + face.h * 0.79, face.w - 16, face.h * 0.2}, small);
      // This leaves the face callback and not paintFreeCoins, so button() still finishes its own
      // work.
      return;
    }
    // Side by side, with the same height, the coin covers 30 to 110 and the label starts at 130,
    // with 30 kept free at the right.
    const double s = face.h * 0.8;
    coinIcon(c, {face.x + face.h * 0.3, face.cy() - s / 2, s, s}, true);
    TextStyle st = toneLabel(tone, face.h * 0.48);
    st.spacing = 0.04;
    const double left = face.x + face.h * 0.3 + s + face.h * 0.2;
    text(c, "FREE COINS", {left, face.y, face.right() - left - face.h * 0.3, face.h}, st);
  });
}

}  // namespace

// Stores painters and draws nothing; they run later, each with the canvas it is given. So no
// lambda here may hold a reference to a local of this function. Setting an id a second time
// replaces its painter without notice.
void addMenuTextures(PainterTable& t) {
  t.set(ZT_TEX_COMMON_BG, paintCommonBg);
  t.set(ZT_TEX_COMMON_FRAME_BG, [](Canvas& c) { panel(c, c.bounds()); });
  t.set(ZT_TEX_PAUSE_BG_POP_UP, [](Canvas& c) { panel(c, c.bounds()); });
  t.set(ZT_TEX_TRANSPERANCY, [](Canvas& c) {
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    setColour(c.cr(), hex(0x050E1E, 0.68));
    cairo_fill(c.cr());
  });
  t.set(ZT_TEX_COINS_HUD, paintCoinsHud);
  t.set(ZT_TEX_LOADING_SCREEN, paintLoadingStrip);

  // Title ribbons, drawn across the top of their screens.
  const std::pair<IMAGE_TYPE, const char*> titles[] = {
      {ZT_TEX_TOURNAMENT_MYTEAM, "TOURNAMENT"},
      {ZT_TEX_GROUPSTANDING_TEXT, "GROUP STANDING"},
      {ZT_TEX_GROUPSTANDING_GROUP_MATCH_TEXT, "GROUP MATCH"},
      {ZT_TEX_GROUPSTANDING_SEMIFINAL_MATCH_TEXT, "SEMI-FINAL"},
      {ZT_TEX_GROUPSTANDING_FINAL_MATCH_TEXT, "FINAL"},
      {ZT_TEX_PAUSE_TEXT, "PAUSE"},
      {ZT_TEX_QUITGAME_TEXT, "QUIT GAME"},
      {ZT_TEX_STORE_TEXT, "STORE"},
      {ZT_TEX_ABOUTUS_TEXT, "ABOUT US"},
      {ZT_TEX_HELP_TEXT, "HELP"},
      {ZT_TEX_SETTINGS_TEXT, "SETTINGS"},
  };
  for (const auto& [id, title] : titles) {
    // The ribbon is painted long after this loop, so the lambda takes its own copies of the title
    // and the tone. Quitting is the one title in red.
    const std::string s = title;
    const Tone tone = id == ZT_TEX_QUITGAME_TEXT ? Tone::Red : Tone::Sky;
    t.set(id, [s, tone](Canvas& c) { titleRibbon(c, c.bounds(), s, tone); });
  }

  t.pair(ZT_BTN_TOURNAMENT_NORMAL, ZT_BTN_TOURNAMENT_ACTIVE, paintTournamentTile);
  // The inner lambda captures nothing and so can't reach c; paintBigMenuButton passes the canvas
  // on as cc.
  t.pair(ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE, [](Canvas& c, bool p) {
    paintBigMenuButton(c, p, "STORE", [](Canvas& cc, Rect box) { drawIcon(cc, icon::bag, box); });
  });
  t.pair(ZT_BTN_MORE_GAMES_NORMAL, ZT_BTN_MORE_GAMES_ACTIVE, [](Canvas& c, bool p) {
    paintBigMenuButton(c, p, "MORE GAMES", [](Canvas& cc, Rect box) { drawIcon(cc, icon::fourSquares, box); });
  });
  t.pair(ZT_BTN_MENU_QUICKMATCH_NORMAL, ZT_BTN_MENU_QUICKMATCH_ACTIVE, [](Canvas& c, bool p) {
    paintBigMenuButton(c, p, "QUICK MATCH", [](Canvas& cc, Rect box) {
      // The ball is painted after the bat so that it lies in front, low and to the right in the
      // icon box.
      cricketBat(cc, box.inset(box.w * 0.05), 35);
      cricketBall(cc, box.x + box.w * 0.72, box.y + box.h * 0.72, box.w * 0.17);
    });
  });

  // Round icon buttons of the menu bar and the screens' corners.
  t.set(ZT_BTN_SOUND_ON, [](Canvas& c) { roundIcon(c, false, Tone::Sky, icon::speakerWaves); });
  t.set(ZT_BTN_SOUND_OFF, [](Canvas& c) {
    // Off is greyed and crossed out, so the two looks differ at a glance.
    button(c, c.bounds(), Tone::Grey, false, [&](Rect face) {
      const double s = face.w * 0.62;
      const Rect box{face.cx() - s / 2, face.cy() - s / 2, s, s};
      // roundIcon draws a single icon in its default colours, so this look is built by hand. On a
      // face 100 wide the icon box is 62 wide from x = 19; the speaker moves about 4 left to make
      // room, and the cross covers about 45 to 83, over the speaker's right side.
      drawIcon(c, icon::speakerMuted, box.moved(-s * 0.06, 0), hex(0xE8ECF2));
      drawIcon(c, icon::cross, {box.x + s * 0.42, box.y + s * 0.2, s * 0.62, s * 0.62}, hex(0xFF4A3D), hex(0x4A0A0A));
    }, Shape::Circle);
  });
  // Commentary: the commentator's microphone, greyed and crossed out when off, as the sound's.
  t.set(ZT_BTN_COMMENTARY_ON, [](Canvas& c) { roundIcon(c, false, Tone::Sky, icon::microphone); });
  t.set(ZT_BTN_COMMENTARY_OFF, [](Canvas& c) {
    button(c, c.bounds(), Tone::Grey, false, [&](Rect face) {
      const double s = face.w * 0.62;
      const Rect box{face.cx() - s / 2, face.cy() - s / 2, s, s};
      // Same offsets and colours as the sound button when off; change the two together, or the
      // pair of switches will no longer match.
      drawIcon(c, icon::microphone, box.moved(-s * 0.06, 0), hex(0xE8ECF2));
      drawIcon(c, icon::cross, {box.x + s * 0.42, box.y + s * 0.2, s * 0.62, s * 0.62}, hex(0xFF4A3D), hex(0x4A0A0A));
    }, Shape::Circle);
  });
  t.pair(ZT_BTN_HELP_NORMAL, ZT_BTN_HELP_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Sky, icon::question); });
  t.pair(ZT_BTN_ABOUT_US_NORMAL, ZT_BTN_ABOUT_US_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Sky, icon::info); });
  t.pair(ZT_BTN_FB_NORMAL, ZT_BTN_FB_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Sky, icon::bubble); });
  t.pair(ZT_BTN_SETTINGS_NORMAL, ZT_BTN_SETTINGS_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Sky, icon::gear); });
  t.pair(ZT_BTN_PAUSE_NORMAL, ZT_BTN_PAUSE_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Sky, icon::pause, 0.56); });
  t.pair(ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Sky, icon::arrowLeft); });
  // This id and the next have one look, so they are registered with set and get no pressed
  // picture.
  t.set(BTN_BACK_NORMAL, [](Canvas& c) { roundIcon(c, false, Tone::Sky, icon::arrowLeft); });
  t.set(BTN_BACK_RIGHT_NORMAL, [](Canvas& c) { roundIcon(c, false, Tone::Sky, icon::arrowRight); });
  t.pair(ZT_BTN_CONTINUE_NORMAL, ZT_BTN_CONTINUE_ACTIVE,
         [](Canvas& c, bool p) { roundIcon(c, p, Tone::Green, icon::arrowRight); });
  t.pair(ZT_BTN_BLACK_LEFTARROW_NORMAL, ZT_BTN_BLACK_LEFTARROW_ACTIVE,
         [](Canvas& c, bool p) { roundIcon(c, p, Tone::Navy, icon::chevronLeft, 0.58); });
  t.pair(ZT_BTN_BLACK_RIGHTARROW_NORMAL, ZT_BTN_BLACK_RIGHTARROW_ACTIVE,
         [](Canvas& c, bool p) { roundIcon(c, p, Tone::Navy, icon::chevronRight, 0.58); });
  t.pair(ZT_BTN_INGAME_SKIP_NORMAL, ZT_BTN_INGAME_SKIP_ACTIVE,
         [](Canvas& c, bool p) { roundIcon(c, p, Tone::Gold, icon::skip, 0.56); });
  t.pair(ZT_BTN_CLOSE_NORMAL, ZT_BTN_CLOSE_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Red, icon::cross, 0.52); });
  t.pair(BTN_CLOSE_NORMAL, BTN_CLOSE_ACTIVE, [](Canvas& c, bool p) { roundIcon(c, p, Tone::Red, icon::cross, 0.52); });
  t.pair(ZT_BTN_MM_FREECOINS_NORMAL, ZT_BTN_MM_FREECOINS_ACTIVE, [](Canvas& c, bool p) {
    // The coin is painted by a function and not given as an icon path, so roundIcon can't draw it.
    // The inset of 0.17 at each side leaves 66 of a face 100 wide.
    button(c, c.bounds(), Tone::Gold, p, [&](Rect face) { coinIcon(c, face.inset(face.w * 0.17), true); },
           Shape::Circle);
  });

  // Confirmations.
  t.pair(ZT_BTN_YES_NORMAL, ZT_BTN_YES_ACTIVE, [](Canvas& c, bool p) { textButton(c, p, Tone::Green, "YES"); });
  t.pair(ZT_BTN_NO_NORMAL, ZT_BTN_NO_ACTIVE, [](Canvas& c, bool p) { textButton(c, p, Tone::Red, "NO"); });
  t.pair(ZT_BTN_OK_NORMAL, ZT_BTN_OK_ACTIVE, [](Canvas& c, bool p) { textButton(c, p, Tone::Green, "OK"); });
  t.set(BTN_YES_NORMAL, [](Canvas& c) { textButton(c, false, Tone::Green, "YES"); });
  t.set(BTN_NO_NORMAL, [](Canvas& c) { textButton(c, false, Tone::Red, "NO"); });
  t.pair(ZT_BTN_SKIP_NORMAL, ZT_BTN_SKIP_ACTIVE, [](Canvas& c, bool p) {
    // A short word: the label leads and the icon follows it, both as large as the face allows.
    button(c, c.bounds(), Tone::Gold, p, [&](Rect face) {
      // The label box gives way to the icon. For a face of 250 by 100 the label runs from 20 to
      // 158 and the icon from 166 to 228, so the gap between them is 8.
      const double s = face.h * 0.62;
      TextStyle st = toneLabel(Tone::Gold, face.h * 0.52);
      st.spacing = 0.04;
      text(c, "SKIP", {face.x + face.h * 0.2, face.y, face.w - s - face.h * 0.5, face.h}, st);
      drawIcon(c, icon::skip, {face.right() - s - face.h * 0.22, face.cy() - s / 2, s, s}, pal::white, hex(0x5A3600));
    });
  });

  // The pause menu's five wide buttons and its free-coins button.
  t.pair(ZT_BTN_PAUSE_RESUME_NORMAL, ZT_BTN_PAUSE_RESUME_ACTIVE,
         [](Canvas& c, bool p) { wideButton(c, p, Tone::Green, "RESUME", iconIn(c, icon::play)); });
  t.pair(ZT_BTN_PAUSE_HELP_NORMAL, ZT_BTN_PAUSE_HELP_ACTIVE,
         [](Canvas& c, bool p) { wideButton(c, p, Tone::Sky, "HELP", iconIn(c, icon::question)); });
  t.pair(ZT_BTN_PAUSE_SCOREBOARD_NORMAL, ZT_BTN_PAUSE_SCOREBOARD_ACTIVE,
         [](Canvas& c, bool p) { wideButton(c, p, Tone::Sky, "SCOREBOARD", iconIn(c, icon::scoreList)); });
  t.pair(ZT_BTN_PAUSE_STORE_NORMAL, ZT_BTN_PAUSE_STORE_ACTIVE,
         [](Canvas& c, bool p) { wideButton(c, p, Tone::Sky, "STORE", iconIn(c, icon::bag)); });
  t.pair(ZT_BTN_PAUSE_MAIN_MENU_NORMAL, ZT_BTN_PAUSE_MAIN_MENU_ACTIVE,
         [](Canvas& c, bool p) { wideButton(c, p, Tone::Red, "MAIN MENU", iconIn(c, icon::home)); });
  t.pair(ZT_BTN_PAUSE_FREE_COINS_NORMAL, ZT_BTN_PAUSE_FREE_COINS_ACTIVE,
         [](Canvas& c, bool p) { paintFreeCoins(c, p, Tone::Gold, false); });
  t.pair(ZT_BTN_FREE_COINS_NORMAL, ZT_BTN_FREE_COINS_ACTIVE,
         [](Canvas& c, bool p) { paintFreeCoins(c, p, Tone::Gold, false); });
  // The last argument picks the stacked layout with its second line of text; the two buttons above
  // pass false and share one look.
  t.pair(ZT_BTN_STORE_FREE_COINS_NORMAL, ZT_BTN_STORE_FREE_COINS_ACTIVE,
         [](Canvas& c, bool p) { paintFreeCoins(c, p, Tone::Gold, true); });

  // Settings: the two batting control types; the chosen one is gold with its radio mark set.
  t.set(ZT_TEX_SETTINGS_SWIPE_ACTIVE, [](Canvas& c) { paintSettingsChoice(c, true, "SWIPE", ChoicePicture::Swipe); });
  // The flag means chosen here, not pressed as in the buttons above, so both looks are set one by
  // one. The label and the picture must agree within a pair, or the row would change its content
  // when it is chosen.
  t.set(ZT_TEX_SETTINGS_SWIPE_NORMAL, [](Canvas& c) { paintSettingsChoice(c, false, "SWIPE", ChoicePicture::Swipe); });
  t.set(ZT_TEX_SETTINGS_TAPTOPLAY_ACTIVE, [](Canvas& c) { paintSettingsChoice(c, true, "BUTTONS", ChoicePicture::Buttons); });
  t.set(ZT_TEX_SETTINGS_TAPTOPLAY_NORMAL, [](Canvas& c) { paintSettingsChoice(c, false, "BUTTONS", ChoicePicture::Buttons); });
  // The next ball by itself after a moment (on: gold and ticked), or on the player's tap.
  t.set(ZT_TEX_SETTINGS_NEXT_BALL_ACTIVE, [](Canvas& c) { paintSettingsChoice(c, true, "AUTO NEXT BALL", ChoicePicture::Clock); });
  t.set(ZT_TEX_SETTINGS_NEXT_BALL_NORMAL, [](Canvas& c) { paintSettingsChoice(c, false, "AUTO NEXT BALL", ChoicePicture::Clock); });
}

}  // namespace assetgen
