#pragma once
// Turns a character's head, and a share of it through the spine, towards what he watches,
// on top of the pose his clips left: a batsman at the crease following the bowler's run-up
// and the ball. Only while one of its clips plays (his stance): in any other clip it eases
// away, so a stroke's pose, its bat and its contact are the clip's own.
//
// When: LateUpdate, after the clips posed the body and before the cameras draw; the turn is
// taken off again in PreUpdate, so the game's logic, the clips' blending and the next pose
// never see it (a turn left on a joint no clip moves would pile up frame on frame).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace crease {

class Animation;
class Transform;

class LookAt : public Component {
 public:
  // What he watches, first seen first: an object by tag or by name (found when first needed),
  // seen while it is active and any renderer on it is shown (a ball not yet bowled is hidden).
  struct Aim {
    std::string tag, name;
  };
  std::vector<Aim> aims;
  // The clips (by name) his turn goes with; their weight sums to the turn's share.
  std::vector<std::string> clips;
  std::string head = "Head", spine = "Spine";
  float spineShare = 0.35f;   // of the turn, the rest the head's
  float maxYaw = 1.2f;        // radians either side
  float maxPitch = 0.45f;     // radians up or down
  float easeSeconds = 0.25f;  // from none of the turn to all of it

  // The share of the turn applied last frame (0..1), for tests.
  float share() const { return share_; }

  void Start() override;
  void PreUpdate() override;
  void LateUpdate() override;

 private:
  struct Turned {
    Transform* joint = nullptr;
    quat base{1, 0, 0, 0}, written{1, 0, 0, 0};
    bool on = false;
  };
  GameObject* seenAim();
  float clipShare() const;
  // Turns the joint by yaw and pitch in its own space (x right, y up, z forward).
  static void turn(Turned& t, float yaw, float pitch);

  Animation* animation_ = nullptr;
  std::vector<Ref<GameObject>> found_;
  Turned head_, spine_;
  float share_ = 0;
  vec2 aim_{0};  // yaw and pitch eased towards, radians
};

}  // namespace crease
