// The tournament's screens: team choice, points table, match set-up, the question whether
// to go on with the same side and the not-qualified message.
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/Store.h"
#include "frontend/Teams.h"
#include "frontend/Tournament.h"
#include "gui/ui.h"
#include "platform/Engine.h"

using namespace crease;

namespace {
void background() { ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG); }

// A pending back-key press, consumed.
bool takeBack() {
  // Clearing the flag lets one press act once, so a method should call this at a single point in
  // its pass and keep the answer.
  const bool pending = ui::isBackKeyPressed;
  ui::isBackKeyPressed = false;
  return pending;
}

void toMainMenuScene(GameManager& gm) {
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  gm.world().loadScene("MainMenu");
}

// Both teams and their line-ups for the coming match, as a tournament plays it.
void setUpTournamentMatch(GameManager& gm) {
  // Copies the tournament's two sides into the general match fields and stores the mode as a full
  // match, with exactly one of the three mode keys set. GetTeamInfo builds new line-ups, so
  // figures from an earlier match do not carry over.
  gm.isPlayingTournament = true;
  prefs().setInt("isBattingOnly", 0);
  prefs().setInt("isBowlingOnly", 0);
  prefs().setInt("isBattingBowling", 1);
  gm.playerTeamIndex = gm.TournamentplayerTeamIndex;
  gm.opponentTeamIndex = gm.TournamentOppenentTeamIndex;
  gm.PlayerTeam = GetTeamInfo(gm.playerTeamIndex);
  gm.OpponentTeam = GetTeamInfo(gm.opponentTeamIndex);
}
}  // namespace

// Drawing and input happen in the same pass: each button call draws the button and reports its
// press. An arrow pressed here therefore shows its new side on the next pass.
void GameManager::SelectTeamTour() {
  background();
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_TOURNAMENT_MYTEAM);
  ui::DrawTexture(348, 112, 272, 32, ZT_TEX_TOUR_SELECTTEAM_TEXT);
  ui::DrawTexture(185, 154, 590, 395, ZT_TEX_COMMON_FRAME_BG);
  const int teams = int(kTeams.size());
  // The index must be in range before it selects a flag and a name just below.
  if (TournamentplayerTeamIndex < 0 || TournamentplayerTeamIndex >= teams) TournamentplayerTeamIndex = 0;
  ui::DrawTexture(284, 183, 388, 292, IMAGE_TYPE(TournamentplayerTeamIndex));
  ui::Label(275, 352, 388, 292, std::string(kTeams[size_t(TournamentplayerTeamIndex)].name), 38, vec4(1),
            TextAnchor::MiddleCenter);
  if (ui::Button(236, 310, 48, 52, ZT_BTN_BLACK_LEFTARROW_NORMAL, ZT_BTN_BLACK_LEFTARROW_ACTIVE))
    TournamentplayerTeamIndex = (TournamentplayerTeamIndex + teams - 1) % teams;
  if (ui::Button(676, 310, 48, 52, ZT_BTN_BLACK_RIGHTARROW_NORMAL, ZT_BTN_BLACK_RIGHTARROW_ACTIVE))
    TournamentplayerTeamIndex = (TournamentplayerTeamIndex + 1) % teams;
  if (ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE) || takeBack()) {
    isPlayingTournament = false;
    resetTournament();
    GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
    return;
  }
  if (ui::Button(872, 551, 71, 71, ZT_BTN_CONTINUE_NORMAL, ZT_BTN_CONTINUE_ACTIVE) || autoplayPress()) {
    // The reset comes first, as it clears the round, the wins and the table. It leaves the chosen
    // side in the member, and setTournamentParameters below stores that side again.
    resetTournament();
    isPlayingTournament = true;
    GAME_STATE next = GROUP_POINTS_TABLE;
    if (Store::SharedInstance() && Store::SharedInstance()->isUnLock(JUMP_TO_SEMIFINAL)) {
      // Must follow the reset, which would undo the jump, and precede setTournamentParameters,
      // which picks the opponent from the round.
      setJumpToSemiFinal_From_Menu();
      next = TOUR_TEAMS_MATCH;
    }
    setTournamentParameters();
    GameStateHandler::SetCurrent_State_TO(next);
  }
}

