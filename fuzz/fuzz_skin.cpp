// The GUI skin: FontSkin/FontSkin.json, with the shipped fonts beside it.
#include "FuzzSupport.h"
#include "platform/imgui/GuiSkin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  crease::log::resetOnce();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto skin = crease::GuiSkin::fromText(text, std::filesystem::path(CREASE_ASSETS) / "FontSkin", "fuzz");
  (void)skin;
  return 0;
}
