#pragma once
// Pictures in and out: PNG and JPEG bytes to RGBA, RGBA to PNG. stb underneath.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gltf/ModelAsset.h"

namespace crease {

// Any picture stb reads, as RGBA, top row first (bottom row first when asked, as GL takes it);
// false (and `out` untouched) when it does not decode.
bool decodeImage(const uint8_t* bytes, size_t size, ImageData& out, bool bottomRowFirst = false);
// A picture left encoded (ImageData::encoded), decoded into its rgba; true when it has pixels.
bool decodeEncoded(ImageData& image);
// The decoder's own buffer, kept as it is: a large picture is not copied once more.
struct DecodedPixels {
  std::unique_ptr<uint8_t, void (*)(void*)> rgba{nullptr, nullptr};
  int width = 0, height = 0;
};
bool decodeImagePixels(const uint8_t* bytes, size_t size, DecodedPixels& out, bool bottomRowFirst);
// The size of a picture from its header alone; false when the header is not one stb reads.
bool imageSize(const uint8_t* bytes, size_t size, int& width, int& height);
// PNG bytes of width x height RGBA pixels, top row first; empty on failure.
std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba);
// Writes a PNG file; false on failure. `bottomRowFirst` takes GL's read-back order.
bool writePngFile(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomRowFirst = false);

}  // namespace crease
