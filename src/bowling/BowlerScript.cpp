/*
 * Runs the bowler through one delivery, from his mark to the moment his fielding twin replaces
 * him. StartBowler resets him to IDLE; from there a table of states calls an entry once and a
 * handler on each pass, and an animation event can also set the state. Two animations work
 * together: the run-up path moves the bowler himself, while the body clip plays on his first
 * child. The ball is released in THROWBALL, once the flags releaseBall and ThrowBall are both set,
 * and the delivery's choices are copied at that moment.
 */
#include "bowling/BowlerScript.h"

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/Fielder.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "match/InGamecontroller.h"
#include "match/MatchEvents.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/gltf/ModelAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelInstance.h"
#include "sound/MySoundManager.h"

using namespace crease;

namespace {

using S = BOWLER_STATES;
using Row = crease::ActorState<BowlerScript, BOWLER_STATES>;

// The state names by value: 7 to 14 name clip entries, never states.
constexpr std::array<std::string_view, 16> kStateNames = {
    "IDLE", "IDLE_TO_RUN_POSE", "RUNCYCLE", "THROWBALL", "BODY_SETTLEMENT_1", "WALKCYCLE", "FIELDER", "",
    "", "", "", "BOWLER_FAST_RUN", "BOWLER_SPIN_RUN", "", "", "BOWLER_RETURN_BACK",
};

constexpr const char* kModel = "Prefabs/Characters/Bowler";

InGamecontroller* controller() { return InGamecontroller::SharedInstance(); }

}  // namespace

// One row per value, with its entry; each row's clip is his body clip for his kind, started by
// playBody once the entry has set its speed. The fielding twin plays his own.
struct BowlerRows {
  static constexpr Row row(S s, Row::Handler h = nullptr, Row::Handler entry = nullptr) {
    return {s, h, ClipStart::Own, 1, 0, entry, nullptr, &BowlerScript::playBody};
  }
  static constexpr std::array<Row, 16> make() {
    return {
        row(S::IDLE, nullptr, &BowlerScript::enterIdle),
        row(S::IDLE_TO_RUN_POSE, &BowlerScript::idleToRunPose, &BowlerScript::enterRunPose),
        row(S::RUNCYCLE, nullptr, &BowlerScript::enterRunUp),
        row(S::THROWBALL, &BowlerScript::throwBall, &BowlerScript::enterDelivery),
        row(S::BODY_SETTLEMENT_1, &BowlerScript::bodySettlement),
        row(S::WALKCYCLE, &BowlerScript::walkCycle, &BowlerScript::enterWalkBack),
        {S::FIELDER, &BowlerScript::fielder, ClipStart::None, 1, 0, &BowlerScript::enterFielder},
        row(S(7)), row(S(8)), row(S(9)), row(S(10)),
        row(S::BOWLER_FAST_RUN), row(S::BOWLER_SPIN_RUN), row(S(13)), row(S(14)),
        row(S::BOWLER_RETURN_BACK, nullptr, &BowlerScript::enterReturnBack),
    };
  }
};

namespace {
// Built outside the struct because a constexpr member function can be evaluated only once its
// class is complete.
constexpr std::array<Row, 16> kRows = BowlerRows::make();
static_assert(crease::tableInValueOrder(kRows), "one row per value, in value order");
}  // namespace

BowlerScript::BowlerScript() : machine(*this, "bowler", kRows, kStateNames) {}

// The pace clip's index is the state's own value and the spinner's lies 5 further on: THROWBALL is
// 3 for pace and 8 for spin. BOWLER_RETURN_BACK, 15, is shared by both kinds, as 20 would fall
// outside the table. FIELDER has no body clip and gives -1.
int BowlerScript::bodyClipIndex(BOWLER_STATES state, BOWLER_TYPE type) {
  if (state == S::FIELDER) return -1;
  const int spin = type == BOWLER_TYPE::SPIN_BOWLER && state != S::BOWLER_RETURN_BACK ? 5 : 0;
  const int i = int(state) + spin;
  return i >= 0 && i < 16 ? i : -1;
}

// Gives 11 to 14, the clips that Awake binds on the bowler himself. Every type but SPIN_BOWLER
// takes a pace path, NONE included.
int BowlerScript::runUpClipIndex(BOWLER_TYPE type, bool leftSide) {
  const bool spin = type == BOWLER_TYPE::SPIN_BOWLER;
  return leftSide ? (spin ? 12 : 11) : (spin ? 14 : 13);
}

