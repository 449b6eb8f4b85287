/*
 * Keeps one component's sound settings and passes them to the mixer, which it joins only when the
 * first Play or PlayOneShot needs it. Until then setters change fields alone, and push() sends
 * them all once a slot exists. voice_ names the source's own clip; one-shots are reachable just
 * through the slot, which is how Stop ends them. OnDestroy and the destructor both give the slot
 * back, and the later one finds mixer_ null.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"

namespace crease {

AudioSource::~AudioSource() { detach(); }

AudioMixer* AudioSource::mixer() {
  if (mixer_) return mixer_;
  mixer_ = Engine::get().system<AudioMixer>();
  if (!mixer_) {
    if (log::firstTime("audio-no-mixer")) log::warn("no audio mixer in the engine: sources play nothing");
    return nullptr;
  }
  slot_ = mixer_->addSource(*this);
  push();
  return mixer_;
}

void AudioSource::push() {
  if (mixer_) mixer_->setSource(slot_, volume_, loop_, ignorePause_, ignoreVolume_);
}

void AudioSource::detach() {
  if (!mixer_) return;
  mixer_->removeSource(slot_);
  mixer_ = nullptr;
  voice_ = 0;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Just the source's own voice stops; one-shots play on, and the new clip waits for Play().
  if (mixer_ && voice_) mixer_->stopVoice(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  push();
}

void AudioSource::setVolume(float volume) {
  if (!(volume >= 0 && volume <= 1)) {
    if (log::firstTime("audio-source-volume"))
      log::warn("volume %f of the sound on '%s' is clamped to 0-1", double(volume), gameObject().name().c_str());
    volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  }
  volume_ = volume;
  push();
}

void AudioSource::setIgnoreListenerPause(bool on) {
  ignorePause_ = on;
  push();
}

void AudioSource::setIgnoreListenerVolume(bool on) {
  ignoreVolume_ = on;
  push();
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  AudioMixer* m = mixer();
  if (!m) return;
  if (voice_ && m->playing(voice_)) {
    if (loop_) return;           // a loop already going is not broken
    // The device's thread can end the clip between the two calls; rewind() then returns false and
    // a new voice is started below.
    if (m->rewind(voice_)) return;
  }
  voice_ = m->startVoice(slot_, clip_, true, 1.0f);
}

void AudioSource::Stop() {
  voice_ = 0;
  if (mixer_) mixer_->stopSource(slot_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  // Scales above 1 are allowed, since mix() clamps the final sum.
  if (!std::isfinite(volumeScale) || volumeScale < 0) {
    if (log::firstTime("audio-oneshot-volume")) log::warn("one-shot volume %f refused", double(volumeScale));
    return;
  }
  if (AudioMixer* m = mixer()) m->startVoice(slot_, std::move(clip), false, volumeScale);
}

bool AudioSource::isPlaying() const { return mixer_ && voice_ && mixer_->playing(voice_); }

double AudioSource::time() const { return mixer_ && voice_ ? mixer_->voiceTime(voice_) : 0.0; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { detach(); }

}  // namespace crease
