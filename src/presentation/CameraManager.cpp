#include "presentation/CameraManager.h"

#include "presentation/Framing.h"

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
#include "platform/render/MeshRenderer.h"
#include "rules/FieldGeometry.h"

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

quat lookAt(vec3 from, vec3 to) { return framing::lookFrom(from, to); }

using framing::ease;
using framing::fovToHold;

// How far beyond a subject's edge the picture reaches: it is held, not clipped at the frame.
constexpr float kFrameMargin = 1.25f;
// The ball's line turns towards where it runs at this rate: a throw back turns the chase
// round in about a second, a bounce does not swing it.
constexpr float kChaseTurn = 2.5f;
// A critically damped spring: x follows its goal with no overshoot, its speed never jumping.
void spring(vec3& x, vec3& v, vec3 goal, float k, float dt) {
  dt = std::clamp(dt, 0.0f, 0.05f);
  v += (k * k * (goal - x) - 2 * k * v) * dt;
  x += v * dt;
}

// A fielder this near the ball (units) is in the chase's picture wherever he stands.
constexpr float kChaseCompany = 70;
constexpr float kChaseEyeRate = 3.0f, kChaseLookRate = 6.0f, kChaseZoomIn = 1.2f, kChaseZoomOut = 10.0f;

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
  markField();
  installDump();
}

void CameraManager::markField() {
  if (!fielderMarks_.empty() || !FieldViewCamera) return;
  // Flat round marks above the figures: from 420 up a fielder is a speck of his kit's colour.
  auto mark = [this](const char* name, float radius, vec4 colour) {
    GameObject& o = world().create(name);
    o.setLayer(kFieldMarkLayer);
    o.transform().setLocalScale({1, 0.15f, 1});
    Material m;
    m.name = "FieldMark";
    m.color = colour;
    m.lit = false;
    o.addComponent<MeshRenderer>(Mesh::sphere(radius, 6, 12), m);
    return Ref<GameObject>(&o);
  };
  for (size_t i = 0; i < fielders_.size(); ++i) fielderMarks_.push_back(mark("FieldMark Fielder", 7, {1, 0.86f, 0.12f, 1}));
  ballMark_ = mark("FieldMark Ball", 8, {0.95f, 0.08f, 0.06f, 1});
}

void CameraManager::placeFieldMarks() {
  Camera* f = cam(FieldViewCamera);
  const bool shown = f && f->isActiveAndEnabled();
  for (size_t i = 0; i < fielderMarks_.size(); ++i) {
    GameObject* m = fielderMarks_[i].get();
    GameObject* who = i < fielders_.size() ? fielders_[i].get() : nullptr;
    if (!m) continue;
    const bool on = shown && who && who->activeInHierarchy();
    if (m->activeSelf() != on) m->setActive(on);
    if (on) m->transform().setPosition(who->transform().renderPosition() + vec3(0, 30, 0));
  }
  if (GameObject* m = ballMark_.get()) {
    GameObject* ball = getBallTransform();
    const bool on = shown && ball && ball->activeInHierarchy();
    if (m->activeSelf() != on) m->setActive(on);
    // Above the fielders' marks: the ball in a fielder's hand still shows.
    if (on) m->transform().setPosition(ball->transform().renderPosition() * vec3(1, 0, 1) + vec3(0, 36, 0));
  }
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
  // The field's marks are for the field view alone.
  for (const Ref<Camera>* r : {&MainCamera, &EntireGroundViewCamera, &UmpireDecisionCamera, &WK_RH_StumpingCamera,
                               &WK_LH_StumpingCamera, &DissapointCamera, &ExitCamera, &TossCamera,
                               &ShotAccuracyCamera, &BatsmanEnteringCamera, &BowlerReturnBackCamera,
                               &CheerGirlsCamera, &BatsManRunningCamera})
    if (Camera* c = r->get()) c->cullingMask &= ~(1u << kFieldMarkLayer);
  if (Camera* f = cam(FieldViewCamera)) f->cullingMask |= 1u << kFieldMarkLayer;
  fielders_.clear();
  for (GameObject* o : world().findAllWithTag("Fielder_Body", true)) fielders_.emplace_back(o);
  // The rope: the boundary's volumes stand just beyond it, round the middle.
  float sum = 0;
  int n = 0;
  for (GameObject* o : world().findAllWithTag("StadiumBoundary", true)) {
    const vec3 p = o->transform().position();
    const float r = glm::length(vec2(p.x, p.z));
    if (r > 50) sum += r, ++n;
  }
  if (n > 0) ropeRadius_ = sum / float(n) - 1.5f;
  if (Camera* e = cam(ExitCamera)) {
    ExitCameraPosition = e->transform().position();
    ExitCameraAngles = e->transform().eulerAngles();
  }
}

