/*
 * Places the non-striker on a run mark, moves him opposite the striker during runs and walks him
 * in with a new pair. A compile-time table gives each state its entry, handler and clip start;
 * setCurrentStateTo selects the row and RunnerUpdate runs the handler of the current one. Entries
 * leave the clip speed in animationShotSpeed, which entrySpeed hands to the machine. The run entry
 * also moves currentRunIndex on to the mark he is heading for. StartRunner settles mark, state and
 * running speed together for a fresh start.
 */
#include "batting/Runner.h"

#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "batting/BatsmanScript.h"
#include "core/GameStateHandler.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"

using namespace crease;

using S = BATSMAN_STATES;

namespace {
constexpr float kFade = 0.2f;
constexpr float kNextWalkInFade = 0.1f;
}  // namespace

// A friend of Runner, so the rows can point at the private startWalkIn. States not named below
// keep what the loop gives them: no handler, no entry, a cross-fade to the clip of their name.
struct RunnerRows {  // the table, built where the handlers are named
  static constexpr Runner::Machine::Table make() {
    Runner::Machine::Table t{};
    // Every clip fades in at the speed the entry left; each walk-in with the other behind it.
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = {S(i), nullptr, ClipStart::CrossFade, 1.0f, kFade, nullptr, &Runner::entrySpeed};
    t[size_t(S::RUN)].handler = &Runner::run;
    t[size_t(S::CREASE_BAT)].handler = &Runner::creaseBatAction;
    t[size_t(S::CANCEL_RUN)].handler = &Runner::cancelRun;
    t[size_t(S::RUNNER_STAND)].handler = &Runner::runnerStand;
    t[size_t(S::RUNNER_RUNUP)].handler = &Runner::runUp;
    t[size_t(S::BATSMAN_ENTER_GROUND_TYPE_1)].handler = &Runner::EnterGround;
    t[size_t(S::BATSMAN_ENTER_GROUND_TYPE_2)].handler = &Runner::EnterGround;
    t[size_t(S::RUN)].entry = &Runner::enterRun;
    t[size_t(S::RUNNER_STAND)].entry = &Runner::enterStand;
    t[size_t(S::RUNNER_RUNUP)].entry = &Runner::enterBackUp;
    t[size_t(S::CANCEL_RUN)].entry = &Runner::enterCancelRun;
    t[size_t(S::BATSMAN_ENTER_GROUND_TYPE_1)].entry = &Runner::enterWalkIn;
    t[size_t(S::BATSMAN_ENTER_GROUND_TYPE_2)].entry = &Runner::enterWalkIn;
    // Either walk-in state can begin the walk. Both start their clip through startWalkIn, because
    // the plain cross-fade of the other rows would queue nothing behind it.
    for (S walkIn : {S::BATSMAN_ENTER_GROUND_TYPE_1, S::BATSMAN_ENTER_GROUND_TYPE_2}) {
      t[size_t(walkIn)].clip = ClipStart::Own;
      t[size_t(walkIn)].ownClip = &Runner::startWalkIn;
    }
    t[size_t(S::NONE)].clip = ClipStart::None;
    return t;
  }
};

namespace {
// The clip of a state carries its name.
constexpr auto kRunnerClips = enumNames<BATSMAN_STATES, enumCount<BATSMAN_STATES>>();
constexpr Runner::Machine::Table kRows = RunnerRows::make();
// Rows are addressed by state value, so row i has to hold state i; the build stops here if it does
// not.
static_assert(tableInValueOrder(kRows));

// runMark takes the array position as the mark number, so the order here is part of the arithmetic
// in nextRunMark.
constexpr std::array<const char*, 4> kRunMarks = {"RunPosition 0", "RunPosition 1", "RunPosition 2", "RunPosition 3"};

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }
}  // namespace

Runner::Runner() : machine(*this, "runner", kRows, kRunnerClips) {}

void Runner::Awake() {
  if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  installDump();
}

