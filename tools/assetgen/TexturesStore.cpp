// The store: tab headers, the three tab boards carrying each item's picture, name and
// description on the rows where the store places its BUY buttons, the BUY button, the lock and
// the purchase strips.
#include "Icons.h"
#include "Textures.h"
#include "Widgets.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Chooses what paintPicture draws on the disc. Its switch has no default, so a value added here
// needs a case there, or the row shows a bare disc.
enum class Picture { Power, Coin, PlusRuns, PlusOver, PlusBatsman };

// One row of a board, filled by position in addStoreTextures, so the order of the fields matters.
// `power` is read only for Picture::Power; its default lets the coin and plus rows leave it out.
struct Item {
  const char* name;  // the product name the store sells it under
  const char* description;
  Picture picture;
  Power power = Power::SpringBat;
};

// A tab header: flat at the foot, where it meets the board.
void paintTabHeader(Canvas& c, bool selected, const char* label) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  // An unselected tab starts 6 units lower, so the selected one stands taller, while both end at
  // the foot of the canvas. With a height of 60 the selected tab runs from 3 to 60 and the other
  // from 9 to 60.
  const Rect tab{3, selected ? 3.0 : 9.0, b.w - 6, b.h - (selected ? 3.0 : 9.0)};
  // The outline takes the context as an argument so that the shadow, the fill, the gloss and the
  // edge line all trace the same shape.
  auto shape = [&](cairo_t* t) {
    cairo_new_path(t);
    const double r = 12;
    cairo_move_to(t, tab.x, tab.bottom());
    cairo_line_to(t, tab.x, tab.y + r);
    // Cairo's angles grow clockwise on a canvas whose y runs down, so pi to 1.5 pi turns from the
    // left side up into the top edge, and the second arc turns from the top down into the right
    // side.
    cairo_arc(t, tab.x + r, tab.y + r, r, M_PI, 1.5 * M_PI);
    cairo_line_to(t, tab.right() - r, tab.y);
    cairo_arc(t, tab.right() - r, tab.y + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(t, tab.right(), tab.bottom());
    cairo_close_path(t);
  };
  softShadow(c, shape, 0, -1, 3, hex(0x000814, 0.5));
  shape(cr);
  const ToneColours tc = toneColours(selected ? Tone::Gold : Tone::Navy);
  setVertical(cr, tab, tc.top, tc.bottom);
  cairo_fill(cr);
  gloss(c, shape, tab, 0.3);
  // The fill above used up the path, so it is traced again for the edge line.
  shape(cr);
  setColour(cr, hex(0x06142B, 0.7));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // The size follows the tab's height, so the label of the selected tab is also a little larger.
  TextStyle st = toneLabel(selected ? Tone::Gold : Tone::Navy, tab.h * 0.42);
  st.spacing = 0.06;
  if (!selected) st.fill = hex(0xC9D8EE);
  text(c, label, tab.inset(10, 4), st);
}

// Draws a gold-rimmed disc as wide as `box`, then the item's picture over it. The box should be
// square, since the radius comes from its width alone.
void paintPicture(Canvas& c, Rect box, const Item& item) {
  cairo_t* cr = c.cr();
  circle(cr, box.cx(), box.cy(), box.w / 2);
  setRadial(cr, box.cx(), box.cy() - box.h * 0.1, box.w * 0.6, hex(0x4D7DFF), hex(0x2A1A7A));
  // Keeping the path lets the gold rim be stroked on the same circle.
  cairo_fill_preserve(cr);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const Rect in = box.inset(box.w * 0.1);
  // The lettering is sized from the height of its rectangle, so the callers below set the size of
  // the text by the box they pass.
  auto plus = [&](const char* s, Rect r) {
    TextStyle st = labelStyle(r.h);
    st.fill = pal::gold;
    text(c, s, r, st);
  };
  switch (item.picture) {
    case Picture::Power:
      powerIcon(c, in, item.power);
      break;
    case Picture::Coin:
      coinIcon(c, in);
      break;
    case Picture::PlusRuns:
      plus("+10", in.inset(0, in.h * 0.2));
      break;
    case Picture::PlusOver:
      // The ball is moved towards the lower right to leave the upper left corner for the "+1",
      // which is drawn afterwards and so lies on top.
      cricketBall(c, in.cx() + in.w * 0.12, in.cy() + in.h * 0.12, in.w * 0.32);
      plus("+1", {in.x - 2, in.y - 2, in.w * 0.6, in.h * 0.5});
      break;
    case Picture::PlusBatsman:
      cricketBat(c, in.inset(in.w * 0.05), 30);
      plus("+1", {in.x - 2, in.y - 2, in.w * 0.6, in.h * 0.5});
      break;
  }
}

