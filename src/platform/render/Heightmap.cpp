/*
 * Samples a height function into a grid and answers height and normal queries at world positions.
 * FromFunction fills the array, HeightAt blends four clamped reads through At, and NormalAt
 * compares HeightAt on either side of the point.
 */
#include "platform/render/Heightmap.h"

#include <algorithm>
#include <cmath>

namespace render {

Heightmap Heightmap::FromFunction(const std::function<float(float, float)>& height, int width, int depth,
                                  float cellSize, glm::vec2 center) {
  Heightmap map;
  map.width = std::max(width, 2);
  map.depth = std::max(depth, 2);
  map.cellSize = cellSize > 0.0f ? cellSize : 1.0f;
  // Five samples 2 metres apart span 8 metres, so centred on 0 they start at -4.
  map.origin = center - glm::vec2(map.width - 1, map.depth - 1) * (map.cellSize * 0.5f);
  map.heights.resize(static_cast<size_t>(map.width) * map.depth);
  for (int z = 0; z < map.depth; ++z)
    for (int x = 0; x < map.width; ++x)
      map.heights[static_cast<size_t>(z) * map.width + x] =
          height(map.origin.x + x * map.cellSize, map.origin.y + z * map.cellSize);
  return map;
}

float Heightmap::At(int ix, int iz) const {
  if (heights.empty() || width <= 0 || depth <= 0) return 0.0f;
  ix = std::clamp(ix, 0, width - 1);
  iz = std::clamp(iz, 0, depth - 1);
  return heights[static_cast<size_t>(iz) * width + ix];
}

float Heightmap::HeightAt(float x, float z) const {
  const float gx = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(std::max(width - 1, 0)));
  const float gz = std::clamp((z - origin.y) / cellSize, 0.0f, static_cast<float>(std::max(depth - 1, 0)));
  // On the last sample ix + 1 is out of range; At clamps it, so the blend reads the same sample
  // twice.
  const int ix = static_cast<int>(std::floor(gx)), iz = static_cast<int>(std::floor(gz));
  const float fx = gx - ix, fz = gz - iz;
  const float h0 = At(ix, iz) + (At(ix + 1, iz) - At(ix, iz)) * fx;
  const float h1 = At(ix, iz + 1) + (At(ix + 1, iz + 1) - At(ix, iz + 1)) * fx;
  return h0 + (h1 - h0) * fz;
}

glm::vec3 Heightmap::NormalAt(float x, float z) const {
  const float d = cellSize;
  const float dx = HeightAt(x + d, z) - HeightAt(x - d, z);
  const float dz = HeightAt(x, z + d) - HeightAt(x, z - d);
  // The y part is positive for a positive cellSize, so even flat ground gives a vector that can be
  // normalised.
  return glm::normalize(glm::vec3(-dx, 2.0f * d, -dz));
}

}  // namespace render
