// The 3D content: models (.glb through the engine's writer) and the scene data beside them.
// Each job writes its files under the assets root; the grounds and the characters each
// hand in their list.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct ModelJob {
  std::string path;  // the main file it writes, relative to the assets root (for --only and logs)
  double cost = 1e6; // rough work, so the big ones start first
  std::function<bool(const std::string& root, std::string* why)> make;
};

// The three grounds, their skies and cameras, the match scene's layout (grounds/).
std::vector<ModelJob> groundJobs();
// The players, umpire and toss figures with every clip (characters/).
std::vector<ModelJob> characterJobs();

}  // namespace assetgen
