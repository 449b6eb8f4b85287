// What the fuzz targets share: a quiet log and a scratch folder of their own.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"

namespace crease::fuzz {

inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    crease::log::setQuiet(true);
    auto d = std::filesystem::temp_directory_path() / ("crease-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace crease::fuzz
