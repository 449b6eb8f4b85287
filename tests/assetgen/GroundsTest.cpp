// The grounds as written: each ground's own details follow its place in the list of grounds.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AssetFiles.h"
#include "grounds/Grounds.h"

namespace {

using namespace assetgen_test;

nlohmann::json readGroundInfo(const assetgen::grounds::GroundStyle& g) {
  std::ifstream in(kAssets + "/Prefabs/Stadium/" + g.name + ".json");
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

TEST(Grounds, EachGroundSeedsItsCrowdByItsPlaceInTheList) {
  const auto& grounds = assetgen::grounds::kGrounds;
  for (size_t i = 0; i < grounds.size(); ++i) {
    const nlohmann::json info = readGroundInfo(grounds[i]);
    ASSERT_TRUE(info.is_object()) << grounds[i].name;
    EXPECT_EQ(info["crowd"]["seed"], 17 + int(i)) << grounds[i].name;
  }
}

TEST(Grounds, TheThirdGroundHasAGrassBankInPlaceOfOneStand) {
  // A seat row per tier: six stands of the ground's tiers plus 0, 2, 0, 1, 2, 0 extra tiers.
  // The third ground's fourth stand (one extra tier) is a grass bank.
  const auto& grounds = assetgen::grounds::kGrounds;
  for (size_t i = 0; i < grounds.size(); ++i) {
    const int tiers = int(grounds[i].standTiers);
    const int bank = i == 2 ? tiers + 1 : 0;
    const nlohmann::json rows = readGroundInfo(grounds[i])["crowd"]["rows"];
    EXPECT_EQ(rows.size(), size_t(6 * tiers + 5 - bank)) << grounds[i].name;
    // Each row names its stand, so the crowd draws a stand at a time; the bank names none.
    std::set<int> stands;
    for (const nlohmann::json& r : rows) stands.insert(r.value("stand", -1));
    const std::set<int> expected = i == 2 ? std::set<int>{0, 1, 2, 4, 5} : std::set<int>{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(stands, expected) << grounds[i].name;
  }
}

}  // namespace
