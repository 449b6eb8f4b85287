// The frame's order, the time scale and the continuations.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

namespace {

// These tests drive an Engine through tick() with chosen frame lengths in microseconds and check
// what ran, how often and in what order. The recording components and the recording system report
// through note(), which appends to the list gLog points at: the fixture's own list, set in SetUp
// and let go in TearDown. The other tests count in locals that their components reach by pointer
// and their continuations by reference. The last test stands outside the fixture and follows the
// lifetime of the captured objects instead.
std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

// The tag keeps several recorders apart in the one shared list, as in "ball.Update" beside
// "striker.Update".
struct Recorder : Component {
  std::string tag;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  void Start() override { note(tag + ".Start"); }
  void PreUpdate() override { note(tag + ".PreUpdate"); }
  void FixedUpdate() override { note(tag + ".FixedUpdate"); }
  void Update() override { note(tag + ".Update"); }
  void LateUpdate() override { note(tag + ".LateUpdate"); }
  void OnGUI() override { note(tag + ".OnGUI"); }
  void OnDestroy() override { note(tag + ".OnDestroy"); }
};

struct RecordingSystem : EngineSystem {
  void fixedStep(float) override { note("sys.fixedStep"); }
  void update(float) override { note("sys.update"); }
  void render() override { note("sys.render"); }
  void beginGui() override { note("sys.beginGui"); }
  void endGui() override { note("sys.endGui"); }
  void endFrame() override { note("sys.endFrame"); }
};

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setQuiet(true);
    gLog = &calls;
  }
  // The list dies with the fixture, so the pointer is dropped first; from then on note() does
  // nothing.
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(LoopTest, OneTickRunsEveryKindOfHookInOrder) {
  Engine engine;
  engine.addSystem<RecordingSystem>();
  GameObject& ball = engine.world.create("Ball");
  ball.addComponent<Recorder>("ball");
  GameObject& striker = engine.world.create("Striker");
  striker.addComponent<Recorder>("striker");
  // With a delay of 0 it is due in the very next tick, which shows where continuations run: after
  // sys.update and before the first LateUpdate.
  engine.scheduler.after(ball.ownerId(), 0.0, [] { note("continuation"); });

  engine.tick(Time::kFixedStepUs);  // exactly one fixed step

  // Each component's Start comes right before its own PreUpdate, not in a pass of its own. The
  // other hooks finish for both objects before the next kind begins, and the system's fixedStep
  // and update follow the components' hooks of that kind.
  const std::vector<std::string> expected = {
      "ball.Start",        "ball.PreUpdate",     "striker.Start",  "striker.PreUpdate", "ball.FixedUpdate",
      "striker.FixedUpdate", "sys.fixedStep",    "ball.Update",    "striker.Update",    "sys.update",
      "continuation",      "ball.LateUpdate",    "striker.LateUpdate", "sys.render",    "sys.beginGui",
      "ball.OnGUI",        "striker.OnGUI",      "sys.endGui",     "sys.endFrame",
  };
  EXPECT_EQ(calls, expected);
}

// Components with a few hooks among others with all of them: each hook still reaches those
// that have it, in the order they were added, on every frame; one with none still starts.
struct OnlyUpdate : Component {
  void Start() override { note("only.Start"); }
  void Update() override { note("only.Update"); }
};
struct OnlyStart : Component {
  void Start() override { note("idle.Start"); }
};

