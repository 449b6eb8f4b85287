// Scene data: the match scene's objects (Scenes/InGame.json) and a ground's file beside its
// model (Prefabs/Stadium/<ground>.json, the crowd). The input is read as both, each built
// into a headless world.
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/World.h"
#include "scenes/SceneData.h"

namespace {
namespace fs = std::filesystem;

crease::Engine& engine() {
  static std::unique_ptr<crease::Engine> e = [] {
    const fs::path root = crease::fuzz::scratch() / "assets";
    fs::create_directories(root / "Prefabs/Stadium");
    fs::copy_file(fs::path(CREASE_ASSETS) / "Prefabs/Stadium/SWALEC.glb", root / "Prefabs/Stadium/SWALEC.glb",
                  fs::copy_options::overwrite_existing);
    crease::EngineConfig c;
    c.mode = crease::RunMode::Headless;
    c.assetsDir = root;
    return std::make_unique<crease::Engine>(c);
  }();
  return *e;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::Engine& e = engine();
  crease::log::resetOnce();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto d = game::SceneData::parse(text, "fuzz")) game::buildSceneObjects(e.world, e.resources, *d);
  std::ofstream(e.resources.root() / "Prefabs/Stadium/SWALEC.json", std::ios::binary | std::ios::trunc)
      .write(text.data(), std::streamsize(text.size()));
  e.resources.unload("Prefabs/Stadium/SWALEC");
  game::buildStadium(e.world, e.resources, "SWALEC");
  e.world.clear();
  return 0;
}
