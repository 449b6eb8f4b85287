/*
 * Draws a frame into a render target: the 3D scene once per camera in depth order, then the
 * recorded GUI over it, so render has to come before endGui. drawScene prepares the merged models
 * and gathers the cameras; drawCamera then runs opaque meshes, merged models, instanced meshes,
 * sky, shadows and blended parts, later passes testing against the depth the earlier ones left.
 * The passes share the current program, the GL switches and planes_, so moving one can change what
 * the next one draws with. GL objects are made by the first scene drawn, not by the constructor.
 * In on-demand mode render and endGui draw nothing, and readFrame does both halves when a frame is
 * asked for.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/gltf/ImageCodec.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GuiRenderer.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MergedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace crease {

namespace {

// The mask holds one bit per layer: an object on layer 8 passes when bit 8 (0x100) is set. The
// layer must stay below 32, or the shift is undefined.
bool drawable(const Component& c, uint32_t mask) {
  return c.isActiveAndEnabled() && !c.destroyPending() && (mask >> c.gameObject().layer() & 1u);
}

// Drawn this frame with the rest of its model.
static_assert(MergedRenderer::kMaxMatrices == 32, "the merged shader and slotScratch_ hold 32 matrices");

// A part whose model was not prepared for this frame number answers false and is drawn on its own,
// so a part goes through one path or the other. This is why drawScene prepares the models before
// the first camera.
bool merged(const MeshRenderer& r, uint64_t frame) { return r.joined() && r.mergedBy()->prepared(frame); }

// A soft round shadow: dark in the middle, gone at the rim.
std::shared_ptr<Texture> makeBlobTexture() {
  constexpr int kSize = 64;
  ImageData img;
  img.width = img.height = kSize;
  img.rgba.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, so the disc is symmetrical: x = 0 gives -0.984 and x = 63 gives
      // 0.984.
      const float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      uint8_t* p = &img.rgba[size_t(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // The power below 1 lifts the middle of the slope: halfway out, a = 0.5 becomes about 0.616,
      // stored as 157 instead of 128. The corners, where r passes 1, were clamped to 0.
      p[3] = uint8_t(std::lround(std::pow(a, 0.7f) * 255));
    }
  return Texture::fromImage(std::move(img));
}

}  // namespace

// Makes no GL objects here; a headless engine clears gpu_, which turns off all drawing. The
// reserved sizes are not limits, they just spare the first frames some allocations.
RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine),
      gpu_(!engine.headless()),
      onDemand_(engine.mode() == RunMode::Offscreen && engine.config().drawShotsOnly) {
  cameras_.reserve(16);
  mergedModels_.reserve(64);
  blended_.reserve(256);
  // The GUI's per-hook state (matrix, depth, colour, enabled) starts afresh for each component.
  engine_.world.beforeEachGui = [this] { gui_.resetHookState(); };
  // Pictures loaded from now on decode on the workers while the frame goes on.
  if (gpu_) Texture::setDecodeAhead(true);
}

RenderSystem::~RenderSystem() {
  // The hook captured this object, so it must not outlive it in the world.
  engine_.world.beforeEachGui = nullptr;
  if (gpu_) Texture::setDecodeAhead(false);
}

bool RenderSystem::initGl() {
  // Set before anything can fail, so that initGl runs once. When a shader does not build, gpu_
  // goes false as well and later frames stop at that test.
  glReady_ = true;
  target_ = std::make_unique<RenderTarget>();
  guiRenderer_ = std::make_unique<GuiRenderer>();
  mesh_ = std::make_unique<Shader>();
  instanced_ = std::make_unique<Shader>();
  merged_ = std::make_unique<Shader>();
  sky_ = std::make_unique<Shader>();
  // One pair of mesh sources gives three programs, told apart by the define put in. The chain
  // stops at the first failure, so later programs may be unbuilt when ok is false.
  const bool ok = mesh_->build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) &&
                  instanced_->build("instanced", shaders::kMeshVertex, shaders::kMeshFragment, "#define INSTANCED\n") &&
                  merged_->build("merged", shaders::kMeshVertex, shaders::kMeshFragment, "#define MERGED\n") &&
                  sky_->build("sky", shaders::kSkyVertex, shaders::kSkyFragment) && guiRenderer_->init();
  if (!ok) {
    log::error("the renderer's shaders did not build; nothing will be drawn");
    gpu_ = false;
    return false;
  }
  blobQuad_ = Mesh::plane(vec2(2, 2));
  blobTexture_ = makeBlobTexture();
  // Fronts are clockwise in the game's space, and stay so on the screen.
  glFrontFace(GL_CW);
  // A false answer here costs just the current scene: glReady_ and gpu_ stay true, so the next
  // frame draws.
  return gl::check("renderer init");
}

// Clears the counters and frameDrawn_ even when it draws nothing, so that in on-demand mode
// readFrame knows a new frame is due.
void RenderSystem::render() {
  stats_ = {};
  frameDrawn_ = false;
  if (!gpu_ || onDemand_) return;
  drawScene();
}

void RenderSystem::drawScene() {
  if (!glReady_ && !initGl()) return;
  const int w = engine_.screenWidth(), h = engine_.screenHeight();
  if (!target_->ensure(w, h)) return;
  target_->bind();
  // Scissor and depth mask also limit glClear. Left over from an earlier frame, they would leave
  // part of the target uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  // Models drawn merged read their parts once, for every camera.
  ++frame_;
  // Holds raw pointers good for this frame only; the list is rebuilt before any camera uses it.
  mergedModels_.clear();
  for (MergedRenderer* m : Registry<MergedRenderer>::all())
    if (!m->destroyPending() && m->prepare(frame_)) mergedModels_.push_back(m);

  cameras_.clear();
  for (Camera* c : Registry<Camera>::all())
    if (c->isActiveAndEnabled() && !c->destroyPending()) cameras_.push_back(c);
  // Lower depth draws first, so higher cameras land on top. The id settles equal depths, since
  // std::sort promises no order for ties and overlapping cameras could otherwise swap.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->id() < b->id();
  });
  for (const Camera* c : cameras_) drawCamera(*c, w, h);
  // The last camera left its own rectangle as the scissor, which would clip whatever is drawn
  // next.
  glDisable(GL_SCISSOR_TEST);
  static gl::FrameCheck check("render");
  check();
}

// Also makes the shader current, and the glUniform calls after it rely on that. Call it again
// whenever a pass returns to a program after another was used. It sets uShadow to 0, so the shadow
// pass must set its 1 afterwards.
void RenderSystem::setFrameUniforms(Shader& s, const mat4& vp, vec3 cameraPos) {
  s.use();
  glUniformMatrix4fv(s.uniform("uViewProjection"), 1, GL_FALSE, &vp[0][0]);
  // The direction must not be zero, as normalising divides by its length.
  const vec3 sun = glm::normalize(lighting.sunDirection);
  glUniform3fv(s.uniform("uSunDirection"), 1, &sun[0]);
  const vec3 sunColor = lighting.sunColor * lighting.sunIntensity;
  glUniform3fv(s.uniform("uSunColor"), 1, &sunColor[0]);
  glUniform3fv(s.uniform("uAmbient"), 1, &lighting.ambient[0]);
  glUniform3fv(s.uniform("uCameraPosition"), 1, &cameraPos[0]);
  glUniform4f(s.uniform("uFog"), lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f, 0);
  glUniform3fv(s.uniform("uFogColor"), 1, &lighting.fogColor[0]);
  glUniform1f(s.uniform("uShadow"), 0);
  glUniform1i(s.uniform("uTexture"), 0);
  glUniform1i(s.uniform("uTexture1"), 1);
  glUniform1i(s.uniform("uTexture2"), 2);
  glUniform1i(s.uniform("uTexture3"), 3);
}

// The uniforms of one object's material and placement, shared by meshes and the crowd.
void RenderSystem::setPartUniforms(Shader& s, const mat4& model, const Material& m) {
  glUniformMatrix4fv(s.uniform("uModel"), 1, GL_FALSE, &model[0][0]);
  // The inverse transpose keeps normals square to the surface under uneven scale: a model
  // stretched by 2 in y needs its normals' y multiplied by 0.5, not 2.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(s.uniform("uNormalMatrix"), 1, GL_FALSE, &normal[0][0]);
  glUniform4fv(s.uniform("uColor"), 1, &m.color[0]);
  glUniform3fv(s.uniform("uEmissive"), 1, &m.emissive[0]);
  glUniform4f(s.uniform("uUvTransform"), m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y);
  glUniform1f(s.uniform("uLit"), m.lit ? 1.0f : 0.0f);
  // Name 0 means no picture to use, and the part is drawn untextured. The bind goes to the active
  // texture unit, which must be unit 0 here.
  const unsigned tex = m.texture ? m.texture->glName() : 0;
  glUniform1f(s.uniform("uTextured"), tex ? 1.0f : 0.0f);
  if (tex) glBindTexture(GL_TEXTURE_2D, tex);
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
}

// The shader must already be current with its frame uniforms set.
void RenderSystem::drawPart(Shader& s, const mat4& model, Mesh& mesh, const Material& m) {
  setPartUniforms(s, model, m);
  mesh.bind();
  glDrawElements(GL_TRIANGLES, GLsizei(mesh.data().indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += int64_t(mesh.triangleCount());
}

// Draws a prepared model call by call, with merged_ current. Without `flatten` it sends the full
// look of each slot; with it, only matrices go out, for a shadow of the slots that cast one.
void RenderSystem::drawMerged(const MergedRenderer& m, const mat4* flatten, bool far) {
  Shader& s = *merged_;
  m.mesh()->bind();
  for (const MergedRenderer::Call& c : m.calls()) {
    const mat4* models = c.model.data();
    if (flatten) {
      bool any = false;
      for (int i = 0; i < c.matrices; ++i) {
        any = any || c.casts[size_t(i)];
        // A call's slots go out in one draw, so a slot that casts no shadow can not be skipped; it
        // gets the hidden matrix instead. A call with no caster at all is dropped below.
        slotScratch_[i] = c.casts[size_t(i)] ? *flatten * c.model[size_t(i)] : MergedRenderer::hiddenMatrix();
      }
      if (!any) continue;
      models = slotScratch_;
    } else {
      glUniform4fv(s.uniform("uSlotColor"), c.slots, &c.color[0][0]);
      glUniform4fv(s.uniform("uSlotUv"), c.slots, &c.uv[0][0]);
      glUniform4fv(s.uniform("uSlotLook"), c.slots, &c.look[0][0]);
      // Counts down so that unit 0 is the active one at the end, as setPartUniforms and drawSky
      // bind without choosing a unit.
      for (int u = MergedRenderer::kMaxTextures - 1; u >= 0; --u) {
        glActiveTexture(GLenum(GL_TEXTURE0 + u));
        glBindTexture(GL_TEXTURE_2D, c.textures[size_t(u)]);
      }
      if (c.doubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
    }
    glUniformMatrix4fv(s.uniform("uSlotModel"), c.matrices, GL_FALSE, &models[0][0][0]);
    const uint32_t first = far ? c.farFirstIndex : c.firstIndex, count = far ? c.farIndexCount : c.indexCount;
    if (count == 0) continue;
    // With an index buffer bound, the pointer argument is an offset in bytes: first index 300
    // starts at byte 1200.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += int64_t(count / 3);
  }
}

void RenderSystem::drawSky(const Camera& camera, const mat4& projection, const mat4& view) {
  sky_->use();
  // Without the translation the sky depends on where the camera looks, not on where it stands.
  const mat4 rotationOnly = mat4(glm::mat3(view));
  const mat4 inv = glm::inverse(projection * rotationOnly);
  glUniformMatrix4fv(sky_->uniform("uInverseViewRotationProjection"), 1, GL_FALSE, &inv[0][0]);
  const unsigned pano = sky.panorama ? sky.panorama->glName() : 0;
  glUniform1f(sky_->uniform("uHasPanorama"), pano ? 1.0f : 0.0f);
  glUniform1i(sky_->uniform("uPanorama"), 0);
  if (pano) glBindTexture(GL_TEXTURE_2D, pano);
  glUniform3fv(sky_->uniform("uZenith"), 1, &sky.zenith[0]);
  glUniform3fv(sky_->uniform("uHorizon"), 1, &sky.horizon[0]);
  glUniform3fv(sky_->uniform("uGround"), 1, &sky.ground[0]);
  const vec3 sun = glm::normalize(lighting.sunDirection);
  glUniform3fv(sky_->uniform("uSunDirection"), 1, &sun[0]);
  glUniform3fv(sky_->uniform("uSunColor"), 1, &lighting.sunColor[0]);
  glUniform1f(sky_->uniform("uSunDisc"), sky.sunDisc ? 1.0f : 0.0f);
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is 1 and the sky lies at the far plane, so equal depth has to pass; GL_LESS
  // would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The vertex shader makes the triangle from gl_VertexID; any vertex array will do.
  blobQuad_->bind();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

namespace {
// The six planes of a view-projection, each (normal, distance) with the inside positive.
void frustumPlanes(const mat4& m, vec4 out[6]) {
  // glm indexes column first, so these gather the rows. A point is inside when -w <= x <= w, and
  // likewise for y and z, which makes each plane the last row plus or minus another.
  const vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  out[0] = r3 + r0;
  out[1] = r3 - r0;
  out[2] = r3 + r1;
  out[3] = r3 - r1;
  out[4] = r3 + r2;
  out[5] = r3 - r2;
  // Unit normals turn the plane equation into a distance in world units, which visible() compares
  // with a radius. The floor avoids dividing by zero.
  for (int i = 0; i < 6; ++i) out[i] /= std::max(1e-12f, glm::length(vec3(out[i])));
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -3, radius 2 is out and
// radius 4 stays. A sphere just outside a corner can still pass, which costs a draw but loses
// nothing.
bool visible(const vec4 planes[6], vec4 sphere) {
  for (int i = 0; i < 6; ++i)
    if (glm::dot(vec3(planes[i]), vec3(sphere)) + planes[i].w < -sphere.w) return false;
  return true;
}

// Whether the nearest of the copies (within bounds `b`) would stand under the mesh's far size
// on screen, from a camera at `eye` drawing `viewportHeight` pixels high.
bool seenUnder(const InstancedMesh& im, vec4 b, vec3 eye, const mat4& projection, float viewportHeight) {
  // Takes the largest scale and the nearest possible distance, so it errs towards the full mesh. A
  // height of 2 at distance 30, with a projection scale of 1.5 and 600 pixels, gives 2 * 1.5 * 600
  // * 0.5 / 30 = 30 pixels. The distance is held at 1 or more for an eye inside the bounds.
  const float height = (im.mesh->boundsMax().y - im.mesh->boundsMin().y) * im.largestScale();
  const float distance = std::max(1.0f, glm::length(vec3(b) - eye) - b.w);
  return height * projection[1][1] * viewportHeight * 0.5f / distance < im.farPixels;
}
}  // namespace

void RenderSystem::drawCamera(const Camera& camera, int width, int height) {
  const vec4 pr = camera.pixelRect(width, height);
  // Rounds outwards so that a fractional rectangle is fully covered: x = 10.4 with width 100.2
  // becomes 10 to 111. An empty rectangle returns before it is counted as a camera.
  const int x0 = int(std::floor(pr.x)), y0 = int(std::floor(pr.y));
  const int x1 = int(std::ceil(pr.x + pr.z)), y1 = int(std::ceil(pr.y + pr.w));
  if (x1 <= x0 || y1 <= y0) return;
  ++stats_.cameras;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  // glClear ignores the viewport but obeys the scissor, so this is what keeps a camera from wiping
  // its neighbours' part of the screen.
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    // Colour is left alone because the sky pass fills what the opaque world does not cover.
    case ClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case ClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    // Even here the stencil is cleared: drawShadows needs it at 0 for each camera, or pixels
    // darkened for an earlier one would get no shadow.
    case ClearFlags::Nothing: glClear(GL_STENCIL_BUFFER_BIT); break;
  }
  const float aspect = pr.w > 0 ? pr.z / pr.w : 1.0f;
  const mat4 view = camera.viewMatrix();
  const mat4 projection = camera.projectionMatrix(aspect);
  const mat4 vp = projection * view;
  const vec3 eye = camera.transform().position();
  frustumPlanes(vp, planes_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  // Opaque parts now; blended ones wait for the sort.
  setFrameUniforms(*mesh_, vp, eye);
  blended_.clear();
  for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
    if (!drawable(*r, camera.cullingMask) || r->parts.empty() || merged(*r, frame_)) continue;
    const vec4 bounds = r->worldBounds();
    if (!visible(planes_, bounds)) {
      ++stats_.culled;
      continue;
    }
    // Counts per camera, so a renderer seen by two cameras adds two.
    ++stats_.objects;
    const mat4 model = r->transform().renderMatrix();
    for (size_t i = 0; i < r->parts.size(); ++i) {
      const MeshRenderer::Part& p = r->parts[i];
      if (!p.mesh) continue;
      static const Material kPlain;
      // No materials gives the plain one, and an index out of range falls back to the first: index
      // 5 of 3 materials uses material 0.
      const Material& m = r->materials.empty()
                              ? kPlain
                              : r->materials[size_t(p.material) < r->materials.size() ? size_t(p.material) : 0];
      if (m.blend) {
        // The distance is to the centre of the whole renderer's bounds, so blended parts of one
        // renderer tie and have no set order among themselves.
        blended_.push_back({r, i, glm::length(vec3(bounds) - eye)});
        continue;
      }
      drawPart(*mesh_, model, *p.mesh, m);
    }
  }

  // The animated models, merged.
  bool mergedReady = false;
  for (const MergedRenderer* m : mergedModels_) {
    if (!(camera.cullingMask >> m->gameObject().layer() & 1u)) continue;
    if (!visible(planes_, m->bounds())) {
      ++stats_.culled;
      continue;
    }
    if (!mergedReady) {
      setFrameUniforms(*merged_, vp, eye);
      mergedReady = true;
    }
    ++stats_.objects;
    // How wide the camera shows the model's sphere, in pixels (perspective or not: w divides).
    const vec4 b = m->bounds();
    const float w = (vp * vec4(vec3(b), 1)).w;
    // Radius 1 with a projection scale of 1.5, w = 30 and 600 pixels of height gives 30 pixels
    // across, so a limit of 40 picks the far level. A centre at or behind the camera has no usable
    // w and keeps full detail, and a limit of 0 turns the far level off.
    const bool far = farDetailPixels > 0 && w > 1e-4f && b.w * projection[1][1] / w * pr.w < farDetailPixels;
    if (far) ++stats_.farModels;
    drawMerged(*m, nullptr, far);
  }

  // The crowd: one draw call per instanced mesh.
  bool instancedReady = false;
  for (InstancedMesh* im : Registry<InstancedMesh>::all()) {
    if (!drawable(*im, camera.cullingMask) || !im->mesh || im->instances.empty()) continue;
    const vec4 bounds = im->worldBounds();
    if (!visible(planes_, bounds)) {
      ++stats_.culled;
      continue;
    }
    if (!instancedReady) {
      setFrameUniforms(*instanced_, vp, eye);
      instancedReady = true;
    }
    const Material& m = im->material;
    const mat4 model = im->transform().renderMatrix();
    Shader& s = *instanced_;
    setPartUniforms(s, model, m);
    glUniform4f(s.uniform("uCrowd"), im->time, im->excitement, 0, im->figures ? 1.0f : 0.0f);
    Mesh& mesh = im->farMesh && seenUnder(*im, bounds, eye, projection, pr.w) ? *im->farMesh : *im->mesh;
    const unsigned buffer = im->glBuffer();
    mesh.bindInstances(buffer);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.data().indices.size()), GL_UNSIGNED_INT, nullptr,
                            GLsizei(im->instances.size()));
    ++stats_.drawCalls;
    stats_.instances += int(im->instances.size());
    stats_.triangles += int64_t(mesh.triangleCount()) * int64_t(im->instances.size());
  }

  // The sky after the opaque world, at the far plane behind it: only the pixels nothing
  // covers pay for it (on a software rasteriser that is most of the frame's shading saved).
  if (camera.clearFlags == ClearFlags::Skybox) drawSky(camera, projection, view);

  // Shadows need the opaque depth to know where the ground shows, and come before the blended
  // parts so that glass and the like lie over them.
  if (shadows.enabled) drawShadows(vp, eye);

  if (!blended_.empty()) {
    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    // The passes above may have left another program current.
    setFrameUniforms(*mesh_, vp, eye);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended parts still test depth but do not write it, so a near one can not cut out another
    // drawn after it.
    glDepthMask(GL_FALSE);
    for (const Blended& b : blended_) {
      const MeshRenderer& r = *b.renderer;
      const MeshRenderer::Part& p = r.parts[b.part];
      // There is no test for an empty list: a renderer without materials used kPlain above, so a
      // default Material must stay unblended.
      const Material& m = r.materials[size_t(p.material) < r.materials.size() ? size_t(p.material) : 0];
      drawPart(*mesh_, r.transform().renderMatrix(), *p.mesh, m);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Keeps a later index buffer bind from changing the last mesh's vertex array.
  glBindVertexArray(0);
}

void RenderSystem::drawShadows(const mat4& vp, vec3 eye) {
  // Flatten along the sun onto the plane; a sun near the horizon would stretch shadows
  // without end, so its slope is limited.
  vec3 l = glm::normalize(lighting.sunDirection);
  // The sun points down, so y is negative. At the limit a shadow moves at most 1 / 0.15, about 6.7
  // units, sideways per unit of height; a sun below the horizon is brought to the same limit.
  if (l.y > -0.15f) {
    l.y = -0.15f;
    l = glm::normalize(l);
  }
  const float h = shadows.planeY + 0.02f;
  mat4 flatten(1);
  // Slides each point along the sun until y = h. With l = (0.6, -0.8, 0) and h = 0.02, a point at
  // x = 0, y = 2.02 lands at x = 0.75 * 2.02 - 0.75 * 0.02 = 1.5. The h lift keeps the result off
  // the plane itself.
  flatten[1] = vec4(-l.x / l.y, 0, -l.z / l.y, 0);
  flatten[3] = vec4(l.x / l.y * h, h, l.z / l.y * h, 1);

  bool begun = false;
  // Sets up on the first caster, so a scene without any pays nothing. `ready` belongs to one
  // program, whose uniforms must be set separately, while `begun` covers the blend, depth and
  // stencil state both programs share.
  auto begin = [&](Shader& s, bool& ready) {
    if (!ready) {
      ready = true;
      setFrameUniforms(s, vp, eye);
      glUniform1f(s.uniform("uShadow"), 1);
      glUniform4fv(s.uniform("uShadowColor"), 1, &shadows.color[0]);
    }
    if (begun) return;
    begun = true;
    glEnable(GL_BLEND);
    // The alpha factors leave the target's alpha as it was while the colour darkens.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Each pixel darkens once however many parts fall on it.
    glEnable(GL_STENCIL_TEST);
    // The first fragment finds 0, passes and raises it to 1; later ones at that pixel then fail.
    // The merged models use the same stencil, so they do not darken a mesh's shadow twice.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
  };
  bool parts = false;
  for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
    // No frustum test here: a caster out of view can still throw its shadow into it.
    if (!r->castShadows || !r->isActiveAndEnabled() || r->destroyPending() || merged(*r, frame_)) continue;
    begin(*mesh_, parts);
    const mat4 model = flatten * r->transform().renderMatrix();
    glUniformMatrix4fv(mesh_->uniform("uModel"), 1, GL_FALSE, &model[0][0]);
    for (const MeshRenderer::Part& p : r->parts) {
      if (!p.mesh) continue;
      p.mesh->bind();
      glDrawElements(GL_TRIANGLES, GLsizei(p.mesh->data().indices.size()), GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      stats_.triangles += int64_t(p.mesh->triangleCount());
    }
  }
  // Must run before the merged loop, while mesh_ is still current, since glUniform writes to the
  // current program.
  if (parts) glUniform1f(mesh_->uniform("uShadow"), 0);
  bool models = false;
  for (const MergedRenderer* m : mergedModels_) {
    if (!m->castsShadow()) continue;
    begin(*merged_, models);
    drawMerged(*m, &flatten, true);  // a flat dark shape: the far level's outline is enough
  }
  if (models) glUniform1f(merged_->uniform("uShadow"), 0);
  // Blobs are drawn without the stencil, so they do add up with each other and with the flat
  // shadows.
  if (begun) glDisable(GL_STENCIL_TEST);

  // Blob shadows: a soft disc under the object, smaller and fainter the higher it is.
  bool blobs = false;
  for (BlobShadow* b : Registry<BlobShadow>::all()) {
    if (!b->isActiveAndEnabled() || b->destroyPending()) continue;
    const vec3 p = b->transform().renderPosition();
    const float height = std::max(0.0f, p.y - shadows.planeY);
    // With fadeHeight 4, an object 1 above the plane has fade 0.75, so its blob has 0.9 of the
    // radius and 0.75 of the opacity. A fadeHeight of 0 or less never fades.
    const float fade = b->fadeHeight > 0 ? std::clamp(1.0f - height / b->fadeHeight, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0) continue;
    if (!blobs) {
      blobs = true;
      // Sets the whole state again, because the casters above may have left merged_ current or may
      // not have run at all.
      setFrameUniforms(*mesh_, vp, eye);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-2, -2);
    }
    const float radius = b->radius * (0.6f + 0.4f * fade);
    const mat4 model = glm::scale(glm::translate(mat4(1), vec3(p.x, shadows.planeY + 0.03f, p.z)), vec3(radius, 1, radius));
    Material m;
    m.texture = blobTexture_;
    m.color = vec4(0, 0, 0, b->opacity * fade);
    m.lit = false;
    // drawPart sets culling from the material, so this is what keeps it off for the disc.
    m.doubleSided = true;
    drawPart(*mesh_, model, *blobQuad_, m);
  }
  if (begun || blobs) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void RenderSystem::beginGui() {
  gui_.beginPass(engine_.input, engine_.screenWidth(), engine_.screenHeight(), engine_.time.realTime());
}

// Goes on through the list after finding a picture that is not ready, so the others still get
// their upload.
bool RenderSystem::guiPicturesReady() {
  bool ready = true;
  for (const GuiDrawItem& it : gui_.drawList()) {
    if (!it.texture) continue;
    // What has decoded goes up now, so the frame that shows the screen has less to send.
    if (it.texture->ready()) it.texture->glName(false);
    else ready = false;
  }
  return ready;
}

void RenderSystem::drawGui() {
  held_ = false;
  heldFrames_ = 0;
  target_->bind();
  guiRenderer_->draw(gui_, target_->width(), target_->height(), stats_);
}

// Draws the GUI over the scene, or holds it while its pictures decode. The hold is limited: were
// kMaxHeldFrames 3, the fourth pass in a row would be drawn regardless. target_ is null until
// initGl, so glReady_ is tested first.
void RenderSystem::endGui() {
  gui_.endPass();
  held_ = false;
  if (!gpu_ || onDemand_ || !glReady_ || !target_->framebuffer()) return;
  if (heldFrames_ < kMaxHeldFrames && !guiPicturesReady()) {
    held_ = true;
    ++heldFrames_;
    return;
  }
  drawGui();
}

// Finishes whatever the frame still lacks before reading it. The size is written only on success.
bool RenderSystem::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (gpu_ && onDemand_ && !frameDrawn_) {
    // The frame the tick left: its scene now, then the GUI pass's record over it.
    frameDrawn_ = true;
    drawScene();
    if (glReady_ && target_ && target_->framebuffer()) drawGui();  // waits for the pictures
  }
  if (held_ && target_ && target_->framebuffer()) drawGui();  // waits for the pictures
  // gpu_ is tested again because drawScene above may have run initGl and turned it off.
  if (!gpu_ || !target_ || !target_->read(rgba)) return false;
  width = target_->width();
  height = target_->height();
  return true;
}

void RenderSystem::presentToWindow(int w, int h) const {
  // There is no target before the first scene, and then the window is left as it is.
  if (target_) target_->blitToWindow(w, h);
}

bool RenderSystem::writeFrame(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!readFrame(rgba, w, h)) return false;
  if (!writePngFile(path, w, h, rgba.data())) {
    log::error("can not write the screenshot %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace crease
