// The sound manager: switches, loops and one-shots, removal and the commentary channel.
#include "FrontEndFixture.h"
#include "platform/audio/AudioSource.h"

namespace {

using Sound = FrontEndTest;
using crease::AudioSource;

// One clip of each kind is started twice on its own object. The second call must leave the loop's
// position alone but rewind the one-shot, which is what lets a caller request the crowd loop
// repeatedly without a stutter.
TEST_F(Sound, ALoopIsNotRestartedButAOneShotIs) {
  start();
  crease::GameObject& crowd = engine->world.create("InGamecontroller");
  crease::GameObject& ball = engine->world.create("Ball");
  MySoundManager::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &crowd, true);
  MySoundManager::playSound(SOUND_CLIP::BALL_HIT, &ball, false);
  // Six ticks of 16667 microseconds make about 0.1 s, well inside the 0.5 s clips, so both
  // positions are above zero and neither has wrapped. No frame runs between the second calls and
  // the checks, so the times compare directly.
  frame(6);
  const double loopAt = crowd.getComponent<AudioSource>()->time();
  const double hitAt = ball.getComponent<AudioSource>()->time();
  ASSERT_GT(loopAt, 0);
  MySoundManager::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &crowd, true);
  MySoundManager::playSound(SOUND_CLIP::BALL_HIT, &ball, false);
  EXPECT_GE(crowd.getComponent<AudioSource>()->time(), loopAt);  // carried on
  EXPECT_LT(ball.getComponent<AudioSource>()->time(), hitAt);    // from the start again
  frame(60);  // a 0.5 s clip: the hit has ended, the loop goes on
  EXPECT_FALSE(ball.getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(crowd.getComponent<AudioSource>()->isPlaying());
}

TEST_F(Sound, WithSoundOffNothingPlaysNotEvenClicks) {
  engine.reset();
  {
    crease::Prefs p;
    p.open((dir / "data" / "prefs.sqlite").string());
    // The stored value is inverted: 1 means off. It has to be in the store before start(), because
    // the manager's switch is checked right after startup.
    p.setInt("soundON", 1);
    p.save();
  }
  int clicks = 0;
  // The handler goes in through the callback so that it is registered before the first frame runs.
  start(960, 640, [&] {
    GameStateHandler::RegisterStates(MAIN_MENU, [&] { clicks += ui::Button(0, 0, 100, 100, ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE); });
  });
  EXPECT_FALSE(MySoundManager::SharedInstance()->soundON);
  EXPECT_EQ(engine->system<crease::AudioMixer>()->listenerVolume(), 0.0f);
  tap(50, 50);
  EXPECT_EQ(clicks, 1);
  // The tap counted as a click, yet no AudioSource exists anywhere in the world: with sound off
  // the click does not even add the component.
  EXPECT_EQ(engine->world.findComponents<AudioSource>().size(), 0u);
  MySoundManager::playSound(SOUND_CLIP::BALL_HIT, &engine->world.create("Ball"), false);
  // The commentary too, though its own switch is on (its sources ignore the master volume).
  ASSERT_TRUE(MySoundManager::SharedInstance()->commentaryON);
  MySoundManager::playCommentary(SOUND_CLIP::COMMENTARY_FOUR_ONE, &engine->world.create("Commentary"), false);
  // Voices are counted here rather than components, so the check holds whether or not the calls
  // above added sources to their objects.
  EXPECT_EQ(engine->system<crease::AudioMixer>()->activeVoices(), 0);
}

TEST_F(Sound, TheSwitchesPersistWithZeroForOn) {
  start();
  MySoundManager* m = MySoundManager::SharedInstance();
  m->setSoundMode(false);
  m->setMusicMode(false);
  EXPECT_EQ(engine->prefs.getInt("soundON"), 1);
  EXPECT_EQ(engine->prefs.getInt("musicON"), 1);
  EXPECT_EQ(engine->system<crease::AudioMixer>()->listenerVolume(), 0.0f);
  // Music is still off at this point, so the listener volume returning to 1 shows that it follows
  // the sound switch alone.
  m->setSoundMode(true);
  EXPECT_EQ(engine->prefs.getInt("soundON"), 0);
  EXPECT_EQ(engine->system<crease::AudioMixer>()->listenerVolume(), 1.0f);
}

