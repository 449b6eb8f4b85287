#pragma once
// Where the match's own buttons lie on the virtual screen, where a quick second tap must not
// land on the wrong one: the run buttons away from TAP TO PLAY (a tap to play, pressed twice,
// would take a run), the tutorials' skip away from the buttons of the screens before them
// (the line-ups' continue, the walk-in's skip) and from the pause button that follows.
#include "platform/imgui/GuiTypes.h"

namespace ingame {

inline constexpr crease::Rect kTapToPlay{781, 475, 179, 80};
// After the shot, above the score strip on the right; cancel is the wider picture.
inline constexpr crease::Rect kTakeRun{858, 370, 72, 95};
inline constexpr crease::Rect kCancelRun{808, 370, 141, 95};
// The skip of the fly-over's end, the toss, the walks and the bowler's return.
inline constexpr crease::Rect kSkip{15, 551, 125, 60};
// The tutorials' skip: the top left, clear of the art's panels.
inline constexpr crease::Rect kTutorialSkip{15, 15, 125, 60};

}  // namespace ingame