// Switching on also wakes the camera's object, since an enabled component on an inactive object
// draws nothing. Just the object's own flag is raised, so an inactive parent still hides it.
// Switching off leaves the object active. An empty Ref is ignored.
void CameraManager::setOn(const Ref<Camera>& c, bool on) {
  if (Camera* k = c.get()) {
    k->setEnabled(on);
    if (on && !k->gameObject().activeSelf()) k->gameObject().setActive(true);
  }
}

// Starts a clip from its beginning and makes it the one isAnimating watches. If the camera, its
// Animation or the clip is missing, nothing is watched after a mode entry, so isAnimating is false
// and the fly-over's handler moves straight on instead of waiting for good.
void CameraManager::playClip(const Ref<Camera>& c, std::string_view clip) {
  Camera* k = c.get();
  Animation* a = k ? k->gameObject().getComponent<Animation>() : nullptr;
  if (!a || !a->hasClip(clip)) {
    if (log::firstTime("camera-clip")) log::warn("camera director: no clip %.*s", int(clip.size()), clip.data());
    return;
  }
  (*a)[clip].setTime(0);
  a->Play(clip);
  // Applies the clip's first pose at once, so the camera is not drawn at its old place before the
  // animation next updates.
  a->Sample();
  animated_ = c;
  // This is a view, not a copy, so the text must outlive the playing. The fly-over's name is built
  // at run time and is kept in flyOverClip_ for that reason.
  animatedClip_ = clip;
}

void CameraManager::stopClip(const Ref<Camera>& c) {
  if (Camera* k = c.get())
    if (Animation* a = k->gameObject().getComponent<Animation>()) a->Stop();
}

// Call this before switching on the camera a mode wants, or that camera goes off again. It leaves
// the main camera on, so a mode that wants it dark must turn it off afterwards.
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

// Null when there is no ball or no marker is left; markers that have gone are skipped. With
// markers 30, 20 and 20 units away, the second wins: 20 beats 30, and the third is not strictly
// nearer.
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

// Of the enabled cameras that cover the screen, the greatest depth wins, and on equal depth the
// later one in this list. The order of the list therefore matters.
Camera* CameraManager::activeCamera() const {
  Camera* best = nullptr;
  for (const Ref<Camera>* r : {&MainCamera, &EntireGroundViewCamera, &UmpireDecisionCamera, &WK_RH_StumpingCamera,
                               &WK_LH_StumpingCamera, &DissapointCamera, &ExitCamera, &TossCamera,
                               &ShotAccuracyCamera, &BatsmanEnteringCamera, &BowlerReturnBackCamera,
                               &CheerGirlsCamera, &BatsManRunningCamera}) {
    Camera* c = r->get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const vec4 rect = c->rect();
    // The rectangle is x, y, width, height in fractions of the screen, with a hundredth of slack.
    // (0, 0, 1, 1) passes; a width of 0.5 fails because 0 + 0.5 is below 0.99.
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
  if (Camera* f = cam(FieldViewCamera)) f->transform().setEulerAngles({90, 0, 0});
  // The run is seen from square of the pitch, both creases in the picture: from overhead the
  // batsmen are their caps.
  if (Camera* r = cam(BatsManRunningCamera)) {
    r->transform().setPosition(kRunningViewPosition);
    r->transform().setRotation(lookAt(kRunningViewPosition, kRunningViewLooksAt));
    r->fieldOfView = kRunningViewFov;
    r->setRect(kRunningViewRect);
  }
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
  target = getBallTransform();
  currentDistance = oldDistance = distance;
  setOn(MainCamera, true);
  // The chase eases on from where the picture is: the first frame after the hit is no cut.
  chaseFresh_ = true;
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
  // The full entry runs when the time is up, so the STEADY check looks at the mode of that moment,
  // not at the one in force when this was called.
  machine.signalAfter("setCurrentCameraTypeAfter", sec, [this, type] { setCurrentCameraTypeTo(type); });
}

void CameraManager::FixedUpdate() {
  // The place before this step: the physics draws a body between it and the next.
  if (GameObject* t = target.get()) {
    stepFrom_ = t->transform().position();
    // The id tells targetDrawnAt whose place this is, in case the target is replaced before the
    // next step.
    stepFromId_ = t->id();
  }
}

// If the last step took a body from x = 10 to x = 12 and the frame falls a quarter of the way to
// the next step, the result is 10.5. The present place is returned unblended for an object without
// a Rigidbody, for a target not yet noted, and for a jump, which would otherwise be drawn as a
// sweep across the ground. Without a target the result is the origin, so the handlers check the
// target first.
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
  placeFieldMarks();
}

