// The announcements, the delayed one called off, the duck's walk and sheet, the banner with a
// dismissed batsman's innings, the small scene components, and what the scene readies before
// play so that the first showing of each loads nothing.
#include <cmath>

#include "PresentationScene.h"
#include "gui/ImageTextures.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/InstancedMesh.h"
#include "presentation/CrowdMood.h"
#include "presentation/EffectHandler.h"
#include "presentation/SceneProps.h"

namespace presentationtest {
namespace {

using E = EFFECTS;

class Effects_ : public PresentationScene {};

struct DelayCase {
  const char* what;
  double noneAt;     // seconds after the delayed call; < 0: no NONE
  E meanwhile;       // shown at 0.2 s (NONE: nothing)
  bool fourShown;    // the 4 runs announcement is up at 0.6 s
};

TEST_F(Effects_, ADelayedAnnouncementIsCalledOffByALaterNone) {
  const DelayCase cases[] = {
      {"nothing in between", -1, E::NONE, true},
      {"NONE at 0.2 s", 0.2, E::NONE, false},
      {"NONE at 0.38 s", 0.38, E::NONE, false},
      {"another effect at 0.2 s does not call it off", -1, E::EFFECT_NOT_OUT, true},
      {"NONE after it showed hides it", 0.5, E::NONE, false},
  };
  for (const DelayCase& c : cases) {
    effects->DisplayEffect(E::NONE);
    effects->DisplayEffectAfter(E::EFFECT_4_RUNS, 0.4f);
    EXPECT_TRUE(effects->pendingEffect);
    for (int step = 1; step <= 30; ++step) {  // 0.02 s a frame, to 0.6 s
      const double t = step * 0.02;
      if (c.noneAt >= 0 && std::abs(t - c.noneAt) < 0.01) effects->DisplayEffect(E::NONE);
      if (c.meanwhile != E::NONE && std::abs(t - 0.2) < 0.01) effects->DisplayEffect(c.meanwhile);
      frame();
    }
    const bool four = effects->showEffect && effects->currentEffect == E::EFFECT_4_RUNS;
    EXPECT_EQ(four, c.fourShown) << c.what;
  }
}

// Over the live scene: a see-through frame around the word, never the opaque backdrop that
// hid the umpire's signal and the crowd.
TEST_F(Effects_, AnAnnouncementDrawsASeeThroughFrameAndItsPictureAtItsPlace) {
  const auto backdrop = ImageTextures::getTexture(ZT_TEX_COMMON_BG);
  for (const EffectPicture& p : kEffectPictures) {
    effects->DisplayEffect(p.effect);
    pass([&] { effects->EffectsGUI(); });
    ASSERT_EQ(pictures(), 2) << enumName(p.effect);
    const crease::Rect frame = Effects::frameFor(p), word = Effects::wordFor(p);
    EXPECT_NE(drawn[0].texture, backdrop.get()) << enumName(p.effect);
    EXPECT_FLOAT_EQ(drawn[0].rect.x, frame.x) << enumName(p.effect);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, frame.width) << enumName(p.effect);
    EXPECT_LT(drawn[0].color.w, 1.0f) << enumName(p.effect);
    EXPECT_GT(drawn[0].color.w, 0.0f) << enumName(p.effect);
    // The word whole, opaque, inside its frame, in the upper part of the screen (the umpire
    // signals below it) and kept to its picture's proportions.
    EXPECT_FLOAT_EQ(drawn[1].rect.x, word.x) << enumName(p.effect);
    EXPECT_FLOAT_EQ(drawn[1].rect.width, word.width) << enumName(p.effect);
    EXPECT_EQ(drawn[1].color.w, 1.0f) << enumName(p.effect);
    EXPECT_LE(frame.x, word.x);
    EXPECT_GE(frame.x + frame.width, word.x + word.width);
    EXPECT_GE(frame.y, 0.0f) << enumName(p.effect);
    EXPECT_LE(frame.y + frame.height, 300.0f) << enumName(p.effect);
    EXPECT_NEAR(word.width / word.height, p.w / p.h, 1e-3) << enumName(p.effect);
  }
  // It stays until a NONE.
  effects->DisplayEffect(E::EFFECT_OUT);
  frame(100);
  EXPECT_TRUE(effects->showEffect);
  // The main menu's character is "shown" with nothing drawn.
  effects->DisplayEffect(E::MAIN_MENU_CHARACTER);
  pass([&] { effects->EffectsGUI(); });
  EXPECT_TRUE(effects->showEffect);
  EXPECT_EQ(pictures(), 0);
}

TEST_F(Effects_, TheDuckWalksTwoUnitsAPassThroughItsNineCells) {
  inState(INGAME_STATES::BATSMAN_EXIT_GROUND);
  effects->DisplayEffect(E::DUCK_ANIMATION);
  EXPECT_EQ(effects->totalcell, 9);
  EXPECT_FLOAT_EQ(effects->size.x, 96);  // the 288 x 288 sheet in 3 x 3
  int advanced = 0, last = 0;
  for (int n = 1; n <= 100; ++n) {
    pass([&] { effects->EffectsGUI(); });
    EXPECT_FLOAT_EQ(effects->duck_X, 2.0f * float(n));
    const int step = (effects->index - last + 9) % 9;
    EXPECT_LE(step, 1) << "the sheet never skips a cell at 0.65 cells a pass";
    advanced += step;
    last = effects->index;
    if (n == 100) {
      // One cell shows: a 96 x 96 group at the duck's place, the sheet shifted by the cell.
      ASSERT_EQ(pictures(), 1);
      EXPECT_FLOAT_EQ(drawn[0].clip.x, 200);
      EXPECT_FLOAT_EQ(drawn[0].clip.y, Effects::kDuckY);
      EXPECT_FLOAT_EQ(drawn[0].clip.width, 96);
      EXPECT_FLOAT_EQ(drawn[0].rect.x, 200 - 96.0f * float(effects->index % 3));
      EXPECT_FLOAT_EQ(drawn[0].rect.y, Effects::kDuckY - 96.0f * float(effects->index / 3));
    }
  }
  EXPECT_NEAR(advanced, 65, 1) << "65 cells per 1.0 of its clock, 0.01 a pass";
}

TEST_F(Effects_, TheDuckEndsAcrossTheScreenOrWhenTheWalkOffEnds) {
  inState(INGAME_STATES::BATSMAN_EXIT_GROUND);
  GameStateHandler::currentState = GAME_STATE::INGAME;
  effects->DisplayEffect(E::DUCK_ANIMATION);
  for (int n = 0; n < 479; ++n) effects->duck_X += 0, pass([&] { effects->EffectsGUI(); });
  EXPECT_TRUE(effects->showEffect);
  EXPECT_EQ(GameStateHandler::currentState, GAME_STATE::INGAME);
  pass([&] { effects->EffectsGUI(); });  // the 480th pass: 960 reached
  EXPECT_FALSE(effects->showEffect);
  EXPECT_EQ(GameStateHandler::currentState, GAME_STATE::BATSMAN_SELECT_SCREEN);
  // Any other match state ends it at its next pass.
  GameStateHandler::currentState = GAME_STATE::INGAME;
  effects->DisplayEffect(E::DUCK_ANIMATION);
  inState(INGAME_STATES::BOWLER_RETURN_BACK);
  pass([&] { effects->EffectsGUI(); });
  EXPECT_FALSE(effects->showEffect);
  EXPECT_EQ(GameStateHandler::currentState, GAME_STATE::INGAME);
}

TEST_F(Effects_, NoneHidesTheGlowPresentationToo) {
  // The glow's pieces, as a scene would give them.
  EffectHandler& h = world().create("EffectHandler").addComponent<EffectHandler>();
  GameObject& board = world().create("EffectType");
  MeshRenderer& r = board.addComponent<MeshRenderer>();
  GameObject& c = world().create("effectCamera");
  Camera& k = c.addComponent<Camera>();
  h.EffectType = &board;
  h.effectCamera = &c;
  h.StartEffect(E::EFFECT_6_RUNS);
  EXPECT_TRUE(h.showEffect && r.enabled() && k.enabled());
  EXPECT_TRUE(r.material().texture) << "the board shows the six";
  effects->DisplayEffect(E::NONE);
  EXPECT_FALSE(h.showEffect);
  EXPECT_FALSE(r.enabled());
  EXPECT_FALSE(k.enabled());
  EXPECT_FALSE(r.material().texture);
}

// Built, the scene holds every picture a delivery can show and the bowler's body clips of
// both kinds: each announcement, the duck, the banner and his first ball load nothing.
TEST_F(Effects_, TheFirstShowingOfEachPictureInPlayLoadsNothing) {
  const size_t loads = ImageTextures::loads();
  for (const EffectPicture& p : kEffectPictures) {
    effects->DisplayEffect(p.effect);
    pass([&] { effects->EffectsGUI(); });
    EXPECT_EQ(pictures(), 2) << enumName(p.effect);
  }
  effects->DisplayEffect(E::DUCK_ANIMATION);
  pass([&] { effects->EffectsGUI(); });
  EXPECT_EQ(pictures(), 1);
  effects->DisplayEffect(E::NONE);
  banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
  pass([&] { banners->BannersGUI(); });
  EXPECT_GE(pictures(), 1);
  EXPECT_EQ(ImageTextures::loads(), loads) << "a picture was first loaded in play";

  ASSERT_TRUE(bowler->animation_Child);
  for (size_t i = 0; i < kBowlerClipNames.size(); ++i) {
    const bool path = i >= 11 && i <= 14;
    if (!bowler->animationClip[i] || path) continue;
    EXPECT_TRUE(bowler->animation_Child->hasClip(kBowlerClipNames[i])) << kBowlerClipNames[i];
  }
}

TEST_F(Effects_, TheBannerShowsTheCaughtBatsmansInnings) {
  Player_Details* s = const_cast<Player_Details*>(record().BatsmanObject());
  ASSERT_TRUE(s);
  s->Name = "Player 1";
  s->outStatus = "Caught out";
  s->BatsmanRuns = 0;
  s->BallsPlayed = 3;
  s->Fours = s->Sixes = 0;
  banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
  pass([&] { banners->BannersGUI(); });
  EXPECT_TRUE(drewText("Player 1"));
  EXPECT_TRUE(drewText("Caught out   0(3)"));
  EXPECT_TRUE(drewText("4's : 0                 6's : 0"));
  // The board inside a group at the bottom edge, risen by one step.
  ASSERT_GE(pictures(), 1);
  EXPECT_FLOAT_EQ(drawn[0].clip.x, Banners::kPlateX);
  EXPECT_FLOAT_EQ(drawn[0].clip.y, 640 - 0);
  EXPECT_FLOAT_EQ(banners->playerPlateOffset, 3);
}

TEST_F(Effects_, TheBannerSlidesUpHoldsAndSlidesDown) {
  banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
  int passes = 0;
  while (!banners->reverse && passes < 100) pass([&] { banners->BannersGUI(); }), ++passes;
  EXPECT_EQ(passes, 34);  // 3 a pass, stops once past 99
  EXPECT_FLOAT_EQ(banners->playerPlateOffset, 102);
  // It holds 1.4 s of game time (0.02 s a frame here).
  for (int i = 0; i < 69; ++i) pass([&] { banners->BannersGUI(); });
  EXPECT_FLOAT_EQ(banners->playerPlateOffset, 102);
  for (int i = 0; i < 3; ++i) pass([&] { banners->BannersGUI(); });
  EXPECT_LT(banners->playerPlateOffset, 102);
  for (int i = 0; i < 40 && banners->showBanner; ++i) pass([&] { banners->BannersGUI(); });
  EXPECT_FALSE(banners->showBanner);
  EXPECT_EQ(banners->currentBanner, BANNERS::NONE);
}

TEST_F(Effects_, SkippingTheWalkOffRemovesTheBannerAtOnce) {
  InGamecontroller::autoplay = true;  // passes the walk-off's skip after a second
  world().find("InGamecontroller", true)->setActive(true);
  controller->machine.setCurrentStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
  inState(INGAME_STATES::BATSMAN_EXIT_GROUND);
  banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
  for (int i = 0; i < 40 && banners->showBanner; ++i) pass([&] { controller->UpdateState(); });
  EXPECT_TRUE(banners->showBanner) << "still up within the first second";
  bool gone = false;
  for (int i = 0; i < 60 && !gone; ++i) {
    const float before = banners->playerPlateOffset;
    pass([&] { controller->UpdateState(); });
    gone = !banners->showBanner;
    if (gone) {
      EXPECT_GT(before, 50) << "removed from high up, not slid down";
    }
  }
  EXPECT_TRUE(gone);
}

TEST_F(Effects_, TheCountdownShowsThreeTwoOneThenRemovesItsValue) {
  const uint64_t value = world().create("Value").id();  // the object itself is freed with it
  CubeRotate& c = world().create("Countdown").addComponent<CubeRotate>();
  frame();
  std::vector<std::string> seen;
  for (int i = 0; i < 400 && c.Value.get(); ++i) {
    if (seen.empty() || seen.back() != c.shown) seen.push_back(c.shown);
    frame();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
  const GameObject* left = world().object(value);
  EXPECT_TRUE(!left || left->destroyPending());
}

TEST_F(Effects_, SmallComponentsSwitchThemselvesOff) {
  // A camera whose clip is over goes off; a catch sound that has finished removes itself.
  GameObject& o = world().create("Turning camera");
  Camera& k = o.addComponent<Camera>();
  o.addComponent<CameraturnOff>();
  GameObject& sound = world().create("Catch sound");
  sound.addComponent<AudioSource>();
  sound.addComponent<CatchSound>();
  const uint64_t id = sound.id();
  frame(2);
  EXPECT_FALSE(k.enabled());
  EXPECT_EQ(world().object(id), nullptr);
  // The frame-rate meter: "{0:F2} FPS" every half second of 50 frames a second.
  FPSHUD& m = world().create("FPS").addComponent<FPSHUD>();
  frame(30);
  EXPECT_EQ(m.text, "50.00 FPS");
}


// The crowd goes up as a four, a six or a wicket is announced, holds, then settles; the
// announcements it sits through leave it calm, and one left showing lifts it only once.
TEST_F(Effects_, TheCrowdRisesWithABoundaryOrAWicketAndSettles) {
  const struct {
    E effect;
    float lift;
  } cases[] = {{E::EFFECT_4_RUNS, 0.75f}, {E::EFFECT_6_RUNS, 1},   {E::EFFECT_OUT, 1},     {E::EFFECT_RUN_OUT, 1},
               {E::EFFECT_50_RUNS, 0.85f}, {E::EFFECT_NOT_OUT, 0}, {E::EFFECT_WIDE, 0},    {E::EFFECT_1_RUN, 0}};
  for (const auto& c : cases) {
    const char* name = enumName(c.effect).data();
    effects->DisplayEffect(E::NONE);
    GameObject& crowd = world().create("Crowd");
    InstancedMesh& stand = world().create("Crowd Stand 0", &crowd.transform()).addComponent<InstancedMesh>();
    CrowdMood& mood = crowd.addComponent<CrowdMood>();
    frame(5);
    EXPECT_EQ(mood.excitement(), 0) << name;
    effects->DisplayEffect(c.effect);
    seconds(CrowdMood::kRiseSeconds * 0.5);  // half-way up, or at a four's height already
    EXPECT_NEAR(mood.excitement(), std::min(c.lift, 0.5f), 0.08f) << name;
    seconds(CrowdMood::kRiseSeconds);
    EXPECT_NEAR(mood.excitement(), c.lift, 1e-4) << name;
    EXPECT_EQ(stand.excitement, mood.excitement()) << name;
    EXPECT_NEAR(stand.time, mood.clock(), 1e-6) << name;
    EXPECT_GT(stand.time, 0.6f) << name;  // the clock runs, calm or not
    // Still showing after the hold and the settle: calm again, not lifted a second time.
    seconds(CrowdMood::kHoldSeconds + CrowdMood::kSettleSeconds + 0.2);
    EXPECT_EQ(mood.excitement(), 0) << name;
    EXPECT_EQ(stand.excitement, 0) << name;
    world().destroy(crowd);
    frame();
  }
}

TEST_F(Effects_, ADelayedAnnouncementLiftsTheCrowdFromItsCallAndALiftWhileUpKeepsItUp) {
  GameObject& crowd = world().create("Crowd");
  CrowdMood& mood = crowd.addComponent<CrowdMood>();
  frame();
  effects->DisplayEffect(E::EFFECT_4_RUNS);
  seconds(CrowdMood::kRiseSeconds + CrowdMood::kHoldSeconds + 1.0);  // settling from the four
  const float settling = mood.excitement();
  EXPECT_LT(settling, 0.75f);
  EXPECT_GT(settling, 0.3f);
  // A delayed one lifts the crowd from its call, before its board shows.
  effects->DisplayEffect(E::NONE);
  effects->DisplayEffectAfter(E::EFFECT_OUT, 0.6f);
  seconds(0.3);
  EXPECT_FALSE(effects->showEffect);
  EXPECT_GT(mood.excitement(), settling + 0.2f);
  seconds(CrowdMood::kRiseSeconds + CrowdMood::kHoldSeconds * 0.5);
  EXPECT_FLOAT_EQ(mood.excitement(), 1);
  mood.Cheer(0.5f);  // a smaller lift at the peak does not lower it, and holds it up afresh
  seconds(CrowdMood::kHoldSeconds - 0.2);
  EXPECT_FLOAT_EQ(mood.excitement(), 1);
}

}  // namespace
}  // namespace presentationtest