// A tab board. `buttonX` is where the BUY buttons start and `rowY` the top of each button, both
// relative to the board.
void paintBoard(Canvas& c, const std::vector<Item>& items, double buttonX, std::initializer_list<double> rowY) {
  cairo_t* cr = c.cr();
  panel(c, c.bounds());
  size_t i = 0;
  // Items and button tops are matched by position, and the loop ends with the shorter list: a
  // surplus item is not drawn, and a surplus position leaves bare panel.
  for (double y : rowY) {
    if (i >= items.size()) break;
    const Item& item = items[i++];
    // The row starts 6 above its button and is 68 tall. For a button top of 29 it covers 23 to 91,
    // and with buttons 72 apart the next row starts at 95, leaving a gap of 4.
    const Rect row{12, y - 6, c.width() - 24, 68};
    plate(c, row, hex(0xFFFFFF, 0.11), hex(0xFFFFFF, 0.04), 12, hex(0x9FC0E8, 0.3), 1);
    // The recess the BUY button (or the lock) sits in.
    roundedRect(cr, {buttonX - 4, y - 3, 159, 62}, 14);
    setColour(cr, hex(0x020A18, 0.45));
    cairo_fill(cr);
    paintPicture(c, {row.x + 8, row.y + 6, 56, 56}, item);
    // The text runs from the right of the picture to 12 short of the button. On the premium board
    // buttonX is 494 and tx is 86, which leaves a width of 396 for the name and the description.
    const double tx = row.x + 74, tw = buttonX - tx - 12;
    TextStyle name = labelStyle(22);
    name.spacing = 0.03;
    text(c, item.name, {tx, row.y + 8, tw, 28}, name, Align::Left);
    TextStyle desc;
    desc.face = Face::Regular;
    desc.size = 17;
    desc.fill = hex(0xCFE3FA);
    text(c, item.description, {tx, row.y + 38, tw, 22}, desc, Align::Left);
  }
}

void paintBuy(Canvas& c, bool pressed) {
  // The store writes the price over the right part of the button; the coin marks what it costs.
  button(c, c.bounds(), Tone::Green, pressed, [&](Rect face) {
    // The coin's square is 72% of the face height and starts a tenth of that height from the left
    // edge, so it keeps its proportions on a button of another width.
    const double s = face.h * 0.72;
    coinIcon(c, {face.x + face.h * 0.1, face.cy() - s / 2, s, s});
  });
}

// Paints a rounded bar with a vertical gradient. `icon` may be null for a bar without a symbol,
// and `hatched` adds slanted dark stripes beneath the gloss.
void paintStrip(Canvas& c, Rgba top, Rgba bottom, IconPath icon, bool hatched) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds().inset(3);
  softShadow(c, [&](cairo_t* t) { roundedRect(t, r, 14); }, 0, 1.5, 3, hex(0x000814, 0.5));
  roundedRect(cr, r, 14);
  setVertical(cr, r, top, bottom);
  cairo_fill(cr);
  if (hatched) {
    // The clip keeps the stripes within the rounded corners. It lasts only for this block, so the
    // gloss and the edge line below are drawn without it.
    Saved s(cr);
    roundedRect(cr, r, 14);
    cairo_clip(cr);
    setColour(cr, hex(0x000000, 0.12));
    cairo_set_line_width(cr, 6);
    // Each stripe leans 50 to the right on its way up. Starting at -60 and running past the right
    // edge covers both ends of the bar, which would otherwise show unstriped corners.
    for (double x = -60; x < r.right() + 60; x += 18) {
      cairo_move_to(cr, x, r.bottom());
      cairo_line_to(cr, x + 50, r.y);
    }
    cairo_stroke(cr);
  }
  gloss(c, [&](cairo_t* t) { roundedRect(t, r, 14); }, r, 0.2);
  roundedRect(cr, r, 14);
  setColour(cr, hex(0x06142B, 0.6));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  if (icon) {
    const double s = r.h * 0.72;
    drawIcon(c, icon, {r.x + r.h * 0.22, r.cy() - s / 2, s, s}, hex(0xF2F4F7), hex(0x1A1F28));
  }
}

}  // namespace

