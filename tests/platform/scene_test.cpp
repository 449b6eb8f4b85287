// The scene graph: lookups, hierarchy, deferred destroy, scene loads, cached singletons.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

namespace {

// These tests build small worlds of objects and check lookups, active flags, transforms,
// destruction, scene loads and templates. Destroying and loadScene only leave a request that is
// carried out at the end of a frame, so those tests check once before and once after an
// engine.tick(). The fixture gives each test its own engine, while this count is shared by all of
// them and is set back to 0 in SetUp.
int gDestroyed = 0;
// Counts outside itself, because the component is already gone when the tests look at the result.
struct Marker : Component {
  void OnDestroy() override { ++gDestroyed; }
};
// Has no hooks and no data; it serves as a type to search for.
struct Controller : Component {};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setQuiet(true);
    gDestroyed = 0;
  }
  // Has to be declared before w, which is a reference into it: members are initialised in the
  // order of their declaration.
  Engine engine;
  World& w = engine.world;
};

TEST_F(SceneTest, FindsByNameTagPathAndComponent) {
  GameObject& toss = w.create("Toss");
  // Only the slash divides a path. The spaces and the hyphen are part of the name.
  GameObject& umpire = w.create("Toss - Umpire", &toss.transform());
  umpire.setTag("Umpire");
  GameObject& f1 = w.create("Fielder");
  f1.setTag("Fielder");
  GameObject& f2 = w.create("Fielder");
  f2.setTag("Fielder");
  f2.addComponent<Controller>();
  GameObject& hidden = w.create("Hidden");
  hidden.setActive(false);

  EXPECT_EQ(w.find("Toss/Toss - Umpire"), &umpire);
  // A bare name also finds an object that has a parent.
  EXPECT_EQ(w.find("Toss - Umpire"), &umpire);
  EXPECT_EQ(w.find("Toss/Nobody"), nullptr);
  EXPECT_EQ(w.findWithTag("Umpire"), &umpire);
  EXPECT_EQ(w.findAllWithTag("Fielder").size(), 2u);
  EXPECT_EQ(w.findComponent<Controller>(), f2.getComponent<Controller>());
  EXPECT_EQ(w.find("Hidden"), nullptr);  // inactive objects are found only when asked
  EXPECT_EQ(w.find("Hidden", true), &hidden);

  toss.setActive(false);  // a parent's flag hides its children
  EXPECT_FALSE(umpire.activeInHierarchy());
  EXPECT_EQ(w.findWithTag("Umpire"), nullptr);
}

// Counting the switches as well as the updates tells a repeated OnEnable or OnDisable from a state
// that merely ended up right.
struct Counter : Component {
  int updates = 0, enabled = 0, disabled = 0;
  void Update() override { ++updates; }
  void OnEnable() override { ++enabled; }
  void OnDisable() override { ++disabled; }
};

