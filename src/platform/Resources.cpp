/*
 * Finds files under the assets root and keeps the cache of loaded resources tidy. The header's
 * load() calls resolve() for the file, stampOf() to tell whether a failed one has changed, and
 * logFailure() when loading gives nothing.
 */
#include "platform/Resources.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace crease {

bool readFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  // The size fixes the buffer before reading; on a short read `out` is already resized, so its
  // contents count only when true is returned.
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(size_t(size));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return ok;
}
namespace fs = std::filesystem;

std::shared_ptr<Blob> Blob::load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto blob = std::make_shared<Blob>();
  std::ostringstream ss;
  ss << in.rdbuf();
  blob->bytes = std::move(ss).str();
  return blob;
}

std::optional<fs::path> Resources::resolve(std::string_view path, const std::string_view* extensions,
                                           size_t count) const {
  // Resource paths come from the game, but keep them inside the assets root all the same.
  const fs::path rel(path);
  // Joining an absolute path to root_ would replace the root altogether.
  if (path.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    fs::path candidate = root_ / rel;
    // Appends with no separator; an empty ending tries the path as given. The first match wins, so
    // the order of endings matters.
    candidate += std::string(extensions[i]);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

Resources::FileStamp Resources::stampOf(const std::optional<fs::path>& file) {
  FileStamp s;
  // Missing files share this empty stamp, so a repeat failure stays quiet until a file appears.
  if (!file) return s;
  std::error_code ec;
  s.file = file->string();
  s.size = fs::file_size(*file, ec);
  // On error file_size returns the largest value, not 0.
  if (ec) s.size = 0;
  s.written = fs::last_write_time(*file, ec);
  return s;
}

void Resources::logFailure(std::string_view kind, std::string_view path, bool fileExists) const {
  // Called once per state of the file: a missing one once, a broken one once per change.
  log::warn("%.*s '%.*s' is %s under %s", int(kind.size()), kind.data(), int(path.size()), path.data(),
            fileExists ? "unreadable" : "missing", root_.c_str());
}

size_t Resources::unloadUnused() {
  size_t dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of 1 is the cache's own reference; 0 is a cached failure.
    if (it->second.use_count() <= 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

void Resources::unload(std::string_view path) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // One path may be cached under several types, and each entry goes. Handles held elsewhere stay
    // valid.
    if (it->first.second == path) it = cache_.erase(it);
    else ++it;
  }
}

}  // namespace crease
