// The tournament road: flags and flag cards, the group standing table and its name strip, the
// match set-up panels and choices, the toss, the result pictures and the daily bonus.
#include "Flags.h"
#include "Icons.h"
#include "Textures.h"
#include "Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Stacks a flag and the team's name inside a gold-edged card. The flag's height comes from the
// card's width at 4:3, and the name takes the height left over. On a card 201 wide and 229 high
// the flag is 181 by 135.75, which leaves the name box 67.25, so a much squatter card would leave
// no room for the name. `team` indexes kTeams and must be 0 to 7.
void paintFlagCard(Canvas& c, int team) {
  cairo_t* cr = c.cr();
  const Rect card = c.bounds().inset(4);
  softShadow(c, [&](cairo_t* t) { roundedRect(t, card, 12); }, 0, 3, 6, hex(0x000814, 0.6));
  roundedRect(cr, card, 12);
  setVertical(cr, card, hex(0x1E4A86), hex(0x0C2148));
  cairo_fill(cr);
  roundedRect(cr, card.inset(2), 10);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  const Rect flag{card.x + 10, card.y + 10, card.w - 20, (card.w - 20) * 0.75};
  softShadow(c, [&](cairo_t* t) { roundedRect(t, flag, 5); }, 0, 2, 3, hex(0x000814, 0.6));
  paintFlag(c, team, flag, 5);
  const Rect name{card.x + 8, flag.bottom() + 8, card.w - 16, card.bottom() - flag.bottom() - 16};
  TextStyle st = labelStyle(28, Face::Condensed);
  st.spacing = 0.04;
  text(c, kTeams[team], name, st);
}

// The eight team names in team order, one per 24-unit row, for the clip windows of the
// line-up screens and the points table.
void paintNameStrip(Canvas& c) {
  // The rows must keep to exact multiples of 24, since a clip window picks a team by its offset:
  // team 3 is y 72 to 96, and the last row ends at 192.
  for (int i = 0; i < 8; ++i) {
    TextStyle st;
    st.face = Face::Condensed;
    st.size = 21;
    st.fill = pal::white;
    st.outline = 1.3;  // no blurred shadow: it would bleed into the next row's window
    text(c, kTeams[i], {2, 24.0 * i, 210, 24}, st, Align::Left);
  }
}

// Paints only the fixed parts of the table: header, titles, four row plates and column lines. The
// layout is in absolute canvas units, so it does not adapt to another texture size.
void paintGroupTable(Canvas& c) {
  cairo_t* cr = c.cr();
  // The group caption is drawn over the header band.
  panel(c, c.bounds(), {}, [&](Rect body) {
    // Painted as the panel's interior so that the panel's clip rounds the band's top corners and
    // its border goes over the band's ends.
    cairo_rectangle(cr, body.x, body.y, body.w, 40);
    setVertical(cr, {0, body.y, 0, 40}, hex(0x2A5A9A, 0.95), hex(0x173A6A, 0.95));
    cairo_fill(cr);
    cairo_rectangle(cr, body.x + 3, body.y + 40, body.w - 6, 1.5);
    setColour(cr, alpha(pal::gold, 0.85));
    cairo_fill(cr);
  });
  // Rows are 67 high on a step of 72, which leaves a gap of 5. The fourth row starts at 303 and
  // ends at 370.
  const double rowY0 = 87, rowStep = 72, rowH = 67;
  TextStyle head = labelStyle(20);
  head.spacing = 0.06;
  text(c, "TEAM", {40, 50, 200, 30}, head, Align::Left);
  // The columns as the game draws the figures in them (its kTableColumns, less the table's
  // x of 55 on the screen): W, L, T, PTS and the net run rate.
  const char* columns[] = {"W", "L", "T", "PTS", "NRR"};
  // Each column starts where the one before ends (330 + 80 = 410, and so on), and the last ends at
  // 660 + 168 = 828, the right edge of the row plates (16 + 812). Changing a width means moving
  // the columns after it, and the game's figures must move with them.
  const double columnX[] = {330, 410, 490, 570, 660}, columnW[] = {80, 80, 80, 90, 168};
  for (int j = 0; j < 5; ++j) text(c, columns[j], {columnX[j], 50, columnW[j], 30}, head);
  for (int i = 0; i < 4; ++i) {
    const Rect row{16, rowY0 + rowStep * i, 812, rowH};
    plate(c, row, i % 2 ? hex(0xFFFFFF, 0.07) : hex(0xFFFFFF, 0.12), hex(0xFFFFFF, 0.04), 10,
          hex(0x7FA8D8, 0.25), 1);
  }
  setColour(cr, hex(0x9FC0E8, 0.28));
  cairo_set_line_width(cr, 1.2);
  // The lines stand on the left edge of each column and run from the titles to the foot of the
  // fourth row at 370. They are gathered into one path and stroked once.
  for (double x : columnX) {
    cairo_move_to(cr, x, 52);
    cairo_line_to(cr, x, rowY0 + rowStep * 3 + rowH);
  }
  cairo_stroke(cr);
}

