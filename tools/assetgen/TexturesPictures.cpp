// Pictures that explain or entertain: the help pages, the two first-match tutorials laid over the
// match screen, and the duck that waddles off after a batsman is out for nought.
#include "Icons.h"
#include "Textures.h"
#include "Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The swipe sectors of a right-handed batsman: a swipe at screen angle a (0 to the right,
// counter-clockwise, up is 90) plays the stroke of sector trunc(a / 32).
struct Sector {
  // The wheel tests and prints both lines as C strings, so neither may be null. A second line with
  // no characters makes the label a single line.
  const char* line1;
  const char* line2;
};
// The index is the sector number, so the order is fixed: a swipe at 100 degrees gives trunc(100 /
// 32) = 3, the late cut. Eleven sectors of 32 degrees reach 352, and the last 8 degrees have no
// entry here.
constexpr Sector kSectors[11] = {{"HOOK", ""},      {"LEG", "GLANCE"},    {"SCOOP", ""},    {"LATE", "CUT"},
                                 {"SQUARE", "CUT"}, {"COVER", "DRIVE"},   {"OFF", "DRIVE"}, {"STRAIGHT", "DRIVE"},
                                 {"ON", "DRIVE"},   {"BIG", "SHOT"},      {"PULL", ""}};

double rad(double deg) { return deg * M_PI / 180; }

// Paints from back to front: shadow, wedges with their labels, gold rim, then the green hub with
// the bat. The radii and the label size share the canvas's units, so the tutorial and the help
// page can use the same wheel at different sizes.
void swipeWheel(Canvas& c, double cx, double cy, double outer, double inner, double labelSize) {
  cairo_t* cr = c.cr();
  softShadow(c, [&](cairo_t* t) { circle(t, cx, cy, outer); }, 0, 3, 8, hex(0x000814, 0.6));
  // Twelve passes for eleven strokes: the last one paints the narrow grey wedge from 352 to 360
  // degrees that closes the circle.
  for (int s = 0; s < 12; ++s) {
    // Screen y points down, so a counter-clockwise angle is a negative cairo angle.
    const double a0 = s * 32.0, a1 = s < 11 ? (s + 1) * 32.0 : 360.0;
    // cairo_arc draws a line from the current point if there is one, so each wedge has to start
    // from an empty path.
    cairo_new_path(cr);
    // The outer edge runs one way and the inner edge comes back the other way, and cairo joins
    // them with the straight sides. Sector 2 goes from -64 to -96 degrees outside and from -96 to
    // -64 inside. Swapping the two arc calls would send each edge the long way round the circle.
    cairo_arc_negative(cr, cx, cy, outer, rad(-a0), rad(-a1));
    cairo_arc(cr, cx, cy, inner, rad(-a1), rad(-a0));
    cairo_close_path(cr);
    Rgba fill = s == 11 ? hex(0x5A6270, 0.9) : (s % 2 ? hex(0x1C6FD1, 0.92) : hex(0x12417E, 0.92));
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xBFE0FF, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // This has to come before the label code, because kSectors has no element 11.
    if (s == 11) continue;
    // The label sits on the sector's middle angle, a little outside the middle of the ring, where
    // the wedge is wider. With radii 168 and 52 that is 110 + 6.72 = 116.72 from the centre.
    const double mid = rad(a0 + 16), r = (outer + inner) / 2 + outer * 0.04;
    const double lx = cx + std::cos(mid) * r, ly = cy - std::sin(mid) * r;
    TextStyle st = labelStyle(labelSize, Face::Condensed);
    st.shadow = 0;
    st.outline = labelSize * 0.08;
    const double w = (outer - inner) * 1.05;
    // Both boxes are centred on the label point: two lines get a box 2.8 label sizes high, one
    // line gets 1.2.
    if (*kSectors[s].line2)
      textLines(c, {kSectors[s].line1, kSectors[s].line2}, {lx - w / 2, ly - labelSize * 1.4, w, labelSize * 2.8}, st);
    else
      text(c, kSectors[s].line1, {lx - w / 2, ly - labelSize * 0.6, w, labelSize * 1.2}, st);
  }
  // The rim and the hub come after the wedges so that their gold lines cover the ends of the wedge
  // borders.
  circle(cr, cx, cy, outer);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  circle(cr, cx, cy, inner);
  setRadial(cr, cx, cy - inner * 0.3, inner * 1.2, hex(0x4CA33A), hex(0x2E6A22));
  cairo_fill_preserve(cr);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cricketBat(c, {cx - inner * 0.55, cy - inner * 0.75, inner * 1.1, inner * 1.2}, 20);
}

