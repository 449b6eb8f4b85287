// The sound decoder: every clip under SOUNDS/ and the catch sounds.
#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  auto clip = crease::AudioClip::fromWav(data, size, "fuzz");
  (void)clip;
  return 0;
}
