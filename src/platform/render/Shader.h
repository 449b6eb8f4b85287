#pragma once
// A GL program from GLSL written in the subset shared by "#version 330 core" and
// "#version 300 es": the version line (and any defines) go in front at load, so the same
// source serves desktop GL now and GLES later.
#include <string>
#include <string_view>
#include <unordered_map>

namespace crease {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // False with a log line when it does not compile or link; the program is then not used.
  bool build(std::string_view name, std::string_view vertex, std::string_view fragment,
             std::string_view defines = {}, bool es = false);
  bool ok() const { return program_ != 0; }
  unsigned program() const { return program_; }
  void use() const;
  // Uniform locations, looked up once (-1 for one the compiler removed).
  int uniform(const char* name);

  // The version line and precision a source starts with.
  static std::string prelude(bool es);

 private:
  unsigned program_ = 0, generation_ = 0;
  std::unordered_map<const char*, int> uniforms_;
};

namespace shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;
}  // namespace shaders

}  // namespace crease
