// A review sheet: every texture at the size the screens draw it, with its name, on one PNG.
#pragma once

#include "Textures.h"

#include <string>
#include <vector>

namespace assetgen {

// Paints the given textures (using up to `threads` threads) and writes the sheet. False, with
// the reason, when the file cannot be written.
bool writeContactSheet(const std::vector<TextureJob>& jobs, const std::string& path, int threads,
                       std::string* why);

}  // namespace assetgen
