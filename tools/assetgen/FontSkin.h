// The font skin the GUI toolkit loads from "FontSkin/FontSkin": the game's font files, copied
// from the DejaVu package, and FontSkin.json, the label style and the default control styles.
//
// FontSkin.json is in the format the GUI toolkit's skin loader reads (sizes in virtual units,
// colours RGBA 0..1): the label font and size, then one style each for labels, buttons,
// toggles, boxes, windows and text fields (font, size, text colour, anchor, wrapping, padding,
// a drawn background with border and radius, and the pressed look as "active"). The label
// style's colour, size and anchor are rewritten by every label call; the rest holds.
#pragma once

#include <string>

namespace assetgen {

// Writes FontSkin/ under the assets folder. False, with the reason, when a font cannot be read
// or a file cannot be written.
bool writeFontSkin(const std::string& assetsDir, std::string* why);

}  // namespace assetgen
