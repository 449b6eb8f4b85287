// The in-match HUD: the loft's charge, the HUD in its order, the field-layout chooser and the
// power-up buttons; ingame.hud of the state dump.
#include "match/Hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "batting/Runner.h"
#include "bowling/BallIndicatorScript.h"
#include "frontend/GameManager.h"
#include "frontend/Store.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/physics/Collider.h"

using namespace crease;

// The record reads the premium items by their store keys.
static_assert(std::string_view(kPremiumItems[0].key) == "PLAYER_WIN_TOSS" &&
              std::string_view(kPremiumItems[1].key) == "ADD_TEN_RUNS" &&
              std::string_view(kPremiumItems[2].key) == "ADD_ONE_OVER" &&
              std::string_view(kPremiumItems[3].key) == "ADD_ONE_PLAYER_BAT");

namespace hud {

namespace {
// Formats through a fixed buffer into a string that is reused between passes. Text beyond 95
// characters is cut.
template <typename... A>
void format(std::string& out, const char* fmt, A... a) {
  char buf[96];
  // snprintf returns the length the whole text would need, or a negative number on failure. The
  // clamp turns 120 into the 95 characters really in buf, and a failure into an empty string.
  const int n = std::snprintf(buf, sizeof buf, fmt, a...);
  out.assign(buf, size_t(std::clamp(n, 0, int(sizeof buf) - 1)));
}
}  // namespace

// The order of the tests is the priority: a due premium note hides the chase, and in a second
// innings the toss and run rate are not reached. In the first innings a goodBallCnt of 0 gives the
// toss line and 1 to 5 give the run rate.
InfoForm infoForm(const InfoFacts& f) {
  if (f.premiumDue) return InfoForm::Premium;
  if (f.secondInnings) return InfoForm::Chase;
  if (f.goodBallCnt % 6 == 0) return InfoForm::Toss;
  return InfoForm::RunRate;
}

void infoText(const InfoFacts& f, std::string_view premium, std::string& out) {
  switch (infoForm(f)) {
    case InfoForm::Premium: out.assign(premium); break;
    case InfoForm::Chase:
      // With a target of 50, 38 runs and 10 balls left this reads "Need 12 from 10 balls".
      format(out, "Need %d from %d %s", f.target - f.runs, f.ballsRemaining, f.ballsRemaining <= 1 ? "ball" : "balls");
      break;
    case InfoForm::Toss: {
      // What the winner chose: the player won and bats, or the opponent won and bowls.
      const std::string_view winner = f.playerWonToss ? f.playerShort : f.opponentShort;
      // playerBats alone does not tell who chose. If the opponent won and the player bats, the
      // opponent chose to bowl, so the line ends in "Ball".
      const bool choseBat = f.playerWonToss ? f.playerBats : !f.playerBats;
      // A string_view need not end in a null character, so its length is passed along with the
      // pointer.
      format(out, "%.*s won the Toss & elected to %s", int(winner.size()), winner.data(), choseBat ? "Bat" : "Ball");
      break;
    }
    case InfoForm::RunRate: format(out, "Current Run Rate  %.1f", double(f.runRate)); break;
  }
}

void batsmanFigures(int runs, int balls, std::string& out) { format(out, "%d (%d)", runs, balls); }

// Lists the premium items that matter in this innings, and leaves out empty when there are none,
// which the caller reads as no note due. With winToss and tenRuns, the player batting first gets
// "Premium: Toss won, +10 Runs".
void premiumText(const MatchRecord::Premium& p, bool playerBats, bool firstInnings, std::string& out) {
  out.clear();
  auto add = [&out](std::string_view item) {
    // The first item finds out empty and writes the heading; later ones write a comma.
    out.append(out.empty() ? "Premium: " : ", ");
    out.append(item);
  };
  if (p.winToss && firstInnings) add("Toss won");
  if (playerBats) {
    if (p.tenRuns) add("+10 Runs");
    if (p.oneOver) add("+1 Over");
    if (p.oneWicket) add("+1 Wicket");
  }
}

}  // namespace hud

namespace {

constexpr vec4 kWhite{1, 1, 1, 1};
// This comes to 112 units. The runner's columns, 640 and 758, are also 118 apart, so one width
// serves both batsmen.
constexpr float kNameRoom = 278 - 160 - 6;  // from a batsman's name to his runs, less a gap

std::string_view shortName(int teamIndex) {
  const auto& names = InGamecontroller::CountryNames;
  // An index outside the table gives the first or last name instead of reading past the ends.
  return names[size_t(std::clamp(teamIndex, 0, int(names.size()) - 1))];
}

}  // namespace

