// The painters of every picture, gathered by screen family. Each family file registers one
// painter per IMAGE_TYPE it owns; textureJobs() lists every file to write.
#pragma once

#include "Paint.h"
#include "TextureCatalogue.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Painter = std::function<void(Canvas&)>;

struct PainterTable {
  std::array<Painter, enumEnd<IMAGE_TYPE>> byId;
  void set(IMAGE_TYPE id, Painter p) { byId[id] = std::move(p); }
  // A button's two looks: the painter gets `pressed`.
  void pair(IMAGE_TYPE normal, IMAGE_TYPE active, const std::function<void(Canvas&, bool pressed)>& p) {
    byId[normal] = [p](Canvas& c) { p(c, false); };
    byId[active] = [p](Canvas& c) { p(c, true); };
  }
};

void addMenuTextures(PainterTable& t);
void addTournamentTextures(PainterTable& t);
void addMatchTextures(PainterTable& t);
void addScoreboardTextures(PainterTable& t);
void addStoreTextures(PainterTable& t);
void addPictureTextures(PainterTable& t);

struct TextureJob {
  std::string path;  // relative to the assets folder, with the extension
  double width, height, scale;
  Painter paint;
};

// Every texture the generator writes: the GUI pictures, the sprite sheets, kits and umpire.
std::vector<TextureJob> textureJobs();

// The game's icon, Icon/crease-<pixels>.png, one file per size of the desktop's icon theme.
inline constexpr std::array<int, 8> kAppIconSizes{16, 24, 32, 48, 64, 128, 256, 512};
std::vector<TextureJob> appIconJobs();

// Scene pictures painted outside the GUI families.
void paintBallCursorSheet(Canvas& c);
void paintLoadingSpinnerSheet(Canvas& c);
void paintKit(Canvas& c, int team);
void paintProps(Canvas& c, int team);
void paintUmpire(Canvas& c);
void paintShirtNames(Canvas& c, int team);

}  // namespace assetgen
