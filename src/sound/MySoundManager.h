#pragma once
// The game's one player of sound clips. Clips (SOUND_CLIP) load from "SOUNDS/<name>" on first
// use and stay cached for the life of the scene; any scene object can sound: it gets an audio
// source on first use. The sound, music and commentary switches persist ("soundON",
// "musicON", "commentaryON": 0 on, 1 off, so an absent key is on); the sound switch is also the
// master volume.
#include <map>
#include <memory>
#include <set>

#include "platform/DumpSection.h"
#include "platform/World.h"
#include "sound/SoundClip.h"

namespace crease {
class AudioClip;
class AudioSource;
class AudioMixer;
}  // namespace crease

class MySoundManager : public crease::Component {
 public:
  static MySoundManager* SharedInstance() { return crease::SharedInstance<MySoundManager>::get(); }

  bool soundON = true;
  bool musicON = true;
  bool commentaryON = true;
  std::map<SOUND_CLIP, std::shared_ptr<crease::AudioClip>> SoundClip;
  // Every source the commentary channel has played on, for the whole run.
  static std::set<uint64_t> CommentryTransformList;
  // The in-match controller's object while a match runs (set by the controller): its source
  // plays the one-shots, and commentary is heard through the pause while it exists.
  static crease::Ref<crease::GameObject> inMatchController;

  // Reads the three switches.
  void Awake() override;
  void OnDestroy() override;

  void setSoundMode(bool soundMode);
  void setMusicMode(bool musicMode);
  void setCommentaryMode(bool commentaryMode);

  // Class-wide: each reaches the scene's manager, and does nothing without one.
  static std::shared_ptr<crease::AudioClip> getClip(SOUND_CLIP clipIndex);
  // Readies a clip an object will play in the middle of play: the clip loaded and the object
  // given its audio source, so its first playing costs no load. Each owner warms its own when
  // its scene is built; a missing clip is logged and looked for again when played.
  static void warm(SOUND_CLIP clipIndex, crease::GameObject* soundObject);
  static void playSound(SOUND_CLIP clipIndex, crease::GameObject* soundObject, bool loop);
  static void playCommentary(SOUND_CLIP clipIndex, crease::GameObject* soundObject, bool loop);
  static void playSoundOneShot(SOUND_CLIP clipIndex);
  static void startSound(SOUND_CLIP clipIndex, crease::GameObject* soundObject, float sec, bool loop);
  static void PlaySoundAfter(SOUND_CLIP clipIndex, crease::GameObject* soundObject, float sec, bool loop);
  static void StopSound(SOUND_CLIP clipIndex, crease::GameObject* soundObject);
  static void StopSoundAfter(SOUND_CLIP clipIndex, crease::GameObject* soundObject, float sec);
  static void Remove(SOUND_CLIP clipIndex, float sec, crease::GameObject* audioSrc);
  static void setAudioSourceVolume(crease::GameObject* audioSrc, float Volume, float sec);
  static void setVolume(float Volume);
  // The pause screen: the audio system held and silent; and back.
  static void PauseSound();
  static void ResumeSound();

 private:
  crease::DumpSection dump_;
  static crease::AudioMixer* mixer();
  void play(SOUND_CLIP clipIndex, crease::GameObject* soundObject, bool loop, bool commentary);
  void removeNow(SOUND_CLIP clipIndex, crease::Ref<crease::GameObject> audioSrc);
};
