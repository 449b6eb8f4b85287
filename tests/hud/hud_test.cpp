// The HUD: the information line's forms, the loft's charge, the layout chooser and the
// power-up buttons, pure and on the real scene in the GUI pass.
#include "striker/StrikerScene.h"

#include "frontend/Store.h"
#include "batting/BattingControls.h"
#include "gui/ImageTextures.h"
#include "match/Hud.h"
#include "match/InGameLayout.h"
#include "presentation/Effects.h"
#include "platform/physics/Collider.h"

namespace {

using namespace crease;

// ---- The information line and the layout wrap, as rules.

TEST(HudText, TheInformationLineHasItsThreeForms) {
  std::string out;
  hud::InfoFacts f;
  f.playerShort = "SL";
  f.opponentShort = "PAK";
  struct Toss {
    bool playerWon, playerBats;
    const char* text;
  };
  for (const Toss& t : {Toss{true, true, "SL won the Toss & elected to Bat"},
                        Toss{true, false, "SL won the Toss & elected to Ball"},
                        Toss{false, true, "PAK won the Toss & elected to Ball"},
                        Toss{false, false, "PAK won the Toss & elected to Bat"}}) {
    f.playerWonToss = t.playerWon;
    f.playerBats = t.playerBats;
    f.goodBallCnt = 0;
    EXPECT_EQ(hud::infoForm(f), hud::InfoForm::Toss);
    hud::infoText(f, "", out);
    EXPECT_EQ(out, t.text);
  }
  EXPECT_EQ(hud::infoRect(hud::InfoForm::Toss), Rect(31, 605, 373, 32));
  // After the first legal delivery of the over: the run rate with one decimal.
  f.goodBallCnt = 1;
  f.runRate = 4.56f;
  hud::infoText(f, "", out);
  EXPECT_EQ(out, "Current Run Rate  4.6");
  EXPECT_EQ(hud::infoRect(hud::InfoForm::RunRate), Rect(115, 605, 273, 32));
  f.goodBallCnt = 6;  // a new over of the first innings: the toss again
  EXPECT_EQ(hud::infoForm(f), hud::InfoForm::Toss);
  // The chase: "ball" for one ball or none.
  f.secondInnings = true;
  f.target = 50;
  struct Chase {
    int runs, balls;
    const char* text;
  };
  for (const Chase& c : {Chase{43, 1, "Need 7 from 1 ball"}, Chase{38, 8, "Need 12 from 8 balls"},
                         Chase{49, 0, "Need 1 from 0 ball"}, Chase{30, 2, "Need 20 from 2 balls"}}) {
    f.runs = c.runs;
    f.ballsRemaining = c.balls;
    hud::infoText(f, "", out);
    EXPECT_EQ(out, c.text);
  }
  EXPECT_EQ(hud::infoRect(hud::InfoForm::Chase), Rect(115, 605, 273, 32));
  // The innings' opening note of the premium items comes first.
  f.premiumDue = true;
  hud::infoText(f, "Premium: +10 Runs", out);
  EXPECT_EQ(out, "Premium: +10 Runs");
}

TEST(HudText, ThePremiumNoteNamesWhatActsInThisInnings) {
  MatchRecord::Premium p;
  std::string out;
  hud::premiumText(p, true, true, out);
  EXPECT_EQ(out, "") << "a player without them sees the plain line";
  p.winToss = p.tenRuns = p.oneOver = p.oneWicket = true;
  hud::premiumText(p, true, true, out);
  EXPECT_EQ(out, "Premium: Toss won, +10 Runs, +1 Over, +1 Wicket");
  hud::premiumText(p, false, true, out);
  EXPECT_EQ(out, "Premium: Toss won");
  hud::premiumText(p, false, false, out);
  EXPECT_EQ(out, "");
  hud::premiumText(p, true, false, out);
  EXPECT_EQ(out, "Premium: +10 Runs, +1 Over, +1 Wicket");
}

TEST(HudRules, LayoutsWrapAndEachProductActsAsSold) {
  EXPECT_EQ(hud::layoutLeft(0), 9);
  EXPECT_EQ(hud::layoutRight(9), 0);
  EXPECT_EQ(hud::layoutLeft(5), 4);
  EXPECT_EQ(hud::layoutRight(5), 6);
  // "SUPERFAST BALL" (value 4, "Bowl at max speed") is the speed ball; "FIRE BALL" (value 5,
  // "Always get a wicket") the fire ball.
  EXPECT_STREQ(StoreProducts[FIRE_BALL], "SUPERFAST BALL");
  EXPECT_EQ(hud::powerFlag(FIRE_BALL), &MatchRecord::use_Power_SpeedBall);
  EXPECT_STREQ(StoreProducts[SPEED_BALL], "FIRE BALL");
  EXPECT_EQ(hud::powerFlag(SPEED_BALL), &MatchRecord::use_Power_FireBall);
  EXPECT_EQ(hud::powerFlag(SPRING_BAT), &MatchRecord::use_Power_SpringBat);
  EXPECT_EQ(hud::powerFlag(BALL_MAD_UMPIRE), &MatchRecord::use_Power_BallMadUmpire);
  EXPECT_EQ(hud::powerFlag(JUMP_TO_SEMIFINAL), nullptr);
  EXPECT_EQ(hud::powerButtonRect(0), Rect(900, 96, 55, 55));
  EXPECT_EQ(hud::powerButtonRect(2), Rect(790, 96, 55, 55));
}

// ---- On the real scene, drawn in the GUI pass.

class HudScene : public strikertest::StrikerScene {
 protected:
  void SetUp() override {
    StrikerScene::SetUp();
    driver->fn = [this] {
      controller->DisplayCoins();
      controller->DisplayHUD();
    };
  }
  // The front end's store with these power-ups owned (its lists built as at its start).
  Store& storeOwning(std::initializer_list<int> owned) {
    for (int id : owned) engine->prefs.setInt(StoreProducts[size_t(id)], 1);
    Store* s = Store::SharedInstance();
    if (!s) s = &world().create("Store").addComponent<Store>();
    s->Start();
    return *s;
  }
  void tap(float x, float y) {
    auto px = [&](float vx, float vy) {
      return vec2(vx * float(engine->screenWidth()) / 960, vy * float(engine->screenHeight()) / 640);
    };
    engine->input.pointerDown(px(x, y));
    frame();
    engine->input.pointerUp(px(x, y));
    frame(2);
  }
  nlohmann::json hudDump() { return engine->dump.build()["ingame"]["hud"]; }
  int balance() { return engine->prefs.getInt("TotalCoinsEarned"); }
};

TEST_F(HudScene, AHundredCoinsPayForOneLoftAndNinetyNineShowNoToggle) {
  engine->prefs.setInt("TotalCoinsEarned", 100);
  playerBats();
  controller->isDisplayHud = controller->showLaftButton = true;
  frame();
  EXPECT_EQ(hudDump()["loft_toggle"]["shown"], true);
  tap(781 + 32, 475 + 32);
  EXPECT_TRUE(controller->isLaftShot);
  EXPECT_TRUE(controller->isLaftButtonClicked);
  EXPECT_EQ(balance(), 0) << "the loft costs 100";
  EXPECT_EQ(GameManager::TotalCoinsEarned(), 0);
  frame();
  EXPECT_EQ(hudDump()["loft_toggle"]["shown"], false) << "no toggle on the next delivery";
  // Charged once a delivery: the toggle off and on again costs nothing more.
  engine->prefs.setInt("TotalCoinsEarned", 500);
  controller->isLaftShot = false;
  frame();
  controller->isLaftShot = true;
  frame();
  EXPECT_EQ(balance(), 500);

  // 99 coins: no toggle, and a loft turned on some other way is not charged.
  engine->prefs.setInt("TotalCoinsEarned", 99);
  controller->isLaftShot = controller->isLaftButtonClicked = false;
  frame();
  EXPECT_EQ(hudDump()["loft_toggle"]["shown"], false);
  tap(781 + 32, 475 + 32);
  EXPECT_FALSE(controller->isLaftShot);
  controller->isLaftShot = true;
  frame();
  EXPECT_TRUE(controller->isLaftButtonClicked);
  EXPECT_EQ(balance(), 99);
}

TEST_F(HudScene, TheLayoutArrowsWrapBetweenTheFirstAndTheLast) {
  record().isPlayerBatting = false;
  controller->isDisplayHud = controller->isEnableFieldingSelection = true;
  controller->FieldingIndex = 0;
  frame();
  tap(30 + 20, 160 + 18);
  EXPECT_EQ(controller->FieldingIndex, 9);
  tap(175 + 20, 160 + 18);
  EXPECT_EQ(controller->FieldingIndex, 0);
  tap(10, 150);  // the left arrow's hot area
  EXPECT_EQ(controller->FieldingIndex, 9);
  EXPECT_EQ(hudDump()["layout"]["name"], "Defend 3");
  // Past the spin choice the chooser is gone.
  controller->isEnableFieldingSelection = false;
  tap(10, 150);
  EXPECT_EQ(controller->FieldingIndex, 9);
}

TEST_F(HudScene, TwoOwnedBowlingPowersOnePerDeliveryEachAsSold) {
  Store& store = storeOwning({FIRE_BALL, SPEED_BALL});
  record().isPlayerBatting = false;
  controller->isDisplayHud = true;
  frame();
  EXPECT_EQ(hudDump()["power_buttons"], nlohmann::json({"FIRE_BALL", "SPEED_BALL"}));
  // Before the run-up a press does nothing.
  tap(900 + 27, 96 + 27);
  EXPECT_EQ(store.StoreBowlingUnLockList.size(), 2u);
  // In the run-up: the first button, "SUPERFAST BALL", gives the speed ball and is used up.
  controller->isSelectPowerUp = true;
  tap(900 + 27, 96 + 27);
  EXPECT_TRUE(record().use_Power_SpeedBall);
  EXPECT_FALSE(record().use_Power_FireBall);
  EXPECT_FALSE(controller->isSelectPowerUp);
  EXPECT_EQ(engine->prefs.getInt("SUPERFAST BALL"), 0);
  EXPECT_EQ(store.StoreBowlingUnLockList, std::vector<Store::STORE>{SPEED_BALL});
  // The second waits: it now sits at the first place and a press this delivery counts for nothing.
  tap(900 + 27, 96 + 27);
  EXPECT_FALSE(record().use_Power_FireBall);
  EXPECT_EQ(store.StoreBowlingUnLockList.size(), 1u);
  // The next delivery: the powers are off again, and "FIRE BALL" gives the fire ball.
  record().switchOffPowerUps();
  controller->isSelectPowerUp = true;
  tap(900 + 27, 96 + 27);
  EXPECT_TRUE(record().use_Power_FireBall);
  EXPECT_FALSE(record().use_Power_SpeedBall);
  EXPECT_EQ(engine->prefs.getInt("FIRE BALL"), 0);
  EXPECT_TRUE(store.StoreBowlingUnLockList.empty());
  EXPECT_EQ(hudDump()["powers"]["fire_ball"], true);
}

TEST_F(HudScene, BattingPowersShowWhileThePlayerBatsAndTheVampireFreesTheRunner) {
  storeOwning({SPRING_BAT, VAMPIRE_BATSMAN, FIRE_BALL});
  playerBats();
  controller->isDisplayHud = true;
  frame();
  EXPECT_EQ(hudDump()["power_buttons"], nlohmann::json({"SPRING_BAT", "VAMPIRE_BATSMAN"}));
  controller->isSelectPowerUp = true;
  tap(845 + 27, 96 + 27);  // the second place
  EXPECT_TRUE(record().use_Power_VampireBatsMan);
  std::vector<Collider*> colliders;
  runner->gameObject().getComponents(colliders);
  for (Collider* c : colliders) EXPECT_FALSE(c->enabled());
}

TEST(HudText, ABatsmansBallsAreSetApartFromHisRuns) {
  std::string out;
  struct Case {
    int runs, balls;
    const char* text;
  };
  for (const Case c : {Case{24, 7, "24 (7)"}, Case{0, 0, "0 (0)"}, Case{124, 103, "124 (103)"}}) {
    hud::batsmanFigures(c.runs, c.balls, out);
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(HudScene, TheStripsTextsStayClearOfEachOther) {
  playerBats();
  controller->isDisplayHud = true;
  // Long figures for the striker, a long name for the non-striker.
  Player_Details* striker = record().BatsmanObject();
  ASSERT_NE(striker, nullptr);
  striker->BatsmanRuns = 124;
  striker->BallsPlayed = 103;
  gm->PlayerTeam[size_t(gm->RunnerIndex)].Name = "K. P. Abeywardena-Senanayake";
  frame(2);
  GuiContext& gui = engine->system<RenderSystem>()->gui();
  struct Shown {
    std::string text;
    Rect at;
  };
  std::vector<Shown> strip;
  bool figures = false;
  for (const GuiDrawItem& d : gui.drawList()) {
    if (d.kind != GuiDrawItem::Kind::Text) continue;
    const Rect b = gui.textBounds(d);
    const float vy = b.y * 640 / float(engine->screenHeight());
    if (vy < 565 || vy > 600) continue;  // the strip's line of names and figures
    strip.push_back({std::string(gui.text(d)), b});
    figures = figures || gui.text(d) == "124 (103)";
  }
  EXPECT_TRUE(figures) << "the striker's runs and balls, set apart";
  for (size_t i = 0; i < strip.size(); ++i)
    for (size_t j = i + 1; j < strip.size(); ++j) {
      const Rect& a = strip[i].at;
      const Rect& b = strip[j].at;
      const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
      EXPECT_FALSE(overlap) << "\"" << strip[i].text << "\" runs into \"" << strip[j].text << "\"";
    }
}

// Buttons that follow one another, or show together, where a quick second tap would land on
// the wrong one.
TEST(HudLayout, ButtonsThatFollowEachOtherNeverShareAPlace) {
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  constexpr Rect kLineUpContinue{872, 551, 71, 71};  // the line-up screens' continue
  constexpr Rect kPause{893, 10, 61, 60};            // the pitch view's pause, after a tutorial
  constexpr Rect kLoft{781, 475, 64, 64};
  // The duck's whole walk, one 96-unit cell of its sheet high, and the banner at its top.
  constexpr Rect kDuckLane{0, Effects::kDuckY, 960 + 96, 96};
  constexpr Rect kBannerUp{312, 640 - 102, 645, 81};
  struct Pair {
    const char* what;
    Rect a, b;
  };
  std::vector<Pair> pairs = {
      {"take-run where tap to play was", ingame::kTakeRun, ingame::kTapToPlay},
      {"cancel-run where tap to play was", ingame::kCancelRun, ingame::kTapToPlay},
      {"take-run over the loft", ingame::kTakeRun, kLoft},
      {"the tutorial's skip where the line-ups' continue was", ingame::kTutorialSkip, kLineUpContinue},
      {"the tutorial's skip where the walk-in's skip was", ingame::kTutorialSkip, ingame::kSkip},
      {"the tutorial's skip where the pause comes next", ingame::kTutorialSkip, kPause},
      {"the duck over the walk-off's skip", kDuckLane, ingame::kSkip},
      {"the duck over the batsman's banner", kDuckLane, kBannerUp},
  };
  for (const StrokeButton& b : kStrokeButtons) {
    pairs.push_back({"a stroke button under take-run", b.hot, ingame::kTakeRun});
    pairs.push_back({"a stroke button under cancel-run", b.hot, ingame::kCancelRun});
  }
  for (const Pair& p : pairs) EXPECT_FALSE(overlap(p.a, p.b)) << p.what;
}

TEST_F(HudScene, TheStrokeButtonsAndTheBowlingPanelShowOnlyWhenTheyApply) {
  gm->isButtonMode = true;
  driver->fn = [this] {
    controller->DisplayHUD();
    bat->BatsManOnGUI();
  };
  controller->isDisplayHud = true;
  auto drawn = [this](IMAGE_TYPE t) {
    const Texture* tex = ImageTextures::getTexture(t).get();
    int n = 0;
    for (const GuiDrawItem& d : engine->system<RenderSystem>()->gui().drawList())
      n += d.kind == GuiDrawItem::Kind::Texture && tex && d.texture == tex;
    return n;
  };
  struct Case {
    bool playerBats;
    INGAME_STATES state;
    bool strokes, panel;
    bool layout = false;  // the field-layout arrows
    bool replay = false;  // a replay over the pitch view
  };
  using S = INGAME_STATES;
  const Case cases[] = {
      {true, S::SHOW_PITCH, false, false},     {true, S::SET_BALL_CURSOR, false, false},
      {true, S::START_BOWLING, true, false},   {true, S::READY_TO_PLAY, true, false},
      {true, S::UMPIRE_DECISION, false, false}, {false, S::SHOW_PITCH, false, false, true},
      {false, S::SHOW_PITCH, false, false, false, true}, {false, S::SET_BALL_CURSOR, false, true, true},
      {false, S::SET_SPIN_DIR, false, true},   {false, S::START_BOWLING, false, true},
      {false, S::READY_TO_PLAY, false, false},
  };
  // The field can be changed from the pitch view until the spin is chosen, as the game has it.
  auto selecting = [](S s) { return s == S::SHOW_PITCH || s == S::SET_BALL_CURSOR || s == S::SET_BOWLING_SPEED; };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.state)) + (c.playerBats ? ", batting" : ", bowling") +
                 (c.replay ? ", a replay showing" : ""));
    if (c.playerBats) playerBats();
    else record().isPlayerBatting = false;
    inState(c.state);
    controller->isEnableFieldingSelection = selecting(c.state);
    if (c.replay) MatchEvents::replayShowing.set(controller->ownerId(), [] { return true; });
    frame(2);
    MatchEvents::replayShowing.reset();
    EXPECT_EQ(drawn(BTN_LFT_TOP_NORMAL) > 0, c.strokes);
    EXPECT_EQ(drawn(ZT_TEX_BALL_INDICATOR_BG) > 0, c.panel);
    EXPECT_EQ(drawn(ZT_BTN_INGAME_LEFT_ARROW_NORMAL) > 0, c.layout);
  }
  // In the pitch view a press on a stroke button plays nothing.
  playerBats();
  inState(S::SHOW_PITCH);
  frame();
  tap(kStrokeButtons[0].image.center().x, kStrokeButtons[0].image.center().y);
  EXPECT_FALSE(isStroke(bat->currentState));
}

}  // namespace