float BowlerScript::releaseSeconds(BOWLER_TYPE type) {
  return type == BOWLER_TYPE::SPIN_BOWLER ? kSpinReleaseDelay : kPaceReleaseDelay;
}

void BowlerScript::Awake() {
  static constexpr std::string_view kSignals[] = {"release"};
  // The signal that enterDelivery schedules and StartBowler cancels; the three must use the same
  // name.
  machine.declareSignals(kSignals);
  Transform& t = transform();
  animation_Parent = gameObject().getComponent<Animation>();
  if (!animation_Parent) animation_Parent = &gameObject().addComponent<Animation>();
  // The first child is taken as the body. Without children animation_Child stays null, and the
  // code that plays or asks about body clips tests for that.
  if (!t.children().empty()) {
    GameObject& body = t.children().front()->gameObject();
    animation_Child = body.getComponent<Animation>();
    if (!animation_Child) animation_Child = &body.addComponent<Animation>();
  }
  if (auto model = engine().resources.load<ModelAsset>(kModel)) {
    for (size_t i = 0; i < animationClip.size(); ++i)
      animationClip[i] = AnimationClip::fromModel(*model, kBowlerClipNames[i]);
  } else {
    log::warn("bowler: no model %s; he will not run in", kModel);
  }
  // The run-up paths on himself; every body clip of both kinds bound on his first child now,
  // so a kind's first delivery binds nothing.
  for (size_t i = 0; i < animationClip.size(); ++i) {
    // A clip the model lacks leaves its entry empty; the indices of the others do not shift.
    if (!animationClip[i]) continue;
    // These bounds must agree with runUpClipIndex, or a path would be bound on the body and never
    // move the bowler.
    const bool path = i >= 11 && i <= 14;
    if (path) animation_Parent->addClip(animationClip[i], kBowlerClipNames[i]);
    else if (animation_Child) animation_Child->addClip(animationClip[i], kBowlerClipNames[i]);
  }
  findScene();
  dump_.set(ownerId(), "ingame", [this](nlohmann::json& root) {
    // The machine has no current state before its first start, so IDLE is reported until then.
    root["ingame"]["bowler_state"] = machine.started() ? machine.currentName() : std::string_view("IDLE");
    root["ingame"]["bowler_type"] = enumName(bowlerType);
  });
}

// Marks and links found once: the start and return marks, the twin, the release point in his
// bowling hand (made there when the scene has none under him), and the ball.
void BowlerScript::findScene() {
  World& w = world();
  FastBowlerPos = w.find("FastBowlerPos", true);
  SpinBowlerPos = w.find("SpinBowlerPos", true);
  ReturnBackLeftPosition = w.find("ReturnBackLeftPosition", true);
  ReturnBackRightPosition = w.find("ReturnBackRightPosition", true);
  Fielder = w.find("Fielder_BowlerTwin", true);
  // The order is a point under the bowler, then one made in his right hand with a ball model on
  // it, then one anywhere in the scene.
  if (Transform* r = transform().findDeep("BallReleasePosition")) {
    BallReleasePosition = &r->gameObject();  // the model's, with the ball he carries on it
  } else if (Transform* hand = transform().findDeep("Hand_R")) {
    GameObject& r = w.create("BallReleasePosition", hand);
    r.transform().setLocalPosition({0, -0.15f, 0.15f});
    BallReleasePosition = &r;
    if (auto prefab = ModelPrefab::make(engine().resources.load<ModelAsset>("Prefabs/Props/Ball")))
      instantiateModel(w, *prefab, &r.transform());
  } else {
    BallReleasePosition = w.find("BallReleasePosition", true);
  }
  if (!BallReleasePosition) log::warn("bowler: no release point; the ball leaves from where he stands");
  GameObject* release = BallReleasePosition.get();
  // Cleared first, so that a second call would not list the renderers twice.
  handBall_.clear();
  if (release) collectRenderers(release->transform(), handBall_, nullptr);
  body_.clear();
  // The release point's branch is skipped here, so the body and the ball in the hand can be shown
  // and hidden separately.
  if (!transform().children().empty()) collectRenderers(*transform().children().front(), body_, release);
  if (BallScript* b = BallScript::SharedInstance()) ball = &b->gameObject();
}

Player_Details* BowlerScript::BowlerObject() const {
  InGamecontroller* c = controller();
  return c ? c->record().BowlerObject() : nullptr;
}

