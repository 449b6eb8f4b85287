// The character models a match cannot be played with (missing, unreadable, a clip gone or
// with absurd numbers, a ball node gone) are refused when the scene is built, with a line that
// names the file and the item, and the match goes back to the menu with nothing lost; the
// scene's values out of range keep their defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "bowling/BallCursor.h"
#include "bowling/BallIndicatorScript.h"
#include "ingame/InGameFixture.h"
#include "platform/gltf/ModelAsset.h"
#include "scenes/CharacterCheck.h"
#include "support/LogCapture.h"

namespace {

// An umpire model with every clip (one track of node 0) and a keeper's ball node.
crease::ModelAsset umpireModel() {
  // Tracks sit on node 0 alone, so a case can rename node 1 or move a track onto it without
  // touching anything else in the model.
  crease::ModelAsset m;
  m.nodes.resize(2);
  m.nodes[0].name = "Root";
  m.nodes[1].name = "HandBall";
  // The clips keep the order of the needs list, and the cases below index m.clips by number (0 is
  // IDLE, 2 is OUT, 7 is NODDING), so a change of that order shifts which clip gets damaged.
  for (std::string_view name : game::characterNeeds("Umpire")->clips) {
    crease::ClipData c;
    c.name = std::string(name);
    c.length = 1;
    // The last key falls exactly on the clip's length of 1, which the "whole" case expects to
    // pass.
    c.tracks.push_back({crease::Track::Path::Translation, 0, {0, 1}, {crease::vec4(0), crease::vec4(1)}});
    m.clips.push_back(c);
  }
  return m;
}

TEST(CharacterCheck, EachUnusableClipOrNodeIsNamed) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  struct Case {
    const char* name;
    std::function<void(crease::ModelAsset&)> damage;
    const char* fault;  // "" for a model that serves
  };
  // The damage is one item per case and the whole fault text is compared, so the wording and the
  // number format are checked too: 1e30f has to print as 1e+30.
  const Case cases[] = {
      {"whole", [](crease::ModelAsset&) {}, ""},
      {"a clip gone", [](crease::ModelAsset& m) { m.clips.erase(m.clips.begin() + 2); }, "no clip OUT"},
      {"length 1e30", [](crease::ModelAsset& m) { m.clips[0].length = 1e30f; }, "clip IDLE: length 1e+30"},
      {"length infinite", [inf](crease::ModelAsset& m) { m.clips[1].length = inf; }, "clip SIX: length inf"},
      {"key time 3e38", [](crease::ModelAsset& m) { m.clips[7].tracks[0].times[1] = 3e38f; },
       "clip NODDING: key time 3e+38"},
      {"keys out of order", [](crease::ModelAsset& m) { m.clips[7].tracks[0].times = {0.5f, 0.2f}; },
       "clip NODDING: key time 0.2"},
      {"a NaN output", [nan](crease::ModelAsset& m) { m.clips[3].tracks[0].values[1].y = nan; },
       "clip NO_BALL: key value nan"},
      {"an output of 1e30", [](crease::ModelAsset& m) { m.clips[3].tracks[0].values[0].x = 1e30f; },
       "clip NO_BALL: key value 1e+30"},
      {"a track of no node", [](crease::ModelAsset& m) { m.clips[4].tracks[0].node = 9; },
       "clip WIDE: a track of node 9"},
      {"an event past the end", [](crease::ModelAsset& m) { m.clips[5].events.push_back({5, "hit", 0}); },
       "clip BYE: event hit at 5"},
  };
  for (const Case& c : cases) {
    // A fresh model for each case keeps one case's damage out of the next.
    crease::ModelAsset m = umpireModel();
    c.damage(m);
    EXPECT_EQ(game::characterFault(m, *game::characterNeeds("Umpire")), c.fault) << c.name;
  }
  // The keeper holds the ball by a node of his own.
  crease::ModelAsset keeper = umpireModel();
  // The clip list is empty, so the node alone decides; the umpire model serves as a keeper because
  // its node 1 is named HandBall.
  game::CharacterNeeds ballNode{{}, {{"HandBall"}}};
  EXPECT_EQ(game::characterFault(keeper, ballNode), "");
  keeper.nodes[1].name = "Wrist";
  EXPECT_EQ(game::characterFault(keeper, ballNode), "no node HandBall");
  // A run-up carries the whole model: a track on its one root.
  crease::ModelAsset runner = umpireModel();
  runner.roots = {0};
  // The third list holds clips that must move a root. IDLE's track on node 0, the one root, meets
  // it; moved to node 1, which exists but is no root, the same track fails.
  game::CharacterNeeds runUp{{}, {}, {"IDLE"}};
  EXPECT_EQ(game::characterFault(runner, runUp), "");
  runner.clips[0].tracks[0].node = 1;
  EXPECT_EQ(game::characterFault(runner, runUp), "clip IDLE: no path for the whole model");
}

