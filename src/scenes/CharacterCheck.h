#pragma once
// What the match needs of a character model before it builds the scene on it: every clip an
// actor plays, by name, with a finite length and keys a pose can be made of, and the nodes the
// actor holds the ball by. A model that fails is refused (the match goes back to the menu)
// rather than played with a bowler who never runs in or a ball that never leaves a hand.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crease {
struct ModelAsset;
}

namespace game {

struct CharacterNeeds {
  std::span<const std::string_view> clips;
  // Each entry: one of these nodes must be there.
  std::vector<std::vector<std::string_view>> nodes;
  // Clips that carry the whole model along a path (the bowler's run-ups): each needs a moving
  // track on the model's one root node.
  std::vector<std::string_view> paths;
};

// Empty when the model serves; otherwise what is wrong with it ("clip RUNCYCLE: length 1e+30").
std::string characterFault(const crease::ModelAsset& model, const CharacterNeeds& needs);

// The needs of the bowler, the keeper, the fielders and the umpire, by model name
// ("Bowler", "WicketKeeper", "Fielder", "Umpire"); null for any other.
const CharacterNeeds* characterNeeds(std::string_view model);

}  // namespace game
