// Line-up screens, the scorecard and the innings-end card: cards, row art, highlights, headers
// and the lower-third banner board.
#include "Icons.h"
#include "Textures.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen {

namespace {

// A band across the panel (the panel's clip rounds its corners).
void band(Canvas& c, Rect r, Rgba top, Rgba bottom, bool goldBelow, bool goldAbove) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  setVertical(cr, r, top, bottom);
  cairo_fill(cr);
  // The gold rules stop at the panel's border.
  if (goldBelow) {
    cairo_rectangle(cr, r.x + 3, r.bottom() - 1.5, r.w - 6, 1.5);
    setColour(cr, alpha(pal::gold, 0.85));
    cairo_fill(cr);
  }
  if (goldAbove) {
    cairo_rectangle(cr, r.x + 3, r.y, r.w - 6, 1.5);
    setColour(cr, alpha(pal::gold, 0.85));
    cairo_fill(cr);
  }
}

// The card behind the line-up screens and the innings-end card: a panel with a header band for
// the column titles.
void paintCard(Canvas& c) {
  panel(c, c.bounds(), {}, [&](Rect body) {
    band(c, {body.x, body.y, body.w, 40}, hex(0x2A5A9A, 0.95), hex(0x173A6A, 0.95), true, false);
  });
}

// The scorecard: name row, column titles and a footer band for the totals.
void paintScorecard(Canvas& c) {
  panel(c, c.bounds(), {}, [&](Rect body) {
    band(c, {body.x, body.y, body.w, 24}, hex(0x2A5A9A, 0.95), hex(0x22508C, 0.95), false, false);
    band(c, {body.x, body.y + 24, body.w, 28}, hex(0x1B4378, 0.95), hex(0x173A6A, 0.95), true, false);
    band(c, {body.x, 375, body.w, body.bottom() - 375}, hex(0x0A1A33, 0.9), hex(0x061226, 0.95), false, true);
  });
}

// Row art with faint column cells; `dividers` are x positions within the row.
void paintRow(Canvas& c, std::initializer_list<double> dividers, Rgba top, Rgba bottom) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds().inset(1, 1.5);
  plate(c, r, top, bottom, 6, hex(0x9FC0E8, 0.3), 0.8);
  setColour(cr, hex(0x9FC0E8, 0.3));
  cairo_set_line_width(cr, 1);
  for (double x : dividers) {
    cairo_move_to(cr, x, r.y + 4);
    cairo_line_to(cr, x, r.bottom() - 4);
  }
  cairo_stroke(cr);
}

void paintHighlight(Canvas& c, Rgba colour) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds().inset(1.2);
  roundedRect(cr, r, 6);
  cairo_pattern_t* p = cairo_pattern_create_linear(r.x, 0, r.right(), 0);
  cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0.15);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  roundedRect(cr, r, 6);
  setColour(cr, colour);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

void paintUnavailable(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect r = c.bounds().inset(0.8);
  roundedRect(cr, r, 6);
  setColour(cr, hex(0x1A1F28, 0.72));
  cairo_fill(cr);
  Saved s(cr);
  roundedRect(cr, r, 6);
  cairo_clip(cr);
  setColour(cr, hex(0xFFFFFF, 0.05));
  cairo_set_line_width(cr, 5);
  for (double x = -40; x < r.right() + 40; x += 16) {
    cairo_move_to(cr, x, r.bottom());
    cairo_line_to(cr, x + 30, r.y);
  }
  cairo_stroke(cr);
}

void paintCaption(Canvas& c, const char* label) {
  TextStyle st = labelStyle(c.height() * 0.95);
  st.fill = pal::gold;
  st.spacing = 0.1;
  st.shadow = 0;
  st.outline = c.height() * 0.07;
  text(c, label, c.bounds(), st);
}

void paintTopBar(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  auto shape = [&](cairo_t* t) {
    cairo_new_path(t);
    cairo_move_to(t, 0, 8);
    cairo_line_to(t, b.w - 40, 8);
    cairo_line_to(t, b.w - 4, b.h / 2);
    cairo_line_to(t, b.w - 40, b.h - 6);
    cairo_line_to(t, 0, b.h - 6);
    cairo_close_path(t);
  };
  softShadow(c, shape, 0, 2, 4, hex(0x000814, 0.6));
  shape(cr);
  setVertical(cr, b, hex(0x23497E, 0.95), hex(0x0B1D3A, 0.95));
  cairo_fill(cr);
  gloss(c, shape, b, 0.15);
  shape(cr);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Flag slots behind the two flags the screen draws.
  for (double x : {14.0, 213.0}) {
    roundedRect(cr, {x - 2, 16, 92, 71}, 4);
    setColour(cr, hex(0x020A18, 0.6));
    cairo_fill(cr);
  }
}

void paintTeamBand(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  polygon(cr, {0, 6, b.w - 30, 6, b.w, b.h - 6, 0, b.h - 6});
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, b.w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.11, 0.44, 0.82, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.06, 0.29, 0.58, 0.75);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  polygon(cr, {0, b.h - 8, b.w - 2, b.h - 8, b.w, b.h - 5, 0, b.h - 5});
  setColour(cr, pal::gold);
  cairo_fill(cr);
}

