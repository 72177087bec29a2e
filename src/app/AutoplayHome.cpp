#include "app/AutoplayHome.h"

#include <glm/glm.hpp>

#include "app/AutoplayArea.h"
#include "app/AutoplayExplosives.h"
#include "scenes/GameplayMap.h"

namespace app {
namespace {

// Metres between the spots tried, and kept inside the area's edges beyond the bot's margin, so
// that it still has room to weave there.
constexpr float kGrid = 2.0f;
constexpr float kRoom = 2.0f;

}  // namespace

glm::vec3 HomeSpot(float reach, const ExplosiveWatch& explosives) {
  const scenes::PlayArea& area = LevelArea();
  const float inset = kAreaMargin + kRoom;
  glm::vec3 best = area.center;
  int bestFar = -1;
  float bestMean = 0.0f;
  for (float x = -area.halfSize.x + inset; x <= area.halfSize.x - inset; x += kGrid)
    for (float z = -area.halfSize.y + inset; z <= area.halfSize.y - inset; z += kGrid) {
      const glm::vec3 spot = area.center + glm::vec3(x, 0.0f, z);
      if (explosives.Reaches(spot)) continue;
      int far = 0, spawns = 0;
      float total = 0.0f;
      for (const glm::vec3& spawn : area.enemySpawns) {
        if (!area.Contains(spawn)) continue;  // never used
        const float d = glm::length(glm::vec2(spawn.x - spot.x, spawn.z - spot.z));
        far += d > reach;
        total += d;
        ++spawns;
      }
      const float mean = spawns > 0 ? total / static_cast<float>(spawns) : 0.0f;
      if (far > bestFar || (far == bestFar && mean > bestMean)) best = spot, bestFar = far, bestMean = mean;
    }
  best.y = scenes::GameplayMap::Get().HeightAt(best.x, best.z);
  return best;
}

}  // namespace app
