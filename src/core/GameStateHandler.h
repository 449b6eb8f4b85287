#pragma once
// The front-end state registry: which handler draws each screen, and the one way to change
// screens. Class-wide, like the screens that call it.
#include <cstdint>
#include <functional>
#include <map>

#include "core/GameState.h"
#include "platform/OwnedHook.h"

// A screen's handler: takes nothing, returns nothing; empty means "no handler".
using CurrentState = std::function<void()>;

class GameStateHandler {
 public:
  static GAME_STATE currentState;
  static GAME_STATE previousState;
  // The current screen's handler, held in States (whose entries never move), or null. A
  // pointer rather than a copy: the frame loop calls it every pass without copying it, and a
  // handler that changes the screen only moves the pointer, so it finishes safely.
  static const CurrentState* _currentState;
  static std::map<GAME_STATE, CurrentState> States;
  // Counts every state change: a screen that builds what it shows once per visit compares it.
  static uint64_t stateChanges;

  // The first registration of a state wins; later ones are ignored.
  static void RegisterStates(GAME_STATE enum_states, CurrentState deleg_State);
  // Settings panel reset, the match's line-up states, previous/current, the handler, and
  // the release of every cached texture, in that order. The current state is not filtered.
  static void SetCurrent_State_TO(GAME_STATE state);

  // The in-match controller, while it exists, moves the match into its selection states
  // when the front end opens the batsman or bowler screens. Set by the controller, as owner.
  static crease::OwnedHook<void(GAME_STATE)> onLineupScreen;

  // Back to the record at process start (tests, and a fresh front end).
  static void reset();
};
