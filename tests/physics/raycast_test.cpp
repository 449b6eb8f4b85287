// Ray casts: the nearest hit, layer masks, distance, triggers on request, bad rays.
#include "PhysicsFixture.h"

using namespace crease;
using namespace crease::test;

namespace {

// Everything stands in a row along z at height 1, on separate layers: the trigger Zone at 5, the
// solid Wall at 10, the Keeper's sphere at 20. One ray from {0, 1, 0} along z can thus be made to
// hit any of them by changing only the mask or the trigger flag.
class RaycastTest : public PhysicsTest {
 protected:
  RaycastTest() {
    ground().gameObject().setLayer(0);
    box("Wall", {0, 1, 10}, {4, 4, 1}, false).gameObject().setLayer(8);
    box("Zone", {0, 1, 5}, {4, 4, 1}, true).gameObject().setLayer(9);
    GameObject& keeper = object("Keeper", {0, 1, 20});
    keeper.setLayer(10);
    keeper.addComponent<SphereCollider>().setRadius(1);
    steps(1);
  }
};

TEST_F(RaycastTest, NearestHitByLayerDistanceAndTriggers) {
  struct Case {
    const char* name;
    vec3 origin, direction;
    float distance;
    uint32_t mask;
    bool triggers;
    const char* hit;  // null: nothing
    float at;
    vec3 normal;
  };
  const uint32_t all = PhysicsWorld::kAllLayers;
  // Distances are to the near surface: 10 - 0.5 = 9.5 for the wall, 5 - 0.5 = 4.5 for the zone, 20
  // - 1 = 19 for the keeper. A ray that starts inside the wall passes it over, so from z 10 the
  // hit is the keeper at 19 - 10 = 9.
  const Case cases[] = {
      {"straight ahead", {0, 1, 0}, {0, 0, 1}, 100, all, false, "Wall", 9.5f, {0, 0, -1}},
      {"with triggers", {0, 1, 0}, {0, 0, 1}, 100, all, true, "Zone", 4.5f, {0, 0, -1}},
      {"wall's layer masked out", {0, 1, 0}, {0, 0, 1}, 100, all & ~(1u << 8), false, "Keeper", 19, {0, 0, -1}},
      {"only the keeper's layer", {0, 1, 0}, {0, 0, 1}, 100, 1u << 10, true, "Keeper", 19, {0, 0, -1}},
      {"too short", {0, 1, 0}, {0, 0, 1}, 9, all, false, nullptr, 0, {}},
      {"just long enough", {0, 1, 0}, {0, 0, 1}, 9.5f, all, false, "Wall", 9.5f, {0, 0, -1}},
      {"down to the ground", {3, 5, 3}, {0, -2, 0}, 100, all, false, "Ground", 5, {0, 1, 0}},
      {"from inside the wall", {0, 1, 10}, {0, 0, 1}, 100, all, false, "Keeper", 9, {0, 0, -1}},
      {"nothing on that layer", {0, 1, 0}, {0, 0, 1}, 100, 1u << 20, true, nullptr, 0, {}},
      {"away from everything", {0, 1, 0}, {0, 1, 0}, 1000, all, true, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    const auto hit = physics.raycast(c.origin, c.direction, c.distance, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.name << " hit " << hit->object->name();
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->object->name(), c.hit) << c.name;
    EXPECT_EQ(&hit->collider->gameObject(), hit->object) << c.name;
    EXPECT_NEAR(hit->distance, c.at, 1e-4f) << c.name;
    // Normalised because a case may give a direction of another length: {0, -2, 0} as it stands
    // would put the ground point at 5 - 10 = -5, not 0.
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.at)), 0, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f) << c.name;
  }
}

TEST_F(RaycastTest, SeesWhereThingsAreNowNotWhereTheLastStepLeftThem) {
  // No step follows the move, so the cast has to read the wall's present place, behind the keeper;
  // the place at the last step would still give Wall at 9.5.
  engine.world.find("Wall")->transform().setPosition({0, 1, 30});
  const auto hit = physics.raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Keeper");
}

TEST_F(RaycastTest, BadRaysHitNothingAndSaySo) {
  LogLines lines;
  const float nan = std::nanf("");
  EXPECT_FALSE(physics.raycast({nan, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, nan));
  EXPECT_GE(lines.lines(), 1);
  // An endless ray is fine.
  EXPECT_TRUE(physics.raycast({0, 1, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
}

}  // namespace
