/*
 * Builds GL programs from GLSL text and holds the sources the renderer draws with. A build puts
 * the version line and the defines in front of both stages, compiles them, links them, and only
 * then stores the program with the GL generation it belongs to. Uniform locations are fetched from
 * that program on first request and kept until the next successful build, so a build has to come
 * before any lookup. One mesh source serves plain, instanced and merged drawing, with the defines
 * choosing which inputs and branches exist; the sky and the GUI have source pairs of their own.
 */
#include "platform/render/Shader.h"

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Gl.h"

namespace crease {

// GLSL wants #version ahead of everything but blanks and comments, so the sources carry none and
// this text must stay at the front. The precision lines matter to ES, whose fragment shaders have
// no default precision for floats; desktop GLSL accepts them without effect.
std::string Shader::prelude(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
            : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

Shader::~Shader() {
  // A program's number means something only in the generation that linked it: after a change the
  // same number may name another object, so a stale one is dropped without a GL call. Zero means
  // nothing was ever built, and then GL is not touched at all.
  if (program_ && generation_ == gl::generation()) glDeleteProgram(program_);
}

namespace {
// Compiles one stage and returns its GL name, which the caller must delete, or 0 after logging and
// deleting it here. The source is a std::string because GL is given no length and reads up to the
// terminating zero.
unsigned compile(GLenum kind, const std::string& source, std::string_view name) {
  const GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the text ends properly even if GL writes nothing into it. GL counts the
    // terminator in the size it is given, so a longer log is cut at 2046 characters.
    char info[2048] = {};
    glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
    // The name is a string_view and need not end in a zero, hence the explicit length.
    log::error("shader %.*s (%s) does not compile: %s", int(name.size()), name.data(),
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

// No member changes until the link has succeeded: a failed first build leaves ok() false, and the
// paths that fail delete whatever GL objects they made.
bool Shader::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                   std::string_view defines, bool es) {
  // The defines follow the version line and precede the source, so its #ifdef tests see them.
  // Nothing is inserted between the pieces, so each define must bring its own line end, as in
  // "#define MERGED\n". Either flag is enough to select the ES header.
  const std::string head = prelude(es || gl::kEs) + std::string(defines);
  const GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertex), name);
  // The fragment stage is skipped when the vertex stage failed, so one build logs at most one
  // compile error.
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, head + std::string(fragment), name) : 0;
  if (!vs || !fs) {
    // Only the vertex shader can be left over here: fs is nonzero only when vs is too, and
    // compile() has already deleted the one that failed.
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL frees it when the program goes. Doing it before
  // the link check means both outcomes need to clean up nothing but the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(p, sizeof info - 1, nullptr, info);
    log::error("shader %.*s does not link: %s", int(name.size()), name.data(), info);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  generation_ = gl::generation();
  // Locations belong to one linked program, so those of an earlier build must not be handed out
  // for this one.
  uniforms_.clear();
  return true;
}

// The glUniform calls write to the program in use, so this comes before setting values. uniform()
// names its program itself and works without it.
void Shader::use() const { glUseProgram(program_); }

// The text behind the pointer must stay the same while the program lives, since a reused buffer
// would get the location of its earlier text. Equal names at two addresses merely take two entries
// with the same location.
int Shader::uniform(const char* name) {
  // Keyed by the pointer: callers pass literals, so each name is looked up once.
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  // A -1 is kept as well, so a name this variant lacks is not asked for again. GL ignores values
  // set at -1, which lets the same setting code serve variants with different uniforms.
  uniforms_.emplace(name, loc);
  return loc;
}

namespace shaders {

// Meshes, one at a time, instanced (INSTANCED) or a model's parts merged (MERGED), and their flattened shadows (same program,
// uShadow on). Normals arrive in the game's space; lighting is one sun plus ambient.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
layout(location = 4) in vec4 iPositionScale;
layout(location = 5) in vec4 iHeading;  // cos, sin, a figure's phase and eagerness
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iLook;     // a figure's skin and build
uniform vec4 uCrowd;                    // time, excitement, -, figures
#endif
#ifdef MERGED
// A model's parts in one mesh: each vertex names its slot (its look) and the up to four
// matrices it follows, with their weights: a rigid part's one placement, or a skin's joints
// (see MergedRenderer.h).
layout(location = 4) in float aSlot;
layout(location = 5) in vec4 aMatrices;
layout(location = 6) in vec4 aWeights;
uniform mat4 uSlotModel[32];
uniform vec4 uSlotColor[24];
uniform vec4 uSlotUv[24];
uniform vec4 uSlotLook[24];  // emissive rgb, lit + 2 * (texture unit + 1)
uniform float uShadow;
flat out vec4 vLook;
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // offset xy, scale zw
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 p = aPosition;
  vec3 n = aNormal;
  vec4 c = aColor;
#ifdef INSTANCED
  if (uCrowd.w > 0.5) {
    // A crowd figure (see InstancedMesh.h): drawn standing, seated unless excited.
    float t = uCrowd.x, excite = uCrowd.y, phase = iHeading.z, eager = iHeading.w;
    float role = aUv.x;
    // The keen rise first and sit down last; a few of them are up and cheering.
    float up = clamp((excite - 1.0 + eager) * 5.0, 0.0, 1.0);
    float cheer = up * clamp(eager * 2.5 - 1.0, 0.0, 1.0);
    // Now and then one waves on his own.
    float waving = smoothstep(0.93, 0.97, sin(t * 0.35 + phase * 83.0));
    // Shoulders and hips widen with the build; heads and caps do not.
    if (role < 0.5 || (role > 1.5 && role < 2.5) || aUv.y > 0.5) p.x *= iLook.w;
    if (aUv.y > 0.5) {
      float side = p.x < 0.0 ? -1.0 : 1.0;
      float lift = max(cheer * (2.4 + 0.35 * sin(t * 9.0 + phase * 41.0)),
                       side > 0.0 ? waving * (2.2 + 0.5 * sin(t * 8.0 + phase * 17.0)) : 0.0);
      vec2 shoulder = vec2(side * 0.6 * iLook.w, 3.8);
      vec2 d = p.xy - shoulder;
      float a = side * lift, ca = cos(a), sa = sin(a);
      p.xy = shoulder + vec2(d.x * ca - d.y * sa, d.x * sa + d.y * ca);
    }
    // Seated, the legs fold under the seat and the body drops onto it.
    const float hip = 2.4, drop = 1.1;
    p.y = p.y < hip ? mix(p.y * (hip - drop) / hip, p.y, up) : p.y - drop * (1.0 - up);
    p.y += cheer * 0.25 * abs(sin(t * 7.0 + phase * 29.0));
    p.x += sin(t * 1.1 + phase * 53.0) * 0.04 * max(p.y - hip, 0.0);
    // Most heads go bare: their cap folds to a point.
    if (role > 3.5 && fract(phase * 7.31) > 0.22) p = vec3(0.0, 4.6, 0.0);
    vec3 shirt = iColor.rgb, skin = iLook.rgb;
    vec3 trousers = mix(shirt, vec3(0.14, 0.16, 0.22), 0.75);
    vec3 hair = skin * mix(0.18, 0.45, fract(phase * 3.7));
    vec3 cap = fract(phase * 11.3) > 0.5 ? shirt : vec3(0.95);
    vec3 part = role < 0.5 ? shirt : role < 1.5 ? skin : role < 2.5 ? trousers : role < 3.5 ? hair : cap;
    c = vec4(c.rgb * part, c.a);
  } else {
    c *= iColor;
  }
  // A heading turns +z towards +x.
  float ch = iHeading.x, sh = iHeading.y;
  p = vec3(p.x * ch + p.z * sh, p.y, -p.x * sh + p.z * ch) * iPositionScale.w + iPositionScale.xyz;
  n = vec3(n.x * ch + n.z * sh, n.y, -n.x * sh + n.z * ch);
#endif
#ifdef MERGED
  int slot = int(aSlot + 0.5);
  mat4 model = uSlotModel[int(aMatrices.x + 0.5)] * aWeights.x;
  if (aWeights.y > 0.0) model += uSlotModel[int(aMatrices.y + 0.5)] * aWeights.y;
  if (aWeights.z > 0.0) model += uSlotModel[int(aMatrices.z + 0.5)] * aWeights.z;
  if (aWeights.w > 0.0) model += uSlotModel[int(aMatrices.w + 0.5)] * aWeights.w;
  vec4 world = model * vec4(p, 1.0);
  // A flattened shadow's matrix has no inverse, and its colour needs no normal. The cofactors
  // turn normals as the inverse transpose does up to a length the fragment takes out anyway,
  // signed so a mirrored part's stay outward: three cross products, no inverse a vertex.
  mat3 m3 = mat3(model);
  mat3 cofactor = mat3(cross(m3[1], m3[2]), cross(m3[2], m3[0]), cross(m3[0], m3[1]));
  vNormal = uShadow > 0.5 ? n : cofactor * n * sign(dot(m3[0], cofactor[0]));
  vec4 uv = uSlotUv[slot];
  vUv = uv.xy + uv.zw * aUv;
  vColor = c * uSlotColor[slot];
  vLook = uSlotLook[slot];
#else
  vec4 world = uModel * vec4(p, 1.0);
  vNormal = uNormalMatrix * n;
  vUv = uUvTransform.xy + uUvTransform.zw * aUv;
  vColor = c;
#endif
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Merged parts unpack vLook.w: 7 gives unit floor(3.5 + 0.25) - 1 = 2 and lit 7 - 6 = 1, so
// uTexture2, lit; 0 gives unit -1, no picture, unlit. The quarter keeps a slightly inexact value
// from falling to the unit below. Back faces turn their normal, so both sides of a sheet take
// light. Emissive is added after the light but before the fog, which therefore covers it too. Fog
// from 100 to 300 is a quarter mixed in at distance 150; the 0.001 avoids dividing by zero when
// start equals end.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uTextured;
uniform float uLit;
uniform float uShadow;
uniform vec4 uShadowColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // start, end, on
uniform vec3 uFogColor;
#ifdef MERGED
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform sampler2D uTexture3;
flat in vec4 vLook;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  if (uShadow > 0.5) {
    fragColor = uShadowColor;
    return;
  }
#ifdef MERGED
  // The slot picks its picture; the footprint is taken out here, where every pixel of the
  // quad takes it, so the choice below samples as a single part's texture() would.
  vec2 dx = dFdx(vUv), dy = dFdy(vUv);
  float unit = floor(vLook.w * 0.5 + 0.25) - 1.0;
  float lit = vLook.w - 2.0 * (unit + 1.0);
  vec3 emissive = vLook.xyz;
  vec4 base = vColor;
  if (unit > 2.5) base *= textureGrad(uTexture3, vUv, dx, dy);
  else if (unit > 1.5) base *= textureGrad(uTexture2, vUv, dx, dy);
  else if (unit > 0.5) base *= textureGrad(uTexture1, vUv, dx, dy);
  else if (unit > -0.5) base *= textureGrad(uTexture, vUv, dx, dy);
#else
  float lit = uLit;
  vec3 emissive = uEmissive;
  vec4 base = uColor * vColor;
  if (uTextured > 0.5) base *= texture(uTexture, vUv);
#endif
  vec3 rgb = base.rgb;
  if (lit > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, -uSunDirection), 0.0);
    rgb *= uAmbient + uSunColor * sun;
  }
  rgb += emissive;
  if (uFog.z > 0.5) {
    float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// The sky: one triangle over the viewport at the far plane; each pixel looks up its direction.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The matrix leaves out the camera's position, so the sky stays put as the camera moves. In a
// panorama +z is u 0, +x 0.25, -z 0.5, and -x comes out at -0.25, which the floor wraps to 0.75; v
// is 0.5 at the horizon and 1 straight up. Level 0 is read explicitly because u jumps at the wrap,
// where automatic selection would take a far too small mip and show a seam. Without a panorama the
// ground colour is half mixed in at dir.y -0.0625 and complete from -0.25 down.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewRotationProjection;
uniform sampler2D uPanorama;
uniform float uHasPanorama;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunDisc;
layout(location = 0) out vec4 fragColor;
const float PI = 3.14159265;
void main() {
  vec4 far = uInverseViewRotationProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  vec3 rgb;
  if (uHasPanorama > 0.5) {
    float u = atan(dir.x, dir.z) / (2.0 * PI);
    u = u - floor(u);
    float v = asin(clamp(dir.y, -1.0, 1.0)) / PI + 0.5;
    rgb = textureLod(uPanorama, vec2(u, v), 0.0).rgb;
  } else if (dir.y >= 0.0) {
    rgb = mix(uHorizon, uZenith, pow(dir.y, 0.6));
  } else {
    rgb = mix(uHorizon, uGround, pow(min(-dir.y * 4.0, 1.0), 0.5));
  }
  if (uSunDisc > 0.5) {
    float s = max(dot(dir, -uSunDirection), 0.0);
    rgb += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 24.0) * 0.18);
  }
  fragColor = vec4(rgb, 1.0);
}
)";

// The GUI: pixel positions with the origin top left; the mode picks a picture's colour, a
// glyph atlas's coverage, or the flat colour.
const char* const kGuiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The mode arrives as a float, so the tests sit halfway between its values. Coverage is read from
// red because alpha-only textures are uploaded with that one channel. It scales only the alpha,
// leaving the colour unmultiplied: vertex alpha 0.8 at coverage 0.5 gives 0.4 with the same rgb.
const char* const kGuiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uMode;  // 0 picture, 1 coverage, 2 flat
layout(location = 0) out vec4 fragColor;
void main() {
  if (uMode < 0.5) fragColor = vColor * texture(uTexture, vUv);
  else if (uMode < 1.5) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
  else fragColor = vColor;
}
)";

}  // namespace shaders

}  // namespace crease
