#pragma once
// The match scene's layout as the content generator writes it (Scenes/InGame.json): marks,
// trigger volumes, cameras with their clips, the twenty field layouts and the templates
// (the batsman's stumps, the toss figures), plus per ground the stadium model
// (Prefabs/Stadium/<ground>.glb), its crowd rows (Prefabs/Stadium/<ground>.json) and its sky
// (SkyBox/<sky>.json beside its panorama picture).
//
// Objects in the file: {"name", "tag", "layer", "active", "position", "rotation" (Euler
// degrees), "scale", "model" (a prefab path drawn under the object), "box" {"size", "center"}
// or "sphere" {"radius"} with "trigger", "camera" {"fov", "near", "far", "depth", "rect",
// "enabled", "clips", "clipSource"}, "animation" {"clips": model path}, "children": [...]}.
// Values that are missing or of the wrong kind take the defaults with a log line; the
// scene is built as far as the data goes and never throws.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace crease {
class GameObject;
class RenderSystem;
class Resources;
class Transform;
class World;
}  // namespace crease

namespace game {

class SceneData {
 public:
  static constexpr std::string_view kKind = "scene data";
  static constexpr std::array<std::string_view, 1> kExtensions = {".json"};
  // Null with a log line when the file is missing or is not a JSON object.
  static std::shared_ptr<SceneData> load(const std::filesystem::path& file);
  static std::shared_ptr<SceneData> parse(std::string_view text, std::string_view source);

  std::vector<std::string> grounds;  // the ground list, in ground-index order
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json templates = nlohmann::json::array();
  nlohmann::json values = nlohmann::json::object();

  // A scene value ("xLimit", "yLimit", ...), or the fallback when it is absent.
  float value(std::string_view name, float fallback) const;
  // The same, and a value outside lowest to highest takes the fallback too (logged).
  float value(std::string_view name, float fallback, float lowest, float highest) const;
};

// Builds every object of the scene data into the world and registers its templates
// (World::instantiate("Stumps_Batsman") then makes "Stumps_Batsman(Clone)").
void buildSceneObjects(crease::World& world, crease::Resources& resources, const SceneData& data);
// One object of the file (and its children) under `parent`; null for a definition that is
// not an object.
crease::GameObject* buildObject(crease::World& world, crease::Resources& resources, const nlohmann::json& def,
                                crease::Transform* parent = nullptr);

// The stadium of a ground with its instanced crowd; null (logged) when the model is missing.
crease::GameObject* buildStadium(crease::World& world, crease::Resources& resources, std::string_view ground);

// "SkyBox/Sunny3 Skybox" for ground index 0, "SkyBox/StarryNight Skybox" for any other.
std::string_view skyForGround(int groundIndex);
// Sets the sky and the light of a sky file on the renderer; false (logged) when it is missing,
// leaving the renderer's defaults.
bool applySky(crease::RenderSystem& render, crease::Resources& resources, std::string_view skyPath);

}  // namespace game
