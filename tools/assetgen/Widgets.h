// The recurring pieces of the game's look: button faces with their pressed look, framed panels,
// title ribbons, plates and the standard lettering styles.
#pragma once

#include "Paint.h"

#include <functional>
#include <string_view>

namespace assetgen {

enum class Tone { Gold, Sky, Red, Green, Navy, Grey, Orange, Purple };

struct ToneColours {
  Rgba top, bottom, lip;
  Rgba ink;        // label colour on this tone
  Rgba inkOutline; // outline of the label
};
ToneColours toneColours(Tone t);

enum class Shape { Rounded, Circle };

// A button face filling `r`, with room for its soft shadow and its lip. `content` draws the
// label or icon into the face. The pressed look is the same button 12% darker, 2 units lower,
// with an inner shadow at the top, so the two looks have the same size and outline.
void button(Canvas& c, Rect r, Tone tone, bool pressed, const std::function<void(Rect face)>& content,
            Shape shape = Shape::Rounded);

// The white lettering with a navy outline and a soft drop shadow used on buttons and titles.
TextStyle labelStyle(double size, Face face = Face::Bold);
// Lettering for a tone: dark on gold, white elsewhere.
TextStyle toneLabel(Tone tone, double size, Face face = Face::Bold);

// A framed panel: navy at 92%, gold inner border, rounded corners, soft shadow.
struct PanelLook {
  Rgba fill = alpha(pal::panel, 0.92);
  Rgba fillBottom = alpha(shade(pal::panel, -0.25), 0.92);
  Rgba border = pal::gold;
  double borderWidth = 1.5;
  double radius = 9;
  double shadow = 6;
};
// `interior` paints bands inside the panel (clipped to it) before the border goes on top.
void panel(Canvas& c, Rect r, const PanelLook& look = {}, const std::function<void(Rect body)>& interior = {});

// A title ribbon centred in `r` carrying the title in spaced capitals.
void titleRibbon(Canvas& c, Rect r, std::string_view title, Tone tone = Tone::Sky);

// A plate: a translucent rounded strip used behind rows and labels.
void plate(Canvas& c, Rect r, Rgba top, Rgba bottom, double radius, Rgba edge = {0, 0, 0, 0},
           double edgeWidth = 0);

// Glossy highlight over the upper part of a shape that `path` draws.
void gloss(Canvas& c, const std::function<void(cairo_t*)>& path, Rect r, double strength = 0.35);

// A starburst of `rays` alternating wedges around a centre, for announcement boards.
void starburst(cairo_t* cr, double cx, double cy, double radius, int rays, Rgba a, Rgba b, double turnDeg = 0);

}  // namespace assetgen
