// The match's moments and what they sound: the umpire's calls, the crowd's roar and the
// commentator's lines, each at its moment, and heard from the scene's own objects.
#include <vector>

#include "PresentationScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "presentation/MatchSounds.h"
#include "sound/MySoundManager.h"

namespace presentationtest {
namespace {

using M = MATCH_EVENT;
using D = UMPIRE_DECISION;
using C = SOUND_CLIP;

MatchEvent event(M kind, int runs = 0, D decision = D::NONE) {
  MatchEvent e{kind};
  e.runs = runs;
  e.decision = decision;
  return e;
}

TEST(MatchSoundsFor, EachMomentItsCallsRoarAndLine) {
  struct Case {
    const char* what;
    MatchEvent e;
    std::optional<C> umpire;
    bool crowd;
    std::optional<C> commentary;
  };
  const Case cases[] = {
      {"the match opens", event(M::GROUND_SHOWN), {}, false, C::COMMENTARY_INTRO},
      {"a four reaches the rope", event(M::ROPE, 4), {}, true, C::COMMENTARY_FOUR_ONE},
      {"a six clears it", event(M::ROPE, 6), {}, true, C::COMMENTARY_SIX_ONE},
      {"the rope, counting nothing", event(M::ROPE, 0), {}, false, {}},
      {"the umpire's four", event(M::DECISION_GIVEN, 0, D::FOUR), C::UMPIRE_FOUR, false, {}},
      {"the umpire's six", event(M::DECISION_GIVEN, 0, D::SIX), C::UMPIRE_SIX, false, {}},
      {"a wide is no moment", event(M::DECISION_GIVEN, 0, D::WIDE), {}, false, {}},
      {"bowled: out", event(M::DECISION_GIVEN, 0, D::OUT), C::COMMENTARY_UMPIRE_OUT, true, C::COMMENTARY_OUT_ONE},
      {"the stance after", event(M::DECISION_GIVEN, 0, D::IDLE), {}, false, {}},
  };
  MatchSounds sounds;
  for (const Case& c : cases) {
    const MatchSounds::Moment m = sounds.soundsFor(c.e);
    EXPECT_EQ(m.umpire, c.umpire) << c.what;
    EXPECT_EQ(m.crowd, c.crowd) << c.what;
    EXPECT_EQ(m.commentary, c.commentary) << c.what;
  }
}

// The lines of a kind take turns; a catch gets its own line, and only the wicket it was.
TEST(MatchSoundsFor, LinesTakeTurnsAndACatchHasItsOwn) {
  MatchSounds sounds;
  std::vector<C> fours;
  for (int i = 0; i < 5; ++i) fours.push_back(*sounds.soundsFor(event(M::ROPE, 4)).commentary);
  EXPECT_EQ(fours, (std::vector<C>{C::COMMENTARY_FOUR_ONE, C::COMMENTARY_FOUR_TWO, C::COMMENTARY_FOUR_THREE,
                                   C::COMMENTARY_FOUR_FOUR, C::COMMENTARY_FOUR_ONE}));
  sounds.soundsFor(event(M::CATCH_JUDGED, 0, D::OUT));
  EXPECT_EQ(sounds.soundsFor(event(M::DECISION_GIVEN, 0, D::OUT)).commentary, C::COMMENTARY_CATCHOUT);
  EXPECT_EQ(sounds.soundsFor(event(M::DECISION_GIVEN, 0, D::OUT)).commentary, C::COMMENTARY_OUT_ONE);
  EXPECT_EQ(sounds.soundsFor(event(M::DECISION_GIVEN, 0, D::OUT)).commentary, C::COMMENTARY_OUT_TWO);
  // A catch turned down leaves the next wicket's line alone.
  sounds.soundsFor(event(M::CATCH_JUDGED, 0, D::NODDING));
  EXPECT_EQ(sounds.soundsFor(event(M::DECISION_GIVEN, 0, D::OUT)).commentary, C::COMMENTARY_OUT_ONE);
}

class Sounds_ : public PresentationScene {
 protected:
  // The clip each object's source plays now, by object name.
  std::string playing(const char* object) {
    GameObject* o = world().find(object, true);
    AudioSource* s = o ? o->getComponent<AudioSource>() : nullptr;
    return s && s->isPlaying() && s->clip() ? s->clip()->name() : std::string();
  }
};

// Told through the match's events, the scene's sounds play: the line from the commentator's
// own source, the umpire's call from the umpire; with the commentary off, the call alone.
TEST_F(Sounds_, AFoursCallAndLinePlayFromTheirOwnSources) {
  engine->addSystem<crease::AudioMixer>(*engine);  // the delivery scene plays no sound of its own
  MySoundManager* m = &world().create("SoundManager").addComponent<MySoundManager>();
  listenForMatchSounds(*m);  // as the scene assembly does
  frame();
  GameObject* umpire = world().find("Umpire", true);
  ASSERT_NE(umpire, nullptr);
  for (const bool commentary : {false, true}) {
    m->setCommentaryMode(commentary);
    MatchEvent rope = event(M::ROPE, 4);
    MatchEvents::raise(rope);
    MatchEvent four = event(M::DECISION_GIVEN, 0, D::FOUR);
    four.by = umpire;
    MatchEvents::raise(four);
    frame();
    EXPECT_NE(playing("Umpire").find("UMPIRE_FOUR"), std::string::npos) << commentary;
    EXPECT_EQ(playing(m->gameObject().name().c_str()).find("COMMENTARY_FOUR") != std::string::npos, commentary)
        << commentary;
  }
  m->setCommentaryMode(true);
}

}  // namespace
}  // namespace presentationtest