TEST_F(LoopTest, HooksReachOnlyTheComponentsThatHaveThemInOrderFrameAfterFrame) {
  Engine engine;
  GameObject& o = engine.world.create("Fielder");
  o.addComponent<OnlyStart>();
  o.addComponent<Recorder>("a");
  o.addComponent<OnlyUpdate>();
  o.addComponent<Recorder>("b");
  for (int frame = 0; frame < 3; ++frame) {
    // Emptied for each frame, so that a hook missing in one frame can not be hidden by an extra
    // one in another.
    calls.clear();
    engine.tick(Time::kFixedStepUs);
    std::vector<std::string> expected = {"a.PreUpdate", "b.PreUpdate", "a.FixedUpdate", "b.FixedUpdate",
                                         "a.Update",    "only.Update", "b.Update",      "a.LateUpdate",
                                         "b.LateUpdate", "a.OnGUI",    "b.OnGUI"};
    // Only the first frame holds the Starts. The component without frame hooks shows up here as
    // idle.Start and in no later list.
    if (frame == 0)
      expected = {"idle.Start", "a.Start", "a.PreUpdate", "only.Start", "b.Start", "b.PreUpdate",
                  "a.FixedUpdate", "b.FixedUpdate", "a.Update", "only.Update", "b.Update", "a.LateUpdate",
                  "b.LateUpdate", "a.OnGUI", "b.OnGUI"};
    EXPECT_EQ(calls, expected) << "frame " << frame;
  }
  // One added now joins every walk from the next frame on, after the others.
  o.addComponent<Recorder>("c");
  // Switching one off takes it out of the walk without disturbing the others: only.Update is gone
  // from between a.Update and b.Update.
  o.getComponent<OnlyUpdate>()->setEnabled(false);
  calls.clear();
  engine.tick(Time::kFixedStepUs);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.PreUpdate", "b.PreUpdate", "c.Start", "c.PreUpdate",
                                             "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update",
                                             "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                             "c.LateUpdate", "a.OnGUI", "b.OnGUI", "c.OnGUI"}));
}

TEST_F(LoopTest, FixedStepsFollowTheAccumulatorAndDropALongStall) {
  struct Case {
    const char* name;
    std::vector<int64_t> frames;
    int steps;
  };
  // The counts fit a step of 20000 µs. Sixty frames of 16667 make 1000020 µs, which is 50 steps
  // with 20 µs left over; the stall of 5 s is cut to 100000 µs, which is 5 steps.
  const Case cases[] = {
      {"60 fps for a second", std::vector<int64_t>(60, 16667), 50},
      {"a frame shorter than a step", {10000}, 0},
      {"two half steps make one", {10000, 10000}, 1},
      {"a stall counts at most 0.1 s", {5'000'000}, 5},
  };
  for (const Case& c : cases) {
    // A new engine for each case, since time left in the accumulator would carry over into the
    // next count.
    Engine engine;
    int steps = 0;
    struct Counter : Component {
      int* n;
      explicit Counter(int* p) : n(p) {}
      void FixedUpdate() override { ++*n; }
    };
    engine.world.create("counter").addComponent<Counter>(&steps);
    for (int64_t us : c.frames) engine.tick(us);
    EXPECT_EQ(steps, c.steps) << c.name;
  }
}

TEST_F(LoopTest, TimeScaleZeroFreezesStepsContinuationsAndGameTimeButNotTheGui) {
  Engine engine;
  int fixed = 0, gui = 0, fired = 0;
  struct Probe : Component {
    int *fixed, *gui;
    Probe(int* f, int* g) : fixed(f), gui(g) {}
    void FixedUpdate() override { ++*fixed; }
    void OnGUI() override { ++*gui; }
  };
  GameObject& o = engine.world.create("probe");
  o.addComponent<Probe>(&fixed, &gui);
  engine.scheduler.after(o.ownerId(), 0.5, [&] { ++fired; });
  // This frame is shorter than a step, so part of one is already waiting. If frozen frames still
  // fed the accumulator, the first of them would complete it.
  engine.tick(16667);
  engine.time.setTimeScale(0);
  const double frozenAt = engine.time.time();
  const int fixedBefore = fixed;
  for (int i = 0; i < 120; ++i) engine.tick(16667);  // two real seconds
  EXPECT_EQ(fixed, fixedBefore);
  EXPECT_EQ(fired, 0);
  // Compared exactly: a frozen frame adds nothing at all, not merely something small.
  EXPECT_EQ(engine.time.time(), frozenAt);
  EXPECT_EQ(engine.time.deltaTime(), 0.0f);
  // One frame before the freeze and 120 during it: OnGUI runs at any of these time scales.
  EXPECT_EQ(gui, 121);
  EXPECT_GT(engine.time.realTime(), 2.0);

  engine.time.setTimeScale(1);
  // Forty frames give 0.667 s of game time, which with the 0.017 s from before the freeze passes
  // the 0.5 s delay. The frozen two seconds did not count towards it.
  for (int i = 0; i < 40; ++i) engine.tick(16667);
  EXPECT_EQ(fired, 1);
}