// Charges for the loft at most once while isLaftButtonClicked stays set. The toggle in DisplayHUD
// only changes isLaftShot; the coins are taken here.
void InGamecontroller::DisplayCoins() {
  if (!isLaftShot || isLaftButtonClicked) return;
  isLaftButtonClicked = true;
  // Short of the price, the loft is not charged.
  GameManager::chargeCoins(hud::kLoftPrice, {});
}

// Draws the HUD for one GUI pass, later parts over earlier ones. Controls are drawn and read in
// the same call, so a tap changes the match state in the middle of the pass. The strings live in
// hudTexts_ and are rebuilt only when the values they were made from change, so a new value shown
// in a text must also go into its changed key.
void InGamecontroller::DisplayHUD() {
  MatchRecord& r = *record_;
  GameManager* gm = GameManager::SharedInstance();
  hud::Texts& t = hudTexts_;

  // A replay over the pitch view has the screen to itself but for the scores.
  const bool replay = MatchEvents::replayShowing().value_or(false);

  // 1. The delivery indicator (speed bar, no-ball mark, spin arrow), while it applies.
  if (BallIndicatorScript* i = BallIndicatorScript::SharedInstance()) {
    if (hud::bowlingPanelShown(r.isPlayerBatting, currentState) && !replay) i->DisplayIndicator();
    else if (currentState == INGAME_STATES::SHOW_PITCH)
      i->indicatorCurrentValue = 0;  // the next ball's needle starts at 0
  }

  // 2. Coins.
  const int balance = GameManager::TotalCoinsEarned();
  ui::DrawTexture(625, 10, 247, 61, ZT_TEX_COINS_HUD);
  // The fitted size is kept with the key, so the text is measured again only when the balance
  // changes.
  if (t.coinsFrom.changed({balance})) {
    hud::format(t.coins, "%d", balance);
    t.coinsFrom.fontSize = ui::FittingFontSize(t.coins, 34, 150);
  }
  ui::Label(718, 0, 225, 75, t.coins, t.coinsFrom.fontSize, kWhite, TextAnchor::MiddleLeft);

  // 3. The loft toggle, or the bowling-side switch.
  if (r.isPlayerBatting) {
    if (showLaftButton && hud::loftToggleShown(balance)) {
      // The toggle takes the current state and returns the new one, so the result must be stored
      // or the tap is lost.
      isLaftShot = ui::ToggleButton(781, 475, 64, 64, ZT_BTN_LOFT_NORMAL, ZT_BTN_LOFT_ACTIVE, isLaftShot);
      if (hud::loftNoteShown(balance)) {
        ui::DrawTexture(811, 300, 140, 68, ZT_TEX_TRANSPERANCY);
        ui::Label(814, 305, 132, 50, t.loftNote, 20, kWhite, TextAnchor::MiddleCenter);
      }
    }
  } else if (showSideSelectionBtn) {
    isLeftSideBowler =
        ui::ToggleButton(18, 200, 149, 95, ZT_BTN_RIGHT_SIDE_ACTIVE, ZT_BTN_LEFT_SIDE_ACTIVE, isLeftSideBowler);
  }

  // 4. The score strip.
  ui::DrawTexture(0, 495, 960, 147, ZT_TEX_INGAME_HUD_SCOREBOARD_DETAILS_BG);

  // 5. Both batsmen: the name, then the runs with the balls faced set apart, "24 (7)".
  auto batsman = [&](const Player_Details* p, hud::Shown& from, std::string& name, std::string& figures,
                     int& figuresSize) {
    // The key holds the addresses of the record and its name, not the text, which keeps the test
    // cheap. The name's address and length are there as well because a record can stay in place
    // while its name is replaced.
    if (!from.changed({int64_t(intptr_t(p)), p ? int64_t(intptr_t(p->Name.data())) : 0,
                       p ? int64_t(p->Name.size()) : 0, p ? p->BatsmanRuns : 0, p ? p->BallsPlayed : 0}))
      return;
    // With no batsman at this end both strings are emptied, so the labels below draw nothing.
    if (!p) {
      name.clear();
      figures.clear();
    } else {
      name.assign(p->Name);
      hud::batsmanFigures(p->BatsmanRuns, p->BallsPlayed, figures);
    }
    // A long name shrinks to end before the runs that follow it, and long figures before
    // the side's name.
    from.fontSize = ui::FittingFontSize(name, 19, kNameRoom);
    // The name's size sits in from.fontSize, so the figures need a variable of their own.
    figuresSize = ui::FittingFontSize(figures, 19, hud::kFiguresRoom);
  };
  batsman(r.BatsmanObject(), t.strikerFrom, t.strikerName, t.strikerFigures, t.strikerFiguresSize);
  batsman(r.RunnerObject(), t.runnerFrom, t.runnerName, t.runnerFigures, t.runnerFiguresSize);
  ui::Label(160, 573, 500, 45, t.strikerName, t.strikerFrom.fontSize, kWhite, TextAnchor::UpperLeft);
  ui::Label(278, 573, 695, 104, t.strikerFigures, t.strikerFiguresSize, kWhite, TextAnchor::UpperLeft);
  ui::Label(640, 573, 500, 50, t.runnerName, t.runnerFrom.fontSize, kWhite, TextAnchor::UpperLeft);
  ui::Label(758, 573, 695, 104, t.runnerFigures, t.runnerFiguresSize, kWhite, TextAnchor::UpperLeft);

  // 6. The sides' short names.
  const std::string_view player = shortName(gm ? gm->playerTeamIndex : 0);
  const std::string_view opponent = shortName(gm ? gm->opponentTeamIndex : 1);
  // isPlayerBatting belongs in the key because it decides which name goes on which side, even when
  // both teams stay the same.
  if (t.sidesFrom.changed({int64_t(intptr_t(player.data())), int64_t(intptr_t(opponent.data())), r.isPlayerBatting})) {
    t.battingSide.assign(r.isPlayerBatting ? player : opponent);
    t.bowlingSide.assign(r.isPlayerBatting ? opponent : player);
  }
  ui::Label(355, 574, 238, 65, t.battingSide, 20, kWhite, TextAnchor::UpperLeft);
  ui::Label(563, 574, 238, 65, t.bowlingSide, 20, kWhite, TextAnchor::UpperLeft);

  // 7. The score and the overs.
  const vec4 coin = gm ? gm->NewMenuCoinColor : vec4(1, 0.8666667f, 0.13333334f, 1);
  if (t.scoreFrom.changed({r.CurrentMatchRuns, r.WicketCount})) hud::format(t.score, "%d/%d", r.CurrentMatchRuns, r.WicketCount);
  ui::Label(362, 551, 238, 65, t.score, 38, coin, TextAnchor::MiddleCenter);
  if (t.oversFrom.changed({r.NoOfOversDone, r.goodBallCnt}))
    hud::format(t.overs, "Overs  %d.%d", r.NoOfOversDone, r.goodBallCnt);
  ui::Label(362, 584, 238, 65, t.overs, 16, kWhite, TextAnchor::MiddleCenter);

  // 8. The information line; the premium items that act are named once, as the innings opens.
  const int innings = r.inningChange ? 2 : 1;
  // The premium note gives way once BallsTypeList has an entry, well before the first over is
  // complete.
  const bool opening = r.NoOfOversDone == 0 && r.BallsTypeList.empty();
  // Written once per innings; a premium item that changes later in the same innings does not alter
  // the note.
  if (t.premiumInnings != innings) {
    hud::premiumText(r.premium, r.isPlayerBatting, innings == 1, t.premium);
    t.premiumInnings = innings;
  }
  hud::InfoFacts f;
  f.secondInnings = r.inningChange;
  // Called before the record's fields are copied into f, so whatever it updates is already in
  // them.
  if (f.secondInnings) r.CalculateRequiredRunRate();
  f.target = r.TargetRuns;
  f.runs = r.CurrentMatchRuns;
  f.ballsRemaining = r.ballsRemaining;
  f.goodBallCnt = r.goodBallCnt;
  f.runRate = r.RunRate;
  f.playerWonToss = playerWinToss;
  f.playerBats = r.isPlayerBatting;
  f.playerShort = player;
  f.opponentShort = opponent;
  f.premiumDue = opening && !t.premium.empty();
  const hud::InfoForm form = hud::infoForm(f);
  const Rect at = hud::infoRect(form);
  // The run rates as shown, to one decimal; the premium note is written once an innings.
  if (t.infoFrom.changed({int64_t(form) | int64_t(f.playerWonToss) << 4 | int64_t(f.playerBats) << 5 | int64_t(innings) << 6,
                          f.target, f.runs, f.ballsRemaining, std::llround(double(f.runRate) * 10),
                          int64_t(intptr_t(player.data())) ^ int64_t(intptr_t(opponent.data())) << 1})) {
    // The key packs the form into the low bits, the two flags into bits 4 and 5 and the innings
    // from bit 6. In the first innings with both flags set, 16 + 32 + 64 = 112 is added to the
    // form. The run rate is rounded to tenths, so a change too small to show does not rebuild the
    // line.
    hud::infoText(f, t.premium, t.info);
    // The width depends on the form, which is part of the key, so a change of form also refits the
    // text.
    t.infoFrom.fontSize = ui::FittingFontSize(t.info, 22, at.width);
  }
  ui::Label(at.x, at.y, at.width, at.height, t.info, t.infoFrom.fontSize, kWhite, TextAnchor::UpperLeft);

  // 9. The bowler's figures.
  if (const Player_Details* b = r.BowlerObject()) {
    // OverCount is compared in tenths. The balls are added as tenths too: an OverCount of 2 with 3
    // good balls is shown as 2.3.
    if (t.bowlerFrom.changed({int64_t(intptr_t(b)), int64_t(intptr_t(b->Name.data())), int64_t(b->Name.size()),
                              std::llround(double(b->OverCount) * 10), b->goodBallsThrown}))
      hud::format(t.bowler, "%s  %.1f", b->Name.c_str(), double(b->OverCount + 0.1f * float(b->goodBallsThrown)));
    ui::Label(615, 605, 273, 32, t.bowler, 22, kWhite, TextAnchor::UpperLeft);
  }

  // 10. The field-layout chooser, from the start of a delivery until the spin choice.
  if (hud::layoutChooserShown(r.isPlayerBatting, isEnableFieldingSelection, replay)) {
    // The index is brought into range before it is used to read FieldingType and to step left or
    // right.
    FieldingIndex = std::clamp(FieldingIndex, 0, hud::kLayouts - 1);
    t.layout.assign(FieldingType[size_t(FieldingIndex)]);
    ui::Label(68, 125, 100, 100, t.layout, 18, kWhite, TextAnchor::MiddleCenter);
    // This is the real screen width in pixels, while w and h are virtual units; on wider screens
    // the arrows take up less of the layout.
    const bool wide = engine().screenWidth() > 1024;
    const float w = wide ? 31 : 43, h = wide ? 27 : 39;
    int next = FieldingIndex;
    const bool left = ui::Button(30, 160, w, h, ZT_BTN_INGAME_LEFT_ARROW_NORMAL, ZT_BTN_INGAME_LEFT_ARROW_ACTIVE);
    // The textless, unstyled button extends the tap area around the arrow. It is tried only if the
    // arrow itself was not pressed, so one tap moves one step.
    if (left || ui::Button(0, 142, 65, 55, std::string(), GuiStyle::none())) next = hud::layoutLeft(FieldingIndex);
    const bool right = ui::Button(175, 160, w, h, ZT_BTN_INGAME_RIGHT_ARROW_NORMAL, ZT_BTN_INGAME_RIGHT_ARROW_ACTIVE);
    if (right || ui::Button(130, 142, 65, 55, std::string(), GuiStyle::none())) next = hud::layoutRight(FieldingIndex);
    // The fielders are spawned again only on a real change, not on each pass that shows the
    // chooser.
    if (next != FieldingIndex) {
      FieldingIndex = next;
      spawnFielders();
    }
  }

  // 11. The power-up buttons.
  displayStorePowersBtn();
}