TEST_F(Sound, ButtonClicksAreHeardThroughThePause) {
  int clicks = 0;
  start(960, 640, [&] {
    GameStateHandler::RegisterStates(MAIN_MENU, [&] { clicks += ui::Button(0, 0, 100, 100, ZT_BTN_STORE_NORMAL, ZT_BTN_STORE_ACTIVE); });
  });
  MySoundManager::PauseSound();
  tap(50, 50);
  ASSERT_EQ(clicks, 1);
  // The click is played from a source on the GameManager's own object, which is why the test looks
  // there and not on anything the button owns.
  AudioSource* src = GameManager::SharedInstance()->gameObject().getComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->ignoreListenerPause());
  EXPECT_TRUE(src->ignoreListenerVolume());
  // tap() runs two frames, about 0.03 s of a 0.5 s clip, so a source that ignores the pause must
  // still be playing.
  EXPECT_TRUE(src->isPlaying());
  MySoundManager::ResumeSound();
  EXPECT_FALSE(engine->system<crease::AudioMixer>()->listenerPaused());
}

TEST_F(Sound, StopSoundUnloadsTheClipAndTheNextUseLoadsItAgain) {
  start();
  crease::GameObject& camera = engine->world.create("Main Camera");
  MySoundManager::playSound(SOUND_CLIP::MAIN_MENU, &camera, true);
  auto first = MySoundManager::getClip(SOUND_CLIP::MAIN_MENU);
  MySoundManager::StopSound(SOUND_CLIP::MAIN_MENU, &camera);
  EXPECT_FALSE(camera.getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(camera.getComponent<AudioSource>()->clip(), nullptr);
  // Stopping also erases the clip's entry in the SoundClip map. A stop that only halted the source
  // would let the next getClip return the old object and fail the comparison below.
  EXPECT_EQ(MySoundManager::SharedInstance()->SoundClip.count(SOUND_CLIP::MAIN_MENU), 0u);
  EXPECT_NE(MySoundManager::getClip(SOUND_CLIP::MAIN_MENU), first);  // a fresh load
}

TEST_F(Sound, AMissingClipPlaysNothing) {
  start();
  crease::GameObject& o = engine->world.create("Umpire");
  // SetUp writes no file for UMPIRE_SIX. The source is still added to the object, as the next line
  // relies on, but it has nothing to play.
  MySoundManager::playSound(SOUND_CLIP::UMPIRE_SIX, &o, false);
  EXPECT_FALSE(o.getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(MySoundManager::getClip(SOUND_CLIP::UMPIRE_SIX), nullptr);
}

TEST_F(Sound, CommentaryOffSilencesTheSourcesItPlayedOn) {
  start();
  crease::GameObject& controller = engine->world.create("InGamecontroller");
  MySoundManager::inMatchController = &controller;
  crease::GameObject& commentator = engine->world.create("Commentary");
  MySoundManager::playCommentary(SOUND_CLIP::COMMENTARY_FOUR_ONE, &commentator, false);
  AudioSource* src = commentator.getComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPlaying());
  // Played sources are recorded under their id. Switching commentary off has to reach a source
  // that is already sounding, on an object the manager does not own.
  EXPECT_TRUE(MySoundManager::CommentryTransformList.count(src->id()));
  MySoundManager::SharedInstance()->setCommentaryMode(false);
  EXPECT_EQ(src->volume(), 0.0f);
  EXPECT_EQ(engine->prefs.getInt("commentaryON"), 1);
  // The controller reference is static and outlives the test, while the object it refers to goes
  // away with the engine in TearDown.
  MySoundManager::inMatchController = {};
}

TEST_F(Sound, DelayedHelpersCountGameTime) {
  start();
  crease::GameObject& o = engine->world.create("Bowler");
  MySoundManager::startSound(SOUND_CLIP::BALL_HIT, &o, 0.5f, false);
  // 20 frames are about 0.33 s, short of the 0.5 s delay, and the component itself is not there
  // yet. The next 15 bring the total to about 0.58 s.
  frame(20);
  EXPECT_EQ(o.getComponent<AudioSource>(), nullptr);
  frame(15);
  ASSERT_NE(o.getComponent<AudioSource>(), nullptr);
  EXPECT_TRUE(o.getComponent<AudioSource>()->isPlaying());
  // The volume drops to 0 at once and reaches 0.7 after the 0.2 s have passed; the 15 frames below
  // cover 0.25 s.
  MySoundManager::setAudioSourceVolume(&o, 0.7f, 0.2f);
  EXPECT_EQ(o.getComponent<AudioSource>()->volume(), 0.0f);
  frame(15);
  EXPECT_FLOAT_EQ(o.getComponent<AudioSource>()->volume(), 0.7f);
}

}  // namespace
