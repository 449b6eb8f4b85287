/*
 * Turns the picture tables into a list of files to write, each with a path, a size, a scale and a
 * function that paints it. painters() fills one shared table on first use, and textureJobs()
 * copies painters out of it by id, then adds the scene pictures matched by path and three pictures
 * per team. Nothing is painted here. An id or path without a painter still gives a job, whose
 * paint is empty and would throw if called.
 */
#include "Textures.h"
#include "KitLayout.h"

#include <string>

namespace assetgen {

const PainterTable& painters() {
  // Built once, in place, and kept: some painters hold the table to draw its other pictures
  // into theirs.
  static PainterTable table;
  // The families run inside this initialiser, so they must use the table passed to them: a call
  // back into painters() would re-enter it.
  static const bool built = [] {
    addMenuTextures(table);
    addTournamentTextures(table);
    addMatchTextures(table);
    addScoreboardTextures(table);
    addStoreTextures(table);
    addPictureTextures(table);
    return true;
  }();
  (void)built;
  return table;
}

std::vector<TextureJob> textureJobs() {
  const PainterTable& table = painters();

  std::vector<TextureJob> jobs;
  for (const TextureSize& entry : kTextureSizes) {
    Painter paint = table.byId[entry.id];
    const std::string name(enumName(entry.id));
    jobs.push_back({"TEXTURES/" + name + ".png", double(entry.width), double(entry.height), double(entry.scale),
                    std::move(paint)});
  }
  for (const SceneTexture& entry : kSceneTextures) {
    Painter paint;
    if (entry.path == "TEXTURES/Sprites/BallCursor") paint = paintBallCursorSheet;
    if (entry.path == "TEXTURES/Sprites/LoadingSpinner") paint = paintLoadingSpinnerSheet;
    if (entry.path == "TEXTURES/CricketTeamTextures/Cricket_Umpire_01") paint = paintUmpire;
    jobs.push_back({std::string(entry.path) + ".png", double(entry.width), double(entry.height), double(entry.scale),
                    std::move(paint)});
  }
  for (int team = 0; team < static_cast<int>(kTeams.size()); ++team) {
    const std::string name(kTeams[team]);
    const double units = kKitPixels / 2.0;
    // team is captured by value because the job runs after the loop has ended.
    jobs.push_back({"TEXTURES/CricketTeamTextures/Team/" + name + ".png", units, units, 2.0,
                    [team](Canvas& c) { paintKit(c, team); }});
    jobs.push_back({"TEXTURES/CricketTeamTextures/Props/" + name + ".png", units, units, 2.0,
                    [team](Canvas& c) { paintProps(c, team); }});
    jobs.push_back({"TEXTURES/CricketTeamTextures/Names/" + name + ".png", kNamePixelsWide / 2.0,
                    kNamePixelsHigh / 2.0, 2.0, [team](Canvas& c) { paintShirtNames(c, team); }});
  }
  return jobs;
}

}  // namespace assetgen