void BowlerScript::Start() { MySoundManager::warm(SOUND_CLIP::CROWD_MEDIUM, &gameObject()); }

void BowlerScript::Update() {
  // The machine stands still outside INGAME, so a paused match keeps the bowler's state.
  if (GameStateHandler::currentState != GAME_STATE::INGAME) return;
  machine.run();
}

void BowlerScript::OnAnimationEvent(const AnimationEvent& event) {
  // RUNCYCLE has no handler to end it; the event's integer names the state that follows. It goes
  // through setCurrentStateTo, which refuses values without a clip.
  if (event.name == kDeliveryStrideEvent) setCurrentStateTo(BOWLER_STATES(event.intParameter));
}

void BowlerScript::StartBowler() {
  // enterFielder switched him off at the end of the last delivery, so he has to be active again
  // before his states can run.
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  if (!ball)
    if (BallScript* b = BallScript::SharedInstance()) ball = &b->gameObject();
  // Undoes the turn that the walk back or the return gave him.
  transform().setRotation(quat(1, 0, 0, 0));
  isBallReleased = releaseBall = ThrowBall = false;
  // A release still pending from the last delivery would set ThrowBall during the new one and let
  // the ball go too early.
  machine.cancelSignal("release");
  setCurrentStateTo(S::IDLE);
}

void BowlerScript::setCurrentStateTo(BOWLER_STATES state) {
  // FIELDER is let through by name, since its clip index is -1 just like that of an invalid value.
  // A refused value, such as 16, leaves both currentState and the machine as they were.
  if (bodyClipIndex(state, bowlerType) < 0 && state != S::FIELDER) {
    log::warn("bowler: %d is no state", int(state));
    return;
  }
  currentState = state;
  machine.setCurrentStateTo(state);
}

void BowlerScript::enterIdle() {
  // The type does not change; the call puts him back on his kind's mark for the new run-up.
  SetBowlerType(bowlerType);
  animationSpeed = IdleAnimSpeed;
  if (GameObject* twin = Fielder.get()) twin->setActive(false);
}

// The run-up path on himself, the ball in his hand and the match's one off.
void BowlerScript::enterRunPose() {
  InGamecontroller* c = controller();
  animationSpeed = idleToRunPoseAnimSpeed;
  // Without a controller the path from the right side is used.
  const int path = runUpClipIndex(bowlerType, c && c->isLeftSideBowler);
  const std::string_view name = kBowlerClipNames[size_t(path)];
  if (animation_Parent && animation_Parent->hasClip(name)) {
    // Stopped first, so the path starts again from its beginning even if it was still playing.
    animation_Parent->Stop();
    animation_Parent->Play(name);
  }
  setBodyVisible(true);
  setHandBallVisible(true);
  if (BallScript* b = BallScript::SharedInstance()) b->setRendererOff();
  if (c) {
    c->isSelectPowerUp = true;
    if (c->record().isPlayerBatting)
      if (BatsmanScript* bat = BatsmanScript::SharedInstance()) bat->isBattingPos = true;
  }
}

void BowlerScript::enterRunUp() {
  InGamecontroller* c = controller();
  animationSpeed = RunCycleAnimationSpeed;
  MatchEvents::raise(MATCH_EVENT::RUN_UP, &gameObject());  // the camera runs with him; the crowd stirs
  if (c) {
    c->showLaftButton = true;
    c->record().bowlerStartsRun();
  }
}

// The delivery stride: the ball leaves his hand after his kind's release delay.
void BowlerScript::enterDelivery() {
  InGamecontroller* c = controller();
  animationSpeed = BallThrowAnimationSpeed;
  if (c) c->setCurrentInGameStateTo(INGAME_STATES::READY_TO_PLAY);
  if (Runner* r = Runner::SharedInstance()) r->setCurrentStateTo(BATSMAN_STATES::RUNNER_RUNUP);
  // Half of the release condition. The signal below sets the other half after the delay, and
  // throwBall acts when it finds both.
  releaseBall = true;
  machine.signalAfter("release", releaseSeconds(bowlerType), [this] { ThrowBall = true; });
  if (c) {
    c->showLaftButton = false;
    MatchRecord& rec = c->record();
    // Either power-up cancels a no-ball from the speed meter. This has to happen before CreateBall
    // copies the flag, which it does, as CreateBall waits for the release signal.
    if (rec.use_Power_SpeedBall || rec.use_Power_BallMadUmpire)
      if (BallIndicatorScript* ind = BallIndicatorScript::SharedInstance()) ind->isNoBall = false;
    c->isSelectPowerUp = false;
  }
  if (BatsmanScript* bat = BatsmanScript::SharedInstance()) bat->isBattingPos = false;
}

