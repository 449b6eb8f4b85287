/*
 * Switches screens by recording the old and new state and pointing at the new state's registered
 * handler, which the frame loop calls through that pointer.
 */
#include "core/GameStateHandler.h"

#include "gui/FrontEndHooks.h"
#include "gui/ImageTextures.h"
#include "platform/World.h"

GAME_STATE GameStateHandler::currentState = DAILY_BONUS;
GAME_STATE GameStateHandler::previousState = DAILY_BONUS;
const CurrentState* GameStateHandler::_currentState = nullptr;
std::map<GAME_STATE, CurrentState> GameStateHandler::States;
crease::OwnedHook<void(GAME_STATE)> GameStateHandler::onLineupScreen;
uint64_t GameStateHandler::stateChanges = 0;

void GameStateHandler::RegisterStates(GAME_STATE enum_states, CurrentState deleg_State) {
  States.emplace(enum_states, std::move(deleg_State));
}

void GameStateHandler::SetCurrent_State_TO(GAME_STATE state) {
  FrontEndHooks::beforeScreenChange();
  if (state == BATSMAN_SELECT_SCREEN || state == BOWLER_SELECT_SCREEN) onLineupScreen(state);
  previousState = currentState;
  currentState = state;
  ++stateChanges;
  auto it = States.find(state);
  // A state registered with an empty function is treated like an unregistered one: the pointer is
  // null and the frame loop skips the call, where calling an empty std::function would throw.
  _currentState = it == States.end() || !it->second ? nullptr : &it->second;
  ImageTextures::ReleaseAllImages();
}

void GameStateHandler::reset() {
  currentState = previousState = DAILY_BONUS;
  // Cleared along with States, whose entries it points into.
  _currentState = nullptr;
  States.clear();
  onLineupScreen.reset();
}
