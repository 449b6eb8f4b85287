// The striker on the real match scene: the stroke scrubbed to meet the ball, batOffLength
// after the first sync step, the bounce variant of the player's stroke, a stroke replaced by a
// second one, the strike swap, the swipe from the run-up to the stroke and the ball leaving
// the bat within the stroke's sector, and button mode's six buttons.
#include <cmath>
#include <vector>

#include "StrikerScene.h"
#include "gui/ui.h"
#include "platform/physics/Collider.h"

using namespace crease;
using namespace strikertest;
using S = BATSMAN_STATES;

namespace {

// The stroke's sector on the ground, as the batsman's heading for the ball: (0, 360].
float headingOf(vec3 v) { return std::fmod(std::atan2(v.x, v.z) * kRad2Deg + 360.0f, 360.0f); }

}  // namespace

TEST_F(StrikerScene, TheStrokeCollidersHangUnderTheStrikerTaggedBat) {
  playerBats();
  for (const StrokeRow& r : kStrokeTable) {
    GameObject* c = bat->shotColliders[size_t(r.collider)].get();
    ASSERT_NE(c, nullptr) << enumName(r.stroke);
    EXPECT_EQ(c->tag(), "Bat");
    auto* box = c->getComponent<Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(box->enabled());  // all off at the stance
  }
  EXPECT_EQ(bat->transform().eulerAngles().y, 270);
}

TEST_F(StrikerScene, TheClipMeetsTheBallAtTheContactPointAndNeverRunsBackwards) {
  playerBats();
  bowl();
  frame(3);
  ASSERT_TRUE(ball->isInAccuracyZone);  // set at the release
  bat->setCurrentStateTo(S::STRAIGHT_DRIVE);
  ASSERT_EQ(bat->currentState, S::STRAIGHT_DRIVE);
  EXPECT_FALSE(bat->isPlayWithNormalSpeed);
  EXPECT_TRUE(bat->shotColliders[7]->getComponent<Collider>()->enabled());
  const float dist = bat->dist;
  ASSERT_GT(dist, 10);
  // The ball moves in its own step before the striker's, and in free flight again in the
  // integration after it: the clip stands between the two distances of the step.
  constexpr float kContact = 0.564f;
  float last = 0, dBefore = 0;
  for (int i = 0; i < 200 && !ball->isHitToBat; ++i) {
    frame();
    const float t = clipTime();
    const float d = glm::length(ball->transform().position() - bat->startPoint);
    EXPECT_GE(t + 1e-5f, last) << "step " << i;  // never backwards
    if (d <= dist && !ball->isHitToBat) {
      EXPECT_GE(t, std::min(dBefore, dist) / dist * kContact - 1e-3f) << "step " << i;
      EXPECT_LE(t, std::max(last, d / dist * kContact) + 1e-3f) << "step " << i;
    }
    last = t;
    dBefore = d;
  }
  ASSERT_TRUE(ball->isHitToBat) << "the bat met the ball";
  // The bat met it at the stroke's contact, within the last step's way.
  EXPECT_NEAR(last, kContact, 0.03f);
  EXPECT_GE(last, bat->batOffLength);
  // Past the contact the stroke plays out at 1.2.
  frame();
  EXPECT_FLOAT_EQ(bat->machine.animation()->state("STRAIGHT_DRIVE")->speed(), 1.2f);
}

TEST_F(StrikerScene, BatOffLengthIsTheContactLessATenthAfterTheFirstSync) {
  playerBats();
  for (const StrokeRow& r : kStrokeTable) {
    bowl();
    frame(2);
    bat->setCurrentStateTo(r.stroke);
    EXPECT_FLOAT_EQ(bat->batOffLength, r.batOffLength) << enumName(r.stroke);  // the table's until then
    frame();
    EXPECT_FLOAT_EQ(bat->batOffLength, r.animationLength - 0.1f) << enumName(r.stroke);
    bat->setCurrentStateTo(S::IDLE_TAP);
  }
}

TEST_F(StrikerScene, AStrokeStartedOutsideTheZonePlaysAtItsOwnSpeedWithoutItsCollider) {
  playerBats();
  bowl();
  frame(2);
  ball->isInAccuracyZone = false;  // the ball has left the zone
  bat->setCurrentStateTo(S::COVER_DRIVE);
  EXPECT_TRUE(bat->isPlayWithNormalSpeed);
  EXPECT_FALSE(bat->shotColliders[5]->getComponent<Collider>()->enabled());
  frame();
  EXPECT_FLOAT_EQ(bat->machine.animation()->state("COVER_DRIVE")->speed(), 1.2f);
}

