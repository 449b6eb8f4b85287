// The actors' state machine on a small headless delivery: a ball, a striker and a keeper
// stand-in, each a row per state, a state log over the whole delivery and a hash of it.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "anim/AnimFixture.h"
#include "platform/ActorStateMachine.h"
#include "platform/Engine.h"
#include "support/LogCapture.h"

namespace crease::test {
namespace {

constexpr int64_t kFrame60Us = 16667;

// ---- The ball: waits, flies at the striker, then is dead once the keeper holds it.
enum class BallPhase { WAIT, FLIGHT, DEAD };
constexpr std::array<std::string_view, 3> kBallPhaseNames = {"WAIT", "FLIGHT", "DEAD"};

class StandInBall : public Component {
 public:
  float speed = 120;  // units a second
  float z = -29.46f;
  void FixedUpdate() override { machine.run(); }
  void release() { machine.setCurrentStateTo(BallPhase::FLIGHT); }
  void flight() { z += speed * gameTime().fixedDeltaTime(); }
  static constexpr std::array<ActorState<StandInBall, BallPhase>, 3> kTable = {{
      {BallPhase::WAIT, nullptr, ClipStart::None},
      {BallPhase::FLIGHT, &StandInBall::flight, ClipStart::None},
      {BallPhase::DEAD, nullptr, ClipStart::None},
  }};
  static_assert(tableInValueOrder(kTable));
  ActorStateMachine<StandInBall, BallPhase, 3> machine{*this, "ball", kTable, kBallPhaseNames};
};

// ---- The striker: plays a stroke when the ball is close, recovers after a timed signal.
enum class Stroke { STANCE, DRIVE, RECOVER };
constexpr std::array<std::string_view, 3> kStrokeNames = {"STANCE", "DRIVE", "RECOVER"};

class StandInStriker : public Component {
 public:
  StandInBall* ball = nullptr;
  float reach = 20;
  void FixedUpdate() override { machine.run(); }
  void stance() {
    if (ball && ball->machine.is(BallPhase::FLIGHT) && 29.46f - ball->z < reach) {
      machine.setCurrentStateTo(Stroke::DRIVE);
      machine.signalAfter("recover", 0.5, [this] { machine.setCurrentStateTo(Stroke::RECOVER); });
    }
  }
  static constexpr std::array<ActorState<StandInStriker, Stroke>, 3> kTable = {{
      {Stroke::STANCE, &StandInStriker::stance, ClipStart::Play, 1.0f},
      {Stroke::DRIVE, nullptr, ClipStart::CrossFade, 1.5f, 0.1f},
      {Stroke::RECOVER, nullptr, ClipStart::Queued, 0.5f},
  }};
  static_assert(tableInValueOrder(kTable));
  ActorStateMachine<StandInStriker, Stroke, 3> machine{*this, "striker", kTable, kStrokeNames};
};

// ---- The keeper: gathers the ball when it reaches him (Update, like the fielding side).
enum class Gloves { READY, GATHER };
constexpr std::array<std::string_view, 2> kGlovesNames = {"READY", "GATHER"};

class StandInKeeper : public Component {
 public:
  StandInBall* ball = nullptr;
  void Update() override { machine.run(); }
  void ready() {
    if (ball && ball->z >= 31) {
      machine.setCurrentStateTo(Gloves::GATHER);
      ball->machine.setCurrentStateTo(BallPhase::DEAD);
    }
  }
  static constexpr std::array<ActorState<StandInKeeper, Gloves>, 2> kTable = {{
      {Gloves::READY, &StandInKeeper::ready, ClipStart::None},
      {Gloves::GATHER, nullptr, ClipStart::None},
  }};
  static_assert(tableInValueOrder(kTable));
  ActorStateMachine<StandInKeeper, Gloves, 2> machine{*this, "keeper", kTable, kGlovesNames};
};

struct Delivery {
  std::vector<StateChange> log;
  float keeperGatheredAtZ = 0;
};

// A scripted delivery: released on frame 10, run for two seconds of 60 fps frames.
Delivery bowl(float speed) {
  Engine engine;
  Delivery d;
  StateLog::install(&d.log);
  auto& ball = engine.world.create("Ball").addComponent<StandInBall>();
  auto& striker = engine.world.create("Striker").addComponent<StandInStriker>();
  auto& keeper = engine.world.create("Keeper").addComponent<StandInKeeper>();
  ball.speed = speed;
  striker.ball = keeper.ball = &ball;
  ball.machine.setCurrentStateTo(BallPhase::WAIT);
  striker.machine.setCurrentStateTo(Stroke::STANCE);
  keeper.machine.setCurrentStateTo(Gloves::READY);
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 10) ball.release();
    engine.tick(kFrame60Us);
  }
  d.keeperGatheredAtZ = ball.z;
  StateLog::reset();
  return d;
}