// The built models, one of them replaced, under the test's assets folder.
class Characters : public InGameTest {
 public:
  fs::path chars;
  void SetUp() override {
    InGameTest::SetUp();
    chars = dir / "assets" / "Prefabs" / "Characters";
    const fs::path built = fs::path(CREASE_ASSETS) / "Prefabs";
    // fs::remove takes away a link and not its target, and it throws on a folder with files in it,
    // so Prefabs has to be a link here. The real folder made next can have one model replaced
    // while the other entries still lead to the built assets.
    fs::remove(dir / "assets" / "Prefabs");
    fs::create_directories(chars);
    for (const auto& e : fs::directory_iterator(built))
      if (e.path().filename() != "Characters") fs::create_symlink(e.path(), dir / "assets" / "Prefabs" / e.path().filename());
    restore();
  }
  void restore() {
    // Links are deleted without following them, so the built models stay. It runs before each
    // damaged case as well as in SetUp, which undoes what the case before did.
    fs::remove_all(chars);
    fs::create_directories(chars);
    for (const auto& e : fs::directory_iterator(fs::path(CREASE_ASSETS) / "Prefabs" / "Characters"))
      fs::create_symlink(e.path(), chars / e.path().filename());
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The model with its JSON chunk edited, the binary chunk as it was.
  void editModel(const std::string& model, const std::function<void(nlohmann::json&)>& edit) {
    // The source is the built model and not the copy under chars, so an edit starts from whole
    // data whatever stands in the test's folder.
    const std::string glb = read(fs::path(CREASE_ASSETS) / "Prefabs" / "Characters" / (model + ".glb"));
    uint32_t jsonLength = 0;
    // A GLB file starts with a 12-byte header; the JSON chunk's length is at byte 12, its type at
    // 16 and its text at 20.
    std::memcpy(&jsonLength, glb.data() + 12, 4);
    nlohmann::json j = nlohmann::json::parse(glb.substr(20, jsonLength));
    edit(j);
    // Chunk lengths must be multiples of four, and JSON is padded with spaces: a dump of 1001
    // bytes gets three and becomes 1004.
    std::string text = j.dump();
    while (text.size() % 4) text += ' ';
    const std::string rest = glb.substr(20 + jsonLength);
    std::string out = glb.substr(0, 12);
    // The total counts the header, the JSON chunk's own 8 bytes, the text and the rest: 1004 bytes
    // of text and a rest of 5000 give 6024. It replaces the old total at byte 8 of the header.
    const uint32_t n = uint32_t(text.size()), total = uint32_t(12 + 8 + text.size() + rest.size());
    std::memcpy(out.data() + 8, &total, 4);
    out.append(reinterpret_cast<const char*>(&n), 4);
    out.append("JSON", 4);
    out += text + rest;
    write(model, out);
  }
  void write(const std::string& model, const std::string& bytes) {
    // The entry may be a link to the built model, and opening it for writing would follow the link
    // and overwrite that model, so it is removed first.
    fs::remove(chars / (model + ".glb"));
    std::ofstream(chars / (model + ".glb"), std::ios::binary) << bytes;
  }
};

TEST_F(Characters, AnUnusableModelGoesBackToTheMenuNamingTheFileAndTheItem) {
  // The names are captured by value because the returned lambda outlives this call.
  auto renameClip = [](const std::string& from, const std::string& to) {
    return [from, to](nlohmann::json& j) {
      for (auto& a : j["animations"])
        if (a["name"] == from) a["name"] = to;
    };
  };
  auto renameNode = [](const std::string& from, const std::string& to) {
    return [from, to](nlohmann::json& j) {
      // Nodes need not have a name in glTF, hence the lookup with a default.
      for (auto& n : j["nodes"])
        if (n.value("name", "") == from) n["name"] = to;
    };
  };
  struct Case {
    const char* model;
    std::function<void(Characters&)> damage;
    const char* item;
  };
  const Case cases[] = {
      {"Bowler", [](Characters& t) { fs::remove(t.chars / "Bowler.glb"); }, "missing or unreadable"},
      {"WicketKeeper", [](Characters& t) { t.write("WicketKeeper", "glTF not really"); }, "missing or unreadable"},
      {"Bowler", [&](Characters& t) { t.editModel("Bowler", renameClip("RUNCYCLE", "RUN")); }, "no clip RUNCYCLE"},
      {"WicketKeeper", [&](Characters& t) { t.editModel("WicketKeeper", renameNode("HandBall", "Palm")); },
       "no node HandBall"},
      {"Fielder",
       [](Characters& t) {
         t.editModel("Fielder", [](nlohmann::json& j) {
           for (auto& a : j["animations"])
             if (a["name"] == "PICK_AND_THROW_TOWARD_WICKET_KEEPER") a["extras"]["length"] = 1e30;
         });
       },
       "clip PICK_AND_THROW_TOWARD_WICKET_KEEPER: length 1e+30"},
      {"Umpire", [&](Characters& t) { t.editModel("Umpire", renameClip("NODDING", "NOD")); }, "no clip NODDING"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.model) + ": " + k.item);
    restore();
    k.damage(*this);
    {
      // The block ends the life of p before launch() starts an engine that reads the same stored
      // values.
      crease::Prefs p;
      p.open((dir / "data" / "prefs.sqlite").string());
      p.setInt("FirstLaunch", 1);
      p.setInt("TotalCoinsEarned", 2345);
      p.setInt("playerTournamentRoundIndex", 2);
      p.save();
    }
    // The capture has to exist before launch(), because the refusal is logged while the scene is
    // built.
    crease::test::LogCapture log;
    launch();
    frame(5);
    EXPECT_EQ(engine->world.sceneName(), "MainMenu");
    EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
    EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 2345);
    EXPECT_EQ(engine->prefs.getInt("playerTournamentRoundIndex"), 2);
    const std::string line = "Prefabs/Characters/" + std::string(k.model) + ".glb: " + k.item;
    EXPECT_NE(log.text().find(line), std::string::npos) << log.text();
    // The engine goes before the next case deletes and replaces the model files.
    engine.reset();
  }
}

