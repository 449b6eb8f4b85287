#pragma once
// The small scene components of the match's presentation. Each is put on the scene object it
// names and runs on its own every frame (Update), or when called.
//
//   CheerGirls     StartCheerGirls(): every object tagged "CheerGirls" dances again from the
//                  start (its animation stopped and played).
//   FadeIN         a plane whose material fades to opaque: its alpha moves towards the target by
//                  lerp(fadeSpeed x frame time) each frame while below 0.56.
//   CubeRotate     a 3, 2, 1 countdown: 0.01 a frame (100 frames a step); at 0 the object named
//                  "Value" is destroyed.
//   CameraturnOff  switches its camera off once its own animation is no longer playing.
//   CatchSound     destroys its object once its audio source has stopped (the catch's sound).
//   Toss_Coin      the toss coin, shown only while its flip is in the air (normalized time
//                  0.336 to 0.769 of its animation).
//   FPSHUD         frame-rate meter over half-second windows, "{0:F2} FPS"; drawn nowhere.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/World.h"

class CheerGirls : public crease::Component {
 public:
  static CheerGirls* SharedInstance() { return crease::SharedInstance<CheerGirls>::get(); }
  void StartCheerGirls();
};

class FadeIN : public crease::Component {
 public:
  void Start() override;
  void Update() override;
  float fadeSpeed = 32.5f;
  crease::vec4 targetColor{0};
};

class CubeRotate : public crease::Component {
 public:
  void Start() override;
  void Update() override;
  float Starttime = 3;
  float i = 0;
  float restseconds = 3;
  int roundedrestseconds = 3;
  std::string text = "3";   // the next figure
  std::string shown;        // what the countdown shows now
  crease::Ref<crease::GameObject> Value;
};

class CameraturnOff : public crease::Component {
 public:
  void Update() override;
};

class CatchSound : public crease::Component {
 public:
  void Update() override;
};

class Toss_Coin : public crease::Component {
 public:
  static constexpr float kShowFrom = 0.336f, kHideFrom = 0.769f;
  void Start() override;
  void Update() override;
  bool visible() const { return visible_; }

 private:
  void setVisible(bool on);
  bool visible_ = false;
};

class FPSHUD : public crease::Component {
 public:
  void Update() override;
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0.5f;
  std::string text;  // "{0:F2} FPS" of the last window
  float fps = 0;
};
