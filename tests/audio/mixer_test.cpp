// Sources and the mixer as the sound manager uses them: timing on the headless clock,
// restarts and loops, one-shots, the listener's pause and volume, silencing and unloading,
// broken files, and the device (or its absence) in the windowed modes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "WavWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace crease::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kFrameUs = 16667;  // the --dt default, 1/60 s

fs::path tempDir(const char* what) {
  return fs::temp_directory_path() / ("crease-" + std::string(what) + "-" + std::to_string(::getpid()));
}

EngineConfig configFor(RunMode mode, const fs::path& assets) {
  EngineConfig c;
  c.mode = mode;
  c.assetsDir = assets;
  return c;
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() { log::setQuiet(true); }
  ~MixerTest() override { fs::remove_all(dir); }

  // A steady level written as SOUNDS/<name>.wav and loaded the way the game loads it.
  std::shared_ptr<AudioClip> sound(const std::string& name, float value, double seconds) {
    writeFile(dir / "SOUNDS" / (name + ".wav"), wavBytes({3, 1, 48000, 32}, level(value, seconds)));
    return engine.resources.load<AudioClip>("SOUNDS/" + name);
  }
  AudioSource& source(const std::string& name) { return engine.world.create(name).addComponent<AudioSource>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrameUs);
  }
  // The level of the mixed stream now (left channel), after a short stretch of mixing.
  float heard() {
    std::array<int16_t, 64 * AudioMixer::kChannels> out{};
    mixer.mix(out.data(), 64);
    EXPECT_EQ(out[0], out.back());
    return float(out[0]) / 32767;
  }

  const fs::path dir = tempDir("mixer");
  Engine engine{configFor(RunMode::Headless, dir)};
  AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
};

TEST_F(MixerTest, HeadlessSoundPlaysForExactlyItsLengthOnTheFrameClock) {
  const auto half = sound("HALF", 0.5f, 0.5);  // 30 frames of 1/60 s
  ASSERT_NE(half, nullptr);
  AudioSource& s = source("Crowd");
  s.setClip(half);
  s.Play();
  frames(29);
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  EXPECT_FALSE(s.isPlaying());

  // The time scale does not hold sound (a paused game still clicks); the listener's pause does.
  engine.time.setTimeScale(0);
  s.Play();
  frames(15);
  mixer.setListenerPaused(true);
  const double at = s.time();
  frames(100);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), at);
  mixer.setListenerPaused(false);
  frames(14);
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(MixerTest, PlayRestartsAOneShotSoundButNotARunningLoop) {
  const auto hit = sound("BALL_HIT", 0.25f, 0.5);
  AudioSource& ball = source("Ball");
  ball.setClip(hit);
  ball.Play();
  frames(10);
  EXPECT_GT(ball.time(), 0.15);
  ball.Play();
  EXPECT_DOUBLE_EQ(ball.time(), 0);
  frames(29);
  EXPECT_TRUE(ball.isPlaying());  // its full length again from the restart

  AudioSource& crowd = source("InGamecontroller");
  crowd.setClip(hit);
  crowd.setLoop(true);
  crowd.Play();
  frames(10);
  const double t = crowd.time();
  crowd.Play();
  EXPECT_DOUBLE_EQ(crowd.time(), t);
  frames(100);  // past several ends
  EXPECT_TRUE(crowd.isPlaying());

  // One-shots overlap each other and the source's own clip, and are summed.
  crowd.Stop();
  AudioSource& fx = source("Effects");
  fx.PlayOneShot(hit);
  fx.PlayOneShot(hit);
  EXPECT_FALSE(fx.isPlaying());  // one-shots are not the source's own clip
  EXPECT_EQ(mixer.activeVoices(), 2);
  EXPECT_NEAR(heard(), 0.5f, 1e-3);
  fx.PlayOneShot(hit, 2);
  EXPECT_NEAR(heard(), 1, 1e-3);
  fx.Stop();
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, ListenerPauseAndVolumeSpareTheSourcesThatIgnoreThem) {
  AudioSource& music = source("Music");
  AudioSource& click = source("Click");
  AudioSource& commentary = source("Commentary");
  music.setClip(sound("MUSIC", 0.125f, 1));
  click.setClip(sound("CLICK", 0.25f, 1));
  commentary.setClip(sound("VOICE", 0.5f, 1));
  click.setIgnoreListenerPause(true);
  commentary.setIgnoreListenerVolume(true);
  for (AudioSource* s : {&music, &click, &commentary}) {
    s->setLoop(true);
    s->Play();
  }
  struct Case {
    const char* name;
    bool paused;
    float volume;
    float heard;
  };
  const Case cases[] = {
      {"nothing held", false, 1, 0.875f},
      {"paused: only what ignores the pause", true, 1, 0.25f},
      {"volume 0: only what ignores the volume", false, 0, 0.5f},
      {"half volume", false, 0.5f, 0.0625f + 0.125f + 0.5f},
      {"paused at volume 0", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mixer.setListenerPaused(c.paused);
    mixer.setListenerVolume(c.volume);
    EXPECT_NEAR(heard(), c.heard, 1e-3);
  }
  mixer.setListenerPaused(false);
  mixer.setListenerVolume(7);  // clamped
  EXPECT_FLOAT_EQ(mixer.listenerVolume(), 1);
  music.setVolume(0.5f);
  EXPECT_NEAR(heard(), 0.0625f + 0.25f + 0.5f, 1e-3);
  // The sum is clamped to 16 bits, not wrapped.
  commentary.PlayOneShot(commentary.clip(), 2);
  EXPECT_NEAR(heard(), 1, 1e-4);
}

TEST_F(MixerTest, StopDisableDestroyAndUnloadSilenceASource) {
  auto clip = sound("MAIN_MENU", 0.25f, 1);
  AudioSource& a = source("Main Camera");
  AudioSource& b = source("Other");
  for (AudioSource* s : {&a, &b}) {
    s->setClip(clip);
    s->Play();
    s->PlayOneShot(clip);
  }
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(mixer.activeVoices(), 2);  // b's two
  a.setEnabled(false);
  a.Play();
  EXPECT_FALSE(a.isPlaying());
  a.setEnabled(true);
  a.gameObject().setActive(false);
  a.Play();
  EXPECT_FALSE(a.isPlaying());
  b.gameObject().setActive(false);
  EXPECT_EQ(mixer.activeVoices(), 0);
  b.gameObject().setActive(true);
  b.Play();
  engine.world.destroy(b.gameObject());
  frames(1);
  EXPECT_EQ(mixer.activeVoices(), 0);

  // Unloading on request: every voice and source lets go, then the clip's memory goes.
  a.gameObject().setActive(true);
  a.Play();
  AudioSource& c = source("Third");
  c.setClip(clip);
  c.Play();
  std::weak_ptr<AudioClip> watch = clip;
  mixer.unloadClip(*clip);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(a.clip(), nullptr);
  EXPECT_EQ(c.clip(), nullptr);
  engine.resources.unload("SOUNDS/MAIN_MENU");
  clip.reset();
  EXPECT_TRUE(watch.expired());
  // The next use reads the file again.
  EXPECT_NE(engine.resources.load<AudioClip>("SOUNDS/MAIN_MENU"), nullptr);
}

TEST_F(MixerTest, AMissingOrBrokenSoundPlaysNothingAndLogsOnce) {
  const fs::path logFile = dir / "crease.log";
  fs::create_directories(dir);
  log::openFile(logFile.c_str());
  writeFile(dir / "SOUNDS" / "BROKEN.wav", "RIFF....WAVEjunk");
  AudioSource& s = source("Sounder");
  auto countLines = [&](const std::string& word) {
    std::ifstream in(logFile);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(word) != std::string::npos;
    return n;
  };
  for (const char* name : {"BROKEN", "MISSING"}) {
    SCOPED_TRACE(name);
    for (int i = 0; i < 5; ++i) {
      s.setClip(engine.resources.load<AudioClip>(std::string("SOUNDS/") + name));
      s.Play();
      s.PlayOneShot(s.clip());
      frames(1);
      EXPECT_FALSE(s.isPlaying());
      if (i == 0) {
        EXPECT_GE(countLines(name), 1);
      }
    }
    const int lines = countLines(name);
    EXPECT_LE(lines, 2);  // what it is, and why
    engine.resources.unloadUnused();
    (void)engine.resources.load<AudioClip>(std::string("SOUNDS/") + name);
    EXPECT_EQ(countLines(name), lines);  // not again when a scene load asks anew
  }
  EXPECT_EQ(mixer.activeVoices(), 0);
  log::closeFile();
}

// The windowed modes open a device on the first sound; these use SDL's own drivers so the
// machine's sound card is neither needed nor used.
class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() { log::setQuiet(true); }
  ~DeviceTest() override {
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
  }
  const fs::path dir = tempDir("device");
};