TEST_F(InGameTest, SceneValuesOutOfRangeOrOfTheWrongKindKeepTheirDefaults) {
  editSceneData([](nlohmann::json& j) {
    // 1e308 and 1e-300 are finite as doubles, but as floats they become infinity and zero, so a
    // check made only on the parsed double for being finite would let them through.
    j["values"]["bowlingMaxSpeed"] = -1e308;
    j["values"]["bowlingMinSpeed"] = 1e308;
    j["values"]["indicatorLength"] = 0;
    j["values"]["xLimit"] = 1e-300;
    j["values"]["yLimit"] = "far";
  });
  crease::test::LogCapture log;
  launch();
  ASSERT_NE(c, nullptr);
  BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance();
  BallCursor* cursor = BallCursor::SharedInstance();
  ASSERT_TRUE(indicator && cursor);
  EXPECT_EQ(indicator->bowlingMaxSpeed, 150);
  EXPECT_EQ(indicator->bowlingMinSpeed, 110);
  EXPECT_EQ(indicator->indicatorLength, 1);
  EXPECT_EQ(cursor->xLimit, 4.0f);
  EXPECT_EQ(cursor->yLimit, 24.5f);
  // The quoted key and the space after it are enough; the rest of the message is left open.
  for (const char* key : {"\"bowlingMaxSpeed\"", "\"bowlingMinSpeed\"", "\"indicatorLength\"", "\"xLimit\""})
    EXPECT_NE(log.text().find(std::string(key) + " "), std::string::npos) << key;
  EXPECT_NE(log.text().find("\"yLimit\" is string, not a number"), std::string::npos) << log.text();
  // Unlike an unusable model, a bad value does not send the player back to the menu.
  EXPECT_EQ(engine->world.sceneName(), "InGame");
}

}  // namespace
