/*
 * Starts, delays, stops and releases sounds on the audio sources of scene objects. Immediate and
 * delayed plays meet in play(), which checks the switches, finds or adds the source and takes the
 * clip from the SoundClip cache that getClip fills; one-shots go straight to the in-match
 * controller's source. Delayed work goes through the engine's scheduler under the manager's own id
 * and holds its target as a Ref, looked up again when the time comes. Stopping ends in removeNow,
 * which gives up the cached clip, so a later play loads it again. Pausing and the sound switch
 * both act on the mixer's listener volume.
 */
#include "sound/MySoundManager.h"

#include "platform/Engine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

using namespace crease;

std::set<uint64_t> MySoundManager::CommentryTransformList;
Ref<GameObject> MySoundManager::inMatchController;

namespace {
// BALL_HIT gives "SOUNDS/BALL_HIT". Loading and unloading both build the path here, so they name
// the same resource.
std::string clipPath(SOUND_CLIP c) { return std::string("SOUNDS/") + std::string(enumName(c)); }
}  // namespace

AudioMixer* MySoundManager::mixer() { return Engine::get().system<AudioMixer>(); }

void MySoundManager::Awake() {
  Prefs& p = prefs();
  soundON = p.getInt("soundON") == 0;
  musicON = p.getInt("musicON") == 0;
  commentaryON = p.getInt("commentaryON") == 0;
  setVolume(soundON ? 1.0f : 0.0f);  // the sound switch is the master volume
  dump_.set(ownerId(), "sound", [this](nlohmann::json& root) {
    nlohmann::json& s = root["sound"];
    s["soundON"] = soundON;
    s["musicON"] = musicON;
    s["commentaryON"] = commentaryON;
    AudioMixer* m = mixer();
    s["volume"] = m ? m->listenerVolume() : 1.0f;
    s["paused"] = m ? m->listenerPaused() : false;
    nlohmann::json playing = nlohmann::json::array();
    for (AudioSource* src : world().findComponents<AudioSource>())
      if (src->isPlaying() && src->clip())
        playing.push_back({{"object", src->gameObject().name()}, {"clip", src->clip()->name()}, {"loop", src->loop()}});
    s["playing"] = std::move(playing);
  });
}

// The dump callback captures this manager, so it must not outlive it.
void MySoundManager::OnDestroy() { dump_.drop(); }

void MySoundManager::setSoundMode(bool soundMode) {
  soundON = soundMode;
  prefs().setInt("soundON", soundMode ? 0 : 1);
  setVolume(soundMode ? 1.0f : 0.0f);
}

// Only the switch is stored; sources already playing are left as they are.
void MySoundManager::setMusicMode(bool musicMode) {
  musicON = musicMode;
  prefs().setInt("musicON", musicMode ? 0 : 1);
}

void MySoundManager::setCommentaryMode(bool commentaryMode) {
  commentaryON = commentaryMode;
  prefs().setInt("commentaryON", commentaryMode ? 0 : 1);
  // The list holds ids, not pointers, and outlives a scene: an id that no longer leads to an audio
  // source fails the cast and is skipped.
  for (uint64_t id : CommentryTransformList)
    if (auto* src = dynamic_cast<AudioSource*>(world().component(id))) src->setVolume(commentaryMode ? 1.0f : 0.0f);
}

std::shared_ptr<AudioClip> MySoundManager::getClip(SOUND_CLIP clipIndex) {
  MySoundManager* m = SharedInstance();
  if (!m) return nullptr;
  // The first request creates an empty entry, and the reference lets the load fill it in place. An
  // entry left null by a failed load is tried again on the next call.
  auto& entry = m->SoundClip[clipIndex];
  if (!entry) {
    Resources& r = Engine::get().resources;
    entry = r.load<AudioClip>(clipPath(clipIndex));
    if (!entry) r.unload(clipPath(clipIndex));  // a missing clip is looked for again next time
  }
  return entry;
}

void MySoundManager::warm(SOUND_CLIP clipIndex, GameObject* soundObject) {
  if (!SharedInstance() || !soundObject) return;
  // The result can be dropped because the cache keeps the clip. The switches are not consulted, so
  // the clip is ready even if sound is turned on later.
  getClip(clipIndex);
  if (!soundObject->getComponent<AudioSource>()) soundObject->addComponent<AudioSource>();
}

void MySoundManager::play(SOUND_CLIP clipIndex, GameObject* soundObject, bool loop, bool commentary) {
  // The commentary has a switch of its own, under the sound's: with the sound off nothing is heard.
  const bool on = soundON && (!commentary || commentaryON);
  // Checked before a source is added, so a silenced sound leaves the object unchanged.
  if (!soundObject || !on) return;
  AudioSource* src = soundObject->getComponent<AudioSource>();
  if (!src) src = &soundObject->addComponent<AudioSource>();
  src->setLoop(loop);
  src->setEnabled(true);
  std::shared_ptr<AudioClip> clip = getClip(clipIndex);
  // Enabling the source is not enough when its object is inactive, hence the check after
  // setEnabled.
  if (!src->isActiveAndEnabled() || !clip) return;
  if (!src->loop()) src->Stop();  // a one-shot sound restarts from its beginning
  if (src->isPlaying()) return;   // a loop already going is left alone
  if (src->clip() != clip) src->setClip(clip);
  const bool heardWhenPaused =
      clipIndex == SOUND_CLIP::BUTTON_CLICK || (commentary && inMatchController.get() != nullptr);
  if (heardWhenPaused) {
    // Both are needed: PauseSound holds the listener and also sets its volume to 0, so a source
    // ignoring only the pause would run on silently.
    src->setIgnoreListenerPause(true);
    src->setIgnoreListenerVolume(true);
  }
  if (commentary && inMatchController.get()) CommentryTransformList.insert(src->id());
  src->Play();
}

