#pragma once
// A camera: looks down its object's +z with +y up (left-handed), perspective with a vertical
// field of view, drawn into a viewport of the screen given in normalised units (origin
// bottom left, like the screen points below). Enabled cameras are drawn by depth, lowest
// first, so a higher depth draws over a lower one (a corner minimap over the main view).
//
// Screen points are pixels with the origin at the bottom left, as touches are.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace crease {

struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};  // unit length
  vec3 point(float distance) const { return origin + direction * distance; }
};

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera on an active object tagged "MainCamera", else null.
  static Camera* main();

  float fieldOfView = 60.0f;  // degrees, vertical
  float nearClip = 0.3f;
  float farClip = 3000.0f;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::Skybox;
  vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  uint32_t cullingMask = 0xffffffffu;  // layers drawn
  // Objects of this layer are detail a small inset view leaves out (the crowd's figures,
  // a few pixels each from above), by its culling mask.
  static constexpr int kDetailLayer = 30;

  // x, y, width, height in 0..1 of the screen. Values outside are kept as given and the
  // part on the screen is drawn (so (-5.6, 0.66, 6, 6.6) shows in the top left corner).
  vec4 rect() const { return rect_; }
  void setRect(vec4 normalised) { rect_ = normalised; }
  // The viewport in pixels of a screen, clipped to it (x, y from the bottom left, w, h).
  vec4 pixelRect(int screenWidth, int screenHeight) const;
  vec4 pixelRect() const;  // of the engine's screen
  void setPixelRect(vec4 pixels);
  float aspect() const;

  mat4 viewMatrix() const;                     // world to camera (GL eye space)
  mat4 projectionMatrix(float aspect) const;   // GL clip space
  mat4 viewProjection() const { return projectionMatrix(aspect()) * viewMatrix(); }

  // x, y: screen pixels; z: distance in front of the camera along its forward axis.
  vec3 worldToScreenPoint(vec3 world) const;
  vec3 worldToViewportPoint(vec3 world) const;  // x, y in 0..1 of the viewport
  // The world point at screen pixel (x, y) and z units in front of the camera.
  vec3 screenToWorldPoint(vec3 screen) const;
  // From the near plane through a screen pixel.
  Ray screenPointToRay(vec2 screen) const;

 private:
  vec4 rect_{0, 0, 1, 1};
};

}  // namespace crease
