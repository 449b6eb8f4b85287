/*
 * Animates the loading picture by sliding an enlarged sheet behind a window one cell in size.
 * Start scales the sheet so that a cell exactly fills the window, Update turns the clock into a
 * cell index and a negative offset, and OnGUI draws the sheet at that offset inside a group. The
 * clock and index are static, so instances share them and any Start restarts them.
 */
#include "gui/SpriteGUILoading.h"

#include <glm/gtc/matrix_transform.hpp>

#include "gui/FrontEndHooks.h"
#include "platform/Engine.h"
#include "platform/imgui/Gui.h"
#include "platform/render/Texture.h"

using namespace crease;

int SpriteGUILoading::index = 0;
float SpriteGUILoading::waitTime = 0;
bool SpriteGUILoading::PlayAnimation = true;

void SpriteGUILoading::resetValue() {
  waitTime = 0;
  index = 0;
}

void SpriteGUILoading::Start() {
  resetValue();
  if (!spriteTexture) spriteTexture = Engine::get().resources.load<Texture>(kSheet);
  totalcell = std::max(1, rowCount * colCount);
  width = spriteTexture ? float(spriteTexture->width()) : float(colCount);
  height = spriteTexture ? float(spriteTexture->height()) : float(rowCount);
  size = {width / float(colCount), height / float(rowCount)};
  scaleFactor = {DisplayCordSprite[2] / size.x, DisplayCordSprite[3] / size.y};
  width *= scaleFactor.x;
  height *= scaleFactor.y;
  size *= scaleFactor;
}

void SpriteGUILoading::Update() {
  if (!PlayAnimation) return;
  waitTime += 0.01f;
  // A hair of slack: 0.01 is not exact in binary, and 0.02 x 50 must count as cell 1.
  index = int(waitTime * float(framePerSeconds) + 1e-3f) % (rowCount * colCount) % totalcell;
  // Cell 4 of the 3 x 3 sheet is column 1, row 1, so the sheet shifts by (-255, -189).
  offset = {-size.x * float(index % colCount), -size.y * float(index / colCount)};
}

void SpriteGUILoading::OnGUI() {
  if (!FrontEndHooks::isLoading().value_or(false) || !spriteTexture) return;
  const Engine& e = Engine::get();
  GUI::setDepth(-50);
  GUI::setMatrix(glm::scale(mat4(1), vec3(float(e.screenWidth()) / 960.0f, float(e.screenHeight()) / 640.0f, 1)));
  GUI::BeginGroup({DisplayCordSprite[0], DisplayCordSprite[1], DisplayCordSprite[2], DisplayCordSprite[3]});
  GUI::DrawTexture({offset.x, offset.y, width, height}, spriteTexture.get());
  GUI::EndGroup();
}
