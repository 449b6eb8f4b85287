#include "presentation/CameraManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using namespace crease;

namespace {

using T = CAMERA_TYPES;
using M = CameraManager;

// One row per mode, in value order: what its entry turns on, and the handler that moves the
// main camera every LateUpdate while the mode lasts (none for a mode that leaves it be).
struct ModeRow {
  CAMERA_TYPES mode;
  void (M::*enter)();
  void (M::*handler)();
};
constexpr std::array<ModeRow, 16> kModes = {{
    {T::SHOW_ENTIRE_GROUND_VIEW, &M::enterGroundView, &M::groundView},
    {T::SHOW_PITCH, &M::enterPitchView, &M::pitchView},
    {T::SMOOTH_LOOK_AT_BALL, &M::enterLookAtBall, &M::smoothLookAtBall},
    {T::FOLLOW_BOWLER, &M::enterFollowBowler, &M::mainCameraOn},
    {T::SMOOTH_FOLLOW_BALL, &M::enterFollowBall, &M::smoothFollowBall},
    {T::JUST_LOOK_AT_BALL, &M::enterSideLookAtBall, &M::justLookAtBall},
    {T::SWITCH_TO_NEAREST_STADIUM_CAMERA, &M::enterNearestStadiumCamera, &M::nearestStadiumCamera},
    {T::SHOW_UMPIRE_DECISION, &M::enterUmpireDecision, nullptr},
    {T::STEADY, &M::enterSteady, &M::mainCameraOn},
    {T::WK_STUMPING_CAMERA, &M::enterStumping, nullptr},
    {T::DISSAPOINTMENT_Camera, &M::enterDisappointment, nullptr},
    {T::EXIT_GROUND_CAMERA, &M::enterExitGround, nullptr},
    {T::BATSMAN_ENTRING_GROUND_CAMERA, &M::enterBatsmanEntering, nullptr},
    {T::TOSS_CAMERA, &M::enterToss, nullptr},
    {T::BOWLER_RETURN_BACK, &M::enterBowlerReturn, nullptr},
    {T::SHOW_CHEERS_GIRLS, &M::enterCheers, nullptr},
}};

constexpr M::Machine::Table kRows = [] {
  M::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {kModes[i].mode, kModes[i].handler, ClipStart::None, 1.0f, 0.2f};
  return t;
}();
static_assert(tableInValueOrder(kRows));
constexpr bool modesInValueOrder() {
  for (size_t i = 0; i < kModes.size(); ++i)
    if (size_t(kModes[i].mode) != i || !kModes[i].enter) return false;
  return true;
}
static_assert(modesInValueOrder(), "one entry per camera mode, in value order");

// The view each match moment asks for; a moment not here leaves the camera where it is.
struct EventView {
  MATCH_EVENT event;
  CAMERA_TYPES view;
};
constexpr EventView kEventViews[] = {
    {MATCH_EVENT::GROUND_SHOWN, T::SHOW_ENTIRE_GROUND_VIEW},
    {MATCH_EVENT::TOSS, T::TOSS_CAMERA},
    {MATCH_EVENT::PITCH_SHOWN, T::SHOW_PITCH},
    {MATCH_EVENT::RUN_UP, T::FOLLOW_BOWLER},
    {MATCH_EVENT::BALL_OFF_BAT, T::SMOOTH_FOLLOW_BALL},
    {MATCH_EVENT::BALL_CLEAR_OF_BAT, T::SMOOTH_FOLLOW_BALL},
    {MATCH_EVENT::BALL_LOOSE, T::SMOOTH_FOLLOW_BALL},
    {MATCH_EVENT::BALL_NEAR_ROPE, T::SWITCH_TO_NEAREST_STADIUM_CAMERA},
    {MATCH_EVENT::STUMPS_BROKEN, T::STEADY},
    {MATCH_EVENT::GATHERED, T::STEADY},
    {MATCH_EVENT::KEEPER_AT_STUMPS, T::WK_STUMPING_CAMERA},
    {MATCH_EVENT::THROWN, T::SMOOTH_FOLLOW_BALL},  // a long throw: SMOOTH_LOOK_AT_BALL
    {MATCH_EVENT::UMPIRE_STEPS_IN, T::SHOW_UMPIRE_DECISION},
    {MATCH_EVENT::DECISION_SIGNALLED, T::SHOW_UMPIRE_DECISION},  // for out, no-ball and not out
    {MATCH_EVENT::BATSMAN_WALKS_OFF, T::EXIT_GROUND_CAMERA},
    {MATCH_EVENT::NEXT_BATSMAN_ENTERS, T::BATSMAN_ENTRING_GROUND_CAMERA},
};

// A move longer than this between two steps is a jump: it is drawn where it landed.
constexpr float kJump = 25.0f;

Camera* cam(const Ref<Camera>& c) { return c.get(); }

quat lookAt(vec3 from, vec3 to) {
  const vec3 d = to - from;
  return glm::length(d) > 1e-6f ? lookRotation(d) : quat(1, 0, 0, 0);
}

}  // namespace