TEST_F(LoopTest, HalfTimeScaleHalvesGameTime) {
  Engine engine;
  engine.time.setTimeScale(0.5f);
  // 100 frames of 0.02 s are 2 s of real time, and half of that in game time.
  for (int i = 0; i < 100; ++i) engine.tick(20000);
  EXPECT_DOUBLE_EQ(engine.time.time(), 1.0);
  EXPECT_DOUBLE_EQ(engine.time.realTime(), 2.0);
}

TEST_F(LoopTest, BadTimeScalesAreRefused) {
  Engine engine;
  // Starts from 2 and not from the usual 1, so a refused value that reset the scale would show as
  // well as one that was taken.
  engine.time.setTimeScale(2);
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    engine.time.setTimeScale(bad);
    EXPECT_EQ(engine.time.timeScale(), 2.0f);
  }
}

struct Fired {
  std::vector<std::string> names;
};

TEST_F(LoopTest, ContinuationsFireInDueOrderAndCancelledOnesNever) {
  Engine engine;
  Fired f;
  const OwnerId a = Scheduler::newOwnerId(), b = Scheduler::newOwnerId();
  auto& s = engine.scheduler;
  s.after(a, 0.3, [&] { f.names.push_back("a0.3"); });
  s.after(b, 0.1, [&] { f.names.push_back("b0.1"); });
  s.after(a, 0.1, [&] { f.names.push_back("a0.1"); });  // same time as b's: made later, fires later
  // The name lets one continuation be cancelled by owner and name; b's other two must still fire.
  s.after(b, 0.2, [&] { f.names.push_back("b-named"); }, "kick");
  s.after(b, 0.25, [&] { f.names.push_back("b0.25"); });
  s.after(a, 0.45, [&] { f.names.push_back("a-cancelled"); });
  s.cancel(b, "kick");
  for (int i = 0; i < 4; ++i) engine.tick(100000);
  s.cancel(a);  // before the frame that reaches 0.45
  for (int i = 0; i < 5; ++i) engine.tick(100000);
  // Firing goes by due time, not by the order of the calls: b0.25 was made after a0.3 and still
  // comes before it.
  EXPECT_EQ(f.names, (std::vector<std::string>{"b0.1", "a0.1", "b0.25", "a0.3"}));
  EXPECT_EQ(s.pendingCount(), 0u);
}

TEST_F(LoopTest, RepeatingContinuationKeepsItsRemainderAndStops) {
  Engine engine;
  std::vector<double> at;
  // First after 0.05 s, then every 0.1 s, in frames of 1/60 s that do not divide it.
  engine.scheduler.every(Scheduler::newOwnerId(), 0.05, 0.1, [&] {
    at.push_back(engine.time.time());
    // The fifth run has already been added to the list when this is asked, so it is the one that
    // stops.
    return at.size() == 5 ? Repeat::Stop : Repeat::Continue;
  });
  // Two seconds of frames, while the fifth run is due at 0.45 s: a sixth would have ample time to
  // appear.
  for (int i = 0; i < 120; ++i) engine.tick(16667);
  ASSERT_EQ(at.size(), 5u);
  // Each fires on the first frame at or after its due time: no drift accumulates.
  for (size_t i = 0; i < at.size(); ++i) {
    // For the first run, due at 0.05, three frames reach 0.050001 s; for the fifth, due at 0.45,
    // 27 frames reach 0.450009 s.
    const double due = 0.05 + 0.1 * double(i);
    EXPECT_GE(at[i] + 1e-9, due);
    EXPECT_LT(at[i], due + 0.0167 + 1e-9) << i;
  }
}

