#pragma once
// The game's GUI toolkit: the 960 x 640 virtual screen scaled to the device, textured and
// text buttons, toggles, labels and textures at virtual rectangles, tap tests, and the
// back-key flag that screens consume. Class-wide, over the engine's immediate-mode GUI.
#include <functional>
#include <memory>
#include <string>

#include "gui/ImageType.h"
#include "platform/Math.h"

#include "platform/imgui/GuiTypes.h"

namespace crease {
class GameObject;
}

// Rectangles in virtual units (origin top left, y down) until ScaleRect turns them into pixels.
using Rect = crease::Rect;
using TextAnchor = crease::TextAnchor;
using GUIStyle = crease::GuiStyle;

class ui {
 public:
  static constexpr float kWidth = 960, kHeight = 640;

  // The shared record; rect, scalerect and vect2 hold the last call's values only.
  static Rect rect;
  static Rect scalerect;
  static crease::vec3 vect3;  // GUI scale: screen size / virtual size, refitted when the screen is resized
  static crease::vec2 vect2;  // last tap point, GUI pixels, origin top left
  static bool isBackKeyPressed;

  static void setGUIScale();
  static void setRect(float xPos, float yPos, float width, float height);
  static Rect ScaleRect(Rect tempRect);

  static bool Contains(float xPos, float yPos, float width, float height);
  static bool Contains(Rect r);
  static bool Contains_POS(Rect r);
  static bool getTouch(Rect tempRect) { return Contains(tempRect); }
  // A tap anywhere that no button took: released on this pass, pressed where the screen showed
  // no control (the match's "tap to go on").
  static bool TappedOnNothing();

  // While an advert is over the screen the touches are its own: the tap tests above and the
  // match's own touch readers see none until every finger that was down has lifted, so the tap
  // that closes it goes no further. The advert holds them on every pass it shows.
  static void holdTouches();
  static bool touchesHeld();

  static bool Button(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                     IMAGE_TYPE activeImage_Id, bool isTouchEnable = false, crease::GameObject* audioSource = nullptr,
                     const std::string& str_text = "");
  static bool Button(float xPos, float yPos, float width, float height, const std::string& str_text,
                     const GUIStyle& style);
  static bool Button(float xPos, float yPos, float width, float height, const std::string& str_text);
  static bool RepeatButton(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                           IMAGE_TYPE activeImage_Id, const std::string& str_text = "");
  static bool ToggleButton(float xPos, float yPos, float width, float height, IMAGE_TYPE offImage_Id,
                           IMAGE_TYPE onImage_Id, bool toggleFlag, crease::GameObject* audioSource = nullptr);
  static bool ToggleButton(float xPos, float yPos, float width, float height, const std::string& On_text,
                           const std::string& OFF_text, bool toggleFlag, crease::GameObject* audioSource = nullptr);

  static void DrawTexture(float xPos, float yPos, float width, float height, IMAGE_TYPE Image_Id);
  static void DrawTexture(float xPos, float yPos, float width, float height, crease::Texture* tex);

  static void Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize,
                    crease::vec4 fontColor, TextAnchor alignment);
  static void Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize,
                    crease::vec4 fontColor);
  static void Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize);
  static void Label(float xPos, float yPos, float width, float height, const std::string& str_text);
  // The largest font size, up to `FontSize`, at which `str_text` takes at most `width` virtual
  // units on one line on this screen (text grows with the screen's height, rectangles with its
  // width). Figures that can grow (balances, prices) shrink to fit their box rather than run out.
  static int FittingFontSize(const std::string& str_text, int FontSize, float width);

  static void BeginGroup(float xPos, float yPos, float width, float height, const std::string& str_text = "");
  static void EndGroup();
  static void Window(int id, float xPos, float yPos, float width, float height, const std::function<void(int)>& windFun,
                     const std::string& str_text, const GUIStyle& style);
  static std::string TextField(float xPos, float yPos, float width, float height, const std::string& str_text);
  static std::string TextField(float xPos, float yPos, float width, float height, const std::string& str_text,
                               const GUIStyle& style);
  static std::string PasswordField(float xPos, float yPos, float width, float height, const std::string& str_text,
                                   char mask);
  static std::string PasswordField(float xPos, float yPos, float width, float height, const std::string& str_text,
                                   char mask, const GUIStyle& style);

  // Interaction on or off for the controls that follow (drawn either way).
  static void setEnabled(bool on);
  // Back to the record at first use (tests).
  static void reset();

 private:
  static void ensure();
  static void fitScale();
  static void click(crease::GameObject* audioSource);
  static bool created_;
  static int scaledWidth_, scaledHeight_;  // the screen size vect3 was fitted to
};

// A second scaler with a reference size of its own.
class ScaleRect {
 public:
  static float customWidth, customHeight;
  static Rect returnRect;
  static Rect scaledRect(float x, float y, float width, float height);
  static float scaleWidth(float width);
  static float scaleHeight(float height);
};

class StringExt {
 public:
  static std::string Truncate(const std::string& value, int maxLength);
};
