#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/Log.h"
#include "platform/Threads.h"
#include "platform/audio/AudioSource.h"

namespace crease {
namespace {

// A voice id packs two numbers: generation 3 at index 5 is 0x300000005, which these two split back
// into 5 and 3.
constexpr uint32_t indexOf(uint64_t id) { return uint32_t(id & 0xffffffffu); }
constexpr uint32_t generationOf(uint64_t id) { return uint32_t(id >> 32); }

// SDL's audio subsystem is counted, not locked: one mixer's opening thread starting it while
// another's (or the quit) stops it tears it down under the first. One at a time, whoever asks.
std::mutex& sdlAudioLock() {
  static std::mutex m;
  return m;
}

}  // namespace

AudioMixer::AudioMixer(Engine& engine) : engine_(engine), voices_(kMaxVoices), lastRealUs_(engine.time.realMicros()) {
  slots_.reserve(32);
  if (engine.mode() == RunMode::Headless) return;
  opening_ = std::make_shared<Opening>();
  auto open = [this, opening = opening_] {
    std::string failure;
    const uint32_t dev = openDevice(this, failure);
    std::lock_guard lock(opening->mutex);
    opening->done = true;
    opening->settled.notify_all();
    if (!dev) {
      if (!opening->abandoned) log::warn("%s: sounds keep their timing but are not heard", failure.c_str());
      return;
    }
    if (opening->abandoned) {
      // The game quit while the device opened: it never played, so it goes as it came.
      std::lock_guard sdl(sdlAudioLock());
      SDL_CloseAudioDevice(dev);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    {
      // From here the device's thread runs the voices; update() stops keeping their time.
      std::lock_guard mixing(mutex_);
      device_ = dev;
    }
    SDL_PauseAudioDevice(dev, 0);
  };
  if constexpr (kHasThreads) std::thread(open).detach();
  else open();  // a build without threads opens it on the spot
}

AudioMixer::~AudioMixer() {
  if (opening_) {
    // The mixer's device_ is set under the opening's lock, so after this it is either set or
    // never will be.
    std::lock_guard lock(opening_->mutex);
    opening_->abandoned = true;
  }
  closeDevice();
  // Sources outliving the mixer (they should not: the world goes first) forget it.
  for (Slot& s : slots_)
    if (s.used && s.owner) s.owner->mixer_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Listener

float AudioMixer::listenerVolume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

void AudioMixer::setListenerVolume(float volume) {
  // Written as a negated range test so that NaN, which fails every comparison, is caught too. 1.5
  // becomes 1, -0.2 becomes 0 and NaN becomes 1; std::clamp alone would not turn NaN into a number
  // in range.
  if (!(volume >= 0 && volume <= 1)) {
    if (log::firstTime("audio-listener-volume")) log::warn("listener volume %f is clamped to 0-1", double(volume));
    volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  }
  std::lock_guard lock(mutex_);
  volume_ = volume;
}

bool AudioMixer::listenerPaused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void AudioMixer::setListenerPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

// ---------------------------------------------------------------------------------------------
// Sources and voices (game thread)

uint32_t AudioMixer::addSource(AudioSource& owner) {
  std::lock_guard lock(mutex_);
  uint32_t slot = 0;
  while (slot < slots_.size() && slots_[slot].used) ++slot;
  // Growing may move the slots in memory. Voices and sources keep slot numbers, not pointers, so
  // they still find theirs.
  if (slot == slots_.size()) slots_.emplace_back();
  slots_[slot] = Slot{};
  slots_[slot].used = true;
  slots_[slot].owner = &owner;
  return slot;
}

void AudioMixer::removeSource(uint32_t slot) {
  // Voices go before the slot is cleared, or they would take on the settings of the next source
  // given this number. stopSource() locks the mutex itself, so it has to run before the lock
  // below.
  stopSource(slot);
  std::lock_guard lock(mutex_);
  slots_[slot] = Slot{};
}

void AudioMixer::setSource(uint32_t slot, float volume, bool loop, bool ignorePause, bool ignoreVolume) {
  std::lock_guard lock(mutex_);
  Slot& s = slots_[slot];
  s.volume = volume;
  s.loop = loop;
  s.ignorePause = ignorePause;
  s.ignoreVolume = ignoreVolume;
}

// The generation stays as it is; startVoice() raises it on reuse. Old ids fail on the state until
// then and on the generation afterwards.
void AudioMixer::freeVoice(Voice& v) {
  v.state = VoiceState::Free;
  v.clip.reset();
  v.stream.reset();
}

AudioMixer::VoiceId AudioMixer::startVoice(uint32_t slot, std::shared_ptr<const AudioClip> clip, bool main,
                                           float volumeScale) {
  if (!clip) return 0;
  // The decoder is made here, on the game thread, not while mixing.
  std::unique_ptr<AudioStream> stream;
  if (clip->streamed()) {
    stream = std::make_unique<AudioStream>(clip);
    if (!stream->ok()) {
      if (log::firstTime("audio-stream:" + clip->name())) log::warn("sound '%s' does not decode", clip->name().c_str());
      return 0;
    }
  }
  // Taken only after the decoder is made, so the device's callback does not wait for that work. An
  // Ended voice is not Free yet and can't be reused before the next update().
  std::lock_guard lock(mutex_);
  for (uint32_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.state != VoiceState::Free) continue;
    v.state = VoiceState::Playing;
    v.main = main;
    // A voice's first use gets generation 1, so even index 0 gives a nonzero id and 0 can mean no
    // voice.
    ++v.generation;
    v.slot = slot;
    v.volumeScale = volumeScale;
    v.position = 0;
    v.clip = std::move(clip);
    v.stream = std::move(stream);
    return uint64_t(v.generation) << 32 | i;
  }
  if (log::firstTime("audio-voices")) log::warn("more than %d sounds at once: the newest are not played", kMaxVoices);
  return 0;
}

// The caller holds the lock. An id from generation 3 gives null once its place was restarted as
// generation 4. An Ended voice is still returned, so callers that need a sounding one test for
// Playing as well.
AudioMixer::Voice* AudioMixer::voice(VoiceId id) {
  if (!id || indexOf(id) >= voices_.size()) return nullptr;
  Voice& v = voices_[indexOf(id)];
  return v.generation == generationOf(id) && v.state != VoiceState::Free ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::voice(VoiceId id) const { return const_cast<AudioMixer*>(this)->voice(id); }

bool AudioMixer::rewind(VoiceId id) {
  std::lock_guard lock(mutex_);
  Voice* v = voice(id);
  if (!v || v->state != VoiceState::Playing) return false;
  // Only the position changes; a streamed voice's decoder seeks when the next read asks for frame
  // 0.
  v->position = 0;
  return true;
}

void AudioMixer::stopVoice(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = voice(id)) freeVoice(*v);
}

void AudioMixer::stopSource(uint32_t slot) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.state != VoiceState::Free && v.slot == slot) freeVoice(v);
}

