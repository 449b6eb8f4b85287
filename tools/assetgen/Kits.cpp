// Team kits, props and the umpire's clothes, laid out as KitLayout.h says.
#include "KitLayout.h"
#include "Textures.h"
#include "Widgets.h"
#include "frontend/Teams.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Paints the kit, props and umpire textures patch by patch, taking each rectangle from the layout
// tables by its index, so reordering those tables would put the artwork in the wrong places. Each
// of the three public painters first switches its canvas to pixel units, then lays a base over a
// patch and adds details on top, so later fills cover earlier ones. The team painters take their
// colours from one shared table, while the umpire has fixed colours but reuses the sleeve and shoe
// panels.
struct KitColours {
  // Props use only the shirt and trim colours; the trousers colour appears on the kit texture
  // alone.
  Rgba shirt, trousers, trim;
  const char* shortName;
};

// Team order; the colours of the art direction.
constexpr KitColours kKits[8] = {
    {hex(0x1C4E9D), hex(0x163E7D), hex(0xFF9933), "IND"}, {hex(0x00A651), hex(0x006B35), hex(0xFFFFFF), "PAK"},
    {hex(0x007A4D), hex(0x00603C), hex(0xFFB612), "SA"},  {hex(0x0A2D6E), hex(0x0A2D6E), hex(0xFFBE29), "SL"},
    {hex(0x111111), hex(0x111111), hex(0x00A3AD), "NZ"},  {hex(0x1E3F8A), hex(0x1E3F8A), hex(0xCF142B), "ENG"},
    {hex(0xFFD700), hex(0x00843D), hex(0x00843D), "AUS"}, {hex(0x006A4E), hex(0x006A4E), hex(0xF42A41), "BAN"},
};

constexpr Rgba kPadWhite = hex(0xF4F4F0);

Rect patch(const KitPatch& p) { return {double(p.x), double(p.y), double(p.w), double(p.h)}; }

// Pixel units: the kit canvases are 256 units at 2 pixels each, and the layout is in pixels.
void usePixels(Canvas& c) { cairo_scale(c.cr(), 1.0 / c.scale(), 1.0 / c.scale()); }

// Lays a vertical gradient, then scatters faint specks from the seed. A speck starting near the
// right or bottom edge can run up to 2 pixels over it; the painters go through the patches so that
// the neighbour there is painted later and covers it.
void cloth(cairo_t* cr, Rect r, Rgba base, std::uint64_t seed) {
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  setVertical(cr, r, shade(base, 0.06), shade(base, -0.1));
  cairo_fill(cr);
  // A fine weave so the cloth does not look like plastic under the floodlights.
  Rng rng(seed);
  // One speck for every 90 square pixels: a 256 by 256 patch gets 65536 / 90, cut down to 728.
  for (int i = 0; i < int(r.w * r.h / 90); ++i) {
    const double x = rng.range(r.x, r.right()), y = rng.range(r.y, r.bottom());
    cairo_rectangle(cr, x, y, 2, 2);
    setColour(cr, rng.uniform() < 0.5 ? Rgba{1, 1, 1, 0.035} : Rgba{0, 0, 0, 0.05});
    cairo_fill(cr);
  }
}

// Filling also clears the current path, so the next shape starts empty.
void fill(cairo_t* cr, Rect r, Rgba c) {
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  setColour(cr, c);
  cairo_fill(cr);
}

