// The sound decoders: every clip under SOUNDS/ and the catch sounds, Ogg Vorbis as they ship
// (or WAV). An input that opens as Ogg goes to the Vorbis reader, any other to the WAV reader.
#include <string_view>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  crease::log::resetOnce();
  if (size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) == "OggS") {
    auto clip = crease::AudioClip::fromOgg(std::vector<uint8_t>(data, data + size), "fuzz");
    (void)clip;
  } else {
    auto clip = crease::AudioClip::fromWav(data, size, "fuzz");
    (void)clip;
  }
  return 0;
}
