#pragma once
// The game's mixer: every sound that plays is a voice here, summed with its volumes into one
// stereo stream at AudioClip::kSampleRate. Add it once at start-up:
//   engine.addSystem<AudioMixer>(engine);
// and reach it with engine.system<AudioMixer>(). It outlives scene loads, so the listener's
// volume and pause (global, as the game expects) do too.
//
// The clock. Sound runs on the real clock, as a phone's speaker does: the time scale does not
// slow it, so the button click of the pause screen (time scale 0) plays out. Listener pause
// holds every voice whose source does not ignore it, where it is, and they go on when it is
// lifted; a held voice still counts as playing.
// - Windowed and offscreen: an SDL audio device pulls the stream from its own thread (mix()
//   under the mixer's lock). It is opened on a thread of its own when the mixer is made, so a
//   slow sound server never holds up the first frame; until it is open the mixer keeps time as
//   it does headless, and the device takes the voices up where they are. If no device can be
//   opened, one log line, and the mixer goes on keeping time. A quit never waits for the
//   opening: a mixer that goes first leaves the opening thread to close what it opens.
// Streamed clips (AudioClip::streamed) are decoded as they are mixed, each voice with its own
// decoder, made when the voice starts.
// - Headless: no device. update() advances every voice by the frame's unscaled time (the fixed
//   --dt frame, so runs repeat), so a sound started in a frame's Update is playing for exactly
//   its length of frames.
// update() also lets go of clips whose voices ended, on the game thread.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"

namespace crease {

class AudioSource;

class AudioMixer : public EngineSystem {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;  // the device's buffer: about 21 ms
  static constexpr int kMaxVoices = 64;       // a voice more than this is dropped, with a log line

  explicit AudioMixer(Engine& engine);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The listener: a master volume in [0, 1] and a pause over every source.
  float listenerVolume() const;
  void setListenerVolume(float volume);  // out of range: clamped, with one log line
  bool listenerPaused() const;
  void setListenerPaused(bool paused);

  // Stops every voice of the clip and clears it from every source that holds it, so its
  // memory goes once the caller drops its own handle and Resources' entry (Resources::unload).
  void unloadClip(const AudioClip& clip);

  // The next `frames` frames of the stream, interleaved stereo, summed in float and clamped
  // to 16 bits; every voice advances by them. The device's thread calls it; so may a test or
  // a benchmark on a headless mixer. Allocates nothing.
  void mix(int16_t* out, int frames);

  bool deviceOpen() const;
  // Waits until the device has been opened or found missing (tests).
  void settleDevice();
  // True while the opening thread may still call into SDL's audio: SDL must stay up for it.
  bool deviceOpening() const;
  int activeVoices() const;

  void update(float dt) override;

 private:
  friend class AudioSource;
  using VoiceId = uint64_t;  // generation << 32 | index; 0 is none

  struct Slot {  // a source's settings as the mixing thread reads them
    bool used = false;
    float volume = 1;
    bool loop = false;
    bool ignorePause = false;
    bool ignoreVolume = false;
    AudioSource* owner = nullptr;  // game thread only
  };
  enum class VoiceState : uint8_t { Free, Playing, Ended };
  struct Voice {
    VoiceState state = VoiceState::Free;
    bool main = false;  // the source's clip (follows its loop flag), not a one-shot
    uint32_t generation = 0;
    uint32_t slot = 0;
    float volumeScale = 1;
    int64_t position = 0;  // frames
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<AudioStream> stream;  // a streamed clip's decoder
  };

  // Source side (AudioSource).
  uint32_t addSource(AudioSource& owner);
  void removeSource(uint32_t slot);
  void setSource(uint32_t slot, float volume, bool loop, bool ignorePause, bool ignoreVolume);
  VoiceId startVoice(uint32_t slot, std::shared_ptr<const AudioClip> clip, bool main, float volumeScale);
  // Rewinds a main voice still playing (true), or says it has ended (false).
  bool rewind(VoiceId id);
  void stopVoice(VoiceId id);
  void stopSource(uint32_t slot);
  bool playing(VoiceId id) const;
  double voiceTime(VoiceId id) const;

  Voice* voice(VoiceId id);
  const Voice* voice(VoiceId id) const;
  // Under the lock, on the game thread: the voice's clip and decoder go.
  static void freeVoice(Voice& v);
  // On the opening thread: a device to hand to the mixer, or 0.
  static uint32_t openDevice(AudioMixer* self, std::string& failure);
  void closeDevice();
  // Advances every voice by `frames`, adding into `acc` (interleaved stereo) when given.
  void run(float* acc, int frames);
  static void deviceCallback(void* user, uint8_t* stream, int bytes);

  Engine& engine_;
  mutable std::mutex mutex_;  // voices, slots and the listener, shared with the device thread
  std::vector<Voice> voices_;
  std::vector<Slot> slots_;
  std::array<float, kBufferFrames * kChannels> acc_{};
  std::array<float, kBufferFrames * kChannels> streamed_{};  // one streamed voice's samples
  float volume_ = 1;
  bool paused_ = false;
  uint32_t device_ = 0;
  // What the opening thread shares with the mixer; it outlives a mixer destroyed first.
  struct Opening {
    std::mutex mutex;
    std::condition_variable settled;
    bool done = false;
    bool abandoned = false;  // the mixer is gone: the thread closes what it opens
  };
  std::shared_ptr<Opening> opening_;
  int64_t lastRealUs_ = 0;
  int64_t clockUs_ = 0;      // headless: real time run so far
  int64_t clockFrames_ = 0;  // headless: frames advanced so far
};

}  // namespace crease
