// The line-up screens' way into the match scene.
#pragma once

#include <memory>

#include "frontend/LineUpScreens.h"

// The real match: the in-match controller, the striker and the bowler of the match scene.
std::shared_ptr<LineUpMatch> sceneLineUpMatch();