TEST_F(StrikerScene, ThePlayersPullAgainstAShortBallIsThePullBounce) {
  playerBats();
  struct Row {
    int length;  // the marker the cursor sits on
    bool player;
    S played;
  };
  const Row rows[] = {{3, true, S::PULL_BOUNCE}, {4, true, S::PULL_BOUNCE}, {2, true, S::PULL}, {3, false, S::PULL}};
  for (const Row& r : rows) {
    record().isPlayerBatting = r.player;
    // The length is read from the marker nearest the cursor, now.
    GameObject* markers = world().find("BallLengthTypes", true);
    ASSERT_TRUE(markers);
    ASSERT_GT(int(markers->transform().children().size()), r.length);
    cursor->transform().setPosition(markers->transform().children()[size_t(r.length)]->position());
    ASSERT_EQ(indicator->GetBallLengthType(), r.length);
    bat->setCurrentStateTo(S::PULL);
    EXPECT_EQ(bat->currentState, r.played) << r.length;
    EXPECT_EQ(bat->machine.current(), r.played);
    EXPECT_FLOAT_EQ(bat->animationLength, strokeRow(r.played)->animationLength);
    bat->setCurrentStateTo(S::IDLE_TAP);
  }
}

TEST_F(StrikerScene, ASecondStrokeReplacesTheFirstAndOnlyItsRecoveryFollows) {
  playerBats();
  ball->isInAccuracyZone = false;  // both play at their own speed
  bat->setCurrentStateTo(S::COVER_DRIVE);
  frame(10);
  bat->setCurrentStateTo(S::ON_DRIVE);
  Animation* a = bat->machine.animation();
  bool coverRecovered = false, onRecovered = false;
  for (int i = 0; i < 150; ++i) {
    frame();
    coverRecovered |= a->IsPlaying("COVER_DRIVE_RETURN");
    onRecovered |= a->IsPlaying("ON_DRIVE_RETURN");
  }
  EXPECT_FALSE(coverRecovered);
  EXPECT_TRUE(onRecovered);
  EXPECT_EQ(bat->currentState, S::ON_DRIVE);
}

TEST_F(StrikerScene, AStateEnteredAfterTheStrokeDropsItsPendingRecoveryARefusedRunKeepsIt) {
  struct Row {
    S next;
    bool recovers;  // the stroke's recovery still plays
  };
  // A cancel while he is not running is refused: the stroke and what it has pending stay.
  const Row rows[] = {{S::SKIP_SHOT, false}, {S::RUN, false}, {S::CANCEL_RUN, true}};
  playerBats();
  for (const Row& r : rows) {
    SCOPED_TRACE(enumName(r.next));
    bat->setCurrentStateTo(S::IDLE_TAP);
    ball->isInAccuracyZone = false;
    bat->setCurrentStateTo(S::ON_DRIVE);
    Animation* a = bat->machine.animation();
    for (int i = 0; i < 150 && !bat->machine.signalPending("recovery"); ++i) frame();
    ASSERT_TRUE(bat->machine.signalPending("recovery"));
    bat->setCurrentStateTo(r.next);
    EXPECT_EQ(bat->machine.current(), r.recovers ? S::ON_DRIVE : r.next);
    seconds(0.5);
    EXPECT_EQ(a->IsPlaying("ON_DRIVE_RETURN"), r.recovers);
  }
}

TEST_F(StrikerScene, StandingWithTheStrikeChangedSwapsTheBatsmenUnlessHeIsOut) {
  struct Row {
    bool out;
    bool swapped;
  };
  for (const Row r : {Row{false, true}, Row{true, false}}) {
    playerBats();
    const int striker = record().strikerId(), other = record().runnerId();
    const int gmStriker = gm->BatsManIndex, gmRunner = gm->RunnerIndex;
    record().isStrikeChanged = true;
    record().isBatsManOut = r.out;
    bat->setCurrentStateTo(S::IDLE_STAND);
    EXPECT_EQ(record().strikerId(), r.swapped ? other : striker);
    EXPECT_EQ(record().runnerId(), r.swapped ? striker : other);
    EXPECT_EQ(gm->BatsManIndex, r.swapped ? gmRunner : gmStriker);
    EXPECT_EQ(gm->RunnerIndex, r.swapped ? gmStriker : gmRunner);
    EXPECT_EQ(record().isStrikeChanged, r.out);
    // Put back for the next row.
    record().isBatsManOut = false;
    record().isStrikeChanged = false;
    if (r.swapped) bat->StrikeChange();
  }
}

