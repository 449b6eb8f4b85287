// The model loader: grounds, characters, props and camera clips are all .glb files.
#include "FuzzSupport.h"
#include "platform/gltf/ModelAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  crease::log::resetOnce();
  auto model = crease::ModelAsset::loadFromMemory(data, size, "fuzz", true);
  (void)model;
  return 0;
}
