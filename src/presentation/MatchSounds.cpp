#include "presentation/MatchSounds.h"

#include "match/MatchEvents.h"
#include "sound/MySoundManager.h"

namespace {

struct MomentSound {
  MATCH_EVENT event;
  SOUND_CLIP clip;
};
// Played from the object that told the moment.
constexpr MomentSound kMomentSounds[] = {
    {MATCH_EVENT::RUN_UP, SOUND_CLIP::CROWD_MEDIUM},
    {MATCH_EVENT::BALL_STRUCK, SOUND_CLIP::BALL_HIT},
};

}  // namespace

void listenForMatchSounds(const MySoundManager& sounds) {
  MatchEvents::listen(MATCH_LISTENER::SOUND, sounds.ownerId(), [](const MatchEvent& e) {
    for (const MomentSound& s : kMomentSounds)
      if (s.event == e.kind) MySoundManager::playSound(s.clip, e.by, false);
  });
}