void shirtPanel(Canvas& c, Rect r, const KitColours& k, bool back, std::uint64_t seed) {
  cairo_t* cr = c.cr();
  cloth(cr, r, k.shirt, seed);
  // Side panels and shoulder flash in the trim colour.
  fill(cr, {r.x, r.y, 18, r.h}, alpha(k.trim, 0.9));
  fill(cr, {r.right() - 18, r.y, 18, r.h}, alpha(k.trim, 0.9));
  polygon(cr, {r.x + 18, r.y + 40, r.x + 60, r.y, r.x + 80, r.y, r.x + 18, r.y + 62});
  polygon(cr, {r.right() - 18, r.y + 40, r.right() - 60, r.y, r.right() - 80, r.y, r.right() - 18, r.y + 62});
  setColour(cr, alpha(k.trim, 0.75));
  cairo_fill(cr);
  // Collar.
  cairo_new_path(cr);
  cairo_arc(cr, r.cx(), r.y, 46, 0, M_PI);
  cairo_close_path(cr);
  setColour(cr, k.trim);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, r.cx(), r.y, 36, 0, M_PI);
  cairo_close_path(cr);
  setColour(cr, shade(k.shirt, -0.35));
  cairo_fill(cr);
  // Hem.
  fill(cr, {r.x, r.bottom() - 10, r.w, 10}, shade(k.trim, -0.1));
  // The back is left plain: each player's name and number is laid over it from his cell.
  TextStyle st = labelStyle(30, Face::Condensed);
  st.fill = k.trim;
  st.outlineColour = shade(k.shirt, -0.5);
  st.outline = 1.5;
  st.shadow = 0;
  if (!back) {
    // The badge on the chest, and the side's name across the front.
    circle(cr, r.x + 70, r.y + 78, 16);
    setColour(cr, k.trim);
    cairo_fill(cr);
    star(cr, r.x + 70, r.y + 78, 10, 4.5, 5);
    setColour(cr, k.shirt);
    cairo_fill(cr);
    text(c, k.shortName, {r.x + 40, r.y + 120, r.w - 80, 50}, st);
  }
}

void sleevePanel(cairo_t* cr, Rect r, Rgba shirt, Rgba trim, std::uint64_t seed) {
  cloth(cr, r, shirt, seed);
  fill(cr, {r.x, r.bottom() - 22, r.w, 22}, trim);
  // This line ends 2 pixels above the cuff, leaving a thin strip of cloth between them.
  fill(cr, {r.x, r.bottom() - 28, r.w, 4}, shade(shirt, -0.3));
}

void trousersPanel(cairo_t* cr, Rect r, Rgba colour, Rgba trim, std::uint64_t seed) {
  cloth(cr, r, colour, seed);
  fill(cr, {r.x + 6, r.y, 10, r.h}, trim);
  fill(cr, {r.right() - 16, r.y, 10, r.h}, trim);
  fill(cr, {r.x, r.y, r.w, 16}, shade(colour, -0.35));  // waistband
}

void shoesPanel(cairo_t* cr, Rect r, Rgba upper, Rgba sole) {
  fill(cr, r, upper);
  fill(cr, {r.x, r.bottom() - 26, r.w, 26}, sole);
  // The laces span 20 to 72 pixels from the top, clear of the sole, which starts at 102 on a 128
  // pixel patch.
  for (int i = 0; i < 4; ++i) fill(cr, {r.x + 30, r.y + 20 + i * 16, r.w - 60, 4}, hex(0xB8BCC4));
}

// What a shirt's back says: the surname in capitals (the initials and the captain's mark left
// off), or the one name a player goes by.
std::string backName(std::string_view full) {
  std::string name(full);
  if (const size_t c = name.find(" (c)"); c != std::string::npos) name.erase(c);
  if (const size_t dot = name.rfind(". "); dot != std::string::npos) name.erase(0, dot + 2);
  for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return name;
}

// The side's squad numbers, one a player, all different, the same every build.
std::array<int, 11> squadNumbers(int team) {
  std::array<int, 11> numbers{};
  Rng rng(900 + std::uint64_t(team));
  for (size_t i = 0; i < numbers.size(); ++i) {
    int n = 0;
    do n = 1 + int(rng.next() % 99);
    while (std::find(numbers.begin(), numbers.begin() + long(i), n) != numbers.begin() + long(i));
    numbers[i] = n;
  }
  return numbers;
}

}  // namespace