GameObject* CameraManager::nearestFielder() const {
  GameObject* ball = Ball.get();
  if (!ball) return nullptr;
  const vec3 at = ball->transform().renderPosition();
  GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& r : fielders_) {
    GameObject* o = r.get();
    if (!o || !o->activeInHierarchy()) continue;
    const vec3 p = o->transform().renderPosition();
    const float d = glm::length(vec2(p.x - at.x, p.z - at.z));
    if (d < bestD) bestD = d, best = o;
  }
  return best;
}

vec3 CameraManager::ropeAhead(vec3 from, vec3 direction) const {
  // |from + t d| = rope, along the ground, t >= 0.
  const vec2 p{from.x, from.z};
  vec2 d{direction.x, direction.z};
  if (glm::length(d) < 1e-4f) d = {0, 1};
  d = glm::normalize(d);
  const float b = glm::dot(p, d), c = glm::dot(p, p) - ropeRadius_ * ropeRadius_;
  const float t = -b + std::sqrt(std::max(b * b - c, 0.0f));
  const vec2 at = p + d * std::max(t, 0.0f);
  return {at.x, 0, at.y};
}

// False when there is no ball script, so the handlers keep following.
bool CameraManager::ballHeld() const {
  const BallScript* b = BallScript::SharedInstance();
  return b && b->isBallInFielderHand;
}

// ---- Mode handlers.

void CameraManager::groundView() {
  if (isAnimating()) return;
  stopClip(EntireGroundViewCamera);
  // Set before the match changes state: that change may ask for another camera mode, whose entry
  // clears this flag. Set afterwards, it would silence the new mode's handler.
  handlerDone_ = true;
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (!c) return;
  // Both sides bat: on to the toss. A one-innings match goes to its target screen.
  const INGAME_STATES next =
      c->record().isBattingBowling ? INGAME_STATES::TOSS_SCREEN : INGAME_STATES::TARGET_SCREEN;
  if (c->currentState != next) c->setCurrentInGameStateTo(next);
}

// Repeated each frame, so the main camera and the corner view hold even if something else alters
// them during the mode.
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
  // Turns a share of the remaining angle, so the motion eases out as it nears the ball. At 60
  // frames a second the share is 4/60, about 0.067. The clamp keeps a frame longer than a quarter
  // of a second from turning past the ball.
  t.setRotation(glm::slerp(t.rotation(), lookAt(t.position(), targetDrawnAt()), std::clamp(4 * dt, 0.0f, 1.0f)));
}

