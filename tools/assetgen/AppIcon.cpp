// The game's icon for the desktop's menus and the window: a navy stadium tile at dusk with
// a gold rim, the stumps under the floodlight's glow and a red ball in front, in the sizes
// the hicolor icon theme looks for. Every size is painted afresh, so the small ones stay
// crisp; below 48 pixels the stumps give way to a bigger ball.
#include "Icons.h"
#include "Textures.h"

#include <algorithm>
#include <string>

namespace assetgen {

namespace {

void paintAppIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rect b = c.bounds();
  const double s = b.w;
  const bool small = c.pixelWidth() < 48;
  const Rect tile = b.inset(s * 0.04);
  const double radius = s * 0.2;

  softShadow(c, [&](cairo_t* m) { roundedRect(m, tile, radius); }, 0, s * 0.012, s * 0.02, hex(0x020915, 0.45));
  roundedRect(cr, tile, radius);
  setVertical(cr, tile, pal::navyDeep, pal::navyMid);
  cairo_fill(cr);
  {
    Saved keep(cr);
    roundedRect(cr, tile, radius);
    cairo_clip(cr);
    // The floodlight's glow at the top, the outfield at the bottom.
    circle(cr, tile.cx(), tile.y + tile.h * 0.12, tile.w * 0.62);
    setRadial(cr, tile.cx(), tile.y + tile.h * 0.12, tile.w * 0.62, hex(0xFFF2C0, 0.38), hex(0xFFF2C0, 0));
    cairo_fill(cr);
    const Rect grass{tile.x, tile.y + tile.h * 0.7, tile.w, tile.h * 0.3};
    cairo_rectangle(cr, grass.x, grass.y, grass.w, grass.h);
    setVertical(cr, grass, pal::grassLight, pal::grassDark);
    cairo_fill(cr);
    if (!small) {
      // The three stumps and their bails, on the crease.
      const double stumpW = s * 0.045, top = tile.y + tile.h * 0.24, foot = tile.y + tile.h * 0.78;
      for (int i = -1; i <= 1; ++i) {
        const double x = tile.x + tile.w * 0.36 + i * s * 0.085;
        roundedRect(cr, {x - stumpW / 2, top, stumpW, foot - top}, stumpW / 2);
        setVertical(cr, {x - stumpW / 2, top, stumpW, foot - top}, hex(0xFFF4DC), hex(0xD9C39A));
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, s * 0.008);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 2; ++i) {
        const double x = tile.x + tile.w * 0.36 + (i - 1) * s * 0.085;
        roundedRect(cr, {x, top - s * 0.03, s * 0.085, s * 0.024}, s * 0.012);
        setColour(cr, hex(0xFFF4DC));
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, s * 0.006);
        cairo_stroke(cr);
      }
    }
  }
  // The gold rim, inside the tile's edge.
  roundedRect(cr, tile.inset(s * 0.022), radius - s * 0.022);
  setColour(cr, pal::gold);
  cairo_set_line_width(cr, std::max(s * 0.035, 1.0 / c.scale()));
  cairo_stroke(cr);

  if (small)
    cricketBall(c, tile.cx(), tile.cy(), tile.w * 0.3, -30);
  else
    cricketBall(c, tile.x + tile.w * 0.64, tile.y + tile.h * 0.6, tile.w * 0.23, -30);
}

}  // namespace

std::vector<TextureJob> appIconJobs() {
  std::vector<TextureJob> jobs;
  for (int px : kAppIconSizes)
    jobs.push_back({"Icon/crease-" + std::to_string(px) + ".png", double(px), double(px), 1.0, paintAppIcon});
  return jobs;
}

}  // namespace assetgen