// Shows the standing and leads on to the match set-up. While the question is open, the back and
// continue buttons are not drawn and cannot be pressed.
void GameManager::GroupsPointTable() {
  background();
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_GROUPSTANDING_TEXT);
  ui::DrawTexture(55, 120, 844, 386, ZT_TEX_TOURNAMENT_GROUP);
  ui::DrawTexture(386, 136, 137, 22, isPlayerInGroupA ? ZT_TEX_GROUP_A_TEXT : ZT_TEX_GROUP_B_TEXT);
  // The rows in the standing's order: most points, then the better net run rate.
  const std::array<int, 4> order = standingOrder(GroupTable, GroupRunRate);
  // Turns a group position into a place in the name strip, where group B's four names follow group
  // A's.
  const int first = isPlayerInGroupA ? 0 : 4;
  for (int place = 0; place < 4; ++place) {
    const int pos = order[size_t(place)];
    // The place decides the height and the position decides the content: third place is drawn at
    // 207 + 2 * 72 = 351, whichever side holds it.
    const float top = kTableRowTop + kTableRowStep * float(place);
    if (pos == playerTeamGroupIndex) ui::DrawTexture(73, top, 305, kTableRowHeight, ZT_TEX_GROUPSTANDING_SELECTION);
    // The names come from one strip of all eight, 24 units a name, seen through a window
    // centred on the row.
    const int k = first + pos;
    ui::BeginGroup(95, top + (kTableRowHeight - 24) / 2, 214, 24);
    // The strip is moved up by whole names behind the window: for k = 5 it starts at -120, which
    // leaves only the sixth name visible.
    ui::DrawTexture(0, -24.0f * float(k), 214, 192, ZT_TEX_COUNTRY_NAME_LEFT_ALLIGN_POINTTABLE);
    ui::EndGroup();
    // Each figure centred in its column and its row, under the column's title.
    const auto& cells = GroupTable[size_t(pos)];
    // The cell columns WIN, LOST, TIED and POINTS are in the same order as the first four table
    // columns, so one index serves both. The fifth column has no cell and is worked out from the
    // run rate figures.
    for (int j = 0; j < 4; ++j) {
      const TableColumn& col = kTableColumns[size_t(j)];
      ui::Label(col.x, top, col.width, kTableRowHeight, std::to_string(cells[size_t(j)]), 36, vec4(1),
                TextAnchor::MiddleCenter);
    }
    const TableColumn& nrr = kTableColumns[4];
    ui::Label(nrr.x, top, nrr.width, kTableRowHeight, netRunRateText(GroupRunRate[size_t(pos)]), 30, vec4(1),
              TextAnchor::MiddleCenter);
  }

  // The back key is taken before the question is handled, so it can leave the screen even while
  // the question is open.
  bool leave = takeBack();
  if (Tournament_PopUp_Flag) {
    Tournament_PopUp();
  } else {
    // The button stands first in the condition so that it is drawn and checked even when the back
    // key has already decided.
    leave = ui::Button(5, 551, 86, 87, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE) || leave;
    if (!leave && (ui::Button(872, 551, 84, 86, ZT_BTN_CONTINUE_NORMAL, ZT_BTN_CONTINUE_ACTIVE) || autoplayPress())) {
      setUpTournamentMatch(*this);
      GameStateHandler::SetCurrent_State_TO(TOUR_TEAMS_MATCH);
      return;
    }
  }
  // The state is checked again because the question may have moved on to the team choice in this
  // same pass, and leaving must not override that.
  if (leave && GameStateHandler::currentState == GROUP_POINTS_TABLE) {
    isPlayingTournament = false;
    // With a tournament under way, the way back is the main menu; otherwise it is the team choice
    // this screen was reached from.
    if (prefs().getInt("ShowTournamentTeamSelectScreen") != 0) toMainMenuScene(*this);
    else GameStateHandler::SetCurrent_State_TO(SELECT_TEAM_TOUR);
  }
}

