#pragma once
// The line-up and scorecard screens on the real front end, with made-up line-ups, a real
// match record behind the real front-end link, and a recording match: every in-match state
// the screens ask for and every record they install, in order.
#include <functional>
#include <string>
#include <vector>

#include "frontcore/FrontEndFixture.h"
#include "frontend/PluginHandler.h"
#include "gui/ImageType.h"
#include "match/GameFrontEnd.h"
#include "frontend/LineUpScreens.h"
#include "rules/MatchRecord.h"

// The match as the screens reach it: installs go to the record as the striker and the bowler
// pass them on, state changes are logged (and kept, so the record reads back what it set).
// The front end's link with the match's state changes heard.
class HeardFrontEnd : public GameFrontEnd {
 public:
  void setCurrentInGameStateTo(INGAME_STATES state) override {
    GameFrontEnd::setCurrentInGameStateTo(state);
    if (onInGameState) onInGameState(state);
  }
  std::function<void(INGAME_STATES)> onInGameState;
};

class RecordingMatch : public LineUpMatch {
 public:
  RecordingMatch(MatchRecord& record, GameFrontEnd& link) : record_(record), link_(link) {}

  MatchRecord* record() override { return inMatch ? &record_ : nullptr; }
  void setCurrentInGameStateTo(INGAME_STATES state) override { link_.setCurrentInGameStateTo(state); }
  void setBatsManDetailsObject() override {
    GameManager* gm = GameManager::SharedInstance();
    log.push_back("batsmen " + std::to_string(gm->BatsManIndex));
    // A new innings takes both openers; after a wicket the non-striker stays.
    record_.installBatsmen(gm->BatsManIndex, record_.BatsmanObject() ? -1 : gm->RunnerIndex);
  }
  void SetBowlerDetailsObject() override {
    GameManager* gm = GameManager::SharedInstance();
    log.push_back("bowler " + std::to_string(gm->BowlerIndex));
    record_.startOver(gm->BowlerIndex);
  }
  bool autoplay() const override { return autoplayOn; }

  bool inMatch = true;
  bool autoplayOn = false;
  std::vector<std::string> log;

 private:
  MatchRecord& record_;
  GameFrontEnd& link_;
};

class LineUpTest : public FrontEndTest {
 protected:
  static constexpr float kRowTop = 147, kRowStep = 30;

  void SetUp() override {
    FrontEndTest::SetUp();
    PluginHandler::adsMode = crease::AdsMode::Off;
    for (IMAGE_TYPE t :
         {ZT_TEX_SCOREBOARD_PLAYER_NOT_AVAILABLE, ZT_TEX_SCOREBOARD_PLAYER_SELECTED,
          ZT_TEX_SCOREBOARD_PLAYER_NONSTRIKER_SELECTED, ZT_BTN_CONTINUE_NORMAL, ZT_BTN_BACK_NORMAL,
          ZT_BTN_ACHIEVEMENT_BOWLING_NORMAL, ZT_BTN_ACHIEVEMENT_BATTING_NORMAL, ZT_TEX_ENDINNGS_PLAYER_STRIP})
      writePng(dir / "assets" / "TEXTURES" / (std::string(enumName(t)) + ".png"), 8, 8);
    // The built font, so labels are laid out and their texts can be read back.
    fs::copy(fs::path(CREASE_ASSETS) / "FontSkin", dir / "assets" / "FontSkin", fs::copy_options::recursive);
  }
  void TearDown() override {
    PluginHandler::adsMode = crease::AdsMode::On;
    FrontEndTest::TearDown();
  }

  // Eleven made-up players a side; the last five bowl.
  static std::vector<Player_Details> side(const std::string& who) {
    std::vector<Player_Details> team(11);
    for (int i = 0; i < 11; ++i) {
      Player_Details& p = team[size_t(i)];
      p.PlayerId = i;
      p.Name = who + " " + std::to_string(i);
      p.BatsmanTypeLabel = i % 2 ? "LH" : "RH";
      if (i >= 6) {
        p.BowlerBowlingType = i % 2 ? BOWLER_TYPE::SPIN_BOWLER : BOWLER_TYPE::FAST_BOWLER;
        p.BowlerBowlingTypeLabel = i % 2 ? "Spin" : "Fast";
      }
    }
    return team;
  }

  // A match of `overs` overs with the player's side batting or bowling in the first innings.
  // A second begin in one test starts again on a fresh install.
  void begin(bool playerBatting, int overs = 20) {
    match.reset();
    record.reset();
    engine.reset();
    fs::remove_all(dir / "data");
    states.clear();
    start();
    gm = GameManager::SharedInstance();
    gm->PlayerTeam = side("Home");
    gm->OpponentTeam = side("Away");
    gm->playerTeamIndex = 2;
    gm->opponentTeamIndex = 6;
    gm->OverLimit = overs >= 20 ? 4 : overs >= 10 ? 3 : overs >= 5 ? 2 : 1;
    engine->prefs.setInt("TotalOversToPlay", overs);
    engine->prefs.setInt("isPlayerBatting", playerBatting ? 1 : 0);
    engine->prefs.setInt("isBattingBowling", 1);
    record = std::make_unique<MatchRecord>(link, engine->prefs);
    record->loadMatchSettings();
    record->resetGameStartVariables();
    match = std::make_shared<RecordingMatch>(*record, link);
    gm->lineUpMatch = match;
    link.onInGameState = [this](INGAME_STATES s) { states.push_back(s); };
    // What the match's controller does at a delayed line-up change and at the bowler screen.
    gm->onLineupDue.set(gm->ownerId(), [this](GAME_STATE) { link.setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH); });
    GameStateHandler::onLineupScreen.set(gm->ownerId(), [this](GAME_STATE s) {
      link.setCurrentInGameStateTo(s == BOWLER_SELECT_SCREEN ? INGAME_STATES::BOWLER_SELECT_SCREEN
                                                             : INGAME_STATES::BATSMAN_SELECT_SCREEN);
    });
  }

  // The striker is bowled with a delivery of his own.
  void wicket(int striker) {
    record->installBatsmen(striker);
    record->deliveryReleased(false, false);
    record->bowled();
  }

  void show(GAME_STATE s) {
    GameStateHandler::SetCurrent_State_TO(s);
    frame();
  }
  void tapRow(int row) {
    tap(468, kRowTop + kRowStep * float(row) + 14);
    frame();  // the pass after the tap draws what it chose
  }
  void tapContinue() { tap(872 + 35, 551 + 35); }
  void seconds(double s) { frame(int(s * 60 + 0.5)); }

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
  // The tops of the rects a picture was drawn at, in draw order.
  std::vector<float> drawnAt(IMAGE_TYPE t) {
    const crease::Texture* tex = ImageTextures::getTexture(t).get();
    std::vector<float> tops;
    for (const auto& d : drawList())
      if (d.kind == crease::GuiDrawItem::Kind::Texture && tex && d.texture == tex) tops.push_back(d.rect.y);
    return tops;
  }
  static float rowTop(int row) { return kRowTop + kRowStep * float(row); }

  HeardFrontEnd link;
  std::unique_ptr<MatchRecord> record;
  std::shared_ptr<RecordingMatch> match;
  std::vector<INGAME_STATES> states;
  GameManager* gm = nullptr;
};