void paintShirtNames(Canvas& c, int team) {
  usePixels(c);
  cairo_t* cr = c.cr();
  const KitColours& k = kKits[team];
  const std::array<int, 11> numbers = squadNumbers(team);
  const TeamData& side = ::kTeams[size_t(team)];
  std::vector<std::string_view> names;
  for (size_t at = 0; at <= side.roster.size();) {
    const size_t end = std::min(side.roster.find('#', at), side.roster.size());
    names.push_back(side.roster.substr(at, end - at));
    at = end + 1;
  }
  for (int cell = 0; cell < kNameColumns * kNameRows; ++cell) {
    const Rect r{double(cell % kNameColumns * kNameCellPixels), double(cell / kNameColumns * kNameCellPixels),
                 double(kNameCellPixels), double(kNameCellPixels)};
    // The shirt's own colour as the middle of the back shades it, so the cell's edge never shows.
    fill(cr, r, shade(k.shirt, -0.015));
    if (size_t(cell) >= names.size() || size_t(cell) >= numbers.size()) continue;
    TextStyle st = labelStyle(28, Face::Condensed);
    st.fill = k.trim;
    st.outlineColour = shade(k.shirt, -0.5);
    st.outline = 1.5;
    st.shadow = 0;
    text(c, backName(names[size_t(cell)]), {r.x + 4, r.y + 4, r.w - 8, 32}, st);
    st.face = Face::Bold;
    st.size = 80;
    st.outline = 3;
    text(c, std::to_string(numbers[size_t(cell)]), {r.x + 12, r.y + 40, r.w - 24, 80}, st);
  }
}

// The team number indexes the colour table directly, so it must be 0 to 7.
void paintKit(Canvas& c, int team) {
  // The scale stays on the context afterwards, so each painter needs a canvas that has not been
  // through this step already.
  usePixels(c);
  cairo_t* cr = c.cr();
  const KitColours& k = kKits[team];
  // Each part has its own hundred for seeds, plus the team number, so no two cloth patches share a
  // weave: team 3 has 103 for the front and 203 for the back.
  shirtPanel(c, patch(kKitPatches[0]), k, false, 100 + team);
  shirtPanel(c, patch(kKitPatches[1]), k, true, 200 + team);
  sleevePanel(cr, patch(kKitPatches[2]), k.shirt, k.trim, 300 + team);
  trousersPanel(cr, patch(kKitPatches[3]), k.trousers, k.trim, 400 + team);
  fill(cr, patch(kKitPatches[4]), k.trim);
  shoesPanel(cr, patch(kKitPatches[5]), pal::white, k.trim);
}

void paintProps(Canvas& c, int team) {
  usePixels(c);
  cairo_t* cr = c.cr();
  const KitColours& k = kKits[team];
  // The helmet shell carries the trim colour, with a band of the shirt colour and the badge.
  const Rect shell = patch(kPropPatches[0]);
  cloth(cr, shell, k.trim, 500 + team);
  setRadial(cr, shell.cx() - 40, shell.y + 60, 200, Rgba{1, 1, 1, 0.35}, Rgba{1, 1, 1, 0});
  // The highlight is painted through the shell's own rectangle, which keeps it off the
  // neighbouring patches.
  cairo_rectangle(cr, shell.x, shell.y, shell.w, shell.h);
  cairo_fill(cr);
  fill(cr, {shell.x, shell.bottom() - 50, shell.w, 22}, k.shirt);
  circle(cr, shell.cx(), shell.cy() - 10, 26);
  setColour(cr, k.shirt);
  cairo_fill(cr);
  star(cr, shell.cx(), shell.cy() - 10, 16, 7, 5);
  setColour(cr, pal::white);
  cairo_fill(cr);
  // Grille: steel bars.
  const Rect grille = patch(kPropPatches[1]);
  fill(cr, grille, hex(0x2A2E35));
  for (int i = 0; i < 6; ++i) fill(cr, {grille.x, grille.y + 10 + i * 20.0, grille.w, 7}, hex(0xC9CED6));
  // The uprights come second, so they cross in front of the horizontal bars.
  for (int i = 0; i < 5; ++i) fill(cr, {grille.x + 20 + i * 52.0, grille.y, 7, grille.h}, hex(0xAEB4BD));
  // Gloves.
  const Rect gloves = patch(kPropPatches[2]);
  fill(cr, gloves, kPadWhite);
  // The four fingers end 88 pixels down, just short of the trim band that starts at 94.
  for (int i = 0; i < 4; ++i) fill(cr, {gloves.x + 16 + i * 30.0, gloves.y + 10, 20, gloves.h - 50}, hex(0xE2E2DC));
  fill(cr, {gloves.x, gloves.bottom() - 34, gloves.w, 34}, k.trim);
  // Pads: white with vertical ribs and trim straps.
  const Rect pads = patch(kPropPatches[3]);
  fill(cr, pads, kPadWhite);
  for (int i = 0; i < 5; ++i) {
    // Ribs are 36 wide at a step of 48, leaving 12 pixel gaps and an equal 14 pixel margin at both
    // sides.
    const Rect rib{pads.x + 14 + i * 48.0, pads.y, 36, pads.h};
    cairo_rectangle(cr, rib.x, rib.y, rib.w, rib.h);
    // The gradient follows this rib's own x range, so it has to be built anew for each one.
    cairo_pattern_t* p = cairo_pattern_create_linear(rib.x, 0, rib.right(), 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.86, 0.83);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.86, 0.83);
    cairo_set_source(cr, p);
    // The context holds its own reference once the source is set, so ours can be dropped before
    // the fill.
    cairo_pattern_destroy(p);
    cairo_fill(cr);
  }
  for (double y : {60.0, 150.0}) fill(cr, {pads.x, pads.y + y, pads.w, 18}, k.trim);
  // Cap: team colour with a trim peak.
  const Rect cap = patch(kPropPatches[4]);
  cloth(cr, cap, k.shirt, 600 + team);
  fill(cr, {cap.x, cap.bottom() - 30, cap.w, 30}, k.trim);
  // Bat: willow blade, red grip at the right, a sticker in the trim colour.
  const Rect bat = patch(kPropPatches[5]);
  cairo_rectangle(cr, bat.x, bat.y, bat.w, bat.h);
  setVertical(cr, bat, hex(0xF4DDB0), hex(0xC8A46A));
  cairo_fill(cr);
  fill(cr, {bat.right() - 60, bat.y, 60, bat.h}, hex(0x2B2B2B));
  // Bands start 56 pixels from the right edge and the last ends 3 short of it, all within the 60
  // pixel grip.
  for (int i = 0; i < 5; ++i) fill(cr, {bat.right() - 56 + i * 12.0, bat.y, 5, bat.h}, hex(0xD23434));
  fill(cr, {bat.x + 40, bat.y + 20, 60, bat.h - 40}, k.trim);
}

