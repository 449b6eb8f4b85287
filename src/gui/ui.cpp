/*
 * Draws buttons, toggles, labels, text fields and pictures laid out on a fixed virtual screen, and
 * tests touches against the same layout. Drawing and touch reach the real screen by two routes:
 * setGUIScale gives GUI a scaling matrix, so controls pass virtual rects, while the touch tests
 * scale the rect to pixels with ScaleRect and compare it there. So setGUIScale has to run before a
 * pass draws. The calls share static state: rect is overwritten by nearly all of them, one image
 * style is refilled for each image button, and the label style keeps its last settings.
 */
#include "gui/ui.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "gui/FrontEndHooks.h"
#include "gui/ImageTextures.h"
#include "platform/Engine.h"
#include "platform/imgui/Font.h"
#include "platform/imgui/Gui.h"
#include "platform/imgui/GuiSkin.h"
#include "sound/MySoundManager.h"

using namespace crease;

Rect ui::rect{0, 0, 960, 640};
Rect ui::scalerect{0, 0, 960, 640};
vec3 ui::vect3{1, 1, 0.1f};
// The latest touch point the tests below accepted, in screen pixels from the top left, not in
// virtual units.
vec2 ui::vect2{0, 0};
bool ui::isBackKeyPressed = false;
bool ui::created_ = false;
// The screen size vect3 was worked out for; setGUIScale compares it with the live size to notice a
// resize.
int ui::scaledWidth_ = 0, ui::scaledHeight_ = 0;

// The layout size that scaledRect, scaleWidth and scaleHeight divide by. It can be changed at run
// time, apart from ui's own kWidth and kHeight, and must not be zero.
float ScaleRect::customWidth = 960;
float ScaleRect::customHeight = 640;
Rect ScaleRect::returnRect;

namespace {
GuiStyle gImageStyle;                // style_Gui: the image buttons' backgrounds, set per call
std::shared_ptr<GuiSkin> gSkin;      // skin_Gui: the font skin, once it loads

// These pictures mark a button that the back key presses: ui::Button reports them pressed while
// isBackKeyPressed is set, with no click.
bool isBackButton(IMAGE_TYPE id) { return id == BTN_BACK_NORMAL || id == BTN_BACK_RIGHT_NORMAL; }
// These buttons still take clicks while isBackKeyPressed is set, when other image buttons ignore
// them.
bool isConfirmButton(IMAGE_TYPE id) { return id == BTN_NO_NORMAL || id == BTN_YES_NORMAL; }

// Set by holdTouches and cleared lazily: touchesHeld drops it when asked, once its release rule is
// met.
bool gTouchesHeld = false;
uint64_t gHeldOnFrame = 0;

// The first touch as a GUI point (origin top left), or none when no touch is down this frame
// (or the touches are held by an advert).
bool firstTouch(vec2& guiPoint, const Touch** touch) {
  Engine& e = Engine::get();
  if (e.input.touchCount() == 0 || ui::touchesHeld()) return false;
  const Touch& t = e.input.getTouch(0);
  // Touch positions count y from the bottom and GUI rects from the top: on a screen 640 high, a
  // touch at y 600 becomes 40.
  guiPoint = {t.position.x, float(e.screenHeight()) - t.position.y};
  if (touch) *touch = &t;
  return true;
}

// The left and top edges are inside, the right and bottom ones are not, so a point on the border
// of two adjoining rects belongs to just one.
bool inside(vec2 p, Rect r) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }
}  // namespace

void ui::ensure() {
  if (created_) return;
  created_ = true;
  fitScale();
  gImageStyle = GuiStyle::none();
}

// A phone's screen keeps its size, but a desktop window is resized: the drawing follows the
// screen as the tap tests do, or the buttons drawn and the buttons tapped part company.
void ui::fitScale() {
  const Engine& e = Engine::get();
  scaledWidth_ = e.screenWidth();
  scaledHeight_ = e.screenHeight();
  vect3 = {float(scaledWidth_) / kWidth, float(scaledHeight_) / kHeight, 0.1f};
}

// Clearing created_ first is what makes the ensure call at the end fit the scale and blank the
// image style again. Dropping gSkin makes the next label ask the loader for it.
void ui::reset() {
  created_ = false;
  gTouchesHeld = false;
  rect = scalerect = Rect{0, 0, 960, 640};
  vect2 = {0, 0};
  isBackKeyPressed = false;
  gSkin.reset();
  ensure();
}

void ui::setGUIScale() {
  ensure();
  const Engine& e = Engine::get();
  // Refit before the matrix is built, or the first pass after a resize would draw at the old
  // scale.
  if (e.screenWidth() != scaledWidth_ || e.screenHeight() != scaledHeight_) fitScale();
  GUI::setMatrix(glm::scale(mat4(1), vect3));
}