bool AudioMixer::playing(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v && v->state == VoiceState::Playing;
}

double AudioMixer::voiceTime(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  // The position moves as frames are mixed, so with a device it advances in buffer-sized steps.
  // Frame 24000 reads as 0.5 s.
  return v && v->state == VoiceState::Playing ? double(v->position) / AudioClip::kSampleRate : 0.0;
}

int AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [](const Voice& v) { return v.state == VoiceState::Playing; }));
}

void AudioMixer::unloadClip(const AudioClip& clip) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.state != VoiceState::Free && v.clip.get() == &clip) freeVoice(v);
  for (Slot& s : slots_)
    if (s.used && s.owner && s.owner->clip_.get() == &clip) {
      // The fields are cleared directly because setClip() would call stopVoice(), which locks the
      // mutex already held here.
      s.owner->clip_.reset();
      s.owner->voice_ = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Mixing (either thread, under the lock)

void AudioMixer::run(float* acc, int frames) {
  for (Voice& v : voices_) {
    if (v.state != VoiceState::Playing) continue;
    const Slot& src = slots_[v.slot];
    if (paused_ && !src.ignorePause) continue;  // held where it is
    const AudioClip& clip = *v.clip;
    const int64_t length = clip.frames();
    // An empty clip must not loop: with a length of 0 each pass below would mix 0 frames and never
    // finish.
    const bool loop = v.main && src.loop && length > 0;
    // Source 0.5, one-shot scale 0.5 and listener 0.5 give 0.125, or 0.25 when the source ignores
    // the listener's volume.
    const float gain = src.volume * v.volumeScale * (src.ignoreVolume ? 1.0f : volume_);
    const float* samples = clip.samples().data();
    const int channels = clip.channels();
    int done = 0;
    while (done < frames) {
      // Wrapping inside the loop keeps a loop unbroken within a buffer: at position 900 of 1000
      // with 512 frames wanted, 100 are mixed, then 412 from the start.
      if (v.position >= length) {
        if (!loop) break;
        v.position = 0;
      }
      const int n = int(std::min<int64_t>(frames - done, length - v.position));
      // Silent or unheard voices skip decoding and summing, yet still advance below, so their
      // timing is the same.
      if (acc && gain > 0) {
        float* out = acc + size_t(done) * kChannels;
        const float* in = samples + size_t(v.position) * size_t(channels);
        if (v.stream) {
          // n is at most one device buffer: acc is no longer than that.
          v.stream->read(v.position, streamed_.data(), n);
          in = streamed_.data();
        }
        if (channels == 1) {
          for (int i = 0; i < n; ++i) {
            const float s = in[i] * gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
          }
        } else {
          for (int i = 0; i < 2 * n; ++i) out[i] += in[i] * gain;
        }
      }
      v.position += n;
      done += n;
    }
    // The end is seen in the same pass that reaches it, so a clip plays for exactly its length.
    if (v.position >= length) {
      if (loop) v.position = 0;
      else v.state = VoiceState::Ended;
    }
  }
}

void AudioMixer::mix(int16_t* out, int frames) {
  std::lock_guard lock(mutex_);
  while (frames > 0) {
    // acc_ and streamed_ hold kBufferFrames frames, so a larger request is split: 2500 becomes
    // 1024, 1024 and 452.
    const int n = std::min(frames, kBufferFrames);
    std::fill_n(acc_.begin(), size_t(n) * kChannels, 0.0f);
    run(acc_.data(), n);
    for (int i = 0; i < n * kChannels; ++i) {
      // Clamped after all voices are summed: two at 0.8 make 1.6, which is written as 32767.
      // Scaling by 32767 keeps -1 within 16 bits as well.
      const float s = std::clamp(acc_[size_t(i)], -1.0f, 1.0f);
      out[i] = int16_t(std::lrint(s * 32767.0f));
    }
    out += n * kChannels;
    frames -= n;
  }
}

// ---------------------------------------------------------------------------------------------
// The frame and the device

void AudioMixer::update(float) {
  const int64_t now = engine_.time.realMicros();
  const int64_t elapsed = now - lastRealUs_;
  lastRealUs_ = now;
  std::lock_guard lock(mutex_);
  if (!device_) {
    // Frames are counted from the whole run's microseconds, so no rounding piles up.
    clockUs_ += elapsed;
    // With frames of 16,666 us the totals give 799 and then 1599 frames, so the second step is
    // 800; rounding each frame by itself would give 799 twice and fall behind.
    const int64_t target = clockUs_ * AudioClip::kSampleRate / 1'000'000;
    int64_t frames = target - clockFrames_;
    clockFrames_ = target;
    while (frames > 0) {
      const int n = int(std::min<int64_t>(frames, 1 << 30));
      run(nullptr, n);
      frames -= n;
    }
  }
  // Clips are let go here, on the game thread, never in the device's callback.
  for (Voice& v : voices_)
    if (v.state == VoiceState::Ended) freeVoice(v);
}

void AudioMixer::deviceCallback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<AudioMixer*>(user);
  self->mix(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t) * kChannels));
}