void BowlerScript::enterWalkBack() {
  InGamecontroller* c = controller();
  animationSpeed = 1.2f;
  const bool left = c && c->isLeftSideBowler;
  // Only the direction is set here; walkCycle then moves him along it from where he stands.
  if (GameObject* m = (left ? ReturnBackLeftPosition : ReturnBackRightPosition).get())
    transform().setLocalRotation(m->transform().localRotation());
}

// His fielding twin takes over where he stands.
void BowlerScript::enterFielder() {
  if (GameObject* twin = Fielder.get()) {
    // The twin is placed before it is switched on, so it appears exactly where the bowler ended.
    twin->transform().setPosition(transform().position());
    twin->transform().setRotation(transform().rotation());
    twin->setActive(true);
  }
  // Moves him back to his mark, and so must follow the copying above, or the twin would appear at
  // the mark instead.
  SetBowlerType(bowlerType);
  gameObject().setActive(false);
}

void BowlerScript::enterReturnBack() {
  InGamecontroller* c = controller();
  // The FIELDER handler hid the body, so it is shown again here.
  setBodyVisible(true);
  animationSpeed = 1.8f;
  const bool left = c && c->isLeftSideBowler;
  if (GameObject* m = (left ? ReturnBackLeftPosition : ReturnBackRightPosition).get()) {
    transform().setPosition(m->transform().position());
    transform().setRotation(m->transform().rotation());
  }
}

// The body clip of the state for his kind, on his first child, alone there.
void BowlerScript::playBody() {
  // The machine's state decides the clip, together with the bowler's kind. BODY_SETTLEMENT_1 has
  // no entry of its own, so its clip runs at the speed the delivery stride set.
  const int i = bodyClipIndex(machine.current(), bowlerType);
  if (i < 0 || !animation_Child || !animationClip[size_t(i)]) return;  // a missing clip plays nothing
  const std::string_view name = kBowlerClipNames[size_t(i)];
  animation_Child->addClip(animationClip[size_t(i)], name);
  animation_Child->Stop();
  (*animation_Child)[name].setSpeed(animationSpeed);
  animation_Child->setClip(animationClip[size_t(i)]);
  animation_Child->CrossFade(name, 0.15f);
}

void BowlerScript::SetBowlerType(BOWLER_TYPE Type) {
  bowlerType = Type;
  GameObject* mark = nullptr;
  if (Type == BOWLER_TYPE::FAST_BOWLER || Type == BOWLER_TYPE::MEDIUM_FAST_BOWLER) mark = FastBowlerPos.get();
  else if (Type == BOWLER_TYPE::SPIN_BOWLER) mark = SpinBowlerPos.get();
  // With NONE, or with the mark missing, the type is stored but he stays where he is.
  if (!mark) return;
  vec3 at = mark->transform().position();
  // From the right of the wicket he starts across, where that side's run-up path begins.
  InGamecontroller* c = controller();
  // Only x comes from the path. A mark at (2, 0, -30) and a path starting at x = -1 put him at
  // (-1, 0, -30); without a path he keeps the mark's x.
  if (auto start = pathStart(runUpClipIndex(Type, !c || c->isLeftSideBowler))) at.x = start->x;
  transform().setPosition(at);
}

// Returns the first value of the clip's first filled translation curve on the model's root, or
// nothing if the index is out of range or the clip or such a curve is missing.
std::optional<vec3> BowlerScript::pathStart(int clipIndex) const {
  if (clipIndex < 0 || clipIndex >= int(animationClip.size()) || !animationClip[size_t(clipIndex)]) return std::nullopt;
  for (const AnimationClip::Curve& c : animationClip[size_t(clipIndex)]->curves())
    if (c.modelRoot && c.path == Track::Path::Translation && !c.values.empty()) return vec3(c.values.front());
  return std::nullopt;
}

