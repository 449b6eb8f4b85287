/*
 * Forwards the free GUI calls of an OnGUI hook to the GuiContext whose pass is in progress, so
 * hooks need no context pointer. Setters, controls and skin() find it through ctx(), which can log
 * a warning when there is none; the other getters ask GuiContext::current() directly and stay
 * silent. No state is kept here, and without a context each call falls back to a neutral answer or
 * does nothing.
 */
#include "platform/imgui/Gui.h"

#include "platform/Log.h"

namespace crease::GUI {

namespace {
// May return null, so callers test the result. The log key is checked only after the lookup fails,
// so calls inside a pass leave it unused.
GuiContext* ctx() {
  GuiContext* c = GuiContext::current();
  if (!c && log::firstTime("gui:no-pass")) log::warn("a GUI call outside a GUI pass draws nothing");
  return c;
}
}  // namespace

void setMatrix(const mat4& m) {
  if (auto* c = ctx()) c->setMatrix(m);
}
mat4 matrix() {
  auto* c = GuiContext::current();
  return c ? c->matrix() : mat4(1);
}
void setDepth(int d) {
  if (auto* c = ctx()) c->setDepth(d);
}
int depth() {
  auto* c = GuiContext::current();
  return c ? c->depth() : 0;
}
void setEnabled(bool on) {
  if (auto* c = ctx()) c->setEnabled(on);
}
bool enabled() {
  auto* c = GuiContext::current();
  return c ? c->enabled() : true;
}
void setColor(vec4 t) {
  if (auto* c = ctx()) c->setColor(t);
}
vec4 color() {
  auto* c = GuiContext::current();
  return c ? c->color() : vec4(1);
}
void setSkin(std::shared_ptr<GuiSkin> skin) {
  if (auto* c = ctx()) c->setSkin(std::move(skin));
}
// The pointer is borrowed from the context, and is null outside a pass.
GuiSkin* skin() {
  auto* c = ctx();
  return c ? &c->skin() : nullptr;
}

bool Button(const Rect& r, GuiContent content, const GuiStyle* style) {
  auto* c = ctx();
  return c && c->button(r, content, style);
}
bool RepeatButton(const Rect& r, GuiContent content, const GuiStyle* style) {
  auto* c = ctx();
  return c && c->repeatButton(r, content, style);
}
// Outside a pass the caller's value comes back unchanged, so assigning the result back does not
// flip a setting.
bool Toggle(const Rect& r, bool value, GuiContent content, const GuiStyle* style) {
  auto* c = ctx();
  return c ? c->toggle(r, value, content, style) : value;
}
void Label(const Rect& r, GuiContent content, const GuiStyle* style) {
  if (auto* c = ctx()) c->label(r, content, style);
}
void Box(const Rect& r, GuiContent content, const GuiStyle* style) {
  if (auto* c = ctx()) c->box(r, content, style);
}
void DrawTexture(const Rect& r, Texture* texture, vec4 tint) {
  if (auto* c = ctx()) c->drawTexture(r, texture, {0, 0, 1, 1}, tint);
}
void DrawTextureWithTexCoords(const Rect& r, Texture* texture, const Rect& uv, vec4 tint) {
  if (auto* c = ctx()) c->drawTexture(r, texture, uv, tint);
}
void BeginGroup(const Rect& r, GuiContent content, const GuiStyle* style) {
  if (auto* c = ctx()) c->beginGroup(r, content, style);
}
void EndGroup() {
  if (auto* c = ctx()) c->endGroup();
}
// Without a pass `draw` is not run and `r` is returned as given.
Rect Window(int id, const Rect& r, const std::function<void(int)>& draw, std::string_view title,
            const GuiStyle* style) {
  auto* c = ctx();
  return c ? c->window(id, r, draw, title, style) : r;
}
bool TextField(const Rect& r, std::string& text, int maxLength, const GuiStyle* style) {
  auto* c = ctx();
  return c && c->textField(r, text, maxLength, style, 0);
}
// A mask of 0 means plain text to textField, so it becomes '*' here; U'#' passes through as it is.
bool PasswordField(const Rect& r, std::string& text, char32_t mask, int maxLength, const GuiStyle* style) {
  auto* c = ctx();
  return c && c->textField(r, text, maxLength, style, mask ? mask : U'*');
}
void PushId(uint64_t id) {
  if (auto* c = ctx()) c->pushId(id);
}
void PopId() {
  if (auto* c = ctx()) c->popId();
}

// Reads 0 outside a pass, the same as when no control is held.
uint64_t activeControl() {
  auto* c = GuiContext::current();
  return c ? c->activeControl() : 0;
}

}  // namespace crease::GUI
