/*
 * Pairs each output path with the function that writes it: one stadium per ground style, then the
 * four files all grounds share.
 */
#include "ModelJobs.h"
#include "grounds/Grounds.h"

namespace assetgen {

std::vector<ModelJob> groundJobs() {
  using namespace grounds;
  std::vector<ModelJob> jobs;
  // kGrounds has static storage, so the reference each lambda captures stays valid after this
  // function returns.
  for (const GroundStyle& g : kGrounds)
    jobs.push_back({groundPath(g) + ".glb", 5e6, [&g](const std::string& root, std::string* why) {
                      return writeStadium(root, g, why);
                    }});
  jobs.push_back({"SkyBox/Sunny3 Skybox.json", 4e6, writeSkies});
  jobs.push_back({"Prefabs/Props/Stumps.glb", 1e5, writeProps});
  jobs.push_back({"Cameras/CameraClips.glb", 1e5, writeCameraClips});
  jobs.push_back({"Scenes/InGame.json", 1e5, writeSceneData});
  return jobs;
}

}  // namespace assetgen