TEST_F(LoopTest, ContinuationMadeWhileRunningWaitsForTheNextFrame) {
  Engine engine;
  int outer = 0, inner = 0;
  const OwnerId o = Scheduler::newOwnerId();
  engine.scheduler.after(o, 0, [&] {
    ++outer;
    // Due at once, but made while the due ones are being run. If it joined the same pass, a
    // continuation that keeps making another with delay 0 would never let the frame end.
    engine.scheduler.after(o, 0, [&] { ++inner; });
  });
  engine.tick(16667);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  engine.tick(16667);
  EXPECT_EQ(inner, 1);
}

TEST_F(LoopTest, DestroyingTheOwnerDropsItsContinuations) {
  Engine engine;
  int fired = 0;
  GameObject& o = engine.world.create("umpire");
  // Gives the object a component with an owner id of its own, so both kinds of owner are covered
  // by the one destroy.
  struct Signals : Component {};
  Signals& c = o.addComponent<Signals>();
  engine.scheduler.after(o.ownerId(), 0.1, [&] { ++fired; });
  engine.scheduler.after(c.ownerId(), 0.1, [&] { ++fired; });
  engine.world.destroy(o);
  // About 0.33 s, well past the 0.1 s at which both were due.
  for (int i = 0; i < 20; ++i) engine.tick(16667);
  EXPECT_EQ(fired, 0);
}

}  // namespace

// Continuations are held in place when small and on the heap when not; either way each is
// run, moved and let go exactly once, and a repeating one that makes others while it runs
// (the task list grows under it) keeps its own captures.
struct Counted {
  static inline int alive = 0;
  int* runs;
  explicit Counted(int* r) : runs(r) { ++alive; }
  // A moved-from object is still destroyed later, so a move counts up just as a copy does;
  // otherwise alive would fall below the true number.
  Counted(Counted&& o) noexcept : runs(o.runs) { ++alive; }
  Counted(const Counted& o) : runs(o.runs) { ++alive; }
  ~Counted() { --alive; }
};

TEST(Continuations, SmallAndLargeCallablesRunOnceAndAreLetGo) {
  Engine engine;
  Scheduler& s = engine.scheduler;
  const OwnerId o = Scheduler::newOwnerId();
  int small = 0, large = 0, repeats = 0, made = 0;
  {
    // The callables capture copies. These three die at the end of the block, after which alive
    // counts only what the scheduler holds.
    Counted a(&small), b(&large), c(&repeats);
    s.after(o, 0.01, [a] { ++*a.runs; });
    std::array<char, 200> bulk{};
    // The last byte is what the large callable adds to its count, so large becomes 1 only if the
    // whole capture came through.
    bulk[199] = 1;
    s.after(o, 0.01, [b, bulk] { *b.runs += bulk[199]; });
    s.every(o, 0.01, 0.01, [c, &s, &made, o, bulk] {
      // Due far beyond the ticks below, so these stay pending: 40 in each of three runs makes the
      // 120 expected later.
      for (int i = 0; i < 40; ++i, ++made) s.after(o, 100, [] {});
      // The captures are read again after the 40 additions. bulk[0] is 0, so the sum is 1, 2 and
      // then 3, which stops it.
      return ++*c.runs + bulk[0] < 3 ? Repeat::Continue : Repeat::Stop;
    });
    s.after(o, 0.01, [] {}, "named");
    s.cancel(o, "named");
    s.cancel(o, "never given");
  }
  for (int i = 0; i < 10; ++i) engine.tick(Time::kFixedStepUs);
  EXPECT_EQ(small, 1);
  EXPECT_EQ(large, 1);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(made, 120);
  EXPECT_EQ(Counted::alive, 0);  // the three ran out and went
  EXPECT_EQ(s.pendingCount(), 120u);
  s.cancel(o);
  // Gives the scheduler one more pass before the count is read; the test does not ask that cancel
  // itself shrinks it.
  engine.tick(Time::kFixedStepUs);
  EXPECT_EQ(s.pendingCount(), 0u);
}