CameraManager::CameraManager() : machine(*this, "camera", kRows, kCameraTypeNames) {}

void CameraManager::Awake() {
  MatchEvents::listen(MATCH_LISTENER::CAMERA, ownerId(), [this](const MatchEvent& e) { hear(e); });
  MatchEvents::cameraAnimating.set(ownerId(), [this] { return isAnimating(); });
}

void CameraManager::OnDestroy() { MatchEvents::forget(ownerId()); }

void CameraManager::hear(const MatchEvent& e) {
  if (e.kind == MATCH_EVENT::DECISION_SIGNALLED && e.decision != UMPIRE_DECISION::OUT &&
      e.decision != UMPIRE_DECISION::NO_BALL && e.decision != UMPIRE_DECISION::NODDING)
    return;
  if (e.kind == MATCH_EVENT::THROWN && e.longThrow) return setCurrentCameraTypeTo(T::SMOOTH_LOOK_AT_BALL);
  for (const EventView& v : kEventViews)
    if (v.event == e.kind) return setCurrentCameraTypeTo(v.view);
}

void CameraManager::Start() {
  static constexpr std::string_view kSignals[] = {"setCurrentCameraTypeAfter"};
  machine.declareSignals(kSignals);
  if (!found_) findCameras();
  installDump();
}

void CameraManager::findCameras() {
  found_ = true;
  Cameras.clear();
  SideCameras.clear();
  for (GameObject* o : world().findAllWithTag("StadiumCamera", true)) Cameras.emplace_back(o);
  for (GameObject* o : world().findAllWithTag("sideCamera", true)) SideCameras.emplace_back(o);
  if (Cameras.empty()) log::warn("camera director: no StadiumCamera markers");
  if (SideCameras.empty()) log::warn("camera director: no sideCamera markers");
  auto named = [this](std::string_view name) -> Ref<Camera> {
    GameObject* o = world().find(name, true);
    Camera* c = o ? o->getComponent<Camera>() : nullptr;
    if (!c) log::warn("camera director: no camera %.*s", int(name.size()), name.data());
    return Ref<Camera>(c);
  };
  MainCamera = gameObject().getComponent<Camera>();
  if (!MainCamera) MainCamera = named("Main Camera");
  EntireGroundViewCamera = named("EntireGroundViewCamera");
  UmpireDecisionCamera = named("UmpireDecisionCamera");
  WK_RH_StumpingCamera = named("WK_RH_StumpingCamera");
  WK_LH_StumpingCamera = named("WK_LH_StumpingCamera");
  DissapointCamera = named("DissapointCamera");
  ExitCamera = named("ExitCamera");
  TossCamera = named("TossCamera");
  ShotAccuracyCamera = named("ShotAccuracyCamera");
  BatsmanEnteringCamera = named("BatsmanEnteringCamera");
  BowlerReturnBackCamera = named("BowlerReturnBackCamera");
  CheerGirlsCamera = named("CheerGirlsCamera");
  FieldViewCamera = named("FieldViewCamera");
  // From 420 m up, in a corner, the crowd's figures are specks in the stands' colour: the
  // inset draws the stands without them.
  if (Camera* f = cam(FieldViewCamera)) f->cullingMask &= ~(1u << Camera::kDetailLayer);
  BatsManRunningCamera = named("BatsManRunningCamera");
  if (Camera* e = cam(ExitCamera)) {
    ExitCameraPosition = e->transform().position();
    ExitCameraAngles = e->transform().eulerAngles();
  }
}

