#pragma once
// DeliveryReplay: a short replay of every boundary and wicket, seen from a broadcast camera
// high behind the bowler's end, before the next ball. The delivery's bodies (the ball, the
// striker, the non-striker, the bowler, the keeper, the fielders, the umpire and the striker's
// stumps) are recorded into a fixed ring every frame of the delivery: where each body was
// drawn, and the pose of every part under it, as its clips left it. The replay puts those
// poses back on the same objects, only for the picture: the match never sees them.
//
// When things happen:
// - Start: the bodies and their parts are gathered and the ring is made; from here on nothing
//   is allocated (a delivery's stumps are gathered again into room kept for them).
// - A match event (MatchEvents, the REPLAY slot): the run-up starts a fresh recording; a
//   boundary (the rope, with runs) or a wicket (the umpire's OUT) makes a replay due and ends
//   the recording a moment after; the pitch view of the next ball makes it wait to be shown.
// - PreUpdate, while recording: the frame just drawn goes into the ring (each body's render
//   matrix still holds where it was drawn), at most one frame per 1/60 s of game time.
// - LateUpdate, once the match is on its pitch view with the match screen up: a due replay
//   starts; while one shows, the live poses and the main camera are kept aside, the recorded
//   poses put in their place and the main camera moved to the broadcast view.
// - OnGUI, after the picture is drawn: the live poses and the main camera are put back, so no
//   actor, physics step, rule or random draw ever meets the replay; the "REPLAY" mark is
//   drawn, and a tap anywhere but the pause button ends it. Paused (time scale 0) it stands.
// - The match asks through MatchEvents::replayShowing whether its next ball must wait.
#include <array>
#include <cstdint>
#include <vector>

#include "match/MatchEvents.h"
#include "platform/Component.h"
#include "platform/DumpSection.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace crease {
class GameObject;
}

class DeliveryReplay : public crease::Component {
 public:
  static DeliveryReplay* SharedInstance() { return crease::SharedInstance<DeliveryReplay>::get(); }

  // The ring: this long at 60 frames a second, the most a replay shows.
  static constexpr float kRingSeconds = 7.0f;
  static constexpr int kRingFrames = int(kRingSeconds * 60);
  static constexpr int64_t kFrameUs = 16'600;  // a frame sooner than this after the last is not kept
  // What a replay shows: from a moment before the ball first meets something, to a moment
  // after the boundary or the wicket.
  static constexpr float kBefore = 1.1f, kAfterRope = 0.9f, kAfterWicket = 1.0f;
  static constexpr int kStumpsRoom = 40;  // parts of the stumps (stumps, bails, their pieces)
  // The broadcast camera, high behind the bowler's end and a little off the line.
  static constexpr crease::vec3 kBroadcastEye{16, 46, -178};
  // The ball is drawn this much larger in a replay: from the broadcast tower it is a speck.
  static constexpr float kBallScale = 2.2f;

  enum class Moment : uint8_t { NONE, BOUNDARY, WICKET };

  struct Pose {
    crease::vec3 position{0};
    crease::quat rotation{1, 0, 0, 0};
  };

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void PreUpdate() override;
  void LateUpdate() override;
  void OnGUI() override;

  bool showing() const { return playing_; }
  // A replay is due or showing: the next ball waits.
  bool holdsNextBall() const;
  Moment due() const { return due_; }
  // Ends the replay shown (the tap does this); the pitch view goes on as it was.
  void skip();
  // Frames recorded for this delivery (up to kRingFrames), parts recorded in each, and the
  // ring's bytes.
  int framesRecorded() const { return count_; }
  int partsRecorded() const { return int(nodes_.size()); }
  size_t ringBytes() const {
    return ring_.capacity() * sizeof(Pose) + times_.capacity() * sizeof(int64_t) + ballDrawn_.capacity();
  }
  // The recorded pose of part `node` in frame `frame` (0 the oldest kept); the replay shows
  // exactly these at the frames' times.
  Pose recorded(int frame, int node) const;
  // For the benchmark: one frame recorded as drawn at `drawnAtUs`, and one replay frame put on
  // the bodies and taken off again, as a frame of each does.
  void recordFrameAt(int64_t drawnAtUs) {
    drawnUs_ = drawnAtUs;
    record();
  }
  void poseAndRestore() {
    if (count_ < 2) return;
    playUs_ = times_[size_t(slot(count_ / 2))];
    cursor_ = 0;
    pose();
    restore();
  }
  crease::GameObject* part(int node) const;
  // The replay's clock: seconds into the shown part of the recording, and its length.
  float replayTime() const { return float(playUs_ - startUs_) * 1e-6f; }
  float replayLength() const { return float(endUs_ - startUs_) * 1e-6f; }

 private:
  struct Node {
    crease::Ref<crease::GameObject> object;
    bool body = false;  // a body's root: its drawn place in the world; a part: its local pose
  };
  void hear(const MatchEvent& e);
  void gather();
  void gatherStumps();
  void addBody(crease::GameObject* root);
  void record();
  void begin();
  void finish();
  void pose();
  void restore();
  void moveCamera(float dt);
  bool replaysOn() const;
  int slot(int frame) const { return (head_ + kRingFrames - count_ + frame) % kRingFrames; }
  void installDump();

  std::vector<Node> nodes_;          // the bodies' nodes, then room for the stumps'
  std::vector<int> fielderNodes_;    // the fielders' bodies among them
  int stumpsFirst_ = 0, stumpsCount_ = 0;
  std::vector<Pose> ring_;           // kRingFrames x nodes_.size()
  std::vector<int64_t> times_;       // game time of each frame kept, microseconds
  std::vector<uint8_t> ballDrawn_;   // whether the ball was drawn in each frame kept
  int head_ = 0, count_ = 0;         // the next slot to write, frames kept
  std::vector<Pose> live_;           // the live local poses, kept aside while a frame shows
  bool recording_ = false, pending_ = false, playing_ = false, posed_ = false;
  Moment due_ = Moment::NONE;
  int64_t drawnUs_ = -1, lastKeptUs_ = -1;
  int64_t firstContactUs_ = -1, lastContactUs_ = -1, stopUs_ = -1;
  int64_t startUs_ = 0, endUs_ = 0, playUs_ = 0;
  int64_t shownSinceUs_ = 0;  // game time the replay began to show (--autoplay's tap a second in)
  int cursor_ = 0;                   // the ring frame the replay is at
  // The main camera and the insets, kept aside while the replay's picture is drawn.
  Pose cameraLive_;
  float fovLive_ = 0;
  bool fieldViewOn_ = false, runningViewOn_ = false, ballOn_ = false;
  crease::vec3 look_{0}, ballScaleLive_{1};
  float fov_ = 20;
  crease::DumpSection dump_;
};
