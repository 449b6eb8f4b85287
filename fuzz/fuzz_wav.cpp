// The sound decoders: every clip under SOUNDS/ and the catch sounds, Ogg Vorbis as they ship
// (or WAV). An input that opens as Ogg goes to the Vorbis reader, any other to the WAV reader;
// a clip long enough to stream is read as a voice would: from the start, then after two seeks.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crease::fuzz::scratch();
  crease::log::resetOnce();
  if (size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) == "OggS") {
    auto clip = crease::AudioClip::fromOgg(std::vector<uint8_t>(data, data + size), "fuzz");
    if (clip && clip->streamed()) {
      crease::AudioStream stream(clip);
      std::vector<float> out(size_t(1024 * clip->channels()));
      for (int64_t at : {int64_t(0), clip->frames() / 2, int64_t(0)}) stream.read(at, out.data(), 1024);
    }
  } else {
    auto clip = crease::AudioClip::fromWav(data, size, "fuzz");
    (void)clip;
  }
  return 0;
}