std::vector<std::pair<std::string_view, int>> transitions(const Delivery& d) {
  std::vector<std::pair<std::string_view, int>> out;
  for (const StateChange& c : d.log) out.emplace_back(c.machine, c.to);
  return out;
}

TEST(ActorStateMachine, ADeliveryChangesEachActorInOrderAndRepeatsExactly) {
  const Delivery first = bowl(120);
  using P = std::pair<std::string_view, int>;
  const std::vector<P> expected = {
      {"ball", 0},    {"striker", 0}, {"keeper", 0},   // set up
      {"ball", 1},                                     // released
      {"striker", 1},                                  // the stroke as the ball comes near
      {"keeper", 1},  {"ball", 2},                     // gathered: the ball is dead
      {"striker", 2},                                  // the recovery signal, 0.5 s after the stroke
  };
  EXPECT_EQ(transitions(first), expected);
  for (size_t i = 1; i < first.log.size(); ++i) EXPECT_LE(first.log[i - 1].gameUs, first.log[i].gameUs);

  const Delivery again = bowl(120);
  EXPECT_EQ(StateLog::hash(first.log), StateLog::hash(again.log));
  EXPECT_EQ(first.keeperGatheredAtZ, again.keeperGatheredAtZ);

  const Delivery quicker = bowl(150);
  EXPECT_NE(StateLog::hash(first.log), StateLog::hash(quicker.log));
}

// A character (Bowler > Body > Arm) whose three stroke states each have a clip of their name.
struct Character {
  Engine engine;
  GameObject& body = engine.world.create("Bowler");
  Animation& animation = body.addComponent<Animation>();
  StandInStriker& striker = body.addComponent<StandInStriker>();
  Character() {
    GameObject& part = engine.world.create("Body", &body.transform());
    engine.world.create("Arm", &part.transform());
    for (std::string_view name : kStrokeNames) animation.addClip(holdArm(std::string(name), 1, WrapMode::Once));
    striker.machine.setAnimation(&animation);
  }
};

TEST(ActorStateMachine, EachStateStartsItsOwnClipAtItsSpeedAndTheHandlerSwaps) {
  struct Row {
    Stroke state;
    bool playingAtOnce;  // a queued clip waits for the one playing
    float speed;
  };
  const Row rows[] = {{Stroke::STANCE, true, 1.0f}, {Stroke::DRIVE, true, 1.5f}, {Stroke::RECOVER, false, 0.5f}};
  Character c;
  for (const Row& r : rows) {
    SCOPED_TRACE(kStrokeNames[size_t(r.state)]);
    c.striker.machine.setCurrentStateTo(r.state);
    EXPECT_EQ(c.striker.machine.current(), r.state);
    EXPECT_EQ(c.striker.machine.currentName(), kStrokeNames[size_t(r.state)]);
    EXPECT_EQ(c.animation.IsPlaying(kStrokeNames[size_t(r.state)]), r.playingAtOnce);
    EXPECT_FLOAT_EQ(c.animation.state(kStrokeNames[size_t(r.state)])->speed(), r.speed);
  }
  EXPECT_EQ(c.striker.machine.previous(), Stroke::DRIVE);
  EXPECT_EQ(c.striker.machine.changes(), 3u);

  // A number that names no state is refused: the machine stays where it was.
  c.striker.machine.setCurrentStateTo(Stroke(7));
  EXPECT_EQ(c.striker.machine.current(), Stroke::RECOVER);
  EXPECT_EQ(c.striker.machine.changes(), 3u);
}

// A fielder stand-in whose entries set his clip's speed: the row restarts the clip at what the
// entry left, and holds it while he is told to.
class StandInFielder : public Component {
 public:
  int entries = 0;
  float speed = 1;
  bool held = false;
  float chaseSpeed = 1.8f;
  void enterChase() {
    ++entries;
    speed = chaseSpeed;
  }
  float entrySpeed() const { return speed; }
  bool isHeld() const { return held; }
  static constexpr std::array<ActorState<StandInFielder, Stroke>, 3> kTable = {{
      {Stroke::STANCE, nullptr, ClipStart::Restart, 1, 0.2f},
      {Stroke::DRIVE, nullptr, ClipStart::Restart, 1, 0.2f, &StandInFielder::enterChase, &StandInFielder::entrySpeed},
      {Stroke::RECOVER, nullptr, ClipStart::None},
  }};
  static_assert(tableInValueOrder(kTable));
  ActorStateMachine<StandInFielder, Stroke, 3> machine{*this, "fielder", kTable, kStrokeNames};
};

