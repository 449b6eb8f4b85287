#include "core/UIManager.h"

#include "core/GameStateHandler.h"
#include "gui/FrontEndHooks.h"
#include "gui/ui.h"
#include "platform/Engine.h"

using namespace crease;

void UIManager::Awake() {
  dump_.set(ownerId(), "frontend", [this](nlohmann::json& root) {
    root["frontend"]["store_popup_exit"] = store_popup_exit;
    root["frontend"]["backkeypresscount"] = backkeypresscount;
    root["frontend"]["isBackKeyPressed"] = ui::isBackKeyPressed;
  });
}

void UIManager::OnDestroy() { dump_.drop(); }

namespace {
// While the loading overlay is up the screen under it (often already INGAME) is not the
// player's to operate: a press there would freeze time and wait for a screen that is not
// drawn yet, so loading ignores the key whatever the state says.
bool loading() {
  return GameStateHandler::currentState == LOADING || FrontEndHooks::isLoading().value_or(false);
}
}  // namespace

void UIManager::PreUpdate() {
  if (!Engine::get().input.backKeyDown()) return;
  const GAME_STATE s = GameStateHandler::currentState;
  if (!loading() && s != HELP && s != SETTINGS) ui::isBackKeyPressed = true;
}

void UIManager::OnGUI() {
  ui::setGUIScale();
  if (store_popup_exit) ui::setEnabled(false);
  if (const CurrentState* handler = GameStateHandler::_currentState) (*handler)();
  routeBackKey();
  if (store_popup_exit) {
    ui::setEnabled(true);
    PopUp_Exit();
    if (store_popup_exit && backkeypresscount >= 2) {
      backkeypresscount = 0;
      store_popup_exit = false;
      FrontEndHooks::setTimeScale(1);
    }
  }
  if (FrontEndHooks::isLoading().value_or(false)) {
    ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
    ui::DrawTexture(0, 480, 960, 57, ZT_TEX_LOADING_SCREEN);
  }
}

void UIManager::routeBackKey() {
  if (!ui::isBackKeyPressed) return;
  if (loading()) {
    store_popup_exit = false;  // as for LOADING: the flag stays, the time scale is left alone
    return;
  }
  switch (GameStateHandler::currentState) {
    case SETTINGS:
    case LOADING:
      store_popup_exit = false;  // the flag stays for whoever wants it
      return;
    case MAIN_MENU:
      store_popup_exit = true;
      ++backkeypresscount;
      ui::isBackKeyPressed = false;
      FrontEndHooks::setTimeScale(0);
      return;
    case PAUSE_TO_MAIN_MENU:
    case HELP:
      return;
    default:
      // The screen's own handler consumes the flag on its next run, as its back button.
      FrontEndHooks::setTimeScale(0);
      return;
  }
}

void UIManager::PopUp_Exit() {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(206, 119, 547, 423, ZT_TEX_COMMON_FRAME_BG);
  ui::Label(275, 225, 423, 250, "Do you want to exit from the game ? ", 36, vec4(1), TextAnchor::UpperCenter);
  if (ui::Button(323, 427, 124, 55, ZT_BTN_YES_NORMAL, ZT_BTN_YES_ACTIVE)) Engine::get().services.quit();
  if (ui::Button(514, 427, 124, 55, ZT_BTN_NO_NORMAL, ZT_BTN_NO_ACTIVE)) {
    store_popup_exit = false;
    backkeypresscount = 0;
    FrontEndHooks::setTimeScale(1);
  }
}