void ui::setRect(float xPos, float yPos, float width, float height) {
  ensure();
  rect = {xPos, yPos, width, height};
}

// Uses the live screen size, not vect3. With a screen twice kWidth by twice kHeight, {10, 20, 100,
// 50} becomes {20, 40, 200, 100}. The result also stays in scalerect until the next call.
Rect ui::ScaleRect(Rect r) {
  ensure();
  const Engine& e = Engine::get();
  const float W = float(e.screenWidth()), H = float(e.screenHeight());
  scalerect = {r.x * W / kWidth, r.y * H / kHeight, r.width * W / kWidth, r.height * H / kHeight};
  return scalerect;
}

// A tap is the first touch ending this frame with a tap count of exactly one. The desktop
// reports its mouse as that touch, so one rule serves both.
bool ui::Contains(Rect r) {
  ensure();
  const Touch* t = nullptr;
  vec2 p;
  if (!firstTouch(p, &t) || t->phase != TouchPhase::Ended || t->tapCount != 1) return false;
  // Stored for a tap anywhere, before the rect is tested, so vect2 moves even when the answer is
  // false.
  vect2 = p;
  return inside(p, ScaleRect(r));
}

// The tap is checked before setRect, so without one the shared rect keeps its value; the other
// overload then repeats the check and does the scaling.
bool ui::Contains(float xPos, float yPos, float width, float height) {
  ensure();
  const Touch* t = nullptr;
  vec2 p;
  if (!firstTouch(p, &t) || t->phase != TouchPhase::Ended || t->tapCount != 1) return false;
  setRect(xPos, yPos, width, height);
  return Contains(rect);
}

bool ui::TappedOnNothing() {
  ensure();
  const Touch* t = nullptr;
  vec2 p;
  if (!firstTouch(p, &t) || t->phase != TouchPhase::Ended || t->tapCount != 1) return false;
  vect2 = p;
  // Zero means no control is active, so a tap that a control has taken does not count.
  return GUI::activeControl() == 0;
}

void ui::holdTouches() {
  gTouchesHeld = true;
  gHeldOnFrame = Engine::get().time.frameCount();
}

// Asking can change the answer: this call is also what ends a hold, and firstTouch makes it before
// any touch is read.
bool ui::touchesHeld() {
  const Engine& e = Engine::get();
  // Released on a frame after the last hold that finds no finger down, or a fresh press once
  // a whole frame has gone by without a hold (the advert holds in its GUI pass, after the
  // frame's updates have read the touches). A finger down under the advert stays held.
  const uint64_t now = e.time.frameCount();
  // With the last hold on frame 10, frame 10 stays held, frame 11 releases only if no finger is
  // down, and from frame 12 a press that has just begun releases too. The count is tested first,
  // so getTouch(0) is not called without a touch.
  if (gTouchesHeld && gHeldOnFrame != now &&
      (e.input.touchCount() == 0 || (e.input.getTouch(0).phase == TouchPhase::Began && gHeldOnFrame + 1 < now)))
    gTouchesHeld = false;
  return gTouchesHeld;
}

// Unlike Contains, this accepts the first touch in any phase and with any tap count, so it stays
// true while a finger rests in the rect.
bool ui::Contains_POS(Rect r) {
  ensure();
  vec2 p;
  if (!firstTouch(p, nullptr)) return false;
  vect2 = p;
  return inside(p, ScaleRect(r));
}

void ui::click(GameObject* audioSource) {
  // The caller's object wins, then the front end's hook; with neither, playSound is given null.
  GameObject* at = audioSource ? audioSource : FrontEndHooks::soundSource().value_or(nullptr);
  MySoundManager::playSound(SOUND_CLIP::BUTTON_CLICK, at, false);
}

bool ui::Button(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id, IMAGE_TYPE activeImage_Id,
                bool isTouchEnable, GameObject* audioSource, const std::string& str_text) {
  setRect(xPos, yPos, width, height);
  // The style is shared by all image buttons, so each state's background is set again here, or the
  // previous button's art would show.
  gImageStyle.normal.background = ImageTextures::getTexture(normalImage_Id);
  gImageStyle.hover.background = gImageStyle.normal.background;
  gImageStyle.active.background = ImageTextures::getTexture(activeImage_Id);
  const bool clicked = GUI::Button(rect, std::string_view(str_text), &gImageStyle);
  const bool back = isBackButton(normalImage_Id);
  // Three ways to be pressed: a click, which a pending back key blocks except on the yes and no
  // buttons; the back key itself, on a back button; or getTouch, where the caller enabled it.
  const bool pressed = (clicked && (!isBackKeyPressed || isConfirmButton(normalImage_Id))) ||
                       (back && isBackKeyPressed) || (isTouchEnable && getTouch(rect));
  if (!pressed) return false;
  // Uses up the key press, so a second back button handled later does not fire on it as well.
  if (back) isBackKeyPressed = false;
  click(audioSource);
  return true;
}