// Draws one button for each unlocked power of the side the player is on, and uses up the one
// tapped. The list is a reference into the Store, so erasing from it changes the store's own list.
void InGamecontroller::displayStorePowersBtn() {
  Store* store = Store::SharedInstance();
  if (!store) return;
  std::vector<Store::STORE>& list =
      record_->isPlayerBatting ? store->StoreBattingUnLockList : store->StoreBowlingUnLockList;
  for (size_t i = 0; i < list.size(); ++i) {
    const int value = list[i];
    const IMAGE_TYPE look = hud::powerTexture(value, isSelectPowerUp);
    const Rect at = hud::powerButtonRect(int(i));
    // Button must stay the first operand: it also draws, and testing isSelectPowerUp first would
    // hide the buttons once a power has been chosen.
    if (!ui::Button(at.x, at.y, at.width, at.height, look, look) || !isSelectPowerUp) continue;
    isSelectPowerUp = false;  // one power a delivery
    enableStorePower(value);
    list.erase(std::remove(list.begin(), list.end(), Store::STORE(value)), list.end());
    // The loop's ++i wraps this to 0. If the second of three is tapped, the remaining two are
    // drawn again at the first two places. isSelectPowerUp is already false, so the repeated walk
    // cannot use a second power.
    i = size_t(-1);  // the walk starts again on the shorter list
  }
}

