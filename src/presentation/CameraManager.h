#pragma once
// CameraManager: the camera director, on the object that carries the main camera. Every match
// moment picks one of sixteen camera modes; the mode's entry switches scene cameras on and off
// (fixed or animated ones placed in the scene, or the main one) and may install a per-frame
// handler that moves the main camera after the bowler, the ball or a stadium camera.
//
// When things happen:
// - Start: the stadium and side camera markers are gathered by tag ("StadiumCamera",
//   "sideCamera"), the cameras found by name and the exit camera's place remembered. A mode
//   asked for before Start gathers them first. A missing camera is logged once; its mode then
//   shows whatever else it turns on.
// - A match event (MatchEvents, heard first of all listeners): the view the moment asks for,
//   chosen at once through setCurrentCameraTypeTo. Subscribed in Awake.
// - setCurrentCameraTypeTo(type): the mode's entry (its row in the mode table) runs at once. A switch to the
//   nearest stadium camera is ignored while the mode is STEADY (the picture stays where the
//   ball was gathered).
// - FixedUpdate: the followed object's stepped place is noted, so LateUpdate can follow the
//   place it is DRAWN at (between its last two physics steps), not where the step left it.
// - LateUpdate, after every actor has moved in the frame: the mode's handler.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchEvents.h"
#include "platform/ActorStateMachine.h"
#include "platform/EnumName.h"
#include "platform/Math.h"
#include "platform/World.h"
#include "rules/FieldGeometry.h"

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

  // The pitch view: where the main camera stands while the delivery is chosen.
  static constexpr crease::vec3 kPitchViewPosition = field::kPitchViewPosition;
  static constexpr crease::vec3 kPitchViewAngles{field::kPitchViewTilt, 0, 0};
  // The overhead field view in the top left corner, in the camera's normalised viewport units:
  // a square of the field (192 x 192 of 960 x 640), the rope near its edge, the fielders and
  // the ball marked in it.
  static constexpr crease::vec4 kFieldViewRect{0.008f, 0.688f, 0.2f, 0.3f};
  // The batsmen's run, seen from square of the pitch, beside the field view while they run.
  // A wide strip: the pitch is long and the batsmen are tall against it.
  static constexpr crease::vec4 kRunningViewRect{0.216f, 0.788f, 0.3f, 0.2f};
  static constexpr crease::vec3 kRunningViewPosition{50, 12, 0};
  static constexpr crease::vec3 kRunningViewLooksAt{0, 3, 0};
  static constexpr float kRunningViewFov = 36;
  // The layer only the field view draws: the marks over the fielders and the ball.
  static constexpr int kFieldMarkLayer = 29;
  // The chase after the hit: this far behind the ball on its line and this high, low enough
  // that the field ahead, the nearest fielder and the rope are in the picture.
  static constexpr float kChaseBack = 34, kChaseHeight = 22;
  static constexpr float kChaseFovMin = 30, kChaseFovMax = 72;
  // Where the field camera stands, under its parent, in the pitch view (its height is kept).
  static constexpr crease::vec2 kFieldViewLocalXZ{361.5f, -95.7f};

  CameraManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Stores the mode and runs its entry.
  void setCurrentCameraTypeTo(CAMERA_TYPES type);
  // After `sec` seconds of game time, setCurrentCameraTypeTo(type).
  void setCurrentCameraTypeAfter(float sec, CAMERA_TYPES type);
  // The main camera on; every fixed and animated camera off, and the fly-over's, the return's
  // and the cheerleaders' clips stopped. The field and running cameras are left as they are.
  void DisabledAllCameras();
  // The ball (found by its tag on first use and kept).
  crease::GameObject* getBallTransform();
  // The present marker nearest the ball (the first in list order on a tie); null for none.
  crease::GameObject* GetNearestStadiumCamera();
  crease::GameObject* GetSideStadiumCamera();
  // The camera of the current mode is still playing its clip (fly-over, fly-along, entrance);
  // the match asks through MatchEvents::cameraAnimating, installed in Awake.
  bool isAnimating() const;
  // The camera whose picture fills the screen (the highest enabled full-screen one).
  crease::Camera* activeCamera() const;
  // The fielder nearest the drawn ball (null with no fielders): whom the chase keeps in view.
  crease::GameObject* nearestFielder() const;
  // Where the ball's line out of the middle meets the rope (the rope's radius is read from
  // the boundary's volumes at Start).
  crease::vec3 ropeAhead(crease::vec3 from, crease::vec3 direction) const;

  CAMERA_TYPES cameraType = CAMERA_TYPES::SHOW_PITCH;
  std::vector<crease::Ref<crease::GameObject>> Cameras;      // "StadiumCamera" markers
  std::vector<crease::Ref<crease::GameObject>> SideCameras;  // "sideCamera" markers
  crease::vec3 ExitCameraPosition{0}, ExitCameraAngles{0};
  crease::Ref<crease::Camera> MainCamera, EntireGroundViewCamera, UmpireDecisionCamera, WK_RH_StumpingCamera,
      WK_LH_StumpingCamera, DissapointCamera, ExitCamera, TossCamera, ShotAccuracyCamera, BatsmanEnteringCamera,
      BowlerReturnBackCamera, CheerGirlsCamera, FieldViewCamera, BatsManRunningCamera;
  // The main camera's run-up fly-alongs, and the animated cameras' own clips.
  std::string_view fasterClip = "FastBowlerFlyAlong", spinnerClip = "SpinBowlerFlyAlong";
  std::string_view enteringClip = "BatsmanEntering", returnClip = "BowlerReturnBack", cheersClip = "CheerGirls";
  crease::Ref<crease::GameObject> target;
  float distance = 6, height = 55, distanceDamping = 1.5f;
  float oldDistance = 6, currentDistance = 6;
  crease::vec3 nearestTargetPos{0};
  crease::Ref<crease::GameObject> Ball;

  Machine machine;

  // Mode handlers, run in LateUpdate.
  void groundView();
  void pitchView();
  void smoothLookAtBall();
  void mainCameraOn();
  void smoothFollowBall();
  void justLookAtBall();
  void nearestStadiumCamera();

  // Mode entries, run when the mode is chosen.
  void enterGroundView();
  void enterPitchView();
  void enterLookAtBall();
  void enterFollowBowler();
  void enterFollowBall();
  void enterSideLookAtBall();
  void enterNearestStadiumCamera();
  void enterUmpireDecision();
  void enterSteady();
  void enterStumping();
  void enterDisappointment();
  void enterExitGround();
  void enterBatsmanEntering();
  void enterToss();
  void enterBowlerReturn();
  void enterCheers();

  // Where the target is drawn this frame.
  crease::vec3 targetDrawnAt() const;

 private:
  void hear(const MatchEvent& e);
  void findCameras();
  void setOn(const crease::Ref<crease::Camera>& c, bool on);
  void playClip(const crease::Ref<crease::Camera>& c, std::string_view clip);
  void stopClip(const crease::Ref<crease::Camera>& c);
  crease::GameObject* nearest(const std::vector<crease::Ref<crease::GameObject>>& list);
  bool ballHeld() const;
  void installDump();
  void markField();
  void placeFieldMarks();
  // Who the current mode shows and where he is drawn; null for a mode about no one.
  const char* subject(crease::vec3& at) const;

  bool found_ = false;
  bool handlerDone_ = false;  // the fly-over's handler has acted once and is cleared
  crease::Ref<crease::Camera> animated_;  // the camera whose clip isAnimating watches
  std::string_view animatedClip_;
  std::string flyOverClip_;  // "<ground>_GroundView"
  // The target's stepped places: before the last step and now, and whether it is a body.
  crease::vec3 stepFrom_{0};
  uint64_t stepFromId_ = 0;
  // The chase's eased eye, look point and heading of the ball's line (x, z).
  crease::vec3 chaseEye_{0}, chaseLook_{0}, chasePrev_{0}, chaseEyeVel_{0}, chaseLookVel_{0};
  crease::vec2 chaseDir_{0, 1};
  bool chaseFresh_ = true;
  std::vector<crease::Ref<crease::GameObject>> fielders_;  // "Fielder_Body"
  float ropeRadius_ = 195;
  // One mark per fielder and one for the ball, on kFieldMarkLayer.
  std::vector<crease::Ref<crease::GameObject>> fielderMarks_;
  crease::Ref<crease::GameObject> ballMark_;
  crease::DumpSection dump_;
};
