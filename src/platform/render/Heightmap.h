#pragma once
// A terrain's heights on a regular grid, shared by the renderer (the ground mesh) and the
// physics (the ground collider), so both stand on the same surface.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace render {

struct Heightmap {
  int width = 0;               // samples along x
  int depth = 0;               // samples along z
  float cellSize = 1.0f;       // metres between samples
  glm::vec2 origin{0.0f};      // world (x, z) of sample (0, 0)
  std::vector<float> heights;  // width * depth metres, row by row along x

  /// Samples `height(x, z)` on a grid of `width` x `depth` centred on `center`.
  static Heightmap FromFunction(const std::function<float(float, float)>& height, int width, int depth,
                                float cellSize, glm::vec2 center = glm::vec2(0.0f));

  float At(int ix, int iz) const;
  /// Height at world (x, z), bilinear between samples; clamped to the edge outside the grid.
  float HeightAt(float x, float z) const;
  /// Upward unit normal at world (x, z).
  glm::vec3 NormalAt(float x, float z) const;
};

}  // namespace render
