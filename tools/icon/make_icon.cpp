// Draws the game's icon (a robot's visor behind a gun sight on a steel badge) and writes it as a
// PNG: `steelfield_icon OUT.png [SIZE]`. The build runs it; the install puts the PNG in the
// desktop's icon theme.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace {

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Colour of the icon at p, with p from -1 to 1 across it (y up).
glm::vec4 Shade(glm::vec2 p) {
  const float r = glm::length(p);
  // The badge: a disc of brushed steel with a darker rim.
  glm::vec3 c =
      glm::mix(glm::vec3(0.55f, 0.60f, 0.66f), glm::vec3(0.20f, 0.24f, 0.30f), Smooth(0.2f, 0.95f, r));
  c = glm::mix(c, glm::vec3(0.10f, 0.12f, 0.15f), Smooth(0.86f, 0.90f, r));
  // The robot's head and its glowing red visor.
  const glm::vec2 head = glm::abs(p - glm::vec2(0.0f, -0.05f));
  if (head.x < 0.42f && head.y < 0.36f) c = glm::vec3(0.88f, 0.89f, 0.90f);
  const glm::vec2 visor = glm::abs(p - glm::vec2(0.0f, 0.02f));
  if (visor.x < 0.32f && visor.y < 0.08f) c = glm::vec3(1.0f, 0.22f, 0.12f);
  // The sight: a ring and four ticks.
  const float ring = std::abs(r - 0.62f);
  const bool tick =
      (std::abs(p.x) < 0.025f && r > 0.5f && r < 0.8f) || (std::abs(p.y) < 0.025f && r > 0.5f && r < 0.8f);
  if (ring < 0.025f || tick) c = glm::vec3(0.95f, 0.75f, 0.15f);
  const float alpha = 1.0f - Smooth(0.93f, 0.96f, r);
  return {c, alpha};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int size = argc > 2 ? std::clamp(std::atoi(argv[2]), 16, 1024) : 256;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Four samples per pixel keep the edges smooth.
      glm::vec4 sum(0.0f);
      for (int s = 0; s < 4; ++s) {
        const glm::vec2 offset((s & 1) * 0.5f + 0.25f, (s >> 1) * 0.5f + 0.25f);
        const glm::vec2 p = (glm::vec2(x, y) + offset) / static_cast<float>(size) * 2.0f - 1.0f;
        sum += Shade({p.x, -p.y});
      }
      sum *= 0.25f;
      for (int k = 0; k < 4; ++k)
        rgba[(static_cast<size_t>(y) * size + x) * 4 + k] =
            static_cast<std::uint8_t>(std::lround(sum[k] * 255.0f));
    }
  return render::WritePng(argv[1], size, size, rgba) ? 0 : 1;
}
