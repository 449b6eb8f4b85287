// Every character's clip list, as key poses (see Rig.h). Names are the states' own names, so
// the actors find a state's clip by its name.
#pragma once

#include <string>
#include <vector>

#include "characters/Rig.h"
#include "rules/FieldGeometry.h"

namespace assetgen::chars {

// Where the bowling crease lies on the pitch (the popping crease at the bowler's end), and the
// run-up start marks' distances behind it. The run-up paths end on the crease.
inline constexpr float kBowlerStumpsZ = -field::kStumpsZ;
inline constexpr float kBowlingCreaseZ = kBowlerStumpsZ + 3.59f;  // 1.22 m in front of the stumps
// The pacer starts a brisk run of 30 (about 1.6 s at full pace) behind it: the release, his
// speed at it and the ball are the same from a shorter start.
inline constexpr float kPaceRunUp = 30.0f, kSpinRunUp = 16.0f;
inline constexpr float kLeftOfWicketX = -1.2f, kRightOfWicketX = 1.6f;

// The striker's stance, which strokes start from and return to.
Pose batsmanStance();

std::vector<ClipPlan> batsmanClips();
std::vector<ClipPlan> runnerClips();
std::vector<ClipPlan> bowlerClips();
std::vector<ClipPlan> fielderClips();
std::vector<ClipPlan> keeperClips();
std::vector<ClipPlan> umpireClips();
std::vector<ClipPlan> tossUmpireClips();
std::vector<ClipPlan> captainClips();

}  // namespace assetgen::chars
