// Fielders and keeper on the real scene: the chase, the hand-over, the throws, the catch and
// its appeal, the high take, the dives, the stumping and the first left-hand take.
#include "FieldingScene.h"

namespace fieldingtest {
namespace {

using F = FIELDER_STATES;
using K = WICKET_KEEPER_STATES;

// Length over the ground only, so a change of height does not count as running.
float flat(vec3 v) { return glm::length(vec2(v.x, v.z)); }

TEST_F(FieldingScene, ABallAt20UnitsASecondIsRunAtAFasterOneIntercepted) {
  for (float speed : {20.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    clearField(0);
    Fielder& f = place(0, {60, 0, -40}, {-1, 0, 0});
    fling({20, ball->body() ? 0.2f : 0.2f, -40}, {0, 0, speed});
    Fielder::fieldingActivated = true;
    f.activate = true;
    f.setCurrentStateTo(F::MOVE_TOWARDS_BALL);
    const vec3 before = f.transform().position();
    frame();
    const vec3 moved = f.transform().position() - before;
    ASSERT_GT(flat(moved), 0.5f);
    const vec3 ballGround{ballObject->transform().position().x, 0, ballObject->transform().position().z};
    const vec3 point = f.NearPointToBall->transform().position();
    const vec3 aim = speed <= fielding::kBallMagnitude ? ballGround : point;
    const float cosine = glm::dot(glm::normalize(moved), glm::normalize(aim - before));
    EXPECT_GT(cosine, 0.999f);
    if (speed > fielding::kBallMagnitude) {
      EXPECT_GT(glm::distance(point, ballGround), 10);  // ahead of the ball
    }
  }
}

TEST_F(FieldingScene, TheChaseIsHandedToTheNewNearestFielder) {
  // Passing -1 spares nobody, so this must come before the two are placed or it would move them
  // away again.
  clearField(-1);
  Fielder& a = place(0, {60, 0, 0}, {-1, 0, 0});
  Fielder& b = place(1, {-60, 0, 0}, {1, 0, 0});
  Fielder::fieldingActivated = true;
  // The ball lies 20 units from a and 100 from b; the second fling mirrors this, which makes b the
  // nearest by the same margin.
  fling({40, 0.2f, 0}, {0, 0, 0});
  frame(2);
  EXPECT_TRUE(a.activate);
  EXPECT_EQ(a.currentState, F::MOVE_TOWARDS_BALL);
  EXPECT_EQ(b.currentState, F::IDLE);
  fling({-40, 0.2f, 0}, {0, 0, 0});
  Fielder::fieldingActivated = true;
  frame(2);
  EXPECT_FALSE(a.activate);
  EXPECT_EQ(a.currentState, F::IDLE);  // not straight at him: he stands
  EXPECT_TRUE(b.activate);
  EXPECT_EQ(b.currentState, F::MOVE_TOWARDS_BALL);
  EXPECT_EQ(controller->FielderIndexPrev, 1);
}

// Thrown in by his distance. Out of his ground the striker keeps the ball live: the throw
// lands and the keeper goes for the stumps. Home, with no run on, the ball is dead in flight:
// the delivery ends a moment after the throw leaves the hand, the throw taken out of play.
TEST_F(FieldingScene, AGroundedBallIsThrownInByHisDistanceAndIsLiveUntilItLandsOnlyWhileARunIsOn) {
  struct Case {
    float distance;
    F state;
    float lobSpeed, lobHeight;
    bool strikerHome;
    bool tapped = false;  // the player's tap on the dead ball (endDeliveryNow)
  } cases[] = {
      {150, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, 1.4f, 5, false},
      {165, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER, 1, 11, false},
      {175, F::UNDER_ARM_THROW, 1, 15, false},
      {150, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, 1.4f, 5, true},
      {175, F::UNDER_ARM_THROW, 1, 15, true},
      {165, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER, 1, 11, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + (c.strikerHome ? ", striker home" : ", striker out of his ground"));
    SetUp();
    clearField(0);
    const vec3 k = keeper->transform().position();
    Fielder& f = place(0, k + vec3(0, 0, -c.distance), {0, 0, -1});
    ASSERT_NEAR(toKeeper(f), c.distance, 0.01f);
    // Rolling at him along the turf.
    fling(f.transform().position() + vec3(0, 0.25f, -8), {0, 0, 12});
    ASSERT_TRUE(until([&] { return f.currentState == c.state; }, 2)) << int(f.currentState);
    bat->insideCrease = c.strikerHome;
    ASSERT_TRUE(until([&] { return f.released(); }, 4));
    EXPECT_TRUE(ball->isBallThrownAtWeeketKeeper);
    EXPECT_FLOAT_EQ(ball->speed, c.lobSpeed - 0.2f);
    EXPECT_FLOAT_EQ(ball->trajectoryHeight, c.lobHeight);
    EXPECT_EQ(keeper->fielder.get(), &f.gameObject());
    if (c.strikerHome) {
      EXPECT_TRUE(ball->ballSettled());
      frame();
      EXPECT_TRUE(ball->deliveryEndPending());
      if (c.tapped) {
        ball->endDeliveryNow();
        EXPECT_NE(controller->currentState, INGAME_STATES::READY_TO_PLAY) << "a tap ends it at once";
      }
      ASSERT_TRUE(until([&] { return controller->currentState != INGAME_STATES::READY_TO_PLAY; }, 1));
      EXPECT_FALSE(ball->isBallAtWicketKeeper);
      EXPECT_FALSE(ball->rendererOn());  // the throw is out of the picture
    } else {
      EXPECT_FALSE(ball->ballSettled());
      frame();
      EXPECT_FALSE(ball->deliveryEndPending()) << "a tap does not end a live ball";
      ASSERT_TRUE(until([&] { return ball->isBallAtWicketKeeper; }, 3));
      EXPECT_TRUE(keeper->currentState == K::STUMP_RIGHT || keeper->currentState == K::STUMP_LEFT)
          << int(keeper->currentState);
    }
    TearDown();
  }
  SetUp();
}

TEST_F(FieldingScene, AnAirborneBallInHisVolumeIsAlwaysCaughtAndTheAppealAnswered) {
  struct Case {
    bool struck, noBall, ballMad;
    UMPIRE_DECISION decision;
    EFFECTS effect;
    int wickets;
  } cases[] = {
      {false, false, false, UMPIRE_DECISION::NODDING, EFFECTS::EFFECT_NOT_OUT, 0},
      {true, false, false, UMPIRE_DECISION::OUT, EFFECTS::EFFECT_OUT, 1},
      {true, true, false, UMPIRE_DECISION::NO_BALL, EFFECTS::EFFECT_FREE_HITS, 0},
      {true, true, true, UMPIRE_DECISION::OUT, EFFECTS::EFFECT_OUT, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    SetUp();
    lineUps();
    // One run is already on the board in all three places, so that a wicket has something to take
    // back and the zero checked below is not just the starting value.
    record().RunningRuns = 1;
    record().CurrentMatchRuns = 1;
    record().BatsmanObject()->BatsmanRuns = 1;
    indicator->isNoBall = c.noBall;
    record().use_Power_BallMadUmpire = c.ballMad;
    clearField(0);
    Fielder& f = place(0, {40, 0, 90}, {0, 0, -1});
    // Counted once the scene is complete and just before the ball flies, so an object created by
    // the catch itself would show up as a difference.
    const size_t objects = world().objectCount();
    // Eight units away at 25 a second, the ball is on him after about 0.32 s, still off the
    // ground.
    fling({40, 3.5f, 82}, {0, 0, 25}, c.struck);
    ASSERT_TRUE(until([&] { return f.currentState == F::CATCH_BOWLER; }, 1));
    EXPECT_EQ(world().objectCount(), objects) << "the catch's roar was made in play, not with the scene";
    ASSERT_TRUE(until([&] { return f.currentState == F::APPEAL; }, 4));
    // The umpire's answer and the score are read only once the appeal has run out and he is idle
    // again; earlier they may not be settled.
    ASSERT_TRUE(until([&] { return f.currentState == F::IDLE; }, 4));
    EXPECT_EQ(umpire->currentDecision, c.decision);
    EXPECT_EQ(effects->currentEffect, c.effect);
    EXPECT_EQ(record().WicketCount, c.wickets);
    if (c.wickets) {
      EXPECT_EQ(record().BatsmanObject()->outStatus, "Caught out");
      EXPECT_EQ(record().BowlerObject()->Wickets, 1);
      EXPECT_EQ(record().CurrentMatchRuns, 0);  // the run completed does not stand
    }
    TearDown();
  }
  SetUp();
}

TEST_F(FieldingScene, ABallFourteenAboveTheKeeperIsAShoulderHighNoBallUnlessTheSpeedBallIsOnOrItIsStruck) {
  struct Case {
    const char* what;
    bool speedBall, struckAfterTheJump;
  } cases[] = {{"a bouncer over him", false, false}, {"the speed ball on", true, false},
               {"struck as he went up (a late stroke)", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    lineUps();
    record().use_Power_SpeedBall = c.speedBall;
    clearField(-1);
    const vec3 k = keeper->transform().position();
    fling(k + vec3(0, 14, -3), {0, 0, 30}, false);
    keeper->setWicketKeeperState();
    EXPECT_EQ(keeper->currentState, K::CATCH_JUMP);
    if (c.struckAfterTheJump) ball->isHitToBat = true;
    until([&] { return umpire->currentDecision == UMPIRE_DECISION::NO_BALL; }, 3);
    if (c.speedBall) {
      EXPECT_EQ(keeper->currentState, K::CATCH_JUMP);  // he holds the pose
      EXPECT_NE(umpire->currentDecision, UMPIRE_DECISION::NO_BALL);
    } else if (c.struckAfterTheJump) {
      EXPECT_EQ(keeper->currentState, K::IDLE);
      EXPECT_NE(umpire->currentDecision, UMPIRE_DECISION::NO_BALL);
      EXPECT_EQ(record().TotalGameExtras, 0);
    } else {
      EXPECT_EQ(umpire->currentDecision, UMPIRE_DECISION::NO_BALL);
      EXPECT_EQ(effects->currentEffect, EFFECTS::EFFECT_NO_BALL);
      EXPECT_EQ(record().TotalGameExtras, 1);  // the height no-ball's extra
    }
    TearDown();
  }
  SetUp();
}

TEST_F(FieldingScene, AWideFiveToHisRightIsDivedForAndSignalledThirteenToHisLeftIsDivedAt) {
  struct Case {
    float right;  // units to his right
    K dive;
    bool gathered;
  } cases[] = {{5, K::DIVE_RIGHT, true}, {-13, K::DIVE_LEFT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    SetUp();
    lineUps();
    for (const char* z : {"WK_FRONT_SIDE", "WK_LEG_SIDE", "WK_OFF_SIDE", "WK_LONG_OFF_SIDE", "WK_LONG_LEG_SIDE"})
      engine->world.find(z, true)->setActive(false);  // no zone to meet
    clearField(-1);
    const vec3 k = keeper->transform().position();
    fling(k + vec3(-c.right, 2.5f, -6), {0, 0, 60}, false);  // his right is -x: he faces the bowler
    ball->isWideBall = true;
    keeper->setWicketKeeperState();
    EXPECT_EQ(keeper->currentState, c.dive);
    EXPECT_TRUE(keeper->isPlayingDive);
    ASSERT_TRUE(until([&] { return keeper->currentState != c.dive; }, 3));
    EXPECT_EQ(ball->isBallAtWicketKeeper, c.gathered);
    EXPECT_EQ(umpire->currentDecision == UMPIRE_DECISION::WIDE, c.gathered);
    if (!c.gathered) {
      EXPECT_EQ(keeper->currentState, K::IDLE);
    }
    TearDown();
  }
  SetUp();
}

TEST_F(FieldingScene, ABallPastTheWideLineIsAWideHoweverTheKeeperTakesIt) {
  // A delivery bowled past the wide line, unplayed, for either hand: taken in his gloves,
  // held in a dive, or dived at and missed (fetched from the outfield and thrown in), the
  // umpire calls it a wide and books the extra.
  struct Case {
    BATSMAN_TYPE hand;
    float line;  // the pitch point's x, towards the batsman's off side
    K take;
  };
  const Case cases[] = {
      {BATSMAN_TYPE::RH_BATSMAN, 3.0f, K::DIVE_RIGHT},
      {BATSMAN_TYPE::LH_BATSMAN, -3.0f, K::CATCH_RIGHT},
      {BATSMAN_TYPE::RH_BATSMAN, 6.5f, K::DIVE_RIGHT},
      {BATSMAN_TYPE::LH_BATSMAN, -6.5f, K::CATCH_RIGHT},
      {BATSMAN_TYPE::RH_BATSMAN, 11.0f, K::DIVE_LEFT},
      {BATSMAN_TYPE::LH_BATSMAN, -11.0f, K::DIVE_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.hand)) + " at " + std::to_string(c.line));
    SetUp();
    lineUps();
    record().BatsmanObject()->batsManType = c.hand;
    bat->setBatsManType(c.hand);
    keeper->StartWicketKeeper();
    clearField(-1);
    bowler->bowlerType = BOWLER_TYPE::FAST_BOWLER;
    indicator->ballLenghtType = 2;
    indicator->ballSpinDirection = 0;
    indicator->indicatorCurrentValue = 0.5f;
    indicator->isNoBall = false;
    engine->world.findWithTag("Ball_Cursor", true)->transform().setPosition({c.line, 0.02f, 18.0f});
    ball->resetBallVariables();
    ball->releaseAt(engine->world.find("BallReleasePosition", true)->transform().position(),
                    indicator->choice(bowler->bowlerType));
    std::vector<K> seen;
    const bool called = until([&] {
      if (seen.empty() || seen.back() != keeper->currentState) seen.push_back(keeper->currentState);
      return umpire->currentDecision == UMPIRE_DECISION::WIDE;
    }, 30);
    std::string states;
    for (K k : seen) states += std::string(enumName(k)) + " ";
    EXPECT_TRUE(ball->isWideBall);
    EXPECT_TRUE(called) << states;
    EXPECT_NE(std::find(seen.begin(), seen.end(), c.take), seen.end()) << states;
    EXPECT_EQ(record().TotalGameExtras, 1);
    TearDown();
  }
  SetUp();
}

TEST_F(FieldingScene, AnEdgeCarriedToTheKeeperIsCaughtBehindUnlessItBouncedOrWasANoBall) {
  struct Case {
    const char* what;
    bool struck, grounded, noBall;
    bool out;
  };
  const Case cases[] = {
      {"off the edge on the full", true, false, false, true},
      {"off the edge after a bounce", true, true, false, false},
      {"off the edge of a no-ball", true, false, true, false},
      {"off the pads", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    lineUps();
    clearField(-1);
    indicator->isNoBall = c.noBall;
    const vec3 k = keeper->transform().position();
    fling(k + vec3(0, 1.8f, -6), {0, 1, 24}, c.struck);
    ball->isHitToBody = !c.struck;
    ball->isBallGrounded = c.grounded;
    ASSERT_TRUE(until([&] { return ball->isBallAtWicketKeeper; }, 2));
    until([&] { return umpire->currentDecision != UMPIRE_DECISION::NONE; }, 3);
    EXPECT_EQ(umpire->currentDecision == UMPIRE_DECISION::OUT, c.out);
    EXPECT_EQ(record().WicketCount, c.out ? 1 : 0);
    if (c.out) {
      EXPECT_EQ(record().BatsmanObject()->outStatus, "Caught out");
    }
    TearDown();
  }
  SetUp();
}

TEST_F(FieldingScene, AThrowToTheStumpsWithTheStrikerOutIsARunOutNotCreditedToTheBowler) {
  for (int runs : {2, 3}) {
    SCOPED_TRACE(runs);
    SetUp();
    lineUps();
    MatchRecord& r = record();
    r.RunningRuns = runs;
    r.CurrentMatchRuns = runs;
    r.BatsmanObject()->BatsmanRuns = runs;
    // The striker out of his ground is what turns the take into a stumping; with him in, the same
    // throw ends in a plain catch, as in the throw-in test.
    bat->insideCrease = false;
    keeper->stumpRightSide = true;
    fling(keeper->transform().position() + vec3(0, 2, -1), {0, 0, 0});
    ball->isBallThrownAtWeeketKeeper = true;
    keeper->setWicketKeeperState();
    EXPECT_EQ(keeper->currentState, K::STUMP_RIGHT);
    // Stepping stops on the first frame that finds the stumps hit, so the clip time read next is
    // the moment of the break; further frames would carry it past.
    ASSERT_TRUE(until([&] { return stumps->isStumpHit; }, 3));
    const AnimationState* clip = keeper->machine.animation()->state("STUMP_RIGHT");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->normalizedTime(), kStumpBreakTime, 0.05f);  // the wicket broken at 0.74
    // The roll that picks the clip is not fixed here, so any of the three LEFT ones will do. The
    // range check relies on their enum values being consecutive.
    EXPECT_GE(int(stumps->current), int(STUMPS_ANIMATION::STUMPING_LEFT_1));
    EXPECT_LE(int(stumps->current), int(STUMPS_ANIMATION::STUMPING_LEFT_3));
    ASSERT_TRUE(until([&] { return umpire->currentDecision == UMPIRE_DECISION::OUT; }, 3));
    EXPECT_EQ(r.BatsmanObject()->outStatus, "Run out");
    EXPECT_EQ(r.WicketCount, 1);
    EXPECT_EQ(r.BowlerObject()->Wickets, 0);
    // Of three runs, two stand; with two, both stay. A catch, by contrast, wipes the completed
    // run.
    EXPECT_EQ(r.CurrentMatchRuns, runs > 2 ? runs - 1 : runs);
    TearDown();
  }
  SetUp();
}

// A wicket has fallen on this delivery and the next man is in when the keeper breaks the
// wicket with him out of his ground: the ball was dead, so nobody is given out, nobody is
// marked out, and the first wicket's signal is not followed by a second.
TEST_F(FieldingScene, TheWicketBrokenAfterAWicketOnTheSameDeliveryGivesNobodyOut) {
  lineUps();
  MatchRecord& r = record();
  r.deliveryReleased(false, false);
  r.caught();
  r.installBatsmen(2);
  ASSERT_FALSE(r.isBatsManOut);
  bat->insideCrease = false;
  keeper->stumpRightSide = true;
  fling(keeper->transform().position() + vec3(0, 2, -1), {0, 0, 0});
  ball->isBallThrownAtWeeketKeeper = true;
  keeper->setWicketKeeperState();
  ASSERT_TRUE(until([&] { return stumps->isStumpHit; }, 3));
  const bool signalled = until([&] {
    return umpire->currentDecision == UMPIRE_DECISION::OUT || umpire->currentDecision == UMPIRE_DECISION::NODDING;
  }, 3);
  EXPECT_FALSE(signalled) << "no second OUT, and no appeal to turn down either";
  EXPECT_EQ(r.WicketCount, 1);
  EXPECT_FALSE(r.isBatsManOut);
  EXPECT_FALSE(r.BatsmanObject()->isOut);
  EXPECT_EQ(r.BatsmanObject()->outStatus, "Not out");
  EXPECT_FALSE(r.RunnerObject()->isOut);
}

TEST_F(FieldingScene, TheFirstLeftHandTakeFollowsTheBallFromItsOwnStart) {
  const vec3 k = keeper->transform().position();
  fling(k + vec3(-2, 1.5f, -6), {0, 0, 0}, false);
  // A kinematic body is not moved by gravity or velocity, so the ball is only where the test puts
  // it.
  ball->body()->setKinematic(true);
  keeper->setCurrentStateTo(K::CATCH_LEFT);
  const vec3 start = ball->transform().position();
  EXPECT_EQ(keeper->startPoint, start);
  // Half way to him: the clip half way through.
  const vec3 half = glm::mix(start, k, 0.5f);
  ballObject->transform().setPosition(half);
  frame();
  const AnimationState* clip = keeper->machine.animation()->state("CATCH_LEFT");
  ASSERT_TRUE(clip);
  // The start is 6.5 units from him, since (-2, 1.5, -6) has that length, so half way is 3.25 and
  // the clip should stand at about half of kCatchFollowEnd.
  const float expected = keeping::kCatchFollowEnd * glm::distance(half, start) / keeper->dist;
  EXPECT_NEAR(clip->normalizedTime(), expected, 0.05f);
}

}  // namespace
}  // namespace fieldingtest

namespace fieldingtest {
namespace {

// He reads a delivery (a wide), the batsman then glances it past him: his empty catch leaves
// the ball to the fielders instead of ending the delivery with it in the field.
TEST_F(FieldingScene, AnEmptyCatchOfABallPlayedPastHimDoesNotEndTheDelivery) {
  lineUps();
  const vec3 k = keeper->transform().position();
  fling(k + vec3(-1, 1.5f, -8), {0, 0, 40}, false);
  keeper->setCurrentStateTo(K::CATCH_RIGHT);
  // In three frames the ball covers about 2.4 of its 8 units, so he is already committed to the
  // catch when it is glanced.
  frame(3);
  // Glanced: off towards fine leg, wide of his gloves.
  ball->isHitToBat = true;
  // The remaining 5.6 units take about 0.12 s at 45 a second, in which the ball drifts some 7.5
  // units further sideways.
  ball->body()->setVelocity({-60, 0, 45});
  ASSERT_TRUE(until([&] { return keeper->currentState == K::IDLE; }, 3));
  EXPECT_FALSE(ball->isBallAtWicketKeeper);
  // A further second is played, so that an ending set off by the empty catch but delayed would
  // still be noticed.
  frame(50);
  EXPECT_EQ(controller->currentState, INGAME_STATES::READY_TO_PLAY);
}

}  // namespace
}  // namespace fieldingtest

namespace fieldingtest {
namespace {

// A delivery that beat bat and keeper and stopped short of the fielders' ring: 1.3 s after it
// comes to rest the delivery is over, as after a gathered ball; while a fielder chases it, or
// once it is played, the rest is theirs.
TEST_F(FieldingScene, AnUnplayedBallAtRestPastTheKeeperEndsTheDelivery) {
  // Only the first row, neither struck nor chased, may end the delivery; each of the others
  // changes one condition, so each is shown to be enough to prevent it.
  struct Case {
    bool struck, chased;
    bool ends;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.struck) * 10 + int(c.chased));
    SetUp();
    lineUps();
    clearField(-1);
    fling(keeper->transform().position() + vec3(3, 0.2f, 8), {0, 0, 2}, c.struck);
    Fielder::fieldingActivated = c.chased;
    ASSERT_TRUE(until([&] { return ball->body()->speed() < 0.05f; }, 3));
    frame(50);  // 1 s at rest: not yet
    EXPECT_EQ(controller->currentState, INGAME_STATES::READY_TO_PLAY);
    // The flag is set again so that it holds the case's value through the last frames. These bring
    // the rest to 1.5 s, past the 1.3 s limit that the 1 s check stopped short of.
    Fielder::fieldingActivated = c.chased;
    frame(25);
    EXPECT_EQ(controller->currentState != INGAME_STATES::READY_TO_PLAY, c.ends);
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace fieldingtest