// Paints one of the catalogue's own pictures into a rectangle of this canvas, so the pictures
// that explain a control show that control exactly as the game draws it.
void stamp(Canvas& c, const PainterTable& t, IMAGE_TYPE id, Rect at, double alphaValue = 1.0) {
  // The painter works in its own catalogue size, whatever size it is shown at, so the picture is
  // first painted whole on a separate canvas and then scaled into the target rectangle.
  const TextureSize& entry = textureSize(id);
  Canvas piece(entry.width, entry.height, c.scale());
  // An id without a painter adds no drawing. The painter runs right here, so a picture must not
  // stamp itself, directly or through another picture, or the calls would never end.
  if (t.byId[id]) t.byId[id](piece);
  // Cairo wants pending drawing flushed before a surface's pixels are used elsewhere.
  cairo_surface_flush(piece.surface());
  cairo_t* cr = c.cr();
  Saved s(cr);
  cairo_translate(cr, at.x, at.y);
  // The piece has c.scale() pixels per unit, which has to be divided out again. A 64 wide picture
  // at scale 2 is 128 pixels; shown 32 wide, the factor is 32 / 64 / 2 = 0.25. Width and height
  // scale separately, so a target of other proportions stretches the picture.
  cairo_scale(cr, at.w / entry.width / c.scale(), at.h / entry.height / c.scale());
  cairo_set_source_surface(cr, piece.surface(), 0, 0);
  // The filter belongs to the source pattern, which the call above has just created, so it can't
  // be set any earlier.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alphaValue);
}

// A caption plate with a number badge, for the tutorials' steps.
void callout(Canvas& c, Rect r, const char* badge, const char* line1, const char* line2, double size) {
  // Both badge and line2 may be null: without a badge the text moves left into its place, and
  // without line2 the first line gets the full height of the plate.
  cairo_t* cr = c.cr();
  softShadow(c, [&](cairo_t* t) { roundedRect(t, r, 12); }, 0, 2, 6, hex(0x000814, 0.6));
  roundedRect(cr, r, 12);
  setVertical(cr, r, hex(0x163A6C, 0.95), hex(0x0B1D3A, 0.95));
  cairo_fill_preserve(cr);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  double left = r.x + 12;
  if (badge) {
    // The radius is limited by the plate's height and by the text size. For a height of 62 and
    // size 19 it is min(19.84, 17.1) = 17.1, so the text starts at r.x + 24 + 34.2.
    const double br = std::min(r.h * 0.32, size * 0.9);
    circle(cr, r.x + 12 + br, r.cy(), br);
    setVertical(cr, {r.x, r.cy() - br, 1, 2 * br}, pal::goldTop, pal::goldBottom);
    cairo_fill(cr);
    text(c, badge, {r.x + 12, r.cy() - br, 2 * br, 2 * br}, toneLabel(Tone::Gold, br * 1.3));
    left = r.x + 24 + 2 * br;
  }
  TextStyle st = labelStyle(size);
  st.shadow = 0;
  // The width is measured from wherever the text starts, so the right margin stays 12 with or
  // without a badge.
  const Rect box{left, r.y + 6, r.right() - left - 12, r.h - 12};
  if (line2) {
    TextStyle small = st;
    small.face = Face::Regular;
    small.size = size * 0.82;
    small.outline = 0;
    small.fill = hex(0xCFE3FA);
    text(c, line1, box.part(0, 0, 1, 0.52), st, Align::Left);
    text(c, line2, box.part(0, 0.52, 1, 0.48), small, Align::Left);
  } else {
    text(c, line1, box, st, Align::Left);
  }
}

