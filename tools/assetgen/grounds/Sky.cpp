// The two skies as panoramas (heading across, straight down to straight up) plus the light
// that goes with each: the sunny day and the floodlit night.
#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include "Files.h"
#include "grounds/Grounds.h"

namespace assetgen::grounds {

namespace {

uint32_t hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
float lattice(int x, int y, int wrap) { return float(hash(uint32_t((x % wrap + wrap) % wrap) * 7919u + uint32_t(y) * 104729u) & 0xffff) / 65535.0f; }

// Value noise that wraps round the heading, so the seam behind the camera does not show.
float noise(float x, float y, int wrap) {
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const float fx = x - float(xi), fy = y - float(yi);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = lattice(xi, yi, wrap), b = lattice(xi + 1, yi, wrap), c = lattice(xi, yi + 1, wrap),
              d = lattice(xi + 1, yi + 1, wrap);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}
float fbm(float x, float y, int wrap) {
  float sum = 0, amp = 0.5f;
  for (int o = 0; o < 5; ++o, x *= 2, y *= 2, wrap *= 2, amp *= 0.5f) sum += amp * noise(x, y, wrap);
  return sum;
}

vec3 mix3(vec3 a, vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

struct SkyLook {
  const char* path;
  bool night;
  vec3 zenith, horizon, ground;
};
constexpr SkyLook kSkies[] = {
    {"SkyBox/Sunny3 Skybox", false, {0.16f, 0.42f, 0.86f}, {0.70f, 0.84f, 0.97f}, {0.32f, 0.38f, 0.30f}},
    {"SkyBox/StarryNight Skybox", true, {0.01f, 0.02f, 0.06f}, {0.07f, 0.12f, 0.24f}, {0.04f, 0.05f, 0.06f}},
};

bool paint(const std::string& file, const SkyLook& s) {
  constexpr int W = 1024, H = 512;
  std::vector<uint8_t> px(size_t(W) * H * 4);
  for (int y = 0; y < H; ++y) {
    const float elev = 90.0f - 180.0f * (float(y) + 0.5f) / H;  // top row straight up
    for (int x = 0; x < W; ++x) {
      vec3 c;
      if (elev < 0) {
        // Below the horizon only haze shows over the stands' tops.
        c = mix3(s.horizon * 0.92f, s.ground, -elev / 40.0f);
      } else {
        c = mix3(s.horizon, s.zenith, std::pow(elev / 90.0f, 0.55f));
        const float u = float(x) / W * 8.0f, v = elev / 90.0f * 5.0f;
        if (!s.night) {
          // Fair-weather clouds, flatter and thicker towards the horizon.
          const float n = fbm(u, v * 2.2f, 8);
          const float cover = std::clamp((n - 0.52f) * 4.0f, 0.0f, 1.0f) * std::clamp(elev / 6.0f, 0.0f, 1.0f) *
                              (1.0f - std::clamp((elev - 55.0f) / 30.0f, 0.0f, 1.0f));
          c = mix3(c, vec3(0.97f, 0.98f, 1.0f) * (0.85f + 0.15f * n), cover);
        } else {
          // Stars: one lattice cell in a few holds one, brighter ones rarer; faint haze of the
          // floodlights low down.
          const uint32_t h = hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u);
          if (elev > 8 && (h & 1023u) < 3) {
            const float b = 0.5f + 0.5f * float((h >> 10) & 255) / 255.0f;
            c = mix3(c, vec3(b, b, b * 0.95f + 0.05f), 1);
          }
          c = mix3(c, vec3(0.30f, 0.32f, 0.36f), 0.45f * std::exp(-elev / 7.0f));
        }
      }
      uint8_t* p = &px[(size_t(y) * W + size_t(x)) * 4];
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = 255;
    }
  }
  return stbi_write_png(file.c_str(), W, H, 4, px.data(), W * 4) != 0;
}

}  // namespace

bool writeSkies(const std::string& root, std::string* why) {
  for (const SkyLook& s : kSkies) {
    if (!writeFileAtomically(root + s.path + ".png", [&](const std::string& t) { return paint(t, s); }, why))
      return false;
    // Day: a warm sun high over the pavilion side. Night: the floodlights from high up all
    // round, so the light is white, steep and the ambient fills the shadows.
    nlohmann::json j = {
        {"panorama", s.path},
        {"zenith", {s.zenith.x, s.zenith.y, s.zenith.z}},
        {"horizon", {s.horizon.x, s.horizon.y, s.horizon.z}},
        {"ground", {s.ground.x, s.ground.y, s.ground.z}},
        {"sunDisc", !s.night},
        {"sunDirection", s.night ? std::vector<float>{0.2f, -0.8f, 0.55f} : std::vector<float>{-0.45f, -0.8f, 0.5f}},
        {"sunColor", s.night ? std::vector<float>{0.95f, 0.97f, 1.0f} : std::vector<float>{1.0f, 0.96f, 0.86f}},
        {"sunIntensity", s.night ? 0.72f : 1.0f},
        {"ambient", s.night ? std::vector<float>{0.26f, 0.28f, 0.36f} : std::vector<float>{0.40f, 0.44f, 0.50f}},
        {"fog", {{"color", {s.horizon.x, s.horizon.y, s.horizon.z}}, {"start", 500}, {"end", 2200}}},
        {"shadow", s.night ? 0.28f : 0.38f},
    };
    if (!writeFileAtomically(root + s.path + ".json", [&](const std::string& t) {
          std::ofstream f(t);
          f << j.dump(1);
          return bool(f);
        }, why))
      return false;
  }
  return true;
}

}  // namespace assetgen::grounds