// The flag each object keeps follows every switch of a parent above it, and every move.
TEST_F(SceneTest, ActiveInHierarchyFollowsEveryParentSwitchAndReparent) {
  // The tree is Root over Body, Body over Hand and Bat, and Bat over Grip.
  GameObject& root = w.create("Root");
  GameObject& body = w.create("Body", &root.transform());
  GameObject& hand = w.create("Hand", &body.transform());
  GameObject& bat = w.create("Bat", &body.transform());
  GameObject& grip = w.create("Grip", &bat.transform());
  bat.setActive(false);  // switched off itself: stays off whatever its parents do
  Counter& atHand = hand.addComponent<Counter>();
  Counter& atGrip = grip.addComponent<Counter>();
  EXPECT_EQ(atHand.enabled, 1);
  EXPECT_EQ(atGrip.enabled, 0);  // added under an inactive parent
  // One digit each for root, body, hand, bat and grip, in that order: "11100" means that bat and
  // grip are off.
  auto active = [&] {
    std::string s;
    for (GameObject* o : {&root, &body, &hand, &bat, &grip}) s += o->activeInHierarchy() ? '1' : '0';
    return s;
  };
  // Drives the world directly, without the rest of the engine's frame. One call gives each active
  // Counter one update.
  auto frame = [&] {
    w.update();
    w.endFrame();
  };
  EXPECT_EQ(active(), "11100");

  root.setActive(false);
  EXPECT_EQ(active(), "00000");
  // The parent's switch reaches a component two levels below it, once.
  EXPECT_EQ(atHand.disabled, 1);
  EXPECT_EQ(atGrip.disabled, 0);  // it was off already
  frame();
  EXPECT_EQ(atHand.updates, 0);

  bat.setActive(true);  // its parent is still off
  EXPECT_EQ(active(), "00000");
  // The bat's own flag is on now, but the grip hears nothing until the root is on as well; then it
  // gets its first OnEnable.
  EXPECT_EQ(atGrip.enabled, 0);
  root.setActive(true);
  EXPECT_EQ(active(), "11111");
  // Once when it was added and once when the root came back.
  EXPECT_EQ(atHand.enabled, 2);
  EXPECT_EQ(atGrip.enabled, 1);
  frame();
  EXPECT_EQ(atHand.updates, 1);
  EXPECT_EQ(atGrip.updates, 1);

  // Moves: under an inactive object the subtree stops, back under an active one it goes on.
  GameObject& shelf = w.create("Shelf");
  shelf.setActive(false);
  // The bat's own flag stays on. The new parent alone switches it and the grip off, so the string
  // falls back to "11100".
  bat.transform().setParent(&shelf.transform());
  EXPECT_EQ(active(), "11100");
  frame();
  EXPECT_EQ(atGrip.updates, 1);
  // An object made under an inactive parent is inactive from the start, though its own flag is
  // never touched here; switching the shelf on is enough to wake it.
  GameObject& made = w.create("Made on the shelf", &shelf.transform());
  EXPECT_FALSE(made.activeInHierarchy());
  bat.transform().setParent(&hand.transform());
  EXPECT_EQ(active(), "11111");
  // Without a parent only the object's own flag counts.
  bat.transform().setParent(nullptr);
  EXPECT_TRUE(grip.activeInHierarchy());
  frame();
  // Only the frames run while it was active are counted: one before the move to the shelf and one
  // after leaving it.
  EXPECT_EQ(atGrip.updates, 2);
  shelf.setActive(true);
  EXPECT_TRUE(made.activeInHierarchy());
}

TEST_F(SceneTest, TagsAreInternedOnceAndComparedAsIds) {
  EXPECT_EQ(TagId(), TagId::of("Untagged"));
  EXPECT_EQ(TagId().text(), "Untagged");
  // One text is the beginning of the other, so a comparison that stopped early would take them for
  // the same tag.
  const TagId ball = TagId::of("TagTest_Ball"), cursor = TagId::of("TagTest_Ball_Cursor");
  EXPECT_NE(ball, cursor);
  EXPECT_EQ(TagId::of(std::string("TagTest_Ball")), ball);  // the same text, the same id
  EXPECT_EQ(ball.text(), "TagTest_Ball");
  // find only looks and gives an empty optional for an unknown text, while of makes an id when
  // there is none yet.
  EXPECT_EQ(TagId::find("TagTest_Ball"), ball);
  EXPECT_FALSE(TagId::find("TagTest_NeverGiven").has_value());

  GameObject& plain = w.create("Plain");
  EXPECT_EQ(plain.tagId(), TagId());
  EXPECT_EQ(plain.tag(), "Untagged");
  GameObject& b = w.create("Ball");
  b.setTag("TagTest_Ball");  // text, as scene data gives it
  GameObject& c = w.create("Cursor");
  c.setTag(cursor);          // an id, as code caches it
  EXPECT_EQ(b.tagId(), ball);
  EXPECT_EQ(c.tag(), "TagTest_Ball_Cursor");
  // Both forms of every lookup agree.
  const struct {
    const GameObject* object;
    TagId id;
    const char* text;
    bool same;
  } rows[] = {{&b, ball, "TagTest_Ball", true},
              {&b, cursor, "TagTest_Ball_Cursor", false},
              {&c, cursor, "TagTest_Ball_Cursor", true},
              {&plain, TagId(), "Untagged", true},
              {&plain, ball, "TagTest_Ball", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.object->compareTag(r.id), r.same);
    EXPECT_EQ(r.object->compareTag(r.text), r.same);
  }

  GameObject& b2 = w.create("Ball 2");
  b2.setTag(ball);
  // Inactive, so it appears only in the lookups that pass true; b3, which is being destroyed,
  // appears in neither kind.
  b2.setActive(false);
  GameObject& b3 = w.create("Ball 3");
  b3.setTag(ball);
  w.destroy(b3);  // going at the end of the frame: no longer found
  EXPECT_EQ(w.findWithTag(ball), &b);
  EXPECT_EQ(w.findWithTag("TagTest_Ball"), &b);
  EXPECT_EQ(w.findAllWithTag(ball), std::vector<GameObject*>{&b});
  EXPECT_EQ(w.findAllWithTag(ball, true), (std::vector<GameObject*>{&b, &b2}));
  std::vector<GameObject*> found{&plain, &c};  // filled afresh, not added to
  w.findAllWithTag(ball, found, true);
  EXPECT_EQ(found, (std::vector<GameObject*>{&b, &b2}));
  EXPECT_EQ(w.findWithTag("TagTest_NeverGiven", true), nullptr);
  EXPECT_TRUE(w.findAllWithTag("TagTest_NeverGiven", true).empty());
  EXPECT_FALSE(TagId::find("TagTest_NeverGiven").has_value());  // looking did not intern it
}