// The last stop before a match: picks overs and difficulty, then commits the choices to storage
// and loads the level. Nothing about the match is final until continue is pressed.
void GameManager::Tour_Teams_Match() {
  background();
  ui::DrawTexture(70, 109, 830, 236, ZT_TEX_SELECT_TEAM_BG);
  ui::DrawTexture(70, 350, 826, 204, ZT_TEX_SELECT_TEAM_OTHERSELCTION_BG);
  const int r = playerTournamentRoundIndex;
  ui::DrawTexture(0, 10, 960, 77,
                  r < SEMI_FINAL    ? ZT_TEX_GROUPSTANDING_GROUP_MATCH_TEXT
                  : r == SEMI_FINAL ? ZT_TEX_GROUPSTANDING_SEMIFINAL_MATCH_TEXT
                                    : ZT_TEX_GROUPSTANDING_FINAL_MATCH_TEXT);
  // The large flags start at 8, so team 2 is image 10. The clamp keeps a missing opponent (-1)
  // from showing a small flag.
  auto largeFlag = [](int team) { return IMAGE_TYPE(8 + std::clamp(team, 0, int(kTeams.size()) - 1)); };
  ui::DrawTexture(182, 120, 209, 237, largeFlag(TournamentplayerTeamIndex));
  ui::DrawTexture(590, 120, 209, 237, largeFlag(TournamentOppenentTeamIndex));
  ui::DrawTexture(126, 405, 256, 128, ZT_TEX_OTHERSELECT_GROUND_1);

  // Under the question the set-up is shown but does not take taps: its answers lie over
  // the overs buttons.
  const bool asking = Tournament_PopUp_Flag;
  if (asking) ui::setEnabled(false);
  struct Choice { float x, y; IMAGE_TYPE active, normal; };
  constexpr Choice oversChoices[4] = {
      {460, 405, ZT_BTN_OVERS_3_ACTIVE, ZT_BTN_OVERS_3_NORMAL},
      {555, 405, ZT_BTN_OVERS_5_ACTIVE, ZT_BTN_OVERS_5_NORMAL},
      {460, 475, ZT_BTN_OVERS_10_ACTIVE, ZT_BTN_OVERS_10_NORMAL},
      {555, 475, ZT_BTN_OVERS_20_ACTIVE, ZT_BTN_OVERS_20_NORMAL},
  };
  constexpr Choice difficultyChoices[3] = {
      {700, 407, ZT_BTN_OVERS_EASY_ACTIVE, ZT_BTN_OVERS_EASY_NORMAL},
      {700, 452, ZT_BTN_OVERS_MEDIUM_ACTIVE, ZT_BTN_OVERS_MEDIUM_NORMAL},
      {700, 497, ZT_BTN_OVERS_HARD_ACTIVE, ZT_BTN_OVERS_HARD_NORMAL},
  };
  for (int i = 0; i < 4; ++i) {
    const Choice& c = oversChoices[i];
    // The button itself has an empty text and no style and only senses the tap; the picture is
    // drawn after it, so a new choice is highlighted in the same pass.
    if (ui::Button(c.x, c.y, 70, 70, std::string(""), GuiStyle::none())) OverIndex = i;
    ui::DrawTexture(c.x, c.y, 70, 70, OverIndex == i ? c.active : c.normal);
  }
  for (int i = 0; i < 3; ++i) {
    const Choice& c = difficultyChoices[i];
    if (ui::Button(c.x, c.y, 144, 47, std::string(""), GuiStyle::none())) DifficultyIndex = i;
    ui::DrawTexture(c.x, c.y, 144, 47, DifficultyIndex == i ? c.active : c.normal);
  }
  const bool back = ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE);
  // Back wins over continue. While the question is open, autoplay's press is left for
  // Tournament_PopUp, which asks for it itself.
  const bool go = !back && (ui::Button(872, 551, 71, 71, ZT_BTN_CONTINUE_NORMAL, ZT_BTN_CONTINUE_ACTIVE) ||
                            (!asking && autoplayPress()));
  // Must be switched on again before Tournament_PopUp draws its answers at the end, or they would
  // not take taps either.
  if (asking) ui::setEnabled(true);

  // takeBack does not depend on the enabled state, so the back key works under the question too.
  if (back || takeBack()) {
    isPlayingTournament = false;
    setTournamentParameters();
    if (playerTournamentRoundIndex < SEMI_FINAL) GameStateHandler::SetCurrent_State_TO(GROUP_POINTS_TABLE);
    else toMainMenuScene(*this);
    return;
  }
  if (go) {
    setUpTournamentMatch(*this);
    setTournamentParameters();
    // The match is set up from the tournament's own choices (the stored rounds may have
    // just been corrected), so the line-up follows the opponent drawn now.
    opponentTeamIndex = TournamentOppenentTeamIndex;
    OpponentTeam = GetTeamInfo(opponentTeamIndex);
    // One clamped index picks from both tables, so the stored number of overs and OverLimit belong
    // to the same choice.
    const int oi = std::clamp(OverIndex, 0, 3);
    prefs().setInt("TotalOversToPlay", overs[size_t(oi)]);
    OverLimit = OversLimit[size_t(oi)];
    prefs().setInt("DifficultyIndex", std::clamp(DifficultyIndex, 0, 2));
    // From now on EnterTournament finds a tournament under way and asks whether to continue with
    // the same side.
    prefs().setInt("ShowTournamentTeamSelectScreen", 1);
    // The walkover is used up when the match starts, not when it moves the player forward, so
    // going back from this screen does not cost it.
    if (Store* s = Store::SharedInstance()) s->Lock(JUMP_TO_SEMIFINAL);
    isBattingOnly = false;
    isBowlingOnly = false;
    // The members repeat the mode stored by setUpTournamentMatch. TournamentMatchDecided needs
    // this one to be true, or it leaves the standing untouched.
    isBattingBowling = true;
    GameStateHandler::SetCurrent_State_TO(INGAME);
    LoadLevel("InGame");
    if (prefs().getInt("First_Match_Start") == 0) prefs().setInt("First_Match_Start", 1);
    return;
  }
  // Drawn last so that it lies over the set-up. A pass that went back or started the match has
  // already returned.
  if (Tournament_PopUp_Flag) Tournament_PopUp();
}

