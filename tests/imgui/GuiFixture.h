#pragma once
// A headless engine with the render system (which owns the GUI) and components whose OnGUI
// runs a test's lambda. Pointer helpers take GUI pixels with the origin top left, as a
// window reports them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/imgui/Gui.h"
#include "platform/render/RenderSystem.h"

namespace crease::test {

class GuiHook : public Component {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

class GuiFixture : public ::testing::Test {
 protected:
  void start(int width = 960, int height = 640) {
    render_ = nullptr;
    engine_.reset();  // one engine at a time
    EngineConfig config;
    config.width = width;
    config.height = height;
    engine_ = std::make_unique<Engine>(config);
    render_ = &engine_->addSystem<RenderSystem>(*engine_);
  }
  void SetUp() override { start(); }

  GuiHook& hook(std::function<void()> draw) {
    GuiHook& h = engine_->world.create("gui").addComponent<GuiHook>();
    h.draw = std::move(draw);
    return h;
  }
  void frame() { engine_->tick(16'667); }
  void press(vec2 p) {
    engine_->input.pointerDown(p);
    frame();
  }
  void move(vec2 p) {
    engine_->input.pointerMove(p);
    frame();
  }
  void release(vec2 p) {
    engine_->input.pointerUp(p);
    frame();
  }
  GuiContext& gui() { return render_->gui(); }
  // Draw items of one control.
  int itemsOf(uint64_t control) const {
    int n = 0;
    for (const GuiDrawItem& it : render_->gui().drawList()) n += it.control == control;
    return n;
  }

  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
};

}  // namespace crease::test
