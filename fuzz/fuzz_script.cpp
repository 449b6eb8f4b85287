// The automation script's parser, and its reading of values.
#include "FuzzSupport.h"
#include "platform/Automation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  const std::string text(reinterpret_cast<const char*>(data), size);
  crease::Automation a;
  a.parse(text, "fuzz");
  (void)crease::Automation::parseValue(text.substr(0, text.find('\n')));
  return 0;
}
