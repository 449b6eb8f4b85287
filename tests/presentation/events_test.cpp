// The match's moments as presentation hears them: the view, the announcement and the banner
// each moment brings, and the order and lifetime of the listeners.
#include <string>
#include <vector>

#include "PresentationScene.h"

namespace presentationtest {
namespace {

using E = EFFECTS;
using M = MATCH_EVENT;
using T = CAMERA_TYPES;
using D = UMPIRE_DECISION;

class MatchEvents_ : public PresentationScene {};

// Only the kind is set. The tables below count on the other fields staying at their defaults for
// the plain variant of a moment, such as a short throw or a stumping not given.
MatchEvent event(M kind) { return MatchEvent{kind}; }
// The stumpsDown flag changes what a decision announces: OUT with it set expects EFFECT_OUT at
// once, while OUT without it expects nothing new.
MatchEvent decision(D d, bool stumpsDown = false) {
  MatchEvent e{M::DECISION_SIGNALLED};
  e.decision = d;
  e.stumpsDown = stumpsDown;
  return e;
}

TEST_F(MatchEvents_, EachMomentChoosesItsViewAndLeavesTheOthersAlone) {
  struct Case {
    const char* what;
    MatchEvent e;
    T view;  // SHOW_CHEERS_GIRLS: the camera stays where it was set before
  };
  // The same kind as the short throw in the table; the flag alone turns the expected view from
  // SMOOTH_FOLLOW_BALL to SMOOTH_LOOK_AT_BALL.
  MatchEvent longThrow{M::THROWN};
  longThrow.longThrow = true;
  const Case cases[] = {
      {"run-up", event(M::RUN_UP), T::FOLLOW_BOWLER},
      {"struck", event(M::BALL_OFF_BAT), T::SMOOTH_FOLLOW_BALL},
      {"near the rope", event(M::BALL_NEAR_ROPE), T::SWITCH_TO_NEAREST_STADIUM_CAMERA},
      {"gathered", event(M::GATHERED), T::STEADY},
      {"keeper at the stumps", event(M::KEEPER_AT_STUMPS), T::WK_STUMPING_CAMERA},
      {"short throw", event(M::THROWN), T::SMOOTH_FOLLOW_BALL},
      {"long throw", longThrow, T::SMOOTH_LOOK_AT_BALL},
      {"the umpire steps in", event(M::UMPIRE_STEPS_IN), T::SHOW_UMPIRE_DECISION},
      {"not out signalled", decision(D::NODDING), T::SHOW_UMPIRE_DECISION},
      {"a wide has no view of its own", decision(D::WIDE), T::SHOW_CHEERS_GIRLS},
      {"a four has no view of its own", decision(D::FOUR), T::SHOW_CHEERS_GIRLS},
      {"the walk-off", event(M::BATSMAN_WALKS_OFF), T::EXIT_GROUND_CAMERA},
      {"a cleared banner moves no camera", event(M::CLEAR_ALL), T::SHOW_CHEERS_GIRLS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set afresh for each case, so a view left by the case before cannot pass for this one's. No
    // case expects this view as its own choice, so finding it afterwards means the moment moved no
    // camera.
    director->setCurrentCameraTypeTo(T::SHOW_CHEERS_GIRLS);
    // No frame runs between the raise and the check: the view has to be chosen inside the call.
    MatchEvents::raise(c.e);
    EXPECT_EQ(director->cameraType, c.view);
  }
}

TEST_F(MatchEvents_, TheAnnouncementsComeAtOnceOrAfterTheirDelay) {
  struct Case {
    const char* what;
    MatchEvent e;
    E shown;      // at once (NONE: nothing new)
    E later;      // after the delay (NONE: none pending)
    float after;  // seconds
  };
  // Two kinds appear in more than one form. ROPE differs by its runs, a four waiting 0.4 s and a
  // six 0.2 s, and STUMPS_BROKEN announces something only on a free hit.
  MatchEvent four{M::ROPE}, six{M::ROPE}, freeHitBowled{M::STUMPS_BROKEN}, stumped{M::STUMPING_JUDGED};
  four.runs = 4;
  six.runs = 6;
  freeHitBowled.freeHit = true;
  stumped.out = true;
  const Case cases[] = {
      {"four", four, E::NONE, E::EFFECT_4_RUNS, 0.4f},
      {"six", six, E::NONE, E::EFFECT_6_RUNS, 0.2f},
      {"bowled on a free hit", freeHitBowled, E::NONE, E::EFFECT_NOT_OUT, 1.2f},
      {"bowled", event(M::STUMPS_BROKEN), E::NONE, E::NONE, 0},
      {"stumped", stumped, E::EFFECT_OUT, E::NONE, 0},
      {"not stumped", event(M::STUMPING_JUDGED), E::EFFECT_NOT_OUT, E::NONE, 0},
      {"no-ball", event(M::FREE_HIT_NEXT), E::EFFECT_FREE_HITS, E::NONE, 0},
      {"over his head", event(M::HEIGHT_NO_BALL), E::EFFECT_NO_BALL, E::NONE, 0},
      {"wide signalled", decision(D::WIDE), E::EFFECT_WIDE, E::NONE, 0},
      {"out with the stumps down", decision(D::OUT, true), E::EFFECT_OUT, E::NONE, 0},
      {"out caught: the appeal announced it", decision(D::OUT), E::NONE, E::NONE, 0},
      {"no-ball with the stumps down", decision(D::NO_BALL, true), E::EFFECT_FREE_HITS, E::NONE, 0},
      {"the struck ball on its way", event(M::BALL_OFF_BAT), E::NONE, E::NONE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hides what the last case showed and calls off what it left pending, so both flags below
    // speak for this case alone.
    effects->DisplayEffect(E::NONE);
    MatchEvents::raise(c.e);
    EXPECT_EQ(effects->showEffect, c.shown != E::NONE);
    // With nothing shown, showEffect alone decides, and whatever currentEffect holds is not looked
    // at.
    if (c.shown != E::NONE) EXPECT_EQ(effects->currentEffect, c.shown);
    EXPECT_EQ(effects->pendingEffect, c.later != E::NONE);
    if (c.later == E::NONE) continue;
    // Game time in microseconds, with 0.1 s to spare: a four's 0.4 s gives 400000 + 100000, so
    // frames run for at most about half a second. The limit keeps an announcement that never comes
    // from looping forever.
    const int64_t until = engine->time.gameMicros() + int64_t(c.after * 1e6) + 100000;
    while (effects->pendingEffect && engine->time.gameMicros() < until) frame();
    EXPECT_EQ(effects->currentEffect, c.later);
  }
}

TEST_F(MatchEvents_, TheBannerRisesWithTheWalkOffAndIsTakenDownWithTheAnnouncements) {
  MatchEvent walkOff{M::BATSMAN_OUT_SHOWN};
  walkOff.duck = true;
  MatchEvents::raise(walkOff);
  EXPECT_EQ(banners->currentBanner, BANNERS::BANNER_BATSMAN_DETAILS);
  EXPECT_EQ(effects->currentEffect, E::DUCK_ANIMATION);
  // Takes down the banner only, whereas CLEAR_ALL further down takes the announcement with it.
  MatchEvents::raise(M::CLEAR_BANNER);
  EXPECT_FALSE(banners->showBanner);
  EXPECT_TRUE(effects->showEffect);  // the duck walks on
  // Raised again to bring the banner back, so that CLEAR_ALL has both to remove.
  MatchEvents::raise(walkOff);
  MatchEvents::raise(M::CLEAR_ALL);
  EXPECT_FALSE(banners->showBanner);
  EXPECT_FALSE(effects->showEffect);
  // The duck flag is left unset. Since CLEAR_ALL has just hidden the effect, a showEffect still
  // false shows that this walk-off started none.
  MatchEvent scored{M::BATSMAN_OUT_SHOWN};  // he made runs: the banner alone
  MatchEvents::raise(scored);
  EXPECT_TRUE(banners->showBanner);
  EXPECT_FALSE(effects->showEffect);
}

// A listener that notes what it heard in a shared list.
class Ear : public Component {
 public:
  // Listens under this component's owner id, which is what forget() takes to end it. The list and
  // the name are kept as bare pointers, so both must outlive every raise that reaches this ear.
  void hear(MATCH_LISTENER as, std::vector<std::string>* heard, const char* name) {
    MatchEvents::listen(as, ownerId(), [heard, name](const MatchEvent& e) {
      heard->push_back(std::string(name) + ":" + std::string(enumName(e.kind)));
    });
  }
};

TEST_F(MatchEvents_, ListenersHearInTheirFixedOrderAndNotOnceTheyAreGone) {
  std::vector<std::string> heard;
  Ear& sound = world().create("sound ear").addComponent<Ear>();
  Ear& banner = world().create("banner ear").addComponent<Ear>();
  Ear& camera = world().create("camera ear").addComponent<Ear>();
  // Subscribed in the opposite order to the one they hear in; each takes its slot over.
  sound.hear(MATCH_LISTENER::SOUND, &heard, "sound");
  banner.hear(MATCH_LISTENER::BANNER, &heard, "banner");
  camera.hear(MATCH_LISTENER::CAMERA, &heard, "camera");
  // Goes by owner id, so the three ears, each with its own, still hear the toss.
  MatchEvents::forget(effects->ownerId());
  MatchEvents::raise(M::TOSS);
  // The slot sets the order, not the time of subscribing: sound subscribed first and hears last.
  EXPECT_EQ(heard, (std::vector<std::string>{"camera:TOSS", "banner:TOSS", "sound:TOSS"}));

  heard.clear();
  world().destroy(banner.gameObject());  // gone without forgetting
  // Lets the destruction take effect before the next raise.
  frame();
  MatchEvents::forget(sound.ownerId());
  MatchEvents::raise(M::RUN_UP);
  // Two ways of leaving are covered at once, the banner ear by destruction and the sound ear by
  // forget(), and only the camera ear remains.
  EXPECT_EQ(heard, (std::vector<std::string>{"camera:RUN_UP"}));
  EXPECT_FALSE(MatchEvents::listening(MATCH_LISTENER::BANNER));
}

}  // namespace
}  // namespace presentationtest