// Compares distances from z = 0, so the sign of his end does not matter and one line serves both.
// For example, a line at z 40 with a box 2 deep has its edge at 39: at z -39.5 he is in, at -38 he
// is out. If no line is found he counts as in.
bool Runner::inGround() const {
  GameObject* line = world().findWithTag("CreaseLine_Umpire", true);
  if (!line) return true;
  float edge = std::abs(line->transform().position().z);
  if (const BoxCollider* b = line->getComponent<BoxCollider>()) edge -= 0.5f * b->size().z;
  return std::abs(transform().position().z) >= edge;
}

void Runner::installDump() {
  dump_.set(ownerId(), "ingame.running", [this](nlohmann::json& root) {
    nlohmann::json& r = root["ingame"]["running"];
    // Looked up each time the section runs, with a default for a missing one: without a striker he
    // reads as in his crease, without a controller the runs read 0.
    const BatsmanScript* s = BatsmanScript::SharedInstance();
    const InGamecontroller* c = controller();
    r["runs"] = c ? c->record().RunningRuns : 0;
    r["striker_in_crease"] = s ? s->insideCrease : true;
    r["runner_in_crease"] = inGround();
    r["run_in_progress"] = s && s->inRun();
    r["striker_state"] = s ? enumName(s->currentState) : std::string_view{};
    r["runner_state"] = enumName(currentState);
    r["strike_changes"] = c && c->record().isStrikeChanged;
    r["take_run_button"] = c && c->toggleRunButton;
    r["run_speed"] = runMoveSpeed;
  });
}

// Subtracting from the sum of his side's two marks swaps one for the other: from the left 4 - 3 =
// 1 and 4 - 1 = 3, from the right 2 - 2 = 0 and 2 - 0 = 2. The index must already be a mark of
// that side; -1 would give 5 or 3.
int Runner::nextRunMark(int index, bool fromLeft) { return fromLeft ? 4 - index : 2 - index; }

bool Runner::bowlerFromLeft() const {
  const InGamecontroller* c = controller();
  return c && c->isLeftSideBowler;
}

GameObject* Runner::runMark(int index) const {
  // An index outside 0 to 3 gives null, on which standOn and face leave him as he is.
  if (index < 0 || index >= int(kRunMarks.size())) return nullptr;
  return world().find(kRunMarks[size_t(index)], true);
}

void Runner::standOn(int index) {
  if (GameObject* m = runMark(index)) {
    transform().setPosition(m->transform().position());
  }
}

void Runner::face(int index) {
  GameObject* m = runMark(index);
  if (!m) return;
  vec3 to = m->transform().position();
  // With the target at his own height he turns without tilting. On the mark itself there is no
  // direction to look in, so he keeps his rotation.
  to.y = transform().position().y;
  if (glm::length(to - transform().position()) > 0.01f) transform().lookAt(to);
}

void Runner::StartRunner() {
  if (!machine.animation())
    if (auto* a = gameObject().getComponentInChildren<Animation>()) machine.setAnimation(a);
  currentRunIndex = -1;
  spawnRunner();
  InGamecontroller* c = controller();
  // Comes after spawnRunner, because entering a walk-in moves him from the mark to the entrance
  // and that position has to stand.
  setCurrentStateTo(c && c->currentState == INGAME_STATES::BATSMAN_ENTERING_GROUND ? S::BATSMAN_ENTER_GROUND_TYPE_2
                                                                                   : S::RUNNER_STAND);
  runMoveSpeed = c && c->record().isPlayerBatting ? kPlayerRunSpeed : kComputerRunSpeed;
}

void Runner::spawnRunner() {
  currentRunIndex = startRunMark(bowlerFromLeft());
  standOn(currentRunIndex);
  setproperMesh();
}

// Turned for the bowler's side. The body is never mirrored: the engine draws no flipped twin
// of the mesh, and a mirrored body would show inside out.
void Runner::setproperMesh() {
  transform().setLocalScale({1, 1, 1});
  transform().setEulerAngles(bowlerFromLeft() ? NormalAngle : FlipAngle);
}

