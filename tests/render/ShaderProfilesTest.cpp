// The shaders are kept to the GLSL both desktop GL 3.3 and GLES 3.0 accept: build every one
// under each, on a context of that kind.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/render/Gl.h"
#include "platform/render/Shader.h"

namespace crease {
namespace {

// Each profile row becomes one test run that initialises video, opens a hidden window with a
// context of that kind, builds the listed shader pairs in it, then tears down context, window and
// video in that order.
struct Profile {
  const char* name;
  int profile, major, minor;
  bool es;
};

class ShaderProfilesTest : public ::testing::TestWithParam<Profile> {};

TEST_P(ShaderProfilesTest, EveryShaderBuilds) {
  const Profile& p = GetParam();
  // Set before the video subsystem starts, because SDL picks its driver during initialisation.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL wants the context attributes set before the window that will carry the context is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
  SDL_Window* window = SDL_CreateWindow("shaders", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // A machine that cannot give this context skips; GTEST_SKIP returns at once, so window and video
  // are released first.
  if (!context) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no " << p.name << " context here: " << SDL_GetError();
  }
  gl::contextCreated();
  {
    struct Source {
      const char* name;
      const char* vertex;
      const char* fragment;
      const char* defines;
    };
    // The mesh pair is listed twice so that its INSTANCED variant is compiled too.
    const Source sources[] = {
        {"mesh", shaders::kMeshVertex, shaders::kMeshFragment, ""},
        {"instanced", shaders::kMeshVertex, shaders::kMeshFragment, "#define INSTANCED\n"},
        {"sky", shaders::kSkyVertex, shaders::kSkyFragment, ""},
        {"gui", shaders::kGuiVertex, shaders::kGuiFragment, ""},
    };
    for (const Source& s : sources) {
      // Scoped to one iteration, so each Shader is destroyed while the context still exists.
      Shader shader;
      EXPECT_TRUE(shader.build(s.name, s.vertex, s.fragment, s.defines, p.es)) << s.name << " on " << p.name;
    }
  }
  SDL_GL_DeleteContext(context);
  gl::contextDestroyed();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The suffixes are spelled out because gtest names cannot hold the spaces and dots in
// Profile::name.
INSTANTIATE_TEST_SUITE_P(Profiles, ShaderProfilesTest,
                         ::testing::Values(Profile{"GL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                           Profile{"GLES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}),
                         [](const auto& info) { return info.param.es ? std::string("Gles30") : std::string("Gl33Core"); });

}  // namespace
}  // namespace crease
