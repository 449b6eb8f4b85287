#pragma once
// An offscreen engine with the real window backend (SDL's offscreen driver, EGL on Mesa) and
// the render system: tests draw a scene, tick and read the frame back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlBackend.h"

namespace crease::test {

class OffscreenFixture : public ::testing::Test {
 protected:
  void start(int width, int height) {
    engine_.reset();  // one engine at a time
    EngineConfig config;
    config.mode = RunMode::Offscreen;
    config.width = width;
    config.height = height;
    engine_ = std::make_unique<Engine>(config);
    backend_ = makeSdlBackend(RunMode::Offscreen);
    ASSERT_TRUE(backend_->init(*engine_)) << "offscreen GL is needed for this test";
    render_ = &engine_->addSystem<RenderSystem>(*engine_);
  }
  void TearDown() override {
    if (backend_ && engine_) backend_->shutdown(*engine_);
    engine_.reset();
    backend_.reset();
  }
  void frame() {
    engine_->tick(16'667);
    backend_->present(*engine_);
  }
  // The frame, read back; `at(x, y)` with the origin top left.
  void grab() {
    ASSERT_TRUE(render_->readFrame(pixels_, w_, h_));
  }
  vec4 at(int x, int y) const {
    const uint8_t* p = &pixels_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  void save(const std::string& path) { ASSERT_TRUE(backend_->screenshot(path)); }

  Engine& engine() { return *engine_; }
  RenderSystem& render() { return *render_; }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Backend> backend_;
  RenderSystem* render_ = nullptr;
  std::vector<uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

}  // namespace crease::test
