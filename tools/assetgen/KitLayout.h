// Where each part of a character's clothing lies on the kit, props and umpire textures, so the
// character models map their rigid parts onto the right patches. All three textures are
// kKitPixels square; rectangles are in pixels from the top left. A part maps all its faces onto
// its patch; patches are drawn so that any face of a box mapped onto them looks right (the
// cuff, hem and stripe run along the patch's bottom or sides).
#pragma once

#include <array>
#include <string_view>

namespace assetgen {

struct KitPatch {
  std::string_view name;
  int x, y, w, h;
  // The same rectangle as texture coordinates (v = 0 at the top row).
  constexpr float u0() const { return x / 512.0f; }
  constexpr float v0() const { return y / 512.0f; }
  constexpr float u1() const { return (x + w) / 512.0f; }
  constexpr float v1() const { return (y + h) / 512.0f; }
};

// Team/<TEAM>.png, and the umpire's coat (his hat is the trim patch).
inline constexpr std::array kKitPatches = {
    KitPatch{"shirtFront", 0, 0, 256, 256},   // collar at the top, badge upper left, hem at the foot
    KitPatch{"shirtBack", 256, 0, 256, 256},  // collar at the top, the side's short name across
    KitPatch{"sleeve", 0, 256, 256, 128},     // cuff band along the bottom edge
    KitPatch{"trousers", 256, 256, 256, 256}, // side stripes at both edges
    KitPatch{"trim", 0, 384, 128, 128},       // plain trim colour (caps, collars, the umpire's hat)
    KitPatch{"shoes", 128, 384, 128, 128},    // white with the trim colour along the sole
};

// Props/<TEAM>.png: helmets, pads, gloves, caps and the bat.
inline constexpr std::array kPropPatches = {
    KitPatch{"helmetShell", 0, 0, 256, 256},  // team colour with a trim band and badge
    KitPatch{"helmetGrille", 256, 0, 256, 128},
    KitPatch{"gloves", 256, 128, 256, 128},   // white with trim
    KitPatch{"pads", 0, 256, 256, 256},       // white, vertical ribs, trim straps
    KitPatch{"cap", 256, 256, 256, 128},      // fielders' caps: team colour, trim peak along the bottom
    KitPatch{"bat", 256, 384, 256, 128},      // blade across, handle at the right
};

// Names/<TEAM>.png: each player's name and number for the back of his shirt, one cell a player
// in squad order, left to right from the top row. Every shirt carries the top-left cell; the
// game moves it to the player's cell with the material's texture offset.
inline constexpr int kNameColumns = 4, kNameRows = 3;
inline constexpr int kNameCellPixels = 128;  // square cells
inline constexpr int kNamePixelsWide = kNameColumns * kNameCellPixels, kNamePixelsHigh = kNameRows * kNameCellPixels;

}  // namespace assetgen
