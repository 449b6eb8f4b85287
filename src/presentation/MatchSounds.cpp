#include "presentation/MatchSounds.h"

#include <array>
#include <memory>

#include "match/MatchEvents.h"
#include "platform/GameObject.h"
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

// The commentator's lines for a boundary: a different one each time, in turn (no random draw,
// so the match's own draws are untouched).
constexpr std::array<SOUND_CLIP, 4> kFourLines = {SOUND_CLIP::COMMENTARY_FOUR_ONE, SOUND_CLIP::COMMENTARY_FOUR_TWO,
                                                  SOUND_CLIP::COMMENTARY_FOUR_THREE, SOUND_CLIP::COMMENTARY_FOUR_FOUR};
constexpr std::array<SOUND_CLIP, 4> kSixLines = {SOUND_CLIP::COMMENTARY_SIX_ONE, SOUND_CLIP::COMMENTARY_SIX_TWO,
                                                 SOUND_CLIP::COMMENTARY_SIX_THREE, SOUND_CLIP::COMMENTARY_SIX_FOUR};
constexpr std::array<SOUND_CLIP, 2> kOutLines = {SOUND_CLIP::COMMENTARY_OUT_ONE, SOUND_CLIP::COMMENTARY_OUT_TWO};

}  // namespace

MatchSounds::Moment MatchSounds::soundsFor(const MatchEvent& e) {
  Moment m;
  auto next = [this](const auto& lines, unsigned& turn) {
    const SOUND_CLIP c = lines[turn % lines.size()];
    ++turn;
    return c;
  };
  switch (e.kind) {
    case MATCH_EVENT::GROUND_SHOWN: m.commentary = SOUND_CLIP::COMMENTARY_INTRO; break;
    case MATCH_EVENT::ROPE:
      // The ball over the rope: the crowd on its feet and the commentator's call.
      if (e.runs == 4) m.commentary = next(kFourLines, fourTurn_);
      if (e.runs == 6) m.commentary = next(kSixLines, sixTurn_);
      if (e.runs == 4 || e.runs == 6) m.crowd = true;
      break;
    case MATCH_EVENT::CATCH_JUDGED:
      if (e.decision == UMPIRE_DECISION::OUT) caught_ = true;
      break;
    case MATCH_EVENT::DECISION_GIVEN:
      switch (e.decision) {
        case UMPIRE_DECISION::FOUR: m.umpire = SOUND_CLIP::UMPIRE_FOUR; break;
        case UMPIRE_DECISION::SIX: m.umpire = SOUND_CLIP::UMPIRE_SIX; break;
        case UMPIRE_DECISION::OUT:
          // His finger up: the call, the crowd, and the commentator on how he went.
          m.umpire = SOUND_CLIP::COMMENTARY_UMPIRE_OUT;
          m.crowd = true;
          m.commentary = caught_ ? SOUND_CLIP::COMMENTARY_CATCHOUT : next(kOutLines, outTurn_);
          break;
        default: break;
      }
      caught_ = false;
      break;
    case MATCH_EVENT::BALL_RESET: caught_ = false; break;
    default: break;
  }
  return m;
}

void listenForMatchSounds(const MySoundManager& sounds) {
  crease::GameObject* voice = &sounds.gameObject();
  // Every clip a moment plays is loaded with the scene, so its first playing costs no load.
  for (SOUND_CLIP c : kFourLines) MySoundManager::warm(c, voice);
  for (SOUND_CLIP c : kSixLines) MySoundManager::warm(c, voice);
  for (SOUND_CLIP c : kOutLines) MySoundManager::warm(c, voice);
  for (SOUND_CLIP c : {SOUND_CLIP::COMMENTARY_INTRO, SOUND_CLIP::COMMENTARY_CATCHOUT, SOUND_CLIP::COMMENTARY_UMPIRE_OUT,
                       SOUND_CLIP::UMPIRE_FOUR, SOUND_CLIP::UMPIRE_SIX, SOUND_CLIP::CROWD_HIGH})
    MySoundManager::warm(c, voice);
  auto state = std::make_shared<MatchSounds>();
  MatchEvents::listen(MATCH_LISTENER::SOUND, sounds.ownerId(), [state, voice](const MatchEvent& e) {
    for (const MomentSound& s : kMomentSounds)
      if (s.event == e.kind) MySoundManager::playSound(s.clip, e.by, false);
    const MatchSounds::Moment m = state->soundsFor(e);
    if (m.umpire) MySoundManager::playSound(*m.umpire, e.by ? e.by : voice, false);
    if (m.crowd) MySoundManager::playSoundOneShot(SOUND_CLIP::CROWD_HIGH);
    if (m.commentary) MySoundManager::playCommentary(*m.commentary, voice, false);
  });
}