TEST_F(SceneTest, TransformHierarchyKeepsWorldPoseOnReparent) {
  GameObject& parent = w.create("Bowler");
  parent.transform().setPosition({10, 0, -30});
  parent.transform().setEulerAngles({0, 90, 0});
  GameObject& hand = w.create("Hand", &parent.transform());
  // Worked through: the heading of 90 turns the local (0, 4, 1) into (1, 4, 0), and added to (10,
  // 0, -30) that gives (11, 4, -30).
  hand.transform().setLocalPosition({0, 4, 1});
  // Heading 90 faces +x: the hand one unit ahead is at x + 1.
  const vec3 p = hand.transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(p.z, -30, 1e-4);
  EXPECT_NEAR(parent.transform().forward().x, 1, 1e-5);

  // With true the world pose is kept and the local values change instead, both on leaving the
  // parent and on coming back to it.
  hand.transform().setParent(nullptr, true);
  EXPECT_NEAR(glm::length(hand.transform().position() - p), 0, 1e-4);
  hand.transform().setParent(&parent.transform(), true);
  EXPECT_NEAR(glm::length(hand.transform().position() - p), 0, 1e-4);

  // The hand is a child of this object, so accepting the move would leave a ring with no root. The
  // refused call leaves the parent as it was.
  parent.transform().setParent(&hand.transform());  // a loop is refused
  EXPECT_EQ(parent.transform().parent(), nullptr);
}

