// The preference store's loader: a store file as it may be found on disk after a crash, a
// bad disk or a hand edit. Opened, read through, changed and saved.
#include <fstream>

#include "FuzzSupport.h"
#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = crease::fuzz::scratch() / "prefs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  crease::log::resetOnce();
  crease::Prefs p;
  p.open(file.string());
  for (const auto& [key, value] : p.all()) {
    (void)p.getInt(key);
    (void)p.getFloat(key);
    (void)p.getString(key);
  }
  p.setInt("TotalCoinsEarned", 1000);
  p.save();
  return 0;
}