// Draws an arrow whose tip is exactly at (x1, y1).
void pointer(Canvas& c, double x0, double y0, double x1, double y1) {
  cairo_t* cr = c.cr();
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
  // The shaft stops 8 short of the tip, inside the head, so its round end doesn't stick out past
  // the point.
  cairo_line_to(cr, x1 - std::cos(a) * 8, y1 - std::sin(a) * 8);
  setColour(cr, pal::outline);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The path is kept and stroked again in gold at half the width, which leaves a dark edge of 1.25
  // on both sides.
  cairo_stroke_preserve(cr);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The two back corners lie 14 from the tip, 0.45 radians to either side of the shaft.
  polygon(cr, {x1, y1, x1 - std::cos(a - 0.45) * 14, y1 - std::sin(a - 0.45) * 14, x1 - std::cos(a + 0.45) * 14,
               y1 - std::sin(a + 0.45) * 14});
  setColour(cr, pal::gold);
  cairo_fill_preserve(cr);
  setColour(cr, pal::outline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void dim(Canvas& c, double a) {
  cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
  setColour(c.cr(), hex(0x050E1E, a));
  cairo_fill(c.cr());
}

void paintBattingTutorial(Canvas& c, const PainterTable& t) {
  // The dimming comes first, since it would darken anything already painted. It is translucent, so
  // the match screen still shows through.
  dim(c, 0.62);
  titleRibbon(c, {0, 10, 960, 70}, "HOW TO BAT");
  swipeWheel(c, 480, 300, 168, 52, 17);
  callout(c, {300, 486, 360, 56}, nullptr, "SWIPE TO PLAY A STROKE", "A tap plays towards the tapped point", 19);
  TextStyle note = labelStyle(15);
  note.shadow = 0;
  note.fill = hex(0xCFE3FA);
  // This line fits between the bottom of the wheel at 300 + 168 = 468 and the callout at 486, so
  // moving or resizing the wheel means moving it too.
  text(c, "Strokes shown for a right-handed batsman", {280, 466, 400, 18}, note);
  // Side steps, exactly where the arrows appear while the bowler runs in.
  stamp(c, t, ZT_BTN_INGAME_LEFT_ARROW_NORMAL, {110, 265, 53, 61});
  stamp(c, t, ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, {775, 265, 53, 61});
  callout(c, {40, 340, 200, 58}, nullptr, "HOLD TO STEP", "across the crease", 18);
  callout(c, {720, 340, 200, 58}, nullptr, "HOLD TO STEP", "across the crease", 18);
  // Loft, at its place in the corner.
  stamp(c, t, ZT_BTN_LOFT_NORMAL, {781, 475, 64, 64});
  callout(c, {690, 405, 240, 58}, nullptr, "LOFT LIFTS THE SHOT", "100 coins a delivery", 18);
  // Runs from the callout's bottom edge, 405 + 58 = 463, to just above the loft button at 475.
  pointer(c, 812, 463, 812, 474);
  // Running, and the stroke buttons for players who prefer them.
  stamp(c, t, ZT_BTN_TAKE_RUN_NORMAL, {40, 560, 48, 63});
  stamp(c, t, ZT_BTN_CANCEL_RUN_NORMAL, {92, 560, 94, 63});
  callout(c, {196, 562, 300, 58}, nullptr, "RUN OR NO RUN", "after the shot, as the ball goes", 18);
  callout(c, {40, 100, 250, 58}, nullptr, "PREFER BUTTONS?", "Six stroke buttons: SETTINGS", 18);
  stamp(c, t, BTN_LFT_MID_NORMAL, {300, 104, 48, 47});
  stamp(c, t, BTN_RH_MID_NORMAL, {352, 104, 48, 47});
}

// Here needle is the share of the level hidden from the top, from 0 for a full level to 1 for an
// empty one.
void speedMeter(Canvas& c, const PainterTable& t, double x, double y, double needle) {
  stamp(c, t, ZT_TEX_BALL_INDICATOR_BG, {x, y, 123, 205});
  const double H = 170, v = needle;
  {
    // Only the lower part of the level shows, as in the match.
    Saved s(c.cr());
    // With needle 0.35 the clip starts 0.35 * 170 = 59.5 below the top of the level and is 110.5
    // high.
    cairo_rectangle(c.cr(), x + 0.85, y + 25.75 + H * v, 40, H * (1 - v));
    cairo_clip(c.cr());
    // The level is stamped at its full height and cut by the clip, so its colours stay in place
    // instead of being squeezed as the level drops.
    stamp(c, t, ZT_TEX_BALL_INDICATOR_LEVEL, {x + 0.85, y + 25.75, 40, H});
  }
  // Painted outside the clipped block, since the clip would cut this line off once the level drops
  // below it.
  stamp(c, t, ZT_TEX_BALL_INDICATOR_RED_LINE, {x + 3.25, y + 29, 31, 7});
}

// The strip holds five square frames side by side for spin -2 to 2. It is shifted left until the
// wanted frame lies in the clipped square: with spin 1, x 33 and size 89 the strip starts at 33 -
// 3 * 89 = -234, and frame 3 lands at 33. A spin outside the range shows nothing.
void spinFrame(Canvas& c, const PainterTable& t, double x, double y, double size, int spin) {
  Saved s(c.cr());
  cairo_rectangle(c.cr(), x, y, size, size);
  cairo_clip(c.cr());
  stamp(c, t, ZT_TEX_BALL_SPIN_ARROWS, {x - size * (spin + 2), y, size * 5, size});
}

// Every length is multiplied by scale, line widths and dashes included, so the picture keeps its
// look at both sizes used below.
void dragTarget(Canvas& c, double cx, double cy, double scale) {
  cairo_t* cr = c.cr();
  // A strip of pitch under the cursor, seen from behind the bowler.
  polygon(cr, {cx - 70 * scale, cy + 70 * scale, cx + 70 * scale, cy + 70 * scale, cx + 42 * scale, cy - 80 * scale,
               cx - 42 * scale, cy - 80 * scale});
  setVertical(cr, {0, cy - 80 * scale, 0, 150 * scale}, hex(0xB8A06A), hex(0xD8C28A));
  cairo_fill(cr);
  cairo_move_to(cr, cx - 48 * scale, cy - 58 * scale);
  cairo_line_to(cr, cx + 48 * scale, cy - 58 * scale);
  setColour(cr, Rgba{1, 1, 1, 0.9});
  cairo_set_line_width(cr, 2 * scale);
  cairo_stroke(cr);
  // The cursor and the drag: dashed arrows across and along the pitch.
  const double dash[] = {6 * scale, 5 * scale};
  cairo_set_dash(cr, dash, 2, 0);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2.5 * scale);
  cairo_move_to(cr, cx - 55 * scale, cy + 10 * scale);
  cairo_line_to(cr, cx + 55 * scale, cy + 10 * scale);
  cairo_move_to(cr, cx, cy - 50 * scale);
  cairo_line_to(cr, cx, cy + 55 * scale);
  cairo_stroke(cr);
  // Back to solid lines, or the cursor's ring would be dashed as well.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The ring and the red dot are both centred at cy + 10 * scale, where the two dashed lines
  // cross.
  ellipse(cr, {cx - 26 * scale, cy - 2 * scale, 52 * scale, 24 * scale});
  setColour(cr, hex(0xFFD54A));
  cairo_set_line_width(cr, 4 * scale);
  cairo_stroke(cr);
  ellipse(cr, {cx - 6 * scale, cy + 7 * scale, 12 * scale, 6 * scale});
  setColour(cr, hex(0xFF3B30));
  cairo_fill(cr);
  fingerTap(c, cx + 18 * scale, cy + 14 * scale, 46 * scale);
}

void paintBowlingTutorial(Canvas& c, const PainterTable& t) {
  dim(c, 0.55);
  titleRibbon(c, {0, 10, 960, 70}, "HOW TO BOWL");
  // 1: the target, on the pitch in the middle of the view.
  dragTarget(c, 560, 300, 1.3);
  callout(c, {440, 430, 300, 62}, "1", "DRAG THE TARGET", "then tap to confirm it", 19);
  // 2 and 3: the speed meter and the spin arrow, where the indicator sits.
  speedMeter(c, t, 0, 304, 0.35);
  // The arrow lies 33 right and 83 down from the meter's corner at (0, 304). The bowling help page
  // repeats these offsets, so the two need to change together.
  spinFrame(c, t, 33, 387, 89, 1);
  callout(c, {140, 300, 280, 62}, "2", "TAP TO STOP THE SPEED", "red line at the top: no-ball", 18);
  pointer(c, 140, 331, 48, 331);
  callout(c, {140, 400, 280, 62}, "3", "TAP TO FREEZE THE SPIN", "the arrow shows the turn", 18);
  // The tip stops just right of the spin frame, whose edge is at 33 + 89 = 122.
  pointer(c, 140, 431, 126, 431);
  // The field chooser and the bowling side, top left.
  stamp(c, t, ZT_BTN_INGAME_LEFT_ARROW_NORMAL, {30, 160, 43, 39});
  stamp(c, t, ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, {175, 160, 43, 39});
  TextStyle st = labelStyle(18);
  text(c, "Normal 1", {68, 160, 100, 39}, st);
  stamp(c, t, ZT_BTN_RIGHT_SIDE_ACTIVE, {18, 200, 149, 95}, 0.95);
  callout(c, {240, 140, 300, 62}, nullptr, "CHOOSE YOUR FIELD", "ten field layouts", 18);
  pointer(c, 240, 171, 222, 176);
  callout(c, {190, 220, 300, 62}, nullptr, "BOWL FROM LEFT OR RIGHT", "of the stumps", 18);
  pointer(c, 190, 251, 170, 251);
}

void helpRow(Canvas& c, double y, const std::function<void(Rect)>& iconPainter, const char* line1,
             const char* line2) {
  // The icon painter gets this 50 unit square and is called before helpRow returns, so the
  // callers' lambdas can capture their locals by reference. Nothing clips it to the square.
  const Rect icon{306, y + 4, 50, 50};
  iconPainter(icon);
  TextStyle st = labelStyle(16);
  st.shadow = 0;
  text(c, line1, {362, y + 5, 146, 24}, st, Align::Left);
  TextStyle small;
  small.face = Face::Regular;
  small.size = 14;
  small.fill = hex(0xCFE3FA);
  text(c, line2, {362, y + 30, 146, 22}, small, Align::Left);
}

void paintHelpBatting(Canvas& c, const PainterTable& t) {
  TextStyle head = labelStyle(17);
  head.fill = pal::gold;
  head.spacing = 0.04;
  text(c, "SWIPE TO PLAY A STROKE", {4, 4, 292, 26}, head);
  // The left column is 300 wide. The wheel covers 10 to 290 across and 50 to 330 down, between the
  // heading and the note; the rows to its right are 72 apart.
  swipeWheel(c, 150, 190, 140, 42, 14);
  TextStyle note;
  note.face = Face::Regular;
  note.size = 14;
  note.fill = hex(0xCFE3FA);
  text(c, "right-handed batsman shown", {4, 344, 292, 22}, note);
  helpRow(c, 6, [&](Rect r) { fingerTap(c, r.x + r.w * 0.45, r.y + r.h * 0.3, r.h * 0.8); }, "TAP",
          "plays to the tap");
  helpRow(c, 78, [&](Rect r) {
    stamp(c, t, BTN_LFT_MID_NORMAL, {r.x - 4, r.y + 6, 30, 30});
    stamp(c, t, BTN_RH_MID_NORMAL, {r.x + 24, r.y + 6, 30, 30});
  }, "BUTTONS", "six stroke buttons");
  helpRow(c, 150, [&](Rect r) {
    stamp(c, t, ZT_BTN_INGAME_LEFT_ARROW_NORMAL, {r.x - 2, r.y + 4, 26, 30});
    stamp(c, t, ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, {r.x + 26, r.y + 4, 26, 30});
  }, "SIDE STEP", "hold an arrow");
  helpRow(c, 222, [&](Rect r) { stamp(c, t, ZT_BTN_LOFT_NORMAL, r.inset(3)); }, "LOFT", "100 coins a ball");
  helpRow(c, 294, [&](Rect r) {
    stamp(c, t, ZT_BTN_TAKE_RUN_NORMAL, {r.x - 8, r.y + 2, 24, 32});
    stamp(c, t, ZT_BTN_CANCEL_RUN_NORMAL, {r.x + 17, r.y + 6, 36, 24});
  }, "RUN / NO RUN", "after the shot");
}

void paintHelpBowling(Canvas& c, const PainterTable& t) {
  const struct {
    double x, y;
    const char* title;
    const char* note;
  } cells[4] = {{0, 0, "1  DRAG THE TARGET", "then tap to confirm"},
                {257, 0, "2  STOP THE SPEED", "red line: no-ball"},
                {0, 188, "3  FREEZE THE SPIN", "tap while it turns"},
                {257, 188, "4  FIELD AND SIDE", "before you bowl"}};
  // All four plates are painted before any picture, because the pictures lie on top of them. The
  // pictures below use page coordinates, not cell ones, so moving a cell means moving its pictures
  // as well.
  for (int i = 0; i < 4; ++i) {
    const Rect cell{cells[i].x + 4, cells[i].y + 4, 249, 179};
    plate(c, cell, hex(0xFFFFFF, 0.1), hex(0xFFFFFF, 0.03), 12, hex(0x9FC0E8, 0.35), 1);
    TextStyle st = labelStyle(16);
    st.fill = pal::gold;
    st.shadow = 0;
    // The captions start 126 below the top of the plate, which leaves the space above them for the
    // picture.
    text(c, cells[i].title, {cell.x + 8, cell.y + 126, cell.w - 16, 24}, st, Align::Left);
    TextStyle note;
    note.face = Face::Regular;
    note.size = 14;
    note.fill = hex(0xCFE3FA);
    text(c, cells[i].note, {cell.x + 8, cell.y + 150, cell.w - 16, 22}, note, Align::Left);
  }
  dragTarget(c, 128, 64, 0.72);
  {
    Saved s(c.cr());
    // The meter is drawn at its match size and shrunk by the transform, so its inner offsets need
    // no second set of numbers.
    cairo_translate(c.cr(), 300, 8);
    cairo_scale(c.cr(), 0.58, 0.58);
    speedMeter(c, t, 0, 0, 0.3);
  }
  stamp(c, t, ZT_TEX_BALL_INDICATOR_RED_LINE, {390, 40, 60, 13});
  // Links the enlarged red line to the small one on the meter, whose middle is at 8 + 0.58 * 32.5,
  // about 27.
  pointer(c, 388, 46, 326, 27);
  // The arrow steps through the turns; three of its frames show the range.
  spinFrame(c, t, 300 + 0.58 * 33, 8 + 0.58 * 83, 0.58 * 89, 1);
  // Gives spins -2, 0 and 2: both extremes and the middle, 76 apart with 72 wide frames.
  for (int i = 0; i < 3; ++i) spinFrame(c, t, 24 + i * 76, 206, 72, -2 + 2 * i);
  stamp(c, t, ZT_BTN_INGAME_LEFT_ARROW_NORMAL, {272, 214, 34, 31});
  stamp(c, t, ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, {436, 214, 34, 31});
  TextStyle st = labelStyle(16);
  text(c, "Normal 1", {306, 214, 130, 31}, st);
  stamp(c, t, ZT_BTN_LEFT_SIDE_ACTIVE, {320, 250, 104, 66});
}

// The sad duck: out for nought, dragging its bat off the field. Nine frames of a waddle.
void paintDuckFrame(Canvas& c, double phase) {
  cairo_t* cr = c.cr();
  // The absolute value makes the body rise twice in a cycle, once for each step, while the tilt
  // below swings once to each side. Negative is up, by 2.2 at most.
  const double s = std::sin(phase), bob = -2.2 * std::abs(std::sin(phase));
  const double tilt = 5 * s;
  // Shadow.
  ellipse(cr, {24, 86, 56, 8});
  setColour(cr, hex(0x000814, 0.35));
  cairo_fill(cr);
  // Feet, stepping in turn.
  for (int f = 0; f < 2; ++f) {
    // The feet use opposite signs, so one goes forward as the other goes back.
    const double step = (f == 0 ? s : -s) * 8;
    // A foot lifts only while its own sine is positive. At a phase of 90 degrees the first foot is
    // at x 56, raised by 4 to y 84, and the second is at x 48, flat on the ground at 88.
    const double fx = 48 + f * 8 + step, fy = 88 - std::max(0.0, (f == 0 ? s : -s)) * 4;
    // Only the top of the leg follows the bob, so the leg stays joined to the body while the foot
    // keeps to the ground.
    cairo_move_to(cr, fx - 2, fy - 14 + bob);
    cairo_line_to(cr, fx, fy - 2);
    setColour(cr, hex(0xE8780C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    polygon(cr, {fx - 5, fy, fx + 9, fy - 1, fx + 7, fy + 3, fx - 5, fy + 3});
    setColour(cr, hex(0xF29A0C));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x7A3A00));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The bat, dragged along behind.
  {
    // The bat's shift and turn end with this block, so the body starts again from the frame's own
    // coordinates.
    Saved st(cr);
    cairo_translate(cr, 30, 80 + bob * 0.3);
    cairo_rotate(cr, rad(-55 + 3 * s));
    roundedRect(cr, {-3, -30, 6, 10}, 2);
    setColour(cr, hex(0x2B2B2B));
    cairo_fill(cr);
    // The blade overlaps the handle by 1, which hides the join.
    roundedRect(cr, {-5.5, -21, 11, 28}, 3);
    setVertical(cr, {-5.5, -21, 11, 28}, hex(0xF4DDB0), hex(0xC8A46A));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5C3A14));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // This lasts to the end of the function: the wing, head, beak, eye and tear are all placed
  // relative to the body, and bob and tilt with it. Anything that should stay on the ground has to
  // be painted before this.
  Saved body(cr);
  cairo_translate(cr, 52, 60 + bob);
  cairo_rotate(cr, rad(tilt));
  auto bodyPath = [&](cairo_t* t) {
    cairo_new_path(t);
    cairo_move_to(t, -26, -6);
    cairo_curve_to(t, -30, -16, -24, -18, -20, -12);  // tail
    cairo_curve_to(t, -10, -14, 8, -14, 18, -8);
    cairo_curve_to(t, 26, -2, 24, 16, 10, 20);
    cairo_curve_to(t, -4, 24, -22, 20, -26, 8);
    cairo_close_path(t);
  };
  bodyPath(cr);
  setRadial(cr, 0, -8, 34, hex(0xFFF3A0), hex(0xF2B705));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x7A4A00));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Wing, drooping.
  cairo_new_path(cr);
  cairo_move_to(cr, -12, -2);
  cairo_curve_to(cr, -2, -6, 10, -2, 10, 6);
  cairo_curve_to(cr, 2, 12, -10, 10, -12, -2);
  setColour(cr, hex(0xE8A400));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x7A4A00));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Head, hung low.
  circle(cr, 16, -19, 12);
  setRadial(cr, 13, -23, 16, hex(0xFFF6B8), hex(0xF4BE10));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x7A4A00));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Beak, turned down at the corner.
  cairo_new_path(cr);
  cairo_move_to(cr, 25, -19);
  cairo_curve_to(cr, 33, -18, 36, -14, 34, -11);
  cairo_curve_to(cr, 31, -10, 27, -12, 24, -13);
  cairo_close_path(cr);
  setColour(cr, hex(0xF28A0C));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x7A3A00));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // A sad eye: heavy lid, brow raised in the middle, and a tear.
  ellipse(cr, {17, -24, 6, 7});
  setColour(cr, pal::white);
  cairo_fill(cr);
  circle(cr, 20, -19.5, 1.8);
  setColour(cr, hex(0x1A1A1A));
  cairo_fill(cr);
  // The lid is a patch in the head's colour over the top of the white, so it has to come after the
  // eye. It ends at -21.4, just above the pupil's upper edge at -21.3.
  cairo_rectangle(cr, 16, -25, 8, 3.6);
  setColour(cr, hex(0xF4BE10));
  cairo_fill(cr);
  cairo_move_to(cr, 15.5, -24);
  cairo_line_to(cr, 23, -27.5);
  setColour(cr, hex(0x7A4A00));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // For the nine phases of the sheet this falls by 1 a frame, from -14 in frame 0 to -6 in frame
  // 8, then starts again at the eye when the animation loops.
  const double tearY = -14 + std::fmod(phase / (2 * M_PI) * 9, 9.0);
  cairo_move_to(cr, 18, tearY - 3);
  cairo_curve_to(cr, 20.5, tearY, 20.5, tearY + 2, 18, tearY + 2);
  cairo_curve_to(cr, 15.5, tearY + 2, 15.5, tearY, 18, tearY - 3);
  setColour(cr, hex(0x5FC4FF));
  cairo_fill(cr);
}