void paintUmpire(Canvas& c) {
  usePixels(c);
  cairo_t* cr = c.cr();
  const Rgba coat = hex(0xF7F7F2), trousers = hex(0x2B2F36);
  // Both coat halves get the same cloth under different seeds; only the front, index 0, gets
  // details.
  for (int i = 0; i < 2; ++i) {
    const Rect r = patch(kKitPatches[i]);
    cloth(cr, r, coat, 700 + i);
    if (i == 0) {
      // Coat front: buttons down the middle and two pockets.
      for (int b = 0; b < 4; ++b) {
        circle(cr, r.cx(), r.y + 70 + b * 44, 6);
        setColour(cr, hex(0x2B2F36));
        cairo_fill(cr);
      }
      for (int side : {-1, 1}) {
        // Pocket centres lie 70 either side of the middle, giving 28 to 88 and 168 to 228 across
        // the patch.
        cairo_rectangle(cr, r.cx() + side * 70 - 30, r.y + 170, 60, 8);
        setColour(cr, hex(0xC9CBC4));
        cairo_fill(cr);
      }
      // Collar and a dark tie.
      polygon(cr, {r.cx() - 40, r.y, r.cx(), r.y + 50, r.cx() + 40, r.y});
      setColour(cr, hex(0xDCDDD6));
      cairo_fill(cr);
      // The tie goes over the collar and ends at 60, just above the first button, whose top is at
      // 64.
      polygon(cr, {r.cx() - 8, r.y + 10, r.cx() + 8, r.y + 10, r.cx() + 5, r.y + 60, r.cx() - 5, r.y + 60});
      setColour(cr, hex(0x1E2A44));
      cairo_fill(cr);
    }
  }
  sleevePanel(cr, patch(kKitPatches[2]), coat, hex(0xDCDDD6), 710);
  const Rect legs = patch(kKitPatches[3]);
  // Plain cloth, without the stripes and waistband that the team trousers get.
  cloth(cr, legs, trousers, 720);
  fill(cr, patch(kKitPatches[4]), hex(0xF2EEDC));  // the wide-brimmed hat
  shoesPanel(cr, patch(kKitPatches[5]), hex(0x1A1A1A), hex(0x0A0A0A));
}

}  // namespace assetgen