bool ui::Button(float xPos, float yPos, float width, float height, const std::string& str_text, const GUIStyle& style) {
  setRect(xPos, yPos, width, height);
  // While a back key press is pending the button is not passed to GUI at all, so this call neither
  // draws it nor takes a click.
  if (isBackKeyPressed) return false;
  if (!GUI::Button(rect, std::string_view(str_text), &style)) return false;
  click(nullptr);
  return true;
}

bool ui::Button(float xPos, float yPos, float width, float height, const std::string& str_text) {
  setRect(xPos, yPos, width, height);
  if (isBackKeyPressed) return false;
  if (!GUI::Button(rect, std::string_view(str_text))) return false;
  click(nullptr);
  return true;
}

bool ui::RepeatButton(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                      IMAGE_TYPE activeImage_Id, const std::string& str_text) {
  setRect(xPos, yPos, width, height);
  gImageStyle.normal.background = ImageTextures::getTexture(normalImage_Id);
  gImageStyle.hover.background = gImageStyle.normal.background;
  gImageStyle.active.background = ImageTextures::getTexture(activeImage_Id);
  return GUI::RepeatButton(rect, std::string_view(str_text), &gImageStyle);
}

bool ui::ToggleButton(float xPos, float yPos, float width, float height, IMAGE_TYPE offImage_Id, IMAGE_TYPE onImage_Id,
                      bool toggleFlag, GameObject* audioSource) {
  setRect(xPos, yPos, width, height);
  if (getTouch(rect)) click(audioSource);
  // The picture follows the flag passed in, so a flip shows once the caller passes the returned
  // value back. The local pointer keeps the texture alive while GuiContent refers to it by raw
  // pointer.
  std::shared_ptr<Texture> image = ImageTextures::getTexture(toggleFlag ? onImage_Id : offImage_Id);
  return GUI::Toggle(rect, toggleFlag, GuiContent(image.get()), &GuiStyle::none());
}

bool ui::ToggleButton(float xPos, float yPos, float width, float height, const std::string& On_text,
                      const std::string& OFF_text, bool toggleFlag, GameObject* audioSource) {
  setRect(xPos, yPos, width, height);
  if (getTouch(rect)) click(audioSource);
  return GUI::Toggle(rect, toggleFlag, std::string_view(toggleFlag ? On_text : OFF_text));
}

void ui::DrawTexture(float xPos, float yPos, float width, float height, IMAGE_TYPE Image_Id) {
  setRect(0, 0, 0, 0);
  setRect(xPos, yPos, width, height);
  // A missing texture draws nothing, though rect has been set.
  if (std::shared_ptr<Texture> tex = ImageTextures::getTexture(Image_Id)) GUI::DrawTexture(rect, tex.get());
}

void ui::DrawTexture(float xPos, float yPos, float width, float height, Texture* tex) {
  setRect(xPos, yPos, width, height);
  if (tex) GUI::DrawTexture(rect, tex);
}

namespace {
// A skin that does not load stays failed in the loader (read and logged once) until its file
// changes; the loader looks for it again after the next screen change.
void loadSkin() {
  if (!gSkin) gSkin = Engine::get().resources.load<GuiSkin>("FontSkin/FontSkin");
}
}  // namespace

void ui::Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize,
               vec4 fontColor, TextAnchor alignment) {
  ensure();
  loadSkin();
  // Until the skin loads, text is drawn in GUI's default style, and size, colour and alignment are
  // ignored.
  if (!gSkin) {
    setRect(xPos, yPos, width, height);
    GUI::Label(rect, std::string_view(str_text));
    return;
  }
  GuiStyle& label = gSkin->label;
  label.normal.textColor = fontColor;
  // The skin's own label style is edited, so a size lasts beyond this call: after a label of size
  // 30, one of size 0 is drawn at 30 too.
  if (FontSize > 0) label.fontSize = FontSize;
  label.alignment = alignment;
  setRect(xPos, yPos, width, height);
  GUI::Label(rect, std::string_view(str_text), &label);
}

void ui::Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize,
               vec4 fontColor) {
  Label(xPos, yPos, width, height, str_text, FontSize, fontColor, TextAnchor::UpperLeft);
}

void ui::Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize) {
  Label(xPos, yPos, width, height, str_text, FontSize, vec4(1), TextAnchor::UpperLeft);
}

void ui::Label(float xPos, float yPos, float width, float height, const std::string& str_text) {
  Label(xPos, yPos, width, height, str_text, 0, vec4(1), TextAnchor::UpperLeft);  // size as left
}