void Runner::setCurrentStateTo(BATSMAN_STATES state) {
  // The public copy of the state. Assigning it alone would leave the machine in the old state, so
  // changes go through this method.
  currentState = state;
  machine.setCurrentStateTo(state);
}

float Runner::entrySpeed() const { return animationShotSpeed; }

// Each entry into RUN is one length of the pitch: the index swaps to the other mark and he turns
// to it. His position then comes from run, step by step.
void Runner::enterRun() {
  animationShotSpeed = runAnimationspeed;
  // Without a mark he takes the start mark first, so from the left his first run goes from 3 to 1.
  if (currentRunIndex == -1) {
    currentRunIndex = startRunMark(bowlerFromLeft());
    standOn(currentRunIndex);
  }
  currentRunIndex = nextRunMark(currentRunIndex, bowlerFromLeft());
  face(currentRunIndex);
  transform().setLocalScale({1, 1, 1});
}

// At the start of a delivery he stands on his mark; the stance starts afresh.
void Runner::enterStand() {
  animationShotSpeed = idleAnimationSpeed;
  if (InGamecontroller* c = controller(); c && c->currentState == INGAME_STATES::SHOW_PITCH) {
    standOn(startRunMark(bowlerFromLeft()));
    setproperMesh();
  }
  if (Animation* a = machine.animation()) a->Stop();
}

void Runner::enterBackUp() { animationShotSpeed = kBackUpClipSpeed; }
void Runner::enterCancelRun() { animationShotSpeed = cancelAnimationSpeed; }

void Runner::enterWalkIn() {
  transform().setLocalScale({1, 1, 1});
  if (GameObject* m = world().find("RunnerEnterPosition", true)) {
    transform().setPosition(m->transform().position());
    // This rotation sets the course of the walk, since EnterGround moves him along his own forward
    // vector.
    transform().setRotation(m->transform().rotation());
  }
  animationShotSpeed = 1;
}

// A walk-in fades in with the other queued behind it: the two follow each other until he
// reaches the pitch.
void Runner::startWalkIn() {
  Animation* a = machine.animation();
  const std::string_view clip = machine.currentName();
  if (!a || !a->hasClip(clip)) return;  // a missing clip plays nothing
  const bool first = machine.is(S::BATSMAN_ENTER_GROUND_TYPE_1);
  (*a)[clip].setSpeed(entrySpeed());
  a->CrossFade(clip, kFade);
  a->CrossFadeQueued(machine.name(first ? S::BATSMAN_ENTER_GROUND_TYPE_2 : S::BATSMAN_ENTER_GROUND_TYPE_1), kNextWalkInFade);
}

void Runner::RunnerUpdate() { machine.run(); }

// He mirrors the striker along the pitch: the same distance from the middle, at the other end.
void Runner::run() {
  BatsmanScript* s = BatsmanScript::SharedInstance();
  if (!s) return;
  const vec3 p = transform().position();
  // Only z follows the striker, x stays and y is set to 0: a striker at z 12 puts him at z -12. He
  // has no speed of his own here, so when the striker stops, he stops.
  transform().setPosition({p.x, 0, -s->transform().position().z});
}

// CREASE_BAT has no entry, so its clip plays at the speed the previous entry left.
void Runner::creaseBatAction() { run(); }

// Entering RUN a second time swaps the mark back: having set out from 3 for 1, he now turns and
// heads for 3.
void Runner::cancelRun() { setCurrentStateTo(S::RUN); }

// While the player picks the bowler's side, he follows the choice.
void Runner::runnerStand() {
  if (InGamecontroller* c = controller(); c && c->showSideSelectionBtn) spawnRunner();
}

void Runner::EnterGround() {
  if (GameStateHandler::currentState == GAME_STATE::BOWLER_SELECT_SCREEN) return;
  // Uses the fixed step because RunnerUpdate is called from the physics step; with a step of 0.02
  // s he moves 7 * 0.02 = 0.14 units.
  transform().setPosition(transform().position() + transform().forward() * (kWalkInSpeed * engine().time.fixedDeltaTime()));
}
