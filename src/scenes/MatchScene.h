#pragma once
// The match scene ("InGame"): the layout of Scenes/InGame.json (marks, trigger volumes,
// cameras, field layouts, fielders, templates), the characters from Prefabs/Characters at
// their marks, and one of each match actor and manager on its object. The in-match
// controller, created last, builds the ground and starts the match at its Start; it checks
// what is here and leaves the match when the scene data was missing or broken.
namespace crease {
class World;
class Resources;
}  // namespace crease

namespace game {

void buildMatchScene(crease::World& world, crease::Resources& resources);

}  // namespace game