// Shared by the points table and the match set-up, because EnterTournament raises the flag for
// either. The caller checks Tournament_PopUp_Flag; each answer clears it.
void GameManager::Tournament_PopUp() {
  // The frame centred on the question and its answers (centre x 485); at x 206 it stood
  // 25 units to the right of them.
  ui::DrawTexture(181, 119, 608, 472, ZT_TEX_COMMON_FRAME_BG);
  static const std::string question = "Do you want to continue with same team?";  // built once: no per-pass allocation
  ui::Label(245, 225, 479, 250, question, 36, vec4(1), TextAnchor::UpperCenter);
  if (ui::Button(323, 411, 124, 55, ZT_BTN_YES_NORMAL, ZT_BTN_YES_ACTIVE) || autoplayPress()) {
    isPlayingTournament = true;
    prefs().setInt("ShowTournamentTeamSelectScreen", 1);
    Tournament_PopUp_Flag = false;
    setTournamentParameters();
    // The same split as in EnterTournament: a group round goes to the table, a semi-final or final
    // straight to the match set-up.
    GameStateHandler::SetCurrent_State_TO(playerTournamentRoundIndex > KNOCK_OUT_ROUND3 ? TOUR_TEAMS_MATCH
                                                                                        : GROUP_POINTS_TABLE);
    return;
  }
  if (ui::Button(524, 411, 124, 55, ZT_BTN_NO_NORMAL, ZT_BTN_NO_ACTIVE)) {
    isPlayingTournament = true;
    // Makes the next EnterTournament go to the team choice. The standing is not cleared here;
    // SelectTeamTour does that on both continue and back.
    prefs().setInt("ShowTournamentTeamSelectScreen", 0);
    Tournament_PopUp_Flag = false;
    GameStateHandler::SetCurrent_State_TO(SELECT_TEAM_TOUR);
  }
}

// Shown while TournamentLoseFlag is up, which TournamentProgression sets for NOT_QUALIFIED. The
// button, the back key and autoplay all close it the same way.
void GameManager::Tournament_Lose_PopUp() {
  ui::DrawTexture(192, 120, 568, 386, ZT_TEX_COMMON_FRAME_BG);
  static const std::string message = "You are not qualified for next round";
  ui::Label(278, 182, 405, 150, message, 36, vec4(1), TextAnchor::MiddleCenter);
  if (ui::Button(425, 350, 121, 67, ZT_BTN_OK_NORMAL, ZT_BTN_OK_ACTIVE) || takeBack() || autoplayPress()) {
    if (autoplay) autoplayTournamentOver = true;
    // Lowered before leaving, so the message does not appear again after a later match.
    TournamentLoseFlag = false;
    resetTournament();
    toMainMenuScene(*this);
  }
}