TEST_F(DeviceTest, WithoutADeviceSoundsKeepTheirTiming) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  Engine engine(configFor(RunMode::Offscreen, dir));
  AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
  AudioSource& s = engine.world.create("Ball").addComponent<AudioSource>();
  s.setClip(AudioClip::fromSamples(level(0.5f, 0.25), 1, "quarter"));  // 15 frames
  s.Play();
  EXPECT_FALSE(mixer.deviceOpen());
  for (int i = 0; i < 14; ++i) engine.tick(kFrameUs);
  EXPECT_TRUE(s.isPlaying());
  engine.tick(kFrameUs);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(DeviceTest, TheDevicesThreadPlaysTheStream) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine(configFor(RunMode::Offscreen, dir));
  AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
  AudioSource& s = engine.world.create("Ball").addComponent<AudioSource>();
  s.setClip(AudioClip::fromSamples(level(0.5f, 0.05), 1, "short"));
  s.Play();
  mixer.settleDevice();
  if (!mixer.deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_TRUE(s.isPlaying());
  // No frames run: only the device's pull can end it. Generous, since CI machines stall.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (s.isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(DeviceTest, AMixerGoneBeforeItsDeviceOpensLeavesItToTheOpeningThread) {
  // The quit does not wait for the opening: each mixer here goes while (or just after) its
  // thread opens the device, and the thread closes what it opened. Run under the sanitizers,
  // a device left running into a freed mixer shows.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int i = 0; i < 20; ++i) {
    Engine engine(configFor(RunMode::Offscreen, dir));
    AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
    if (i % 2) mixer.settleDevice();
  }
  Engine engine(configFor(RunMode::Offscreen, dir));
  AudioMixer& mixer = engine.addSystem<AudioMixer>(engine);
  mixer.settleDevice();
  EXPECT_FALSE(mixer.deviceOpening());
}

}  // namespace
}  // namespace crease::test
