#pragma once
// Loads resources by path under the assets root, caches them by path and type, and unloads
// what nothing references. "TEXTURES/ZT_TEX_COMMON_BG" finds TEXTURES/ZT_TEX_COMMON_BG.png:
// each resource type names the file endings it is stored under. A missing or corrupt file
// gives an empty handle and one log line, never an exception; it stays failed (without being
// read or logged again) until its file changes, however often it is asked for or unloaded.
//
// A resource type T provides:
//   static constexpr std::string_view kKind = "texture";
//   static constexpr std::array<std::string_view, N> kExtensions = {".png"};
//   static std::shared_ptr<T> load(const std::filesystem::path& file);  // null on failure
#include <cstdint>
#include <filesystem>
#include <functional>
#include <array>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace crease {

// The whole file in one read into `out`; false when it can not be opened or read whole.
bool readFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out);

// The bytes of a file, for data the game reads itself (scene data, styles, scripts).
struct Blob {
  static constexpr std::string_view kKind = "data";
  static constexpr std::array<std::string_view, 3> kExtensions = {"", ".json", ".txt"};
  static std::shared_ptr<Blob> load(const std::filesystem::path& file);
  std::string bytes;
};

class Resources {
 public:
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  template <class T>
  std::shared_ptr<T> load(std::string_view path) {
    const Key key{std::type_index(typeid(T)), std::string(path)};
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> loaded;
    const auto file = resolve(path, T::kExtensions);
    FileStamp stamp = stampOf(file);
    if (auto failed = failed_.find(key); failed == failed_.end() || !(failed->second == stamp)) {
      if (file) loaded = T::load(*file);
      if (loaded) {
        failed_.erase(key);
      } else {
        logFailure(T::kKind, path, file.has_value());
        failed_.insert_or_assign(key, std::move(stamp));
      }
    }
    // Failures are cached too, so a missing texture is looked for once per screen.
    cache_.emplace(key, loaded);
    return loaded;
  }

  // The file a resource path names, if one exists with one of the endings.
  template <size_t N>
  std::optional<std::filesystem::path> resolve(std::string_view path,
                                               const std::array<std::string_view, N>& extensions) const {
    return resolve(path, extensions.data(), N);
  }
  std::optional<std::filesystem::path> resolve(std::string_view path, const std::string_view* extensions,
                                               size_t count) const;

  // Drops every cached resource that nothing else holds, and the cached failures (which are
  // looked for again, and read again only when their file has changed).
  size_t unloadUnused();
  void unload(std::string_view path);
  // Forgets everything, failures included.
  void clear() {
    cache_.clear();
    failed_.clear();
  }
  size_t cachedCount() const { return cache_.size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  // What a failed load found: the file, its size and time of writing (no file: all empty).
  struct FileStamp {
    std::string file;
    uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp stampOf(const std::optional<std::filesystem::path>& file);
  void logFailure(std::string_view kind, std::string_view path, bool fileExists) const;
  std::filesystem::path root_ = "assets";
  std::map<Key, std::shared_ptr<void>> cache_;
  std::map<Key, FileStamp> failed_;
};

}  // namespace crease
