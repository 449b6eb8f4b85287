#include "presentation/CameraManager.h"

#include <array>

#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"

using namespace crease;

namespace {

// The fixed cameras of the scene, switched off together.
constexpr std::array<std::string_view, 13> kFixed = {
    "EntireGroundViewCamera", "UmpireDecisionCamera", "WK_RH_StumpingCamera", "WK_LH_StumpingCamera",
    "DissapointCamera",       "ExitCamera",           "TossCamera",           "ShotAccuracyCamera",
    "BatsmanEnteringCamera",  "BowlerReturnBackCamera", "CheerGirlsCamera",   "FieldViewCamera",
    "BatsManRunningCamera",
};

constexpr CameraManager::Machine::Table kRows = [] {
  CameraManager::Machine::Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = {CAMERA_TYPES(i), nullptr, ClipStart::None, 1.0f, 0.2f};
  t[size_t(CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW)].handler = &CameraManager::groundView;
  t[size_t(CAMERA_TYPES::SMOOTH_FOLLOW_BALL)].handler = &CameraManager::followBall;
  return t;
}();
static_assert(tableInValueOrder(kRows));

const vec3 kPitchViewPosition{-0.0000235776f, 42.53251f, -126.2274f};
const vec3 kPitchViewAngles{18.09499f, 0, 0};

}  // namespace

CameraManager::CameraManager() : machine(*this, "camera", kRows, kCameraTypeNames) {}

void CameraManager::Awake() {}

Camera* CameraManager::cameraNamed(std::string_view name) {
  GameObject* o = world().find(name, true);
  Camera* c = o ? o->getComponent<Camera>() : nullptr;
  if (!c && log::firstTime("camera-missing")) log::warn("camera director: no camera %.*s", int(name.size()), name.data());
  return c;
}

void CameraManager::findCameras() { found_ = true; }

void CameraManager::DisabledAllCameras() {
  for (std::string_view n : kFixed)
    if (GameObject* o = world().find(n, true))
      if (Camera* c = o->getComponent<Camera>()) c->setEnabled(false);
}

void CameraManager::only(Camera* on) {
  DisabledAllCameras();
  if (GameObject* m = world().find("Main Camera", true))
    if (Camera* c = m->getComponent<Camera>()) c->setEnabled(on == nullptr || on == c);
  if (on) on->setEnabled(true);
}

bool CameraManager::isAnimating() const {
  GameObject* o = animated_.get();
  Animation* a = o ? o->getComponent<Animation>() : nullptr;
  return a && a->IsPlaying();
}

void CameraManager::setCurrentCameraTypeTo(CAMERA_TYPES type) {
  if (!found_) findCameras();
  cameraType = type;
  animated_ = Ref<GameObject>();
  GameObject* mainObject = world().find("Main Camera", true);
  Camera* main = mainObject ? mainObject->getComponent<Camera>() : nullptr;
  switch (type) {
    case CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW: {
      Camera* c = cameraNamed("EntireGroundViewCamera");
      only(c);
      if (c) {
        if (main) main->setEnabled(false);
        InGamecontroller* match = InGamecontroller::SharedInstance();
        const std::string ground = match ? match->groundName() : std::string();
        const std::string clip = ground.empty() ? std::string() : ground + "_GroundView";
        if (auto* a = c->gameObject().getComponent<Animation>(); a && !clip.empty() && a->Play(clip)) {
          a->Sample();
          animated_ = &c->gameObject();
        }
      }
      break;
    }
    case CAMERA_TYPES::SHOW_PITCH:
      only(main);
      if (main) {
        if (auto* a = main->gameObject().getComponent<Animation>()) a->Stop();
        main->transform().setPosition(kPitchViewPosition);
        main->transform().setEulerAngles(kPitchViewAngles);
        main->fieldOfView = 18;
      }
      break;
    case CAMERA_TYPES::SHOW_UMPIRE_DECISION: only(cameraNamed("UmpireDecisionCamera")); break;
    case CAMERA_TYPES::WK_STUMPING_CAMERA: break;
    case CAMERA_TYPES::DISSAPOINTMENT_Camera:
      only(cameraNamed("DissapointCamera"));
      if (main) main->setEnabled(false);
      break;
    case CAMERA_TYPES::EXIT_GROUND_CAMERA:
      only(cameraNamed("ExitCamera"));
      if (main) main->setEnabled(false);
      break;
    case CAMERA_TYPES::BATSMAN_ENTRING_GROUND_CAMERA: {
      Camera* c = cameraNamed("BatsmanEnteringCamera");
      only(c);
      if (c && main) main->setEnabled(false);
      if (c)
        if (auto* a = c->gameObject().getComponent<Animation>(); a && a->Play("BatsmanEntering")) animated_ = &c->gameObject();
      break;
    }
    case CAMERA_TYPES::TOSS_CAMERA: {
      Camera* c = cameraNamed("TossCamera");
      only(c);
      if (c && main) main->setEnabled(false);
      break;
    }
    case CAMERA_TYPES::BOWLER_RETURN_BACK: only(cameraNamed("BowlerReturnBackCamera")); break;
    case CAMERA_TYPES::SHOW_CHEERS_GIRLS: only(cameraNamed("CheerGirlsCamera")); break;
    default:
      if (main) main->setEnabled(true);
      break;
  }
  machine.setCurrentStateTo(type);
}

void CameraManager::setCurrentCameraTypeAfter(float sec, CAMERA_TYPES type) {
  machine.signalAfter("cameraAfter", sec, [this, type] { setCurrentCameraTypeTo(type); });
}

void CameraManager::LateUpdate() { machine.run(); }

void CameraManager::groundView() {
  // The fly-over ends by itself: on to the toss.
  if (isAnimating()) return;
  InGamecontroller* c = InGamecontroller::SharedInstance();
  if (c && c->currentState == INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW) {
    if (GameObject* o = animated_.get())
      if (auto* a = o->getComponent<Animation>()) a->Stop();
    if (c->record().isBattingBowling) c->setCurrentInGameStateTo(INGAME_STATES::TOSS_SCREEN);
    else c->setCurrentInGameStateTo(INGAME_STATES::TARGET_SCREEN);
  }
}

void CameraManager::followBall() {}
