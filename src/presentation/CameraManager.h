#pragma once
// CameraManager: the camera director. Every match moment picks a camera mode; a mode's entry
// switches scene cameras on and off (fixed, animated or the main one) and may install a
// per-frame handler that moves the main camera. The handler runs in LateUpdate, after every
// actor has moved in the frame.
//
// The cameras are scene objects found by name at the first mode change (the scene builds
// them from its layout); a missing one is logged once and its mode shows what was on.
#include <array>
#include <string_view>
#include <vector>

#include "core/EnumName.h"
#include "platform/ActorStateMachine.h"
#include "platform/World.h"

namespace crease {
class Camera;
class GameObject;
}  // namespace crease

#define CREASE_CAMERA_TYPES(X) \
  X(SHOW_ENTIRE_GROUND_VIEW, 0) \
  X(SHOW_PITCH, 1) \
  X(SMOOTH_LOOK_AT_BALL, 2) \
  X(FOLLOW_BOWLER, 3) \
  X(SMOOTH_FOLLOW_BALL, 4) \
  X(JUST_LOOK_AT_BALL, 5) \
  X(SWITCH_TO_NEAREST_STADIUM_CAMERA, 6) \
  X(SHOW_UMPIRE_DECISION, 7) \
  X(STEADY, 8) \
  X(WK_STUMPING_CAMERA, 9) \
  X(DISSAPOINTMENT_Camera, 10) \
  X(EXIT_GROUND_CAMERA, 11) \
  X(BATSMAN_ENTRING_GROUND_CAMERA, 12) \
  X(TOSS_CAMERA, 13) \
  X(BOWLER_RETURN_BACK, 14) \
  X(SHOW_CHEERS_GIRLS, 15)

CREASE_ENUM_CLASS(CAMERA_TYPES, CREASE_CAMERA_TYPES);
static_assert(enumCount<CAMERA_TYPES> == 16);

inline constexpr auto kCameraTypeNames = enumNames<CAMERA_TYPES, 16>();

class CameraManager : public crease::Component {
 public:
  static CameraManager* SharedInstance() { return crease::SharedInstance<CameraManager>::get(); }
  using Machine = crease::ActorStateMachine<CameraManager, CAMERA_TYPES, 16>;

  CameraManager();
  void Awake() override;
  void LateUpdate() override;

  // Stores the mode and runs its entry.
  void setCurrentCameraTypeTo(CAMERA_TYPES type);
  // After `sec` seconds of game time, setCurrentCameraTypeTo(type).
  void setCurrentCameraTypeAfter(float sec, CAMERA_TYPES type);
  // Every fixed camera off.
  void DisabledAllCameras();
  // An animated camera is still playing its clip (the fly-over, the pitch move, an entrance).
  bool isAnimating() const;

  CAMERA_TYPES cameraType = CAMERA_TYPES::SHOW_PITCH;
  crease::Ref<crease::GameObject> target;
  float distance = 6, height = 55, distanceDamping = 1.5f;

  Machine machine;

 private:
  void findCameras();
  crease::Camera* cameraNamed(std::string_view name);
  void only(crease::Camera* on);

 public:
  // Mode handlers, run every frame after the actors.
  void groundView();
  void followBall();

 private:

  bool found_ = false;
  crease::Ref<crease::GameObject> animated_;  // the camera whose clip isAnimating watches
};
