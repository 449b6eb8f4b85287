#pragma once
// A sound player on a scene object: one clip of its own (looped or not) and any number of
// overlapping one-shots, all under its volume and its two listener flags. Plays through the
// engine's AudioMixer; with no mixer added, or no clip, it plays nothing.
//
// When things happen:
// - Play: a source that is not looping starts its clip from the beginning, even while it
//   plays; a looping one already playing carries on (so playing the crowd loop on every GUI
//   pass keeps one unbroken loop). Nothing while the component is disabled or its object is
//   inactive.
// - Changing the clip stops the one playing. Stop ends the clip and every one-shot.
// - Disabling the component, deactivating its object or destroying it stops everything.
// - isPlaying is about the source's own clip, not its one-shots; it stays true while the
//   listener's pause holds the source, and turns false when a clip played once has played
//   its length (see AudioMixer for the clock).
#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace crease {

class AudioMixer;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to [0, 1]; out of range logs once
  // Plays on through the listener's pause (the game's button clicks and commentary).
  bool ignoreListenerPause() const { return ignorePause_; }
  void setIgnoreListenerPause(bool on);
  // Plays at its own volume whatever the listener's volume.
  bool ignoreListenerVolume() const { return ignoreVolume_; }
  void setIgnoreListenerVolume(bool on);

  void Play();
  void Stop();
  // Plays a clip once over whatever the source plays, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;
  // Seconds into the source's own clip; 0 when it is not playing.
  double time() const;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioMixer;
  AudioMixer* mixer();  // found on first use, with its slot
  void push();          // settings to the mixer
  void detach();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool ignorePause_ = false;
  bool ignoreVolume_ = false;
  AudioMixer* mixer_ = nullptr;
  uint32_t slot_ = 0;
  uint64_t voice_ = 0;
};

}  // namespace crease
