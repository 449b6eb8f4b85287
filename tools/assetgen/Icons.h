// Icons drawn as shapes, not letters, where a phone game uses an icon.
//
// Single-colour icons are paths built inside a box; drawIcon paints them with the ink, a navy
// outline and a soft shadow. Coloured icons (coin, trophy, ball, power-ups) paint themselves.
#pragma once

#include "Paint.h"

namespace assetgen {

using IconPath = void (*)(cairo_t*, Rect);

namespace icon {
void pause(cairo_t* cr, Rect b);
void play(cairo_t* cr, Rect b);
void arrowLeft(cairo_t* cr, Rect b);
void arrowRight(cairo_t* cr, Rect b);
void skip(cairo_t* cr, Rect b);
void chevronLeft(cairo_t* cr, Rect b);
void chevronRight(cairo_t* cr, Rect b);
void speakerWaves(cairo_t* cr, Rect b);
void speakerMuted(cairo_t* cr, Rect b);  // the speaker alone; the cross is drawn in red on top
void cross(cairo_t* cr, Rect b);
void check(cairo_t* cr, Rect b);
void gear(cairo_t* cr, Rect b);
void bubble(cairo_t* cr, Rect b);
void microphone(cairo_t* cr, Rect b);  // the commentator's
void fourSquares(cairo_t* cr, Rect b);
void bag(cairo_t* cr, Rect b);
void hand(cairo_t* cr, Rect b);
void runner(cairo_t* cr, Rect b);
void home(cairo_t* cr, Rect b);
void scoreList(cairo_t* cr, Rect b);
void padlock(cairo_t* cr, Rect b);
void question(cairo_t* cr, Rect b);
void info(cairo_t* cr, Rect b);
void arrowUp(cairo_t* cr, Rect b);
}  // namespace icon

// A capsule between two points: a thick stroke with round ends, as a path.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width);

void drawIcon(Canvas& c, IconPath path, Rect box, Rgba ink = pal::white, Rgba outline = pal::outline);

void coinIcon(Canvas& c, Rect box, bool playBadge = false);
void coinStack(Canvas& c, Rect box, int coins);
void trophyIcon(Canvas& c, Rect box);
void cricketBall(Canvas& c, double cx, double cy, double r, double seamTurnDeg = -25);
// A cricket bat lying along the angle (degrees, 0 = handle up), centred in the box.
void cricketBat(Canvas& c, Rect box, double angleDeg);
void stumps(Canvas& c, Rect box, bool bailsFlying = false);

enum class Power { SpringBat, FangedBat, MadUmpire, FlamingBall, SpeedStreak, Magnifier, Walkover };
void powerIcon(Canvas& c, Rect box, Power p);

// A finger tip with its touch ripple, for the help and tutorial pictures.
void fingerTap(Canvas& c, double x, double y, double size);

}  // namespace assetgen
