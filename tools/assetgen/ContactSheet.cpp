/*
 * Lays the jobs out in rows, draws backgrounds and labels on one thread, then paints the pictures
 * on several threads and writes the sheet. Slots and jobs share an index, so a worker needs just a
 * number to find both. Each picture is painted on a canvas of its own without a lock; once the
 * workers run, the shared cairo context is used under sheetMutex.
 */
#include "ContactSheet.h"

#include "Files.h"
#include "Widgets.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace assetgen {

namespace {

constexpr double kSheetWidth = 2400;
constexpr double kGap = 14;
constexpr double kLabel = 18;

struct Slot {
  double x, y, w, h;
};

}  // namespace

bool writeContactSheet(const std::vector<TextureJob>& jobs, const std::string& path, int threads,
                       std::string* why) {
  // Shelf packing in catalogue order keeps related pictures side by side.
  std::vector<Slot> slots;
  double x = kGap, y = kGap, rowH = 0;
  for (const TextureJob& j : jobs) {
    const double w = j.width, h = j.height;
    // The second test stops a picture too wide for the sheet from leaving an empty row behind. At
    // x = 2000 a width of 400 needs 2414, so it wraps.
    if (x + w + kGap > kSheetWidth && x > kGap) {
      x = kGap;
      y += rowH + kLabel + kGap;
      rowH = 0;
    }
    slots.push_back({x, y, w, h});
    x += std::max(w, 120.0) + kGap;
    rowH = std::max(rowH, h);
  }
  const double height = y + rowH + kLabel + kGap;

  Canvas sheet(kSheetWidth, height, 1);
  cairo_t* cr = sheet.cr();
  // A dark checker shows transparency without hiding white lettering.
  cairo_pattern_t* checker;
  {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* t = cairo_create(tile);
    setColour(t, hex(0x2A3442));
    cairo_paint(t);
    setColour(t, hex(0x343F4F));
    cairo_rectangle(t, 0, 0, 8, 8);
    cairo_rectangle(t, 8, 8, 8, 8);
    cairo_fill(t);
    cairo_destroy(t);
    checker = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(checker, CAIRO_EXTEND_REPEAT);
    // The pattern holds its own reference to the tile.
    cairo_surface_destroy(tile);
  }
  setColour(cr, hex(0x161B22));
  cairo_paint(cr);
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Slot& s = slots[i];
    cairo_rectangle(cr, s.x, s.y, s.w, s.h);
    cairo_set_source(cr, checker);
    cairo_fill(cr);
    TextStyle st;
    st.face = Face::Condensed;
    st.size = 12;
    st.fill = hex(0xD6DEE8);
    std::string name = jobs[i].path;
    if (name.rfind("TEXTURES/", 0) == 0) name = name.substr(9);
    if (name.size() > 4) name = name.substr(0, name.size() - 4);
    text(sheet, name, {s.x, s.y + s.h + 2, std::max(s.w, 120.0), kLabel - 3}, st, Align::Left);
  }
  cairo_pattern_destroy(checker);

  std::mutex sheetMutex;
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // Taking the next index atomically gives each job to one worker.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const TextureJob& j = jobs[i];
      const Slot& s = slots[i];
      if (!j.paint) {
        std::lock_guard<std::mutex> lock(sheetMutex);
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        setColour(cr, hex(0xC62828, 0.8));
        cairo_fill(cr);
        continue;
      }
      Canvas c(j.width, j.height, j.scale);
      j.paint(c);
      // Pending drawing must reach the surface before it is read as a source.
      cairo_surface_flush(c.surface());
      std::lock_guard<std::mutex> lock(sheetMutex);
      Saved keep(cr);
      cairo_translate(cr, s.x, s.y);
      cairo_scale(cr, 1.0 / j.scale, 1.0 / j.scale);
      cairo_set_source_surface(cr, c.surface(), 0, 0);
      // The filter belongs to the source pattern, so it has to be set after the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too; with threads at 1 or less it does the whole
  // job alone.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  return writeFileAtomically(path, [&](const std::string& temp) { return sheet.writePng(temp); }, why);
}

}  // namespace assetgen
