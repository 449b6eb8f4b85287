// The parts the line-up screens and the scorecards share (LineUpScreens.cpp, ScoreCards.cpp):
// the way into the match, the visit's view, the sides and the autoplay pause.
#pragma once

#include <string>
#include <vector>

#include "frontend/GameManager.h"
#include "frontend/Teams.h"
#include "frontend/LineUpScreens.h"

namespace lineup {

// How long the computer's pick stays on screen before play goes on.
constexpr float kOpenersDelay = 1.2f;
constexpr float kPickDelay = 4.0f;
// How long autoplay leaves a screen that waits for the player before it continues.
constexpr float kAutoplayPause = float(GameManager::kAutoplayDelay);

extern const std::string kNoText;

// The match as the screens reach it (the scene's, unless a test set its own).
LineUpMatch& match(GameManager& gm);
// The current visit's view; `fresh` on the visit's first pass, with the view emptied.
LineUpView& visit(GameManager& gm, bool& fresh);
// Outside a match a screen opened for review shows the chosen sides' catalogue line-ups
// where the front end holds none yet.
void lineUpsForReview(GameManager& gm, LineUpMatch& m);
// The side's index in the list of teams (its flag, its name), kept to a real side.
int teamIndex(const GameManager& gm, bool playerSide);
std::vector<Player_Details>& side(GameManager& gm, bool playerSide);
// The line-up screens' footer: extras, overs, runs.
void footerTexts(LineUpView& v, const InningsFigures& f);

// Autoplay continues for the player kAutoplayPause seconds of game time from now.
void pickAfterAutoplayPause(LineUpView& v);
bool autoplayDue(const LineUpView& v);
// A uniform pick among the ids, from the engine's seeded source. `ids` is not empty.
int pickAmong(const std::vector<int>& ids);

}  // namespace lineup
