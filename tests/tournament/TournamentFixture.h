#pragma once
// A front end on a fresh store with the tournament and store pictures the checks look for,
// a recorded sequence for the tournament's draws and an empty match scene.
#include <deque>
#include <string>
#include <vector>

#include "frontcore/FrontEndFixture.h"
#include "frontend/PluginHandler.h"
#include "frontend/Store.h"
#include "gui/ImageType.h"

class TournamentTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    PluginHandler::adsMode = crease::AdsMode::Off;
    for (IMAGE_TYPE t : {ZT_TEX_WIN, ZT_TEX_LOSE, ZT_TEX_MATCH_TIE, TEX_STORE_LOCK, ZT_BTN_STORE_BUY_NORMAL,
                         ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP, ZT_BTN_BACK_NORMAL, ZT_BTN_STORE_FREE_COINS_NORMAL,
                         ZT_BTN_OK_NORMAL, ZT_BTN_SKIP_NORMAL, ZT_TEX_TRANSPERANCY})
      writePng(dir / "assets" / "TEXTURES" / (std::string(enumName(t)) + ".png"), 8, 8);
    // The built font, so labels are laid out and their texts can be read back.
    fs::copy(fs::path(CREASE_ASSETS) / "FontSkin", dir / "assets" / "FontSkin", fs::copy_options::recursive);
  }
  void TearDown() override {
    PluginHandler::adsMode = crease::AdsMode::On;
    FrontEndTest::TearDown();
  }

  // Starts on the main menu with `prefs` seeded first (key, value).
  // A second begin in one test starts again on a fresh install.
  void begin(std::initializer_list<std::pair<const char*, int>> prefs = {}) {
    engine.reset();
    fs::remove_all(dir / "data");
    {
      crease::Prefs p;
      p.open((dir / "data" / "prefs.sqlite").string());
      p.setInt("FirstLaunch", 1);  // a returning player: the seeded balance stands
      for (const auto& [k, v] : prefs) p.setInt(k, v);
      p.save();
    }
    start();
    engine->world.registerScene("InGame", [](crease::World&) {});
    gm = GameManager::SharedInstance();
    gm->tournamentDraw.set(gm->ownerId(), [this] {
      if (draws.empty()) return 0;
      const int d = draws.front();
      draws.pop_front();
      return d;
    });
  }

  void show(GAME_STATE s) {
    GameStateHandler::SetCurrent_State_TO(s);
    frame();
  }

  // The match's outcome, as the match leaves it, and the result screen up.
  void finishMatch(bool won, bool tied = false) {
    gm->isPlayerTeamWin = won && !tied;
    gm->isMatchDraw = tied;
    gm->isBattingBowling = true;
    gm->isBattingOnly = gm->isBowlingOnly = false;
    gm->isPlayingTournament = true;
    engine->prefs.setInt("ShowTournamentTeamSelectScreen", 1);  // as the launch wrote it
    gm->TournamentMatchDecided();
    show(GAME_DECISION);
  }
  void skip() { tap(15 + 62, 551 + 30); }
  // From the main menu through the team choice (the side already chosen), then each
  // group result through the result screen.
  void playGroupStage(std::initializer_list<bool> results) {
    show(MAIN_MENU);
    gm->EnterTournament();
    tap(872 + 35, 551 + 35);
    for (bool won : results) {
      finishMatch(won);
      skip();
    }
  }

  const std::vector<crease::GuiDrawItem>& drawList() {
    return engine->system<crease::RenderSystem>()->gui().drawList();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    auto& g = engine->system<crease::RenderSystem>()->gui();
    for (const auto& d : g.drawList())
      if (d.kind == crease::GuiDrawItem::Kind::Text) out.emplace_back(g.text(d));
    return out;
  }
  bool hasText(const std::string& s) {
    for (const auto& t : texts())
      if (t == s) return true;
    return false;
  }
  int drawnCount(IMAGE_TYPE t) {
    const crease::Texture* tex = ImageTextures::getTexture(t).get();
    int n = 0;
    for (const auto& d : drawList())
      if (d.kind == crease::GuiDrawItem::Kind::Texture && tex && d.texture == tex) ++n;
    return n;
  }

  GameManager* gm = nullptr;
  std::deque<int> draws;
};
