#pragma once
// The GUI calls of an OnGUI hook, on the pass in progress (see GuiContext.h for what each
// means). Outside a pass, or with no renderer, controls answer false and draw nothing.
//   void OnGUI() override {
//     GUI::setMatrix(glm::scale(mat4(1), vec3(sx, sy, 1)));
//     if (GUI::Button({380, 280, 200, 60}, "Play")) start();
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/imgui/GuiContext.h"

namespace crease::GUI {

void setMatrix(const mat4& m);
mat4 matrix();
void setDepth(int depth);
int depth();
void setEnabled(bool on);
bool enabled();
void setColor(vec4 tint);
vec4 color();
// The skin used by controls given no style (null: the platform's default skin).
void setSkin(std::shared_ptr<GuiSkin> skin);
GuiSkin* skin();

bool Button(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
bool RepeatButton(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
bool Toggle(const Rect& r, bool value, GuiContent content, const GuiStyle* style = nullptr);
void Label(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
void Box(const Rect& r, GuiContent content, const GuiStyle* style = nullptr);
void DrawTexture(const Rect& r, Texture* texture, vec4 tint = vec4(1));
// `uv`: the part of the picture to show, in texture coordinates (v up): sprite sheets.
void DrawTextureWithTexCoords(const Rect& r, Texture* texture, const Rect& uv, vec4 tint = vec4(1));
void BeginGroup(const Rect& r, GuiContent content = {}, const GuiStyle* style = nullptr);
void EndGroup();
Rect Window(int id, const Rect& r, const std::function<void(int)>& draw, std::string_view title,
            const GuiStyle* style = nullptr);
// Edit `text` in place; true when it changed this pass.
bool TextField(const Rect& r, std::string& text, int maxLength = -1, const GuiStyle* style = nullptr);
bool PasswordField(const Rect& r, std::string& text, char32_t mask, int maxLength = -1,
                   const GuiStyle* style = nullptr);
void PushId(uint64_t id);
void PopId();
// The control the pointer was pressed on, held until the pass it is released (0: none, or
// the press went to no control).
uint64_t activeControl();

}  // namespace crease::GUI