TEST_F(StrikerScene, TheLeftHanderIsTheMirrorOnHisOwnMark) {
  playerBats(BATSMAN_TYPE::LH_BATSMAN);
  bat->setCurrentStateTo(S::IDLE_STAND);
  EXPECT_EQ(bat->batsManType, BATSMAN_TYPE::LH_BATSMAN);
  EXPECT_FLOAT_EQ(bat->transform().localScale().z, -1);
  EXPECT_NEAR(bat->transform().position().x, at("LH_BatsMan_idle_Pos").x, 1e-4);
  bat->setBatsManType(BATSMAN_TYPE::RH_BATSMAN);
  EXPECT_FLOAT_EQ(bat->transform().localScale().z, 1);
  EXPECT_NEAR(bat->transform().position().x, at("RH_BatsMan_idle_Pos").x, 1e-4);
}

TEST_F(StrikerScene, LoftComesFromThePreviousStrokeAndLowForTheFirst) {
  playerBats();
  controller->isLaftShot = true;
  auto swipeAndPitch = [&](vec2 from, vec2 to) {
    bat->setCurrentStateTo(S::IDLE_TAP);
    bowl();
    frame();
    swipe(from, to);
    return bat->objSwipe->pitch();
  };
  // First: a cover drive (MEDIUM in the table) lofted as LOW, the class nothing set yet.
  float p = swipeAndPitch({700, 320}, {300, 320});
  EXPECT_EQ(bat->lastStroke.stroke, S::COVER_DRIVE);
  EXPECT_GE(p, 350);
  EXPECT_LE(p, 355);
  // Then a straight-right hook: lofted by the cover drive's MEDIUM.
  p = swipeAndPitch({300, 320}, {700, 320});
  EXPECT_EQ(bat->lastStroke.stroke, S::HOOK);
  EXPECT_GE(p, 338);
  EXPECT_LE(p, 350);
  // And the next one by the hook's HIGH.
  p = swipeAndPitch({700, 320}, {300, 320});
  EXPECT_GE(p, 330);
  EXPECT_LE(p, 335);
}

// A swipe during the delivery, on the line of the stroke's collider: the stroke it plays, and
// the ball's velocity once it has left the bat.
class SwipedDelivery : public StrikerScene {
 protected:
  vec3 play(vec2 from, vec2 to, S stroke) {
    playerBats();
    const vec3 contact = bat->shotColliders[size_t(strokeRow(stroke)->collider)]->transform().position();
    bowl(1, {contact.x, 0.02f, 17.5f});
    swipeAsItArrives(from, to, contact.z);
    EXPECT_EQ(bat->currentState, stroke);
    for (int i = 0; i < 200 && !ball->isHitToBat; ++i) frame();
    EXPECT_TRUE(ball->isHitToBat) << enumName(stroke);
    EXPECT_EQ(bat->lastStroke.grade, int(SHOT_ACCURACY::PERFECT)) << "played as it arrived";
    frame(3);
    EXPECT_EQ(engine->dump.build()["ingame"]["batsman"]["stroke"], enumName(stroke));
    return ball->body()->velocity();
  }
  // The swipe angle the ball's heading on the ground comes from (heading = 70 - a).
  static float swipeAngleOf(vec3 v) { return std::fmod(70 - headingOf(v) + 720.0f, 360.0f); }
};

TEST_F(SwipedDelivery, ASwipeLeftIsACoverDriveToTheOffSideWithinItsSector) {
  const vec3 v = play({700, 320}, {300, 320}, S::COVER_DRIVE);
  ASSERT_GT(glm::length(vec2(v.x, v.z)), 1);
  EXPECT_GE(swipeAngleOf(v), 160 - 1);
  EXPECT_LE(swipeAngleOf(v), 192 + 1);
  EXPECT_LT(v.x, 0);  // the right-hander's off side
}

TEST_F(SwipedDelivery, ASwipeDownIsAnOnDriveToTheLegSideWithinItsSector) {
  const vec3 v = play({480, 150}, {480, 550}, S::ON_DRIVE);
  ASSERT_GT(glm::length(vec2(v.x, v.z)), 1);
  EXPECT_GE(swipeAngleOf(v), 256 - 1);
  EXPECT_LE(swipeAngleOf(v), 288 + 1);
  EXPECT_GT(v.x, 0);  // the leg side, opposite the cover drive
}

