// The three grounds and the sizes every ground job agrees on (scene scale: 1 unit ~ 0.34 m,
// the pitch along z, the striker's stumps at z = +29.46).
#pragma once

#include <array>
#include <string>

#include "grounds/MeshBuilder.h"
#include "rules/FieldGeometry.h"

namespace assetgen::grounds {

struct GroundStyle {
  const char* name;
  bool night;
  vec2 oval;            // the outfield's stretch in x and z (the rope stays at kRopeRadius or more)
  float standTiers;     // tiers in the main stands
  vec4 seatA, seatB;    // the two seat colours of its stands
  vec4 roof;
  float flyStart;       // heading the fly-over starts from
  float flyTurn;        // degrees it sweeps round (signed)
};

constexpr float kStumpZ = field::kStumpsZ;
constexpr float kPoppingZ = 25.86f;    // 1.22 m in front of the stumps
constexpr float kReturnX = 3.86f;      // 1.32 m either side of middle stump
constexpr float kGuardX = 0.5f;        // the striker takes guard this far to leg of middle stump
constexpr float kStumpsBoxHalfWidth = 0.65f;  // the stumps' solid box, either side of middle
constexpr float kBallRadius = 0.2f;
constexpr float kPitchHalfWidth = 5.0f;
constexpr float kPitchHalfLength = 36.0f;
constexpr float kRopeRadius = 195.0f;  // the boundary, from the centre of the pitch
constexpr float kBoardsRadius = 203.0f;
constexpr float kStandRadius = 214.0f; // where the stands begin

inline constexpr std::array<GroundStyle, 3> kGrounds = {{
    {"BRIT OVAL", false, {1.00f, 1.08f}, 8, {0.16f, 0.38f, 0.72f, 1}, {0.86f, 0.88f, 0.92f, 1}, {0.93f, 0.93f, 0.95f, 1}, 180, 150},
    {"EDGBASTON", true, {1.06f, 1.00f}, 9, {0.74f, 0.10f, 0.14f, 1}, {0.18f, 0.20f, 0.26f, 1}, {0.82f, 0.84f, 0.88f, 1}, 90, -160},
    {"SWALEC", true, {1.04f, 1.04f}, 7, {0.10f, 0.46f, 0.30f, 1}, {0.92f, 0.78f, 0.20f, 1}, {0.70f, 0.72f, 0.76f, 1}, 0, 170},
}};

// The pitch-view camera: behind the bowler, looking down the pitch.
constexpr vec3 kPitchViewPosition = field::kPitchViewPosition;
constexpr float kPitchViewPitch = field::kPitchViewTilt;

std::string groundPath(const GroundStyle& g);  // "Prefabs/Stadium/<name>"

// Writers, each true on success (`why` says what failed).
bool writeStadium(const std::string& root, const GroundStyle& g, std::string* why);
bool writeSkies(const std::string& root, std::string* why);
bool writeProps(const std::string& root, std::string* why);       // stumps, ball, shadow, markers, cursor, coin
bool writeCameraClips(const std::string& root, std::string* why); // every camera clip
bool writeSceneData(const std::string& root, std::string* why);   // Scenes/InGame.json

}  // namespace assetgen::grounds
