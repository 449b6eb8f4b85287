/*
 * Compares a loaded model with the needs listed for its actor and reports the first fault found as
 * text, an empty string meaning none. characterNeeds picks the list by model name. characterFault
 * then walks it in order: clips, with clipFault going through the data of each, then paths, then
 * nodes. Nothing here changes the model.
 */
#include "scenes/CharacterCheck.h"

#include <cmath>
#include <cstdio>

#include "bowling/BowlerStates.h"
#include "bowling/FielderStates.h"
#include "bowling/WicketKeeperStates.h"
#include "rules/UmpireDecision.h"
#include "platform/gltf/ModelAsset.h"

namespace game {

namespace {

// Longer than any clip a character plays by far; past it a state would never end.
constexpr float kLongestClip = 600;
// Positions, rotations and scales of a pose, in scene units: the ground is 200 across.
constexpr float kLargestValue = 10000;

std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

bool usable(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// The length is tested first because key and event times are measured against it.
std::string clipFault(const crease::ModelAsset& model, const crease::ClipData& c) {
  if (!std::isfinite(c.length) || c.length < 0 || c.length > kLongestClip) return "length " + number(c.length);
  for (const crease::Track& t : c.tracks) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (t.node < 0 || size_t(t.node) >= model.nodes.size()) return "a track of node " + std::to_string(t.node);
    if (t.times.size() != t.values.size()) return "a track with " + std::to_string(t.times.size()) + " keys for " +
                                                  std::to_string(t.values.size()) + " values";
    // Starting at 0 refuses negative times as well; equal neighbours pass. The 1e-3 slack allows
    // for rounding: a 2 s clip takes a last key at 2.0005 but not at 2.01.
    float last = 0;
    for (float time : t.times) {
      if (!std::isfinite(time) || time < last || time > c.length + 1e-3f) return "key time " + number(time);
      last = time;
    }
    for (const crease::vec4& v : t.values)
      for (int i = 0; i < 4; ++i)
        if (!usable(v[i], kLargestValue)) return "key value " + number(v[i]);
  }
  for (const crease::ClipEventData& e : c.events)
    if (!std::isfinite(e.time) || e.time < 0 || e.time > c.length + 1e-3f)
      return "event " + e.name + " at " + number(e.time);
  return {};
}

// The clip names are the enumerators' own names, so adding a state also makes a clip of that name
// required.
constexpr auto kKeeperClips = enumNames<WICKET_KEEPER_STATES, enumCount<WICKET_KEEPER_STATES>>();
constexpr auto kFielderClips = enumNames<FIELDER_STATES, enumCount<FIELDER_STATES>>();
// Every decision signals with its clip but NONE, the last.
constexpr auto kUmpireClips = enumNames<UMPIRE_DECISION, enumCount<UMPIRE_DECISION> - 1>();

}  // namespace

std::string characterFault(const crease::ModelAsset& model, const CharacterNeeds& needs) {
  for (std::string_view name : needs.clips) {
    const crease::ClipData* c = model.findClip(name);
    if (!c) return "no clip " + std::string(name);
    if (std::string why = clipFault(model, *c); !why.empty()) return "clip " + std::string(name) + ": " + why;
  }
  for (std::string_view name : needs.paths) {
    const crease::ClipData* c = model.findClip(name);
    // With no root or several, root is -1, an index clipFault refuses in a track.
    const int root = model.roots.size() == 1 ? model.roots[0] : -1;
    bool path = false;
    // A missing clip gives an empty list here, so it ends in the "no path" message instead of a
    // null access.
    for (const crease::Track& t : c ? c->tracks : std::vector<crease::Track>{})
      path = path || (t.node == root && t.path == crease::Track::Path::Translation && !t.times.empty());
    if (!path) return "clip " + std::string(name) + ": no path for the whole model";
  }
  for (const auto& anyOf : needs.nodes) {
    bool found = false;
    for (std::string_view n : anyOf) found = found || model.findNode(n) >= 0;
    // Only the first alternative is named, so no entry of nodes may be empty.
    if (!found) return "no node " + std::string(anyOf.front());
  }
  return {};
}

// The lists are built on the first call and live until exit, so callers may keep the pointer.
const CharacterNeeds* characterNeeds(std::string_view model) {
  static const CharacterNeeds bowler{kBowlerClipNames,
                                     {{"BallReleasePosition", "Hand_R"}},
                                     {"BOWLER_FAST_RUN", "BOWLER_SPIN_RUN", "BOWLER_FAST_RUN_RIGHT",
                                      "BOWLER_SPIN_RUN_RIGHT"}};
  static const CharacterNeeds keeper{kKeeperClips, {{"HandBall"}}};
  static const CharacterNeeds fielder{kFielderClips, {{"HandBall", "DummyballPosition"}}};
  static const CharacterNeeds umpire{kUmpireClips, {}};
  if (model == "Bowler") return &bowler;
  if (model == "WicketKeeper") return &keeper;
  if (model == "Fielder") return &fielder;
  if (model == "Umpire") return &umpire;
  return nullptr;
}

}  // namespace game