TEST_F(SwipedDelivery, TheSwipeAsTheBallArrivesIsTheBestStrokeEarlierOrLaterWorse) {
  // The same cover drive swiped at three moments, ball after ball: as it leaves the hand, as
  // it arrives, and once it has gone by. As it arrives it is graded PERFECT and always met,
  // harder than any early one; early ones are graded early and often beaten; late is too late.
  struct Moment {
    const char* what;
    int framesAfterRelease;  // -1: as it arrives
    int steps;               // from PERFECT, at least
  };
  const Moment moments[] = {{"at the release", 1, 3}, {"as it arrives", -1, 0}, {"gone by", 40, 3}};
  float bestSlowest = 1e9f, earlyFastest = 0;
  for (const Moment& m : moments) {
    int met = 0;
    for (int ballNo = 0; ballNo < 6; ++ballNo) {
      SCOPED_TRACE(std::string(m.what) + ", ball " + std::to_string(ballNo));
      TearDown();
      ASSERT_TRUE(build(RunMode::Headless));
      engine->random.reseed(uint64_t(100 + ballNo));
      playerBats();
      const vec3 contact = bat->shotColliders[size_t(strokeRow(S::COVER_DRIVE)->collider)]->transform().position();
      bowl(2, {contact.x, 0.02f, 18.0f});
      if (m.framesAfterRelease < 0) {
        swipeAsItArrives({700, 320}, {300, 320}, contact.z);
      } else {
        frame(m.framesAfterRelease);
        swipe({700, 320}, {300, 320}, 1);
      }
      for (int i = 0; i < 80 && !ball->isHitToBat && !ball->isHitToBody && !ball->isBallAtWicketKeeper; ++i) frame();
      frame(3);
      const int grade = bat->lastStroke.grade;
      EXPECT_GE(timingSteps(SHOT_ACCURACY(grade)), m.steps) << grade;
      if (m.steps == 0) EXPECT_EQ(grade, int(SHOT_ACCURACY::PERFECT));
      const float speed = ball->isHitToBat ? glm::length(ball->body()->velocity()) : 0;
      met += ball->isHitToBat;
      if (m.steps == 0) bestSlowest = std::min(bestSlowest, speed);
      if (m.framesAfterRelease == 1) earlyFastest = std::max(earlyFastest, speed);
      if (m.framesAfterRelease == 40) EXPECT_FALSE(ball->isHitToBat);
      // The grade is on the screen for the player to see.
      EXPECT_NE(engine->dump.build()["ingame"]["batsman"]["timing"], "");
    }
    if (m.steps == 0) EXPECT_EQ(met, 6) << m.what;
    if (m.framesAfterRelease == 1) EXPECT_LT(met, 6) << "a swipe at the release is beaten now and then";
  }
  EXPECT_GT(bestSlowest, earlyFastest) << "the best moment sends it harder than any early swipe";
}

TEST_F(SwipedDelivery, AWellTimedDriveAlongTheGroundCanReachTheRopeForFour) {
  // No loft bought: a cover drive swiped as the ball arrives, along the ground through an
  // empty field, at each difficulty's power. Some reach the rope rolling (a four); the same
  // stroke swiped at the release never does.
  for (int difficulty : {0, 1, 2}) {
    int fours = 0, earlyFours = 0;
    for (int ballNo = 0; ballNo < 6; ++ballNo) {
      for (bool early : {false, true}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty) + ", ball " + std::to_string(ballNo) + (early ? ", early" : ""));
        TearDown();
        ASSERT_TRUE(build(RunMode::Headless));
        engine->random.reseed(uint64_t(200 + ballNo));
        record().Difficulty = difficulty;
        playerBats();
        const vec3 contact = bat->shotColliders[size_t(strokeRow(S::COVER_DRIVE)->collider)]->transform().position();
        bowl(2, {contact.x, 0.02f, 18.0f});
        if (early) {
          frame(1);
          swipe({700, 320}, {300, 320}, 1);
        } else {
          swipeAsItArrives({700, 320}, {300, 320}, contact.z);
        }
        bool rope = false;
        for (int i = 0; i < 300 && !rope; ++i, frame()) rope = ball->isHitToBoundaryLine && ball->isHitToBat;
        if (!rope) continue;
        EXPECT_TRUE(ball->isBallGrounded) << "along the ground: a four, not a six";
        (early ? earlyFours : fours) += 1;
      }
    }
    EXPECT_GT(fours, 0) << "difficulty " << difficulty;
    EXPECT_EQ(earlyFours, 0) << "difficulty " << difficulty;
  }
}