// Returns the largest size it finds, up to FontSize, at which the text fits width in virtual
// units. It stops at 1 even if the text is still too wide.
int ui::FittingFontSize(const std::string& str_text, int FontSize, float width) {
  ensure();
  loadSkin();
  Font* font = gSkin ? (gSkin->label.font ? gSkin->label.font.get() : gSkin->font.get()) : nullptr;
  const float sx = std::abs(vect3.x), sy = std::abs(vect3.y);
  // Nothing can be measured without a font or a scale, so the request is returned as is. Past this
  // line FontSize is at least 2, which keeps the upper bound of the clamp below at 1 or more.
  if (!font || FontSize <= 1 || str_text.empty() || sx <= 0 || sy <= 0) return FontSize;
  // Measured as the pass lays text out: the atlas of the drawn pixel size, scaled to it.
  auto widthAt = [&](int size) {
    // Size 15 at a vertical scale of 1.5 is 22.5 pixels, so atlas 23 is asked for; its width is
    // scaled by 22.5 over the atlas's real pixel size, then divided by sx to return to virtual
    // units.
    const float pixels = float(size) * sy;
    const Font::Atlas& atlas = font->atlas(int(std::lround(pixels)));
    return Font::width(atlas, str_text) * pixels / float(atlas.pixelSize()) / sx;
  };
  // If size 40 measures 300 and width is 200, the guess is 26 (26.67 cut down); should 26 still
  // measure over 200, 25 is tried next.
  const float full = widthAt(FontSize);
  if (full <= width) return FontSize;
  // Text width is nearly proportional to size: start from the proportional guess and step
  // down past rounding, so at most a few atlases are measured.
  int size = std::clamp(int(float(FontSize) * width / full), 1, FontSize - 1);
  while (size > 1 && widthAt(size) > width) --size;
  return size;
}

// Needs a matching EndGroup once the group's contents are drawn.
void ui::BeginGroup(float xPos, float yPos, float width, float height, const std::string& str_text) {
  setRect(xPos, yPos, width, height);
  GUI::BeginGroup(rect, std::string_view(str_text));
}

void ui::EndGroup() { GUI::EndGroup(); }

void ui::Window(int id, float xPos, float yPos, float width, float height, const std::function<void(int)>& windFun,
                const std::string& str_text, const GUIStyle& style) {
  setRect(xPos, yPos, width, height);
  GUI::Window(id, rect, windFun, str_text, &style);
}

// The edit is made on a copy and returned; str_text is untouched, so the caller has to store the
// result and pass it in next time or the typing is lost.
std::string ui::TextField(float xPos, float yPos, float width, float height, const std::string& str_text) {
  setRect(xPos, yPos, width, height);
  std::string text = str_text;
  GUI::TextField(rect, text);
  return text;
}

std::string ui::TextField(float xPos, float yPos, float width, float height, const std::string& str_text,
                          const GUIStyle& style) {
  setRect(xPos, yPos, width, height);
  std::string text = str_text;
  GUI::TextField(rect, text, -1, &style);
  return text;
}

std::string ui::PasswordField(float xPos, float yPos, float width, float height, const std::string& str_text,
                              char mask) {
  setRect(xPos, yPos, width, height);
  std::string text = str_text;
  // Going through unsigned char keeps a mask above 127 a small code: where char is signed, byte
  // 0xA5 would otherwise widen to 0xFFFFFFA5.
  GUI::PasswordField(rect, text, char32_t(static_cast<unsigned char>(mask)));
  return text;
}

std::string ui::PasswordField(float xPos, float yPos, float width, float height, const std::string& str_text,
                              char mask, const GUIStyle& style) {
  setRect(xPos, yPos, width, height);
  std::string text = str_text;
  GUI::PasswordField(rect, text, char32_t(static_cast<unsigned char>(mask)), -1, &style);
  return text;
}

void ui::setEnabled(bool on) { GUI::setEnabled(on); }

// Also leaves its result in returnRect, which the next call overwrites.
Rect ScaleRect::scaledRect(float x, float y, float width, float height) {
  const Engine& e = Engine::get();
  const float W = float(e.screenWidth()), H = float(e.screenHeight());
  returnRect = {x * W / customWidth, y * H / customHeight, width * W / customWidth, height * H / customHeight};
  return returnRect;
}

float ScaleRect::scaleWidth(float width) { return width * float(Engine::get().screenWidth()) / customWidth; }
float ScaleRect::scaleHeight(float height) { return height * float(Engine::get().screenHeight()) / customHeight; }

std::string StringExt::Truncate(const std::string& value, int maxLength) {
  // Tested before the cast, as a negative length turned into size_t would be huge and let the
  // whole string through. The length counts bytes, not characters.
  if (maxLength < 0) return {};
  return value.size() > size_t(maxLength) ? value.substr(0, size_t(maxLength)) : value;
}