void paintGroupCaption(Canvas& c, const char* label) {
  TextStyle st = labelStyle(19);
  st.spacing = 0.12;
  st.fill = pal::gold;
  text(c, label, c.bounds(), st);
}

// A see-through gold bar to lay over a row. The fill fades from left to right, so the figures at
// the right stay readable, while the border keeps full strength all round.
void paintSelection(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds().inset(2);
  softGlow(c, [&](cairo_t* t) { roundedRect(t, r.inset(2), 10); }, 6, hex(0xFFC83D, 0.55));
  roundedRect(cr, r, 10);
  cairo_pattern_t* p = cairo_pattern_create_linear(r.x, 0, r.right(), 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.83, 0.29, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.78, 0.24, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.78, 0.24, 0.05);
  cairo_set_source(cr, p);
  // Cairo's context took its own reference in cairo_set_source, so this drops only the local one.
  // Without it the pattern would leak.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  roundedRect(cr, r.inset(1), 9);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void paintVsPanel(Canvas& c) {
  cairo_t* cr = c.cr();
  panel(c, c.bounds());
  // The centre of the medallion in canvas units. The glow, disc, ring and lettering are all placed
  // from it, so they move together.
  const double cx = 415, cy = 118;
  setRadial(cr, cx, cy, 120, hex(0xFFE9A0, 0.35), hex(0xFFE9A0, 0));
  // This paints the whole canvas, but the gradient has reached zero alpha at radius 120, so
  // nothing changes beyond that circle.
  cairo_paint(cr);
  softShadow(c, [&](cairo_t* t) { circle(t, cx, cy, 46); }, 0, 3, 6, hex(0x000814, 0.6));
  circle(cr, cx, cy, 46);
  setVertical(cr, {cx - 46, cy - 46, 92, 92}, pal::redTop, pal::redBottom);
  cairo_fill(cr);
  circle(cr, cx, cy, 42);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  TextStyle st = labelStyle(44);
  text(c, "VS", {cx - 40, cy - 30, 80, 60}, st);
}

// Three captioned columns for the ground, overs and difficulty choices. The panel leaves the space
// under the captions empty.
void paintSetupPanel(Canvas& c) {
  cairo_t* cr = c.cr();
  panel(c, c.bounds());
  TextStyle st = labelStyle(21);
  st.spacing = 0.1;
  st.fill = pal::gold;
  text(c, "GROUND", {56, 12, 256, 34}, st);
  text(c, "OVERS", {385, 12, 175, 34}, st);
  text(c, "DIFFICULTY", {622, 12, 160, 34}, st);
  setColour(cr, hex(0x9FC0E8, 0.3));
  cairo_set_line_width(cr, 1.4);
  // The dividers fall in the gaps between the caption boxes: 350 lies between 312 and 385, and 592
  // between 560 and 622.
  for (double x : {350.0, 592.0}) {
    cairo_move_to(cr, x, 18);
    cairo_line_to(cr, x, 186);
  }
  cairo_stroke(cr);
}