TEST_F(SwipedDelivery, ALoftedStrokeGainsNothingOffTheMiddleAndIsSkiedNowAndThen) {
  // The paid loft, swiped as the ball arrives: never harder than its own power, and off the
  // top of the bat now and then however well timed (a lofted stroke risks a catch).
  int skied = 0;
  for (int ballNo = 0; ballNo < 12; ++ballNo) {
    SCOPED_TRACE(ballNo);
    TearDown();
    ASSERT_TRUE(build(RunMode::Headless));
    engine->random.reseed(uint64_t(300 + ballNo));
    playerBats();
    bat->objSwipe->laftPower = LAFT_POWER::HIGH;
    controller->isLaftShot = true;
    const vec3 contact = bat->shotColliders[size_t(strokeRow(S::COVER_DRIVE)->collider)]->transform().position();
    bowl(2, {contact.x, 0.02f, 18.0f});
    swipeAsItArrives({700, 320}, {300, 320}, contact.z);
    for (int i = 0; i < 80 && !ball->isHitToBat; ++i) frame();
    if (!ball->isHitToBat) continue;
    EXPECT_LE(bat->timedPower(), kLoftedPowerMost);
    skied += bat->timing.contact == TimedContact::SKIED;
  }
  EXPECT_GT(skied, 0);
  EXPECT_LT(skied, 12);
}

TEST_F(StrikerScene, NoSwipeIsReadOutsideTheDeliveryOrInButtonMode) {
  playerBats();
  inState(INGAME_STATES::SET_BALL_CURSOR);
  swipe({700, 320}, {300, 320});
  EXPECT_EQ(bat->currentState, S::IDLE_TAP);
  gm->isButtonMode = true;
  bowl();
  swipe({700, 320}, {300, 320});
  EXPECT_EQ(bat->currentState, S::IDLE_TAP);
}

TEST_F(StrikerScene, TheScoresAreaHoldsBackATapButNotASwipeThatEndsOnIt) {
  // (496, 155, 317, 57) is the HUD's for a tap; an upward swipe (the glance, the bye area)
  // ends there naturally and is a stroke, for either hand.
  struct Case {
    BATSMAN_TYPE hand;
    vec2 from, to;  // a tap when they are the same point
    S played;
  };
  const Case cases[] = {
      {BATSMAN_TYPE::RH_BATSMAN, {650, 420}, {650, 180}, S::BYE_AREA},
      {BATSMAN_TYPE::LH_BATSMAN, {650, 420}, {650, 180}, S::LEG_GLANCE},
      {BATSMAN_TYPE::RH_BATSMAN, {560, 430}, {760, 200}, S::LEG_GLANCE},
      {BATSMAN_TYPE::RH_BATSMAN, {650, 180}, {650, 180}, S::IDLE_TAP},
      {BATSMAN_TYPE::LH_BATSMAN, {650, 180}, {650, 180}, S::IDLE_TAP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.hand)) + " to " + std::to_string(c.to.y));
    TearDown();
    ASSERT_TRUE(build(RunMode::Headless));
    playerBats(c.hand);
    bowl();
    frame(2);
    swipe(c.from, c.to, c.from == c.to ? 0 : 4);
    EXPECT_EQ(bat->currentState, c.played);
  }
}

TEST_F(StrikerScene, EachOfTheSixButtonsPlaysItsStroke) {
  gm->isButtonMode = true;
  driver->fn = [this] { bat->BatsManOnGUI(); };
  for (BATSMAN_TYPE hand : {BATSMAN_TYPE::RH_BATSMAN, BATSMAN_TYPE::LH_BATSMAN}) {
    for (const StrokeButton& b : kStrokeButtons) {
      playerBats(hand);
      bowl(2);
      frame();
      const vec2 c = b.image.center();
      Input& in = engine->input;
      const vec2 px(c.x * float(engine->screenWidth()) / 960, c.y * float(engine->screenHeight()) / 640);
      in.pointerDown(px, 1);
      in.pointerUp(px);
      frame(3);
      const S expect = hand == BATSMAN_TYPE::RH_BATSMAN ? b.rightHanded : b.leftHanded;
      EXPECT_EQ(bat->lastStroke.stroke, expect) << enumName(b.normal);
      EXPECT_TRUE(isStroke(bat->currentState));
    }
  }
}