void BowlerScript::SetBowlerDetailsObject() {
  InGamecontroller* c = controller();
  GameManager* gm = GameManager::SharedInstance();
  if (!c || !gm) return;
  MatchRecord& rec = c->record();
  // The over is started first; the bowler and his runs at its start are read from the record
  // afterwards.
  rec.startOver(gm->BowlerIndex);
  Player_Details* bowler = rec.BowlerObject();
  // An over without a bowler gets NONE, which leaves him in place.
  SetBowlerType(bowler ? bowler->BowlerBowlingType : BOWLER_TYPE::NONE);
  bowlerRunsAtStartOfOver = rec.bowlerRunsAtStartOfOver;
  if (rec.isPlayerBatting) {
    // The index is drawn before the fielders are spawned, and only when the computer's side is in
    // the field.
    c->FieldingIndex = engine().random.range(0, 10);
    c->spawnFielders();
  }
}

// ---- Handlers

void BowlerScript::idleToRunPose() { setCurrentStateTo(S::RUNCYCLE); }

void BowlerScript::throwBall() {
  // Both flags are cleared before the ball is made, so each delivery releases one ball.
  if (releaseBall && ThrowBall) {
    releaseBall = ThrowBall = false;
    CreateBall();
  }
  // Until the release he stays in this state even if the clip has ended, so a short or missing
  // clip can not skip the ball. After it he waits for the clip to finish; without a body animation
  // he moves on at once.
  if (!isBallReleased) return;
  const std::string_view name = kBowlerClipNames[size_t(bodyClipIndex(S::THROWBALL, bowlerType))];
  if (!animation_Child || !animation_Child->IsPlaying(name)) setCurrentStateTo(S::BODY_SETTLEMENT_1);
}

void BowlerScript::bodySettlement() {
  // The run-up path may still be moving him after the body clip ends. The twin takes his position
  // on entering FIELDER, so that waits until the path has stopped.
  if (!animation_Parent || !animation_Parent->IsPlaying()) setCurrentStateTo(S::FIELDER);
}

// The step is scaled by the frame's time: 9 units a second, or 0.18 in a frame of 0.02 s.
void BowlerScript::walkCycle() { transform().translate(transform().forward() * (9 * gameTime().deltaTime())); }

void BowlerScript::fielder() { setBodyVisible(false); }

void BowlerScript::CreateBall() {
  setHandBallVisible(false);
  BallScript* b = BallScript::SharedInstance();
  GameObject* release = BallReleasePosition.get();
  // Without a release point the ball starts 6 units above his own position.
  const vec3 at = release ? release->transform().position() : transform().position() + vec3(0, 6, 0);
  // The choices are fixed here, once: the ball and the record take them as they stand.
  const BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
  DeliveryChoice choice;
  if (ind) choice = ind->choice(bowlerType);
  // Set here as well, so the kind is right even when there is no indicator and the choice holds
  // only defaults.
  choice.bowler = bowlerType;
  if (b) {
    if (!ind) choice.speed = b->bowlingSpeed;  // no meter: the speed it had
    ball = &b->gameObject();
    b->releaseAt(at, choice);
  }
  // Set even when the scene has no ball, since throwBall waits for it before leaving the state.
  isBallReleased = true;
  InGamecontroller* c = controller();
  if (!c) return;
  Umpire* ump = Umpire::SharedInstance();
  // The record gets the two kinds of no-ball separately: the one from the speed meter and the
  // umpire's shoulder flag, which is false without an umpire.
  c->record().deliveryReleased(choice.noBall, ump && ump->ShoulderNoBall);
  c->noteDeliveryChoice(choice.length, choice.target.x, choice.speed);
}

// ---- Looks

void BowlerScript::collectRenderers(Transform& t, std::vector<Ref<MeshRenderer>>& out, GameObject* skip) {
  // Returning here leaves out the whole branch under the skipped object, not just that object. A
  // null skip leaves out nothing.
  if (&t.gameObject() == skip) return;
  if (auto* r = t.gameObject().getComponent<MeshRenderer>()) out.emplace_back(r);
  for (Transform* ch : t.children()) collectRenderers(*ch, out, skip);
}

void BowlerScript::setBodyVisible(bool on) {
  // Only the renderers are switched; the objects stay active, so hiding the body does not
  // deactivate its animation. A reference that is now empty is passed over.
  for (auto& r : body_)
    if (MeshRenderer* m = r.get()) m->setEnabled(on);
}

void BowlerScript::setHandBallVisible(bool on) {
  for (auto& r : handBall_)
    if (MeshRenderer* m = r.get()) m->setEnabled(on);
}