TEST(ActorStateMachine, AnEntryRunsOnceAndItsClipRestartsAtTheSpeedItLeftUnlessHeld) {
  Character c;
  StandInFielder& f = c.body.addComponent<StandInFielder>();
  f.machine.setAnimation(&c.animation);
  f.machine.holdClipsWhile(&StandInFielder::isHeld);
  const std::string_view drive = kStrokeNames[size_t(Stroke::DRIVE)];

  f.machine.setCurrentStateTo(Stroke::DRIVE);
  EXPECT_EQ(f.entries, 1);
  ASSERT_TRUE(c.animation.IsPlaying(drive));
  EXPECT_FLOAT_EQ(c.animation.state(drive)->speed(), 1.8f);

  // Entered again at another speed: the clip starts over at the new one.
  c.animation.state(drive)->setNormalizedTime(0.5f);
  f.chaseSpeed = 0.5f;
  f.machine.setCurrentStateTo(Stroke::DRIVE);
  EXPECT_EQ(f.entries, 2);
  EXPECT_FLOAT_EQ(c.animation.state(drive)->normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(c.animation.state(drive)->speed(), 0.5f);

  // Held: the entry still runs, the clip playing goes on untouched.
  c.animation.state(drive)->setNormalizedTime(0.5f);
  f.held = true;
  f.chaseSpeed = 2.0f;
  f.machine.setCurrentStateTo(Stroke::DRIVE);
  EXPECT_EQ(f.entries, 3);
  EXPECT_FLOAT_EQ(c.animation.state(drive)->normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(c.animation.state(drive)->speed(), 0.5f);
}

// A batsman stand-in: his drive stops every clip on his body before it fades in, leaving the
// stance drops what the stance had pending, and the recovery's clip is his own to start (it
// queues the stance behind it).
class StandInBatsman : public Component {
 public:
  std::vector<std::string> steps;  // each exit, entry and own clip start, in order
  float driveSpeed = 0.5f;
  void leaveStance() { steps.push_back("leave " + std::string(machine.currentName())); }
  void enterDrive() { steps.push_back("enter " + std::string(machine.currentName())); }
  float entrySpeed() const { return driveSpeed; }
  void startRecovery() {
    steps.push_back("clip " + std::string(machine.currentName()));
    Animation* a = machine.animation();
    a->CrossFade(kStrokeNames[size_t(Stroke::RECOVER)], 0.1f);
    a->CrossFadeQueued(kStrokeNames[size_t(Stroke::STANCE)], 0.1f);
  }
  static constexpr std::array<ActorState<StandInBatsman, Stroke>, 3> kTable = {{
      {Stroke::STANCE, nullptr, ClipStart::Play, 1, 0, nullptr, nullptr, nullptr, &StandInBatsman::leaveStance},
      {Stroke::DRIVE, nullptr, ClipStart::Alone, 1, 0.2f, &StandInBatsman::enterDrive, &StandInBatsman::entrySpeed},
      {Stroke::RECOVER, nullptr, ClipStart::Own, 1, 0, nullptr, nullptr, &StandInBatsman::startRecovery},
  }};
  static_assert(tableInValueOrder(kTable));
  ActorStateMachine<StandInBatsman, Stroke, 3> machine{*this, "batsman", kTable, kStrokeNames};
};

TEST(ActorStateMachine, ALeftStateExitsBeforeTheEntryAndAClipStartsAloneOrByTheRowsOwnFunction) {
  Character c;
  StandInBatsman& b = c.body.addComponent<StandInBatsman>();
  b.machine.setAnimation(&c.animation);
  const std::string_view stance = kStrokeNames[size_t(Stroke::STANCE)], drive = kStrokeNames[size_t(Stroke::DRIVE)],
                         recover = kStrokeNames[size_t(Stroke::RECOVER)];

  // The first state has no state left to exit.
  b.machine.setCurrentStateTo(Stroke::STANCE);
  EXPECT_TRUE(b.steps.empty());
  ASSERT_TRUE(c.animation.IsPlaying(stance));

  // Alone: the stance stops at once (a cross-fade would fade it out) and what was queued goes
  // with it; the drive starts from its beginning at the speed its entry left.
  c.animation.CrossFadeQueued(recover, 0.1f);
  c.animation.state(drive)->setNormalizedTime(0.5f);
  b.machine.setCurrentStateTo(Stroke::DRIVE);
  EXPECT_EQ(b.steps, (std::vector<std::string>{"leave STANCE", "enter DRIVE"}));
  EXPECT_FALSE(c.animation.IsPlaying(stance));
  ASSERT_TRUE(c.animation.IsPlaying(drive));
  EXPECT_FLOAT_EQ(c.animation.state(drive)->normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(c.animation.state(drive)->speed(), 0.5f);
  for (int i = 0; i < 300 && c.animation.IsPlaying(drive); ++i) c.engine.tick(kFrame60Us);
  EXPECT_FALSE(c.animation.IsPlaying(drive));
  EXPECT_FALSE(c.animation.IsPlaying(recover));

  // Own: the row's function starts the clip, once, with the machine already in the state; a
  // state without an exit leaves none behind.
  b.steps.clear();
  b.machine.setCurrentStateTo(Stroke::RECOVER);
  EXPECT_EQ(b.steps, (std::vector<std::string>{"clip RECOVER"}));
  EXPECT_TRUE(c.animation.IsPlaying(recover));
  for (int i = 0; i < 300 && c.animation.IsPlaying(recover); ++i) c.engine.tick(kFrame60Us);
  EXPECT_TRUE(c.animation.IsPlaying(stance));

  // A missing clip plays nothing and stops nothing.
  c.animation.removeClip(drive);
  b.machine.setCurrentStateTo(Stroke::DRIVE);
  EXPECT_EQ(b.machine.current(), Stroke::DRIVE);
  EXPECT_TRUE(c.animation.IsPlaying(stance));
}

TEST(ActorStateMachine, ARepostedSignalReplacesTheFirstAndSignalsDieWithTheActor) {
  Engine engine;
  GameObject& o = engine.world.create("Umpire");
  auto& actor = o.addComponent<StandInStriker>();
  int fired = 0;
  actor.machine.signalAfter("signal", 0.1, [&] { ++fired; });
  actor.machine.signalAfter("signal", 0.2, [&] { fired += 10; });
  for (int i = 0; i < 20; ++i) engine.tick(kFrame60Us);
  EXPECT_EQ(fired, 10);

  actor.machine.signalAfter("signal", 0.1, [&] { fired += 100; });
  EXPECT_TRUE(actor.machine.signalPending("signal"));
  engine.world.destroy(o);
  for (int i = 0; i < 20; ++i) engine.tick(kFrame60Us);
  EXPECT_EQ(fired, 10);
}

// Declared when the actor is set up, a signal's name is kept before play posts it (so posting
// allocates nothing); one posted undeclared still works and is logged.
TEST(ActorStateMachine, ADeclaredSignalIsKnownBeforePlayAndAnUndeclaredOneIsLogged) {
  Engine engine;
  auto& actor = engine.world.create("Striker").addComponent<StandInStriker>();
  static constexpr std::string_view kSignals[] = {"recover"};
  EXPECT_FALSE(engine.scheduler.knows("recover"));
  actor.machine.declareSignals(kSignals);
  EXPECT_TRUE(engine.scheduler.knows("recover"));
  LogCapture log;
  int fired = 0;
  actor.machine.signalAfter("recover", 0.05, [&] { ++fired; });
  EXPECT_EQ(log.lines(), 0);
  actor.machine.signalAfter("surprise", 0.05, [&] { ++fired; });
  EXPECT_NE(log.text().find("'surprise' was not declared"), std::string::npos) << log.text();
  for (int i = 0; i < 10; ++i) engine.tick(kFrame60Us);
  EXPECT_EQ(fired, 2);
}

TEST(ActorStateMachine, ADumpSectionGoesWithItsHolder) {
  Engine engine;
  {
    DumpSection section;
    section.set(42, [](nlohmann::json& root) { root["ingame"]["umpire"] = "IDLE"; });
    EXPECT_EQ(engine.dump.build()["ingame"]["umpire"], "IDLE");
  }
  EXPECT_FALSE(engine.dump.build()["ingame"].contains("umpire"));
}

}  // namespace
}  // namespace crease::test
