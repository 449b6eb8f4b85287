// The computer bats on the real scene: the stroke of the table when the ball enters the
// accuracy zone, connection by difficulty, and --autoplay batting for the player by the
// same choice.
#include "striker/StrikerScene.h"

#include <cmath>

#include "batting/ComputerBatting.h"
#include "platform/physics/Collider.h"

namespace {

using namespace crease;
using S = BATSMAN_STATES;

class ComputerBatting : public strikertest::StrikerScene {
 protected:
  void TearDown() override {
    InGamecontroller::autoplay = false;
    StrikerScene::TearDown();
  }
  // The computer's striker at his stance.
  void computerBats(BATSMAN_TYPE hand = BATSMAN_TYPE::RH_BATSMAN) {
    record().isPlayerBatting = false;
    gm->OpponentTeam[size_t(gm->BatsManIndex)].batsManType = hand;
    inState(INGAME_STATES::SHOW_PITCH);
    bat->setBatsManDetailsObject();
    bat->StartBatsMan();
    bat->setCurrentStateTo(S::IDLE_TAP);
  }
  // The difficulty chosen before the match, as the scene's start reads it into the record.
  void difficulty(int d) { controller->record().Difficulty = d; }
  // Steps until the ball has been met or has passed the batsman, at most 3 s.
  void playOut() {
    for (int i = 0; i < 150 && !ball->isHitToBat && ball->transform().position().z < 30; ++i) frame();
  }
};

TEST_F(ComputerBatting, TheStrokeComesFromTheTableAtTheZoneAndConnectsAtHard) {
  difficulty(2);
  computerBats();
  const vec3 target{0.3f, 0.02f, 18.0f};
  bowl(int(BALL_LENGTH_TYPES::YORKER), target);
  EXPECT_EQ(bat->aiStroke.stroke, S::NONE);
  playOut();
  // Yorker, no spin, the line at 0.3: the on drive.
  EXPECT_EQ(bat->aiStroke.stroke, S::ON_DRIVE);
  EXPECT_EQ(bat->lastStroke.stroke, S::ON_DRIVE);
  EXPECT_FALSE(bat->aiStroke.forPlayer);
  EXPECT_NEAR(bat->aiStroke.x, target.x, 1e-4);
  EXPECT_TRUE(bat->isAIShotColliderEnable);
  EXPECT_TRUE(ball->isHitToBat) << "a connecting stroke meets the ball at its collider";
  const nlohmann::json d = engine->dump.build();
  EXPECT_EQ(d["ingame"]["ai_stroke"]["stroke"], "ON_DRIVE");
  EXPECT_EQ(d["ingame"]["ai_stroke"]["connected"], true);
}

TEST_F(ComputerBatting, ALeftHanderPlaysTheMirroredRow) {
  difficulty(2);
  computerBats(BATSMAN_TYPE::LH_BATSMAN);
  bowl(int(BALL_LENGTH_TYPES::YORKER), {0.6f, 0.02f, 18.0f}, -1);
  playOut();
  EXPECT_EQ(bat->aiStroke.stroke, S::STRAIGHT_DRIVE);
}

TEST_F(ComputerBatting, ConnectionFollowsTheDifficultyAndAMissPlaysWithoutItsCollider) {
  // Many strokes started at once: the share that connects, per difficulty.
  struct Rate {
    int difficulty;
    int lo, hi;  // connections out of 400
  };
  computerBats();
  for (const Rate& rate : {Rate{0, 352, 392}, Rate{1, 370, 398}, Rate{2, 400, 400}, Rate{5, 0, 0}}) {
    difficulty(rate.difficulty);
    const int before = bat->aiStroke.connects;
    for (int i = 0; i < 400; ++i) {
      bat->setCurrentStateTo(S::IDLE_TAP);
      bat->setCurrentStateTo(S::COVER_DRIVE);
    }
    const int made = bat->aiStroke.connects - before;
    EXPECT_GE(made, rate.lo) << "difficulty " << rate.difficulty;
    EXPECT_LE(made, rate.hi) << "difficulty " << rate.difficulty;
  }
  // A stroke that does not connect leaves its collider off.
  difficulty(5);
  bat->setCurrentStateTo(S::IDLE_TAP);
  bat->setCurrentStateTo(S::COVER_DRIVE);
  EXPECT_FALSE(bat->isAIShotColliderEnable);
  GameObject* collider = bat->shotColliders[5].get();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->getComponent<Collider>()->enabled());
}

TEST_F(ComputerBatting, AutoplayBatsForThePlayerByTheSameTable) {
  InGamecontroller::autoplay = true;
  playerBats();
  bowl(int(BALL_LENGTH_TYPES::YORKER), {0.3f, 0.02f, 18.0f});
  playOut();
  EXPECT_TRUE(bat->aiStroke.forPlayer);
  EXPECT_EQ(bat->aiStroke.stroke, S::ON_DRIVE);
  EXPECT_EQ(bat->lastStroke.stroke, S::ON_DRIVE);
  EXPECT_EQ(bat->aiStroke.strokes, 0) << "the player's strokes are not the computer's";
  EXPECT_TRUE(ball->isHitToBat) << "a stroke started in the zone is scrubbed to meet the ball";
}

TEST_F(ComputerBatting, AutoplayHitsWithTheComputersPowerAndLoftsItsStrokesLow) {
  // The power off the bat: the computer's range at each difficulty, not the player's (hard's
  // 30 .. 39 would barely reach the rope).
  struct Power {
    int difficulty;
    float lo, hi;
  };
  InGamecontroller::autoplay = true;
  for (const Power& p : {Power{0, 34, 43}, Power{1, 35, 44}, Power{2, 40, 49}}) {
    difficulty(p.difficulty);
    playerBats();
    bowl(int(BALL_LENGTH_TYPES::YORKER), {0.3f, 0.02f, 18.0f});
    playOut();
    ASSERT_TRUE(ball->isHitToBat) << "difficulty " << p.difficulty;
    EXPECT_GE(ball->shotPowerPercent, p.lo) << "difficulty " << p.difficulty;
    EXPECT_LE(ball->shotPowerPercent, p.hi) << "difficulty " << p.difficulty;
  }
  // The straight drive, lofted 25 to 30 degrees up when the computer lofts it: the autoplay's
  // lofts go 10 to 25 up, about one stroke in eight at hard.
  difficulty(2);
  playerBats();
  int lofted = 0;
  for (int i = 0; i < 400; ++i) {
    bat->setCurrentStateTo(S::IDLE_TAP);
    bat->objSwipe->setSwipeDirection(S::STRAIGHT_DRIVE, bat->batsManType);  // as the table's choice aims it
    bat->setCurrentStateTo(S::STRAIGHT_DRIVE);
    const float up = std::asin(bat->shotDirection.y) * 180 / 3.14159265f;
    if (std::abs(up) < 0.01f) continue;
    ++lofted;
    EXPECT_GE(up, 9.99f);
    EXPECT_LE(up, 25.01f);
  }
  EXPECT_GE(lofted, 30);
  EXPECT_LE(lofted, 70);
}

TEST_F(ComputerBatting, WithoutAutoplayThePlayersOwnInputBats) {
  playerBats();
  bowl(int(BALL_LENGTH_TYPES::YORKER), {0.3f, 0.02f, 18.0f});
  playOut();
  EXPECT_EQ(bat->aiStroke.stroke, S::NONE);
  EXPECT_NE(bat->lastStroke.stroke, S::ON_DRIVE);
}

}  // namespace