void MySoundManager::playSound(SOUND_CLIP clipIndex, GameObject* soundObject, bool loop) {
  if (MySoundManager* m = SharedInstance()) m->play(clipIndex, soundObject, loop, false);
}

void MySoundManager::playCommentary(SOUND_CLIP clipIndex, GameObject* soundObject, bool loop) {
  if (MySoundManager* m = SharedInstance()) m->play(clipIndex, soundObject, loop, true);
}

void MySoundManager::playSoundOneShot(SOUND_CLIP clipIndex) {
  MySoundManager* m = SharedInstance();
  GameObject* host = inMatchController.get();
  if (!m || !m->soundON || !host) return;
  std::shared_ptr<AudioClip> clip = getClip(clipIndex);
  if (!clip) return;
  AudioSource* src = host->getComponent<AudioSource>();
  if (!src) src = &host->addComponent<AudioSource>();
  src->PlayOneShot(clip);
}

// The switches and the target are read when the delay ends, not now: with sec 2 and the sound
// turned off after one second, nothing plays.
void MySoundManager::startSound(SOUND_CLIP clipIndex, GameObject* soundObject, float sec, bool loop) {
  MySoundManager* m = SharedInstance();
  if (!m) return;
  Ref<GameObject> target(soundObject);
  Engine::get().scheduler.after(m->ownerId(), sec, [clipIndex, target, loop] {
    if (GameObject* o = target.get()) playSound(clipIndex, o, loop);
  });
}

// Unlike startSound, this needs the object to have an audio source already; without one nothing is
// scheduled.
void MySoundManager::PlaySoundAfter(SOUND_CLIP clipIndex, GameObject* soundObject, float sec, bool loop) {
  if (soundObject && soundObject->getComponent<AudioSource>()) startSound(clipIndex, soundObject, sec, loop);
}

void MySoundManager::StopSound(SOUND_CLIP clipIndex, GameObject* soundObject) {
  MySoundManager* m = SharedInstance();
  if (!m || !soundObject) return;
  AudioSource* src = soundObject->getComponent<AudioSource>();
  if (!src) return;
  // Stopping comes first because removeNow releases the clip only from a source that is not
  // playing. The source is stopped whatever clip it holds.
  src->Stop();
  m->removeNow(clipIndex, Ref<GameObject>(soundObject));
}

void MySoundManager::StopSoundAfter(SOUND_CLIP clipIndex, GameObject* soundObject, float sec) {
  if (soundObject && soundObject->getComponent<AudioSource>()) Remove(clipIndex, sec, soundObject);
}

void MySoundManager::Remove(SOUND_CLIP clipIndex, float sec, GameObject* audioSrc) {
  MySoundManager* m = SharedInstance();
  if (!m) return;
  Ref<GameObject> target(audioSrc);
  Engine::get().scheduler.after(m->ownerId(), sec, [m, clipIndex, target] { m->removeNow(clipIndex, target); });
}

// A source still playing keeps its clip and the resource stays loaded, but the cache entry goes in
// every case, even when the object no longer exists.
void MySoundManager::removeNow(SOUND_CLIP clipIndex, Ref<GameObject> audioSrc) {
  GameObject* o = audioSrc.get();
  AudioSource* src = o ? o->getComponent<AudioSource>() : nullptr;
  if (src && !src->isPlaying()) {
    src->Stop();
    // The local pointer keeps the clip alive while the mixer unloads it and the source lets go of
    // it.
    if (std::shared_ptr<AudioClip> clip = src->clip()) {
      if (AudioMixer* mx = mixer()) mx->unloadClip(*clip);
      src->setClip(nullptr);
    }
    Engine::get().resources.unload(clipPath(clipIndex));
  }
  SoundClip.erase(clipIndex);
}

// A mute followed by a single step, not a fade: with Volume 0.8 and sec 2 the source is silent for
// two seconds, then jumps to 0.8.
void MySoundManager::setAudioSourceVolume(GameObject* audioSrc, float Volume, float sec) {
  MySoundManager* m = SharedInstance();
  AudioSource* src = audioSrc ? audioSrc->getComponent<AudioSource>() : nullptr;
  if (!m || !src) return;
  src->setVolume(0);
  Ref<AudioSource> target(src);
  Engine::get().scheduler.after(m->ownerId(), sec, [target, Volume] {
    if (AudioSource* s = target.get()) s->setVolume(Volume);
  });
}

void MySoundManager::setVolume(float Volume) {
  if (AudioMixer* m = mixer()) m->setListenerVolume(Volume);
}

// soundON is left untouched, so ResumeSound can work out the volume from it instead of remembering
// the old one.
void MySoundManager::PauseSound() {
  if (AudioMixer* m = mixer()) {
    m->setListenerPaused(true);
    m->setListenerVolume(0);
  }
}

void MySoundManager::ResumeSound() {
  if (AudioMixer* m = mixer()) {
    m->setListenerPaused(false);
    // Back to what the sound switch says: a player who turned the sound off keeps it off.
    const MySoundManager* manager = SharedInstance();
    // Without a manager there is no switch to ask, and the volume returns to 1.
    m->setListenerVolume(manager && !manager->soundON ? 0 : 1);
  }
}