// Met on the full, before it pitched: the stroke sends the ball off in free flight, and the
// delivery's aim and bounce no longer touch it.
TEST_F(SwipedDelivery, AFullTossMetBeforeItPitchesLeavesTheBatOnTheStrokesLine) {
  playerBats();
  const vec3 contact = bat->shotColliders[size_t(strokeRow(S::COVER_DRIVE)->collider)]->transform().position();
  bowl(0, {contact.x, 0.3f, 34.0f});
  ball->isHitToBoundaryLine = true;  // the last ball went for four
  swipeAsItArrives({700, 320}, {300, 320}, contact.z);
  for (int i = 0; i < 200 && !ball->isHitToBat; ++i) frame();
  ASSERT_TRUE(ball->isHitToBat);
  EXPECT_FALSE(ball->delivery.pitched);
  EXPECT_FALSE(ball->isHitToBoundaryLine) << "this ball's boundary is still to come";
  frame(6);
  EXPECT_EQ(ball->phase(), BALL_PHASE::FREE_FLIGHT);
  const vec3 v = ball->body()->velocity();
  EXPECT_GT(glm::length(vec2(v.x, v.z)), 20);
  EXPECT_GE(swipeAngleOf(v), 160 - 1);
  EXPECT_LE(swipeAngleOf(v), 192 + 1);
}

TEST_F(StrikerScene, TheBatReachesAcrossToTheBallsLineOnlyWithinHisReach) {
  // A straight drive started in the zone against good-length balls on lines either side of
  // the stroke's own contact point: met within his reach (about 2.5 units across), missed
  // beyond it; the next stroke starts from the stroke's own place again.
  struct Case {
    float across;  // the ball's line at the batsman, from the stroke's contact point
    bool met;
  };
  const size_t entry = size_t(strokeRow(S::STRAIGHT_DRIVE)->collider);
  for (const Case& c : {Case{0, true}, Case{-1.8f, true}, Case{1.2f, true}, Case{-4.5f, false}}) {
    SCOPED_TRACE(c.across);
    TearDown();  // each ball on a fresh scene
    ASSERT_TRUE(build(RunMode::Headless));
    playerBats();
    GameObject* volume = bat->shotColliders[entry].get();
    ASSERT_NE(volume, nullptr);
    const vec3 home = volume->transform().position();
    bowl(2, {home.x + c.across, 0.02f, 18.0f});  // without spin it holds the pitch point's line
    frame(3);
    bat->setCurrentStateTo(S::STRAIGHT_DRIVE);
    for (int i = 0; i < 200 && !ball->isHitToBat && ball->transform().position().z < home.z + 3; ++i) frame();
    EXPECT_EQ(ball->isHitToBat, c.met);
    EXPECT_LE(std::abs(volume->transform().position().x - home.x), 2.5f + 1e-3f);
    bat->setCurrentStateTo(S::STRAIGHT_DRIVE);
    EXPECT_LT(glm::length(volume->transform().position() - home), 1e-4f) << "back at its own place";
  }
}

TEST_F(StrikerScene, ABallThatBeatsTheBatStrikesHisPadsDownTheLegSideAndBowlsHimOnTheStumps) {
  // No stroke: a ball outside leg stump meets his pads (his body, for leg byes: the run is on
  // offer); one at the stumps passes his pads and reaches them.
  struct Case {
    float x;  // the ball's line: its pitch point's, without spin
    bool pads, stumps;
  };
  for (const Case& c : {Case{0.85f, true, false}, Case{0.0f, false, true}}) {
    SCOPED_TRACE(c.x);
    TearDown();
    ASSERT_TRUE(build(RunMode::Headless));
    playerBats();
    controller->takeRunDecision = false;
    bowl(0, {c.x, 0.02f, 24.0f});  // a yorker: it stays low
    bool atStumps = false;  // within the stumps' box (this scene has no stumps to break)
    for (int i = 0; i < 150 && !ball->isHitToBody && !atStumps; ++i) {
      frame();
      const vec3 p = ball->transform().position();
      atStumps = p.z >= 29.46f - 0.4f && std::abs(p.x) <= 0.65f + 0.2f && p.y <= 2.9f;
    }
    EXPECT_EQ(ball->isHitToBody, c.pads);
    EXPECT_EQ(atStumps, c.stumps);
    EXPECT_EQ(controller->takeRunDecision, c.pads);
  }
}