// Caches of world values (the physics' colliders) trust an unchanged version: it must grow
// with every change at or above a transform, and only then; the world matrix must follow.
TEST_F(SceneTest, TransformVersionGrowsWithEveryChangeAboveAndOnlyThen) {
  GameObject& body = w.create("Body");
  GameObject& arm = w.create("Arm", &body.transform());
  GameObject& bat = w.create("Bat", &arm.transform());
  GameObject& pad = w.create("Pad", &body.transform());
  Transform& t = bat.transform();
  uint64_t v = t.version();
  // Also takes the current version as the new mark, so each call answers for the time since the
  // call before it and the order of the checks matters.
  auto grew = [&] {
    const uint64_t now = t.version();
    const bool g = now > v;
    v = now;
    return g;
  };
  body.transform().setLocalPosition({1, 0, 0});
  EXPECT_TRUE(grew());
  arm.transform().setLocalPosition({0, 2, 0});
  arm.transform().setLocalRotation(fromEuler({0, 90, 0}));  // a second change while still stale
  EXPECT_TRUE(grew());
  // The bat sits at its parent's origin, so its place is the sum of the two moves, (1, 0, 0) and
  // (0, 2, 0); the arm's turn does not shift it.
  EXPECT_NEAR(glm::length(t.position() - vec3(1, 2, 0)), 0, 1e-5);
  pad.transform().setLocalPosition({5, 5, 5});  // a sibling's change is not ours
  EXPECT_FALSE(grew());
  t.setLocalPosition({0, 0, 1});  // one unit along the arm's heading of 90: +x
  EXPECT_TRUE(grew());
  // The reads of the position have brought the world matrix up to date, so the next change to the
  // body must mark it stale once more.
  EXPECT_NEAR(glm::length(t.position() - vec3(2, 2, 0)), 0, 1e-5);
  body.transform().setLocalPosition({0, 0, 0});  // after a read: the children go stale again
  EXPECT_TRUE(grew());
  EXPECT_NEAR(glm::length(t.position() - vec3(1, 2, 0)), 0, 1e-5);
  // With false the local position (0, 0, 1) is kept and the world position changes: the pad stands
  // at (5, 5, 5) without a turn, which gives (5, 5, 6).
  t.setParent(&pad.transform(), false);
  EXPECT_TRUE(grew());
  EXPECT_NEAR(glm::length(t.position() - vec3(5, 5, 6)), 0, 1e-5);
  // Reading a position recomputes what is stale but must not count as a change.
  EXPECT_FALSE(grew());
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
  const vec3 cases[] = {{0, 0, 0}, {0, 270, 0}, {30, 45, 0}, {10, 200, 35}, {350, 10, 5}};
  for (vec3 e : cases) {
    // The angles themselves are not compared, as different triples can mean the same rotation: 350
    // and -10 degrees, for one. The two quaternions are compared instead, by the size of their dot
    // product, because q and -q turn alike.
    const vec3 back = toEuler(fromEuler(e));
    const quat a = fromEuler(e), b = fromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& ball = w.create("Ball");
  ball.addComponent<Marker>();
  GameObject& shadow = w.create("Shadow", &ball.transform());
  shadow.addComponent<Marker>();
  Ref<GameObject> ref(&ball);
  // Taken now, because the reference can no longer be used once the tick has destroyed the object.
  const uint64_t id = ball.id();

  w.destroy(ball);
  EXPECT_EQ(gDestroyed, 0);
  EXPECT_EQ(w.find("Ball"), nullptr);  // gone for lookups at once
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(ball.name(), "Ball");      // but still whole for whoever holds it this frame
  engine.tick(16667);
  EXPECT_EQ(gDestroyed, 2);             // with its child
  EXPECT_EQ(w.object(id), nullptr);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(SceneTest, DestroyingOneComponentLeavesTheObject) {
  GameObject& o = w.create("Keeper");
  Marker& m = o.addComponent<Marker>();
  o.addComponent<Controller>();
  // Given a component instead of an object, destroy removes that one alone; the object and its
  // other component live on.
  w.destroy(m);
  engine.tick(16667);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(o.getComponent<Marker>(), nullptr);
  EXPECT_NE(o.getComponent<Controller>(), nullptr);
}

TEST_F(SceneTest, SceneLoadKeepsSurvivorsAndRunsTheBuilderAtTheEndOfTheFrame) {
  w.registerScene("MainMenu", [](World& world) { world.create("Menu Camera"); });
  w.registerScene("InGame", [](World& world) { world.create("Ground").addComponent<Marker>(); });
  w.registerScene("InGame", [](World& world) { world.create("Second registration"); });
  w.loadSceneNow("MainMenu");
  GameObject& manager = w.create("GameManager");
  manager.addComponent<Controller>();
  w.create("Child of manager", &manager.transform());
  // Set on the parent only. The child below it survives the load along with it.
  w.dontDestroyOnLoad(manager);

  w.loadScene("InGame");
  // loadScene has only noted the request. Until the frame ends, the old scene keeps its name and
  // its objects.
  EXPECT_EQ(w.sceneName(), "MainMenu");
  EXPECT_NE(w.find("Menu Camera"), nullptr);
  engine.tick(16667);
  EXPECT_EQ(w.sceneName(), "InGame");
  EXPECT_EQ(w.find("Menu Camera"), nullptr);
  EXPECT_EQ(w.find("GameManager"), &manager);
  EXPECT_NE(w.find("GameManager/Child of manager"), nullptr);
  EXPECT_NE(w.find("Ground"), nullptr);  // the first registration wins
  EXPECT_EQ(w.find("Second registration"), nullptr);

  w.loadScene("Nowhere");  // refused, nothing changes
  engine.tick(16667);
  EXPECT_EQ(w.sceneName(), "InGame");
}

TEST_F(SceneTest, SharedInstanceIsFoundOnceAndForgottenWithItsObject) {
  GameObject& first = w.create("InGamecontroller");
  Controller& c1 = first.addComponent<Controller>();
  EXPECT_EQ(SharedInstance<Controller>::get(), &c1);
  w.destroy(first);
  engine.tick(16667);
  GameObject& second = w.create("InGamecontroller");
  Controller& c2 = second.addComponent<Controller>();
  EXPECT_EQ(SharedInstance<Controller>::get(), &c2);
  w.destroy(second);
  engine.tick(16667);
  EXPECT_EQ(SharedInstance<Controller>::get(), nullptr);
  // A lookup that found none is remembered, but not past a component added later: one on an
  // object of its own, then one added to an object that was there.
  w.create("Other").addComponent<Marker>();
  EXPECT_EQ(SharedInstance<Controller>::get(), nullptr);
  EXPECT_EQ(SharedInstance<Controller>::get(), nullptr);
  GameObject& third = w.create("InGamecontroller");
  Controller& c3 = third.addComponent<Controller>();
  EXPECT_EQ(SharedInstance<Controller>::get(), &c3);
  w.destroy(third);
  engine.tick(16667);
  EXPECT_EQ(SharedInstance<Controller>::get(), nullptr);
  Controller& c4 = w.find("Other")->addComponent<Controller>();
  EXPECT_EQ(SharedInstance<Controller>::get(), &c4);
}

TEST_F(SceneTest, TemplatesInstantiateAndUnknownOnesGiveNull) {
  // A template builds its objects and returns the root of them, which instantiate then places at
  // the given position.
  w.registerTemplate("Stumps_Batsman", [](World& world) {
    GameObject& s = world.create("Stumps");
    world.create("Bail", &s.transform());
    return &s;
  });
  GameObject& end = w.create("Striker end");
  end.transform().setPosition({0, 0, 29.46f});
  // glm's quaternion takes w first, so (1, 0, 0, 0) is no rotation.
  GameObject* s = w.instantiate("Stumps_Batsman", {0, 0, 29.46f}, quat(1, 0, 0, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->transform().find("Bail"), nullptr);
  EXPECT_FLOAT_EQ(s->transform().position().z, 29.46f);
  EXPECT_EQ(w.instantiate("No such thing"), nullptr);
}

TEST_F(SceneTest, ComponentsAddedDuringAHookJoinFromTheNextPass) {
  struct Spawner : Component {
    int updates = 0;
    void Update() override {
      // Each spawner makes one more on its first update only. Without that limit the number would
      // double with every frame.
      if (++updates == 1) gameObject().world().create("spawned").addComponent<Spawner>();
    }
  };
  Spawner& s = w.create("spawner").addComponent<Spawner>();
  engine.tick(16667);
  GameObject* spawned = w.find("spawned");
  ASSERT_NE(spawned, nullptr);
  // It was created while the updates were being walked, so it has to wait for the next tick.
  EXPECT_EQ(spawned->getComponent<Spawner>()->updates, 0);
  engine.tick(16667);
  // Read through the pointer from before: by now this one has spawned too, and a search by name
  // would have two to choose from.
  EXPECT_EQ(spawned->getComponent<Spawner>()->updates, 1);
  EXPECT_EQ(s.updates, 2);
}

}  // namespace
