/*
 * Draws shapes, gradients, soft shadows and fitted text through cairo onto an image whose matrix
 * turns virtual units into pixels. The shape functions leave a path and the set functions leave a
 * source, which the caller then fills or strokes. Text is measured and shrunk to its box first,
 * then one set of glyph positions serves the shadow, the outline and the fill in that order. Font
 * faces belong to the thread that opened them, while the file paths are shared, so the font folder
 * has to be chosen before any thread first measures or draws text.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace assetgen {

// Linear in all four channels, alpha included: t = 0 gives a and t = 1 gives b. Nothing clamps t,
// so values outside 0..1 overshoot.
Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The black or white target takes c's own alpha, so only the colour moves. With f = -0.25 a
// channel of 0.8 becomes 0.6; with f = 0.25 it becomes 0.85.
Rgba shade(Rgba c, double f) {
  return f < 0 ? mix(c, Rgba{0, 0, 0, c.a}, -f) : mix(c, Rgba{1, 1, 1, c.a}, f);
}

// Replaces the alpha rather than multiplying it.
Rgba alpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(double width, double height, double scale) : width_(width), height_(height), scale_(scale) {
  // The pixel size is rounded to the nearest whole number: 33 units at scale 1.5 give 49.5, so 50
  // pixels.
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
                                        static_cast<int>(std::lround(height * scale)));
  cr_ = cairo_create(surface_);
  // From here on every coordinate given to this context is in virtual units; softShadow copies
  // this matrix to its mask.
  cairo_scale(cr_, scale, scale);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Read back from the surface, so the rounding done in the constructor is included.
int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

bool Canvas::writePng(const std::string& path) const {
  // Finishes any pending drawing before the pixels are read.
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void roundedRect(cairo_t* cr, Rect r, double radius) {
  // Keeps opposite corners from overlapping: a 100 x 30 box asked for radius 40 gets 15, which
  // makes its ends half circles.
  radius = std::max(0.0, std::min(radius, std::min(r.w, r.h) / 2));
  // Drops the current point, or cairo would draw a line from an earlier shape to the first arc.
  cairo_new_sub_path(cr);
  // With y pointing down, angles grow clockwise, so -90 to 0 degrees is the top right corner.
  // Cairo joins each arc to the next with a line, which makes the straight sides.
  cairo_arc(cr, r.right() - radius, r.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, r.right() - radius, r.bottom() - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x + radius, r.bottom() - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, Rect r) {
  // The matrix is restored on return but the path stays, as cairo does not save paths. A later
  // stroke therefore has an even width instead of one stretched with the ellipse. Width and height
  // must not be zero, because cairo rejects such a scale and puts the context in error.
  Saved s(cr);
  cairo_translate(cr, r.cx(), r.cy());
  cairo_scale(cr, r.w / 2, r.h / 2);
  circle(cr, 0, 0, 1);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    // The -90 puts the first tip straight up when turnDeg is 0. Tips and notches alternate at half
    // steps: five points give ten corners, 36 degrees apart.
    const double a = (turnDeg - 90) * M_PI / 180 + i * M_PI / points;
    const double rr = (i % 2 == 0) ? outer : inner;
    const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  const double* p = xy.begin();
  // Reads x, y pairs; a lone last number is ignored, and an empty list adds no points.
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i == 0)
      cairo_move_to(cr, p[i], p[i + 1]);
    else
      cairo_line_to(cr, p[i], p[i + 1]);
  }
  cairo_close_path(cr);
}

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void setVertical(cairo_t* cr, Rect r, Rgba top, Rgba bottom) {
  // The gradient runs only along y, so both x values can be 0. Above and below the rectangle the
  // end colours carry on.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this one can go at once.
  cairo_pattern_destroy(p);
}

// midAt is the place of the middle colour as a fraction of the height, counted from the top.
void setVertical3(cairo_t* cr, Rect r, Rgba top, Rgba mid, Rgba bottom, double midAt) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, midAt, mid.r, mid.g, mid.b, mid.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer) {
  // The inner circle has radius 0, so the blend starts at the centre; beyond the radius the outer
  // colour carries on.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

namespace {

// Three box passes approximate a gaussian closely enough for shadows, in linear time.
void boxBlurA8(unsigned char* data, int stride, int x0, int y0, int x1, int y1, int radius) {
  if (radius < 1) return;
  const int w = x1 - x0, h = y1 - y0;
  // Holds a copy of the row or column being blurred. The result is written in place, while the
  // window still needs the old values behind it.
  std::vector<int> line(std::max(w, h));
  const int window = 2 * radius + 1;
  auto pass = [&](int count, int length, auto at) {
    for (int k = 0; k < count; ++k) {
      for (int i = 0; i < length; ++i) line[i] = at(k, i);
      int sum = 0;
      // Sum of the window centred on the first pixel. Places outside the rectangle count as zero,
      // so ink fades out at its edges.
      for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? line[i] : 0;
      for (int i = 0; i < length; ++i) {
        at(k, i) = static_cast<unsigned char>((sum + window / 2) / window);
        const int out = i - radius, in = i + radius + 1;
        // Slides the window by one pixel, adding the value that enters and dropping the one that
        // leaves, so the cost does not grow with the radius.
        sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
      }
    }
  };
  for (int iteration = 0; iteration < 3; ++iteration) {
    pass(h, w, [&](int row, int i) -> unsigned char& { return data[(y0 + row) * stride + x0 + i]; });
    pass(w, h, [&](int col, int i) -> unsigned char& { return data[(y0 + i) * stride + x0 + col]; });
  }
}

}  // namespace

void softShadow(Canvas& c, const std::function<void(cairo_t*)>& path, double dx, double dy, double blur,
                Rgba colour) {
  cairo_t* cr = c.cr();
  // The mask has one alpha byte per pixel and covers the whole canvas, so its pixels line up with
  // the canvas pixels.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, c.pixelWidth(), c.pixelHeight());
  cairo_t* m = cairo_create(mask);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // With the same matrix, the callback can draw in virtual units just as it would on the canvas.
  cairo_set_matrix(m, &matrix);
  path(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  // Cairo must finish drawing before the bytes are read and changed directly.
  cairo_surface_flush(mask);

  // Blur only around what was drawn: the path may have been stroked into the mask as well as
  // filled, so find the ink rather than trusting the path's extents.
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  // The bounds start inside out, so ix1 stays at -1 when no pixel has ink.
  int ix0 = c.pixelWidth(), iy0 = c.pixelHeight(), ix1 = -1, iy1 = -1;
  for (int y = 0; y < c.pixelHeight(); ++y) {
    const unsigned char* row = data + y * stride;
    int first = -1, last = -1;
    for (int x = 0; x < c.pixelWidth(); ++x)
      if (row[x]) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    ix0 = std::min(ix0, first);
    ix1 = std::max(ix1, last);
    iy0 = std::min(iy0, y);
    iy1 = y;
  }
  // An empty shape casts no shadow.
  if (ix1 < 0) {
    cairo_surface_destroy(mask);
    return;
  }
  double bx = blur, by = 0;
  // Turns the blur length into pixels; hypot keeps that length right under a rotated matrix too.
  // At scale 2 a blur of 6 is 12 pixels, giving radius 6 and margin 20.
  cairo_user_to_device_distance(cr, &bx, &by);
  const int radius = std::max(1, static_cast<int>(std::lround(std::hypot(bx, by) / 2)));
  // Three passes can each carry ink one radius further, and two pixels are spare.
  const int margin = 3 * radius + 2;
  // The upper bounds are exclusive while ix1 and iy1 are the last inked pixels, hence the extra 1.
  const int x0 = std::clamp(ix0 - margin, 0, c.pixelWidth()), x1 = std::clamp(ix1 + 1 + margin, 0, c.pixelWidth());
  const int y0 = std::clamp(iy0 - margin, 0, c.pixelHeight()), y1 = std::clamp(iy1 + 1 + margin, 0, c.pixelHeight());
  boxBlurA8(data, stride, x0, y0, x1, y1, radius);
  // Tells cairo that the pixels changed behind its back.
  cairo_surface_mark_dirty(mask);

  double ox = dx, oy = dy;
  cairo_user_to_device_distance(cr, &ox, &oy);
  Saved s(cr);
  // The mask and the offset are already in pixels, so the canvas scale must not apply a second
  // time.
  cairo_identity_matrix(cr);
  setColour(cr, colour);
  cairo_mask_surface(cr, mask, ox, oy);
  cairo_surface_destroy(mask);
}

// ---- Fonts -----------------------------------------------------------------------------------

namespace {

// Read without a lock when a thread opens its faces, so it must be settled before drawing threads
// start.
FontFiles g_files{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

// Each drawing thread opens its own faces: FreeType faces must not be shared between threads.
struct ThreadFonts {
  FT_Library library = nullptr;
  cairo_font_face_t* bold = nullptr;
  cairo_font_face_t* regular = nullptr;

  static cairo_font_face_t* open(FT_Library lib, const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo tells user data apart by the key's address, so the key must be static.
    static const cairo_user_data_key_t key{};
    // The FreeType face lives exactly as long as cairo keeps the font face.
    cairo_font_face_set_user_data(f, &key, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    return f;
  }
  ThreadFonts() {
    FT_Init_FreeType(&library);
    // The library stays to the end of the process (cairo may still cache faces made from it
    // after the thread ends); kept in a list for the whole run, it is held, not lost.
    static std::mutex keptMutex;
    static auto* kept = new std::vector<FT_Library>;
    // Several threads may be opening their fonts at once, and the list is shared.
    const std::lock_guard<std::mutex> lock(keptMutex);
    kept->push_back(library);
    bold = open(library, g_files.bold);
    regular = open(library, g_files.regular);
  }
  ~ThreadFonts() {
    // Gives up only this thread's reference; the face is freed once cairo drops its own too.
    if (bold) cairo_font_face_destroy(bold);
    if (regular) cairo_font_face_destroy(regular);
  }
};

ThreadFonts& threadFonts() {
  // Built on a thread's first use of text. A later change of font folder does not reach a thread
  // that already has its faces.
  thread_local ThreadFonts fonts;
  return fonts;
}

// Condensed lettering is DejaVu Sans Bold narrowed, so the generator needs only the core fonts.
constexpr double kCondensed = 0.84;
// Cap height of DejaVu Sans in em, used to centre capitals on a box.
constexpr double kCapHeight = 0.729;

void selectFont(cairo_t* cr, const TextStyle& st) {
  ThreadFonts& f = threadFonts();
  // Condensed has no file of its own and takes the bold face, narrowed by the matrix below: size
  // 20 is 16.8 wide and 20 high.
  cairo_set_font_face(cr, st.face == Face::Regular ? f.regular : f.bold);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, st.face == Face::Condensed ? st.size * kCondensed : st.size, st.size);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* o = cairo_font_options_create();
  // Without hinting, widths grow in step with the size, which the ratio in fitSize relies on.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// A line laid out from the origin on its baseline. The advance includes the spacing between
// letters but none after the last one.
struct GlyphRun {
  std::vector<cairo_glyph_t> glyphs;
  double advance = 0;
  cairo_text_extents_t ink{};
};

GlyphRun shape(cairo_t* cr, std::string_view s, const TextStyle& st) {
  GlyphRun run;
  selectFont(cr, st);
  cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  // A copy, because a string_view need not end in a zero byte.
  std::string text(s);
  if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, text.c_str(), static_cast<int>(text.size()), &glyphs, &count,
                                       nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return run;
  run.glyphs.assign(glyphs, glyphs + count);
  cairo_glyph_free(glyphs);
  const double extra = st.spacing * st.size;
  // Each glyph moves by all the gaps before it: at spacing 0.05 and size 40 the fourth glyph moves
  // by 6.
  for (int i = 0; i < count; ++i) run.glyphs[i].x += extra * i;
  if (count > 0) {
    cairo_text_extents_t last;
    cairo_scaled_font_glyph_extents(sf, &run.glyphs.back(), 1, &last);
    run.advance = run.glyphs.back().x + last.x_advance;
    cairo_scaled_font_glyph_extents(sf, run.glyphs.data(), count, &run.ink);
  }
  return run;
}

// The largest size not above the asked one at which the line fits the box, outline included.
double fitSize(cairo_t* cr, std::string_view s, Rect box, TextStyle st) {
  // Measures again after each shrink and gives up after six rounds.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const GlyphRun run = shape(cr, s, st);
    // The outline is stroked at twice its width along the letter edge, so it sticks out by one
    // width on each side.
    const double pad = 2 * st.outline;
    // The ink of the last letter can reach beyond its advance, so the larger counts.
    const double w = std::max(run.advance, run.ink.x_bearing + run.ink.width) + pad;
    const double h = std::max(run.ink.height, kCapHeight * st.size) + pad;
    const double f = std::min({1.0, box.w / std::max(w, 1e-6), box.h / std::max(h, 1e-6)});
    if (f >= 0.999) break;
    const double ratio = f * 0.995;
    st.size *= ratio;
    st.outline *= ratio;
  }
  return st.size;
}

}  // namespace

const FontFiles& fontFiles() { return g_files; }

bool useFontDirectory(const std::string& dir, std::string* why) {
  FontFiles files{dir + "/DejaVuSans-Bold.ttf", dir + "/DejaVuSans.ttf"};
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    *why = "FreeType could not start";
    return false;
  }
  bool ok = true;
  // Both files are opened as a trial with a library of its own, and the shared paths change only
  // if both succeed. On failure the earlier fonts stay in force and why, which must not be null,
  // holds the reason.
  for (const std::string& path : {files.bold, files.regular}) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
      *why = "cannot open the font " + path + " (package fonts-dejavu-core)";
      ok = false;
      break;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  if (ok) g_files = files;
  return ok;
}

double textWidth(Canvas& c, std::string_view s, const TextStyle& st) {
  // Measuring sets the font on the context, so the caller's font is put back afterwards.
  Saved keep(c.cr());
  return shape(c.cr(), s, st).advance;
}

double text(Canvas& c, std::string_view s, Rect box, TextStyle st, Align align) {
  cairo_t* cr = c.cr();
  Saved keep(cr);
  const double asked = st.size;
  st.size = fitSize(cr, s, box, st);
  // The outline shrinks with the letters: from size 40 to 30 an outline of 4 becomes 3. The
  // shadow's blur and offset stay as asked.
  st.outline *= st.size / asked;
  GlyphRun run = shape(cr, s, st);
  if (run.glyphs.empty()) return st.size;
  double x = box.x + st.outline;
  if (align == Align::Center) x = box.cx() - run.advance / 2;
  if (align == Align::Right) x = box.right() - st.outline - run.advance;
  // Centres the capitals, not the ink, so lines with and without descenders sit alike. For a box
  // centred at 50 and size 40, capitals are 29.16 high and the baseline is at 64.58.
  const double baseline = box.cy() + kCapHeight * st.size / 2;
  for (cairo_glyph_t& g : run.glyphs) {
    g.x += x;
    g.y += baseline;
  }
  auto glyphPath = [&](cairo_t* target) {
    // The shadow mask is a separate context with its own font state, so the font is set on each
    // target.
    selectFont(target, st);
    cairo_glyph_path(target, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
  };
  if (st.shadow > 0) {
    softShadow(c, [&](cairo_t* m) {
      glyphPath(m);
      if (st.outline > 0) {
        // The shadow follows the outlined letters, so stroke the path into the fill.
        cairo_set_line_width(m, 2 * st.outline);
        cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path, because softShadow fills it after this callback returns.
        cairo_stroke_preserve(m);
      }
    }, 0, st.shadowDy, st.shadow, st.shadowColour);
  }
  // Saving the state does not set the caller's path aside, so a leftover one would be drawn with
  // the letters.
  cairo_new_path(cr);
  glyphPath(cr);
  if (st.outline > 0) {
    setColour(cr, st.outlineColour);
    cairo_set_line_width(cr, 2 * st.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The outline goes down first and the fill then covers its inner half; the path is kept for
    // that fill.
    cairo_stroke_preserve(cr);
  }
  if (st.fillPattern)
    cairo_set_source(cr, const_cast<cairo_pattern_t*>(st.fillPattern));
  else
    setColour(cr, st.fill);
  cairo_fill(cr);
  return st.size;
}

double textLines(Canvas& c, std::initializer_list<std::string_view> lines, Rect box, TextStyle st, Align align,
                 double lineGap) {
  const double n = static_cast<double>(lines.size());
  const double slot = box.h / n;
  // With two lines in a box 100 high and a gap of 0.25, each slot is 50 and its text may take 40.
  const double slotText = slot / (1 + lineGap);
  double size = st.size;
  {
    Saved keep(c.cr());
    for (std::string_view line : lines) {
      TextStyle probe = st;
      probe.size = size;
      // Each line starts from the smallest size so far, so the result suits the line that needs
      // the most shrinking.
      size = std::min(size, fitSize(c.cr(), line, {box.x, 0, box.w, slotText}, probe));
    }
  }
  const double ratio = size / st.size;
  st.size = size;
  st.outline *= ratio;
  double y = box.y;
  for (std::string_view line : lines) {
    // The size was found for the smaller text height, so the full slot leaves room and the lines
    // keep a common size.
    text(c, line, {box.x, y, box.w, slot}, st, align);
    y += slot;
  }
  return size;
}

}  // namespace assetgen