// Turns a store item into its flag on the match record. powerFlag gives a pointer to the member,
// or null for an item that has no flag, and then nothing is changed or locked.
void InGamecontroller::enableStorePower(int storeId) {
  Store* store = Store::SharedInstance();
  const hud::PowerFlag flag = hud::powerFlag(storeId);
  if (!store || !flag) {
    log::warn("match: store item %d is no power for a delivery", storeId);
    return;
  }
  (*record_).*flag = store->isUnLock(storeId);
  // The colliders are switched off only if the flag really came on; an item that was not unlocked
  // leaves the runner as it is. Nothing in this method switches them on again.
  if (storeId == VAMPIRE_BATSMAN && (*record_).*flag)
    if (Runner* runner = Runner::SharedInstance()) {
      std::vector<Collider*> colliders;
      runner->gameObject().getComponents(colliders);
      for (Collider* c : colliders) c->setEnabled(false);
    }
  // Locking comes last because the flag is copied from isUnLock, which has to be read while the
  // item is still unlocked.
  store->Lock(storeId);  // used up
}

// Writes the HUD's state without drawing or changing anything. The shown entries repeat the
// conditions of DisplayHUD, so a condition changed there must be changed here too.
void InGamecontroller::dumpHud(nlohmann::json& h) const {
  const MatchRecord& r = *record_;
  h["shown"] = isDisplayHud;
  const bool loftShown = isDisplayHud && r.isPlayerBatting && showLaftButton && hud::loftToggleShown(GameManager::TotalCoinsEarned());
  h["loft_toggle"] = {{"shown", loftShown}, {"on", isLaftShot}, {"charged", isLaftButtonClicked}};
  h["side_toggle"] = {{"shown", isDisplayHud && !r.isPlayerBatting && showSideSelectionBtn}, {"left", isLeftSideBowler}};
  // DisplayHUD clamps FieldingIndex only while the chooser is drawn, so the range is checked again
  // here and an index outside it gives an empty name.
  h["layout"] = {{"shown", isDisplayHud && hud::layoutChooserShown(r.isPlayerBatting, isEnableFieldingSelection,
                                                                   MatchEvents::replayShowing().value_or(false))},
                 {"index", FieldingIndex},
                 {"name", FieldingIndex >= 0 && FieldingIndex < hud::kLayouts ? std::string(FieldingType[size_t(FieldingIndex)])
                                                                             : std::string()}};
  // Created as an array first, so that without a store the entry is an empty list and not missing.
  nlohmann::json& buttons = h["power_buttons"] = nlohmann::json::array();
  if (const Store* store = Store::SharedInstance())
    for (Store::STORE v : r.isPlayerBatting ? store->StoreBattingUnLockList : store->StoreBowlingUnLockList)
      buttons.push_back(std::string(enumName(v)));
  h["power_select"] = isSelectPowerUp;
  h["powers"] = {{"spring_bat", r.use_Power_SpringBat},   {"vampire_batsman", r.use_Power_VampireBatsMan},
                 {"bat_mad_umpire", r.use_Power_BatMadUmpire}, {"fire_ball", r.use_Power_FireBall},
                 {"speed_ball", r.use_Power_SpeedBall},   {"ball_mad_umpire", r.use_Power_BallMadUmpire}};
  // This is the line as last built by DisplayHUD, so while the HUD is hidden it keeps the text of
  // an earlier pass.
  h["info"] = hudTexts_.info;
  h["premium"] = {{"win_toss", r.premium.winToss}, {"ten_runs", r.premium.tenRuns}, {"one_over", r.premium.oneOver},
                  {"one_wicket", r.premium.oneWicket}};
}
