#pragma once
// The game's start-up: its flags, systems and the two scenes, "MainMenu" and "InGame".
#include "platform/App.h"

namespace game {

void configure(crease::App& app);

}  // namespace game