// Builds the view from back to front: sky, stands, crowd, field, pitch, then the name band. The
// ovals are larger than the tile and rely on the clip to cut them to its rounded shape.
void paintGround(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds().inset(2);
  roundedRect(cr, b, 10);
  // This clip stays in force until cairo_reset_clip below. Clipping also uses up the path, so the
  // sky needs a path of its own.
  cairo_clip(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  setVertical(cr, b, hex(0x58B4FF), hex(0xBDE3FF));
  cairo_fill(cr);
  // Stands ring and the oval seen from above the boundary.
  ellipse(cr, {b.x - 30, b.y + 22, b.w + 60, b.h * 1.25});
  setVertical(cr, b, hex(0x3B4F73), hex(0x1E2B44));
  cairo_fill(cr);
  // A fixed seed gives the same crowd each time the picture is made. Adding or reordering draws in
  // the loop would rearrange it.
  Rng rng(56);
  for (int i = 0; i < 400; ++i) {
    // Cairo's y axis points down, so angles from pi to 2 pi give a negative sine and put the crowd
    // on the far, upper half of the ring.
    const double a = rng.range(M_PI, 2 * M_PI);
    // A fraction of the stands' own radii. Staying below 1 keeps the dots inside the outer rim,
    // and those that fall too far in are covered by the field painted next.
    const double rr = rng.range(0.78, 0.98);
    const double x = b.cx() + std::cos(a) * (b.w / 2 + 30) * rr;
    const double y = b.y + 22 + b.h * 0.625 + std::sin(a) * b.h * 0.625 * rr;
    circle(cr, x, y, 0.9);
    const Rgba cols[] = {pal::skyTop, pal::gold, pal::redTop, pal::white};
    setColour(cr, alpha(cols[rng.next() % 4], 0.7));
    cairo_fill(cr);
  }
  const Rect field{b.x - 4, b.y + 40, b.w + 8, b.h * 1.1};
  ellipse(cr, field);
  setColour(cr, pal::grassDark);
  cairo_fill(cr);
  {
    // Clips can only shrink, so the field's clip needs its own scope. Otherwise the pitch and the
    // name band would be cut to the field as well.
    Saved s(cr);
    ellipse(cr, field);
    cairo_clip(cr);
    // The step of 2 lays eight light strips, each a sixteenth of the field wide, and the dark base
    // shows between them as the other eight.
    for (int i = 0; i < 16; i += 2) {
      cairo_rectangle(cr, field.x + i * field.w / 16, field.y, field.w / 16, field.h);
      setColour(cr, pal::grassLight);
      cairo_fill(cr);
    }
  }
  ellipse(cr, field.inset(2));
  setColour(cr, Rgba{1, 1, 1, 0.85});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The pitch widens from 18 to 26 towards the viewer for perspective. Its foot reaches 6 units
  // under the name band, so no gap shows between them.
  polygon(cr, {b.cx() - 9, b.y + 58, b.cx() + 9, b.y + 58, b.cx() + 13, b.bottom() - 20, b.cx() - 13, b.bottom() - 20});
  setColour(cr, pal::pitch);
  cairo_fill(cr);
  // The name of the ground on a band at the foot.
  cairo_rectangle(cr, b.x, b.bottom() - 26, b.w, 26);
  setColour(cr, hex(0x0B1D3A, 0.82));
  cairo_fill(cr);
  // The clip must go before the border is stroked, or the outer half of the 2-wide line would be
  // cut away. This lifts every clip on the context, not only the one set above.
  cairo_reset_clip(cr);
  TextStyle st = labelStyle(17);
  st.spacing = 0.12;
  text(c, "BRIT OVAL", {b.x, b.bottom() - 25, b.w, 24}, st);
  roundedRect(cr, b, 10);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A choice tile: gold and pressed in when chosen.
void paintChoice(Canvas& c, bool chosen, const std::string& big, const char* small) {
  // `chosen` picks the tone and is also passed as the button's pressed flag. With a null `small`
  // the big text has the face to itself. Otherwise the two share it: on a face 50 high the big
  // text's box runs from 3 to 33 and the small one's from 32 to 47.
  const Tone tone = chosen ? Tone::Gold : Tone::Navy;
  button(c, c.bounds(), tone, chosen, [&](Rect face) {
    if (small) {
      text(c, big, {face.x + 4, face.y + face.h * 0.06, face.w - 8, face.h * 0.6}, toneLabel(tone, face.h * 0.58));
      text(c, small, {face.x + 4, face.y + face.h * 0.64, face.w - 8, face.h * 0.3}, toneLabel(tone, face.h * 0.24));
    } else {
      TextStyle st = toneLabel(tone, face.h * 0.55);
      st.spacing = 0.08;
      text(c, big, face.inset(8, 0), st);
    }
  });
}

void paintTossButton(Canvas& c, bool pressed, bool batting) {
  button(c, c.bounds(), Tone::Sky, pressed, [&](Rect face) {
    // Icon and label are sized from the face's height. A face 50 high gets an icon 41 square
    // starting 12.5 in, and the label runs from 59.5 to 10 short of the right edge. The face must
    // therefore be clearly wider than it is high.
    const double s = face.h * 0.82;
    const Rect icon{face.x + face.h * 0.25, face.cy() - s / 2, s, s};
    if (batting)
      cricketBat(c, icon, 35);
    else
      cricketBall(c, icon.cx(), icon.cy(), s * 0.36);
    TextStyle st = labelStyle(face.h * 0.42);
    st.spacing = 0.06;
    text(c, batting ? "BATTING" : "BOWLING", {icon.right() + 6, face.y, face.right() - icon.right() - 16, face.h}, st);
  });
}

void paintTossWon(Canvas& c) {
  TextStyle big = labelStyle(48);
  big.fill = pal::gold;
  big.spacing = 0.03;
  // The words fill x 66 to 379, which leaves 6 units to the coin on each side (4 to 60 and 385 to
  // 441).
  text(c, "CONGRATULATIONS!", {66, 8, 313, 62}, big);
  TextStyle line = labelStyle(28);
  line.spacing = 0.05;
  text(c, "YOU WON THE TOSS", {66, 72, 313, 40}, line);
  // The toss coin either side of the words.
  coinIcon(c, {4, 32, 56, 56});
  coinIcon(c, {385, 32, 56, 56});
}

void paintTossLost(Canvas& c) {
  TextStyle line = labelStyle(30);
  line.spacing = 0.04;
  text(c, "OPPONENT WON THE TOSS", {6, 2, 349, 40}, line);
  TextStyle small = labelStyle(22);
  small.fill = pal::gold;
  small.spacing = 0.1;
  // The sentence stops before naming the choice, so one picture serves whether the opponent bats
  // or bowls.
  text(c, "AND CHOSE", {6, 44, 349, 30}, small);
}

void confetti(cairo_t* cr, Rect area, int count, std::uint64_t seed) {
  Rng rng(seed);
  const Rgba cols[] = {pal::gold, pal::skyTop, pal::redTop, pal::greenTop, hex(0xB57BFF), pal::white};
  for (int i = 0; i < count; ++i) {
    // Restores the transform after each piece. Without it the shifts and turns would add up and
    // carry later pieces off the picture.
    Saved s(cr);
    cairo_translate(cr, rng.range(area.x, area.right()), rng.range(area.y, area.bottom()));
    cairo_rotate(cr, rng.range(0, M_PI));
    cairo_rectangle(cr, -4, -1.8, 8, 3.6);
    setColour(cr, alpha(cols[rng.next() % 6], 0.9));
    cairo_fill(cr);
  }
}

// The result pictures leave the top strip free for the coin lines and the foot free for the
// margin line the screen writes there.
void paintResult(Canvas& c, int kind) {
  // `kind` is 0 for a win and 1 for a loss; any other value paints the tie. The glow, picture,
  // title and ribbon tone all follow from it.
  cairo_t* cr = c.cr();
  // Half of a 643-wide picture, and also the middle of the ribbon (40 + 563 / 2), so the art and
  // the title share one axis.
  const double cx = 321.5;
  const Rgba glow = kind == 0 ? hex(0xFFD54A) : kind == 1 ? hex(0x4F7FC0) : hex(0x9FD8FF);
  // The glow and burst fade out well inside the picture, so it has no edge on screen.
  setRadial(cr, cx, 250, 240, alpha(glow, 0.55), alpha(glow, 0));
  cairo_paint(cr);
  starburst(cr, cx, 250, 240, 20, alpha(glow, kind == 1 ? 0.16 : 0.28), alpha(glow, 0.03));
  if (kind == 0) {
    // Drawn before the trophy and the ribbon so that the pieces fall behind both.
    confetti(cr, {60, 90, 523, 380}, 90, 189);
    trophyIcon(c, {cx - 140, 90, 280, 280});
  } else if (kind == 1) {
    stumps(c, {cx - 95, 150, 190, 210}, true);
    cricketBall(c, cx + 120, 330, 30);
  } else {
    // The two bats mirror each other about cx, with boxes from cx - 150 to cx + 70 and from cx -
    // 70 to cx + 150 and opposite turns, so they cross above the ball.
    cricketBat(c, {cx - 150, 110, 220, 260}, -28);
    cricketBat(c, {cx - 70, 110, 220, 260}, 28);
    cricketBall(c, cx, 330, 34);
  }
  // The title on a ribbon across the middle.
  const char* title = kind == 0 ? "YOU WIN" : kind == 1 ? "YOU LOSE" : "MATCH TIED";
  const Tone tone = kind == 0 ? Tone::Gold : kind == 1 ? Tone::Red : Tone::Sky;
  const ToneColours tc = toneColours(tone);
  const Rect ribbon{40, 385, 563, 100};
  softShadow(c, [&](cairo_t* t) { roundedRect(t, ribbon, 20); }, 0, 4, 10, hex(0x000814, 0.6));
  roundedRect(cr, ribbon, 20);
  setVertical(cr, ribbon, tc.top, tc.bottom);
  cairo_fill(cr);
  gloss(c, [&](cairo_t* t) { roundedRect(t, ribbon, 20); }, ribbon, 0.3);
  // The inset of 4 takes the corner radius from 20 to 16, which keeps the border parallel to the
  // ribbon's edge round the corners.
  roundedRect(cr, ribbon.inset(4), 16);
  // On a win the ribbon itself is gold, so its border turns pale cream to stay visible.
  setColour(cr, kind == 0 ? hex(0xFFF6D0) : pal::gold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextStyle st = labelStyle(70);
  st.spacing = 0.08;
  if (kind == 0) {
    st.fill = pal::white;
    st.outlineColour = hex(0x7A4300);
  }
  text(c, title, ribbon.inset(24, 10), st);
}

void paintBonusBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  // A light board: the screen writes its message in blue, which needs a light ground.
  PanelLook look;
  look.fill = hex(0xFFF8E6);
  look.fillBottom = hex(0xF4E2B8);
  look.border = hex(0xE8A400);
  look.borderWidth = 2.5;
  look.radius = 14;
  panel(c, c.bounds(), look);
  titleRibbon(c, {140, 4, 399, 62}, "DAILY BONUS", Tone::Red);
  const Rect foot{78, 270, 446, 48};
  roundedRect(cr, foot, 12);
  setColour(cr, hex(0xFFFFFF, 0.85));
  // Keeps the path after filling, so the stroke below follows the same outline.
  cairo_fill_preserve(cr);
  setColour(cr, hex(0xE8A400, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// One day of the bonus row. Today's tile gets a glow, a pale face and a heavier border, while the
// other days get a shadow, a blue face and a dark foot.
void paintBonusTile(Canvas& c, bool today) {
  cairo_t* cr = c.cr();
  const Rect t = c.bounds().inset(2);
  if (today)
    softGlow(c, [&](cairo_t* m) { roundedRect(m, t.inset(-1), 11); }, 4, hex(0xFFC83D, 0.8));
  else
    softShadow(c, [&](cairo_t* m) { roundedRect(m, t, 10); }, 0, 2, 4, hex(0x3A2A00, 0.45));
  roundedRect(cr, t, 10);
  if (today)
    setVertical(cr, t, hex(0xFFFBEA), hex(0xFFE7A0));
  else
    setVertical3(cr, t, hex(0x3D8FE0), hex(0x1C6FD1), hex(0x0F4A94), 0.6);
  cairo_fill(cr);
  // The header band carries the day label.
  {
    Saved s(cr);
    roundedRect(cr, t, 10);
    cairo_clip(cr);
    cairo_rectangle(cr, t.x, t.y, t.w, 22);
    setColour(cr, today ? hex(0xFFD54A) : hex(0x0B2F66));
    cairo_fill(cr);
    if (!today) {
      // The foot starts at an absolute y of 128, below the coins, which end at 106. The tile has
      // to be taller than that for the foot to show.
      cairo_rectangle(cr, t.x, 128, t.w, t.bottom() - 128);
      setColour(cr, hex(0x0A2A5C, 0.55));
      cairo_fill(cr);
    }
  }
  coinStack(c, {t.x + 14, 44, t.w - 28, 62}, 3);
  // Stroked last and outside the clip, so the border covers the ends of the header and foot bands.
  roundedRect(cr, t.inset(1.2), 9);
  setColour(cr, today ? hex(0xE8A400) : hex(0x9FD8FF, 0.7));
  cairo_set_line_width(cr, today ? 2.6 : 1.4);
  cairo_stroke(cr);
}

void paintStamp(Canvas& c, bool today) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  // The radius is 44% of the shorter side, which leaves a small margin for the outline. The other
  // parts are fractions of it: on a 60-unit square the seal reaches 26.4, its notches 21.6, the
  // ring 16.4 and the star 11.9, so they nest without touching.
  const double cx = b.cx(), cy = b.cy(), r = std::min(b.w, b.h) * 0.44;
  star(cr, cx, cy, r, r * 0.82, 14);
  setVertical(cr, b, today ? pal::redTop : hex(0xC9D6E3), today ? pal::redBottom : hex(0x8294AA));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x1A0A0A, 0.7));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  circle(cr, cx, cy, r * 0.62);
  setColour(cr, today ? pal::gold : hex(0xEEF2F6));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  star(cr, cx, cy, r * 0.45, r * 0.19, 5);
  setColour(cr, today ? pal::gold : hex(0xFFFFFF));
  cairo_fill(cr);
}

}  // namespace

void addTournamentTextures(PainterTable& t) {
  // The casts rely on each set of eight flag ids being consecutive and in the order of kTeams.
  // `team` is captured by value so that each painter keeps its own number after the loop moves on.
  for (int team = 0; team < 8; ++team) {
    t.set(static_cast<IMAGE_TYPE>(ZT_FLAG_INDIA + team), [team](Canvas& c) {
      paintFlag(c, team, c.bounds(), std::min(c.width(), c.height()) * 0.035);
    });
    t.set(static_cast<IMAGE_TYPE>(ZT_FLAG_INDIA_209x237 + team), [team](Canvas& c) { paintFlagCard(c, team); });
  }
  // Three texture ids share one painter, so their rows stay in the same team order.
  t.set(ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN, paintNameStrip);
  t.set(ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN_POINTTABLE, paintNameStrip);
  t.set(TEX_COUNTRY_NAME_LEFT_ALLIGN, paintNameStrip);
  t.set(ZT_TEX_TOURNAMENT_GROUP, paintGroupTable);
  t.set(ZT_TEX_GROUP_A_TEXT, [](Canvas& c) { paintGroupCaption(c, "GROUP A"); });
  t.set(ZT_TEX_GROUP_B_TEXT, [](Canvas& c) { paintGroupCaption(c, "GROUP B"); });
  t.set(ZT_TEX_GROUPSTANDING_SELECTION, paintSelection);
  t.set(ZT_TEX_TOUR_SELECTTEAM_TEXT, [](Canvas& c) {
    TextStyle st = labelStyle(26);
    st.spacing = 0.14;
    st.fill = pal::gold;
    text(c, "SELECT TEAM", c.bounds(), st);
  });
  t.set(ZT_TEX_SELECT_TEAM_BG, paintVsPanel);
  t.set(ZT_TEX_SELECT_TEAM_OTHERSELCTION_BG, paintSetupPanel);
  t.set(ZT_TEX_OTHERSELECT_GROUND_1, paintGround);

  const std::pair<IMAGE_TYPE, IMAGE_TYPE> overs[] = {{ZT_BTN_OVERS_3_NORMAL, ZT_BTN_OVERS_3_ACTIVE},
                                                     {ZT_BTN_OVERS_5_NORMAL, ZT_BTN_OVERS_5_ACTIVE},
                                                     {ZT_BTN_OVERS_10_NORMAL, ZT_BTN_OVERS_10_ACTIVE},
                                                     {ZT_BTN_OVERS_20_NORMAL, ZT_BTN_OVERS_20_ACTIVE}};
  // Runs parallel to `overs`: entry i is the number shown on pair i, so the two lists must be
  // changed together.
  const int overCounts[] = {3, 5, 10, 20};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(overCounts[i]);
    // `n` is captured by value because the string lives only for one pass of the loop.
    t.pair(overs[i].first, overs[i].second, [n](Canvas& c, bool chosen) { paintChoice(c, chosen, n, "OVERS"); });
  }
  t.pair(ZT_BTN_OVERS_EASY_NORMAL, ZT_BTN_OVERS_EASY_ACTIVE, [](Canvas& c, bool p) { paintChoice(c, p, "EASY", nullptr); });
  t.pair(ZT_BTN_OVERS_MEDIUM_NORMAL, ZT_BTN_OVERS_MEDIUM_ACTIVE,
         [](Canvas& c, bool p) { paintChoice(c, p, "MEDIUM", nullptr); });
  t.pair(ZT_BTN_OVERS_HARD_NORMAL, ZT_BTN_OVERS_HARD_ACTIVE, [](Canvas& c, bool p) { paintChoice(c, p, "HARD", nullptr); });

  // The last argument chooses the side, true for batting and false for bowling; `p` is only the
  // pressed look.
  t.pair(ZT_BTN_TOSS_BATTING_NORMAL, ZT_BTN_TOSS_BATTING_ACTIVE, [](Canvas& c, bool p) { paintTossButton(c, p, true); });
  t.pair(ZT_BTN_TOSS_BOWLING_NORMAL, ZT_BTN_TOSS_BOWLING_ACTIVE, [](Canvas& c, bool p) { paintTossButton(c, p, false); });
  t.set(ZT_TEX_TOSS_CONGRATULATIONS, paintTossWon);
  t.set(ZT_TEX_TOSS_SCREEN_OPPONENT_WIN, paintTossLost);

  t.set(ZT_TEX_WIN, [](Canvas& c) { paintResult(c, 0); });
  t.set(ZT_TEX_LOSE, [](Canvas& c) { paintResult(c, 1); });
  t.set(ZT_TEX_MATCH_TIE, [](Canvas& c) { paintResult(c, 2); });

  t.set(ZT_TEX_DAILY_BONUS_BG, paintBonusBoard);
  t.set(ZT_TEX_DAILY_BONUS_NORMAL, [](Canvas& c) { paintBonusTile(c, false); });
  t.set(ZT_TEX_DAILY_BONUS_ACTIVE, [](Canvas& c) { paintBonusTile(c, true); });
  t.set(ZT_TEX_DAILY_BONUS_STAMP_BONUS_NORMAL, [](Canvas& c) { paintStamp(c, false); });
  t.set(ZT_TEX_DAILY_BONUS_STAMP_BONUS_ACTIVE, [](Canvas& c) { paintStamp(c, true); });
  t.pair(ZT_BTN_DAILY_BONUS_CLAIM_NORMAL, ZT_BTN_DAILY_BONUS_CLAIM_ACTIVE, [](Canvas& c, bool p) {
    button(c, c.bounds(), Tone::Green, p, [&](Rect face) {
      TextStyle st = toneLabel(Tone::Green, face.h * 0.52);
      st.spacing = 0.06;
      text(c, "CLAIM", face.inset(6, 0), st);
    });
  });
}

}  // namespace assetgen
