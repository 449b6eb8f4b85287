#pragma once
// The delivery scene (the real layout of Scenes/InGame.json) with the banner added and the
// ground list handed to the match: a test sets camera modes, effects and banners and steps
// frames itself; GUI passes run through the fixture's driver and their draw list is kept.
#include <string>
#include <vector>

#include "delivery/DeliveryScene.h"
#include "match/Banners.h"
#include "platform/anim/Animation.h"
#include "platform/imgui/GuiContext.h"
#include "platform/render/Camera.h"

namespace presentationtest {

using namespace crease;

class PresentationScene : public deliverytest::DeliveryScene {
 protected:
  void SetUp() override {
    DeliveryScene::SetUp();
    banners = &world().find("Match", true)->addComponent<Banners>();
    auto data = engine->resources.load<game::SceneData>("Scenes/InGame");
    controller->scene.grounds = data->grounds;
    director = CameraManager::SharedInstance();
    effects = Effects::SharedInstance();
    frame();
  }

  Camera* cam(const char* name) {
    GameObject* o = world().find(name, true);
    return o ? o->getComponent<Camera>() : nullptr;
  }
  bool on(const char* name) {
    Camera* c = cam(name);
    return c && c->isActiveAndEnabled();
  }
  Camera* mainCam() { return director->MainCamera.get(); }

  // One frame whose GUI pass runs `fn`; what it drew is kept in `drawn` and `texts`.
  template <class F>
  void pass(F fn) {
    driver->fn = fn;
    frame();
    driver->fn = nullptr;
    drawn.clear();
    texts.clear();
    const GuiContext& g = engine->system<RenderSystem>()->gui();
    for (const GuiDrawItem& i : g.drawList()) {
      drawn.push_back(i);
      if (i.kind == GuiDrawItem::Kind::Text) texts.emplace_back(g.text(i));
    }
  }
  bool drewText(const std::string& t) const {
    for (const std::string& s : texts)
      if (s == t) return true;
    return false;
  }
  int pictures() const {
    int n = 0;
    for (const GuiDrawItem& i : drawn) n += i.kind == GuiDrawItem::Kind::Texture;
    return n;
  }

  Banners* banners = nullptr;
  CameraManager* director = nullptr;
  Effects* effects = nullptr;
  std::vector<GuiDrawItem> drawn;
  std::vector<std::string> texts;
};

}  // namespace presentationtest