void paintHeaderBg(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  cairo_rectangle(cr, 0, 0, b.w, b.h);
  setVertical(cr, b, hex(0x3D8FE0, 0.95), hex(0x1C5FB0, 0.95));
  cairo_fill(cr);
  for (double y : {0.0, b.h - 2}) {
    cairo_rectangle(cr, 0, y, b.w, 2);
    setColour(cr, pal::gold);
    cairo_fill(cr);
  }
}

void paintBannerBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  auto shape = [&](cairo_t* t) { roundedRect(t, {0, 0, b.w, b.h + 14}, 12); };
  {
    Saved s(cr);
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    cairo_clip(cr);
    shape(cr);
    setVertical(cr, b, hex(0x163A6C, 0.95), hex(0x0A1A33, 0.97));
    cairo_fill(cr);
    // The lower line (fours and sixes) sits on a darker band.
    cairo_rectangle(cr, 0, 36, b.w, b.h - 36);
    setColour(cr, hex(0x061226, 0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, b.w, 3);
    setColour(cr, pal::gold);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 36, b.w, 1);
    setColour(cr, hex(0x9FC0E8, 0.35));
    cairo_fill(cr);
    // A red accent along the left edge: the batsman is out.
    cairo_rectangle(cr, 0, 3, 6, b.h);
    setVertical(cr, b, pal::redTop, pal::redBottom);
    cairo_fill(cr);
  }
}

void paintTab(Canvas& c, bool active, const char* label) {
  const Tone tone = active ? Tone::Gold : Tone::Navy;
  button(c, c.bounds(), tone, false, [&](Rect face) {
    TextStyle st = toneLabel(tone, face.h * 0.5);
    st.spacing = 0.08;
    text(c, label, face.inset(10, 0), st);
  });
}

}  // namespace

void addScoreboardTextures(PainterTable& t) {
  t.set(ZT_TEX_SCOREBOARD_BG, paintCard);
  t.set(ZT_TEX_SCOREBOARD_BG_NEW, paintScorecard);
  t.set(ZT_TEX_SCOREBOARD_HEADER_BG, paintHeaderBg);
  t.set(ZT_TEX_SCOREBOARD_TEAM_BG, paintTeamBand);
  t.set(ZT_TEX_ENDINNINGS_TOP_BAR, paintTopBar);
  // Rows start at x 68 on screen; the dividers sit just before the runs and balls columns (and
  // the overs, maidens, runs and wickets columns of the bowler list).
  t.set(ZT_TEX_SCOREBOARD_BATTING_LINES, [](Canvas& c) {
    paintRow(c, {622, 734}, hex(0xFFFFFF, 0.12), hex(0xFFFFFF, 0.05));
  });
  t.set(ZT_TEX_SCOREBOARD_BOWLING_LINES, [](Canvas& c) {
    paintRow(c, {395, 510, 625, 740}, hex(0xFFFFFF, 0.12), hex(0xFFFFFF, 0.05));
  });
  t.set(ZT_TEX_ENDINNGS_PLAYER_STRIP, [](Canvas& c) { paintRow(c, {200}, hex(0xFFFFFF, 0.14), hex(0xFFFFFF, 0.05)); });
  t.set(ZT_TEX_SCOREBOARD_PLAYER_SELECTED, [](Canvas& c) { paintHighlight(c, pal::gold); });
  t.set(ZT_TEX_SCOREBOARD_PLAYER_NONSTRIKER_SELECTED, [](Canvas& c) { paintHighlight(c, pal::skyTop); });
  t.set(ZT_TEX_SCOREBOARD_PLAYER_NOT_AVAILABLE, paintUnavailable);
  t.set(ZT_TEX_SCOREBOARD_BATTING_TEXT_BATTINGSCREEN, [](Canvas& c) { paintCaption(c, "BATTING"); });
  t.set(ZT_TEX_SCOREBOARD_BOWLING_TEXT_BOWLERSCREEN, [](Canvas& c) { paintCaption(c, "BOWLING"); });
  t.set(ZT_TEX_SCOREBOARD_BATTING_TEXT, [](Canvas& c) { paintCaption(c, "BATTING"); });
  t.set(ZT_TEX_SCOREBOARD_BOWLING_TEXT, [](Canvas& c) { paintCaption(c, "BOWLING"); });
  t.set(ZT_TEX_SCOREBOARD_TEXT, [](Canvas& c) {
    TextStyle st = labelStyle(29);
    st.spacing = 0.14;
    text(c, "SCOREBOARD", c.bounds(), st);
  });
  // The tab pair serves the help screen (active marks the page shown) and the scorecard (active
  // is the pressed look), so active is the gold tab.
  t.pair(ZT_BTN_ACHIEVEMENT_BATTING_NORMAL, ZT_BTN_ACHIEVEMENT_BATTING_ACTIVE,
         [](Canvas& c, bool a) { paintTab(c, a, "BATTING"); });
  t.pair(ZT_BTN_ACHIEVEMENT_BOWLING_NORMAL, ZT_BTN_ACHIEVEMENT_BOWLING_ACTIVE,
         [](Canvas& c, bool a) { paintTab(c, a, "BOWLING"); });
  t.set(ZT_TEX_HUD_PLAYER_DETAIL_BOARD, paintBannerBoard);
}

}  // namespace assetgen
