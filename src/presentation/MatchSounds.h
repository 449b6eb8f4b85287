#pragma once
// The match's own sounds, heard as match events after every other listener but the record:
// the run-up's crowd and the bat on the ball from the actor that told them; the crowd's roar
// (CROWD_HIGH) at a boundary and a wicket; the umpire's four, six and out calls from the
// umpire as he signals them; and on the commentary channel (its own switch) the welcome at
// the ground, a line for each four and six, and one for each wicket (the catch's own when
// caught). The scene assembly subscribes them beside the sound manager, so they are heard as
// long as it lives; every clip they play is loaded with the scene.
#include <optional>

#include "match/MatchEvents.h"
#include "sound/SoundClip.h"

class MySoundManager;

class MatchSounds {
 public:
  // What a moment sounds: the umpire's call, the crowd's roar, the commentator's line.
  struct Moment {
    std::optional<SOUND_CLIP> umpire;
    bool crowd = false;
    std::optional<SOUND_CLIP> commentary;
  };
  // The lines of a kind take turns, so a match never hears the same one twice running.
  Moment soundsFor(const MatchEvent& e);

 private:
  unsigned fourTurn_ = 0, sixTurn_ = 0, outTurn_ = 0;
  bool caught_ = false;  // the appeal answered out was a catch
};

void listenForMatchSounds(const MySoundManager& sounds);
