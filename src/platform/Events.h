#pragma once
// What the physics and animation systems tell components. Delivered after the step that
// raised them, never from inside a sweep.
#include <string>

#include "platform/Math.h"

namespace crease {

class GameObject;

struct Collision {
  GameObject* other = nullptr;  // valid for the call only
  vec3 point{0};
  vec3 normal{0};               // pointing towards the receiver
  float relativeSpeed = 0;
};

struct AnimationEvent {
  std::string clip;
  std::string name;
  int intParameter = 0;
  float time = 0;
};

}  // namespace crease