void CameraManager::setOn(const Ref<Camera>& c, bool on) {
  if (Camera* k = c.get()) {
    k->setEnabled(on);
    if (on && !k->gameObject().activeSelf()) k->gameObject().setActive(true);
  }
}

void CameraManager::playClip(const Ref<Camera>& c, std::string_view clip) {
  Camera* k = c.get();
  Animation* a = k ? k->gameObject().getComponent<Animation>() : nullptr;
  if (!a || !a->hasClip(clip)) {
    if (log::firstTime("camera-clip")) log::warn("camera director: no clip %.*s", int(clip.size()), clip.data());
    return;
  }
  (*a)[clip].setTime(0);
  a->Play(clip);
  a->Sample();
  animated_ = c;
  animatedClip_ = clip;
}

void CameraManager::stopClip(const Ref<Camera>& c) {
  if (Camera* k = c.get())
    if (Animation* a = k->gameObject().getComponent<Animation>()) a->Stop();
}

void CameraManager::DisabledAllCameras() {
  setOn(MainCamera, true);
  for (const Ref<Camera>* c : {&EntireGroundViewCamera, &UmpireDecisionCamera, &WK_RH_StumpingCamera,
                               &WK_LH_StumpingCamera, &DissapointCamera, &ExitCamera, &BatsmanEnteringCamera,
                               &TossCamera, &BowlerReturnBackCamera, &CheerGirlsCamera, &ShotAccuracyCamera})
    setOn(*c, false);
  stopClip(EntireGroundViewCamera);
  stopClip(BowlerReturnBackCamera);
  stopClip(CheerGirlsCamera);
}

GameObject* CameraManager::getBallTransform() {
  if (!Ball) Ball = world().findWithTag("Ball", true);
  return Ball.get();
}

GameObject* CameraManager::nearest(const std::vector<Ref<GameObject>>& list) {
  GameObject* ball = getBallTransform();
  if (!ball) return nullptr;
  const vec3 from = ball->transform().position();
  GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& r : list) {
    GameObject* o = r.get();
    if (!o) continue;
    const float d = glm::distance(o->transform().position(), from);
    if (d < bestD) {  // strictly nearer: the first in list order keeps a tie
      bestD = d;
      best = o;
    }
  }
  return best;
}

GameObject* CameraManager::GetNearestStadiumCamera() { return nearest(Cameras); }
GameObject* CameraManager::GetSideStadiumCamera() { return nearest(SideCameras); }

bool CameraManager::isAnimating() const {
  Camera* k = animated_.get();
  Animation* a = k ? k->gameObject().getComponent<Animation>() : nullptr;
  return a && a->IsPlaying(animatedClip_);
}

