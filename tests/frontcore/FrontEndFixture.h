#pragma once
// A front end on a fresh preference store and a small assets folder, headless, with the
// renderer's GUI pass and the mixer: the real GameManager, UIManager and sound manager.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "scenes/ClassRecords.h"
#include "core/GameStateHandler.h"
#include "core/UIManager.h"
#include "frontend/GameManager.h"
#include "match/SceneLineUpMatch.h"
#include "gui/ImageTextures.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/RenderSystem.h"
#include "sound/MySoundManager.h"

namespace fs = std::filesystem;

inline void writePng(const fs::path& file, int w, int h) {
  fs::create_directories(file.parent_path());
  std::vector<uint8_t> px(size_t(w * h * 4), 200);
  stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4);
}

// A mono 16-bit WAV of `seconds` of a quiet tone.
inline void writeWav(const fs::path& file, double seconds) {
  fs::create_directories(file.parent_path());
  const int rate = 48000;
  const uint32_t frames = uint32_t(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 100) * 20 - 1000)));
}

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    crease::log::setQuiet(true);
    dir = fs::temp_directory_path() / ("crease-front-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    for (const char* t : {"ZT_TEX_COMMON_BG", "ZT_TEX_COMMON_FRAME_BG", "ZT_BTN_YES_NORMAL", "ZT_BTN_YES_ACTIVE",
                          "ZT_BTN_NO_NORMAL", "ZT_BTN_NO_ACTIVE", "ZT_TEX_LOADING_SCREEN", "ZT_BTN_STORE_NORMAL",
                          "ZT_BTN_STORE_ACTIVE", "ZT_BTN_SOUND_ON", "ZT_BTN_SOUND_OFF"})
      writePng(dir / "assets" / "TEXTURES" / (std::string(t) + ".png"), 8, 8);
    for (const char* s :
         {"BUTTON_CLICK", "BALL_HIT", "MAIN_MENU", "INGAME_CROWD_MUSIC", "COMMENTARY_FOUR_ONE", "YOU_WIN", "YOU_LOST"})
      writeWav(dir / "assets" / "SOUNDS" / (std::string(s) + ".wav"), 0.5);
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(dir);
  }

  // Starts the engine; `before` runs before the controller's first frame (to register handlers).
  // A returning player's store (the day's bonus claimed) unless `fresh`.
  void start(int width = 960, int height = 640, std::function<void()> before = {}, bool fresh = false) {
    if (!fresh) {
      crease::Prefs p;
      p.open((dir / "data" / "prefs.sqlite").string());
      if (!p.has("GameFirstStart")) {
        p.setString("unbiasedTimer", "99999999999");
        p.setInt("GameFirstStart", 2);
      }
      p.save();
    }
    crease::EngineConfig c;
    c.dataDir = dir / "data";
    c.assetsDir = dir / "assets";
    c.width = width;
    c.height = height;
    engine = std::make_unique<crease::Engine>(c);
    engine->addSystem<crease::RenderSystem>(*engine);
    engine->addSystem<crease::AudioMixer>(*engine);
    game::resetClassRecords();
    engine->world.registerScene("MainMenu", [](crease::World& w) {
      GameManager& gm = w.create("GameManager").addComponent<GameManager>();
      if (GameManager::current.get() == &gm) gm.lineUpMatch = sceneLineUpMatch();  // as the scene assembly does
      w.create("SoundManager").addComponent<MySoundManager>();
    });
    engine->world.loadSceneNow("MainMenu");
    if (before) before();
    frame();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine->tick(16667);
  }
  crease::vec2 px(float vx, float vy) const {
    return {vx * float(engine->screenWidth()) / 960.0f, vy * float(engine->screenHeight()) / 640.0f};
  }
  // A tap as the script's: down on one frame, up on the next.
  void tap(float vx, float vy) {
    engine->input.pointerDown(px(vx, vy), 1);
    engine->input.pointerUp(px(vx, vy));
    frame(2);
  }
  void back() {
    engine->input.keyEvent(crease::Key::Back, true);
    engine->input.keyEvent(crease::Key::Back, false);
    frame(2);  // down on one frame, up on the next
  }
  UIManager& driver() { return *GameManager::SharedInstance()->gameObject().getComponent<UIManager>(); }

  fs::path dir;
  std::unique_ptr<crease::Engine> engine;
};