void addStoreTextures(PainterTable& t) {
  // The store shows the premium header's active texture on its own tab, but the batting and
  // bowling headers' normal textures on theirs; the art follows that, so the tab on show is
  // always the bright one.
  t.set(ZT_BTN_STORE_PREMIUM_ACTIVE, [](Canvas& c) { paintTabHeader(c, true, "PREMIUM"); });
  t.set(ZT_BTN_STORE_PREMIUM_NORMAL, [](Canvas& c) { paintTabHeader(c, false, "PREMIUM"); });
  t.set(ZT_BTN_STORE_BATTING_NORMAL, [](Canvas& c) { paintTabHeader(c, true, "BATTING"); });
  t.set(ZT_BTN_STORE_BATTING_ACTIVE, [](Canvas& c) { paintTabHeader(c, false, "BATTING"); });
  t.set(ZT_BTN_STORE_BOWLING_NORMAL, [](Canvas& c) { paintTabHeader(c, true, "BOWLING"); });
  t.set(ZT_BTN_STORE_BOWLING_ACTIVE, [](Canvas& c) { paintTabHeader(c, false, "BOWLING"); });

  // The subtractions give positions relative to the board: the buttons start at 494 across, with
  // tops at 29, 101, 173 and 245. If the store's layout moves, these numbers must move with it.
  t.set(ZT_TEX_STORE_COMMON_BG_PREMIUM, [](Canvas& c) {
    paintBoard(c,
               {{"WIN THE TOSS", "Win the toss of your next match", Picture::Coin},
                {"TEN RUNS", "Ten runs added to your score", Picture::PlusRuns},
                {"ONE MORE OVER", "One over added to your innings", Picture::PlusOver},
                {"ONE MORE BATSMAN", "One more player to bat", Picture::PlusBatsman}},
               616 - 122, {211 - 182, 283 - 182, 355 - 182, 427 - 182});
  });
  t.set(ZT_TEX_STORE_COMMON_BG_BATTING, [](Canvas& c) {
    paintBoard(c,
               {{"SPRING BAT", "Always hit a four", Picture::Power, Power::SpringBat},
                {"VAMPIRE BATSMAN", "Always hit a six", Picture::Power, Power::FangedBat},
                {"MAD UMPIRE", "Decision in your favour", Picture::Power, Power::MadUmpire},
                {"WALKOVER TO SEMIs", "Jump to Semi-finals", Picture::Power, Power::Walkover}},
               644 - 129, {212 - 182, 284 - 182, 356 - 182, 428 - 182});
  });
  // Only three items here, so the rows stand 80 apart instead of 72, with tops at 30, 110 and 190.
  t.set(ZT_TEX_STORE_COMMON_BG_BOWLING, [](Canvas& c) {
    paintBoard(c,
               {{"SUPERFAST BALL", "Bowl at max speed", Picture::Power, Power::SpeedStreak},
                {"FIRE BALL", "Always get a wicket", Picture::Power, Power::FlamingBall},
                {"BOWLER REVIEW", "Decision in your favour", Picture::Power, Power::Magnifier}},
               644 - 129, {212 - 182, 292 - 182, 372 - 182});
  });
  t.set(ZT_TEX_STORE_COMMON_BG, [](Canvas& c) { panel(c, c.bounds()); });

  // One painter serves both textures, and its flag tells it whether to draw the button pressed.
  t.pair(ZT_BTN_STORE_BUY_NORMAL, ZT_BTN_STORE_BUY_ACTIVE, paintBuy);
  t.set(TEX_STORE_LOCK, [](Canvas& c) { paintStrip(c, hex(0x5A6270, 0.95), hex(0x2E343D, 0.95), icon::padlock, false); });
  t.set(ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP,
        [](Canvas& c) { paintStrip(c, hex(0x7A818C, 0.9), hex(0x4A505A, 0.9), icon::cross, true); });
  t.set(ZT_TEX_PREMIUM_PURCHASE_BLUE_STRIP, [](Canvas& c) { paintStrip(c, pal::skyTop, pal::skyBottom, nullptr, false); });
  t.set(ZT_TEX_PREMIUM_PURCHASE_ACTIVE_STRIP,
        [](Canvas& c) { paintStrip(c, pal::goldTop, pal::goldBottom, nullptr, false); });
}

}  // namespace assetgen