Camera* CameraManager::activeCamera() const {
  Camera* best = nullptr;
  for (const Ref<Camera>* r : {&MainCamera, &EntireGroundViewCamera, &UmpireDecisionCamera, &WK_RH_StumpingCamera,
                               &WK_LH_StumpingCamera, &DissapointCamera, &ExitCamera, &TossCamera,
                               &ShotAccuracyCamera, &BatsmanEnteringCamera, &BowlerReturnBackCamera,
                               &CheerGirlsCamera, &BatsManRunningCamera}) {
    Camera* c = r->get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const vec4 rect = c->rect();
    if (rect.x > 0.01f || rect.y > 0.01f || rect.x + rect.z < 0.99f || rect.y + rect.w < 0.99f) continue;
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

void CameraManager::setCurrentCameraTypeTo(CAMERA_TYPES type) {
  if (size_t(type) >= enumCount<CAMERA_TYPES>) return;
  if (!found_) findCameras();
  // The ball gathered: the picture stays where it is, however far the ball was.
  if (type == T::SWITCH_TO_NEAREST_STADIUM_CAMERA && machine.is(T::STEADY)) return;
  cameraType = type;
  handlerDone_ = false;
  animated_ = Ref<Camera>();
  animatedClip_ = {};
  (this->*kModes[size_t(type)].enter)();
  // The followed object's stepped place starts afresh.
  GameObject* t = target.get();
  stepFromId_ = t ? t->id() : 0;
  if (t) stepFrom_ = t->transform().position();
  machine.setCurrentStateTo(type);
}

// ---- Mode entries: what each mode turns on when it is chosen.

void CameraManager::enterGroundView() {
  DisabledAllCameras();
  setOn(EntireGroundViewCamera, true);
  setOn(BatsManRunningCamera, false);
  InGamecontroller* match = InGamecontroller::SharedInstance();
  const std::string ground = match ? match->groundName() : std::string();
  if (!ground.empty()) {
    flyOverClip_ = ground + "_GroundView";
    playClip(EntireGroundViewCamera, flyOverClip_);
  }
}

void CameraManager::enterPitchView() {
  Camera* main = cam(MainCamera);
  setOn(MainCamera, true);
  if (main) {
    if (Animation* a = main->gameObject().getComponent<Animation>()) a->Stop();
    main->transform().setPosition(kPitchViewPosition);
    main->transform().setEulerAngles(kPitchViewAngles);
  }
  for (const Ref<Camera>* r : {&BatsManRunningCamera, &FieldViewCamera})
    if (Camera* c = r->get()) c->transform().setEulerAngles({90, 0, 0});
  if (Camera* f = cam(FieldViewCamera)) {
    const vec3 p = f->transform().localPosition();
    f->transform().setLocalPosition({kFieldViewLocalXZ.x, p.y, kFieldViewLocalXZ.y});
  }
  DisabledAllCameras();
  if (main) main->fieldOfView = 18;
  setOn(FieldViewCamera, true);
  setOn(BatsManRunningCamera, false);
  if (Camera* f = cam(FieldViewCamera)) f->setRect(kFieldViewRect);
}

void CameraManager::enterLookAtBall() {
  Camera* main = cam(MainCamera);
  setOn(MainCamera, true);
  if (main) main->fieldOfView = 40;
  target = getBallTransform();
}

void CameraManager::enterFollowBowler() {
  const BowlerScript* b = BowlerScript::SharedInstance();
  const bool spinner = b && b->bowlerType == BOWLER_TYPE::SPIN_BOWLER;
  playClip(MainCamera, spinner ? spinnerClip : fasterClip);
}

void CameraManager::enterFollowBall() {
  Camera* main = cam(MainCamera);
  target = getBallTransform();
  currentDistance = oldDistance = distance;
  setOn(MainCamera, true);
  if (main) main->fieldOfView = 40;
}

void CameraManager::enterSideLookAtBall() {
  Camera* main = cam(MainCamera);
  target = getBallTransform();
  setOn(MainCamera, true);
  if (main)
    if (GameObject* side = GetSideStadiumCamera()) main->transform().setPosition(side->transform().position());
}

void CameraManager::enterNearestStadiumCamera() {
  Camera* main = cam(MainCamera);
  target = getBallTransform();
  DisabledAllCameras();
  if (main) main->fieldOfView = 60;
  if (GameObject* s = GetNearestStadiumCamera()) nearestTargetPos = s->transform().position();
}

void CameraManager::enterUmpireDecision() {
  // The fixed cameras off first: a stumping view left on would hide the umpire.
  DisabledAllCameras();
  setOn(UmpireDecisionCamera, true);
  setOn(FieldViewCamera, false);
  setOn(BatsManRunningCamera, false);
}

void CameraManager::enterSteady() { setOn(MainCamera, true); }

void CameraManager::enterStumping() {
  DisabledAllCameras();
  const WicketKeeper* k = WicketKeeper::SharedInstance();
  setOn(k && k->stumpRightSide ? WK_RH_StumpingCamera : WK_LH_StumpingCamera, true);
}

void CameraManager::enterDisappointment() {
  setOn(MainCamera, false);
  setOn(DissapointCamera, true);
  setOn(FieldViewCamera, false);
  setOn(BatsManRunningCamera, false);
}

void CameraManager::enterExitGround() {
  DisabledAllCameras();
  setOn(MainCamera, false);
  if (Camera* e = cam(ExitCamera)) {
    // From where the scene put it, it walks off with the batsman.
    Transform& t = e->transform();
    t.setParent(nullptr);
    t.setPosition(ExitCameraPosition);
    t.setEulerAngles(ExitCameraAngles);
    if (BatsmanScript* s = BatsmanScript::SharedInstance()) t.setParent(&s->transform(), true);
  }
  setOn(ExitCamera, true);
  setOn(FieldViewCamera, false);
  setOn(BatsManRunningCamera, false);
}

void CameraManager::enterBatsmanEntering() {
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) target = &s->gameObject();
  DisabledAllCameras();
  setOn(BatsmanEnteringCamera, true);
  playClip(BatsmanEnteringCamera, enteringClip);
}

void CameraManager::enterToss() {
  DisabledAllCameras();
  setOn(MainCamera, false);
  setOn(TossCamera, true);
}

void CameraManager::enterBowlerReturn() {
  DisabledAllCameras();
  setOn(BowlerReturnBackCamera, true);
  playClip(BowlerReturnBackCamera, returnClip);
}

void CameraManager::enterCheers() {
  DisabledAllCameras();
  setOn(CheerGirlsCamera, true);
  playClip(CheerGirlsCamera, cheersClip);
}

void CameraManager::setCurrentCameraTypeAfter(float sec, CAMERA_TYPES type) {
  machine.signalAfter("setCurrentCameraTypeAfter", sec, [this, type] { setCurrentCameraTypeTo(type); });
}

void CameraManager::FixedUpdate() {
  // The place before this step: the physics draws a body between it and the next.
  if (GameObject* t = target.get()) {
    stepFrom_ = t->transform().position();
    stepFromId_ = t->id();
  }
}

vec3 CameraManager::targetDrawnAt() const {
  GameObject* t = target.get();
  if (!t) return vec3(0);
  const vec3 now = t->transform().position();
  const Rigidbody* body = t->getComponent<Rigidbody>();
  if (!body || stepFromId_ != t->id() || glm::distance(stepFrom_, now) > kJump) return now;
  const float a = std::clamp(engine().time.stepFraction(), 0.0f, 1.0f);
  return glm::mix(stepFrom_, now, a);
}

void CameraManager::LateUpdate() {
  if (!handlerDone_) machine.run();
}

bool CameraManager::ballHeld() const {
  const BallScript* b = BallScript::SharedInstance();
  return b && b->isBallInFielderHand;
}

// ---- Mode handlers.

void CameraManager::groundView() {
  if (isAnimating()) return;
  stopClip(EntireGroundViewCamera);
  handlerDone_ = true;
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (!c) return;
  // Both sides bat: on to the toss. A one-innings match goes to its target screen.
  const INGAME_STATES next =
      c->record().isBattingBowling ? INGAME_STATES::TOSS_SCREEN : INGAME_STATES::TARGET_SCREEN;
  if (c->currentState != next) c->setCurrentInGameStateTo(next);
}

void CameraManager::pitchView() {
  setOn(MainCamera, true);
  if (Camera* f = cam(FieldViewCamera)) f->setRect(kFieldViewRect);
}

void CameraManager::mainCameraOn() { setOn(MainCamera, true); }

void CameraManager::smoothLookAtBall() {
  Camera* main = cam(MainCamera);
  if (!main || !target) return;
  Transform& t = main->transform();
  const float dt = float(engine().time.deltaTime());
  t.setRotation(glm::slerp(t.rotation(), lookAt(t.position(), targetDrawnAt()), std::clamp(4 * dt, 0.0f, 1.0f)));
}

void CameraManager::smoothFollowBall() {
  Camera* main = cam(MainCamera);
  if (!main || !target) return;
  setOn(MainCamera, true);
  const float dt = float(engine().time.deltaTime());
  distance = glm::mix(oldDistance, currentDistance, distanceDamping * dt);
  main->fieldOfView = glm::mix(main->fieldOfView, 55.0f, 0.5f * dt);
  Transform& t = main->transform();
  // Behind the ball along the camera's own heading, high over it, looking down at it.
  const float heading = t.eulerAngles().y;
  const vec3 forward = fromEuler({0, heading, 0}) * vec3(0, 0, 1);
  const vec3 at = targetDrawnAt();
  vec3 p = at - forward * distance;
  p.y = height;
  t.setPosition(p);
  t.setRotation(lookAt(p, at));
}

void CameraManager::justLookAtBall() {
  Camera* main = cam(MainCamera);
  if (!main || !target || ballHeld()) return;
  Transform& t = main->transform();
  t.setRotation(lookAt(t.position(), targetDrawnAt()));
  const float dt = float(engine().time.deltaTime());
  main->fieldOfView = glm::mix(main->fieldOfView, 60.0f, 0.2f * dt);
}

void CameraManager::nearestStadiumCamera() {
  setOn(MainCamera, true);
  Camera* main = cam(MainCamera);
  const BallScript* b = BallScript::SharedInstance();
  if (!main || !target || ballHeld() || (b && b->isHitToBoundaryLine)) return;
  Transform& t = main->transform();
  const vec3 p{nearestTargetPos.x, height, nearestTargetPos.z};
  t.setPosition(p);
  const float dt = float(engine().time.deltaTime());
  main->fieldOfView = glm::mix(main->fieldOfView, 30.0f, 0.5f * dt);
  t.setRotation(lookAt(p, targetDrawnAt()));
}

// ---- The dump.

const char* CameraManager::subject(vec3& at) const {
  auto body = [&at](const Component* c, const char* who) -> const char* {
    if (!c) return nullptr;
    at = c->transform().renderPosition() + vec3(0, 1.0f, 0);  // a figure's middle, not its feet
    return who;
  };
  switch (cameraType) {
    case T::FOLLOW_BOWLER: return body(BowlerScript::SharedInstance(), "bowler");
    case T::SHOW_UMPIRE_DECISION: return body(Umpire::SharedInstance(), "umpire");
    case T::SHOW_PITCH:
    case T::EXIT_GROUND_CAMERA:
    case T::BATSMAN_ENTRING_GROUND_CAMERA:
    case T::DISSAPOINTMENT_Camera:
    case T::WK_STUMPING_CAMERA: return body(BatsmanScript::SharedInstance(), "batsman");
    case T::SMOOTH_LOOK_AT_BALL:
    case T::SMOOTH_FOLLOW_BALL:
    case T::JUST_LOOK_AT_BALL:
    case T::SWITCH_TO_NEAREST_STADIUM_CAMERA:
    case T::STEADY:
      if (Ball.get()) {
        at = Ball.get()->transform().renderPosition();
        return "ball";
      }
      return nullptr;
    default: return nullptr;
  }
}

void CameraManager::installDump() {
  dump_.set(ownerId(), "ingame.camera", [this](nlohmann::json& root) {
    nlohmann::json& c = root["ingame"]["camera"];
    c["mode"] = machine.started() ? std::string(enumName(cameraType)) : std::string("NONE");
    Camera* a = activeCamera();
    c["active"] = a ? nlohmann::json(a->gameObject().name()) : nlohmann::json(nullptr);
    nlohmann::json on = nlohmann::json::array();
    for (const Ref<Camera>* r : {&MainCamera, &EntireGroundViewCamera, &UmpireDecisionCamera, &WK_RH_StumpingCamera,
                                 &WK_LH_StumpingCamera, &DissapointCamera, &ExitCamera, &TossCamera,
                                 &ShotAccuracyCamera, &BatsmanEnteringCamera, &BowlerReturnBackCamera,
                                 &CheerGirlsCamera, &FieldViewCamera, &BatsManRunningCamera})
      if (Camera* k = r->get(); k && k->isActiveAndEnabled()) on.push_back(k->gameObject().name());
    c["on"] = std::move(on);
    c["animating"] = isAnimating();
    if (Camera* m = cam(MainCamera)) c["fov"] = m->fieldOfView;
    GameObject* t = target.get();
    c["target"] = t ? nlohmann::json(t->name()) : nlohmann::json(nullptr);
    // What the moment is about, where the camera draws it (pixels, origin top left).
    vec3 at{0};
    if (const char* who = subject(at); who && a) {
      const vec3 sp = a->worldToScreenPoint(at);
      const float w = float(engine().screenWidth()), h = float(engine().screenHeight());
      const vec2 px{sp.x, h - sp.y};
      c["subject"] = who;
      c["subject_px"] = {px.x, px.y};
      c["subject_in_frame"] = sp.z > 0 && px.x >= 0 && px.x < w && px.y >= 0 && px.y < h;
    }
  });
}
