// The characters' rig and their pose language. Every player, the umpire and the toss figures
// share one body of rigid parts (boxes and rounded heads) under a root at the feet; the model
// faces +z with its right hand on +x. Clips are authored as a few key poses with easing and
// baked at kBakeRate into per-node keys: arms and legs are solved between the keys (two-bone
// reach towards hand and foot targets), so the hands stay on the bat and the feet on the
// ground through every in-between frame, which plain rotation keys could not promise.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/gltf/ModelAsset.h"

namespace assetgen::chars {

using crease::quat;
using crease::vec3;

inline constexpr float kBakeRate = 60.0f;  // keys per second: a key a frame, so the hands stay on the bat between keys

// Body measurements in scene units (1 unit is about 0.34 m; the figure stands about 5.3 tall).
inline constexpr float kHipHeight = 2.75f;
inline constexpr float kThigh = 1.3f, kShin = 1.2f, kAnkle = 0.15f;
inline constexpr float kUpperArm = 1.0f, kForearm = 0.85f, kHand = 0.32f;
inline constexpr float kSpineLength = 1.5f, kShoulderY = 1.32f, kShoulderX = 0.68f, kHipX = 0.3f;
// Bat: the handle's top is the bat node's origin, the blade runs down its -y with the face on +z.
inline constexpr float kHandle = 0.95f, kBlade = 1.9f;
inline constexpr float kTopGrip = 0.12f, kBottomGrip = 0.5f;    // hands down the handle
inline constexpr float kSweetSpot = kHandle + kBlade * 0.62f;   // the contact point down the bat

// One key pose. Positions are in the model's root space unless the field says otherwise.
struct Pose {
  vec3 hips{0, kHipHeight, 0};
  vec3 hipsRot{0};   // Euler degrees (yaw turns the body)
  vec3 spine{0};     // Euler degrees from the hips (+x bends forward)
  vec3 head{0};      // Euler degrees from the spine
  vec3 footL{-0.4f, kAnkle, 0}, footR{0.4f, kAnkle, 0};  // ankles
  float yawL = 0, yawR = 0;      // feet headings, degrees
  float pitchL = 0, pitchR = 0;  // toes down (+) for a heel off the ground
  // Hands: wrists in the chest's space (so arms swing with the body), or in root space.
  vec3 handL{-0.8f, -0.4f, 0.1f}, handR{0.8f, -0.4f, 0.1f};
  bool handsInRoot = false;
  vec3 elbowL{-1, 0, -0.6f}, elbowR{1, 0, -0.6f};  // where the elbows point (chest space)
  // With a bat both hands hold it: the top of the handle, the blade's direction and its face.
  bool bat = false;
  vec3 batTop{0}, batDir{0, -1, 0}, batFace{0, 0, 1};
  float handLRot = 0, handRRot = 0;  // wrist roll, degrees (an open palm for a catch or a signal)
  // With a bat, how far the left hand is on the handle (1) or at handL (0): letting go of the
  // bat, or taking it in both hands, blends through this.
  float leftGrip = 1;
};

// Where the sweet spot of the bat lies for a bat top and direction.
inline vec3 batContact(vec3 top, vec3 dir) { return top + glm::normalize(dir) * kSweetSpot; }
// The bat top that puts the sweet spot at `contact`.
inline vec3 batTopFor(vec3 contact, vec3 dir) { return contact - glm::normalize(dir) * kSweetSpot; }

enum class Ease { Linear, InOut, In, Out };

struct Key {
  float time;  // seconds
  Pose pose;
  Ease ease = Ease::InOut;  // how the motion arrives at this key
};

// A clip as key poses, plus an optional root path (translation keys of the model's root, played
// on the object itself) and events.
struct ClipPlan {
  std::string name;
  crease::WrapMode wrap = crease::WrapMode::Once;
  std::vector<Key> keys;   // at least one; times ascending
  float length = -1;       // -1: the last key
  bool loopSeamless = false;  // a loop whose last key repeats the first
  std::vector<crease::ClipEventData> events;
  struct PathKey {
    float time;
    vec3 position;
  };
  std::vector<PathKey> path;  // root motion only: a path clip carries no body keys
  // A loose prop (the toss coin): its node under the root and its position at a time, given
  // where the right wrist is then.
  std::string propNode;
  std::function<vec3(float time, vec3 wristR)> propPath;
};

// A body clip from its keys (brace-initialising ClipPlan would leave the rest unnamed).
inline ClipPlan bodyClip(std::string name, std::vector<Key> keys, crease::WrapMode wrap = crease::WrapMode::Once) {
  ClipPlan c;
  c.name = std::move(name);
  c.keys = std::move(keys);
  c.wrap = wrap;
  return c;
}

enum class Outfit { Batsman, Keeper, Fielder, Bowler, Umpire, Captain };

struct Look {
  Outfit outfit;
  std::string team;  // the side whose kit textures are embedded for review (the game swaps them)
};

// The model with its parts, materials and embedded kit pictures; no clips yet. Node names:
// the root (`rootName`), Hips, Spine, Head, UpperArm_L/R, LowerArm_L/R, Hand_L/R,
// UpperLeg_L/R, LowerLeg_L/R, Foot_L/R, and Bat (with its "pos" contact marker) for batsmen,
// BallReleasePosition in the bowler's right hand.
crease::ModelAsset buildCharacter(const std::string& rootName, const Look& look);

// Bakes a clip into the model's tracks. A pose the arms cannot reach keeps the arms straight
// towards their targets; the bat goes exactly where the pose puts it.
crease::ClipData bakeClip(const crease::ModelAsset& model, const ClipPlan& plan);

// The world (root-space) position of a node of the model when its clip pose at `time` is
// applied: the generator places the stroke colliders with it.
vec3 posedNodePosition(const crease::ModelAsset& model, const crease::ClipData& clip, float time,
                       const std::string& node);

// Pose helpers shared by the characters' clip tables.
Pose standing();
// The in-between of two poses at t (0..1), as the baker makes it.
Pose blendPose(const Pose& a, const Pose& b, float t);
// One stride of a run or walk at phase 0..1 (0 left foot forward). Each foot is planted for
// `contact` of the cycle (0.5: one foot always down; less: a sprint's flight between steps),
// going back `length` under him at an even speed.
Pose stride(float phase, float length, float bounce, float armSwing, float lean, float contact = 0.5f);
// A loop of `cycles` strides over `seconds`, sampled at `keysPerCycle`.
std::vector<Key> strideKeys(float seconds, int cycles, float length, float bounce, float armSwing, float lean,
                            const std::function<void(Pose&, float)>& adjust = {}, float contact = 0.5f);
// A run whose planted foot goes back exactly as fast as the ground passes under him when the
// game moves him at `groundSpeed` (units a second) and plays the clip at `playback`.
std::vector<Key> runKeysFor(float groundSpeed, float playback, float lean);
// Its length, for the clip: one stride.
float runSecondsFor(float groundSpeed, float playback);

}  // namespace assetgen::chars
