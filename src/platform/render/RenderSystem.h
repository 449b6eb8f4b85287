#pragma once
// The renderer, an engine system. render() (step 7 of the frame) draws every enabled camera
// by depth into its viewport: sky, opaque meshes, the crowd's instances, shadows, then the
// blended meshes far to near. beginGui()/endGui() bracket the GUI pass (step 8): the pass
// records into gui() and, in the GL modes, endGui draws the record over the picture. The
// window backend then presents the frame (step 9) and can read it back for a screenshot.
//
// A new screen's pictures decode on worker threads. While one the GUI pass drew is still
// decoding, the frame is held (for at most kMaxHeldFrames in a row): its GUI is not drawn and
// the window keeps showing the last whole frame, so the game runs on at its rate and the new
// screen appears complete a frame or two later, never half drawn. A screenshot of a held
// frame waits for its pictures and finishes it first, so screenshots show every frame whole.
//
// Headless runs make no GL call at all: render() does nothing and the GUI still records, so
// hit tests, layout and the draw list work the same.
//
// Offscreen with EngineConfig::drawShotsOnly (--shots-only), frames are run as headless ones
// are and drawn only when readFrame asks for one: the frame as the tick left it (its cameras,
// the GUI pass's record), drawn then. A picture test that looks at two frames draws two.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/imgui/GuiContext.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderStats.h"

namespace crease {

class Camera;
class MeshRenderer;
class MergedRenderer;
class RenderTarget;
class GuiRenderer;
class Shader;
class Mesh;
struct Material;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  Lighting lighting;
  Sky sky;
  Shadows shadows;
  // An animated model whose bounding sphere a camera shows smaller than this many pixels across
  // draws its parts' far levels of detail (a fielder on the boundary, the field view's figures);
  // its planar shadow always does. 0: always the near level.
  float farDetailPixels = 110;

  GuiContext& gui() { return gui_; }
  const RenderStats& stats() const { return stats_; }
  // True in the GL modes once the shaders built; false headless (and where GL failed).
  bool drawing() const { return gpu_; }

  static constexpr int kMaxHeldFrames = 30;

  // The last drawn frame, RGBA, top row first; false when nothing was drawn.
  bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // That frame as a PNG file; false, with a log line where the file could not be written.
  bool writeFrame(const std::string& path);
  // This frame waits for its pictures: the window shows the last whole one.
  bool frameHeld() const { return held_; }
  int framesHeld() const { return heldFrames_; }  // held in a row so far, or 0
  // Window backend: copy the frame to the window's own frame buffer, scaled to it.
  void presentToWindow(int windowWidth, int windowHeight) const;

  void render() override;
  void beginGui() override;
  void endGui() override;

 private:
  bool initGl();
  void drawScene();
  void drawCamera(const Camera& camera, int width, int height);
  void drawSky(const Camera& camera, const mat4& projection, const mat4& view);
  void setFrameUniforms(Shader& s, const mat4& viewProjection, vec3 cameraPos);
  void setPartUniforms(Shader& s, const mat4& model, const Material& m);
  void drawPart(Shader& s, const mat4& model, Mesh& mesh, const Material& m);
  // A model's merged parts; with `flatten`, their shadow.
  void drawMerged(const MergedRenderer& m, const mat4* flatten, bool far);
  void drawShadows(const mat4& viewProjection, vec3 cameraPos);
  bool guiPicturesReady();  // uploads those that are
  void drawGui();

  Engine& engine_;
  bool gpu_;
  bool glReady_ = false;
  bool held_ = false;
  int heldFrames_ = 0;
  bool onDemand_;            // drawShotsOnly
  bool frameDrawn_ = false;  // on demand: this frame has been drawn
  GuiContext gui_;
  RenderStats stats_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<GuiRenderer> guiRenderer_;
  std::unique_ptr<Shader> mesh_, instanced_, merged_, sky_;
  std::shared_ptr<Mesh> blobQuad_;
  std::shared_ptr<class Texture> blobTexture_;
  // Per-frame lists, kept to reuse their storage.
  std::vector<Camera*> cameras_;
  std::vector<MergedRenderer*> mergedModels_;  // prepared this frame, something to draw
  uint64_t frame_ = 0;
  mat4 slotScratch_[32];  // MergedRenderer::kMaxMatrices
  struct Blended {
    MeshRenderer* renderer;
    size_t part;
    float distance;
  };
  std::vector<Blended> blended_;
  vec4 planes_[6];
};

}  // namespace crease
