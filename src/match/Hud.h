#pragma once
// The in-match HUD over the 3D view, drawn by the controller's DisplayHUD (Hud.cpp) once per
// GUI pass while isDisplayHud is set, just after DisplayCoins charges a loft: the delivery
// indicator, the coins, the loft toggle (player batting) or the bowling-side switch (player
// bowling), the score strip with both batsmen, the score and overs, the information line, the
// bowler's figures, the field-layout chooser and the owned power-ups.
//
// What is decided here without the scene (the information line's forms, the layout wrap, the
// power-ups' flags, textures and places, the premium line) is below, so it can be proven on
// its own.
#include <array>
#include <cstdint>
#include <string>

#include "frontend/StoreCatalogue.h"
#include "gui/ImageType.h"
#include "rules/InGameStates.h"
#include "rules/MatchRecord.h"
#include "platform/imgui/GuiTypes.h"

namespace hud {

// The loft costs this much, once per delivery in which the toggle is turned on; the toggle
// shows only above 99 coins, with a note to earn more at 100 or less.
inline constexpr int kLoftPrice = 100;
constexpr bool loftToggleShown(int balance) { return balance > 99; }
constexpr bool loftNoteShown(int balance) { return balance <= 100; }

// ---- The information line (size 22, at y 605).
enum class InfoForm { Premium, Chase, Toss, RunRate };

struct InfoFacts {
  bool secondInnings = false;
  int target = 0, runs = 0, ballsRemaining = 0;
  int goodBallCnt = 0;
  float runRate = 0;
  bool playerWonToss = false, playerBats = false;
  std::string_view playerShort, opponentShort;  // the sides' short names
  bool premiumDue = false;  // the innings' opening note of the premium items that act
};

InfoForm infoForm(const InfoFacts& f);
// The line's text into `out` (its capacity reused: nothing is allocated pass after pass).
// `premium` is the note's text, used by the Premium form.
void infoText(const InfoFacts& f, std::string_view premium, std::string& out);
constexpr crease::Rect infoRect(InfoForm form) {
  return form == InfoForm::Toss || form == InfoForm::Premium ? crease::Rect{31, 605, 373, 32} : crease::Rect{115, 605, 273, 32};
}

// The premium items that act in this innings ("" for none): the toss in the first innings,
// the runs, the over and the wicket in an innings the player bats.
void premiumText(const MatchRecord::Premium& p, bool playerBats, bool firstInnings, std::string& out);

// ---- The bowling panel (speed bar, no-ball mark, spin arrow) applies while the player
// makes his bowling choices and the bowler runs in with them; never while the player bats.
constexpr bool bowlingPanelShown(bool playerBats, INGAME_STATES s) {
  return !playerBats && (s == INGAME_STATES::SET_BALL_CURSOR || s == INGAME_STATES::SET_BOWLING_SPEED ||
                         s == INGAME_STATES::SET_SPIN_DIR || s == INGAME_STATES::START_BOWLING);
}

// ---- A batsman's runs and the balls he faced, set apart: "24 (7)".
void batsmanFigures(int runs, int balls, std::string& out);
// From a batsman's runs to the next thing on the strip, less a gap.
inline constexpr float kFiguresRoom = 66;

// ---- The field-layout chooser: while the player, to bowl, may still change his field, and
// never over a replay (it shows the last ball's field, not the next one's).
constexpr bool layoutChooserShown(bool playerBats, bool selectionOn, bool replayShowing) {
  return !playerBats && selectionOn && !replayShowing;
}

// ---- The field-layout chooser: ten layouts, the arrows wrap.
inline constexpr int kLayouts = 10;
constexpr int layoutLeft(int i) { return i <= 0 ? kLayouts - 1 : i - 1; }
constexpr int layoutRight(int i) { return i >= kLayouts - 1 ? 0 : i + 1; }

// ---- Power-ups: the flag each store value turns on for one delivery. Each product acts as
// the store names and describes it: value 4, "SUPERFAST BALL" ("Bowl at max speed"), is the
// speed ball (no front-foot or height no-ball is called); value 5, "FIRE BALL" ("Always get a
// wicket"), is the fire ball (aimed at the stumps, the plain strokes' colliders off).
using PowerFlag = bool MatchRecord::*;
constexpr PowerFlag powerFlag(int storeValue) {
  switch (storeValue) {
    case SPRING_BAT: return &MatchRecord::use_Power_SpringBat;
    case VAMPIRE_BATSMAN: return &MatchRecord::use_Power_VampireBatsMan;
    case BAT_MAD_UMPIRE: return &MatchRecord::use_Power_BatMadUmpire;
    case FIRE_BALL: return &MatchRecord::use_Power_SpeedBall;
    case SPEED_BALL: return &MatchRecord::use_Power_FireBall;
    case BALL_MAD_UMPIRE: return &MatchRecord::use_Power_BallMadUmpire;
    default: return nullptr;  // the walkover is no in-match power
  }
}
// A button's look; the art of each value is the picture of the product sold under it.
constexpr IMAGE_TYPE powerTexture(int storeValue, bool active) {
  switch (storeValue) {
    case SPRING_BAT: return active ? BTN_SPRING_BAT_ACTIVE : BTN_SPRING_BAT_NORMAL;
    case VAMPIRE_BATSMAN: return active ? BTN_VAMPIRE_BATSMAN_ACTIVE : BTN_VAMPIRE_BATSMAN_NORMAL;
    case BAT_MAD_UMPIRE: return active ? BTN_BAT_MAD_UMPIRE_ACTIVE : BTN_BAT_MAD_UMPIRE_NORMAL;
    case FIRE_BALL: return active ? BTN_FIRE_BALL_ACTIVE : BTN_FIRE_BALL_NORMAL;
    case SPEED_BALL: return active ? BTN_SPEED_BALL_ACTIVE : BTN_SPEED_BALL_NORMAL;
    default: return active ? BTN_BALL_MAD_UMPIRE_ACTIVE : BTN_BALL_MAD_UMPIRE_NORMAL;
  }
}
// The button of the entry at position i of the list, right to left from the top right.
constexpr crease::Rect powerButtonRect(int i) { return {900.0f - 55.0f * float(i), 96, 55, 55}; }

// The values a text was last formatted from: the strip's texts (and their fitted font sizes)
// are made again only when what they show changes, not on every pass.
struct Shown {
  std::array<int64_t, 6> values{};
  bool valid = false;
  int fontSize = 0;  // the text's fitted size, where it has one
  // True (and the values kept) when they differ from the last ones.
  bool changed(const std::array<int64_t, 6>& now) {
    if (valid && now == values) return false;
    values = now;
    valid = true;
    return true;
  }
};

// The texts of the strip, kept between passes so that drawing them allocates nothing.
struct Texts {
  // Each text's storage made with the scene, as long as the longest line a format writes:
  // a name or a chase's "Need ..." growing in play writes into it.
  static constexpr size_t kReserved = 96;
  Texts() {
    for (std::string* t : {&coins, &strikerName, &strikerFigures, &runnerName, &runnerFigures, &battingSide,
                           &bowlingSide, &score, &overs, &info, &premium, &bowler, &layout})
      t->reserve(kReserved);
  }
  std::string coins, strikerName, strikerFigures, runnerName, runnerFigures;
  std::string battingSide, bowlingSide, score, overs, info, premium, bowler, layout;
  std::string loftNote = "Watch video to earn coins";
  int strikerFiguresSize = 19, runnerFiguresSize = 19;  // the figures' fitted font sizes
  int premiumInnings = 0;  // the innings the premium note was written for (0: none yet)
  Shown coinsFrom, strikerFrom, runnerFrom, sidesFrom, scoreFrom, oversFrom, infoFrom, bowlerFrom;
};

}  // namespace hud