bool AudioMixer::deviceOpen() const {
  std::lock_guard lock(mutex_);
  return device_ != 0;
}

void AudioMixer::settleDevice() {
  if (!opening_) return;
  std::unique_lock lock(opening_->mutex);
  opening_->settled.wait(lock, [&] { return opening_->done; });
}

bool AudioMixer::deviceOpening() const {
  if (!opening_) return false;
  std::lock_guard lock(opening_->mutex);
  return !opening_->done;
}

uint32_t AudioMixer::openDevice(AudioMixer* self, std::string& failure) {
  std::lock_guard sdl(sdlAudioLock());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = std::string("no audio (") + SDL_GetError() + ")";
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioMixer::deviceCallback;
  want.userdata = self;  // called only once unpaused, which the mixer's own device is
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    failure = std::string("no audio device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  log::info("audio device open: %d Hz, %d channels (%s)", have.freq, int(have.channels), SDL_GetCurrentAudioDriver());
  return dev;
}

void AudioMixer::closeDevice() {
  uint32_t dev;
  {
    std::lock_guard lock(mutex_);
    dev = device_;
    device_ = 0;
  }
  if (!dev) return;
  std::lock_guard sdl(sdlAudioLock());
  SDL_CloseAudioDevice(dev);  // waits for a callback in progress
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace crease
