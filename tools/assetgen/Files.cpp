/*
 * Writes under a temporary name in the target's own folder, so the final rename stays on one
 * filesystem and puts the finished file in place in one step.
 */
#include "Files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;

bool writeFileAtomically(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                         std::string* why) {
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    *why = "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::string temp = path + ".part";
  if (!write(temp)) {
    // The callback may have written part of the data. A reason it gave is kept; the general one
    // fills in when why is empty.
    fs::remove(temp, ec);
    if (why->empty()) *why = "cannot write " + temp;
    return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    *why = "cannot move " + temp + " into place: " + ec.message();
    return false;
  }
  return true;
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string* why) {
  return writeFileAtomically(path, [&](const std::string& temp) {
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // fwrite of nothing from an empty vector's null data is undefined: write nothing instead.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first so that it happens even after a short write, and it reports errors from
    // data still buffered.
    return std::fclose(f) == 0 && ok;
  }, why);
}

}  // namespace assetgen
