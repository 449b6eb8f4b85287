#pragma once
// tinygltf as this engine builds it: every file that includes it must see the same switches,
// or the class layouts and default callbacks differ between files. Pictures go through our
// own callbacks (ImageCodec), so tinygltf's copy of stb stays out; external picture files
// are not read (our models embed theirs).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
