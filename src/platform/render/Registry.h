#pragma once
// The live drawables of one kind, so a frame finds them without searching the world (and
// without allocating). Components join in OnEnable and leave in OnDisable and on destruction.
#include <algorithm>
#include <vector>

namespace crease {

template <class T>
class Registry {
 public:
  static std::vector<T*>& all() {
    static std::vector<T*> items;
    return items;
  }
  static void add(T* item) {
    auto& v = all();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void remove(T* item) {
    auto& v = all();
    if (auto it = std::find(v.begin(), v.end(), item); it != v.end()) v.erase(it);
  }
};

}  // namespace crease