void paintDuckSheet(Canvas& c) {
  for (int k = 0; k < 9; ++k) {
    Saved s(c.cr());
    // Frames fill a 3 by 3 grid row by row: frame 5 goes to column 2, row 1, at (192, 96). The
    // clip keeps a frame from painting into its neighbours.
    cairo_translate(c.cr(), 96.0 * (k % 3), 96.0 * (k / 3));
    cairo_rectangle(c.cr(), 0, 0, 96, 96);
    cairo_clip(c.cr());
    // A tenth frame would be at a full turn and equal the first, so the nine loop without a
    // repeated picture.
    paintDuckFrame(c, k * 2 * M_PI / 9);
  }
}

}  // namespace

void addPictureTextures(PainterTable& t) {
  // These borrow the control pictures registered by the other families; the table lives for the
  // whole run (see painters()).
  const PainterTable* table = &t;
  // The lambda copies the pointer, not the table, and stamp looks a picture up only when it
  // paints. The borrowed pictures may therefore be registered after this one, as long as they are
  // in the table before painting starts.
  t.set(ZT_TEX_TUTORIAL_BATTING, [table](Canvas& c) { paintBattingTutorial(c, *table); });
  t.set(ZT_TEX_TUTORIAL_BOWLING, [table](Canvas& c) { paintBowlingTutorial(c, *table); });
  t.set(ZT_TEX_HELP_BATTING_DETAILS, [table](Canvas& c) { paintHelpBatting(c, *table); });
  t.set(ZT_TEX_HELP_BOWLING_DETAILS, [table](Canvas& c) { paintHelpBowling(c, *table); });
  // The duck borrows no other picture, so its painter is registered directly, without the table.
  t.set(ZT_TEX_DUCK_SPRITE, paintDuckSheet);
}

}  // namespace assetgen