void CameraManager::smoothFollowBall() {
  Camera* main = cam(MainCamera);
  if (!main || !target) return;
  setOn(MainCamera, true);
  const float dt = float(engine().time.deltaTime());
  distance = glm::mix(oldDistance, currentDistance, distanceDamping * dt);
  Transform& t = main->transform();
  const vec3 at = targetDrawnAt();
  if (chaseFresh_) {
    chaseFresh_ = false;
    chaseEye_ = t.position();
    chaseLook_ = chasePrev_ = at;
    chaseEyeVel_ = chaseLookVel_ = vec3(0);
    // Out of the middle along the ball's line; a ball still at the crease: down the pitch.
    const vec2 out{at.x, at.z - field::kStumpsZ * 0.5f};
    chaseDir_ = glm::length(out) > 4 ? glm::normalize(out) : vec2(0, 1);
  }
  // The ball's line: where it is drawn going (a throw, carried by the fielder's hand and not
  // its body, turns the chase round too), eased.
  const vec3 v = dt > 0 ? (at - chasePrev_) / dt : vec3(0);
  chasePrev_ = at;
  if (glm::length(vec2(v.x, v.z)) > 6 && glm::length(vec2(v.x, v.z)) < 400) {
    const vec2 goal = glm::normalize(vec2(v.x, v.z));
    const vec2 turned = glm::mix(chaseDir_, goal, ease(kChaseTurn, dt));
    if (glm::length(turned) > 1e-3f) chaseDir_ = glm::normalize(turned);
  }
  const vec3 d{chaseDir_.x, 0, chaseDir_.y};
  const GameObject* f = nearestFielder();
  const vec3 fielder = f ? f->transform().renderPosition() + vec3(0, 3, 0) : at;
  const vec3 rope = ropeAhead(at, d);
  // Behind the ball, above it, looking past it at the fielder and the rope beyond; a fielder
  // near it but behind it on its line (chasing it, or where it was thrown from) draws the eye
  // back behind him too.
  vec3 base{at.x, 0, at.z};
  if (f && glm::distance(vec2(fielder.x, fielder.z), vec2(at.x, at.z)) < kChaseCompany) {
    const float back = glm::dot(vec3(fielder.x, 0, fielder.z) - base, d);
    if (back < 0) base += d * back;
  }
  const vec3 eyeGoal = base - d * kChaseBack + vec3(0, kChaseHeight + 0.3f * std::max(at.y, 0.0f), 0);
  const vec3 lookGoal = at * 0.55f + fielder * 0.3f + rope * 0.15f;
  // Springs, not plain easing: a goal that turns (a new nearest fielder) bends the path
  // without a kink.
  spring(chaseEye_, chaseEyeVel_, eyeGoal, kChaseEyeRate, dt);
  spring(chaseLook_, chaseLookVel_, lookGoal, kChaseLookRate, dt);
  if (chaseEye_.y < 4) chaseEye_.y = 4;
  t.setPosition(chaseEye_);
  const float aspect = float(engine().screenWidth()) / float(std::max(engine().screenHeight(), 1));
  // A ball that would slip out of the widest picture (a throw past the eye) pulls the look
  // round to itself, as far as it takes.
  auto need = [&](vec3 look, vec3 p) { return fovToHold(chaseEye_, lookAt(chaseEye_, look), p, aspect) * kFrameMargin; };
  for (int i = 0; i < 8 && need(chaseLook_, at) > kChaseFovMax; ++i) chaseLook_ = glm::mix(chaseLook_, at, 0.5f);
  const quat rot = lookAt(chaseEye_, chaseLook_);
  t.setRotation(rot);
  // Wide enough for the ball and the fielder, and the rope while that stays within reach;
  // out fast, in slowly, and never so tight that the ball leaves the picture.
  const float ballFov = fovToHold(chaseEye_, rot, at, aspect) * kFrameMargin;
  const float fielderFov = fovToHold(chaseEye_, rot, fielder, aspect) * kFrameMargin;
  float goal = std::max(ballFov, fielderFov);
  const float withRope = std::max(goal, fovToHold(chaseEye_, rot, rope, aspect) * kFrameMargin);
  if (withRope <= kChaseFovMax) goal = withRope;
  goal = std::clamp(goal, kChaseFovMin, kChaseFovMax);
  float fov = main->fieldOfView;
  fov = glm::mix(fov, goal, ease(goal > fov ? kChaseZoomOut : kChaseZoomIn, dt));
  // The ball is held at once, however fast it goes; the fielder by the easing (the nearest
  // one changes, and a jump of the zoom would jar).
  main->fieldOfView = std::clamp(std::max(fov, std::min(ballFov, kChaseFovMax)), 1.0f, 179.0f);
}

void CameraManager::justLookAtBall() {
  Camera* main = cam(MainCamera);
  // Once a fielder has the ball, both the aim and the zoom freeze.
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
  // When the ball is held or has reached the boundary, the camera's place, aim and zoom stay as
  // they were in the last frame.
  if (!main || !target || ballHeld() || (b && b->isHitToBoundaryLine)) return;
  Transform& t = main->transform();
  // Takes the marker's ground position but the shared height in place of the marker's own.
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
  // The place is written only when a name is returned, so the caller must test the name first.
  // Being const, this reads the stored ball and does not search for it: before any mode has looked
  // the ball up, the result is null.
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
      // The chase's company: the fielder nearest the ball, in the same picture.
      if (std::string_view(who) == "ball")
        if (const GameObject* f = nearestFielder()) {
          const vec3 fp = a->worldToScreenPoint(f->transform().renderPosition() + vec3(0, 3, 0));
          const vec2 fpx{fp.x, h - fp.y};
          c["fielder"] = f->name();
          c["fielder_px"] = {fpx.x, fpx.y};
          c["fielder_in_frame"] = fp.z > 0 && fpx.x >= 0 && fpx.x < w && fpx.y >= 0 && fpx.y < h;
        }
    }
  });
}
