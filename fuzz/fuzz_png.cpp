// The picture decoder every texture and every model's pictures go through. stb_image is
// compiled in here, so the fuzzer sees inside it (this copy stands in for the system's).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "FuzzSupport.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/gltf/ModelAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  crease::ImageData img;
  if (crease::decodeImage(data, size, img) && img.rgba.size() != size_t(img.width) * size_t(img.height) * 4)
    __builtin_trap();
  return 0;
}
